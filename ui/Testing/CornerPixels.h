#pragma once

// Corner pixels of an item cut to rounded corners, read from a grab of its window: at a cut
// corner what lies beside the item shows, just inside the curve the item's own picture.

#include <QColor>
#include <QImage>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tarvik::testing {

inline bool nearColor(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The upper corners of `item` (or all four with `bottomToo`) cut at `radius`: each corner pixel
// matches the pixel 3 points outside the item at its height, and a pixel inside the curve matches
// the picture a radius further in (a picture close to what lies behind proves only the first).
inline void expectCornersCut(const QImage& shot, QQuickItem* item, qreal radius, bool bottomToo = false, int tolerance = 10)
{
    ASSERT_TRUE(item);
    const qreal ratio = shot.devicePixelRatio();
    const auto colour = [&](QPointF at) { return shot.pixelColor((item->mapToScene(at) * ratio).toPoint()); };
    const qreal w = item->width(), h = item->height();
    const qreal in = radius * 0.5;
    struct Corner {
        QPointF at, beside, inside, further;
        const char* name;
    };
    const Corner corners[] = {
        {{1, 1}, {-3, 1}, {in, in}, {in, in + radius}, "top left"},
        {{w - 1, 1}, {w + 3, 1}, {w - in, in}, {w - in, in + radius}, "top right"},
        {{1, h - 1}, {-3, h - 1}, {in, h - in}, {in, h - in - radius}, "bottom left"},
        {{w - 1, h - 1}, {w + 3, h - 1}, {w - in, h - in}, {w - in, h - in - radius}, "bottom right"},
    };
    for (const Corner& c : corners) {
        if (!bottomToo && c.at.y() > 1)
            continue;
        const QColor behind = colour(c.beside);
        EXPECT_TRUE(nearColor(colour(c.at), behind, tolerance))
            << c.name << ": the corner shows " << colour(c.at).name().toStdString() << ", beside it " << behind.name().toStdString();
        EXPECT_TRUE(nearColor(colour(c.inside), colour(c.further), tolerance))
            << c.name << ": just inside shows " << colour(c.inside).name().toStdString() << ", the picture "
            << colour(c.further).name().toStdString();
    }
}

} // namespace tarvik::testing
