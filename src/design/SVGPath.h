#pragma once

#include "design/VectorPath.h"

#include <cstddef>
#include <string_view>

namespace tarvik {

// Reader of one SVG path-data string ("M 2 2 L 4 4 Z") into a VectorPath. It knows the commands
// M L H V C S Q A Z in both cases with implicit repetition, the compact number forms ("10-5",
// ".5.5") and single-character arc flags. Reading never fails: it stops at the first character
// that starts neither a command nor a number (T and t included) and keeps what came before.
class SVGPath {
public:
    explicit SVGPath(std::string_view data) : bytes(data) {}

    // Reads the whole string once; later calls return the same path.
    const VectorPath& parse();

    // The next number at the read position, after separators: a sign, digits with at most one
    // point, exponents. Characters that do not form a literal read as 0 (and are consumed).
    double number();
    // Skips spaces, tabs, line feeds, carriage returns and commas.
    void skipSeparators();

    std::size_t position() const { return at; }

private:
    bool flag();
    void arcTo(PathPoint end, double rx, double ry, double degrees, bool largeArc, bool sweep);
    void runCommand(char command);

    std::string_view bytes;
    std::size_t at = 0;
    bool parsed = false;
    VectorPath path;
    PathPoint current;
    PathPoint subpathStart;
    PathPoint lastCubicControl;
    bool lastWasCubic = false;
};

} // namespace tarvik
