/*
 * Pins the wording of each logo problem and the equality rules of problems, crops and editors.
 */
#include "events/DeskLogoCrop.h"
#include "events/DeskLogoEditor.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskLogoCrop, ProblemsSayWhatIsWrongWithTheFile)
{
    EXPECT_EQ(DeskLogoCrop::Problem::tooSmall(400, 300).errorDescription(), "This image is 400 \u00D7 300 px. Use one at least 512 \u00D7 512.");
    // One short side is enough: 4000 is ample, but 511 misses the minimum by one pixel.
    EXPECT_EQ(DeskLogoCrop::Problem::tooSmall(4000, 511).description(), "This image is 4000 \u00D7 511 px. Use one at least 512 \u00D7 512.");
    EXPECT_EQ(DeskLogoCrop::Problem::unreadable().errorDescription(), "That file isn't an image we can read. Use a PNG, JPEG or HEIC.");
    // The size passed in does not appear; the message names the limits instead.
    EXPECT_EQ(DeskLogoCrop::Problem::tooLarge(20000, 20000).description(),
              "That image is too large to use. Pick one under 40 MB and 50 megapixels.");
    // A thrown problem reads the same through std::exception.
    try {
        throw DeskLogoCrop::Problem::unreadable();
    } catch (const std::exception& error) {
        // Caught by its base class, so what() has to deliver the same text as description().
        EXPECT_STREQ(error.what(), "That file isn't an image we can read. Use a PNG, JPEG or HEIC.");
    }
}

TEST(DeskLogoCrop, EqualityOfProblemsCropsAndEditors)
{
    using Problem = DeskLogoCrop::Problem;
    EXPECT_EQ(Problem::unreadable(), Problem::unreadable());
    EXPECT_EQ(Problem::tooSmall(400, 300), Problem::tooSmall(400, 300));
    // Width and height are compared in place, so swapped sides make a different problem.
    EXPECT_NE(Problem::tooSmall(400, 300), Problem::tooSmall(300, 400));
    // Both carry 0 by 0, leaving the kind alone to tell them apart.
    EXPECT_NE(Problem::tooSmall(0, 0), Problem::unreadable());
    // Sizes count only for too small images, so an unknown size equals 9000 by 9000 here.
    EXPECT_EQ(Problem::tooLarge(), Problem::tooLarge(9000, 9000));
    EXPECT_NE(Problem::tooLarge(), Problem::unreadable());

    const DeskLogoCrop opened = DeskLogoCrop::opening(1024, 768);
    // The centre starts at half of each side: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_EQ(opened, (DeskLogoCrop {1024, 768, 1, {512, 384}}));
    DeskLogoCrop moved = opened;
    moved.center.x += 1;

    EXPECT_EQ((DeskLogoEditor {std::nullopt, false, true, true}), (DeskLogoEditor {std::nullopt, false, true, true}));
    EXPECT_NE((DeskLogoEditor {std::nullopt, false, true, true}), (DeskLogoEditor {std::nullopt, true, true, true}));
    // The flags agree; the crops' centres, one pixel apart, make the editors differ.
    EXPECT_NE((DeskLogoEditor {opened, false, false, true}), (DeskLogoEditor {moved, false, false, true}));
    EXPECT_EQ((DeskLogoEditor {opened, false, false, true}), (DeskLogoEditor {opened, false, false, true}));
}

} // namespace
} // namespace tarvik
