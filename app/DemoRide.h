#pragma once
// A ride on the demo trainer in a window of its own, with the ride screen and its 3D world as a
// ride has them, but no rider, sign-in or home: a developer's way to look at (and measure) the
// ride's world without a human at the controls. Started by the environment variable
// TARVIK_DEMO_RIDE, whose value names the course (empty: the default course); riders never see
// it. Main thread only.
//
// TARVIK_DEMO_RIDE_OVERLAY=<seconds> adds the ride overlay's corner card, as if another window
// were in front, switched on and off every that many seconds from the start (off first), so
// its cost shows in one run beside the ride's own. TARVIK_DEMO_RIDE_OVERLAY=desk gives the
// ride the overlay and the tray item a rider has: the corner card shows while another window is
// in front, the tray item carries the ride's readings.
//
// TARVIK_DEMO_RIDE_NIGHT=<seconds> switches the world's light between day and night every that
// many seconds (night first), as the N key does, so what each switch costs shows in one run.
// TARVIK_DEMO_RIDE_LIGHT=night (or day) starts the ride in that light, so a dusk ride can be
// measured from its first frame. TARVIK_DEMO_RIDE_VIEW=<seconds> switches between the 3D world
// and the 2D map every that many seconds (the map first), as the M key does.
// TARVIK_DEMO_RIDE_SIZE=<width>x<height> opens the window at that size (1280x820 by default).

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

class QQmlApplicationEngine;
class QQuickWindow;
class QTimer;

namespace tarvik {

class ActiveRideController;
class Appearance;
class KeyValueStore;
class RideExecutionModel;
class RideMenuBarExtra;
class RideOverlayCoordinator;
class RideWorldDisplay;
struct AppEnvironmentShared;

class DemoRide {
public:
    static constexpr const char* variable = "TARVIK_DEMO_RIDE";
    // The course asked for when the variable is set (empty text: the default course).
    static std::optional<std::string> requested();

    explicit DemoRide(const std::string& courseID);
    ~DemoRide();
    DemoRide(const DemoRide&) = delete;
    DemoRide& operator=(const DemoRide&) = delete;

    // Shows the ride's window; false when it could not be made.
    bool show(QQmlApplicationEngine& engine);

private:
    std::string course;
    QTemporaryDir folder;
    std::shared_ptr<AppEnvironmentShared> shared;
    std::unique_ptr<Appearance> appearance;
    std::unique_ptr<ActiveRideController> controller;
    std::shared_ptr<RideWorldDisplay> world;
    std::unique_ptr<RideExecutionModel> screen;
    std::unique_ptr<RideOverlayCoordinator> overlay;
    std::unique_ptr<QTimer> overlayToggle;
    std::unique_ptr<QTimer> nightToggle;
    std::unique_ptr<QTimer> viewToggle;
    std::shared_ptr<KeyValueStore> settings;
    std::unique_ptr<RideMenuBarExtra> tray;

    void startOverlayToggle(double seconds);
    void startNightToggle(double seconds);
    void startViewToggle(double seconds);
    void startDeskOverlay();
};

} // namespace tarvik
