/*
 * Checks that DeskModifierKeys knows which modifiers are held after a key event, first as a plain
 * function over a table and then through real key events in a window.
 */
#include "KitFixture.h"

#include "DeskModifierKeys.h"

#include <QTest>

namespace tarvik::testing {
namespace {

TEST(DeskModifierKeys, TheSetAfterAKeyEventHoldsOnlyTheFourModifiers)
{
    using M = Qt::KeyboardModifiers;
    // One key event and the set expected after it: reported is what the event itself carries,
    // which may lag behind the key that caused it. In the fourth row the keypad flag is dropped
    // and A adds nothing, so only Shift stays.
    struct Case {
        M reported;
        int key;
        bool pressed;
        M held;
    };
    const Case cases[] = {
        {Qt::NoModifier, Qt::Key_Control, true, Qt::ControlModifier},  // state from before the press
        {Qt::ControlModifier, Qt::Key_Control, false, Qt::NoModifier}, // state from before the release
        {Qt::ControlModifier, Qt::Key_Shift, true, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::KeypadModifier | Qt::ShiftModifier, Qt::Key_A, true, Qt::ShiftModifier},
        {Qt::NoModifier, Qt::Key_CapsLock, true, Qt::NoModifier},
        {Qt::GroupSwitchModifier, Qt::Key_Meta, true, Qt::MetaModifier},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeskModifierKeys::afterKeyEvent(c.reported, c.key, c.pressed), c.held);
}

TEST(DeskModifierKeys, FollowsTheKeysTheWindowReceives)
{
    KitView view;
    QQuickItem* root = view.load(R"(Item {
        width: 100; height: 100
        focus: true
        property DeskModifierKeys modifiers: DeskModifierKeys {}
        readonly property int held: modifiers.held
    })",
                                 {100, 100});
    ASSERT_TRUE(root);
    root->forceActiveFocus();
    // Each event is sent with the modifiers from before it, so Meta arrives with none and Shift
    // with Meta alone; the key itself has to complete the set.
    QTest::keyPress(view.window(), Qt::Key_Meta, Qt::NoModifier);
    QTest::keyPress(view.window(), Qt::Key_Shift, Qt::MetaModifier);
    view.settle();
    EXPECT_EQ(root->property("held").toInt(), int(Qt::MetaModifier | Qt::ShiftModifier));
    // The releases likewise still report the key being let go, and it has to be taken out again to
    // reach zero.
    QTest::keyRelease(view.window(), Qt::Key_Shift, Qt::MetaModifier | Qt::ShiftModifier);
    QTest::keyRelease(view.window(), Qt::Key_Meta, Qt::MetaModifier);
    view.settle();
    EXPECT_EQ(root->property("held").toInt(), 0);
    QTest::keyPress(view.window(), Qt::Key_CapsLock, Qt::NoModifier);
    view.settle();
    EXPECT_EQ(root->property("held").toInt(), 0);
}

} // namespace
} // namespace tarvik::testing
