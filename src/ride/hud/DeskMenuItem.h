/*
 * Describes a menu as a tree of plain values, built through the four factory functions. Which
 * fields carry meaning depends on `kind`: `run` belongs to an action and `items` to a submenu,
 * while the other kinds leave both empty.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A small menu description that a view turns into its platform menu.
struct DeskMenuItem {
    enum class Kind { action,
                      submenu,
                      header,
                      separator };
    // The default kind is what lets `separator` return an empty initialiser.
    Kind kind = Kind::separator;
    std::string title;
    bool enabled = true;
    bool checked = false;
    std::optional<std::string> symbol;
    // Empty except for actions; calling an empty std::function throws, so check `kind` first.
    std::function<void()> run;       // action
    std::vector<DeskMenuItem> items; // submenu

    static DeskMenuItem action(std::string title, bool enabled, bool checked, std::optional<std::string> symbol,
                               std::function<void()> run)
    {
        // The values are matched to the fields by position, so reordering the fields means
        // changing these factories too.
        return {Kind::action, std::move(title), enabled, checked, std::move(symbol), std::move(run), {}};
    }
    static DeskMenuItem submenu(std::string title, bool enabled, std::vector<DeskMenuItem> items)
    {
        return {Kind::submenu, std::move(title), enabled, false, std::nullopt, {}, std::move(items)};
    }
    static DeskMenuItem header(std::string title) { return {Kind::header, std::move(title), true, false, {}, {}, {}}; }
    static DeskMenuItem separator() { return {}; }
};

} // namespace tarvik
