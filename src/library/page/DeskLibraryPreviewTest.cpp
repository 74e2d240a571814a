// The library's preview on its own: what is open, what the sheet's choice hands back once it
// closes, and that it notifies only on a real change.

#include "library/page/DeskLibraryPreview.h"

#include "foundation/qt/testing/TestApplication.h"
#include "library/desk/testing/DeskTestWorkouts.h"
#include "testing/qt/SignalLog.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::deskWorkout;
using Choice = DeskLibraryPreview::Choice;

TEST(DeskLibraryPreviewTest, AChoiceIsHandedBackOnlyWithTheWorkoutItWasMadeOn)
{
    testApplication();
    DeskLibraryPreview preview;
    testing::SignalLog log(&preview);
    const CatalogWorkout tempo = deskWorkout("remote:tempo", "Tempo hour", 60);
    const CatalogWorkout ramp = deskWorkout("remote:ramp", "Ramp", 20);

    EXPECT_FALSE(preview.choose(Choice::start)) << "nothing open, nothing chosen";
    EXPECT_FALSE(preview.close());
    EXPECT_EQ(log.take(), std::vector<std::string>());

    preview.open(tempo, nullptr);
    EXPECT_TRUE(preview.isOpen());
    EXPECT_EQ(preview.workout()->id, "remote:tempo");
    // Another workout replaces the open one.
    preview.open(ramp, nullptr);
    EXPECT_EQ(preview.workout()->id, "remote:ramp");
    EXPECT_EQ(log.take(), (std::vector<std::string> {"changed", "changed"}));

    const auto chosen = preview.choose(Choice::duplicate);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->choice, Choice::duplicate);
    EXPECT_EQ(chosen->item.id, "remote:ramp");
    EXPECT_FALSE(preview.isOpen());
    EXPECT_EQ(log.take(), std::vector<std::string> {"changed"});

    // A plain close hands back nothing, and a choice does not outlive its preview.
    preview.open(tempo, nullptr);
    EXPECT_FALSE(preview.close());
    preview.open(tempo, nullptr);
    EXPECT_FALSE(preview.close());
    EXPECT_EQ(log.take(), (std::vector<std::string> {"changed", "changed", "changed", "changed"}));
}

} // namespace
} // namespace tarvik
