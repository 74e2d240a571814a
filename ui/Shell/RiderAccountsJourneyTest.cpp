// Riders coming onto this computer as a rider meets it, through the real main window over the
// real rider accounts and models, the local backend's own endpoints and virtual time: a second
// rider added from the menu signs in with Google in the browser and onboards as the first did,
// and a rider whose settings were lost while the keyring kept her session is never left with an
// empty window.

#include "JourneyFixture.h"
#include "RootViewLogic.h"

#include "account/client/BrowserCallback.h"
#include "app/OpenedLinkRouter.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "storage/ScopedSecureStringStore.h"


#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik::testing {
namespace {

// The browser of this computer: it opens the sign-in start page of the local backend, whose
// Google stand-in answers with the app's "tarvik://auth/callback" link, and hands that link to
// the app as the desktop does, through the opened-link router.
class LocalBrowser {
public:
    LocalBrowser(localbackend::LocalBackend& backend, RiderAccounts& accounts)
        : router(accounts, [](const std::string&) {})
    {
        BrowserCallback::setOpener([this, &backend](const QUrl& url) {
            ++opened;
            const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1() + "?" + url.query(QUrl::FullyEncoded).toLatin1();
            const auto answer = backend.respond(localbackend::LocalBackend::request("GET", target, {}, {}));
            if (answer) {
                for (const auto& [name, value] : answer->headers)
                    if (name == "Location")
                        link = QUrl::fromEncoded(value);
            }
            return true;
        });
    }
    ~LocalBrowser() { BrowserCallback::resetOpener(); }

    // The link the browser was sent back with, opened in the app; false when there was none.
    bool returnTo(ShellWindow& main)
    {
        if (!link)
            return false;
        router.open(*link);
        main.settle();
        return true;
    }

    OpenedLinkRouter router;
    int opened = 0;
    std::optional<QUrl> link;
};

class RiderAccountsJourney : public ::testing::Test, protected SignedInRiderApp {
protected:
    RiderAccountsJourney() : SignedInRiderApp({.folder = "rider-accounts-journey-"}) {}

    // The menu bar's item of that menu and title, clicked as the rider does.
    void chooseFromMenu(const QString& menuTitle, const QString& itemText)
    {
        auto* bar = main->window()->property("menuBar").value<QQuickItem*>();
        ASSERT_NE(bar, nullptr);
        QQuickItem* title = nullptr;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (!title && child->inherits("QQuickMenuBarItem") && child->property("text").toString() == menuTitle)
                    title = child;
                walk(child);
            }
        };
        walk(bar);
        ASSERT_NE(title, nullptr) << menuTitle.toStdString();
        main->click(title);
        main->settle();
        auto* menu = title->property("menu").value<QObject*>();
        auto* content = menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
        ASSERT_NE(content, nullptr);
        QQuickItem* item = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (!item && child->inherits("QQuickMenuItem") && child->isVisible() && child->property("text").toString() == itemText)
                    item = child;
                find(child);
            }
        };
        find(content);
        ASSERT_NE(item, nullptr) << itemText.toStdString();
        main->click(item);
        main->settle();
    }

    // What the window shows of the rider opened now, for a failure's message.
    std::string showing() const
    {
        AppModel* now = accounts.model();
        std::string text = now ? now->property("screenContent").toString().toStdString() : std::string("no model");
        for (const char* name : {"signInView", "addRiderLayer", "signInArrival", "loadingIndicator", "onboardingView",
                                 "homeView", "riderPicker", "accountCheck"})
            if (shows(name))
                text += std::string(" ") + name;
        return text;
    }
};

TEST_F(RiderAccountsJourney, ASecondRiderAddedFromTheMenuSignsInWithGoogleAndOnboardsAsTheFirstDid)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    // The browser sign-in starts at the backend the app is built for.
    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);

    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Add Account\u2026"));
    run(1);
    ASSERT_TRUE(shows("addRiderLayer")) << showing();
    click("googleButton");
    ASSERT_EQ(browser.opened, 1);
    ASSERT_TRUE(browser.returnTo(*main)) << "the backend sent no link back";
    EXPECT_EQ(browser.link->scheme(), QStringLiteral("tarvik"));

    // The new rider's sign-in ends, the arrival plays, and onboarding asks for her trainer.
    run(6);
    EXPECT_TRUE(shows("onboardingView")) << showing();
    AppModel* added = accounts.model();
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->velmoraSync().session());
    EXPECT_EQ(added->velmoraSync().session()->email, "google-rider@tarvik.local");
    EXPECT_EQ(accounts.accounts->riderCount(), 2);
    const std::string addedID = added->velmoraSync().session()->userID;
    main->saveImage(QStringLiteral("rider-accounts-added-rider"));

    // Chosen again in "Who's riding?", she is back in her onboarding, not in an empty window.
    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Switch Profile\u2026"));
    run(1);
    ASSERT_TRUE(shows("riderPicker")) << showing();
    ASSERT_TRUE(shows("riderTile_ana")) << showing();
    click("riderTile_ana");
    run(6);
    EXPECT_TRUE(shows("homeView")) << showing();
    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Switch Profile\u2026"));
    run(1);
    click(("riderTile_" + addedID).c_str());
    run(6);
    EXPECT_TRUE(shows("onboardingView")) << showing();
    qunsetenv("VelmoraAPIBaseURL");
}

// The settings of this computer were lost (set aside or deleted) while the keyring kept Ana's
// rider and session: each launch ends its account check and shows her a screen.
TEST(RiderAccountsRelaunch, ASessionKeptInTheKeyringWithItsSettingsGoneOpensOntoARiderScreenAtEveryLaunch)
{
    SignedInRiderApp app({.folder = "rider-accounts-relaunch-", .onboarded = false});
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        if (launch == 1) {
            ScopedSecureStringStore keyring(app.accounts.keychain, "rider.ana.");
            VelmoraSession {"t-ana", "ana", "ana@example.com"}.save(keyring);
        }
        app.makeAccounts();
        app.main = std::make_unique<ShellWindow>(*app.accounts.accounts);
        app.accounts.waitForRegistry();
        ASSERT_NE(app.accounts.model(), nullptr);
        app.run(RootViewLogic::accountCheckLimit + 1);
        EXPECT_TRUE(app.shows("onboardingView") || app.shows("homeView"))
            << app.accounts.model()->property("screenContent").toString().toStdString() << (app.shows("signInView") ? " under the sign-in" : "");
        EXPECT_FALSE(app.accounts.model()->checkingAccount());
        app.main.reset();
        app.accounts.accounts.reset();
    }
}

} // namespace
} // namespace tarvik::testing
