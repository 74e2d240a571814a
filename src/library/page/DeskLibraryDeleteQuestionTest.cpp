// The library's delete question on its own: whose workouts it asks about, its title, and that it
// notifies only on a real change.

#include "library/page/DeskLibraryDeleteQuestion.h"

#include "foundation/qt/testing/TestApplication.h"
#include "library/desk/testing/DeskTestWorkouts.h"
#include "testing/qt/SignalLog.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::deskWorkout;

// Goes through the question's whole life on one object, so each step starts from the state the
// last one left. The log is read after each stage to count the signals.
TEST(DeskLibraryDeleteQuestionTest, AsksOnlyAboutTheRidersOwnWorkoutsAndOnlyOnce)
{
    testApplication();
    DeskLibraryDeleteQuestion question;
    testing::SignalLog log(&question);
    const std::pair<const char*, CatalogWorkout> notTheirs[] = {
        {"a shared workout", deskWorkout("remote:ftp", "FTP test", 60)},
        {"an imported one", deskWorkout("imported:1", "Opened file", 30)},
        {"a built-in one", deskWorkout("builtin:warmup", "Warm up", 10)},
    };
    // The id's prefix decides, so one workout of each other kind is tried.
    for (const auto& [what, item] : notTheirs) {
        EXPECT_FALSE(question.ask(item)) << what;
        EXPECT_FALSE(question.isPending()) << what;
    }
    EXPECT_EQ(question.title(), QString());

    const CatalogWorkout mine = deskWorkout("user:1", "My micro bursts", 30);
    EXPECT_TRUE(question.ask(mine));
    EXPECT_FALSE(question.ask(mine)) << "already asked";
    EXPECT_EQ(question.title(), QStringLiteral("Delete My micro bursts?"));
    // A single signal covers everything so far: the three refusals and the repeated question sent
    // none.
    EXPECT_EQ(log.take(), std::vector<std::string> {"changed"});

    question.cancel();
    question.cancel();
    EXPECT_FALSE(question.confirm()) << "a cancelled question deletes nothing";
    // Only the first cancel had something to clear; the second and the confirm stayed silent.
    EXPECT_EQ(log.take(), std::vector<std::string> {"changed"});

    question.ask(mine);
    const auto answered = question.confirm();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->id, "user:1");
    EXPECT_FALSE(question.isPending());
    // One signal for asking and one for confirming.
    EXPECT_EQ(log.take(), (std::vector<std::string> {"changed", "changed"}));
}

} // namespace
} // namespace tarvik
