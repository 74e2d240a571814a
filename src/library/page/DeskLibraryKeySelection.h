#pragma once

#include "library/desk/DeskLibraryKeyboard.h"

#include <QObject>

#include <optional>
#include <vector>

namespace tarvik {

// The library's keyboard side: the card the keyboard selection stands on, and the Qt key
// presses the page answers, as the keyboard's keys. Main thread.
class DeskLibraryKeySelection final : public QObject {
    Q_OBJECT

public:
    // A key press as the library's keyboard reads it.
    struct Press {
        DeskLibraryKey key;
        bool command = false; // Control, which plays the part of Command on this desktop
        bool other = false;   // Shift, Alt or Meta
    };

    explicit DeskLibraryKeySelection(QObject* parent = nullptr);

    // The card's place in the page's card order, none without a selection.
    std::optional<int> card() const { return selected; }
    // Moves the selection; the cards whose look changed (the one left and the one reached),
    // none when it stood there already.
    std::vector<int> select(std::optional<int> index);

    // A Qt key and its modifiers; none for a key the page does not answer. The keypad flag
    // counts for neither group.
    static std::optional<Press> press(int key, int modifiers);

signals:
    void changed();

private:
    std::optional<int> selected;
};

} // namespace tarvik
