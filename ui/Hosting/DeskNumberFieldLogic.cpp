/*
 * Turns the view's text into std::string for DeskNumberEntry and its answers back into Qt types,
 * holding only the range.
 */
#include "DeskNumberFieldLogic.h"

#include "hosting/DeskNumberEntry.h"

namespace tarvik {

QString DeskNumberFieldLogic::clean(const QString& text)
{
    return QString::fromStdString(DeskNumberEntry::clean(text.toStdString()));
}

QVariant DeskNumberFieldLogic::typed(const QString& text) const
{
    // The entry is built anew from the range on each call, so a changed property counts at once.
    const auto n = DeskNumberEntry {lower, upper}.typed(text.toStdString());
    return n ? QVariant(*n) : QVariant();
}

int DeskNumberFieldLogic::commit(const QString& text, int value) const
{
    return DeskNumberEntry {lower, upper}.commit(text.toStdString(), value);
}

bool DeskNumberFieldLogic::keepsText(const QString& text, int value, bool focused)
{
    return DeskNumberEntry::keepsText(text.toStdString(), value, focused);
}

} // namespace tarvik
