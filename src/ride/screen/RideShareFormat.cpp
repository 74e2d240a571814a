#include "ride/screen/RideShareFormat.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<RideShareFormat, 3> rawValues {{{
    {RideShareFormat::story, "Story"},
    {RideShareFormat::post, "Post"},
    {RideShareFormat::overlay, "Overlay"},
}}};
static_assert(rawValues.values() == allRideShareFormats, "every case has its text, in order");

} // namespace

// The table's texts are literals, so their views end in a NUL.
const char* toString(RideShareFormat format)
{
    return rawValues.toString(format).data();
}

std::optional<RideShareFormat> rideShareFormat(std::string_view rawValue)
{
    return rawValues.find(rawValue);
}

const char* title(RideShareFormat format)
{
    return toString(format);
}

} // namespace tarvik
