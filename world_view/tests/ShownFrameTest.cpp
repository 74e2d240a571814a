#include "ShownFrame.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstdlib>

namespace tarvik {
namespace {

QImage filled(int width, int height, QImage::Format format, const std::function<QRgb(int, int)>& colour)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

int largestDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// What the scene graph's smooth stretch gives: the painter's own bilinear over the whole target.
QImage paintedStretch(const QImage& from, QSize to)
{
    QImage into(to, QImage::Format_ARGB32_Premultiplied);
    into.fill(Qt::transparent);
    QPainter painter(&into);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(to)), from);
    return into;
}

TEST(ShownFrameTest, AStretchedFrameLooksAsTheSceneGraphsOwnStretchWould)
{
    // A frame of hard edges and gradients, at the reduced scales a CPU device draws.
    const QImage frame = filled(45, 29, QImage::Format_ARGB32_Premultiplied, [](int x, int y) {
        const int alpha = 128 + (x * 4) % 128;
        const auto pm = [alpha](int c) { return c * alpha / 255; };
        return qRgba(pm((x * 37) % 256), pm(y % 4 < 2 ? 250 : 10), pm((x + y) * 5 % 256), alpha);
    });
    struct Case {
        QSize to;
    };
    for (const Case& c : {Case {{128, 82}}, Case {{90, 58}}, Case {{45, 82}}, Case {{200, 29}}, Case {{46, 30}}}) {
        QImage into(c.to, QImage::Format_ARGB32_Premultiplied);
        ShownFrame::stretch(frame, into);
        const QImage painted = paintedStretch(frame, c.to);
        ASSERT_EQ(into.size(), c.to);
        int worst = 0;
        for (int y = 0; y < c.to.height(); ++y)
            for (int x = 0; x < c.to.width(); ++x)
                worst = std::max(worst, largestDifference(into.pixel(x, y), painted.pixel(x, y)));
        EXPECT_LE(worst, 3) << c.to.width() << "x" << c.to.height();
    }
}

TEST(ShownFrameTest, AStretchKeepsEdgesPlainAreasAndTheFormat)
{
    // Opaque halves of two colours: the corners keep theirs, each half's far column too, and
    // only the columns around the middle blend.
    const QImage frame = filled(4, 3, QImage::Format_RGB32, [](int x, int) {
        return x < 2 ? qRgb(200, 40, 10) : qRgb(0, 120, 255);
    });
    QImage into(16, 12, QImage::Format_ARGB32_Premultiplied);
    ShownFrame::stretch(frame, into);
    EXPECT_EQ(into.format(), QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y) {
        EXPECT_EQ(into.pixel(0, y), qRgb(200, 40, 10));
        EXPECT_EQ(into.pixel(15, y), qRgb(0, 120, 255));
        EXPECT_EQ(into.pixel(5, y), qRgb(200, 40, 10)); // a source pixel's own span
        EXPECT_NE(into.pixel(7, y), qRgb(200, 40, 10));
        EXPECT_NE(into.pixel(8, y), qRgb(0, 120, 255));
        EXPECT_EQ(into.pixel(7, y), into.pixel(7, 0)); // the same down every column
    }
    // The same size is the frame itself.
    QImage same(4, 3, QImage::Format_RGB32);
    ShownFrame::stretch(frame, same);
    EXPECT_EQ(same, frame);
}

