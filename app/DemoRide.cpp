/*
 * Runs a ride on the demo trainer in its own window, for the course and options given by
 * environment variables. A caller checks that the demo is asked for, constructs the object with
 * the course and calls show(), which builds the in-memory settings, the controller, the world and
 * the screen in that order, as each is handed to later ones. Option timers start last, because
 * their callbacks reach into the overlay, the screen and the settings. Raw pointers and references
 * run between these parts, so teardown follows an order of its own.
 */
#include "DemoRide.h"

#include "VelmoraRideApp.h"

#include "Design/Appearance.h"
#include "Overlay/RideMenuBarExtra.h"
#include "Overlay/RideOverlayCoordinator.h"
#include "overlay/live/ActiveRideOverlayDataSource.h"
#include "RideWorldScene.h"
#include "app/AppEnvironmentShared.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/hud/DeskWorldLook.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/start/RideExecutionModel.h"

#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>

namespace tarvik {
namespace {

// The demo ride's start, which its first world frame is timed from (tarvik.ride.demo.debug).
Q_LOGGING_CATEGORY(demoLog, "tarvik.ride.demo", QtWarningMsg)

} // namespace

// A variable that is set but empty gives an empty string, not nullopt: the demo still runs, and
// the constructor turns the empty text into the default course.
std::optional<std::string> DemoRide::requested()
{
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    return qEnvironmentVariable(variable).toStdString();
}

DemoRide::DemoRide(const std::string& courseID)
    : course(courseID.empty() ? RouteCatalog::defaultRouteID : courseID)
{
}

DemoRide::~DemoRide()
{
    // The overlay and the screen go before the world they show and the controller they read.
    overlayToggle.reset();
    // The timers go before the overlay and the screen because their callbacks use both through
    // `this`. Deleting a timer also drops its connection, and with it the data source the overlay
    // timer's callback holds.
    nightToggle.reset();
    viewToggle.reset();
    // The tray item was given a plain pointer to the overlay, so it goes first.
    tray.reset();
    overlay.reset();
    screen.reset();
    world.reset();
    controller.reset();
}

bool DemoRide::show(QQmlApplicationEngine& engine)
{
    qCDebug(demoLog, "demo ride starts on %s", course.c_str());
    // The demo trainer becomes the trainer, as with --demo-devices; nothing of a rider is kept.
    AppEnvironmentShared::setDemoDevicesRequested(true);
    shared = AppEnvironmentShared::live();
    auto memory = std::make_shared<InMemoryKeyValueStore>();
    // One store serves the appearance, the session store, the screen and the night switch, so a
    // light written by one is what the others read.
    settings = memory;
    appearance = std::make_unique<Appearance>(memory);
    // The stored light, as the N key leaves it, read by the stage from its first second.
    const QString light = qEnvironmentVariable("TARVIK_DEMO_RIDE_LIGHT");
    // Other text is ignored and leaves the key unwritten.
    if (light == QLatin1String("night") || light == QLatin1String("day"))
        memory->write(DeskWorldLook::key, light.toStdString());
    Appearance::install(appearance.get());

    std::optional<Route> route;
    try {
        // Loading throws for a course it cannot give; that ends show() here, before a controller,
        // world or window exists.
        route = RouteCatalog::load(course);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo ride: no course %s: %s\n", course.c_str(), e.what());
        return false;
    }
    ActiveRideController::Services services;
    services.trainer = shared->trainerService;
    // The recorder writes under a QTemporaryDir, which is removed with its contents when this
    // object goes.
    services.recorder = std::make_shared<RideRecorder>(std::filesystem::path(folder.path().toStdString()));
    services.history = std::make_shared<InMemoryRideHistory>();
    services.sessionStore = std::make_shared<RideSessionStore>(memory);
    services.scheduler = shared->scheduler.get();
    // The route is captured by value because the provider outlives this function's local.
    services.routeProvider = [route] { return route; };
    controller = std::make_unique<ActiveRideController>(std::move(services));

    world = std::make_shared<RideWorldScene>(*shared->scheduler, VelmoraRideApp::courseFolder());
    Workout workout;
    workout.name = "Demo ride";
    workout.blocks = {WorkoutBlock::steady(3600, 0.65)};
    // The fields are filled by position, so this list must keep the order in which Services
    // declares them. The controller is passed as a plain pointer and stays owned here.
    RideExecutionModel::Services s {shared->trainerService, *shared->rememberedDevices, controller.get(), nullptr, memory, shared->scheduler.get(), nullptr, world, {}};
    s.setup.chosenRoute = [route] { return route; };
    screen = std::make_unique<RideExecutionModel>(workout, std::nullopt, 200, std::move(s));
    screen->setVisible(true);

    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
import QtQuick.Window
import Tarvik.RideScreen
Window {
    id: demo
    required property QtObject ride
    objectName: "demoRideWindow"
    title: "tarvik demo ride"
    width: 1280
    height: 820
    visible: true
    RideExecutionView { anchors.fill: parent; ride: demo.ride; focus: true }
})",
                      QUrl(QStringLiteral("qrc:/tarvik/DemoRide.qml")));
    // `ride` is a required property, so it has to be given at creation; setting it afterwards
    // would make the creation fail.
    QVariantMap initial {{QStringLiteral("ride"), QVariant::fromValue<QObject*>(screen.get())}};
    // A rider's window is often larger than the default one, and the world's frame and memory grow
    // with its pixels: TARVIK_DEMO_RIDE_SIZE=<width>x<height> measures such a window.
    const QString asked = qEnvironmentVariable("TARVIK_DEMO_RIDE_SIZE");
    if (!asked.isEmpty()) {
        const QStringList size = asked.split(QLatin1Char('x'));
        bool wide = false, high = false;
        const int width = size.size() == 2 ? size[0].toInt(&wide) : 0, height = size.size() == 2 ? size[1].toInt(&high) : 0;
        // "1600x900" splits in two and gives 1600 and 900. "1600" or "1600x900x2" leaves both
        // flags false, and "300x900" is under the least width; each ends the demo with the
        // message.
        if (!wide || !high || width < 320 || height < 240) {
            std::fprintf(stderr, "demo ride: TARVIK_DEMO_RIDE_SIZE wants <width>x<height>, at least 320x240\n");
            return false;
        }
        // Initial properties take the place of the 1280 and 820 written in the QML.
        initial.insert(QStringLiteral("width"), width);
        initial.insert(QStringLiteral("height"), height);
    }
    QObject* made = component.createWithInitialProperties(initial);
    if (!made) {
        std::fprintf(stderr, "demo ride: %s\n", qPrintable(component.errorString()));
        return false;
    }
    // The created window has no parent, so the engine is made its owner and deletes it.
    made->setParent(&engine);
    // Text that is no number converts to 0, which the start method replaces with its default
    // interval; a variable set to nothing therefore still switches.
    if (qEnvironmentVariableIsSet("TARVIK_DEMO_RIDE_NIGHT"))
        startNightToggle(qEnvironmentVariable("TARVIK_DEMO_RIDE_NIGHT").toDouble());
    if (qEnvironmentVariableIsSet("TARVIK_DEMO_RIDE_VIEW"))
        startViewToggle(qEnvironmentVariable("TARVIK_DEMO_RIDE_VIEW").toDouble());
    if (qEnvironmentVariableIsSet("TARVIK_DEMO_RIDE_OVERLAY")) {
        const QString overlayAsked = qEnvironmentVariable("TARVIK_DEMO_RIDE_OVERLAY");
        if (overlayAsked == QLatin1String("desk"))
            startDeskOverlay();
        else
            startOverlayToggle(overlayAsked.toDouble());
    }
    return true;
}

