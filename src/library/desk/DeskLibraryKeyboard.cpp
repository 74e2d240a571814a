/*
 * Turns one key press into at most one action by testing the situation in a fixed order. A focused
 * search field comes first and answers for itself, then the shortcut that needs no card, then the
 * keys that act on the selected card. Nothing is changed here: the caller carries out the action,
 * and an empty result means the key was not used.
 */
#include "library/desk/DeskLibraryKeyboard.h"

#include <algorithm>

namespace tarvik {

namespace {

using Action = DeskLibraryKeyboard::Action;
using Kind = Action::Kind;

Action act(Kind kind, int index = 0)
{
    return {kind, index};
}

} // namespace

std::optional<Action> DeskLibraryKeyboard::action(DeskLibraryKey key, bool command, bool other) const
{
    const bool plain = !command && !other;
    const int n = std::max(cardCount, 0);
    if (searchFocused) {
        if (!plain)
            return std::nullopt;
        switch (key) {
        // Escape works in two steps: the first press empties the field, the next one leaves it.
        case DeskLibraryKey::escape: return act(text.empty() ? Kind::leaveSearch : Kind::clearText);
        case DeskLibraryKey::tab: return canPin ? std::optional(act(Kind::pin)) : std::nullopt;
        case DeskLibraryKey::down: return n > 0 ? std::optional(act(Kind::select, 0)) : std::nullopt;
        case DeskLibraryKey::return_: return n > 0 ? std::optional(act(Kind::preview, 0)) : std::nullopt;
        default: return std::nullopt;
        }
    }
    // Stands before the card check so that it also works with no card selected.
    if (key == DeskLibraryKey::backspace && command && !other)
        return constraintsEmpty ? std::nullopt : std::optional(act(Kind::clearAll));
    // The selection can be out of date after the cards change, so an index outside 0...n-1 counts
    // as none.
    if (!keyCard || *keyCard < 0 || *keyCard >= n)
        return std::nullopt;
    const int k = *keyCard;
    // Stands before the plain check, which would turn away the modifier.
    if (key == DeskLibraryKey::return_ && command && !other)
        return act(Kind::start, k);
    if (!plain)
        return std::nullopt;
    switch (key) {
    case DeskLibraryKey::escape: return act(Kind::focusSearch);
    case DeskLibraryKey::left: return act(Kind::select, k == 0 ? 0 : k - 1);
    case DeskLibraryKey::right: return act(Kind::select, std::min(n - 1, k + 1));
    case DeskLibraryKey::up: return k < columns ? act(Kind::focusSearch) : act(Kind::select, k - columns);
    // With 10 cards in 4 columns, down from card 8 aims at 12 and stops at 9, the last card,
    // though that is in the same row. The first branch keeps a negative column count from giving a
    // negative index.
    case DeskLibraryKey::down: return k + columns <= 0 ? act(Kind::select, 0) : act(Kind::select, std::min(n - 1, k + columns));
    case DeskLibraryKey::return_:
    case DeskLibraryKey::space: return act(Kind::preview, k);
    case DeskLibraryKey::s: return act(Kind::toggleSaved, k);
    default: return std::nullopt;
    }
}

} // namespace tarvik
