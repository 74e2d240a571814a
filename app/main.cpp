#include "DemoRide.h"
#include "VelmoraRideApp.h"

#include "Design/Appearance.h"
#include "Design/ColorSchemePortal.h"
#include "Design/QuickRendererChoice.h"
#include "ShaderDiskCache.h"
#include "VulkanDriverChoice.h"
#include "Shell/DeskNotifications.h"
#include "Updates/DeskUpdates.h"
#include "Shell/MainWindowFit.h"
#include "Shell/MainWindowQuit.h"
#include "Shell/OpenedLinkDelivery.h"
#include "Overlay/RideMenuBarExtra.h"
#include "Overlay/RideOverlayCoordinator.h"
#include "app/TerminationLastResort.h"
#include "storage/CachedSecureStringStore.h"
#include "storage/UserDefaultsKeyValueStore.h"

#include "app/AppEnvironmentShared.h"
#include "app/AppModel.h"
#include "app/RidePresence.h"
#include "overlay/live/ActiveRideOverlayDataSource.h"
#include "ride/controller/ActiveRideController.h"
#include "app/AppLaunchMode.h"
#include "app/CacheRoot.h"
#include "app/CommandLineAnswer.h"
#include "app/DesktopAppDelegate.h"
#include "app/DesktopNotice.h"
#include "app/LogindSleepWatch.h"
#include "app/SystemNetworkReachability.h"
#include "app/OpenedLink.h"
#include "app/OpenedLinkRouter.h"
#include "app/SingleInstanceChannel.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/ReviewFlags.h"
#include "diagnostics/RunEnvironment.h"
#include "events/reminders/DeskEventReminderCenter.h"
#include "foundation/Bundle.h"
#include "foundation/qt/LiveScheduler.h"
#include "foundation/SystemClock.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/UpdateInstaller.h"
#include "updates/client/UpdateNotifications.h"
#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Shell/ShellPlugins.h"
Q_IMPORT_QML_PLUGIN(Tarvik_OverlayPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_WorldPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideWorldPlugin)

namespace {

bool hasArgument(int argc, char** argv, const char* wanted)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == wanted)
            return true;
    }
    return false;
}

// The links and files named on the command line (Qt's own options are gone by now).
QList<QUrl> openedLinks()
{
    QList<QUrl> links;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('-')))
            continue;
        if (const auto link = tarvik::OpenedLink::fromArgument(arguments[i], QDir::currentPath()))
            links << *link;
    }
    return links;
}

QString siteHost()
{
    const auto site = tarvik::Bundle::main().string("TarvikWebsiteURL");
    return site ? QUrl(QString::fromStdString(*site)).host() : QString();
}

// The modal question while a ride runs and no shell asks itself; true for "Quit".
bool askDoneForToday()
{
    using tarvik::DesktopAppDelegate;
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(QString::fromUtf8(DesktopAppDelegate::quitMessage));
    box.setInformativeText(QString::fromUtf8(DesktopAppDelegate::quitInformation));
    QPushButton* keep = box.addButton(QString::fromUtf8(DesktopAppDelegate::keepRidingButton), QMessageBox::RejectRole);
    QPushButton* quit = box.addButton(QString::fromUtf8(DesktopAppDelegate::quitButton), QMessageBox::AcceptRole);
    box.setDefaultButton(keep);
    box.exec();
    return box.clickedButton() == quit;
}

// SIGTERM, which the desktop sends when the user session ends, becomes the delegate's session end
// on the main thread, so the ride is secured before the process goes. A main thread that cannot
// take it (held in a call that does not return) does not keep the app alive: some seconds after
// the signal, a thread of its own ends the process.
int terminationPipe[2] = {-1, -1};
constexpr int lastResortSeconds = 15;
// Set once the app decided to quit: waits on the keychain end then rather than hold the quit.
std::atomic<bool> quitting {false};

void noteTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = write(terminationPipe[1], &byte, 1);
    tarvik::TerminationLastResort::noteSignal();
}

