/*
 * Words the reasons a logo file is refused, building the figures from the crop's own limits so
 * that text and checks stay in step.
 */
#include "events/DeskLogoCrop.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskLogoCrop::Problem::description() const
{
    if (kind == Kind::unreadable)
        return StringTable::lookup("That file isn't an image we can read. Use a PNG, JPEG or HEIC.");
    // Bytes are divided by 1024 * 1024 and pixels by a million, giving 40 and 50.
    if (kind == Kind::tooLarge)
        return localizedText("That image is too large to use. Pick one under %lld MB and %lld megapixels.",
                             static_cast<long long>(maximumBytes / (1024 * 1024)), static_cast<long long>(maximumPixels / 1000000));
    return localizedText("This image is %lld \u00D7 %lld px. Use one at least %lld \u00D7 %lld.", static_cast<long long>(width),
                         static_cast<long long>(height), static_cast<long long>(minimumSide), static_cast<long long>(minimumSide));
}

} // namespace tarvik
