// Riders coming onto this computer as a rider meets it, through the real main window over the
// real rider accounts and models, the local backend's own endpoints and virtual time: a second
// rider added from the menu signs in with Google in the browser and onboards as the first did,
// the first rider's event reminder that fell due meanwhile comes when she is back, the first rider
// chosen again finds her plan, her demo devices and her pages as she left them, and a rider whose
// settings were lost while the keyring kept her session is never left with an empty window.

// Before the journey fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "JourneyFixture.h"
#include "RootViewLogic.h"

#include "Design/tests/ManualAnimationClock.h"

#include "account/client/BrowserCallback.h"
#include "app/OpenedLinkRouter.h"
#include "desktop/courses/DeskCourses.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "events/reminders/DeskEventReminderCenter.h"
#include "foundation/Json.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalEvents.h"
#include "localbackend/LocalIntegrations.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "training/CalendarDay.h"
#include "storage/ScopedSecureStringStore.h"
#include "testing/dbus/DBusMockBus.h"
#include "testing/qt/QtMessageLog.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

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
            // The stand-in's small page, then its "Continue to tarvik" button, which answers with
            // the app link.
            QUrl at = url;
            for (int step = 0; step < 3 && !link; ++step) {
                const QByteArray target = at.path(QUrl::FullyEncoded).toLatin1() + "?" + at.query(QUrl::FullyEncoded).toLatin1();
                const auto answer = backend.respond(localbackend::LocalBackend::request("GET", target, {}, {}));
                if (!answer)
                    break;
                for (const auto& [name, value] : answer->headers)
                    if (name == "Location")
                        link = QUrl::fromEncoded(value);
                const auto button = QRegularExpression(QStringLiteral("<a class=\"button\" href=\"([^\"]*)\""))
                                        .match(QString::fromUtf8(answer->body));
                if (!button.hasMatch())
                    break;
                at = at.resolved(QUrl(button.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))));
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

// Ana's rider on her own storage, or on the shared storage of this computer's first rider (with
// the registry's keychain calls on the keychain store's worker, as in the app).
class RiderAccountsJourney : public ::testing::TestWithParam<bool>, protected SignedInRiderApp {
protected:
    RiderAccountsJourney()
        : SignedInRiderApp({.folder = "rider-accounts-journey-", .sharedStorage = GetParam(), .keyringWorker = GetParam()})
    {
    }

    // The first visible item of that type and text under `root`, or null.
    static QQuickItem* shownUnder(QQuickItem* root, const char* type, const QString& text)
    {
        for (auto* child : root ? root->childItems() : QList<QQuickItem*> {}) {
            if (child->inherits(type) && child->isVisible() && child->property("text").toString() == text)
                return child;
            if (QQuickItem* found = shownUnder(child, type, text))
                return found;
        }
        return nullptr;
    }

    // The menu bar's item of that menu and title, clicked as the rider does.
    void chooseFromMenu(const QString& menuTitle, const QString& itemText)
    {
        QQuickItem* title = shownUnder(main->window()->property("menuBar").value<QQuickItem*>(), "QQuickMenuBarItem", menuTitle);
        ASSERT_NE(title, nullptr) << menuTitle.toStdString();
        main->click(title);
        main->settle();
        auto* menu = title->property("menu").value<QObject*>();
        QQuickItem* item = shownUnder(menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr, "QQuickMenuItem", itemText);
        ASSERT_NE(item, nullptr) << itemText.toStdString();
        main->click(item);
        main->settle();
    }

    // "Add Account…", "Continue with Google" and the browser's way back: the new rider's model.
    AppModel* addGoogleRider(LocalBrowser& browser)
    {
        chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Add Account\u2026"));
        run(1);
        EXPECT_TRUE(shows("addRiderLayer")) << showing();
        click("googleButton");
        EXPECT_TRUE(browser.returnTo(*main)) << "the backend sent no link back";
        run(6);
        return accounts.model();
    }
    // "Switch Profile…" and a rider's tile in "Who's riding?".
    void switchTo(const std::string& id)
    {
        chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Switch Profile\u2026"));
        run(1);
        ASSERT_TRUE(shows("riderPicker")) << showing();
        click(("riderTile_" + id).c_str());
        run(6);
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

TEST_P(RiderAccountsJourney, ASecondRiderAddedFromTheMenuSignsInWithGoogleAndOnboardsAsTheFirstDid)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    // The browser sign-in starts at the backend the app is built for.
    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);

