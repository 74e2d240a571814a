#pragma once

#include "ride/recording/RideSummary.h"
#include "ride/screen/RideShareFormat.h"

#include <QImage>
#include <QSizeF>
#include <QStringList>

class QFont;
class QPainter;

namespace tarvik {

// The branded picture of a finished ride: lockup, date, name, headline numbers, heart-rate
// line, power trace and slogan over the dark ground, the rider's photo, or nothing (overlay).
// A pure function of its inputs, drawn at its canvas size in points on any painter.
struct RideShareArtwork {
    CompletedRide ride;
    RideShareFormat format = RideShareFormat::story;
    QImage photo; // null for none; never drawn in the overlay format
    bool darkInk = false;

    // 360 × 640 for story and overlay, 360 × 450 for post.
    static QSizeF canvas(RideShareFormat format);

    void draw(QPainter& painter) const;
    // The picture at `scale` times its point size; transparent outside the drawing for overlay.
    QImage render(double scale) const;

    // The date line of a ride's start, e.g. "17 DEC 2026".
    static QString dateText(Date start);
    // `text` broken into lines of at most `width` in `font`, at most `maxLines` of them: what does
    // not fit ends the last line with an ellipsis. `fits` says whether it all fitted.
    static QStringList lines(const QString& text, const QFont& font, double width, int maxLines, bool* fits = nullptr);
};

} // namespace tarvik
