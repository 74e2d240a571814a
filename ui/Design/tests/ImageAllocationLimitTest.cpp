// Qt's image allocation limit held around one read: a picture larger than the read allows cannot
// be decoded while it is held, the limit Qt had comes back after, and one wider than Qt's own
// default is held as wide as the read needs.

#include "ImageAllocationLimit.h"
#include "KitFixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(ImageAllocationLimit, APictureLargerThanTheHeldLimitDoesNotDecode)
{
    kitApplication();
    QImage large(2000, 2000, QImage::Format_RGB32);
    large.fill(Qt::blue);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(large.save(&out, "png"));
    const auto decodes = [&png] {
        QBuffer in(&png);
        in.open(QIODevice::ReadOnly);
        return !QImageReader(&in, "png").read().isNull();
    };
    const int qts = QImageReader::allocationLimit();
    {
        const ImageAllocationLimit held(1000 * 1000);
        EXPECT_EQ(QImageReader::allocationLimit(), 8);
        EXPECT_FALSE(decodes());
    }
    EXPECT_EQ(QImageReader::allocationLimit(), qts);
    EXPECT_TRUE(decodes());
    {
        // A limit wider than Qt's own default is what the read needs.
        const ImageAllocationLimit held(50LL * 1000 * 1000);
        EXPECT_EQ(QImageReader::allocationLimit(), 382);
    }
    EXPECT_EQ(QImageReader::allocationLimit(), qts);
    EXPECT_EQ(ImageAllocationLimit::megabytesFor(2048LL * 2048), 32);
    EXPECT_EQ(ImageAllocationLimit::megabytesFor(1), 1);
}

} // namespace
} // namespace tarvik::testing
