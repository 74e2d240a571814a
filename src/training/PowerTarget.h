#pragma once

namespace tarvik {

// Conversion of FTP fractions to watts.
namespace PowerTarget {

// fraction × ftp rounded half away from zero; 0 when that is not finite, below 0 or above 100000.
int watts(double fraction, int ftp);

} // namespace PowerTarget
} // namespace tarvik
