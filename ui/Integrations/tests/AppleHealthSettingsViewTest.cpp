// The health settings section over the rider's health writer and a health store the test answers
// for: off, without any store (as on this desktop), on with past rides to add, rides waiting and
// being written again, and the counts in the locale's grouping; in both looks.

#include "IntegrationPagesViewFixture.h"

#include "AppleHealthSettingsLogic.h"
#include "foundation/Sleep.h"
#include "integrations/health/AppleHealthStoring.h"
#include "integrations/health/AppleHealthWorkout.h"
#include "integrations/health/StoreAppleHealthWriter.h"

#include <QGuiApplication>

namespace tarvik::testing {
namespace {

// The health store of the test: there or not, with the access it is given; saves are kept, fail
// while `refuses` is set, or take a second of virtual time while `slow` is set.
class StandInHealthStore final : public AppleHealthStoring {
public:
    explicit StandInHealthStore(Scheduler& scheduler) : scheduler(scheduler) {}

    bool available = true;
    bool access = true;
    bool refuses = false;
    bool slow = false;
    int accessRequests = 0;
    std::vector<std::string> saved;

    bool isAvailable() const override { return available; }
    bool hasAccess() const override { return access; }
    QCoro::Task<> requestAccess() override
    {
        ++accessRequests;
        co_return;
    }
    QCoro::Task<> save(AppleHealthWorkout workout) override
    {
        if (slow) {
            const bool slept = co_await sleepFor(scheduler, 1.0);
            (void)slept;
        }
        if (refuses)
            throw std::runtime_error("The health store did not take the ride.");
        saved.push_back(workout.rideID);
    }

private:
    Scheduler& scheduler;
};

class AppleHealthSettingsViewTest : public IntegrationPagesViewTest {
protected:
    void make()
    {
        writer = std::make_unique<StoreAppleHealthWriter>(health, history, space.store,
                                                          [](std::function<void()> job) { job(); });
        makeView(R"(
            import QtQuick
            import Tarvik.Integrations
            AppleHealthSettingsView { width: 640; height: 900; writer: null }
            )",
                 {640, 900});
        root->setProperty("writer", QVariant::fromValue<QObject*>(writer.get()));
        settleView();
    }
    void TearDown() override
    {
        delete root;
        root = nullptr;
        writer.reset();
        IntegrationPagesViewTest::TearDown();
    }
    QQuickItem* toggle() const { return shown("appleHealth.toggle.switch"); }
    void flip()
    {
        ASSERT_NE(toggle(), nullptr);
        click(toggle());
        pumpUntil([&] { return !writer->isEnabling(); });
        settleView(10);
    }
    void press(const char* name)
    {
        ASSERT_NE(shown(name), nullptr) << name;
        click(shown(name));
    }
    void finishWriting()
    {
        scheduler->advance(1);
        pumpUntil([&] { return !writer->isRetrying(); });
        settleView(10);
    }

