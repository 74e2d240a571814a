/*
 * Turns a text of M, L and Q commands into drawing segments, scaled and placed in a square. The
 * text is split at spaces into a queue that the main loop and number() both consume from the
 * front, so the order of reads decides which value is which.
 */
#include "design/RookieMark.h"

#include <charconv>
#include <deque>
#include <string>

namespace tarvik {

std::vector<RookieMark::Segment> RookieMark::segments(double side, double caps)
{
    return segments(outline, side, caps);
}

std::vector<RookieMark::Segment> RookieMark::segments(std::string_view text, double side, double caps)
{
    std::deque<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        // Repeated spaces leave no empty pieces, which lets piece[0] be read below without a
        // check.
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    const double s = caps / 710;
    const double ox = (side - 573 * s) / 2;
    // y is flipped, so oy is where y 0 lands. With side 100 and caps 71, s is 0.1 and oy 85.5,
    // while y 710 lands at 14.5, leaving equal margins.
    const double oy = (side + caps) / 2;
    const auto number = [&pieces] {
        if (pieces.empty())
            return 0.0;
        const std::string piece = std::move(pieces.front());
        pieces.pop_front();
        double value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece has to parse whole: "12x" gives 0, as does a missing number.
        return error == std::errc() && end == piece.data() + piece.size() ? value : 0.0;
    };
    std::vector<Segment> out;
    while (!pieces.empty()) {
        std::string piece = std::move(pieces.front());
        pieces.pop_front();
        const char command = piece[0];
        // "M12" is split: M is handled now and 12 goes back to the front for number().
        if (piece.size() > 1)
            pieces.push_front(piece.substr(1));
        Segment segment;
        if (command == 'M' || command == 'L') {
            segment.kind = command == 'M' ? Segment::Kind::move : Segment::Kind::line;
            const double x = number();
            const double y = number();
            segment.x = ox + s * x;
            segment.y = oy - s * y;
        } else if (command == 'Q') {
            segment.kind = Segment::Kind::quad;
            const double cx = number();
            const double cy = number();
            const double x = number();
            const double y = number();
            segment.cx = ox + s * cx;
            segment.cy = oy - s * cy;
            segment.x = ox + s * x;
            segment.y = oy - s * y;
        } else {
            // Any other character ends up here and takes no numbers.
            segment.kind = Segment::Kind::close;
        }
        out.push_back(segment);
    }
    return out;
}

} // namespace tarvik