void DemoRide::startOverlayToggle(double seconds)
{
    // Written as a negation so that NaN, which compares false with everything, also takes the
    // default.
    if (!(seconds > 0))
        seconds = 20;
    // A store apart from `settings`, so the overlay's mode stays out of the ride's own settings.
    auto memory = std::make_shared<InMemoryKeyValueStore>();
    memory->write("overlay.mode", "corner");
    RideOverlayCoordinator::Seams seams;
    // Fixed to false, so the overlay is treated as behind another window even while the demo
    // window has the focus.
    seams.isAppActive = [] { return false; };
    overlay = std::make_unique<RideOverlayCoordinator>(memory, *shared->scheduler, seams);
    auto source = std::make_shared<ActiveRideOverlayDataSource>(*controller, nullptr);
    overlayToggle = std::make_unique<QTimer>();
    overlayToggle->setInterval(static_cast<int>(seconds * 1000));
    // The overlay's own state decides each tick. It is not started here, so with 20 seconds it
    // comes on at 20 and goes off at 40.
    QObject::connect(overlayToggle.get(), &QTimer::timeout, [this, source] {
        if (overlay->running()) {
            overlay->stop();
            std::fprintf(stderr, "demo ride: overlay off\n");
        } else {
            overlay->start([source] { return source->overlaySnapshot(); });
            std::fprintf(stderr, "demo ride: overlay on\n");
        }
    });
    overlayToggle->start();
}

