/*
 * Drives the Updates pane in a real shell window through the updater's phases and compares its
 * texts, button, progress bar and notice with the phase reached. SetUp signs in a rider, builds
 * the window and publishes a signed release; a test then adjusts the backend if it needs to, calls
 * open() to create the updater and show the pane, and presses the button. Transfers run through
 * the Qt event loop while the updater's schedule runs on a manual clock, so waiting has to drive
 * both. DeskUpdates and the installer's restart flag are shared across tests and are reset after
 * each one.
 */
#include "DeskNotifications.h"
#include "Home/DesktopHomeLogic.h"
#include "DesktopUpdateCommands.h"
#include "Updates/DeskUpdates.h"
#include "Updates/DesktopUpdatesLogic.h"

#include "ShellFixture.h"
#include "app/DesktopAppDelegate.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalUpdateFeed.h"
#include "ride/controller/ActiveRideController.h"
#include "updates/UpdateDigest.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/UpdateInstaller.h"
#include "updates/client/UpdateDownloader.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/testing/UpdateTestFeed.h"
#include "updates/testing/UpdateTestFolder.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <QFile>

namespace tarvik::testing {
namespace {

using Phase = AppUpdaterPhase;
using localbackend::LocalFault;

// Expected while the updater is idle, downloading or up to date. It is absent when updates are
// unavailable or one is ready, and a ride that blocks the restart puts its reason in this place.
const std::string footer = "Updates download in the background, even during a ride, and install after you quit tarvik.";

// The QByteArray constructor copies the bytes, so the result may outlive the data passed in.
QByteArray bytesOf(const Data& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// An opened rider's window on the Updates pane, over an updater that checks the local backend's
// feed (its schedule on virtual time, its transfers over real HTTPS).
class DesktopUpdatesViewTest : public ::testing::Test {
protected:
    // The session is accepted and the model made ready before the window is built, and the
    // homeView assertion stops the test here if the home did not appear. The release is published
    // last, with the clock already set.
    void SetUp() override
    {
        auto& riders = accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(riders);
        main->settle();
        ASSERT_NE(main->visibleItem("homeView"), nullptr);
        home = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
        ASSERT_NE(home, nullptr);
        DesktopAppDelegate::Seams seams;
        // Counts quit requests in place of ending the test process.
        seams.terminate = [this] { ++terminations; };
        delegate = std::make_unique<DesktopAppDelegate>(seams);
        delegate->setAccounts(&riders);
        // The same moment the signer is constructed with, so the clock and the signed documents
        // agree.
        scheduler.setNow(Date(800000000));
        // The size matters to the download test, which stalls after 80000 of these 200000 bytes.
        publish(QByteArray(200000, 'a'));
    }

    // Runs before the fixture's members are destroyed, so the shared DeskUpdates lets go of the
    // updater while it still exists. The restart flag is static and would otherwise stay true for
    // the next test.
    void TearDown() override
    {
        DeskUpdates::shared().setUpdater(nullptr);
        UpdateInstaller::restartRequested = false;
    }

    // The archive goes first because the path it is given becomes part of the release's URL. Size
    // and digest are taken from the same bytes the backend serves, so a change to the archive has
    // to come through here to keep the manifest matching it.
    void publish(const QByteArray& archive)
    {
        auto& feed = backend.get<localbackend::LocalUpdateFeed>();
        const QString path = feed.publishArchive("tarvik.zip", archive);
        // The page shows only the part before the plus sign: 2.15.0+320 reads as "tarvik 2.15.0".
        release = UpdateTestFeed::release("2.15.0+320");
        release.artifact.url = *UpdateURL::parse(backend.url(path).toString().toStdString());
        release.artifact.size = archive.size();
        release.artifact.sha256 = UpdateDigest::sha256Hex(std::string_view(archive.constData(), archive.size()));
        feed.publishDocument("stable", "keyset.json", bytesOf(signer.keysetDocument()));
        feed.publishDocument("stable", "release.json", bytesOf(signer.releaseDocument(signer.manifest({release}))));
    }

    // Makes the updater, hands it to the views and opens the Updates pane as the bar item does.
    void open(std::optional<Phase::Unavailable> unavailable = std::nullopt)
    {
        QFile ca(QString::fromStdString(backend.caFile().string()));
        ca.open(QIODevice::ReadOnly);
        // The backend's own CA certificate is handed to the downloader for its HTTPS transfers
        // from that backend.
        auto downloader = std::make_shared<UpdateDownloader>(store, UpdateTransportPolicy {},
                                                             UpdateDownloader::Configuration {QSslCertificate::fromData(ca.readAll(), QSsl::Pem), 60}, scheduler);
        const UpdateConfiguration configuration {signer.roots(),
                                                 *UpdateURL::parse(backend.url("updates/stable/").toString().toStdString()), "stable"};
        updater = std::make_unique<AppUpdater>(configuration, UpdateTestFeed::host(), unavailable, store, downloader, scheduler);
        // The updater is in place before the pane is asked for, so the page has one to show when
        // it appears.
        DeskUpdates::shared().setUpdater(updater.get());
        DeskNotifications::shared().postOpenDesktopUpdates();
        main->settle();
        ASSERT_NE(main->visibleItem("updatesPage"), nullptr);
        page = qobject_cast<DesktopUpdatesLogic*>(main->item("updatesPage")->property("logic").value<QObject*>());
        ASSERT_NE(page, nullptr);
        // The page's restart then ends in the fixture's terminate seam, which only counts.
        page->setDelegate(delegate.get());
    }

    // Runs the event loop until `done` holds; virtual time moves a little each turn, so the
    // download reports its progress. A wall-time guard only ends a hung test.
    void settleUntil(const std::function<bool()>& done, int guardMilliseconds = 30000)
    {
        QElapsedTimer guard;
        guard.start();
        // Running out of time ends the loop without a failure, so callers check the phase they
        // need afterwards.
        while (!done() && guard.elapsed() < guardMilliseconds) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            scheduler.advance(0.3);
        }
        main->settle();
    }

    // Presses the page's button and waits until the updater is no longer checking, downloading or
    // preparing, whether it ends ready, up to date or with a problem. The condition is first
    // tested right after the click, so the click must already have moved the phase on: an updater
    // still idle would count as finished.
    void check()
    {
        main->click(main->visibleItem("updatesAction"));
        settleUntil([&] {
            const auto& v = updater->phase().value;
            return !std::holds_alternative<Phase::Checking>(v) && !std::holds_alternative<Phase::Downloading>(v) && !std::holds_alternative<Phase::Preparing>(v);
        });
    }

    // The page in both appearances, into the test output.
    void grab(const QString& name)
    {
        main->saveImage(name + ".png");
        main->appearanceSettings().setChoice(QStringLiteral("dark"));
        main->settle();
        main->saveImage(name + "-dark.png");
        // Goes back to light, so the steps after a grab and the next grab start from the same
        // appearance.
        main->appearanceSettings().setChoice(QStringLiteral("light"));
        main->settle();
    }

    // Null while the button is not visible, which is how the unavailable page is recognised. It is
    // looked up at each call, so no pointer is kept across changes of the page.
    QQuickItem* button() const { return main->visibleItem("updatesAction"); }
    std::string shown(const char* name) const { return main->text(name).toStdString(); }

    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopHomeLogic* home = nullptr;
    std::unique_ptr<DesktopAppDelegate> delegate;
    int terminations = 0;

    ManualScheduler scheduler;
    localbackend::LocalBackend backend;
    UpdateTestFolder folder;
    // Built from the folder, which therefore has to be declared above it.
    std::shared_ptr<UpdateStore> store = std::make_shared<UpdateStore>(folder / "tarvik Updates");
    UpdateTestFeed signer {Date(800000000)};
    UpdateRelease release;
    // Declared below the store, scheduler and backend, so it is destroyed before them. The window
    // is declared above and outlives it, which is why TearDown clears the shared pointer.
    std::unique_ptr<AppUpdater> updater;
    DesktopUpdatesLogic* page = nullptr;
};

TEST_F(DesktopUpdatesViewTest, AnUnavailableUpdaterSaysSoWithNoButtonAndNoFooter)
{
    open(Phase::Unavailable::notConfigured);
    EXPECT_EQ(shown("settingsTitle"), "Updates");
    EXPECT_EQ(shown("updatesStatus"), "Automatic updates aren't available in this version of tarvik.");
    EXPECT_EQ(button(), nullptr);
    EXPECT_EQ(main->visibleItem("settingsSectionFooter"), nullptr);
    EXPECT_EQ(main->visibleItem("updatesNotice"), nullptr);
    EXPECT_FALSE(shown("updatesVersion").empty());
    grab(QStringLiteral("updates-unavailable"));
    // The version's digits are of equal width: a later build does not move the row's text.
    QQuickItem* version = main->visibleItem("updatesVersion");
    ASSERT_NE(version, nullptr);
    // In a proportional font 1 is usually narrower than 8. Both strings have the same length and
    // punctuation, so widths within 0.5 of each other show that the digits share one width.
    version->setProperty("text", QStringLiteral("1.11.1 (111)"));
    const double ones = version->implicitWidth();
    version->setProperty("text", QStringLiteral("8.88.8 (888)"));
    EXPECT_NEAR(version->implicitWidth(), ones, 0.5);

    DesktopUpdateCommands menu;
    menu.setUpdaterObject(updater.get());
    // Unavailable is not among the phases that enable the command.
    EXPECT_FALSE(menu.enabled());
}

TEST_F(DesktopUpdatesViewTest, ACheckFromThePageFindsTheUpdateAndStagesIt)
{
    open();
    EXPECT_EQ(shown("updatesStatus"), "tarvik checks for updates automatically.");
    EXPECT_EQ(shown("settingsSectionFooter"), footer);
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->property("title").toString(), QStringLiteral("Check for updates"));
    EXPECT_EQ(button()->property("kind").toString(), QStringLiteral("glass"));
    EXPECT_TRUE(button()->isEnabled());
    grab(QStringLiteral("updates-idle"));

