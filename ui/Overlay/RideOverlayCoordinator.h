#pragma once

#include "overlay/OverlayCornerStyle.h"
#include "overlay/OverlayMode.h"
#include "overlay/OverlayRect.h"
#include "overlay/OverlayState.h"
#include "overlay/RideNotchGeometry.h"

#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QQuickView;
class QScreen;

namespace tarvik {

class KeyValueStore;
class Scheduler;

// The floating mini-HUD over other windows during a ride. It polls its source four times a
// second, keeps the overlay state (the tray reads it at once), redraws the panel on a change
// (the trainer's readings alone at most once a second), and shows its panel only while a ride
// runs, the overlay is on and the app is not in front (or the tray menu is open). It sizes and
// places the panel per display, remembers where the rider dragged the card on each, follows the
// pointer over the top bar, and keeps the overlay's settings.
//
// On X11 the panel is a frameless tool window above all others that the app places itself, and
// click-through takes it out of the input; Wayland lets no client keep a window above others or
// place it, so there it is a normal small window with the same content. Main thread only.
class RideOverlayCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app makes the one coordinator.")
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(bool isMenuOpen READ isMenuOpen WRITE setIsMenuOpen NOTIFY isMenuOpenChanged)
    Q_PROPERTY(QString selectedScreen READ selectedScreen NOTIFY selectedScreenChanged)

public:
    using Source = std::function<std::optional<RideOverlaySnapshot>()>;

    struct Seams {
        // Whether the app is the active application; by default whether one of its windows
        // other than the panel has the focus.
        std::function<bool()> isAppActive;
        // The pointer in global coordinates; by default the cursor's position.
        std::function<QPointF()> pointer;
        // The displays; by default the application's screens.
        std::function<QList<QScreen*>()> screens;
        // Whether the panel is the normal window of a desktop that lets no client place or raise
        // its windows; by default on Wayland.
        std::optional<bool> normalWindow;
    };

    RideOverlayCoordinator(std::shared_ptr<KeyValueStore> defaults, Scheduler& scheduler, Seams seams = {});
    ~RideOverlayCoordinator() override;

    bool visible() const { return isVisible; }
    void setVisible(bool value);
    bool locked() const { return isLocked; }
    void setLocked(bool value);
    double opacity() const { return cardOpacity; }
    void setOpacity(double value);
    double scale() const { return cardScale; }
    void setScale(double value);
    OverlayCornerStyle cornerStyle() const { return style; }
    void setCornerStyle(OverlayCornerStyle value);
    OverlayMode mode() const { return currentMode; }
    void setMode(OverlayMode value);
    bool isMenuOpen() const { return menuOpen; }
    void setIsMenuOpen(bool value);
    QList<QScreen*> screens() const { return displays; }
    QString selectedScreen() const { return chosenScreen; }
    const OverlayState& state() const { return overlayState; }
    KeyValueStore& defaults() const { return *store; }

    void start(Source source);
    void stop();
    bool running() const { return task.holdsWork(); }
    void refresh();
    void place();
    void render();
    // One pass of the pointer over the top bar; the refresh task runs it after every poll.
    void trackHover();
    void returnToRide();
    // Forgets the card's position on this display and puts it back in its first place.
    void resetPosition();
    // Moves the overlay to the display of that id; an id of no display changes nothing.
    void chooseDisplay(const QString& id);
    // After the desktop's displays changed.
    void displaysChanged();

    // The usage hook's word for where the rider looks: "app", "hud" or "hidden".
    std::string focus() const;

    static QString screenID(const QScreen* screen);
    // A display as the rider knows it: its name and size ("HDMI-1 · 1920 × 1080").
    static QString screenTitle(const QScreen* screen);
    std::string positionKey() const;
    QScreen* screen() const;
    RideNotchGeometry notchGeometry() const;
    QSizeF panelSize() const;
    bool normalWindow() const { return plainWindow; }

    // The panel, once it was first needed; never closed after that.
    QQuickView* panel() const { return panelWindow.get(); }
    bool hovering() const { return isHovering; }
    bool steppingAside() const { return isSteppingAside; }

    // The card was moved by the rider (the panel's own move callback).
    void windowDidMove();

signals:
    void visibleChanged();
    void lockedChanged();
    void opacityChanged();
    void scaleChanged();
    void cornerStyleChanged();
    void modeChanged();
    void isMenuOpenChanged();
    void screensChanged();
    void selectedScreenChanged();
    // Snapshot or announcement changed.
    void stateChanged();

private:
    void makePanel();
    void applyWindowFlags();
    void setFrame(const OverlayRect& frame);
    OverlayRect frame() const;
    std::optional<OverlayRect> usableArea(const QScreen* display) const;
    void clampToScreen();
    void savePosition();
    void storeSelectedScreen(const QString& id);
    double displayZoom() const;
    bool appActive() const;

    std::shared_ptr<KeyValueStore> store;
    Scheduler& scheduler;
    Seams seams;
    bool plainWindow = false;

    bool isVisible = true;
    bool isLocked = false;
    double cardOpacity = 1.0;
    double cardScale = 1.0;
    OverlayCornerStyle style = OverlayCornerStyle::normal;
    OverlayMode currentMode = OverlayMode::top;
    bool menuOpen = false;
    QList<QScreen*> displays;
    QString chosenScreen;
    OverlayState overlayState;

    std::unique_ptr<QQuickView> panelWindow;
    Source source;
    bool positioning = false;
    bool isHovering = false;
    bool isSteppingAside = false;
    Qt::WindowFlags appliedFlags;
    // When the panel last took the state, and whether the state has moved on since.
    static constexpr double panelSecond = 1.0;
    Date panelDrawnAt = Date(-63113904000.0);
    bool panelBehind = false;
    ScheduledWork task;
};

} // namespace tarvik
