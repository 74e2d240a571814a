/*
 * Paints a still picture of a course: a stored image when one can be loaded, otherwise one drawn
 * from the route's own points. paint() looks in a cache shared by all stills, then asks image(),
 * which tries the files urls() found in order of preference, and only then calls render(). Corner
 * clipping is applied while painting, so the cached picture stays square and serves any corner
 * setting.
 */
#include "DeskCourseStill.h"

#include "CourseGradeColors.h"
#include "foundation/Bundle.h"
#include "ride/courses/RouteOutline.h"

#include <QCache>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tarvik {

void DeskCourseStill::setRouteBox(const QRectF& value)
{
    // As in the other setters here, only a real change emits drawingChanged, which the base class
    // turns into a repaint.
    if (value != box) {
        box = value;
        emit drawingChanged();
    }
}
void DeskCourseStill::setDark(bool value)
{
    if (value != isDark) {
        isDark = value;
        emit drawingChanged();
    }
}
void DeskCourseStill::setMap(bool value)
{
    if (value != mapLook) {
        mapLook = value;
        emit drawingChanged();
    }
}
void DeskCourseStill::setScenery(bool value)
{
    if (value != sceneryLook) {
        sceneryLook = value;
        emit drawingChanged();
    }
}

std::vector<std::filesystem::path> DeskCourseStill::urls(const std::string& id, bool dark, bool map, bool scenery,
                                                         const std::filesystem::path& resources)
{
    // Ids come from stored settings and shared rides: only plain names name a file.
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
    if (!plain || resources.empty())
        return {};
    const std::string look = dark ? "dark" : "day";
    // Most specific look first: id "a1" by day with map set tries course-a1-map-day.jpg, then
    // course-a1-day.jpg. With map and scenery both set, the map comes first.
    std::vector<std::string> names;
    if (map)
        names.push_back("course-" + id + "-map-" + look);
    if (scenery)
        names.push_back("course-" + id + "-scenery-" + look);
    names.push_back("course-" + id + "-" + look);
    std::vector<std::filesystem::path> found;
    for (const auto& name : names) {
        const auto file = resources / (name + ".jpg");
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            found.push_back(file);
    }
    return found;
}

std::vector<std::filesystem::path> DeskCourseStill::urls(const std::string& id, bool dark, bool map, bool scenery)
{
    return urls(id, dark, map, scenery, Bundle::main().resourceDirectory());
}

QImage DeskCourseStill::image(const std::string& id, bool dark, bool map, bool scenery)
{
    for (const auto& file : urls(id, dark, map, scenery)) {
        QImage loaded(QString::fromStdString(file.string()));
        // A file that exists but cannot be decoded gives a null image, and the next look is tried.
        if (!loaded.isNull())
            return loaded;
    }
    return {};
}

