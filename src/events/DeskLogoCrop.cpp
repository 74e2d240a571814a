#include "events/DeskLogoCrop.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskLogoCrop::Problem::description() const
{
    if (kind == Kind::unreadable)
        return StringTable::lookup("That file isn't an image we can read. Use a PNG, JPEG or HEIC.");
    return localizedText("This image is %lld \u00D7 %lld px. Use one at least %lld \u00D7 %lld.", static_cast<long long>(width),
                         static_cast<long long>(height), static_cast<long long>(minimumSide), static_cast<long long>(minimumSide));
}

} // namespace tarvik
