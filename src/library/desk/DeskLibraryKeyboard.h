#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The keys the library page answers.
enum class DeskLibraryKey { escape, tab, left, right, up, down, return_, space, s, backspace };

// The situation of one key press on the library page, turned into at most one library action.
struct DeskLibraryKeyboard {
    struct Action {
        enum class Kind { select, preview, start, toggleSaved, clearText, leaveSearch, pin, clearAll, focusSearch };
        Kind kind = Kind::select;
        int index = 0; // for select, preview, start and toggleSaved

        bool operator==(const Action&) const = default;
    };

    bool searchFocused = false;
    std::optional<int> keyCard;
    int cardCount = 0;
    int columns = 1;
    std::string text;
    bool constraintsEmpty = true;
    bool canPin = false;

    // The action of a key, or none (the key passes on). `command`: the Command (here Control)
    // modifier alone of the two groups; `other`: any of Shift, Alt and the other modifiers.
    std::optional<Action> action(DeskLibraryKey key, bool command, bool other) const;
};

} // namespace tarvik
