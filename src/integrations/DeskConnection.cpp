/*
 * Maps the three states of an optional flag to localized text, handling none first so the flag
 * holds a value when dereferenced.
 */
#include "integrations/DeskConnection.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskConnection::label(std::optional<bool> connected)
{
    if (!connected)
        return localizedText("Checking connection");
    return *connected ? localizedText("Connected") : localizedText("Not connected");
}

} // namespace tarvik