QImage DeskCourseStill::render(const Route& route, QSize size, QRectF box, bool dark, bool map, qreal scale)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // The image has size * scale pixels, but the ratio set on it lets all drawing below use
    // logical units. It has to be set before the painter starts.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    const double w = size.width(), h = size.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Ground: a landscape wash (sky into hills) or a plain map ground.
    QLinearGradient wash(0, 0, 0, h);
    if (map) {
        wash.setColorAt(0, dark ? QColor(0x1E, 0x24, 0x2C) : QColor(0xE9, 0xEE, 0xE4));
        wash.setColorAt(1, dark ? QColor(0x17, 0x1C, 0x22) : QColor(0xDD, 0xE6, 0xD8));
    } else {
        wash.setColorAt(0, dark ? QColor(0x1B, 0x1E, 0x3A) : QColor(0x9E, 0xC9, 0xEE));
        wash.setColorAt(0.55, dark ? QColor(0x3B, 0x2F, 0x52) : QColor(0xD7, 0xE8, 0xF2));
        wash.setColorAt(1, dark ? QColor(0x1F, 0x2A, 0x2A) : QColor(0x9B, 0xC0, 0x8C));
    }
    // A new QImage has undefined pixels, so the ground must be laid before the translucent layers.
    painter.fillRect(QRectF(0, 0, w, h), wash);

    // Without two points and a positive length there is no profile: front() would have no element
    // and fmod would divide by zero. Written as !(> 0), the test also catches NaN. The bare ground
    // is still a usable picture.
    if (route.points.size() < 2 || !(route.lengthMeters > 0))
        return image;

    // Hills: the course's own profile, stretched across the bottom half in three faint layers.
    double low = route.points.front().ele, high = low;
    for (const auto& p : route.points) {
        low = std::min(low, p.ele);
        high = std::max(high, p.ele);
    }
    // The floor of 30 m keeps a nearly flat course from being blown up into mountains: a rise of
    // 10 m fills only a third of a layer's height.
    const double range = std::max(high - low, 30.0);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        hills.moveTo(0, h);
        const int samples = 64;
        for (int i = 0; i <= samples; ++i) {
            // Each layer reads the profile from another place, so the ridges do not repeat.
            const double d = std::fmod(route.lengthMeters * (double(i) / samples + layer * 0.37), route.lengthMeters);
            const double e = route.position(d, false).elevationMeters;
            // Layer 0 rises from 0.5 to 0.28 of the height, layer 2 from 0.78 to 0.66: later
            // layers lie lower and flatter and cover the feet of the earlier ones.
            const double top = h * (0.5 + 0.14 * layer) - (e - low) / range * h * (0.22 - 0.05 * layer);
            hills.lineTo(w * i / samples, top);
        }
        hills.lineTo(w, h);
        hills.closeSubpath();
        QColor shade = map ? (dark ? QColor(0x26, 0x2E, 0x36) : QColor(0xCF, 0xDC, 0xC8))
                           : (dark ? QColor(0x24, 0x33, 0x30) : QColor(0x7F, 0xAE, 0x74));
        // Landscape layers grow denser towards the front, 0.28, 0.46 and 0.64; the map keeps 0.35
        // for all three.
        shade.setAlphaF(map ? 0.35 : 0.28 + 0.18 * layer);
        painter.fillPath(hills, shade);
    }

    // The route from above, fitted into the box.
    const QRectF area(box.x() * w, box.y() * h, box.width() * w, box.height() * h);
    const auto points = RouteOutline::points(route, area.width(), area.height());
    if (!points)
        return image;
    QPainterPath whole;
    whole.moveTo(area.x() + points->front().x, area.y() + points->front().y);
    for (std::size_t i = 1; i < points->size(); ++i)
        whole.lineTo(area.x() + (*points)[i].x, area.y() + (*points)[i].y);
    QColor halo = dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
    halo.setAlphaF(dark ? 0.55 : 0.85);
    // Stroked as one path, so the translucent halo does not darken where segments meet. At width 7
    // it shows 2 on each side of the coloured line of 3.
    painter.strokePath(whole, QPen(halo, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (std::size_t i = 1; i < points->size(); ++i) {
        const QPointF a(area.x() + (*points)[i - 1].x, area.y() + (*points)[i - 1].y);
        const QPointF b(area.x() + (*points)[i].x, area.y() + (*points)[i].y);
        // Each segment takes the grade of its end point, as a fraction made into percent. This
        // relies on outline point i belonging to route point i.
        painter.setPen(QPen(courseGradeColor(100 * route.points[i].grade), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(a, b);
    }
    const QPointF start(area.x() + points->front().x, area.y() + points->front().y);
    painter.setPen(QPen(QColor(255, 255, 255), 2));
    painter.setBrush(QColor(0x1A, 0x1A, 0x1F));
    painter.drawEllipse(start, 5, 5);
    return image;
}

void DeskCourseStill::paint(QPainter* painter)
{
    // Rounded up so that a fractional item size is covered to its edge.
    const QSize size(static_cast<int>(std::ceil(width())), static_cast<int>(std::ceil(height())));
    if (size.isEmpty())
        return;
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Holds up to 24 pictures for all stills together and drops the least recently used.
    static QCache<QString, QImage> cache(24);
    // arg() fills the lowest number left, so the calls follow the numbers and not the positions:
    // sceneryLook comes last for %11, although that stands right after %5.
    const QString key = QStringLiteral("%1|%2x%3|%4|%5%11|%6,%7,%8,%9|%10")
                            .arg(routeID())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(isDark)
                            .arg(mapLook)
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(scale)
                            .arg(sceneryLook);
    QImage* kept = cache.object(key);
    if (!kept) {
        const QImage still = image(routeID().toStdString(), isDark, mapLook, sceneryLook);
        if (still.isNull()) {
            // Without a course an empty Route is drawn, which gives just the ground.
            kept = new QImage(render(route().value_or(Route {}), size, box, isDark, mapLook, scale));
        } else {
            // Scaled to fill, the overflow cut off evenly.
            const QSize pixels = size * scale;
            // A still of 1000 x 1000 for 400 x 200 pixels is scaled to 400 x 400, then loses 100
            // at the top and 100 at the bottom.
            QImage filled = still.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            filled = filled.copy((filled.width() - pixels.width()) / 2, (filled.height() - pixels.height()) / 2,
                                 pixels.width(), pixels.height());
            filled.setDevicePixelRatio(scale);
            kept = new QImage(filled);
        }
        // The cache now owns the image. It costs 1 of the 24 allowed, so inserting it does not
        // evict it and the pointer stays valid for the drawing below.
        cache.insert(key, kept);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    clipToCorners(painter);
    painter->drawImage(QRectF(0, 0, size.width(), size.height()), *kept);
}

} // namespace tarvik
