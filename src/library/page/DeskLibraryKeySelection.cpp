/*
 * Keeps the one selected card and tells its callers which cards to redraw, and separately
 * translates Qt key codes into the library's keys. The translation is stateless and does not touch
 * the selection.
 */
#include "library/page/DeskLibraryKeySelection.h"

namespace tarvik {

DeskLibraryKeySelection::DeskLibraryKeySelection(QObject* parent) : QObject(parent) {}

std::vector<int> DeskLibraryKeySelection::select(std::optional<int> index)
{
    // Two empty optionals are equal too, so clearing an empty selection neither signals nor
    // touches a card.
    if (index == selected)
        return {};
    std::vector<int> touched;
    if (selected)
        touched.push_back(*selected);
    if (index)
        touched.push_back(*index);
    // Stored before the signal, so a slot that reads card() already gets the new place.
    selected = index;
    emit changed();
    return touched;
}

std::optional<DeskLibraryKeySelection::Press> DeskLibraryKeySelection::press(int key, int modifiers)
{
    std::optional<DeskLibraryKey> k;
    switch (key) {
    case Qt::Key_Escape: k = DeskLibraryKey::escape; break;
    case Qt::Key_Tab: k = DeskLibraryKey::tab; break;
    case Qt::Key_Left: k = DeskLibraryKey::left; break;
    case Qt::Key_Right: k = DeskLibraryKey::right; break;
    case Qt::Key_Up: k = DeskLibraryKey::up; break;
    case Qt::Key_Down: k = DeskLibraryKey::down; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k = DeskLibraryKey::return_; break;
    case Qt::Key_Space: k = DeskLibraryKey::space; break;
    case Qt::Key_S: k = DeskLibraryKey::s; break;
    case Qt::Key_Backspace: k = DeskLibraryKey::backspace; break;
    default: return std::nullopt;
    }
    // `k` is set here, since unlisted keys returned in the default branch.
    Press p {*k};
    p.command = (modifiers & Qt::ControlModifier) != 0;
    p.other = (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    return p;
}

} // namespace tarvik
