#pragma once

#include "editor/BlockDraft.h"
#include "editor/DeskPlacedBlock.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <vector>

namespace tarvik {

// One drawable piece of a block on the editor's plot: its left and right edge and the y of its
// top at both; no zone for a free ride.
struct DeskProfilePiece {
    std::optional<int> zone;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    friend bool operator==(const DeskProfilePiece&, const DeskProfilePiece&) = default;
};

// The geometry of the editor's power profile in the timeline's coordinates (origin top left, y
// down): time 0 at x = 40, the ceiling at y = 30, a 26 pt band under the base line for minute
// labels. Pure values, recomputed on every drawing.
struct DeskEditorPlot {
    struct Scale {
        double total = 1800;  // seconds across the plot
        double ceiling = 1.3; // FTP fraction at the top of the plot area
        // At least 30 minutes and 130 % FTP, 22 % above the highest target.
        static Scale live(const std::vector<BlockDraft>& drafts);
        friend bool operator==(const Scale&, const Scale&) = default;
    };
    struct Outline {
        double x = 0, y = 0, width = 0, height = 0, labelX = 0, labelY = 0;
        friend bool operator==(const Outline&, const Outline&) = default;
    };

    static constexpr double leftGutter = 40;
    static constexpr double topMargin = 30;
    static constexpr double bottomBand = 26;
    static constexpr double lowestBase = 31;

    double width = 0;
    double height = 0;
    Scale scale;

    double plotWidth() const;
    // Points per second.
    double k() const;
    double x(double time) const;
    double time(double x) const;
    double base() const;
    double span() const;
    double y(double power) const;

    // 0.5, 1.0 and 1.5 where below the ceiling.
    std::vector<double> gridLines() const;
    // Minutes every 5, 10 or 20 up to the plot's total.
    std::vector<int> minuteTicks() const;
    std::vector<DeskProfilePiece> pieces(const DeskPlacedBlock& block, int ftp, const TrainingZoneSet& zones) const;
    Outline outline(const DeskPlacedBlock& block) const;
    // x of the place before the slot-th block.
    double dropX(int slot, const std::vector<DeskPlacedBlock>& items) const;

    // The highest target of a draft (0.5 for a free ride).
    static double peakPower(const BlockDraft& draft);
    // The zone index of watts: the first boundary above them, else the top zone.
    static int zoneIndex(double watts, const TrainingZoneSet& zones);
};

} // namespace tarvik