    std::shared_ptr<StandInHealthStore> health = std::make_shared<StandInHealthStore>(*scheduler);
    std::unique_ptr<StoreAppleHealthWriter> writer;
};

TEST_F(AppleHealthSettingsViewTest, OffShowsOnlyTheHeroAndTheToggleWhateverTheCounts)
{
    addRide("r1", "Morning ride", 2);
    make();
    EXPECT_EQ(root->property("navigationTitle").toString(), "Apple Health");
    EXPECT_EQ(text("integrationSettingsHeroTitle"), "Apple Health");
    EXPECT_EQ(text("integrationSettingsHeroDescription"), "Save the rides you finish to Apple Health as indoor cycling workouts.");
    ASSERT_NE(shown("appleHealth.toggle"), nullptr);
    EXPECT_EQ(text("appleHealth.toggle"), "Save rides to Apple Health");
    EXPECT_GE(shown("appleHealth.toggle")->height(), 40);
    EXPECT_FALSE(toggle()->property("checked").toBool());
    EXPECT_EQ(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
    EXPECT_EQ(shown("appleHealthError"), nullptr);
    grab(QStringLiteral("apple-health-off"));
}

// This desktop has no health store: the section shows what it shows for a store that is not
// there. Turning saving on asks nothing, shows no text, and the toggle stays off.
TEST_F(AppleHealthSettingsViewTest, WithoutAHealthStoreTheToggleStaysOffAndNothingElseShows)
{
    health->available = false;
    addRide("r1", "Morning ride", 2);
    make();
    flip();
    EXPECT_FALSE(writer->isEnabled());
    EXPECT_EQ(health->accessRequests, 0);
    EXPECT_FALSE(toggle()->property("checked").toBool());
    EXPECT_TRUE(enabled("appleHealth.toggle"));
    EXPECT_EQ(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
    EXPECT_EQ(shown("appleHealthError"), nullptr);
    grab(QStringLiteral("apple-health-no-store"));
}

TEST_F(AppleHealthSettingsViewTest, TurnedOnThePastRidesCanBeAddedAndAreWritten)
{
    addRide("r1", "Morning ride", 2);
    addRide("r2", "Evening ride", 1);
    make();
    flip();
    EXPECT_EQ(health->accessRequests, 1);
    EXPECT_TRUE(toggle()->property("checked").toBool());
    ASSERT_NE(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(text("appleHealthPastRides"), "Add past rides");
    EXPECT_EQ(text("appleHealthPastRides.value"), "2");
    grab(QStringLiteral("apple-health-past-rides"));

    press("appleHealth.addPastRides");
    pumpUntil([&] { return !writer->isRetrying(); });
    settleView(10);
    EXPECT_EQ(health->saved, (std::vector<std::string> {"r1", "r2"}));
    EXPECT_EQ(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
}

TEST_F(AppleHealthSettingsViewTest, RidesTheStoreRefusedWaitWithTryAgainAndTheErrorShows)
{
    addRide("r1", "Morning ride", 2);
    make();
    flip();
    health->refuses = true;
    press("appleHealth.addPastRides");
    pumpUntil([&] { return !writer->isRetrying(); });
    settleView(10);
    ASSERT_NE(shown("appleHealthWaiting"), nullptr);
    EXPECT_EQ(text("appleHealthWaiting"), "Waiting for Apple Health");
    EXPECT_EQ(text("appleHealthWaiting.value"), "1");
    EXPECT_EQ(text("appleHealthRetryTitle"), "Try again");
    ASSERT_NE(shown("appleHealthError"), nullptr);
    EXPECT_EQ(text("appleHealthError"), "Some rides are not in Apple Health yet. tarvik tries again when it next opens.");
    grab(QStringLiteral("apple-health-waiting"));

    health->refuses = false;
    press("appleHealthRetry");
    pumpUntil([&] { return !writer->isRetrying(); });
    settleView(10);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
    EXPECT_EQ(health->saved, std::vector<std::string> {"r1"});
}

// A ride waiting and a newer one not yet queued: both groups show, the add group first; while the
// rides are written the retry reads "Saving to Apple Health…" with its spinner, both buttons wait
// and the toggle does not.
TEST_F(AppleHealthSettingsViewTest, WhileWritingBothButtonsWaitAndTheRetrySaysSo)
{
    addRide("r1", "Morning ride", 2);
    make();
    flip();
    health->refuses = true;
    press("appleHealth.addPastRides");
    pumpUntil([&] { return !writer->isRetrying(); });
    addRide("r2", "Evening ride", 1);
    writer->refresh();
    settleView(10);
    ASSERT_NE(shown("appleHealth.addPastRides"), nullptr);
    ASSERT_NE(shown("appleHealthWaiting"), nullptr);
    EXPECT_LT(shown("appleHealth.addPastRides")->mapToScene({}).y(), shown("appleHealthWaiting")->mapToScene({}).y());
    EXPECT_EQ(shown("appleHealthRetrySpinner"), nullptr);

    health->refuses = false;
    health->slow = true;
    press("appleHealthRetry");
    ASSERT_TRUE(writer->isRetrying());
    EXPECT_EQ(text("appleHealthRetryTitle"), "Saving to Apple Health\u2026");
    ASSERT_NE(shown("appleHealthRetrySpinner"), nullptr);
    EXPECT_FALSE(enabled("appleHealthRetry"));
    EXPECT_FALSE(enabled("appleHealth.addPastRides"));
    EXPECT_TRUE(enabled("appleHealth.toggle"));
    grab(QStringLiteral("apple-health-writing"));

    // A press while writing starts nothing.
    click(shown("appleHealth.addPastRides"));
    finishWriting();
    EXPECT_EQ(health->saved, std::vector<std::string> {"r1"});
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
    EXPECT_TRUE(enabled("appleHealth.addPastRides"));
    EXPECT_EQ(text("appleHealthPastRides.value"), "1");
}

// The access is changed elsewhere while the window is in the background: back in the app, the
// section shows the error or drops it without any other action.
TEST_F(AppleHealthSettingsViewTest, BackInTheAppTheAccessErrorFollowsTheStoresAccess)
{
    make();
    flip();
    ASSERT_TRUE(writer->isEnabled());
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    const auto comeBack = [&] {
        emit application->applicationStateChanged(Qt::ApplicationInactive);
        emit application->applicationStateChanged(Qt::ApplicationActive);
        settleView();
    };
    health->access = false;
    settleView();
    EXPECT_EQ(shown("appleHealthError"), nullptr) << "nothing changes while the app is away";
    comeBack();
    ASSERT_NE(shown("appleHealthError"), nullptr);
    EXPECT_EQ(text("appleHealthError"), QString::fromStdString(StoreAppleHealthWriter::deniedText()));
    health->access = true;
    comeBack();
    EXPECT_EQ(shown("appleHealthError"), nullptr);
}

TEST_F(AppleHealthSettingsViewTest, CountsUseTheLocalesGrouping)
{
    EXPECT_EQ(AppleHealthSettingsLogic::count(1234), QStringLiteral("1,234"));
    EXPECT_EQ(AppleHealthSettingsLogic::count(1), QStringLiteral("1"));
}

} // namespace
} // namespace tarvik::testing
