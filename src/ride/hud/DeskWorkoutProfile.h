#pragma once

#include "training/TrainingZoneSet.h"
#include "training/WorkoutSchedule.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The planned power shape of a workout as shapes in a W × H canvas: one block per step, its
// height the target as a share of FTP, split where a ramp crosses a zone; free-ride steps as
// dashes near the bottom; optional FTP line and minute axis. Pure geometry; a painter draws it.
struct DeskWorkoutProfile {
    struct Point {
        double x = 0;
        double y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };
    // A path step: move, line or quadratic curve (through `control`) to `to`; paths close.
    struct PathStep {
        enum class Kind { move,
                          line,
                          quad };
        Kind kind = Kind::line;
        Point to;
        Point control;
        friend bool operator==(const PathStep&, const PathStep&) = default;
    };
    // One zone-coloured piece of a step.
    struct Block {
        std::vector<PathStep> path;
        int zone = 0;           // index into the style's zone colours, taken modulo their count
        double alpha = 1;       // 0.35 when outside every highlight range
        Point top0, top1;       // the top edge (outlined in the gradient style)
        double gradientTop = 0; // where the gradient fill starts (the higher end of the top)
        friend bool operator==(const Block&, const Block&) = default;
    };
    struct Dash {
        double x0 = 0, x1 = 0, y = 0, alpha = 1;
        friend bool operator==(const Dash&, const Dash&) = default;
    };
    // A text placed by its anchor: trailing edge (FTP label) or leading edge (axis), centred.
    struct Label {
        std::string text;
        Point anchor;
        friend bool operator==(const Label&, const Label&) = default;
    };
    struct Drawing {
        double duration = 1;
        double ceiling = 1.2;
        double plotHeight = 0;
        std::vector<Block> blocks;
        std::vector<Dash> freeRides;
        std::optional<double> ftpLineY;
        std::optional<Label> ftpLabel;
        std::vector<Label> axis;
        friend bool operator==(const Drawing&, const Drawing&) = default;
    };

    WorkoutSchedule schedule;
    int ftp = 200;
    TrainingZoneSet zones;
    bool ftpLine = false;
    std::optional<std::string> ftpLabel;
    bool axis = false;
    // Half-open time ranges; blocks outside all of them fade. Absent: nothing fades.
    std::optional<std::vector<std::pair<double, double>>> highlight;
    double bias = 1.0;
    bool solid = false;

    Drawing draw(double width, double height) const;
};

} // namespace tarvik
