/*
 * Puts a ride's status and the overlay's settings into a system tray menu. The coordinator holds
 * the settings: a menu choice calls its setter, its change signal queues a rebuild, and the
 * rebuild reads the ticks and labels back from it. A state change that neither starts nor ends a
 * ride takes a shorter path and only rewrites the header's texts. The menu is filled on
 * construction, but nothing appears in the tray until show() succeeds, and the windows are reached
 * through signals that this class only emits.
 */
#include "RideMenuBarExtra.h"

#include "RideOverlayCoordinator.h"
#include "RideOverlayFace.h"

#include "Design/KitColor.h"
#include "design/VelmoraPalette.h"
#include "overlay/OverlayCornerStyle.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cmath>

namespace tarvik {

namespace {

// Paints at twice the density: 14 pixels at ratio 2 make 7 logical units, so the 7 by 7 ellipse
// fills the icon edge to edge.
QIcon dot(const QColor& color)
{
    QPixmap pixmap(14, 14);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 7, 7));
    return QIcon(pixmap);
}

// Rounds to the nearest whole percent instead of cutting off, so 0.846 reads "85%".
QString percent(double value)
{
    return QString::number(static_cast<long long>(std::round(value * 100))) + QStringLiteral("%");
}

} // namespace

RideMenuBarExtra::RideMenuBarExtra(RideOverlayCoordinator* overlay, QObject* parent)
    : QObject(parent), overlay(overlay), items(std::make_unique<QMenu>())
{
    items->setObjectName(QStringLiteral("trayMenu"));
    if (overlay) {
        // Later, never inside the menu's own signal: rebuilding deletes the action that fired.
        const auto rebuildNow = [this] { scheduleRebuild(); };
        connect(overlay, &RideOverlayCoordinator::visibleChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::modeChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::lockedChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::cornerStyleChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::scaleChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::opacityChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::screensChanged, this, rebuildNow);
        connect(overlay, &RideOverlayCoordinator::selectedScreenChanged, this, rebuildNow);
        // The parameter hides the member of the same name here, so the lambdas reach the member
        // through this. Comparing with builtWithRide tells whether the menu's header lines still
        // fit the state.
        connect(overlay, &RideOverlayCoordinator::stateChanged, this, [this] {
            // A ride that starts or ends changes the menu; a new second only its readings.
            if (this->overlay->state().snapshot.has_value() != builtWithRide)
                scheduleRebuild();
            else
                updateReadings();
        });
        // The overlay shows while the menu is open, so each setting's effect is seen at once.
        connect(items.get(), &QMenu::aboutToShow, this, [this] { this->overlay->setIsMenuOpen(true); });
        connect(items.get(), &QMenu::aboutToHide, this, [this] {
            if (this->overlay)
                this->overlay->setIsMenuOpen(false);
        });
    }
    // Called directly, since no menu action can be firing yet, and so the menu has its content
    // before show() hands it to the tray.
    rebuild();
}

RideMenuBarExtra::~RideMenuBarExtra() = default;

