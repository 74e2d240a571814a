#pragma once

#include <string_view>
#include <vector>

namespace tarvik {

// The capital R of the first-ride badge: 7 points from baseline to cap line, centred in a square,
// read from its outline text in a reduced path syntax (M, L, Q and Z, numbers apart by spaces).
struct RookieMark {
    struct Segment {
        enum class Kind { move, line, quad, close };
        Kind kind = Kind::move;
        double cx = 0, cy = 0; // the control point of a quad
        double x = 0, y = 0;
        bool operator==(const Segment&) const = default;
    };

    // The outline of the R in font units, y up, baseline 0, cap height 710, advance 573.
    static constexpr std::string_view outline =
        "M0 0 L0 710 L311 710 Q389 710 446 684 Q503 658 534.5 610.5 Q566 563 566 498 Q566 433 531.5 388 "
        "Q497 343 441 326 Q546 311 555 204 L573 0 L418 0 L405 180 Q402 221 379.5 240.5 Q357 260 303 260 L152 260 "
        "L152 0 Z M152 387 L294 387 Q349 387 379.5 412.5 Q410 438 410 485 Q410 533 379 557.5 Q348 582 289 582 "
        "L152 582 Z";

    // The outline placed in a square of `side` with cap height `caps`, y down.
    static std::vector<Segment> segments(double side, double caps);
    static std::vector<Segment> segments(std::string_view text, double side, double caps);
};

} // namespace tarvik