    // Pressing it starts a check at once; the button waits for it.
    backend.fail("GET", "updates/stable/keyset.json", LocalFault {.delayMilliseconds = 400, .afterHandling = true});
    // The delayed keyset answer keeps the updater in Checking while the expectations below run and
    // both pictures are saved.
    main->click(button());
    main->settle();
    EXPECT_EQ(updater->phase(), Phase {Phase::Checking {}});
    EXPECT_EQ(shown("updatesStatus"), "Checking for updates\u2026");
    EXPECT_FALSE(button()->isEnabled());
    // Created in mid-check, so it has to read the current phase rather than wait for a signal. The
    // same object is asked again once the update is ready.
    DesktopUpdateCommands menu;
    menu.setUpdaterObject(updater.get());
    EXPECT_FALSE(menu.enabled()) << "the menu item waits for the check too";
    grab(QStringLiteral("updates-checking"));

    settleUntil([&] { return std::holds_alternative<Phase::Ready>(updater->phase().value); });
    EXPECT_EQ(shown("updatesStatus"), "tarvik 2.15.0 is ready. It installs when you quit.");
    EXPECT_EQ(button()->property("title").toString(), QStringLiteral("Restart to update"));
    EXPECT_EQ(button()->property("kind").toString(), QStringLiteral("primary"));
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(main->visibleItem("settingsSectionFooter"), nullptr);
    EXPECT_EQ(main->visibleItem("updatesProgress"), nullptr);
    EXPECT_TRUE(menu.enabled());
    grab(QStringLiteral("updates-ready"));