    // The new rider's sign-in ends, the arrival plays, and onboarding asks for her trainer.
    AppModel* added = addGoogleRider(browser);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(browser.opened, 1);
    EXPECT_TRUE(shows("onboardingView")) << showing();
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->velmoraSync().session());
    EXPECT_EQ(added->velmoraSync().session()->email, "google-rider@tarvik.local");
    EXPECT_EQ(accounts.accounts->riderCount(), 2);
    const std::string addedID = added->velmoraSync().session()->userID;
    main->saveImage(QStringLiteral("rider-accounts-added-rider"));

    // Chosen again in "Who's riding?", she is back in her onboarding, not in an empty window.
    switchTo("ana");
    EXPECT_TRUE(shows("homeView")) << showing();
    switchTo(addedID);
    EXPECT_TRUE(shows("onboardingView")) << showing();
    qunsetenv("VelmoraAPIBaseURL");
}

// The rider added from the menu opens with an arrival in a window that never showed the picker:
// the picker comes up under the arrival and shows her a tile, but the window's bar is told all
// along that the arrival lands on it, and no more once the arrival has ended.
TEST_P(RiderAccountsJourney, ARiderAddedFromTheMenuArrivesLandingOnTheBarUntilTheArrivalEnds)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);
    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Add Account\u2026"));
    run(1);
    ASSERT_TRUE(shows("addRiderLayer")) << showing();
    click("googleButton");
    ASSERT_TRUE(browser.returnTo(*main)) << "the backend sent no link back";

    QQuickItem* root = main->item("riderRoot");
    ASSERT_NE(root, nullptr);
    RiderAccounts& riders = *accounts.accounts;
    int arriving = 0;
    bool sawPicker = false;
    for (int step = 0; step < 200 && (arriving == 0 || riders.arriving()); ++step) {
        if (riders.arriving()) {
            ++arriving;
            sawPicker = sawPicker || main->item("riderPicker");
            EXPECT_TRUE(root->property("arrivalLands").toBool()) << "at " << step;
        }
        run(0.05, 0.05);
    }
    EXPECT_GT(arriving, 10) << "her arrival played";
    EXPECT_TRUE(sawPicker) << "over the picker";
    EXPECT_FALSE(riders.arriving().has_value());
    EXPECT_FALSE(root->property("arrivalLands").toBool());
    qunsetenv("VelmoraAPIBaseURL");
}

// Ana's Intervals.icu calendar plans a workout for today: her Today row shows it, and still
// does after another rider has been opened and she is chosen again.
TEST_P(RiderAccountsJourney, TheIntervalsWorkoutPlannedForTodayStaysInTheTodayRowAcrossASwitchOfRiders)
{
    auto& integrations = backend.get<localbackend::LocalIntegrations>();
    integrations.addIntervalsAthlete("i77", "ana-key");
    integrations.planIntervalsEvent(
        "i77", Json {{"id", "e1"}, {"startDateLocal", CalendarDay::string(accounts.scheduler->now(), Calendar::systemLocal(2)) + "T18:00:00"}, {"name", "Sweet spot"}, {"durationS", 1800}},
        "<workout_file><name>Sweet spot</name><workout><SteadyState Duration=\"1800\" Power=\"0.9\"/></workout></workout_file>");
    testing_support::await(accounts.backend->connectIntervals("ana-key", std::nullopt, {"t-ana", "ana", "ana@example.com"}));
    store->write(LocalIntervalsIcuRepository::connectedKey, "true");
    // Each rider's calendar is read from the backend under her own session, as in the app.
    adjust = [this](AppEnvironment& environment, const RiderSpace& space) {
        std::weak_ptr<VelmoraRideSync> sync = environment.velmoraSync;
        environment.intervalsService = std::make_shared<ServerIntervalsIcuService>(
            accounts.backend,
            [sync]() -> std::optional<VelmoraSession> {
                const auto held = sync.lock();
                return held ? held->session() : std::nullopt;
            },
            environment.intervalsRepository, space.store);
    };
    open();
    ASSERT_FALSE(HasFatalFailure());
    run(2);
    ASSERT_TRUE(shows("workoutCard.intervals-e1")) << "the plan shows at the first launch";

    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);
    ASSERT_NE(addGoogleRider(browser), nullptr);
    ASSERT_FALSE(HasFailure());
    switchTo("ana");
    ASSERT_TRUE(shows("homeView")) << showing();
    EXPECT_EQ(store->read(LocalIntervalsIcuRepository::connectedKey), std::optional<std::string>("true"));
    EXPECT_TRUE(shows("workoutCard.intervals-e1")) << "the plan is back with her";
    qunsetenv("VelmoraAPIBaseURL");
}

