#pragma once

#include <vector>

namespace tarvik {

struct Route;

// Where lines fall in a window of course distances.
namespace RouteWindow {

// The distances of lap lines from `from` to `to`: every multiple of the lap on a loop (a window
// that starts at 0 includes the line at 0), else only the finish line when the window passes it.
// Nothing for a window that is not finite.
std::vector<double> lapLines(const Route& route, double from, double to);

} // namespace RouteWindow
} // namespace tarvik
