/*
 * Turns path data into move, line, quad, cubic and close elements in one left-to-right pass over a
 * shared read position. parse() takes the next command or repeats the last one, runCommand() pulls
 * its arguments through number() and flag(), and arcTo() replaces an arc by cubics. The current
 * point, the subpath start and the last cubic control carry over between commands, so a branch has
 * to use the old values before it overwrites them.
 */
#include "design/SVGPath.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace tarvik {
namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

bool isCommand(char c)
{
    switch (c) {
    case 'M':
    case 'm':
    case 'L':
    case 'l':
    case 'H':
    case 'h':
    case 'V':
    case 'v':
    case 'C':
    case 'c':
    case 'S':
    case 's':
    case 'Q':
    case 'q':
    case 'A':
    case 'a':
    case 'Z':
    case 'z':
        return true;
    default:
        return false;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsNumber(char c)
{
    return isDigit(c) || c == '+' || c == '-' || c == '.';
}

// A taken run of characters as a decimal literal; 0 when it is none. A literal too large for a
// double becomes an infinity of its sign (the arc code copes with it), one too small becomes 0.
double literalValue(std::string_view text)
{
    // The sign is handled here because from_chars accepts no leading plus. It does accept a minus,
    // so a second sign is turned away below; otherwise "+-5" would pass as a literal.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return 0;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The literal must fill the whole run: in "2e" from_chars stops before the e, and the result
    // is 0 rather than 2.
    if (result.ptr != text.data() + text.size())
        return 0;
    // from_chars reports too large and too small with the same error and leaves value unset, so
    // the sign of the exponent decides: "1e-999" gives 0, "1e999" infinity.
    if (result.ec == std::errc::result_out_of_range) {
        const auto e = text.find_first_of("eE");
        const bool tinyExponent = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tinyExponent ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

PathPoint plus(PathPoint a, PathPoint b)
{
    return {a.x + b.x, a.y + b.y};
}

} // namespace

void SVGPath::skipSeparators()
{
    while (at < bytes.size() && isSeparator(bytes[at]))
        ++at;
}

// Takes the longest run that could be a number and leaves judging it to literalValue(). A second
// point ends the run, so "1.5.5" yields 1.5 and then 0.5; a sign ends it too unless it opens the
// run or follows an exponent mark.
double SVGPath::number()
{
    skipSeparators();
    const std::size_t begin = at;
    if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-'))
        ++at;
    bool inFraction = false;
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (isDigit(c)) {
            ++at;
        } else if (c == 'e' || c == 'E') {
            ++at;
            if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-'))
                ++at;
        } else if (c == '.' && !inFraction) {
            ++at;
            inFraction = true;
        } else {
            break;
        }
    }
    return literalValue(bytes.substr(begin, at - begin));
}

bool SVGPath::flag()
{
    skipSeparators();
    if (at >= bytes.size())
        return false;
    // Exactly one character is consumed, whatever it is, so flags may be glued to each other and
    // to the next number.
    return bytes[at++] == '1';
}

const VectorPath& SVGPath::parse()
{
    if (parsed)
        return path;
    // Set before reading, since a second pass would append to the same path.
    parsed = true;
    char pending = 0;
    skipSeparators();
    while (at < bytes.size()) {
        const std::size_t stepStart = at;
        const char c = bytes[at];
        if (isCommand(c)) {
            pending = c;
            ++at;
        } else {
            // Without a command to repeat, or at a character that starts no number (an unknown
            // command such as T), reading ends here rather than drawing a segment of zeros.
            if (pending == 0 || !startsNumber(c) || pending == 'Z' || pending == 'z')
                break;
            // Further pairs after a move are lines, in the same case: "m 2 2 4 4" is a move to (2,
            // 2) and a line to (6, 6).
            if (pending == 'M')
                pending = 'L';
            else if (pending == 'm')
                pending = 'l';
        }
        runCommand(pending);
        // A step that consumed nothing would repeat forever.
        if (at == stepStart)
            break;
        skipSeparators();
    }
    return path;
}

void SVGPath::runCommand(char command)
{
    const bool relative = command >= 'a' && command <= 'z';
    // Fixed once per command, so every pair of a relative curve counts from the point where the
    // command began, not from the pair before it.
    const PathPoint base = relative ? current : PathPoint {};
    const auto pair = [&] {
        // Separate statements keep x read before y; as operands of one sum their order would be
        // open.
        const double x = number();
        const double y = number();
        return plus(base, {x, y});
    };
    switch (command) {
    case 'M':
    case 'm': {
        current = pair();
        subpathStart = current;
        path.moveTo(current);
        lastWasCubic = false;
        break;
    }
    case 'L':
    case 'l': {
        current = pair();
        path.lineTo(current);
        lastWasCubic = false;
        break;
    }
    case 'H':
    case 'h': {
        current = {base.x + number(), current.y};
        path.lineTo(current);
        lastWasCubic = false;
        break;
    }
    case 'V':
    case 'v': {
        current = {current.x, base.y + number()};
        path.lineTo(current);
        lastWasCubic = false;
        break;
    }
    case 'C':
    case 'c': {
        const PathPoint c1 = pair();
        const PathPoint c2 = pair();
        const PathPoint end = pair();
        path.cubicTo(c1, c2, end);
        lastCubicControl = c2;
        current = end;
        lastWasCubic = true;
        break;
    }
    case 'S':
    case 's': {
        // The mirrored control needs the old current point and control, so it is worked out before
        // either changes. With the current point (10, 10) and the last control (5, 10) it is (15,
        // 10).
        const PathPoint c1 = lastWasCubic
                                 ? PathPoint {2 * current.x - lastCubicControl.x, 2 * current.y - lastCubicControl.y}
                                 : current;
        const PathPoint c2 = pair();
        const PathPoint end = pair();
        path.cubicTo(c1, c2, end);
        lastCubicControl = c2;
        current = end;
        lastWasCubic = true;
        break;
    }
    case 'Q':
    case 'q': {
        const PathPoint control = pair();
        const PathPoint end = pair();
        path.quadTo(control, end);
        current = end;
        lastWasCubic = false;
        break;
    }
    case 'A':
    case 'a': {
        const double rx = number();
        const double ry = number();
        const double angle = number();
        const bool largeArc = flag();
        const bool sweep = flag();
        const PathPoint end = pair();
        // arcTo() takes its start from current, so current may move only afterwards.
        arcTo(end, rx, ry, angle, largeArc, sweep);
        current = end;
        lastWasCubic = false;
        break;
    }
    case 'Z':
    case 'z': {
        path.close();
        current = subpathStart;
        lastWasCubic = false;
        break;
    }
    default:
        break;
    }
}

// Finds the ellipse's centre from the two end points, then the start angle and the signed sweep,
// and draws that sweep as cubics of about a quarter turn at most.
void SVGPath::arcTo(PathPoint end, double rx, double ry, double degrees, bool largeArc, bool sweep)
{
    const PathPoint start = current;
    if (end == start)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Written as a negation so that NaN radii also end in a line.
    if (!(rx > 0) || !(ry > 0)) {
        path.lineTo(end);
        return;
    }
    const double phi = degrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx2 = (start.x - end.x) / 2, dy2 = (start.y - end.y) / 2;
    // Half the chord, turned into the ellipse's own axes, where the rotation drops out of the
    // equations.
    const double x1 = cosPhi * dx2 + sinPhi * dy2;
    const double y1 = -sinPhi * dx2 + cosPhi * dy2;
    // Above 1 the radii cannot span the chord. With radii 1 and a chord of 10 it is 25, and both
    // radii grow by its root to 5.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        const double scale = std::sqrt(lambda);
        rx *= scale;
        ry *= scale;
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double numerator = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    double radicand = denominator != 0 ? numerator / denominator : 0;
    // Rounding after the scaling can leave a tiny negative value, whose root would be NaN; a NaN
    // is caught here as well.
    if (!(radicand > 0))
        radicand = 0;
    // Two centres fit the same chord and radii; whether the flags differ picks between them.
    const double factor = std::sqrt(radicand) * (largeArc != sweep ? 1.0 : -1.0);
    const double cxp = factor * rx * y1 / ry;
    const double cyp = -factor * ry * x1 / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (start.x + end.x) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (start.y + end.y) / 2;

    // Start and end as seen from the centre, on a unit circle; their cross and dot products give
    // the signed angle between them.
    const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
    const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    const double theta1 = std::atan2(uy, ux);
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // atan2 gives the shorter way round. A full turn is added or taken off when its direction
    // disagrees with the sweep flag.
    if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    else if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;

    // Numbers that overflowed leave no arc to cut into parts; a straight line keeps the path going.
    if (!std::isfinite(delta) || !std::isfinite(theta1) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(rx) || !std::isfinite(ry)) {
        path.lineTo(end);
        return;
    }

    // The small allowance keeps rounding from adding a part: a half turn computed as 2.0000001
    // quarters still gives 2.
    const int parts = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 0.001)));
    const double step = delta / parts;
    // Handle length, as a share of the tangent, that makes a cubic follow the arc; about 0.552 for
    // a quarter turn.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const auto point = [&](double a) {
        const double ex = rx * std::cos(a), ey = ry * std::sin(a);
        return PathPoint {cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey};
    };
    const auto tangent = [&](double a) {
        const double tx = -rx * std::sin(a), ty = ry * std::cos(a);
        return PathPoint {cosPhi * tx - sinPhi * ty, sinPhi * tx + cosPhi * ty};
    };
    double theta = theta1;
    for (int i = 0; i < parts; ++i) {
        const double next = theta + step;
        const PathPoint p0 = point(theta), t0 = tangent(theta);
        const PathPoint p1 = point(next), t1 = tangent(next);
        // The last part ends on the given point itself, so rounding leaves no gap before the next
        // command.
        const PathPoint endOfPart = i == parts - 1 ? end : p1;
        path.cubicTo({p0.x + k * t0.x, p0.y + k * t0.y}, {p1.x - k * t1.x, p1.y - k * t1.y}, endOfPart);
        theta = next;
    }
}

} // namespace tarvik
