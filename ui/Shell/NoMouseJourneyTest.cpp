// A rider without a mouse, over the real app, its models and the local backend, on virtual time:
// signing in with the e-mail link, onboarding to the first ride, removing a friend and forgetting
// a device, each once by the keys alone (Tab to a control, then Space or Return; arrows in a
// menu) and once by the assistive press a screen reader gives (Tab still carries the typing).

#include "JourneyFixture.h"

#include "Testing/PressReach.h"
#include "app/OpenedLinkRouter.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalFriends.h"
#include "ride/controller/ActiveRideController.h"

#include <QAccessible>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

enum class Way { keys,
                 assistive };

std::string wayName(const ::testing::TestParamInfo<Way>& info)
{
    return info.param == Way::keys ? "Keys" : "Assistive";
}

class NoMouseJourney : public ::testing::TestWithParam<Way>, protected SignedInRiderApp {
protected:
    explicit NoMouseJourney(Options given) : SignedInRiderApp(std::move(given)) {}

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(main->window(), Qt::Key(key), modifiers);
        main->settle();
    }
    static bool holdsFocus(QQuickItem* item)
    {
        QQuickItem* focused = item->window() ? item->window()->activeFocusItem() : nullptr;
        return focused && (focused == item || item->isAncestorOf(focused));
    }
    // Tab until the item (or the control inside it) has the focus; fails when Tab comes round
    // without reaching it.
    void tabTo(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        for (int presses = 0; presses < 300 && !holdsFocus(item); ++presses)
            key(Qt::Key_Tab);
        ASSERT_TRUE(holdsFocus(item)) << "Tab never reaches " << PressReach::describe(item).toStdString();
        // The rider sees where Tab went: every scroll view around the control shows it whole.
        for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
            if (!view->inherits("QQuickFlickable"))
                continue;
            const QRectF inView = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(inView.top() >= -0.5 && inView.bottom() <= view->height() + 0.5)
                << PressReach::describe(item).toStdString() << " lies at " << inView.top() << " to " << inView.bottom()
                << " in a scroll view " << view->height() << " high";
        }
    }
    QQuickItem* shown(const char* name) const { return main->visibleItem(name); }
    // The shown item of that name inside `within`.
    QQuickItem* shownIn(QQuickItem* within, const char* name) const
    {
        for (QQuickItem* item : main->items(name))
            if (item->isVisible() && within && within->isAncestorOf(item))
                return item;
        return nullptr;
    }
    // A press of the control, the rider's way: Tab to it and Space, or the assistive press.
    void press(QQuickItem* item, int spaceOr = Qt::Key_Space)
    {
        ASSERT_NE(item, nullptr);
        if (GetParam() == Way::keys) {
            ASSERT_NO_FATAL_FAILURE(tabTo(item));
            key(spaceOr);
            return;
        }
        // The control a kit button wraps is the one assistive tools press.
        QQuickItem* control = item;
        if (!item->inherits("QQuickAbstractButton")) {
            for (QQuickItem* inner : main->items("deskButtonControl"))
                if (item->isAncestorOf(inner))
                    control = inner;
        }
        ASSERT_TRUE(PressReach::press(control)) << "no assistive press on " << PressReach::describe(item).toStdString();
        main->settle();
    }
    void press(const char* name, int spaceOr = Qt::Key_Space)
    {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name;
        press(item, spaceOr);
    }
    // On the keys' way, the window with the ring where Tab left it, as `name`-light.png and
    // `name`-dark.png.
    void grab(const QString& name)
    {
        if (GetParam() != Way::keys)
            return;
        for (const char* choice : {"light", "dark"}) {
            main->appearanceSettings().setChoice(QString::fromLatin1(choice));
            main->settle();
            main->saveImage(QStringLiteral("no-mouse-") + name + u'-' + QString::fromLatin1(choice) + QStringLiteral(".png"));
        }
        main->appearanceSettings().setChoice(QStringLiteral("light"));
        main->settle();
    }
    // Tab to the field and type, as a rider without a mouse does either way.
    void typeInto(QQuickItem* field, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(tabTo(field));
        main->type(text);
    }
};

