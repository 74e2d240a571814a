#pragma once

#include "ride/page/DeskRideContext.h"
#include "ride/page/RidePageInk.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The steps table of the ride page: which columns a width shows, the rows in their sort order,
// each cell, the summary rows of the steps between the intervals, the workout's shape and the
// fade note of a step.
struct RideStepsTable {
    enum class Column { step,
                        time,
                        target,
                        power,
                        share,
                        normalized,
                        max,
                        heartRate,
                        maxHeartRate,
                        cadence,
                        decoupling,
                        fade };

    struct State {
        Column sort = Column::step;
        bool ascending = true;
        bool intervalsOnly = false;
        std::set<Column> hidden;
        bool operator==(const State&) const = default;
    };

    struct Cell {
        enum class Kind { title,
                          number,
                          share,
                          fade,
                          note,
                          dash };
        Kind kind = Kind::dash;
        std::string text;
        std::string detail;    // fade: the explanation
        int zone = 0;          // title
        RidePageInk ink;       // number
        RideTargetShare share; // share
        bool operator==(const Cell&) const = default;
    };

    struct Other {
        std::string title;
        std::string time;
        std::optional<double> watts;
        std::optional<double> bpm;
        bool operator==(const Other&) const = default;
    };

    // What the table reads of the page: the analysis and the zones, never the ride's records,
    // so a table made at each redraw does not copy a long ride's rows.
    struct Context {
        RideAnalysis analysis;
        TrainingZoneSet zones;
        Context() = default;
        Context(const DeskRideContext& page) : analysis(page.analysis), zones(page.zones) {}
    };
    Context ctx;

    static const std::array<Column, 12>& allColumns();
    static std::vector<Column> hideable();
    static std::string title(Column column);
    static double width(Column column);

    std::vector<Column> columns(const std::set<Column>& hidden, double width) const;
    std::vector<RideStep> rows(Column sort, bool ascending, bool intervalsOnly) const;
    Cell cell(const RideStep& step, Column column) const;

    static double key(const RideStep& step, Column column);
    static std::string shape(const std::vector<RideStep>& steps);
    static std::vector<Other> others(const RideAnalysis& analysis);
    static std::optional<std::string> fadeNote(const RideStep& step);
};

std::string_view toString(RideStepsTable::Column column);
bool parse(std::string_view raw, RideStepsTable::Column* out);

} // namespace tarvik
