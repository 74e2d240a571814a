#pragma once

#include <optional>

namespace tarvik {

// remote − local in metres along one course; with a loop length L that is finite and above 0 the
// difference is folded into one lap, so it lies within −L/2...L/2. The keep-together band and the
// nearby riders list of the shared world both measure with it.
double courseGap(double remote, double local, std::optional<double> loopLength);

} // namespace tarvik
