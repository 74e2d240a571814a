// A chosen logo file decoded upright, refused when it is no image or would be too big to decode,
// and its square crop drawn into the 512 × 512 opaque PNG the club keeps.

#include "DeskLogoPixels.h"

#include "testing/TestPaths.h"

#include <QFile>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(turn);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// The PNG chunk checksum, so a changed header still reads as well formed.
quint32 crc32(const char* data, int length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Three bands side by side: red, blue and green, each a third of the width.
QImage bands(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 3, height, Qt::red);
    painter.fillRect(width / 3, 0, width - 2 * (width / 3), height, Qt::blue);
    painter.fillRect(width - width / 3, 0, width / 3, height, Qt::green);
    return image;
}

QImage decodedLogo(const std::optional<QByteArray>& png)
{
    EXPECT_TRUE(png.has_value());
    QImage logo;
    if (png)
        logo.loadFromData(*png, "PNG");
    EXPECT_EQ(logo.size(), QSize(512, 512));
    return logo;
}

TEST(DeskLogoPixels, AFileDecodesUprightAtFullSize)
{
    const QImage picture = bands(900, 600);
    EXPECT_EQ(DeskLogoPixels::image(encoded(picture, "png")).size(), QSize(900, 600));
    // A photo whose tag turns it a quarter: its width and height change places.
    const QImage turned = DeskLogoPixels::image(encoded(picture, "jpeg", QImageIOHandler::TransformationRotate90));
    EXPECT_EQ(turned.size(), QSize(600, 900));
}

TEST(DeskLogoPixels, WhatIsNoImageOrTooBigToOpenIsRefusedBeforeDecoding)
{
    using Problem = DeskLogoCrop::Problem;
    const auto refusal = [](const QByteArray& bytes) -> std::optional<Problem> {
        try {
            DeskLogoPixels::image(bytes);
        } catch (const Problem& problem) {
            return problem;
        }
        return std::nullopt;
    };
    EXPECT_EQ(refusal(QByteArray()), Problem::unreadable());
    EXPECT_EQ(refusal(QByteArray("this is not a picture at all")), Problem::unreadable());
    // A PNG cut off after its first rows.
    EXPECT_EQ(refusal(encoded(bands(900, 600), "png").left(60)), Problem::unreadable());

    // A PNG header that claims 20000 × 20000 pixels, with no pixels behind it: refused on the
    // claim alone, nothing is allocated for it.
    QByteArray huge = encoded(bands(600, 600), "png");
    const int ihdr = huge.indexOf("IHDR") + 4;
    qToBigEndian<quint32>(20000, huge.data() + ihdr);
    qToBigEndian<quint32>(20000, huge.data() + ihdr + 4);
    qToBigEndian<quint32>(crc32(huge.constData() + ihdr - 4, 4 + 13), huge.data() + ihdr + 13);
    EXPECT_EQ(refusal(huge), Problem::tooLarge(20000, 20000));
    // And a file that weighs more than any logo should.
    EXPECT_EQ(refusal(QByteArray(static_cast<qsizetype>(DeskLogoCrop::maximumBytes + 1), 'x')), Problem::tooLarge());
}

TEST(DeskLogoPixels, TheCropFillsTheLogo)
{
    // A 1000 × 600 picture at zoom 1: the middle 600 × 600, which is blue but for thin red and
    // green edges (the bands split at 333 and 667), scaled into 512.
    const QImage picture = bands(1000, 600);
    const QImage middle = decodedLogo(DeskLogoPixels::png(DeskLogoCrop::opening(1000, 600), picture));
    EXPECT_EQ(middle.pixelColor(256, 256), QColor(Qt::blue));
    EXPECT_EQ(middle.pixelColor(0, 256), QColor(Qt::red)) << "the crop starts at 200, inside the red band";
    EXPECT_EQ(middle.pixelColor(511, 256), QColor(Qt::green));

    // The largest zoom copies 512 source pixels one to one.
    QImage dots(1024, 512, QImage::Format_RGB32);
    dots.fill(Qt::white);
    dots.setPixelColor(100, 7, Qt::black);
    dots.setPixelColor(101, 7, Qt::red);
    const DeskLogoCrop closest {1024, 512, 1, {356, 256}};
    const QImage copied = decodedLogo(DeskLogoPixels::png(closest, dots));
    EXPECT_EQ(copied.pixelColor(0, 7), QColor(Qt::black));
    EXPECT_EQ(copied.pixelColor(1, 7), QColor(Qt::red));
    EXPECT_EQ(copied.pixelColor(2, 7), QColor(Qt::white));

    // Edges between pixels widen outward and still fill the square.
    const DeskLogoCrop between {1000, 600, 1.1, {500.3, 300.7}};
    EXPECT_EQ(decodedLogo(DeskLogoPixels::png(between, picture)).pixelColor(256, 256), QColor(Qt::blue));
}

TEST(DeskLogoPixels, TransparencyComesOutOnWhiteAndTheLogoIsOpaque)
{
    QImage clear(600, 600, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QPainter(&clear).fillRect(0, 0, 300, 600, QColor(255, 0, 0, 128));
    const QImage logo = decodedLogo(DeskLogoPixels::png(DeskLogoCrop::opening(600, 600), DeskLogoPixels::image(encoded(clear, "png"))));
    EXPECT_EQ(logo.pixelColor(500, 256), QColor(Qt::white));
    const QColor half = logo.pixelColor(10, 256);
    EXPECT_EQ(half.alpha(), 255);
    EXPECT_EQ(half.red(), 255);
    EXPECT_NEAR(half.green(), 127, 2) << "half-clear red over white";
    EXPECT_FALSE(logo.hasAlphaChannel() && logo.pixelColor(10, 256).alpha() < 255);
}

TEST(DeskLogoPixels, NothingToCutGivesNoLogo)
{
    EXPECT_FALSE(DeskLogoPixels::png(DeskLogoCrop::opening(600, 600), QImage()).has_value());
    // A crop that lies wholly outside the picture.
    EXPECT_FALSE(DeskLogoPixels::png(DeskLogoCrop {600, 600, 1, {5000, 5000}}, bands(600, 600)).has_value());
}

// A HEIC photo decodes upright at its size, in its colours (the file is lossy: near them).
TEST(DeskLogoPixels, AHeicPhotoDecodesThroughLibheif)
{
    QFile file(QString::fromStdString(testing::testDataDir() + "/logos/bands-600x520.heic"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage image = DeskLogoPixels::image(bytes);
    ASSERT_EQ(image.size(), QSize(600, 520));
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(image.pixelColor(100, 260), Qt::red)) << image.pixelColor(100, 260).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(300, 260), Qt::blue)) << image.pixelColor(300, 260).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(500, 260), Qt::green)) << image.pixelColor(500, 260).name().toStdString();
    const QImage logo = decodedLogo(DeskLogoPixels::png(DeskLogoCrop::opening(600, 520), image));
    EXPECT_TRUE(near(logo.pixelColor(256, 256), Qt::blue));
    // The same file cut short, or only its first box: no picture.
    for (const int length : {300, 24}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(DeskLogoPixels::image(bytes.left(length)), DeskLogoCrop::Problem);
    }
}

} // namespace
} // namespace tarvik