// Ana signed up for a group ride; its reminder falls due while the rider she added is open, and
// shows neither then nor to that rider. When Ana is chosen again before the ride starts, her
// reminder comes, once.
TEST_P(RiderAccountsJourney, AReminderDueWhileAnotherRiderIsOpenComesOnceWhenItsRiderIsBack)
{
    TARVIK_SKIP_WITHOUT_DBUS_MOCK();
    DBusMockBus session("rider-reminders-session");
    ASSERT_TRUE(session.isUp());
    ASSERT_TRUE(session.startMock(DBusMockBus::Role::session, {"--template", "notification_daemon"}, DeskEventReminderCenter::service));
    DeskEventReminderCenter centre(session.connection(), accounts.scheduler);
    DeskEventReminderCenter::setShared(&centre);
    // The homes made here close their rider at the centre when they go, which may be after a
    // failed assertion: the centre is handed back however the test ends.
    const std::shared_ptr<void> handBack(nullptr, [&](void*) {
        main.reset();
        DeskEventReminderCenter::setShared(nullptr);
    });
    const auto notified = [&] { return session.methodCalls(DeskEventReminderCenter::service, DeskEventReminderCenter::path, QStringLiteral("Notify")); };
    auto& events = backend.get<localbackend::LocalEvents>();
    const auto scheduler = accounts.scheduler;
    events.setClock([scheduler] { return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(scheduler->now().unixSeconds()), QTimeZone::utc()); });
    events.add({{"id", "harbour-spin"}, {"title", "Harbour Loop Social"}, {"kind", "group_ride"}, {"startAt", json::isoDate(scheduler->now().addingSeconds(20 * 60))}, {"minutes", 45}, {"routeId", DeskCourses::defaultRouteID}, {"host", Json {{"kind", "tarvik"}}}, {"visibility", "public"}});
    events.signUp("harbour-spin", "ana");
    open();
    ASSERT_FALSE(HasFatalFailure());
    run(2);
    ASSERT_TRUE(DBusMockBus::waitUntil([&] { return centre.pending().size() == 1; })) << "Ana's reminder is set";

    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);
    ASSERT_NE(addGoogleRider(browser), nullptr);
    ASSERT_FALSE(HasFailure());
    // Her reminder's time (5 min in) passes while the other rider is open.
    run(6 * 60, 30);
    QCoreApplication::processEvents();
    EXPECT_TRUE(notified().empty()) << "shown to the other rider";

    switchTo("ana");
    ASSERT_TRUE(shows("homeView")) << showing();
    ASSERT_TRUE(DBusMockBus::waitUntil([&] { return !notified().empty(); })) << "no reminder for Ana";
    EXPECT_EQ(notified().front()[3].toString(), "Harbour Loop Social");
    run(30, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(notified().size(), 1u) << "given once";
    qunsetenv("VelmoraAPIBaseURL");
}

