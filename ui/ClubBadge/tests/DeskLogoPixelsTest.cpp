// A chosen logo file decoded upright, refused when it is no image or would be too big to decode,
// and its square crop drawn into the 512 × 512 opaque PNG the club keeps.

#include "DeskLogoPixels.h"

#include "Testing/CraftedImages.h"
#include "testing/TestPaths.h"

#include <QFile>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>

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

// The peak memory of the process so far, in megabytes.
long long peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QByteArray chunk(const char* type, const QByteArray& body, quint32 declared)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(declared, out.data());
    out += type;
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32((QByteArray(type) + body).constData(), 4 + int(body.size())), crc.data());
    return out + crc;
}

// 184 bytes: the signature, a 1 × 1 header, and a text chunk that declares close to 2 GB of
// which 143 bytes follow.
QByteArray hugeTextChunk(const char* type)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(1, ihdr.data());
    qToBigEndian<quint32>(1, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;
    QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr, 13);
    QByteArray head(4, '\0');
    qToBigEndian<quint32>(0x7FFFFF00u, head.data());
    bytes += head + type + QByteArray("Comment\0", 8) + QByteArray(135, 'a');
    return bytes;
}

QByteArray fixture(const char* name)
{
    QFile file(QString::fromStdString(testing::testDataDir() + "/logos/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

std::optional<DeskLogoCrop::Problem> refusalOf(const QByteArray& bytes, const DeskLogoPixels::Limits& limits)
{
    try {
        const QImage image = DeskLogoPixels::image(bytes, limits);
        ADD_FAILURE() << "decoded at " << image.width() << " x " << image.height();
    } catch (const DeskLogoCrop::Problem& problem) {
        return problem;
    }
    return std::nullopt;
}

// A few bytes that declare a text chunk of 2 GB are refused before the decoder sets aside what
// they declare: the process never grows by it.
TEST(DeskLogoPixels, ATextChunkDeclaringMoreThanTheFileIsRefusedWithoutItsMemory)
{
    const long long before = peakMegabytes();
    for (const char* type : {"tEXt", "zTXt", "iTXt"}) {
        SCOPED_TRACE(type);
        const QByteArray bytes = hugeTextChunk(type);
        ASSERT_EQ(bytes.size(), 184);
        EXPECT_EQ(refusalOf(bytes, {}), DeskLogoCrop::Problem::unreadable());
        EXPECT_EQ(refusalOf(bytes, {2 * 1024 * 1024, 2048LL * 2048, false}), DeskLogoCrop::Problem::unreadable());
    }
    EXPECT_LT(peakMegabytes() - before, 64) << "megabytes more at the peak";
    // A text chunk that is all there still reads.
    QByteArray whole = encoded(bands(600, 600), "png");
    whole.insert(33, chunk("tEXt", QByteArray("Comment\0hello", 13), 13));
    EXPECT_EQ(DeskLogoPixels::image(whole).size(), QSize(600, 600));
}

// Honest text chunks never reach the decoder: 64 zTXt chunks of a few hundred bytes each, which
// inflate to a megabyte apiece and which Qt would keep on the image, leave no text and no
// memory behind; the picture reads as it is.
TEST(DeskLogoPixels, TextChunksAreLeftOutBeforeTheDecoder)
{
    const QByteArray plain = encoded(bands(600, 600), "png");
    const QByteArray bytes = crafted::withTextChunks(plain, 64, 1 << 20);
    ASSERT_LT(bytes.size(), plain.size() + 128 * 1024);
    const long long before = peakMegabytes();
    for (const DeskLogoPixels::Limits& limits : {DeskLogoPixels::Limits(), DeskLogoPixels::Limits {2 * 1024 * 1024, 2048LL * 2048, false}}) {
        const QImage image = DeskLogoPixels::image(bytes, limits);
        EXPECT_EQ(image.size(), QSize(600, 600));
        EXPECT_TRUE(image.textKeys().isEmpty()) << image.textKeys().join(u',').toStdString();
        EXPECT_EQ(image.pixelColor(100, 300), QColor(Qt::red));
    }
    EXPECT_LT(peakMegabytes() - before, 32) << "megabytes more at the peak";
}

// A JPEG of thousands of scans is refused before it decodes (each scan redraws the picture);
// a progressive photo of the usual dozen reads.
TEST(DeskLogoPixels, AJpegOfThousandsOfScansIsRefusedBeforeItDecodes)
{
    const QByteArray progressive = crafted::encoded(bands(300, 300), "jpeg", true);
    EXPECT_EQ(DeskLogoPixels::image(progressive).size(), QSize(300, 300));
    const QByteArray many = crafted::withScans(bands(300, 300), 5000);
    ASSERT_FALSE(many.isEmpty());
    EXPECT_EQ(refusalOf(many, {}), DeskLogoCrop::Problem::unreadable());
    EXPECT_EQ(refusalOf(many, {2 * 1024 * 1024, 2048LL * 2048, false}), DeskLogoCrop::Problem::unreadable());
    // Behind a segment too short for its own length, which the decoder reads on from, the scans
    // cannot be counted: the file is refused all the same.
    const QByteArray hidden = many.left(2) + QByteArray("\xFF\xE5\x00\x00", 4) + many.mid(2);
    EXPECT_EQ(refusalOf(hidden, {}), DeskLogoCrop::Problem::unreadable());
    EXPECT_EQ(refusalOf(hidden, {2 * 1024 * 1024, 2048LL * 2048, false}), DeskLogoCrop::Problem::unreadable());
}

// The caller's bounds hold in the HEIC branch too, and a file's declared size is only a claim:
// an `ispe` box that says 600 × 600 over a larger coded picture is refused before it decodes.
TEST(DeskLogoPixels, AHeicPhotoIsHeldToTheCallersBoundsAndItsCodedSize)
{
    using Problem = DeskLogoCrop::Problem;
    const DeskLogoPixels::Limits badge {2 * 1024 * 1024, 2048LL * 2048, true};
    const DeskLogoPixels::Limits editor;
    struct Case {
        const char* file;
        DeskLogoPixels::Limits limits;
        Problem refusal;
    };
    const Case cases[] = {
        {"heic-7000x7000.heic", badge, Problem::tooLarge(7000, 7000)},
        {"heic-ispe-600-over-3000.heic", badge, Problem::unreadable()},
        {"heic-ispe-600-over-7200.heic", editor, Problem::unreadable()},
        // Coded within the block rounding of the claim, but decoded to another size.
        {"heic-ispe-600-over-640x480.heic", editor, Problem::unreadable()},
    };
    const long long before = peakMegabytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = fixture(c.file);
        EXPECT_LT(bytes.size(), 16 * 1024);
        const auto refusal = refusalOf(bytes, c.limits);
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->kind, c.refusal.kind);
        EXPECT_EQ(refusal->width, c.refusal.width);
    }
    EXPECT_LT(peakMegabytes() - before, 64) << "megabytes more at the peak";
    // The honest 7000 × 7000 file is within the editor's bounds, and a small photo within both.
    EXPECT_EQ(DeskLogoPixels::image(fixture("bands-600x520.heic"), badge).size(), QSize(600, 520));
}

// A logo from the network is PNG or JPEG: a HEIC photo (which libheif would read) and the other
// formats Qt reads are refused unread; a chosen file may also be HEIC, but no other format.
TEST(DeskLogoPixels, OnlyPngJpegAndWhereAllowedHeicAreRead)
{
    const DeskLogoPixels::Limits network {2 * 1024 * 1024, 2048LL * 2048, false};
    EXPECT_EQ(refusalOf(fixture("bands-600x520.heic"), network), DeskLogoCrop::Problem::unreadable());
    for (const char* format : {"bmp", "gif", "ppm", "xpm", "ico"}) {
        SCOPED_TRACE(format);
        QImage small(40, 40, QImage::Format_RGB32);
        small.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!small.save(&buffer, format))
            continue;
        EXPECT_EQ(refusalOf(bytes, network), DeskLogoCrop::Problem::unreadable());
        EXPECT_EQ(refusalOf(bytes, {}), DeskLogoCrop::Problem::unreadable());
    }
    EXPECT_EQ(DeskLogoPixels::image(encoded(bands(60, 40), "png"), network).size(), QSize(60, 40));
    EXPECT_EQ(DeskLogoPixels::image(encoded(bands(60, 40), "jpeg"), network).size(), QSize(60, 40));
}

