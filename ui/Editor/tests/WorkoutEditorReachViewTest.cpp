// The workout editor without a mouse: every control of the page, with and without a selected
// block, is in the Tab order and answers the assistive press; a workout is built and saved by the
// keys alone and by assistive presses alone.

#include "WorkoutEditorViewFixture.h"

#include "Testing/PressReach.h"
#include "Testing/ReachState.h"

#include <QQuickWindow>

namespace tarvik {
namespace {

using testing::PressReach;
using testing::ReachState;

class WorkoutEditorReachViewTest : public WorkoutEditorViewTest {
protected:
    QQuickItem* focused() const { return view->window()->activeFocusItem(); }
    // Whether the keyboard stands on the shown item of that name or a control inside it.
    bool keyedOn(const char* name) const
    {
        QQuickItem* item = find(name);
        QQuickItem* at = focused();
        return item && at && (item == at || item->isAncestorOf(at));
    }
    bool tabTo(const char* name)
    {
        for (int i = 0; i < 120 && !keyedOn(name); ++i)
            key(Qt::Key_Tab);
        return keyedOn(name);
    }
    // The control that takes the press: the item itself or the first control inside it.
    static QQuickItem* control(QQuickItem* item)
    {
        if (!item || item->inherits("QQuickAbstractButton") || item->activeFocusOnTab())
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* inner = control(child))
                return inner;
        return nullptr;
    }
    // Presses the named control by the keys (Tab to it, then `keyCode`) or by its assistive action.
    void press(bool keys, const char* name, int keyCode = Qt::Key_Space)
    {
        if (keys) {
            ASSERT_TRUE(tabTo(name)) << name;
            key(keyCode);
            return;
        }
        QQuickItem* item = control(find(name));
        ASSERT_TRUE(item) << name;
        ASSERT_TRUE(PressReach::press(item)) << name;
        view->settle();
    }
};

TEST_F(WorkoutEditorReachViewTest, EveryControlIsReachedAndPressedWithAndWithoutASelection)
{
    open();
    const std::vector<ReachState> states {
        {"empty, the starters", [] {}},
        {"a steady block selected", [&] { page->addPreset(1); }},
        {"a ramp selected", [&] { page->setField(QString::fromStdString(session->drafts().front().id.toString()), QStringLiteral("kind"), QStringLiteral("ramp")); }},
        {"the workout's inspector", [&] { page->handleKey(Qt::Key_Escape, 0); }},
    };
    ReachState::expectEachReached(view->window(), states, [&] { view->settle(); });
}

TEST_F(WorkoutEditorReachViewTest, AWorkoutIsBuiltAndSavedByTheKeysOrByAssistivePresses)
{
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "assistive");
        // The last page's view goes before its page.
        view.reset();
        open();
        const QString name = keys ? QStringLiteral("Keyed tempo") : QStringLiteral("Spoken tempo");
        // The name field has the keys as the page opens.
        type(name);
        // A steady block from the palette, then its power one step up and its zone chip.
        press(keys, "presetTile-1");
        ASSERT_EQ(session->drafts().size(), 1u);
        const double power = draft().powerFTP;
        if (keys) {
            ASSERT_TRUE(tabTo("zoneSlider-power"));
            key(Qt::Key_Right);
            key(Qt::Key_Right);
            keepBoth("editor-slider-keyed");
        } else {
            QQuickItem* slider = find("zoneSlider-power");
            ASSERT_TRUE(slider);
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(slider);
            ASSERT_TRUE(spoken && spoken->actionInterface());
            spoken->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
            spoken->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
            view->settle();
        }
        EXPECT_NEAR(draft().powerFTP, power + 0.02, 1e-9);
        // The cadence switch on, and a second block from the starters' palette.
        press(keys, "cadenceSwitch");
        EXPECT_TRUE(draft().cadence.has_value());
        press(keys, "presetTile-1", Qt::Key_Return);
        ASSERT_EQ(session->drafts().size(), 2u);

        press(keys, "workout.save", Qt::Key_Return);
        settleSave();
        EXPECT_EQ(count("savedCount"), 1);
        bool found = false;
        for (const CatalogWorkout& saved : store->load())
            if (saved.workout.name == name.toStdString()) {
                found = true;
                EXPECT_EQ(saved.workout.blocks.size(), 2u);
            }
        EXPECT_TRUE(found) << name.toStdString();
    }
}

} // namespace
} // namespace tarvik
