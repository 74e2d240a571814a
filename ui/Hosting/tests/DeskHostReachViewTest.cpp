// The host-a-ride sheet without a mouse: every step's controls are in the Tab order and answer
// the assistive press, and a club ride with a course and a workout is hosted by the keys alone
// and by assistive presses alone, against the local backend.

#include "tests/HostSheetFixture.h"

#include "Testing/PressReach.h"
#include "Testing/ReachState.h"

#include "desktop/courses/DeskCourses.h"

namespace tarvik::testing {
namespace {

// Adds two ways of pressing: Tab until the named control has the keyboard and then a key, or an
// assistive press on the control itself. Names are looked up among the shown items, so a step must
// be open before its controls are used.
class DeskHostReachViewTest : public HostSheetTest {
protected:
    QQuickItem* focused() const { return view.window->activeFocusItem(); }
    // Whether the keyboard stands on the shown item of that name or a control inside it (a kit
    // button's frame holds its control).
    bool keyedOn(const char* name) const
    {
        QQuickItem* item = view.visibleItem(name);
        QQuickItem* at = focused();
        // An item does not count as its own ancestor, so the equality covers a control that holds
        // the focus itself.
        return item && at && (item == at || item->isAncestorOf(at));
    }
    bool tabTo(const char* name)
    {
        // Focus is tested before each Tab, so a control that already has it costs no key press.
        // The limit of 80 ends the search for a name that is never reached.
        for (int i = 0; i < 80 && !keyedOn(name); ++i) {
            view.key(Qt::Key_Tab);
        }
        return keyedOn(name);
    }
    // The control a press reaches: the item itself or, for a kit button, the control inside.
    QQuickItem* control(const char* name) const
    {
        QQuickItem* item = view.visibleItem(name);
        // An item not on show comes back as null, which the caller has to check. An abstract
        // button is its own control; for other items the inner control is preferred and the item
        // itself is the fallback.
        if (!item || item->inherits("QQuickAbstractButton"))
            return item;
        QQuickItem* inner = QmlViewHost::itemIn(item, "deskButtonControl");
        return inner ? inner : item;
    }
    void pressKeyed(const char* name, int key)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test checks
        // the resulting state itself.
        ASSERT_TRUE(tabTo(name)) << name;
        view.key(key);
    }
    void pressAssistive(const char* name)
    {
        QQuickItem* item = control(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(PressReach::press(item)) << name;
        view.settle();
    }
    void setWorkouts()
    {
        // The picker is read from the shown pick, so the workout kind must be chosen first. The id
        // sweet is what the row name hostWorkoutRow.sweet ends with.
        auto* pick = view.visibleItem("hostWorkoutPick");
        ASSERT_NE(pick, nullptr);
        auto* rows = qobject_cast<DeskHostWorkoutPickerLogic*>(pick->property("picker").value<QObject*>());
        ASSERT_NE(rows, nullptr);
        rows->setWorkouts({CatalogWorkout::builtIn("sweet", DeskSocial::sweetSpot())});
    }
    void addClub()
    {
        // The club goes into the backend first; the awaited refresh then lets the home's social
        // model learn of it before a draft names it.
        clubs().add(Json {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", "owner"}}})}});
        testing_support::await(home->social()->refresh());
    }
    // What falls short in the sheet and the modal layer around it.
};

TEST_F(DeskHostReachViewTest, EveryStepOfTheSheetIsReachedAndPressedWithoutAMouse)
{
    addClub();
    DeskHostDraft draft = newRide();
    draft.clubID = "harbour";
    open(draft);
    // The order matters: the row can be clicked only in the picker that the state before it
    // opened. Steps count from 0, so goTo(1) is the when step.
    const std::vector<ReachState> states {
        {"ride step", [] {}},
        {"workout picker", [&] {
             click("kindCard.workoutTogether");
             setWorkouts();
             click("hostWorkoutChoose");
         }},
        {"workout chosen", [&] { click("hostWorkoutRow.sweet"); }},
        {"when step", [&] { sheet()->goTo(1); }},
        {"course step", [&] { sheet()->goTo(2); }},
    };
    ReachState::expectEachReached(view.window.get(), states, [&] { view.settle(); });
}

TEST_F(DeskHostReachViewTest, AClubRideWithACourseAndAWorkoutIsHostedByTheKeysOrByAssistivePresses)
{
    addClub();
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "assistive");
        // Both passes share one backend, so each needs its own title for hostedIDTitled to find
        // its ride and not the other's.
        const std::string title = keys ? "Keyed tempo" : "Spoken tempo";
        DeskHostDraft draft = newRide();
        draft.clubID = "harbour";
        open(draft);
        if (keys) {
            ASSERT_TRUE(tabTo("rideName"));
        } else {
            view.visibleItem("rideName")->forceActiveFocus();
        }
        type(QString::fromStdString(title));
        if (keys) {
            pressKeyed("kindCard.workoutTogether", Qt::Key_Space);
            setWorkouts();
            pressKeyed("hostWorkoutChoose", Qt::Key_Return);
            pressKeyed("hostWorkoutRow.sweet", Qt::Key_Return);
        } else {
            pressAssistive("kindCard.workoutTogether");
            setWorkouts();
            pressAssistive("hostWorkoutChoose");
            pressAssistive("hostWorkoutRow.sweet");
        }
        ASSERT_TRUE(sheet()->draft().workout.has_value());
        // The sheet opens on step 0, so two presses of Next lead through 1 to 2, the course step.
        for (int step = 1; step <= 2; ++step) {
            if (keys)
                pressKeyed("hostRideNext", Qt::Key_Return);
            else
                pressAssistive("hostRideNext");
            ASSERT_EQ(sheet()->step(), step);
        }
        const QString first = firstCourse();
        ASSERT_FALSE(first.isEmpty());
        const std::string card = "hostCourseCard." + first.toStdString();
        if (keys) {
            pressKeyed(card.c_str(), Qt::Key_Space);
            if (!keyedOn(card.c_str()))
                ADD_FAILURE() << "the chosen card keeps the keyboard";
            view.grabBoth("host-course-keyed");
        } else {
            pressAssistive(card.c_str());
        }
        EXPECT_EQ(sheet()->routeID(), first);
        ASSERT_TRUE(enabled("hostRideSave"));
        if (keys)
            pressKeyed("hostRideSave", Qt::Key_Return);
        else
            pressAssistive("hostRideSave");
        EXPECT_FALSE(shown("hostRideSheet"));
        // The closed sheet does not yet prove that the backend holds the ride, hence the wait. It
        // also ensures that the id looked up next is not empty.
        ASSERT_TRUE(testing_support::runUntil([&] { return !hostedIDTitled(title).empty(); }));
        const Json& hosted = *events().find(hostedIDTitled(title));
        EXPECT_EQ(hosted["host"]["club"]["id"], "harbour") << hosted.dump();
        EXPECT_EQ(hosted.value("routeId", std::string()), first.toStdString()) << hosted.dump();
        EXPECT_TRUE(hosted.contains("workout")) << hosted.dump();
    }
}

} // namespace
} // namespace tarvik::testing