    // Restarting quits at once, without the quit question, and asks for the relaunch.
    main->click(button());
    main->settle();
    // The flag asks for the relaunch and the counter records the quit; a restart needs both, and
    // exactly one quit.
    EXPECT_TRUE(UpdateInstaller::restartRequested);
    EXPECT_EQ(terminations, 1);
}

TEST_F(DesktopUpdatesViewTest, WhileDownloadingTheStatusShowsThePercentageAndTheBar)
{
    // Set before the check begins: 80000 of the archive's 200000 bytes is the fraction 0.4.
    backend.get<localbackend::LocalUpdateFeed>().stallArchive("tarvik.zip", 80000);
    open();
    main->click(button());
    // The transfer stalls at 40%; its last bytes may arrive between two progress reports, so the
    // wait for them is short.
    settleUntil(
        [&] {
            // get_if gives null in any other phase, so the wait also lasts through the check that
            // comes before the download.
            const auto* d = std::get_if<Phase::Downloading>(&updater->phase().value);
            return d && d->fraction >= 0.4;
        },
        3000);
    // The wait may have ended on its guard with the last bytes unreported, so any fraction above 0
    // and up to 0.4 is accepted. The texts and widths below are computed from the fraction
    // actually reached. The pointer looks into the updater's phase and is good only while that
    // phase stays as it is.
    const auto* downloading = std::get_if<Phase::Downloading>(&updater->phase().value);
    ASSERT_NE(downloading, nullptr);
    ASSERT_GT(downloading->fraction, 0);
    EXPECT_LE(downloading->fraction, 0.4);
    // Rounded to the nearest whole number: 0.4 gives 40, and 0.327 would give 33.
    const long percent = std::lround(downloading->fraction * 100);
    EXPECT_EQ(shown("updatesStatus"), "Downloading tarvik 2.15.0\u2026 " + std::to_string(percent) + "%");
    QQuickItem* bar = main->visibleItem("updatesProgress");
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(bar->width(), 280);
    // For instance, a bar 280 wide at 0.4 has a fill of 112, give or take 1 for rounding.
    EXPECT_NEAR(main->item("updatesProgressFill")->width(), bar->width() * downloading->fraction, 1);
    // Assistive tools meet a progress bar that tells how far it is.
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Download progress");
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), std::to_string(percent) + "%");
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(shown("settingsSectionFooter"), footer);
    DesktopUpdateCommands menu;
    menu.setUpdaterObject(updater.get());
    EXPECT_FALSE(menu.enabled());
    grab(QStringLiteral("updates-downloading"));
}

