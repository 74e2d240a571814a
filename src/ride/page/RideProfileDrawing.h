#pragma once

#include "ride/page/DeskRideProfileData.h"
#include "ride/page/RideProfileMarks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The geometry the ride profile chart draws from a plot frame: the grid's watt lines, the time
// labels, the thinned traces, the dimmed stretches outside the lit ranges and the cursor dots.
struct RideProfileDrawing {
    struct Point {
        double x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    enum class Anchor { leading,
                        centre,
                        trailing };
    struct Label {
        double x = 0;
        std::string text;
        Anchor anchor = Anchor::centre;
        bool operator==(const Label&) const = default;
    };
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };

    // 0 up to the ceiling in steps of 200 W above 400 W, else 100 W.
    static std::vector<int> powerTicks(double ceiling);
    static std::vector<Label> timeLabels(const DeskRidePlotFrame& frame, int records);
    // Every how many samples a trace takes a vertex: about 1.5 per point of plot width.
    static int traceStep(int records, double plotWidth);
    enum class Scale { watts,
                       heartRate,
                       cadence };
    static double y(const DeskRidePlotFrame& frame, Scale scale, double value);
    // The runs of the trace at most two vertices a step (each step's lowest and highest sample),
    // broken where a step starts on a missing sample or holds none.
    static std::vector<std::vector<Point>> trace(const std::vector<std::optional<double>>& series,
                                                 const DeskRidePlotFrame& frame, Scale scale, int records);
    // The tidied x spans of lit ranges.
    static std::vector<RideProfileMarks::Band> spans(const std::vector<RideSecondRange>& lit, const DeskRidePlotFrame& frame);
    // The rectangles that cover the plot outside the spans.
    static std::vector<Rect> dimming(const std::vector<RideProfileMarks::Band>& spans, const DeskRidePlotFrame& frame);
    // The second the cursor stands at: the hovered one, else the pinned one.
    static std::optional<int> cursor(std::optional<int> hover, std::optional<int> pinned);
    static std::optional<double> valueAt(const std::vector<std::optional<double>>& series, int second);
};

// The select gesture of the profile chart: a press that moves more than 3 pt sideways is a drag
// over the seconds it spans, otherwise a click (a double click clears the selection).
struct RideProfileGesture {
    struct Drag {
        int start = 0;
        int end = 0;
        bool operator==(const Drag&) const = default;
    };
    struct Outcome {
        enum class Kind { none,
                          select,
                          pick,
                          clear };
        Kind kind = Kind::none;
        RideSecondRange range; // with select
        int second = 0;        // with pick
        bool operator==(const Outcome&) const = default;
    };

    double startX = 0;

    // The drag shown while the pointer is at x, or none within 3 pt of the start.
    std::optional<Drag> moved(double x, const DeskRidePlotFrame& frame) const;
    Outcome ended(double x, bool doubleClick, const DeskRidePlotFrame& frame, int records) const;
};

} // namespace tarvik