void RideMenuBarExtra::scheduleRebuild()
{
    // Several signals before the event loop turns lead to one rebuild: "Corner" sets both mode and
    // visibility, and the second signal finds the flag set.
    if (rebuildPending)
        return;
    rebuildPending = true;
    QMetaObject::invokeMethod(
        this, [this] {
            // Cleared before the rebuild, so a change signalled during it queues another one and
            // isn't lost.
            rebuildPending = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

// Ticks the present choice without writing it back: setChecked() emits toggled, while the callers
// connect to triggered, which comes from the user's click.
QAction* RideMenuBarExtra::addChoice(QMenu* menu, const QString& text, bool checked)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

void RideMenuBarExtra::rebuild()
{
    // Clearing deletes the menu's own actions, so the kept line pointers go to null with them;
    // updateReadings() tests them before use.
    items->clear();
    statusLine = titleLine = powerLine = heartRateLine = cadenceLine = nullptr;
    if (!overlay) {
        items->addAction(QStringLiteral("Open tarvik"), this, &RideMenuBarExtra::openMainRequested);
        items->addAction(QStringLiteral("Submit Feedback…"), this, &RideMenuBarExtra::openFeedbackRequested);
        items->addSeparator();
        items->addAction(QStringLiteral("Quit tarvik"), this, &RideMenuBarExtra::quitRequested);
        return;
    }
    RideOverlayCoordinator* o = overlay.data();
    // Remembers which header this menu has, for the stateChanged handler to compare with the next
    // state.
    builtWithRide = o->state().snapshot.has_value();

    // The header: the ride's status, name, clock and readings, or that no ride runs.
    const auto line = [this](const QString& name) {
        QAction* action = items->addAction(QString());
        action->setObjectName(name);
        // Disabled, as the header lines are text to read and not commands.
        action->setEnabled(false);
        return action;
    };
    statusLine = line(QStringLiteral("trayStatus"));
    titleLine = line(QStringLiteral("trayTitle"));
    if (builtWithRide) {
        powerLine = line(QStringLiteral("trayPower"));
        heartRateLine = line(QStringLiteral("trayHeartRate"));
        cadenceLine = line(QStringLiteral("trayCadence"));
    }
    // The lines were created empty; without this call they would stay blank until the next state
    // change.
    updateReadings();
    items->addSeparator();

    // Where the overlay shows.
    auto* layouts = new QActionGroup(items.get());
    // Both are false while the overlay is hidden, whatever its mode, so "Off" then holds the tick
    // alone. The action group is exclusive by default and moves the tick on a click.
    const bool corner = o->visible() && o->mode() == OverlayMode::corner;
    const bool notch = o->visible() && o->mode() == OverlayMode::top;
    QAction* cornerChoice = addChoice(items.get(), QStringLiteral("Corner"), corner);
    QAction* notchChoice = addChoice(items.get(), QStringLiteral("Notch"), notch);
    QAction* offChoice = addChoice(items.get(), QStringLiteral("Off"), !o->visible());
    for (QAction* choice : {cornerChoice, notchChoice, offChoice})
        layouts->addAction(choice);
    // The mode first, so the overlay never shows in the other layout on the way.
    connect(cornerChoice, &QAction::triggered, this, [o] {
        o->setMode(OverlayMode::corner);
        o->setVisible(true);
    });
    connect(notchChoice, &QAction::triggered, this, [o] {
        o->setMode(OverlayMode::top);
        o->setVisible(true);
    });
    // Leaves the mode as it is and changes only the visibility.
    connect(offChoice, &QAction::triggered, this, [o] { o->setVisible(false); });

    // These settings are offered only while the corner layout shows; a change of mode or
    // visibility rebuilds the menu, which adds or drops them.
    if (corner) {
        QMenu* styleMenu = items->addMenu(QStringLiteral("Style"));
        styleMenu->setToolTip(QStringLiteral("Normal shows the step and what's next; Compact takes less room"));
        auto* styles = new QActionGroup(styleMenu);
        for (OverlayCornerStyle style : allOverlayCornerStyles) {
            // The qualifier is needed because the member title() hides the free function of that
            // name.
            QAction* choice = addChoice(styleMenu, QString::fromUtf8(tarvik::title(style).data()), o->cornerStyle() == style);
            styles->addAction(choice);
            connect(choice, &QAction::triggered, this, [o, style] { o->setCornerStyle(style); });
        }
        QAction* clickThrough = addChoice(items.get(), QStringLiteral("Click-through"), o->locked());
        clickThrough->setToolTip(QStringLiteral("The overlay ignores the mouse, so you can click what's under it"));
        connect(clickThrough, &QAction::triggered, this, [o](bool on) { o->setLocked(on); });

        // The present value stands in the submenu's own title, and scaleChanged rebuilds the menu,
        // so the title follows it.
        QMenu* sizeMenu = items->addMenu(QStringLiteral("Size") + QStringLiteral("  ") + percent(o->scale()));
        auto* sizes = new QActionGroup(sizeMenu);
        // Counts in whole steps and divides, so no rounding error builds up: 6 gives 0.6 and 14
        // gives 1.4, that is 60% to 140% in tens.
        for (int step = 6; step <= 14; ++step) {
            const double value = step / 10.0;
            // Compared with a tolerance, as doubles may differ in their last digits. A scale
            // between two steps, such as 0.85, ticks none of them.
            QAction* choice = addChoice(sizeMenu, percent(value), std::abs(o->scale() - value) < 0.001);
            sizes->addAction(choice);
            connect(choice, &QAction::triggered, this, [o, value] { o->setScale(value); });
        }
        QMenu* opacityMenu = items->addMenu(QStringLiteral("Opacity") + QStringLiteral("  ") + percent(o->opacity()));
        auto* opacities = new QActionGroup(opacityMenu);
        // Steps of a twentieth: 13 gives 0.65 and 20 gives 1.0, so the choices run from 65% to
        // 100% in fives.
        for (int step = 13; step <= 20; ++step) {
            const double value = step / 20.0;
            QAction* choice = addChoice(opacityMenu, percent(value), std::abs(o->opacity() - value) < 0.001);
            opacities->addAction(choice);
            connect(choice, &QAction::triggered, this, [o, value] { o->setOpacity(value); });
        }
    }
    // With a single screen there is nothing to choose, so the submenu is left out.
    if (o->screens().size() >= 2) {
        QMenu* displayMenu = items->addMenu(QStringLiteral("Display"));
        auto* displays = new QActionGroup(displayMenu);
        const QString current = RideOverlayCoordinator::screenID(o->screen());
        for (QScreen* display : o->screens()) {
            const QString id = RideOverlayCoordinator::screenID(display);
            QAction* choice = addChoice(displayMenu, RideOverlayCoordinator::screenTitle(display), id == current);
            displays->addAction(choice);
            // Captures the ID and not the QScreen pointer, since a display can be unplugged while
            // the menu still stands.
            connect(choice, &QAction::triggered, this, [o, id] { o->chooseDisplay(id); });
        }
    }
    if (o->normalWindow()) {
        QAction* note = items->addAction(
            QStringLiteral("On Wayland the overlay is an ordinary window: the desktop places it and may cover it."));
        note->setObjectName(QStringLiteral("trayWaylandNote"));
        note->setEnabled(false);
    }
    items->addSeparator();

    QAction* main = items->addAction(builtWithRide ? QStringLiteral("Back to ride") : QStringLiteral("Open tarvik"));
    // The same handler serves both labels. It asks for the main window first, then tests the
    // member again at the time of the click.
    connect(main, &QAction::triggered, this, [this] {
        emit openMainRequested();
        if (overlay)
            overlay->returnToRide();
    });
    if (corner) {
        connect(items->addAction(QStringLiteral("Reset position")), &QAction::triggered, this, [o] { o->resetPosition(); });
    }
    items->addAction(QStringLiteral("Submit Feedback…"), this, &RideMenuBarExtra::openFeedbackRequested);
    items->addSeparator();
    QAction* quit = items->addAction(QStringLiteral("Quit tarvik"), this, &RideMenuBarExtra::quitRequested);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // Some platforms leave shortcuts out of context menus by default; this asks for it to be
    // shown.
    quit->setShortcutVisibleInContextMenu(true);
}

// Rewrites the texts of existing actions and adds or removes none, so an open menu keeps its items
// while the readings change. The tooltip is refreshed first, before the checks that may return
// early.
void RideMenuBarExtra::updateReadings()
{
    if (tray)
        tray->setToolTip(title());
    if (!overlay || !statusLine)
        return;
    const auto& snapshot = overlay->state().snapshot;
    // powerLine exists only in a menu built with a ride, and the two other reading lines are
    // created along with it, so this one test covers all three.
    if (!snapshot || !powerLine) {
        statusLine->setText(QStringLiteral("tarvik"));
        statusLine->setIcon(QIcon());
        titleLine->setText(QStringLiteral("No ride in progress"));
        return;
    }
    const RideOverlayFaceValues face = RideOverlayFace::of(*snapshot, std::nullopt);
    // A pause and a lost connection share the orange dot; the words beside it come from the face.
    const bool attention = snapshot->paused || snapshot->disconnected;
    statusLine->setIcon(dot(attention ? QColor(0xff, 0x9f, 0x0a) : toQColor(VelmoraPalette::success, false)));
    statusLine->setText(face.statusWords);
    titleLine->setText(face.name + QStringLiteral("  ·  ") + face.headerClock);
    powerLine->setText(QStringLiteral("Power  ") + face.power + QStringLiteral(" W"));
    heartRateLine->setText(QStringLiteral("Heart rate  ") + face.heartRate + QStringLiteral(" bpm"));
    cadenceLine->setText(QStringLiteral("Cadence  ") + face.cadence + QStringLiteral(" rpm"));
}

// Returns whether the item is in the tray. A second call changes nothing, and a failed one stores
// nothing, so it can be tried again later.
bool RideMenuBarExtra::show()
{
    if (tray)
        return true;
    // Without a tray there is nowhere to put the item; the windows work as before.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    tray = std::make_unique<QSystemTrayIcon>(mark());
    tray->setToolTip(title());
    // The tray icon doesn't take ownership of the menu; items keeps it, and rebuilds change that
    // same menu in place.
    tray->setContextMenu(items.get());
    connect(tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as the right click that opens the context menu, don't bring up the
        // main window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit openMainRequested();
    });
    tray->show();
    return true;
}

// Gives the tray's tooltip: the snapshot's own status title during a ride, else the app's name.
QString RideMenuBarExtra::title() const
{
    if (overlay && overlay->state().snapshot)
        return QString::fromStdString(overlay->state().snapshot->statusTitle());
    return QStringLiteral("tarvik");
}

QIcon RideMenuBarExtra::mark()
{
    // Drawn rather than read from a file, so the item never lacks its image: the brand disc
    // with the word mark's "t".
    QPixmap pixmap(36, 36);
    // 36 pixels at ratio 2 make 18 logical units, so the disc from 1 to 17 leaves a margin of one
    // unit on each side.
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(VelmoraPalette::brand, false));
    painter.drawEllipse(QRectF(1, 1, 16, 16));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(1, 0, 16, 17), Qt::AlignCenter, QStringLiteral("t"));
    // Ends the painting before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace tarvik