TEST_F(DesktopUpdatesViewTest, AFailedCheckCanBeTriedAgainFromThePageAndTheMenu)
{
    // The keyset request answers 503, so the check fails before any release is read.
    backend.fail("GET", "updates/stable/keyset.json", LocalFault {503});
    open();
    check();
    EXPECT_EQ(updater->phase(), Phase {Phase::Problem::check});
    EXPECT_EQ(shown("updatesStatus"), "Couldn't check for updates. tarvik will try again later.");
    EXPECT_TRUE(button()->isEnabled());
    DesktopUpdateCommands menu;
    menu.setUpdaterObject(updater.get());
    EXPECT_TRUE(menu.enabled());
    grab(QStringLiteral("updates-failed"));

    // The menu item opens the main window on this pane and checks again.
    backend.clearFaults();
    // No window manager listens to this menu, so the request is only recorded. The pane itself
    // opens through the notification that the command posts.
    std::vector<QString> windows;
    QObject::connect(&menu, &DesktopUpdateCommands::openWindow, [&windows](const QString& id) { windows.push_back(id); });
    // Leaves the Updates pane that open() selected; otherwise finding it afterwards would prove
    // nothing about the command.
    home->shell()->select(QStringLiteral("Library"));
    main->settle();
    menu.checkForUpdates();
    main->settle();
    EXPECT_EQ(windows, std::vector<QString> {"main"});
    EXPECT_EQ(home->shell()->settingsPaneName(), QStringLiteral("updates"));
    EXPECT_NE(main->visibleItem("updatesPage"), nullptr);
    // With the fault cleared, the retry goes all the way to a staged update.
    settleUntil([&] { return std::holds_alternative<Phase::Ready>(updater->phase().value); });
    EXPECT_EQ(shown("updatesStatus"), "tarvik 2.15.0 is ready. It installs when you quit.");
}

TEST_F(DesktopUpdatesViewTest, WithNothingNewThePageSaysItIsUpToDate)
{
    // Replaces the release document from SetUp with a signed one that lists no releases. The
    // keyset stays valid, so the check succeeds and ends up to date instead of in a problem.
    backend.get<localbackend::LocalUpdateFeed>().publishDocument("stable", "release.json",
                                                                 bytesOf(signer.releaseDocument(signer.manifest({}))));
    open();
    check();
    EXPECT_EQ(updater->phase(), Phase {Phase::UpToDate {}});
    EXPECT_EQ(shown("updatesStatus"), "tarvik is up to date.");
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(shown("settingsSectionFooter"), footer);
    grab(QStringLiteral("updates-up-to-date"));
}

