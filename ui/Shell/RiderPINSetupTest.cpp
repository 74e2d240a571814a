// Choosing a PIN from the rider picker, and being asked for it afterwards.

#include "ShellFixture.h"

#include "Design/tests/ManualAnimationClock.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The row is looked up again for each check, since a change to the riders may replace it and leave
// an older pointer stale. Null means the registry holds no rider with that id, as after a removal.
const RiderProfile* row(RiderAccounts& accounts, const std::string& id)
{
    for (const auto& profile : accounts.registry().riders) {
        if (profile.id == id)
            return &profile;
    }
    return nullptr;
}

// Ana is open and the picker shows over her (she asked to switch riders).
struct PickerOverAna : ::testing::Test {
    void SetUp() override
    {
        // Ana has no PIN, so one click on her tile opens her; Ben's is 4321.
        main = std::make_unique<ShellWindow>(accounts.make({rider("ana"), rider("ben", "4321")}));
        main->click(main->visibleItem("riderTile_ana"));
        ASSERT_NE(accounts.accounts->model(), nullptr);
        // An arrival alone keeps the picker on screen. It is ended here, so that the picker found
        // below is there because it was asked for.
        accounts.accounts->endArrival("ana");
        accounts.accounts->requestPicker();
        main->settle();
        ASSERT_NE(main->visibleItem("riderPicker"), nullptr);
    }
    // Right-clicks the centre of the item, worked out in the window's coordinates. A failed ASSERT
    // leaves only this helper, and the test goes on after it.
    void rightClick(const char* name)
    {
        QQuickItem* item = main->visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(main->window(), Qt::RightButton, Qt::NoModifier, centre.toPoint());
        main->settle();
    }
    // The PIN entry fades in, under reduced motion too: on the test's clock.
    ManualAnimationClock animations;
    TestAccounts accounts;
    // Declared last and so destroyed first, while the accounts its window works on still exist.
    std::unique_ptr<ShellWindow> main;
};

TEST_F(PickerOverAna, TheOpenRidersTileSetsAPINTypedTwiceAlike)
{
    rightClick("riderTile_ana");
    QQuickItem* action = main->visibleItem("setPINAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Set a PIN…"));
    main->click(action);
    ASSERT_NE(main->visibleItem("pinSetup"), nullptr);
    EXPECT_EQ(main->text("pinSetupTitle"), QStringLiteral("Choose a 4-digit PIN"));
    main->saveImage(QStringLiteral("pin-setup-light.png"));

    // The fourth digit completes an entry by itself, with no key or button to confirm it.
    main->type(QStringLiteral("2580"));
    EXPECT_EQ(main->text("pinSetupTitle"), QStringLiteral("Enter it again"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("pin-setup-dark.png"));
    // The first entry has outlived the change of appearance: the same digits now count as its
    // repeat.
    main->type(QStringLiteral("2580"));
    EXPECT_EQ(main->visibleItem("pinSetup"), nullptr) << "the sheet closes once saved";
    ASSERT_NE(row(*accounts.accounts, "ana"), nullptr);
    ASSERT_TRUE(row(*accounts.accounts, "ana")->pin);
    EXPECT_TRUE(row(*accounts.accounts, "ana")->pin->matches("2580"));
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
}

TEST_F(PickerOverAna, DifferentEntriesStartOverAndCancelKeepsThePINAsItWas)
{
    rightClick("riderTile_ana");
    main->click(main->visibleItem("setPINAction"));
    main->type(QStringLiteral("1111"));
    // 1111 against 2222: the second entry differs, so the sheet goes back to its first step.
    main->type(QStringLiteral("2222"));
    EXPECT_EQ(main->text("pinSetupMessage"), QStringLiteral("The PINs didn't match. Start again."));
    EXPECT_EQ(main->text("pinSetupTitle"), QStringLiteral("Choose a 4-digit PIN"));
    // One digit of the new attempt is enough to clear the message, which becomes a single space
    // and not an empty text.
    main->type(QStringLiteral("3"));
    EXPECT_EQ(main->text("pinSetupMessage"), QStringLiteral(" "));
    main->key(Qt::Key_Escape);
    EXPECT_EQ(main->visibleItem("pinSetup"), nullptr);
    // She had no PIN before, so none may be left behind: not 1111, not 2222, not the lone 3.
    EXPECT_FALSE(row(*accounts.accounts, "ana")->pin);
    EXPECT_NE(main->visibleItem("riderPicker"), nullptr) << "Escape closed the sheet, not the picker";
}

TEST_F(PickerOverAna, AnotherRidersTileOffersNoPINActionsAndStillAsksForItsPIN)
{
    rightClick("riderTile_ben");
    EXPECT_EQ(main->visibleItem("setPINAction"), nullptr);
    main->click(main->visibleItem("riderTile_ben"));
    animations.step(300);
    main->settle();
    ASSERT_NE(main->visibleItem("pinEntry"), nullptr);
    main->type(QStringLiteral("4321"));
    // The right PIN starts Ben's arrival, still playing here because nothing has ended it.
    EXPECT_EQ(accounts.accounts->arriving(), std::optional<std::string>("ben"));
}

TEST_F(PickerOverAna, RemovingThePINOfTheOpenRider)
{
    accounts.accounts->setPIN("1234", "ana");
    main->settle();
    rightClick("riderTile_ana");
    // The same action serves both cases: it reads "Set a PIN…" while she has none.
    EXPECT_EQ(main->visibleItem("setPINAction")->property("text").toString(), QStringLiteral("Change PIN…"));
    // Removal takes effect on the click, without asking for 1234.
    main->click(main->visibleItem("removePINAction"));
    EXPECT_FALSE(row(*accounts.accounts, "ana")->pin);
}

TEST_F(PickerOverAna, RemovingTheOpenRiderAsksFirstAndThenErasesHerFromThisComputer)
{
    rightClick("riderTile_ana");
    main->click(main->visibleItem("removeRiderAction"));
    ASSERT_NE(main->visibleItem("removeRiderLayer"), nullptr);
    EXPECT_TRUE(main->text("removeRiderQuestion").startsWith(QStringLiteral("Remove ")));
    EXPECT_TRUE(main->text("removeRiderQuestion").endsWith(QStringLiteral(" from this computer?")));
    main->saveImage(QStringLiteral("picker-remove-rider-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    main->saveImage(QStringLiteral("picker-remove-rider-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    // Escape keeps her, and the picker stays.
    main->key(Qt::Key_Escape);
    EXPECT_EQ(main->visibleItem("removeRiderLayer"), nullptr);
    EXPECT_NE(row(*accounts.accounts, "ana"), nullptr);
    EXPECT_NE(main->visibleItem("riderPicker"), nullptr);

    rightClick("riderTile_ana");
    main->click(main->visibleItem("removeRiderAction"));
    main->click(main->visibleItem("removeRiderConfirm"));
    // Lets work put off on the test clock run before the outcome is read.
    accounts.advance(1);
    main->settle();
    EXPECT_EQ(row(*accounts.accounts, "ana"), nullptr);
    EXPECT_NE(row(*accounts.accounts, "ben"), nullptr);
    // She was the open rider, so no model is left, and Ben is not opened in her place.
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    EXPECT_EQ(main->visibleItem("riderTile_ana"), nullptr);
    EXPECT_NE(main->visibleItem("riderTile_ben"), nullptr);
}

} // namespace
} // namespace tarvik::testing
