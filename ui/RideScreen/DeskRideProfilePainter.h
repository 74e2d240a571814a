#pragma once

#include "ride/hud/DeskRideProfile.h"
#include "ride/hud/DeskWorkoutProfile.h"

#include <QFont>

class QPainter;

namespace tarvik {

// Paints the geometry of a workout profile and of the live profile's still layers with QPainter,
// in the ride display's dark colours (a plan drawn elsewhere takes its page's appearance).
struct DeskRideProfilePainter {
    // The plan blocks, free-ride dashes, FTP line and label and minute axis of one drawing, in
    // the dark or the light pair of each colour.
    static void paintPlan(QPainter& painter, const DeskWorkoutProfile::Drawing& drawing, bool solid, double width, bool dark);
    // Plan, FTP line (at `ftpOpacity`), heart-rate and power traces of the live profile. The
    // painter's origin is the panel's top left; the heart-rate layer may draw 6 pt past the
    // panel, the others are clipped to it.
    static void paintLive(QPainter& painter, const DeskRideProfile::Layers& layers, double width, double height,
                          double ftpOpacity);
    // The dashed FTP line across the panel with its label, at `opacity`.
    static void paintFTPLine(QPainter& painter, double y, double width, double opacity);
    static QFont labelFont(bool semibold, double size, double tracking);
};

} // namespace tarvik