TEST(DeskLogoPixels, AFileDecodesUprightAtFullSize)
{
    const QImage picture = bands(900, 600);
    EXPECT_EQ(DeskLogoPixels::image(encoded(picture, "png")).size(), QSize(900, 600));
    // A photo whose tag turns it a quarter: its width and height change places.
    const QImage turned = DeskLogoPixels::image(encoded(picture, "jpeg", QImageIOHandler::TransformationRotate90));
    EXPECT_EQ(turned.size(), QSize(600, 900));
}

// A camera's 36-megapixel colour photo is within the app's own limit of 50: it decodes, though it
// takes more than Qt's own allocation limit of 128 MB.
TEST(DeskLogoPixels, APhotoWithinThePixelLimitDecodesBeyondQtsOwnAllocationLimit)
{
    QImage photo(6000, 6000, QImage::Format_RGB32);
    photo.fill(QColor(0x2F, 0x7D, 0xE1));
    const QByteArray jpeg = encoded(photo, "jpeg");
    photo = QImage();
    ASSERT_GT(6000LL * 6000 * 4, 128LL * 1024 * 1024);
    const QImage decoded = DeskLogoPixels::image(jpeg);
    EXPECT_EQ(decoded.size(), QSize(6000, 6000));
    EXPECT_EQ(QColor(decoded.pixel(3000, 3000)).blue(), 0xE1);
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