// Nobody on this computer yet: the e-mail link signs Ana in.
class SignInWithoutAMouse : public NoMouseJourney {
protected:
    SignInWithoutAMouse() : NoMouseJourney({.folder = "no-mouse-sign-in-", .signedIn = false}) {}
};

TEST_P(SignInWithoutAMouse, TheEmailLinkSignsTheRiderIn)
{
    open();
    accounts.waitForRegistry();
    run(1);
    ASSERT_NE(shown("signInView"), nullptr);
    QQuickItem* email = shown("emailField");
    ASSERT_NE(email, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeInto(email->property("input").value<QQuickItem*>(), QStringLiteral("ana@example.com")));
    ASSERT_TRUE(shown("sendLinkButton")->isEnabled());
    grab(QStringLiteral("sign-in-email"));
    ASSERT_NO_FATAL_FAILURE(press("sendLinkButton", Qt::Key_Return));
    run(1);
    const auto link = backend.get<localbackend::LocalAccounts>().lastLink();
    ASSERT_TRUE(link) << "no link was mailed";

    // The mail's link, opened with the app.
    OpenedLinkRouter router(*accounts.accounts, [](const std::string&) {});
    router.open(QUrl(QString::fromStdString(*link)));
    run(4);
    AppModel* signedIn = accounts.model();
    ASSERT_NE(signedIn, nullptr);
    EXPECT_TRUE(signedIn->velmoraSync().signedIn());
    EXPECT_EQ(signedIn->velmoraSync().session()->email, "ana@example.com");
}

// Ana signed in for the first time: onboarding.
class OnboardWithoutAMouse : public NoMouseJourney {
protected:
    OnboardWithoutAMouse() : NoMouseJourney({.folder = "no-mouse-onboarding-", .onboarded = false}) {}
};

TEST_P(OnboardWithoutAMouse, OnboardingEndsOnTheFirstRide)
{
    open();
    run(10);
    ASSERT_NE(shown("trainerStep"), nullptr);
    // The demo trainer, paired.
    QQuickItem* pair = shownIn(shown("deviceRow-velmora-demo-trainer"), "pairButton");
    ASSERT_NO_FATAL_FAILURE(press(pair));
    run(5);
    ASSERT_TRUE(shown("continueButton")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(press("continueButton"));
    run(1);
    ASSERT_NE(shown("rideStep"), nullptr);
    if (GetParam() == Way::keys) {
        ASSERT_NO_FATAL_FAILURE(tabTo(shown("weightChip")));
        grab(QStringLiteral("ride-step-chip"));
    }

    // Weight: the ruler a number down with the arrow key (the assistive decrease), then Done.
    ASSERT_NO_FATAL_FAILURE(press("weightChip"));
    ASSERT_NE(shown("weightEditor"), nullptr);
    QQuickItem* ruler = shown("weightRuler");
    if (GetParam() == Way::keys) {
        ASSERT_NO_FATAL_FAILURE(tabTo(ruler));
        key(Qt::Key_Left);
        grab(QStringLiteral("weight-ruler"));
    } else {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(ruler);
        ASSERT_TRUE(spoken && spoken->actionInterface());
        spoken->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        main->settle();
    }
    EXPECT_EQ(main->text("weightReadout"), QStringLiteral("74"));
    if (GetParam() == Way::keys) {
        // Return on a focused step button presses that button, not the editor's Done.
        ASSERT_NO_FATAL_FAILURE(press("weightMore", Qt::Key_Return));
        ASSERT_NE(shown("weightEditor"), nullptr);
        EXPECT_EQ(main->text("weightReadout"), QStringLiteral("75"));
        ASSERT_NO_FATAL_FAILURE(press("weightLess", Qt::Key_Return));
        EXPECT_EQ(main->text("weightReadout"), QStringLiteral("74"));
    }
    ASSERT_NO_FATAL_FAILURE(press("editorDone"));
    ASSERT_EQ(shown("weightEditor"), nullptr);

    // FTP from a rider level.
    ASSERT_NO_FATAL_FAILURE(press("ftpChip"));
    ASSERT_NE(shown("ftpEditor"), nullptr);
    ASSERT_NO_FATAL_FAILURE(press("level-regular"));
    grab(QStringLiteral("ftp-level"));
    ASSERT_NO_FATAL_FAILURE(press("editorDone"));
    ASSERT_TRUE(shown("startRiding")->isEnabled());

    ASSERT_NO_FATAL_FAILURE(press("startRiding"));
    run(3);
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 74);
    EXPECT_EQ(shown("onboardingView"), nullptr);
}

