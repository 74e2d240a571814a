#pragma once

namespace tarvik {

// How the rider's W/kg stands against an event's pace range: under the low end, within the range
// (both ends included), over the high end.
enum class DeskPaceCheck { below, onPace, above };

} // namespace tarvik
