#pragma once

#include <QColor>

namespace tarvik {

// The colour of a grade in percent by its grade band, opaque sRGB: descent below -3 #5C9EED,
// flat up to 1 #73BF7A, gentle up to 4 #EDC94D, moderate up to 7 #F2943D, steep up to 10
// #E35445, wall from 10 #942933.
QColor courseGradeColor(double percent);

} // namespace tarvik
