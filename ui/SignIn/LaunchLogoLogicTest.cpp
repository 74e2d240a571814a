// The launch cover's numbers and its tagline: the word mark's height on narrow and wide windows,
// the waits with and without reduced motion, and a tagline that never repeats the last one.
#include "LaunchLogoLogic.h"

#include "app/LaunchLines.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

TEST(LaunchLogoLogic, TheWordMarkGrowsWithTheWindowUpTo72AndNeverBelowNothing)
{
    const struct {
        qreal width;
        qreal height;
    } cases[] = {{0, 0}, {40, 0}, {56, 0}, {102, 10}, {387.2, 72}, {1440, 72}};
    for (const auto& c : cases)
        EXPECT_NEAR(LaunchLogoLogic::markHeight(c.width), c.height, 1e-9) << c.width;
}

TEST(LaunchLogoLogic, ReducedMotionShortensTheIntroAndShowsTheTaglineAtOnce)
{
    EXPECT_EQ(LaunchLogoLogic::introMilliseconds(false), 1960);
    EXPECT_EQ(LaunchLogoLogic::taglineMilliseconds(false), 900);
    EXPECT_EQ(LaunchLogoLogic::introMilliseconds(true), 600);
    EXPECT_EQ(LaunchLogoLogic::taglineMilliseconds(true), 0);
    EXPECT_LT(LaunchLogoLogic::taglineMilliseconds(false), LaunchLogoLogic::introMilliseconds(false))
        << "the tagline shows before the cover may leave";
}

// Launch after launch the rider never reads the same tagline twice in a row, and each one shown
// is remembered for the next launch.
TEST(LaunchLogoLogic, EachTaglineDiffersFromTheOneShownLastAndIsRemembered)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    LaunchLogoLogic::useStore(store);
    const auto& all = LaunchLines::all();
    ASSERT_GT(all.size(), 1u);
    QString last;
    for (int launch = 0; launch < 40; ++launch) {
        const QString line = LaunchLogoLogic::pickLine();
        EXPECT_NE(std::find(all.begin(), all.end(), line.toStdString()), all.end()) << line.toStdString();
        EXPECT_NE(line, last) << "launch " << launch;
        EXPECT_EQ(store->read(LaunchLines::lastTaglineKey), std::optional(line.toStdString()));
        last = line;
    }
    LaunchLogoLogic::useStore(nullptr);
}

TEST(LaunchLogoLogic, AnyLineIsATaglineAndRemembersNothing)
{
    auto store = std::make_shared<InMemoryKeyValueStore>();
    LaunchLogoLogic::useStore(store);
    const auto& all = LaunchLines::all();
    const std::string line = LaunchLogoLogic::anyLine().toStdString();
    EXPECT_NE(std::find(all.begin(), all.end(), line), all.end()) << line;
    EXPECT_EQ(store->read(LaunchLines::lastTaglineKey), std::nullopt);
    LaunchLogoLogic::useStore(nullptr);
}

// The cover is dark whatever the appearance: light ink on it, and a muted line that differs from
// the ink, or the tagline would vanish.
TEST(LaunchLogoLogic, TheCoverInkIsLightAndTheMutedLineDiffersFromIt)
{
    EXPECT_GT(LaunchLogoLogic::ink().lightnessF(), 0.7);
    EXPECT_NE(LaunchLogoLogic::muted(), LaunchLogoLogic::ink());
    EXPECT_TRUE(LaunchLogoLogic::brand().isValid());
    EXPECT_EQ(LaunchLogoLogic::brand().alpha(), 255);
}

} // namespace
} // namespace tarvik
