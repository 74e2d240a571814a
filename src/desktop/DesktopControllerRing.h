#pragma once

#include "desktop/DesktopControllerFocus.h"
#include "devices/ControllerNavigation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tarvik {

// The focus state of one window for controller navigation and the rules that turn a button
// press, or a later re-check, into one step for the navigator. Keys are the serials of the
// target anchors. Pure: no window, view or timer.
struct DesktopControllerRing {
    using Key = std::int64_t;
    using Rect = DesktopControllerFocus::Rect;
    using Point = DesktopControllerFocus::Point;

    struct Target {
        Key key = 0;
        Rect frame;
        int layer = 0;
        bool isPrimary = false;
    };

    // What the navigator does next.
    struct Step {
        enum class Kind { focus, redraw, press, page, none, hide, back };
        Kind kind = Kind::none;
        Key key = 0;
        bool down = false; // with page

        static Step of(Kind kind, Key key = 0, bool down = false) { return {kind, key, down}; }
        bool operator==(const Step&) const = default;
    };

    std::optional<Key> focused;
    bool isActive = false;
    std::map<int, Key> lastByLayer;
    std::set<Key> beforePress;

    // The targets of the topmost layer among theirs and the open layers; an open layer above
    // every target leaves none.
    static std::vector<Target> reachable(const std::vector<Target>& targets, const std::vector<int>& openLayers);

    // A button: the first one while the ring is hidden only shows it (where it was, else nearest
    // the centre); back hides it; select presses; a direction moves.
    Step handle(ControllerNavigation button, const std::vector<Target>& among, const std::set<Key>& everything,
                Point middle);
    Step move(Key from, ControllerNavigation button, const std::vector<Target>& among, bool scrolled);
    // After the window changed: the focused target redrawn, else a new primary, else the layer's
    // last focus, else the one nearest the centre.
    Step refresh(const std::vector<Target>& among, Point middle);

private:
    Step focus(const Target& target);
    Step show(const std::vector<Target>& among, Point middle);
    static const Target* find(const std::vector<Target>& among, Key key);
};

} // namespace tarvik