void followTermination(tarvik::DesktopAppDelegate& delegate, QObject* owner)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [&delegate] {
        char byte = 0;
        [[maybe_unused]] const auto got = read(terminationPipe[0], &byte, 1);
        delegate.endSession();
    });
    tarvik::TerminationLastResort::start(lastResortSeconds);
    struct sigaction action {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tarvik;
    // The app runs a hundred threads (the software GPU's, Qt's, the world build's workers), and
    // glibc gives each of them an arena of its own whose slack adds up to tens of megabytes; two
    // arenas hold it down at no measurable cost to the build or the frame rate. Before any thread.
    if (!std::getenv("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
    // Blocks of a megabyte or more (the software GPU's buffers and textures, the world build's
    // lists) get pages of their own, given back the moment they are freed: left to glibc's
    // sliding threshold they land in the heap, whose freed holes stay resident (tens of megabytes
    // on the ride screen, more at the build's peak).
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Answered before Qt starts: these need no display and never reach a running app.
    if (const auto answer = CommandLineAnswer::text(std::vector<std::string_view>(argv, argv + argc),
                                                    AppInfo::versionAndBuild(Bundle::main()))) {
        std::fwrite(answer->data(), 1, answer->size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    ReviewFlags::setProcessArguments(argc, argv);
    // The cache root is private before anything writes there: Qt's QML disk cache, were it first,
    // would make it 0755 around the world's files, snapshots and logos kept 0700 below it.
    std::error_code cacheRootError;
    CacheRoot::makePrivate(cacheRootError);
    if (cacheRootError)
        std::fprintf(stderr, "tarvik: the cache folder could not be made private: %s\n", cacheRootError.message().c_str());
    const bool selfTest = hasArgument(argc, argv, "--self-test");
    AppEnvironmentShared::setDemoDevicesRequested(selfTest || ReviewFlags::current().hasOption("demo-devices"));

    // OpenGL is asked in a child of its own while the process has one thread, so its driver never
    // stays mapped here; the answer is taken once the application object is made. Vulkan is asked
    // likewise, on a machine without a GPU's device nodes, which device a world would take, so
    // that where it is the CPU device the process loads that driver alone; its answer (some
    // 25 ms) is taken before the application object, while the process still has one thread to
    // change the environment with.
    // A full cache folder would end the process in the driver's shader cache the moment a world
    // draws here (the ride screen does), or in the probes below: its disk cache stays off for this
    // run then. Before any thread, as the environment is changed.
    ShaderDiskCache::apply();
    std::unique_ptr<QuickRendererChoice::ChildAnswer> vulkanProbe;
    if (VulkanDriverChoice::worthAsking())
        vulkanProbe = std::make_unique<QuickRendererChoice::ChildAnswer>(&VulkanDriverChoice::probe);
    auto rendererProbe = QuickRendererChoice::startProbe(argc, argv);
    if (vulkanProbe)
        VulkanDriverChoice::apply(vulkanProbe->answer(1));
    vulkanProbe.reset();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvik"));
    QApplication::setOrganizationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("tarvik"));
    QuickRendererChoice::apply(std::move(rendererProbe));

    // A developer's demo ride stands alone: no rider, no second window, nothing kept.
    if (const auto course = DemoRide::requested()) {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        DemoRide ride(*course);
        if (!ride.show(engine))
            return 1;
        return QApplication::exec();
    }

    // One running app per user: a later launch hands over its links and ends. Test and gallery runs
    // stand alone, so they never reach a developer's running app.
    const auto mode = AppLaunchMode::from(ReviewFlags::current(), selfTest, RunEnvironment::isTest());
    const bool kitGallery = mode.kitGallery;
    const bool standsAlone = mode.standsAlone;
    const QList<QUrl> links = openedLinks();
    SingleInstanceChannel channel({}, siteHost());
    if (!standsAlone) {
        const auto handed = channel.handOver(links);
        if (handed.handover != SingleInstanceChannel::Handover::nobody) {
            // The running app has the socket: a second one would take it away. Say what was not
            // opened, as a notification that goes by itself, and end.
            for (const QString& text : handed.said)
                std::fprintf(stderr, "tarvik: %s\n", qPrintable(text));
            if (!handed.said.isEmpty())
                DesktopNotice::show(QDBusConnection::sessionBus(), handed.said.join(u'\n'));
            return handed.handover == SingleInstanceChannel::Handover::delivered ? 0 : 1;
        }
        channel.listen();
    }

    VelmoraRideApp app;

    // Made before the engine so they outlive the views that read them.
    QQuickWindow* window = nullptr;
    DesktopAppDelegate::Seams seams;
    seams.confirmQuitWithoutShell = askDoneForToday;
    seams.terminate = [] {
        quitting = true;
        QApplication::quit();
    };
    // A keychain write of this thread that waits (a keyring prompt up) keeps the window drawing
    // and answering, and gives up once the app quits.
    CachedSecureStringStore::waitWith([] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        return !quitting.load();
    });
    seams.clock = std::make_shared<SystemClock>();
    // A forwarded link or file brings the window forward in the size and state it has.
    seams.activate = [&window] { MainWindowFit::bringForward(window); };
    DesktopAppDelegate delegate(seams);
    // Reminders of joined events go to the desktop's notification service; made before the
    // engine, so the views never outlive it.
    DeskEventReminderCenter reminderCenter(QDBusConnection::sessionBus(), std::make_shared<LiveScheduler>());
    DeskEventReminderCenter::setShared(&reminderCenter);
    // The top bar's update item shows the app's one updater.
    DeskUpdates::shared().setUpdater(&UpdateInstaller::updater());
    std::optional<Appearance> appearance;
    std::optional<ColorSchemePortal> colorScheme;
    QQmlApplicationEngine engine;
    bool qmlFailed = false;
    // Each warning is written once, by the handler below, not also by the engine itself.
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlApplicationEngine::warnings, [&](const QList<QQmlError>& warnings) {
        for (const auto& warning : warnings)
            std::fprintf(stderr, "qml: %s\n", qPrintable(warning.toString()));
        if (selfTest && !warnings.isEmpty())
            qmlFailed = true;
    });
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    std::optional<OpenedLinkRouter> router;
    if (!kitGallery) {
        engine.setInitialProperties({{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&app.accounts())}});
        delegate.setAccounts(&app.accounts());
        // The home pages count themselves on the delegate and ask the quit question through it.
        engine.rootContext()->setContextProperty(QStringLiteral("appDelegate"), &delegate);
        router.emplace(app.accounts());
    }
    // Ride statistics and dates below the Qt layer follow the display locale.
    RideAnalysisLocale::install();
    // Light or dark from the desktop unless the rider chose one; in place before any view is built.
    appearance.emplace(mode.settingsSuite ? UserDefaultsKeyValueStore::suite(*mode.settingsSuite)
                                          : UserDefaultsKeyValueStore::standard());
    Appearance::install(&*appearance);
    colorScheme.emplace(QDBusConnection::sessionBus());
    colorScheme->follow(*appearance);
    colorScheme->start();
    engine.load(QUrl(kitGallery ? QStringLiteral("qrc:/qt/qml/Tarvik/Design/KitGallery.qml")
                                : QStringLiteral("qrc:/qt/qml/Tarvik/Shell/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "tarvik: the main window could not be loaded\n");
        return 1;
    }
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().front());
    MainWindowQuit quitOnClose(delegate, window);

    // Launching has finished: sleep, wake and the session's end, then what was opened with us.
    LogindSleepWatch sleepWatch(QDBusConnection::systemBus());
    std::optional<SystemNetworkReachability> network;
    if (!standsAlone) {
        delegate.didFinishLaunching(&sleepWatch);
        network.emplace();
        delegate.followNetwork(&*network);
    }
    QObject::connect(&application, &QApplication::aboutToQuit, &delegate, [&delegate] { delegate.willTerminate(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &delegate,
                     [&delegate](QSessionManager&) { delegate.endSession(); });
    followTermination(delegate, &application);
    std::optional<OpenedLinkDelivery> delivery;
    if (router) {
        for (const QUrl& link : links)
            router->open(link);
        delivery.emplace(channel, *router);
        delivery->setWindow(window);
    }

    // The ride overlay follows the open rider's ride: stopped and started again with a source over
    // that rider's ride controller and zones whenever another rider's space opens.
    RideOverlayCoordinator* overlay = kitGallery ? nullptr : &app.overlay();
    if (overlay) {
        const auto followRider = [&app, overlay] {
            overlay->stop();
            AppModel* model = app.accounts().model();
            if (!model)
                return;
            QPointer<ActiveRideController> ride(&model->activeRide());
            auto source = std::make_shared<ActiveRideOverlayDataSource>(model->activeRide(), model->environment().trainingZones);
            overlay->start([ride, source]() -> std::optional<RideOverlaySnapshot> {
                if (!ride)
                    return std::nullopt;
                return source->overlaySnapshot();
            });
            // Ride presence reports where the rider looks: the app, the overlay or neither.
            QPointer<RideOverlayCoordinator> watched(overlay);
            model->presence().focusProvider = [watched]() -> std::optional<std::string> {
                if (!watched)
                    return std::nullopt;
                return watched->focus();
            };
        };
        QObject::connect(&app.accounts(), &RiderAccounts::modelChanged, overlay, followRider);
        followRider();
    }

    // The tray item opens the scenes through the main window; without a tray there is none.
    RideMenuBarExtra tray(overlay);
    const auto openWindow = [&engine](const char* identifier) {
        QMetaObject::invokeMethod(engine.rootObjects().first(), "openWindow", Q_ARG(QVariant, QString::fromLatin1(identifier)));
    };
    QObject::connect(&tray, &RideMenuBarExtra::openMainRequested, [openWindow] { openWindow("main"); });
    QObject::connect(&tray, &RideMenuBarExtra::openFeedbackRequested, [openWindow] { openWindow("feedback"); });
    // A "Report" button inside the window asks for the same feedback window.
    QObject::connect(&FeedbackWindowRequest::shared(), &FeedbackWindowRequest::openRequested, [openWindow] { openWindow("feedback"); });
    // "Quit tarvik" in the tray asks what the window's own Quit asks while a ride runs.
    QObject::connect(&tray, &RideMenuBarExtra::quitRequested, &quitOnClose, &MainWindowQuit::quit);
    if (!kitGallery)
        tray.show();

    // A ready update shows on the desktop; choosing it opens the Updates pane.
    UpdateNotifications updateNotifications(QDBusConnection::sessionBus());
    AppUpdater& updater = UpdateInstaller::updater();
    QObject::connect(&updater, &AppUpdater::phaseChanged, &updateNotifications,
                     [&updater, &updateNotifications] { updateNotifications.follow(updater.phase()); });
    QObject::connect(&updateNotifications, &UpdateNotifications::openUpdatesRequested, [openWindow] {
        openWindow("main");
        DeskNotifications::shared().postOpenDesktopUpdates();
    });

    // Choosing a reminder brings the window up; the events page opens the event it names.
    QObject::connect(&reminderCenter, &DeskEventReminderCenter::openRequested, [openWindow] { openWindow("main"); });

    if (selfTest) {
        // Quit once the registry has been read and a few frames have gone by; a machine under
        // load may need a while for the keychain warm-up, so only a registry that never loads fails.
        auto& accounts = app.accounts();
        const auto finish = [&] {
            QTimer::singleShot(300, &application, [&] {
                // Whether this build, where it runs, takes updates (the install checks read it).
                std::fprintf(stderr, "self-test: updates: %s\n", qPrintable(UpdateInstaller::updater().statusText()));
                QApplication::exit(qmlFailed ? 3 : 0);
            });
        };
        if (!accounts.loading())
            finish();
        else
            QObject::connect(
                &accounts, &RiderAccounts::loadingChanged, &application, [&accounts, finish] {
                    if (!accounts.loading())
                        finish();
                },
                Qt::SingleShotConnection);
        QTimer::singleShot(30000, &application, [&] {
            std::fprintf(stderr, "self-test: the rider registry never loaded\n");
            QApplication::exit(2);
        });
    }
    return QApplication::exec();
}
