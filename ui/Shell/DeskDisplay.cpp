/*
 * Turns a screen's name, physical size and point size into an identity and a starting zoom; of()
 * only reads the QScreen and leaves the work to make().
 */
#include "DeskDisplay.h"

#include "desktop/DeskZoomRules.h"

#include <QScreen>

#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

std::string whole(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::llround(value)).ptr;
    return std::string(buffer, end);
}

} // namespace

DeskDisplay DeskDisplay::make(const QString& name, QSizeF millimetres, QSizeF points)
{
    DeskDisplay display;
    display.name = name.toStdString();
    // Rounding keeps fractions out of the key: "Left" at 596.7 by 335.6 mm becomes "Left-597x336".
    display.id = display.name + "-" + whole(millimetres.width()) + "x" + whole(millimetres.height());
    display.points = points;
    // A screen without a usable physical size keeps an empty diagonal and zoom 1.0. 600 by 340 mm
    // gives about 27.2 inches.
    if (millimetres.width() > 0 && millimetres.height() > 0 && points.width() > 0) {
        display.diagonalInches = std::hypot(millimetres.width(), millimetres.height()) / 25.4;
        display.automaticZoom = DeskZoomRules::automaticZoom(millimetres.width(), millimetres.height(),
                                                             points.width(), points.height());
    }
    return display;
}

DeskDisplay DeskDisplay::of(const QScreen& screen)
{
    return make(screen.name(), screen.physicalSize(), screen.geometry().size().toSizeF());
}

} // namespace tarvik