// Ana is the store-review account with the demo trainer and heart-rate monitor paired. A second
// rider, who is not offered them, is added from the menu; chosen again, Ana rides with both
// connected as before, and the Simulation switch is on.
TEST_P(RiderAccountsJourney, TheReviewRidersDemoDevicesComeBackConnectedAfterASecondRider)
{
    struct ReviewAccount {
        ReviewAccount() { setenv("TarvikReviewAccountEmail", "ana@example.com", 1); }
        ~ReviewAccount() { unsetenv("TarvikReviewAccountEmail"); }
    } review;
    // Only the review account keeps the demo devices, as in the app.
    adjust = [](AppEnvironment& environment, const RiderSpace&) { environment.demoDevicesRequested = false; };
    const LocalRememberedDevicesRepository paired(accounts.environments.settings);
    for (const auto& device : DemoDeviceTrainerService::demoDevices())
        if (device.roles().contains(DeviceType::trainer) || device.roles().contains(DeviceType::heartRate))
            paired.rememberDetected(device.id, device.name, device.roles());
    open();
    ASSERT_FALSE(HasFatalFailure());
    run(2);
    ASSERT_TRUE(demo->demoTrainer()) << "her trainer connects at the first launch";
    ASSERT_TRUE(demo->activeDemoExtras().contains(DeviceType::heartRate));

    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);
    ASSERT_NE(addGoogleRider(browser), nullptr);
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(demo->demoEnabled()) << "the second rider is offered no demo devices";

    switchTo("ana");
    ASSERT_TRUE(shows("homeView")) << showing();
    EXPECT_TRUE(demo->demoEnabled());
    EXPECT_TRUE(demo->demoTrainer()) << "her trainer is connected again";
    EXPECT_TRUE(demo->activeDemoExtras().contains(DeviceType::heartRate)) << "and her heart-rate monitor";
    const auto trainer = paired.active(DeviceType::trainer);
    EXPECT_EQ(trainer ? trainer->id : std::string(), DemoDeviceTrainerService::demoTrainerID);
    QQuickItem* chips = main->visibleItem("devicesPill");
    QObject* pill = chips ? chips->findChild<QObject*>("devicesPillLogic") : nullptr;
    ASSERT_NE(pill, nullptr);
    bool live = false;
    QMetaObject::invokeMethod(pill, "isLive", Q_RETURN_ARG(bool, live), Q_ARG(QString, QStringLiteral("heartRate")));
    EXPECT_TRUE(live) << "the top bar's heart-rate chip is live";
    qunsetenv("VelmoraAPIBaseURL");
}

// The pages a rider leaves open (the events, Settings › Account) go with her window when another
// rider is opened, without a QML error on the way (the window's warnings fail the test).
TEST_P(RiderAccountsJourney, ThePagesLeftOpenGoQuietlyWhenAnotherRiderIsOpened)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    qputenv("VelmoraAPIBaseURL", backend.baseURL().toString().toUtf8());
    LocalBrowser browser(backend, *accounts.accounts);
    click("tabEvents");
    run(1);
    ASSERT_TRUE(shows("eventsPage"));
    AppModel* added = addGoogleRider(browser);
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->velmoraSync().session());
    const std::string addedID = added->velmoraSync().session()->userID;
    switchTo("ana");
    ASSERT_TRUE(shows("homeView")) << showing();
    click("barSettings");
    run(1);
    click("settingsTab.account");
    run(1);
    ASSERT_TRUE(shows("betaCard"));
    switchTo(addedID);
    EXPECT_TRUE(shows("onboardingView")) << showing();
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
    qunsetenv("VelmoraAPIBaseURL");
}

// At 110 % a 1440 x 900 window lays its content out in 1351 x 820 (the zoom keeps 820 of height):
// the add-rider sign-in's "Cancel" keeps its inset of 24 from the sign-in card there.
TEST_P(RiderAccountsJourney, TheAddRiderCancelKeepsClearOfTheCardAtAZoomedSizeAndLeadsToThePicker)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    main->window()->resize(1351, 820);
    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Add Account\u2026"));
    run(1);
    QQuickItem* cancel = main->visibleItem("addRiderCancel");
    QQuickItem* card = main->visibleItem("signInCard");
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(card, nullptr);
    const QRectF button = cancel->mapRectToScene(cancel->boundingRect());
    const QRectF face = card->mapRectToScene(card->boundingRect());
    main->saveImage(QStringLiteral("rider-accounts-add-rider-zoomed.png"));
    // The button's own inset, 24, apart (a little less for rounding).
    EXPECT_FALSE(button.adjusted(-23, -23, 23, 23).intersects(face))
        << "Cancel " << button.x() << "," << button.y() << " " << button.width() << "x" << button.height() << ", card "
        << face.x() << "," << face.y() << " " << face.width() << "x" << face.height();
    // Cancel leads to "Who's riding?", also when the sign-in was asked for from the menu over an
    // opened rider: the sign-in fades out as the picker fades in, over 0.2 s each, and the picker
    // dismissed fades out the same way.
    ManualAnimationClock animations;
    main->appearanceSettings().setReduceMotion(false);
    main->click(cancel);
    const auto between = [](QQuickItem* item) { return item && item->opacity() > 0.05 && item->opacity() < 0.95; };
    animations.step(100);
    main->settle();
    EXPECT_TRUE(between(main->item("addRiderLayer"))) << "the add-rider sign-in fades out";
    EXPECT_TRUE(between(main->item("riderPicker"))) << "the picker fades in";
    animations.step(150);
    main->settle();
    EXPECT_EQ(main->item("addRiderLayer"), nullptr);
    EXPECT_TRUE(shows("riderPicker")) << showing();
    ASSERT_NE(main->item("riderPicker"), nullptr);
    EXPECT_DOUBLE_EQ(main->item("riderPicker")->opacity(), 1);

    ASSERT_NE(main->visibleItem("pickerCancel"), nullptr);
    main->click(main->visibleItem("pickerCancel"));
    animations.step(100);
    main->settle();
    EXPECT_TRUE(between(main->item("riderPicker"))) << "the dismissed picker fades out";
    animations.step(150);
    main->settle();
    EXPECT_EQ(main->item("riderPicker"), nullptr);
    main->appearanceSettings().setReduceMotion(true);
}

