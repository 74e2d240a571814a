#pragma once

#include "CourseDrawing.h"

#include <QRectF>

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik {

// The picture of a course: a still image among the app's resources when one exists for the
// course and the look ("course-<id>-map-dark.jpg", "-scenery-", or plain "course-<id>-day.jpg"),
// filling the still; otherwise a picture drawn from the course itself: a sky-to-ground wash of
// the day or dusk look, faint height bands of its profile along the bottom, and the route seen
// from above fitted into `routeBox` (fractions of the still), each stretch in the colour of its
// grade over a light halo, with the start marked. Stills of the same course, size and look are
// made once and kept.
class DeskCourseStill : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF routeBox READ routeBox WRITE setRouteBox NOTIFY drawingChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY drawingChanged)
    // The map look: a plain map ground instead of the landscape wash.
    Q_PROPERTY(bool map READ map WRITE setMap NOTIFY drawingChanged)
    // Try the scenery image (after the map one).
    Q_PROPERTY(bool scenery READ scenery WRITE setScenery NOTIFY drawingChanged)

public:
    using CourseDrawing::CourseDrawing;

    QRectF routeBox() const { return box; }
    void setRouteBox(const QRectF& value);
    bool dark() const { return isDark; }
    void setDark(bool value);
    bool map() const { return mapLook; }
    void setMap(bool value);
    bool scenery() const { return sceneryLook; }
    void setScenery(bool value);

    // The still images of course `id` that exist in `resources`, in the order tried: the map one
    // when `map`, the scenery one when `scenery`, then the plain one; of the dark or the day look
    // only, never the other. Empty for an id that is not a plain name (own courses have none).
    static std::vector<std::filesystem::path> urls(const std::string& id, bool dark, bool map, bool scenery,
                                                   const std::filesystem::path& resources);
    static std::vector<std::filesystem::path> urls(const std::string& id, bool dark, bool map, bool scenery);
    // The first of `urls` that loads as an image, or a null image.
    static QImage image(const std::string& id, bool dark, bool map, bool scenery);

    // The still of `route` at that size; an empty image for a size with a zero side. A course of
    // fewer than two points gets the ground alone.
    static QImage render(const Route& route, QSize size, QRectF box, bool dark, bool map, qreal scale = 1);
    void paint(QPainter* painter) override;

private:
    QRectF box {0.1, 0.1, 0.8, 0.8};
    bool isDark = false;
    bool mapLook = false;
    bool sceneryLook = false;
};

} // namespace tarvik