TEST_F(DesktopUpdatesViewTest, ARideInProgressHoldsTheRestartBackAndSaysWhy)
{
    open();
    check();
    // The update is staged before the ride starts, so what disables the button below is the ride
    // and not the phase.
    ASSERT_TRUE(std::holds_alternative<Phase::Ready>(updater->phase().value));
    testing_support::startRide(model->activeRide(), *accounts.environments.trainer);
    main->settle();
    // One sentence is expected in three places: the button's help, the section footer and the
    // tooltip.
    const std::string held(message(UpdateInstallBlocker::activeRide));
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(button()->property("help").toString().toStdString(), held);
    EXPECT_EQ(shown("settingsSectionFooter"), held);

    // The held-back restart says why under the pointer.
    QObject* tip = nullptr;
    // The tooltip is found by its class name among the button's descendants.
    for (QObject* child : button()->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    // The pointer still rests on the button from the check: it comes back to it.
    QTest::mouseMove(main->window(), QPoint(4, 4));
    main->settle();
    // Without a delay the tip can be checked right after the pointer arrives.
    tip->setProperty("delay", 0);
    const QPoint centre = button()->mapToScene(QPointF(button()->width() / 2, button()->height() / 2)).toPoint();
    // Two moves, the first beside the centre, so the pointer is seen to travel over the button.
    QTest::mouseMove(main->window(), centre - QPoint(2, 0));
    QTest::mouseMove(main->window(), centre);
    main->settle();
    EXPECT_TRUE(tip->property("visible").toBool()) << "the tip of the disabled restart shows";
    EXPECT_EQ(tip->property("text").toString().toStdString(), held);
    grab(QStringLiteral("updates-ready-blocked"));
    QTest::mouseMove(main->window(), QPoint(4, 4));
    main->settle();
    EXPECT_FALSE(tip->property("visible").toBool());

    // Pressing the disabled button does nothing.
    main->click(button());
    main->settle();
    // These are the two effects a permitted restart has, and neither may occur here.
    EXPECT_FALSE(UpdateInstaller::restartRequested);
    EXPECT_EQ(terminations, 0);
}

TEST_F(DesktopUpdatesViewTest, TheLastInstallsOutcomeShowsUntilItIsDismissed)
{
    // The version carries build number 317, which the notice leaves out: it says 2.14.0.
    const UpdateInstallResult installed {"7D0C1E3A-0000-4000-8000-000000000001", UpdateInstallResult::Status::installed,
                                         UpdateInstallResult::Reason::none, UpdateVersion {2, 14, 0, 317}, Date(799990000), false};
    store->saveInstallResult(installed);
    open();
    // Handing over what the store loads, not the local value, makes the notice depend on the
    // result surviving being saved and read back.
    updater->setLastInstall(store->loadInstallResult());
    main->settle();
    ASSERT_NE(main->visibleItem("updatesNotice"), nullptr);
    EXPECT_EQ(shown("updatesNoticeText"), "tarvik was updated to 2.14.0.");
    grab(QStringLiteral("updates-installed-notice"));

    main->click(main->visibleItem("updatesNoticeOK"));
    main->settle();
    EXPECT_EQ(main->visibleItem("updatesNotice"), nullptr);
    EXPECT_EQ(updater->lastInstall(), std::nullopt);
    EXPECT_EQ(store->loadInstallResult(), std::nullopt) << "the stored result is gone too";

    // An installed result without a version has no sentence, so no notice.
    updater->setLastInstall(UpdateInstallResult {installed.nonce, installed.status, installed.reason, std::nullopt, installed.finishedAt, false});
    main->settle();
    EXPECT_EQ(main->visibleItem("updatesNotice"), nullptr);
}

TEST_F(DesktopUpdatesViewTest, OtherSettingsPanesStillShowTheDisplayPage)
{
    open();
    // Switches away from a visible Updates pane, so the test covers one page leaving as well as
    // the other appearing.
    home->shell()->setSettingsPaneName(QStringLiteral("display"));
    main->settle();
    EXPECT_EQ(main->visibleItem("updatesPage"), nullptr);
    EXPECT_NE(main->visibleItem("displayPage"), nullptr);
}

} // namespace
} // namespace tarvik::testing