// "Who's riding?" opened from the menu and left with Escape, opened again, a tile hovered and
// left with Cancel: the window writes no binding loop on the way (Qt logs the anchors' loops
// itself, past the engine's warnings).
TEST_P(RiderAccountsJourney, TheRiderPickerOpensAndClosesWithoutABindingLoop)
{
    QtMessageLog log;
    open();
    ASSERT_FALSE(HasFatalFailure());
    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Switch Profile\u2026"));
    run(1);
    ASSERT_TRUE(shows("riderPicker")) << showing();
    main->key(Qt::Key_Escape);
    run(1);
    EXPECT_FALSE(shows("riderPicker")) << showing();
    chooseFromMenu(QStringLiteral("tarvik"), QStringLiteral("Switch Profile\u2026"));
    run(1);
    ASSERT_TRUE(shows("riderPicker")) << showing();
    QQuickItem* tile = main->visibleItem("riderTile_ana");
    ASSERT_NE(tile, nullptr);
    QTest::mouseMove(main->window(), tile->mapToScene({tile->width() / 2, tile->height() / 2}).toPoint());
    run(1);
    click("pickerCancel");
    run(1);
    EXPECT_FALSE(shows("riderPicker")) << showing();
    EXPECT_EQ(log.count(QStringLiteral("Binding loop")), 0) << log.messages().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Storage, RiderAccountsJourney, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Shared" : "Own"; });

// The settings of this computer were lost (set aside or deleted) while the keyring kept Ana's
// rider and session: each launch ends its account check and shows her a screen.
class RiderAccountsRelaunch : public ::testing::TestWithParam<bool> {};

TEST_P(RiderAccountsRelaunch, ASessionKeptInTheKeyringWithItsSettingsGoneOpensOntoARiderScreenAtEveryLaunch)
{
    SignedInRiderApp app(
        {.folder = "rider-accounts-relaunch-", .onboarded = false, .sharedStorage = GetParam(), .keyringWorker = GetParam()});
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        if (launch == 1) {
            const VelmoraSession session {"t-ana", "ana", "ana@example.com"};
            if (GetParam()) {
                session.save(*app.accounts.keychain);
            } else {
                ScopedSecureStringStore keyring(app.accounts.keychain, "rider.ana.");
                session.save(keyring);
            }
        }
        app.makeAccounts();
        app.main = std::make_unique<ShellWindow>(*app.accounts.accounts);
        app.drainWorker();
        app.accounts.waitForRegistry();
        ASSERT_NE(app.accounts.model(), nullptr);
        ASSERT_TRUE(app.accounts.model()->velmoraSync().session()) << "the keyring's session";
        app.run(RootViewLogic::accountCheckLimit + 1);
        EXPECT_TRUE(app.shows("onboardingView") || app.shows("homeView"))
            << app.accounts.model()->property("screenContent").toString().toStdString() << (app.shows("signInView") ? " under the sign-in" : "");
        EXPECT_FALSE(app.accounts.model()->checkingAccount());
        app.main.reset();
        app.accounts.accounts.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, RiderAccountsRelaunch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Shared" : "Own"; });

} // namespace
} // namespace tarvik::testing