// Ana at home with two friends and the demo trainer remembered.
class HomeWithoutAMouse : public NoMouseJourney {
protected:
    HomeWithoutAMouse() : NoMouseJourney({.folder = "no-mouse-home-"}) {}
    void SetUp() override
    {
        auto& backendAccounts = backend.get<localbackend::LocalAccounts>();
        auto& friends = backend.get<localbackend::LocalFriends>();
        for (const char* name : {"Bo Berg", "Cy Ode"}) {
            const std::string id = backendAccounts.userFor(std::string(name).substr(0, 2) + "@example.com");
            friends.setName(id, name);
            friends.befriend("ana", id);
        }
        rememberDemoTrainer();
        open();
        run(2);
    }
    QStringList friendNames() const
    {
        QStringList names;
        for (QQuickItem* item : main->items("privacyFriendMenu"))
            if (item->isVisible())
                names << item->property("text").toString();
        return names;
    }
};

TEST_P(HomeWithoutAMouse, ARiderRemovesAFriend)
{
    ASSERT_NO_FATAL_FAILURE(press("barSettings"));
    ASSERT_NO_FATAL_FAILURE(press("settingsTab.friends"));
    ASSERT_NE(shown("friendsPrivacy"), nullptr);
    run(1);
    ASSERT_EQ(friendNames(), (QStringList {QStringLiteral("More for Bo Berg"), QStringLiteral("More for Cy Ode")}));

    QQuickItem* more = nullptr;
    for (QQuickItem* item : main->items("privacyFriendMenu"))
        if (item->isVisible() && item->property("text").toString().endsWith(QStringLiteral("Bo Berg")))
            more = item;
    ASSERT_NO_FATAL_FAILURE(press(more));
    grab(QStringLiteral("friend-menu"));
    QQuickItem* remove = shown("privacyRemoveFriend");
    ASSERT_NE(remove, nullptr) << "the friend's menu opens";
    if (GetParam() == Way::keys) {
        // The menu takes the arrows and Return.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    } else {
        ASSERT_TRUE(PressReach::press(remove));
        main->settle();
    }
    run(2);
    EXPECT_EQ(friendNames(), QStringList {QStringLiteral("More for Cy Ode")});
}

TEST_P(HomeWithoutAMouse, ARiderForgetsADevice)
{
    ASSERT_NO_FATAL_FAILURE(press("devicesPill"));
    ASSERT_NE(shown("devicesPage"), nullptr);
    ASSERT_NE(shown("ownedDevice_velmora-demo-trainer"), nullptr);
    if (GetParam() == Way::keys) {
        ASSERT_NO_FATAL_FAILURE(tabTo(shown("forget")));
        grab(QStringLiteral("forget-device"));
    }
    ASSERT_NO_FATAL_FAILURE(press("forget", Qt::Key_Return));
    run(1);
    EXPECT_EQ(shown("ownedDevice_velmora-demo-trainer"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, SignInWithoutAMouse, ::testing::Values(Way::keys, Way::assistive), wayName);
INSTANTIATE_TEST_SUITE_P(Ways, OnboardWithoutAMouse, ::testing::Values(Way::keys, Way::assistive), wayName);
INSTANTIATE_TEST_SUITE_P(Ways, HomeWithoutAMouse, ::testing::Values(Way::keys, Way::assistive), wayName);

} // namespace
} // namespace tarvik::testing
