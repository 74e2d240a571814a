#pragma once

#include <vector>

namespace tarvik {

struct TrainingZoneSet;
struct Workout;

// The power profile along the bottom of a workout card (and of an event's workout card), laid
// out in a box: one piece per step, its height the target as a share of the workout's ceiling
// (120 % of FTP, or 5 % over the highest target), coloured by the rider's zone of its higher
// end; free-ride steps as a low dash 3 high, 3 above the bottom.
struct DeskCardProfileShape {
    struct Piece {
        double x0 = 0;
        double x1 = 0;
        double y0 = 0; // the top at x0, or a dash's top
        double y1 = 0; // the top at x1, or a dash's bottom
        int zone = 0;  // the rider's zone (the count of bounds past the last one)
        bool free = false;

        friend bool operator==(const Piece&, const Piece&) = default;
    };

    std::vector<Piece> pieces; // none for a workout without time or a box without room

    DeskCardProfileShape(const Workout& workout, const TrainingZoneSet& zones, int ftp, double width, double height);
};

} // namespace tarvik
