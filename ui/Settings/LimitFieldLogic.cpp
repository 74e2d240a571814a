/*
 * Answers a limit field's two questions by handing its text, as UTF-8, to LimitFieldInput and
 * translating the result for QML; it keeps no state between calls.
 */
#include "LimitFieldLogic.h"

#include "desktop/LimitFieldInput.h"

namespace tarvik {

int LimitFieldLogic::outcome(const QString& text, qint64 value) const
{
    switch (LimitFieldInput::apply(text.toStdString(), value)) {
    case LimitFieldInput::Outcome::unchanged: return Unchanged;
    case LimitFieldInput::Outcome::offer: return Offer;
    case LimitFieldInput::Outcome::restore: return Restore;
    }
    return Restore;
}

qint64 LimitFieldLogic::number(const QString& text) const
{
    return LimitFieldInput::read(text.toStdString()).value_or(0);
}

} // namespace tarvik
