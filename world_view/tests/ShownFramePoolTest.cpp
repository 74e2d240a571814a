#include "ShownFramePool.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ShownFramePoolTest, AnImageNobodyHoldsTakesTheNextFrameOfItsSize)
{
    ShownFramePool pool;
    auto first = pool.take({64, 36}, QImage::Format_RGB32);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(64, 36));
    EXPECT_EQ(first->format(), QImage::Format_RGB32);
    const QImage* firstImage = first.get();
    // Held (by the mailbox, the scene graph): the next frame gets another image.
    auto second = pool.take({64, 36}, QImage::Format_RGB32);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), firstImage);
    EXPECT_EQ(pool.images(), 2);
    // Let go of: the next frame reuses it, pixels and all, with nothing new allocated.
    const uchar* pixels = first->constBits();
    first.reset();
    auto third = pool.take({64, 36}, QImage::Format_RGB32);
    EXPECT_EQ(third.get(), firstImage);
    EXPECT_EQ(third->constBits(), pixels);
    EXPECT_EQ(pool.images(), 2);
    // Three held at once, then fewer: the surplus free one goes with the next frame.
    auto fourth = pool.take({64, 36}, QImage::Format_RGB32);
    EXPECT_EQ(pool.images(), 3);
    third.reset();
    fourth.reset();
    auto fifth = pool.take({64, 36}, QImage::Format_RGB32);
    EXPECT_EQ(pool.images(), 2);
}

TEST(ShownFramePoolTest, ANewSizeOrFormatLeavesNoFreeImageOfTheOldBehind)
{
    struct Case {
        QSize size;
        QImage::Format format;
    };
    for (const Case& c : {Case {{96, 54}, QImage::Format_RGB32}, Case {{64, 36}, QImage::Format_ARGB32_Premultiplied}}) {
        ShownFramePool pool;
        auto shown = pool.take({64, 36}, QImage::Format_RGB32);
        auto free = pool.take({64, 36}, QImage::Format_RGB32);
        ASSERT_EQ(pool.images(), 2);
        free.reset();
        // The window or the scale changed: the free image goes, the one still shown stays until let go of.
        auto next = pool.take(c.size, c.format);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->size(), c.size);
        EXPECT_EQ(next->format(), c.format);
        EXPECT_EQ(pool.images(), 2);
        EXPECT_EQ(shown->size(), QSize(64, 36));
        shown.reset();
        next.reset();
        EXPECT_EQ(pool.take(c.size, c.format)->size(), c.size);
        EXPECT_EQ(pool.images(), 1);
    }
}

TEST(ShownFramePoolTest, FramesBackAtFullSizeLetTheFreeImagesGo)
{
    ShownFramePool pool;
    auto shown = pool.take({64, 36}, QImage::Format_RGB32);
    pool.take({64, 36}, QImage::Format_RGB32); // let go of at once
    EXPECT_EQ(pool.images(), 2);
    pool.dropUnused();
    EXPECT_EQ(pool.images(), 1);
    shown.reset();
    pool.dropUnused();
    EXPECT_EQ(pool.images(), 0);
}

} // namespace
} // namespace tarvik