void DemoRide::startNightToggle(double seconds)
{
    if (!(seconds > 0))
        seconds = 30;
    nightToggle = std::make_unique<QTimer>();
    nightToggle->setInterval(static_cast<int>(seconds * 1000));
    QObject::connect(nightToggle.get(), &QTimer::timeout, [this] {
        // The N key, as a rider presses it in the display.
        const bool night = DeskWorldLook::isNight(settings->read(DeskWorldLook::key).value_or(""), appearance->dark());
        // Without a display to take the key, the stored light is switched directly.
        if (RideHUDModel* hud = screen->hud())
            hud->keyPressed(QStringLiteral("n"));
        else
            DeskWorldLook::toggle(night, *settings);
        // `night` was read before the switch, so the message names the opposite: the light now
        // showing.
        std::fprintf(stderr, "demo ride: %s\n", night ? "day" : "night");
    });
    nightToggle->start();
}

void DemoRide::startViewToggle(double seconds)
{
    if (!(seconds > 0))
        seconds = 30;
    viewToggle = std::make_unique<QTimer>();
    viewToggle->setInterval(static_cast<int>(seconds * 1000));
    QObject::connect(viewToggle.get(), &QTimer::timeout, [this] {
        // The M key, as a rider presses it in the display.
        RideHUDModel* hud = screen->hud();
        // A tick with no display, or with the key not taken, prints nothing; otherwise the text is
        // read after the key and names the new view.
        if (!hud || !hud->keyPressed(QStringLiteral("m")))
            return;
        std::fprintf(stderr, "demo ride: %s\n", qPrintable(hud->rideViewText()));
    });
    viewToggle->start();
}

void DemoRide::startDeskOverlay()
{
    auto memory = std::make_shared<InMemoryKeyValueStore>();
    // The corner card, which names the interval; the tray item can switch to the top bar.
    memory->write("overlay.mode", "corner");
    // Default seams here, unlike the timed overlay, so the real window focus counts.
    overlay = std::make_unique<RideOverlayCoordinator>(memory, *shared->scheduler);
    auto source = std::make_shared<ActiveRideOverlayDataSource>(*controller, nullptr);
    overlay->start([source] { return source->overlaySnapshot(); });
    tray = std::make_unique<RideMenuBarExtra>(overlay.get());
    // A missing tray is only reported; the overlay keeps running.
    if (!tray->show())
        std::fprintf(stderr, "demo ride: the desktop has no tray\n");
}

} // namespace tarvik
