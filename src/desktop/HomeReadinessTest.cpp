/*
 * Checks when the home counts as ready, using a scheduler whose time the tests move with
 * advance(), so that the limit passes without real waiting. Spies count the changes of readiness,
 * and HomeReadinessInternals shows whether the limit was what ended the wait.
 */
#include "desktop/HomeReadiness.h"

#include "testing/ManualScheduler.h"
#include "desktop/testing/HomeReadinessInternals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(HomeReadiness, TheLibraryAnswersWithItsItemsOrAFailureNoPageIsStillLoading)
{
    struct Case {
        bool items, failure, loading, answered;
    };
    // Items answer even while a page loads, but a failure has to wait until loading is over.
    for (const Case& c : {Case {false, false, false, false}, Case {false, false, true, false},
                          Case {false, true, true, false}, Case {false, true, false, true},
                          Case {true, false, true, true}, Case {true, true, false, true}}) {
        EXPECT_EQ(HomeReadiness::libraryAnswered(c.items, c.failure, c.loading), c.answered)
            << c.items << c.failure << c.loading;
    }
}

TEST(HomeReadiness, ReadyOnceBothTheLibraryAndTheHistoryHaveAnswered)
{
    ManualScheduler scheduler;
    HomeReadiness readiness(scheduler);
    QSignalSpy changes(&readiness, &HomeReadiness::readyChanged);
    EXPECT_FALSE(readiness.ready());
    // One answer alone changes nothing, so the single signal counted below comes from the second.
    readiness.setHistoryWarm(true);
    EXPECT_FALSE(readiness.ready());
    readiness.setLibraryAnswered(true);
    EXPECT_TRUE(readiness.ready());
    EXPECT_EQ(changes.count(), 1);
    // The limit passing later tells nothing new.
    scheduler.advance(HomeReadiness::limitSeconds * 2);
    EXPECT_TRUE(readiness.ready());
    EXPECT_EQ(changes.count(), 1);
}

TEST(HomeReadiness, ALibraryOrHistoryThatNeverAnswersHoldsTheCoverOnlyUntilTheLimit)
{
    // The history stays cold in both passes, so an answered library also has to wait for the
    // limit.
    for (const bool libraryAnswers : {false, true}) {
        ManualScheduler scheduler;
        HomeReadiness readiness(scheduler);
        QSignalSpy changes(&readiness, &HomeReadiness::readyChanged);
        readiness.setLibraryAnswered(libraryAnswers);
        // Half a second short of the limit is not enough; the next step reaches it exactly.
        scheduler.advance(HomeReadiness::limitSeconds - 0.5);
        EXPECT_FALSE(readiness.ready());
        scheduler.advance(0.5);
        EXPECT_TRUE(readiness.ready());
        EXPECT_TRUE(HomeReadinessInternals::hasTimedOut(readiness));
        EXPECT_EQ(changes.count(), 1);
        // What arrives later changes nothing: the cover does not come back.
        readiness.setLibraryAnswered(false);
        readiness.setHistoryWarm(true);
        EXPECT_TRUE(readiness.ready());
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST(HomeReadiness, AnAnswerThatGoesAgainBeforeTheLimitWaitsForTheLimitAgain)
{
    ManualScheduler scheduler;
    HomeReadiness readiness(scheduler);
    readiness.setLibraryAnswered(true);
    readiness.setHistoryWarm(true);
    ASSERT_TRUE(readiness.ready());
    // The spy attaches once the home is ready, so its two signals are the fall when the history
    // goes cold and the rise at the limit.
    QSignalSpy changes(&readiness, &HomeReadiness::readyChanged);
    readiness.setHistoryWarm(false);
    EXPECT_FALSE(readiness.ready());
    // The limit runs from construction. Becoming ready did not cancel it, and losing an answer
    // does not start it anew.
    scheduler.advance(HomeReadiness::limitSeconds);
    EXPECT_TRUE(readiness.ready());
    EXPECT_EQ(changes.count(), 2);
}

} // namespace
} // namespace tarvik
