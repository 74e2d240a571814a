#include "RideMenuBarExtra.h"

#include "ShellFixture.h"

#include <QAccessible>
#include <QMenu>

#include <future>

namespace tarvik {
namespace {

using testing::rider;
using testing::ShellWindow;
using testing::TestAccounts;

TEST(MainWindow, IsTheTarvikWindowOfAtLeast1280By820)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana"), rider("ben")}));
    ASSERT_NE(main.window(), nullptr);
    EXPECT_EQ(main.window()->title(), QStringLiteral("tarvik"));
    EXPECT_EQ(main.window()->width(), 1440);
    EXPECT_EQ(main.window()->height(), 900);
    EXPECT_EQ(main.window()->minimumSize(), QSize(1280, 820));
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

RiderProfile signedIn(RiderProfile row)
{
    row.signedIn = true;
    return row;
}

TEST(MainWindow, ARiderWithAPINSeesThePickerAndThenThePINEntry)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana", "1234", "Ana Lopes"), signedIn(rider("ben", std::nullopt, "Ben Ode"))}));
    ASSERT_NE(main.visibleItem("riderPicker"), nullptr);
    EXPECT_EQ(main.text("pickerTitle"), QStringLiteral("Who's riding?"));
    ASSERT_NE(main.visibleItem("riderTile_ana"), nullptr);
    ASSERT_NE(main.visibleItem("riderTile_ben"), nullptr);
    ASSERT_NE(main.visibleItem("addRiderTile"), nullptr);
    EXPECT_EQ(main.item("riderAppRoot"), nullptr);
    EXPECT_EQ(main.visibleItem("pickerCancel"), nullptr);
    QStringList statuses;
    for (auto* status : main.items("riderStatus"))
        statuses << status->property("text").toString();
    EXPECT_EQ(statuses, (QStringList {"Sign in again", "2 hours ago"}));
    main.saveImage(QStringLiteral("rider-picker.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    main.saveImage(QStringLiteral("rider-picker-dark.png"));
    main.appearanceSettings().setChoice(QStringLiteral("light"));
    main.settle();

    main.click(main.visibleItem("riderTile_ana"));
    ASSERT_NE(main.visibleItem("pinEntry"), nullptr);
    EXPECT_EQ(main.text("pinRiderName"), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(main.text("pinPrompt"), QStringLiteral("Enter your PIN"));
    EXPECT_EQ(main.text("pinMessage"), QStringLiteral(" "));
    EXPECT_NE(main.visibleItem("liftedAvatar"), nullptr);
    EXPECT_EQ(main.item("pickerTitle")->opacity(), 0);
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    main.saveImage(QStringLiteral("pin-entry.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    main.saveImage(QStringLiteral("pin-entry-dark.png"));

    // Escape goes back to the tiles.
    main.key(Qt::Key_Escape);
    EXPECT_EQ(main.visibleItem("pinEntry"), nullptr);
    EXPECT_EQ(main.item("pickerTitle")->opacity(), 1);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

struct PINEntryView : ::testing::Test {
    void SetUp() override
    {
        main = std::make_unique<ShellWindow>(accounts.make({rider("ana", "1234"), rider("ben")}));
        main->click(main->visibleItem("riderTile_ana"));
        ASSERT_NE(main->visibleItem("pinEntry"), nullptr);
        ASSERT_NE(main->item("pinInput"), nullptr);
        ASSERT_TRUE(main->item("pinInput")->hasActiveFocus());
    }
    int dots() const
    {
        int shown = 0;
        for (const char* name : {"pinDot0", "pinDot1", "pinDot2", "pinDot3"})
            shown += main->visibleItem(name) ? 1 : 0;
        return shown;
    }
    TestAccounts accounts;
    std::unique_ptr<ShellWindow> main;
};

TEST_F(PINEntryView, AWrongPINShowsTheMessageAndTheFifthLocksOut)
{
    main->type(QStringLiteral("0000"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral("That PIN didn't match."));
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    EXPECT_EQ(main->item("pinBox0")->property("border").value<QObject*>()->property("color").value<QColor>(),
              main->item("pinMessage")->property("color").value<QColor>());

    // The next digit clears the refusal.
    main->type(QStringLiteral("5"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral(" "));
    EXPECT_EQ(dots(), 1);
    main->type(QStringLiteral("555"));
    for (int i = 0; i < 3; ++i)
        main->type(QStringLiteral("9999"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral("Too many tries. Wait 30 seconds."));

    // The right PIN during the lockout is refused too.
    main->type(QStringLiteral("1234"));
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral("Too many tries. Wait 30 seconds."));
    main->saveImage(QStringLiteral("pin-lockout.png"));
}

// The PIN is a password: the field never echoes it, and tells assistive tools so.
TEST_F(PINEntryView, TheFieldIsAPasswordField)
{
    QQuickItem* input = main->item("pinInput");
    EXPECT_EQ(input->property("echoMode").toInt(), 2); // TextInput.Password
    main->type(QStringLiteral("12"));
    EXPECT_NE(input->property("displayText").toString(), QStringLiteral("12"));
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().passwordEdit);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
}

TEST_F(PINEntryView, LettersTypedIntoTheEntryChangeNothing)
{
    main->type(QStringLiteral("1a"));
    EXPECT_EQ(dots(), 1);
    main->type(QStringLiteral("b!2 "));
    EXPECT_EQ(dots(), 2);
    EXPECT_EQ(main->item("pinInput")->property("text").toString(), QStringLiteral("12"));
    EXPECT_EQ(main->text("pinMessage"), QStringLiteral(" "));
    EXPECT_EQ(accounts.accounts->model(), nullptr);
}

TEST_F(PINEntryView, TheRightPINOpensTheRiderWithAnArrival)
{
    main->type(QStringLiteral("1234"));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    EXPECT_EQ(accounts.accounts->arriving(), std::optional<std::string>("ana"));
    EXPECT_NE(main->item("riderAppRoot"), nullptr);
    // The picker stays under the arrival; its PIN entry and grid are gone from view.
    EXPECT_NE(main->item("riderPicker"), nullptr);
    EXPECT_NE(main->item("riderArrival"), nullptr);
    EXPECT_EQ(main->visibleItem("pinEntry"), nullptr);
    // In a test run the launch logo never plays.
    EXPECT_EQ(main->item("launchLogo"), nullptr);
    main->saveImage(QStringLiteral("rider-arrival.png"));
}

TEST(MainWindow, WhileTheRegistryLoadsOnlyTheCanvasShows)
{
    TestAccounts memory;
    std::promise<void> warmUp;
    auto& riders = memory.make({rider("ana", "1234"), rider("ben")}, warmUp.get_future().share());
    ShellWindow main(riders);
    ASSERT_TRUE(riders.loading());
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    EXPECT_EQ(main.item("riderAppRoot"), nullptr);

    warmUp.set_value();
    memory.waitForRegistry();
    main.settle();
    ASSERT_FALSE(riders.loading());
    EXPECT_NE(main.visibleItem("riderPicker"), nullptr);
    EXPECT_NE(main.visibleItem("riderTile_ana"), nullptr);
}

TEST(MainWindow, OneRiderWithoutAPINOpensStraightIntoTheRiderApp)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    EXPECT_FALSE(accounts.accounts->arriving().has_value());
    ASSERT_NE(main.visibleItem("riderAppRoot"), nullptr);
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    EXPECT_EQ(main.item("launchLogo"), nullptr);
    // Signed out: the sign-in page; one rider only, so no way back to the picker.
    EXPECT_NE(main.visibleItem("signInView"), nullptr);
    EXPECT_EQ(main.visibleItem("profilesButton"), nullptr);
    EXPECT_TRUE(main.warnings.isEmpty()) << main.warnings.join('\n').toStdString();
}

TEST(MainWindow, AnOpenedRiderSeesLoadingThenTheHome)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana")});
    auto* model = accounts.model();
    ASSERT_NE(model, nullptr);
    model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
    model->setPhase(AppModelPhase::loading);
    ShellWindow main(riders);
    EXPECT_EQ(main.text("loadingText"), QStringLiteral("Loading tarvik…"));
    EXPECT_EQ(main.visibleItem("homeView"), nullptr);

    model->setPhase(AppModelPhase::ready);
    QMetaObject::invokeMethod(main.item("riderAppRoot")->findChild<QObject*>("rootViewLogic"), "refresh");
    main.settle();
    EXPECT_EQ(main.visibleItem("loadingIndicator"), nullptr);
    EXPECT_NE(main.visibleItem("homeView"), nullptr);
}

TEST(MainWindow, ProfilesOnASignedOutRiderBringsThePickerOverIt)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    ShellWindow main(riders);
    main.click(main.visibleItem("riderTile_ben"));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    riders.endArrival("ben");
    main.settle();
    EXPECT_EQ(main.item("riderPicker"), nullptr);
    ASSERT_NE(main.visibleItem("profilesButton"), nullptr);
    EXPECT_EQ(main.visibleItem("profilesButton")->property("text").toString(), QStringLiteral("Profiles"));

    main.key(Qt::Key_Escape);
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    ASSERT_NE(main.visibleItem("riderPicker"), nullptr);
    // A rider is open under the picker, so it can be cancelled.
    ASSERT_NE(main.visibleItem("pickerCancel"), nullptr);
    main.click(main.visibleItem("pickerCancel"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::none);
}

TEST(MainWindow, TheAddTileOpensTheAddRiderSignInAndCancelReturns)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    ShellWindow main(riders);
    main.click(main.visibleItem("addRiderTile"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::addRider);
    ASSERT_NE(main.visibleItem("addRiderLayer"), nullptr);
    main.click(main.visibleItem("addRiderCancel"));
    EXPECT_EQ(riders.gate(), RiderAccounts::Gate::picker);
    EXPECT_EQ(main.visibleItem("addRiderLayer"), nullptr);
}

TEST(MainWindow, FeedbackOpensOnceAndComesForwardAgain)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({rider("ana")}));
    QVariant first;
    QMetaObject::invokeMethod(main.window(), "openWindow", Q_RETURN_ARG(QVariant, first), Q_ARG(QVariant, "feedback"));
    auto* feedback = qvariant_cast<QQuickWindow*>(first);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->title(), QStringLiteral("Submit Feedback"));
    QVariant again;
    QMetaObject::invokeMethod(main.window(), "openWindow", Q_RETURN_ARG(QVariant, again), Q_ARG(QVariant, "feedback"));
    EXPECT_EQ(qvariant_cast<QQuickWindow*>(again), feedback);
    feedback->close();
}

TEST(RideMenuBarExtra, ADesktopWithoutATrayGetsNoItemAndNoError)
{
    testing::shellApplication();
    RideMenuBarExtra extra;
    EXPECT_FALSE(extra.show());
    EXPECT_FALSE(extra.isShown());
    EXPECT_EQ(extra.title(), QStringLiteral("tarvik"));
    ASSERT_NE(extra.menu(), nullptr);
    QStringList titles;
    for (auto* action : extra.menu()->actions())
        if (!action->isSeparator())
            titles << action->text();
    EXPECT_EQ(titles, (QStringList {"Open tarvik", "Submit Feedback…", "Quit tarvik"}));
    EXPECT_EQ(RideMenuBarExtra::mark().availableSizes().value(0), QSize(36, 36));
}

} // namespace
} // namespace tarvik
