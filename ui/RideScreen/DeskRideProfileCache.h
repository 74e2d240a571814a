#pragma once

#include "ride/hud/DeskRideProfile.h"

#include <QImage>

#include <cstddef>
#include <optional>
#include <vector>

class QPainter;

namespace tarvik {

// The still layers of the live workout profile kept as images between ride updates: the plan
// is painted again only when its drawing changes, and of the traces only the segments that a
// new second has settled are added; the newest segment, the heart-rate dot and the FTP line are
// painted on top at every paint. A change of size, scale or history starts over.
class DeskRideProfileCache {
    friend struct DeskRideProfileCacheInternals;

public:
    // Paints `layers` for a w × h panel with the painter's origin at the panel's top left; the
    // images reach `bleed` past the panel on every side.
    void paint(QPainter& painter, const DeskRideProfile::Layers& layers, double w, double h, double ftpOpacity,
               double dpr, double bleed);

private:
    using Runs = std::vector<std::vector<DeskRideProfile::Point>>;
    // How much of a trace the image holds: every run but the last whole, and the last without
    // its two newest points.
    struct Settled {
        std::size_t runs = 0;       // whole runs drawn
        std::size_t lastPoints = 0; // points of the next run drawn (segments between them)
    };
    QImage blank() const;
    bool extends(const Runs& before, const Runs& now) const;
    void settle(const Runs& runs, Settled& settled, QImage& image, double width, bool clip, QImage* halo);

    double width = 0, height = 0, ratio = 1, margin = 0;
    std::optional<DeskWorkoutProfile::Drawing> planDrawing;
    bool hasPlan = false;
    QImage plan, power, heart, heartHalo;
    Runs powerRuns, heartRuns;
    Settled powerSettled, heartSettled;
    int restarts = 0;
    int planRepaints = 0;
};

} // namespace tarvik
