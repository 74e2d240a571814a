/*
 * Runs the history logic over an app model built from test accounts with an in-memory workout
 * store. Set-up saves one workout before a test opens the model, and the library helper then turns
 * the event loop and the test clock until that workout shows up. On this base the tests check that
 * the screen is made once, that absent ride storage surfaces as an error in the list, and how a
 * past ride is matched to a library workout.
 */
#include "DesktopHistoryLogic.h"

#include "Testing/TestAccounts.h"

#include "app/AppModel.h"
#include "foundation/SystemClock.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "ride/history/RideHistoryList.h"
#include "library/page/DeskLibraryHost.h"
#include "training/WorkoutBlock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The history section over Ana's model, whose own library holds one workout, "Hill repeats".
class DesktopHistoryLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        Workout hills;
        hills.name = "Hill repeats";
        hills.blocks = {WorkoutBlock::steady(300, 0.55), WorkoutBlock::steady(600, 0.9)};
        // Writes into the same store that the accounts receive below, so the model opened later
        // finds the workout as Ana's own. The returned id is what the tests compare with.
        hillsID = LocalUserWorkoutsRepository(anaStore, std::make_shared<SystemClock>())
                      .save(hills, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(790000000));
        accounts.stores["ana"] = anaStore;
    }
    // A missing model is recorded as a failure but does not stop the test; null is still returned.
    AppModel* open()
    {
        accounts.make({rider("ana")});
        AppModel* model = accounts.model();
        EXPECT_NE(model, nullptr);
        return model;
    }
    // The home's library for Ana, once it has read her own workouts.
    std::unique_ptr<DeskLibraryHost> library(AppModel* model)
    {
        // The callbacks do nothing, as no test here starts or edits a workout.
        auto host = std::make_unique<DeskLibraryHost>(
            model->shared_from_this(), [](const CatalogWorkout&) {},
            [](const WorkoutEditorRequest&) {});
        // Each turn delivers pending Qt events and then advances the test clock by 0.1, so the
        // wait ends after at most 50 turns, or 5.0 on that clock. The bound keeps a library that
        // never loads from hanging the test.
        for (int i = 0; i < 50 && !has(*host, hillsID); ++i) {
            QCoreApplication::processEvents();
            accounts.advance(0.1);
        }
        EXPECT_TRUE(has(*host, hillsID));
        return host;
    }
    static bool has(const DeskLibraryHost& host, const std::string& id)
    {
        for (const CatalogWorkout& item : host.library()->allItems())
            if (item.id == id)
                return true;
        return false;
    }
    static RideSummary ridden(std::string name, std::optional<std::string> workoutID)
    {
        RideSummary ride;
        ride.id = "ride-1";
        ride.name = std::move(name);
        ride.workoutID = std::move(workoutID);
        return ride;
    }

    std::shared_ptr<InMemoryKeyValueStore> anaStore = std::make_shared<InMemoryKeyValueStore>();
    std::string hillsID;
    // Declared before the ride folder, which is built from its environments and is therefore
    // destroyed first.
    TestAccounts accounts;
    // Where Ana's rides are kept.
    testing_support::RideStorageFolder rides {accounts.environments};
};

TEST_F(DesktopHistoryLogicTest, TheScreenIsMadeOnceForTheRidersModel)
{
    AppModel* model = open();
    DesktopHistoryLogic history;
    QSignalSpy made(&history, &DesktopHistoryLogic::modelChanged);
    EXPECT_EQ(history.screen(), nullptr);
    // Neither null nor an object of another class uses up the single chance to set the model; the
    // screen stays null after both.
    history.setAppModelObject(nullptr);
    QObject stranger;
    history.setAppModelObject(&stranger);
    EXPECT_EQ(history.screen(), nullptr);
    history.setAppModelObject(model);
    RideHistoryScreen* screen = history.screen();
    ASSERT_NE(screen, nullptr);
    history.setAppModelObject(model);
    EXPECT_EQ(history.screen(), screen) << "the list the rider scrolled stays";
    EXPECT_EQ(made.count(), 1);
    auto* list = qobject_cast<RideHistoryList*>(screen->property("list").value<QObject*>());
    ASSERT_NE(list, nullptr);
    list->load();
    EXPECT_EQ(list->state(), QStringLiteral("empty"));
}

TEST_F(DesktopHistoryLogicTest, ARiderWithoutRideStorageIsToldSo)
{
    // Has to be set before open(), which makes the accounts and their model.
    accounts.adjustEnvironment = [](AppEnvironment& environment) { environment.rideHistory = nullptr; };
    AppModel* model = open();
    DesktopHistoryLogic history;
    history.setAppModelObject(model);
    auto* list = qobject_cast<RideHistoryList*>(history.screen()->property("list").value<QObject*>());
    ASSERT_NE(list, nullptr);
    list->load();
    EXPECT_EQ(list->state(), QStringLiteral("error"));
    EXPECT_EQ(list->errorText(), QStringLiteral("Ride storage is unavailable."));
}

TEST_F(DesktopHistoryLogicTest, ARideIsOfferedAgainOnlyFromTheWorkoutItFollowedInTheLibrary)
{
    AppModel* model = open();
    DesktopHistoryLogic history;
    history.setAppModelObject(model);
    // The ride carries both the right name and the right id, so only the absent library can
    // explain an empty result.
    EXPECT_FALSE(history.rerunTarget(ridden("Hill repeats", hillsID))) << "no library, nothing to ride again";

    // Declared after the history object and so destroyed before it; the history holds the host
    // through a QPointer, which then becomes null.
    const auto host = library(model);
    QSignalSpy libraryChanged(&history, &DesktopHistoryLogic::libraryChanged);
    history.setLibrary(host.get());
    // Setting the same host again returns early, which is why one signal is expected for two
    // calls.
    history.setLibrary(host.get());
    EXPECT_EQ(libraryChanged.count(), 1);

    struct Case {
        const char* what;
        RideSummary ride;
        bool offered;
    };
    // Each row isolates one path: the first has a name the library lacks, so only the id can
    // match; the second has no id, so only the name can; the last two match by neither.
    const Case cases[] = {
        {"by the workout's id", ridden("Renamed ride", hillsID), true},
        {"by its name when the ride kept no id", ridden("Hill repeats", std::nullopt), true},
        {"a workout no longer there", ridden("Sprints", std::string("gone")), false},
        {"a free ride", ridden("Free ride", std::nullopt), false},
    };
    for (const Case& c : cases) {
        const auto target = history.rerunTarget(c.ride);
        EXPECT_EQ(target.has_value(), c.offered) << c.what;
        // The id is compared only when a target exists and was expected, so an empty optional is
        // never dereferenced and a mismatch is reported once, by the check above.
        if (target && c.offered)
            EXPECT_EQ(target->id, hillsID) << c.what;
    }
}

} // namespace
} // namespace tarvik::testing
