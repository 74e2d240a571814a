/*
 * Gives each kind of failed workout save its text, looked up in the string table when asked for.
 */
#include "integrations/health/AppleHealthError.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string AppleHealthError::description() const
{
    switch (errorKind) {
    case Kind::unavailableNow: return StringTable::lookup("Apple Health can't be written while the iPhone is locked.");
    case Kind::notSaved: return StringTable::lookup("Apple Health did not save the workout.");
    }
    // A value outside the enumerators gives an empty text.
    return {};
}

} // namespace tarvik