TEST(ShownFrameTest, AStretchDrawnInPartsOfAWindowIsTheWholeStretchThereAndNothingElse)
{
    // The window's own image, where the picture covers `whole` and a repaint may draw only
    // `part`: inside both, each pixel is the one a stretch of the whole picture gives; every
    // other pixel keeps what the window held.
    const QImage frame = filled(37, 23, QImage::Format_RGB32, [](int x, int y) {
        return qRgb((x * 53) % 256, y % 3 == 0 ? 240 : 20, (x * y * 7) % 256);
    });
    const QRgb held = qRgb(1, 2, 3);
    struct Case {
        const char* what;
        QRect whole, part;
    };
    const Case cases[] = {
        {"the whole window", {0, 0, 120, 80}, {0, 0, 120, 80}},
        {"a band under a moved card", {0, 0, 120, 80}, {17, 31, 40, 9}},
        {"one pixel", {0, 0, 120, 80}, {119, 79, 1, 1}},
        {"a picture placed inside", {10, 6, 90, 61}, {0, 0, 120, 80}},
        {"a part beyond the picture", {10, 6, 90, 61}, {60, 40, 100, 100}},
        {"a picture beyond the window", {-15, -9, 150, 100}, {0, 0, 120, 80}},
        {"the frame's own size", {30, 20, 37, 23}, {31, 21, 10, 10}},
    };
    for (const Case& c : cases) {
        QImage wholeStretch(c.whole.size(), QImage::Format_RGB32);
        ShownFrame::stretch(frame, wholeStretch);
        QImage window(120, 80, QImage::Format_ARGB32_Premultiplied);
        window.fill(held);
        ShownFrame::stretchPart(frame, window, c.whole, c.part);
        EXPECT_EQ(window.format(), QImage::Format_ARGB32_Premultiplied) << c.what;
        int wrong = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) {
                const QPoint at(x, y);
                const bool drawn = c.whole.contains(at) && c.part.contains(at);
                const QRgb want = drawn ? wholeStretch.pixel(at - c.whole.topLeft()) | 0xff000000u : held;
                wrong += window.pixel(at) != want;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(ShownFrameTest, AReducedFrameCopiedIntoAKeptImageIsTheCopyItself)
{
    // The world's RGBA, premultiplied, in the top left of a larger frame, each pixel its own.
    QImage written(40, 30, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            uchar* p = written.scanLine(y) + 4 * x;
            const int alpha = 100 + x;
            p[0] = uchar(x * 6 * alpha / 255);
            p[1] = uchar(y * 8 * alpha / 255);
            p[2] = uchar((x + y) * 3 * alpha / 255);
            p[3] = uchar(alpha);
        }
    for (const bool opaque : {false, true}) {
        if (opaque)
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    written.scanLine(y)[4 * x + 3] = 255;
        // What Qt's own conversion of the top left makes of it.
        const QImage part(written.constBits(), 21, 13, written.bytesPerLine(), written.format());
        QImage copied = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (opaque)
            copied.reinterpretAsFormat(QImage::Format_RGB32);
        // A kept image of the other format, holding an older frame.
        QImage into(21, 13, ShownFrame::shownFormat(!opaque));
        into.fill(Qt::green);
        const qint64 before = into.cacheKey();
        ShownFrame::copyInto(written, 21, 13, opaque, into);
        EXPECT_EQ(into.format(), ShownFrame::shownFormat(opaque));
        EXPECT_EQ(into.format(), copied.format());
        EXPECT_EQ(into, copied) << opaque;
        // Written again: a view tells it from the frame it held before.
        EXPECT_NE(into.cacheKey(), before);
    }
}

TEST(ShownFrameTest, RowsForgottenBelowAReducedFrameLeaveItsOwnAsTheyWere)
{
    // Large enough for whole pages below the kept rows.
    QImage image(1024, 64, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(10, 20, 30));
    const QImage before = image.copy();
    ShownFrame::forgetRowsFrom(image, 20);
    EXPECT_EQ(image.copy(0, 0, 1024, 20), before.copy(0, 0, 1024, 20));
    // Past the end, or no rows: nothing happens.
    ShownFrame::forgetRowsFrom(image, 64);
    ShownFrame::forgetRowsFrom(image, -1);
    EXPECT_EQ(image.copy(0, 0, 1024, 20), before.copy(0, 0, 1024, 20));
    // Written again, the forgotten rows hold what was written.
    image.fill(QColor(1, 2, 3));
    EXPECT_EQ(image.pixelColor(5, 60), QColor(1, 2, 3));
}

} // namespace
} // namespace tarvik
