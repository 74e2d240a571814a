/*
 * Keeps the overlay's panel in step with the ride, the settings and the displays. A repeating task
 * runs refresh(), which updates overlayState and either calls render() or leaves a change of
 * readings for a later poll, and then trackHover() for the pointer. render() decides whether the
 * panel shows, creates it on first need, resizes it and hands the values to QML, while place()
 * works out its position from the saved offset or the bar's geometry. The app's own moves run with
 * the positioning flag set, so windowDidMove() does not save them as the rider's.
 */
#include "RideOverlayCoordinator.h"

#include "RideOverlayFace.h"
#include "RideOverlayProfileItem.h"
#include "WindowFrameTurns.h"

#include "Shell/DeskNotifications.h"
#include "Shell/DeskZoom.h"
#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"
#include "foundation/Scheduler.h"
#include "overlay/OverlayPlacement.h"
#include "overlay/OverlayTopGeometry.h"
#include "overlay/RideOverlayPrefs.h"
#include "overlay/RideOverlaySettings.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QScreen>
#include <QSurfaceFormat>

#include <cmath>

namespace tarvik {

namespace {

// The card keeps this far from the edges of a display's usable area.
constexpr double insetX = 12;
constexpr double insetY = 8;

// Built from origin and size, because QRect's right() and bottom() lie one pixel short of x +
// width and y + height.
OverlayRect rectOf(const QRect& r)
{
    return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

} // namespace

// The panel's frames are in the desktop's coordinates, y growing downwards: the card's saved
// position is measured from the top-left of the usable area, and the clamp needs no direction.

RideOverlayCoordinator::RideOverlayCoordinator(std::shared_ptr<KeyValueStore> defaults, Scheduler& scheduler, Seams given)
    : store(std::move(defaults)), scheduler(scheduler), seams(std::move(given))
{
    // The empty seams are filled before anything below calls them; isAppActive may stay empty, and
    // appActive() falls back by itself.
    if (!seams.screens)
        seams.screens = [] { return QGuiApplication::screens(); };
    if (!seams.pointer)
        seams.pointer = [] { return QPointF(QCursor::pos()); };
    plainWindow = seams.normalWindow.value_or(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    displays = seams.screens();
    // The saved settings go straight into the fields and not through the setters, so starting up
    // emits no signals and writes nothing back.
    const RideOverlayPrefs prefs(*store);
    isVisible = prefs.visible;
    isLocked = prefs.locked;
    cardOpacity = prefs.opacity;
    cardScale = prefs.scale;
    currentMode = prefs.mode;
    style = prefs.style;
    chosenScreen = QString::fromStdString(prefs.screen);

    // The cast gives null when there is no GUI application object, and then the display and
    // activation signals are simply not connected.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, &RideOverlayCoordinator::displaysChanged);
        connect(app, &QGuiApplication::screenRemoved, this, &RideOverlayCoordinator::displaysChanged);
        // Bringing the app to the front or leaving it changes whether the panel may show, and
        // render() decides that anew.
        connect(app, &QGuiApplication::applicationStateChanged, this, &RideOverlayCoordinator::render);
    }
    // A new zoom changes the card's size though the displays stay the same: displaysChanged() then
    // skips its signal but still places and draws.
    connect(&DeskZoom::shared(), &DeskZoom::zoomChanged, this, &RideOverlayCoordinator::displaysChanged);
}

RideOverlayCoordinator::~RideOverlayCoordinator()
{
    // The task's callback holds this, so it must not run once the coordinator is gone.
    task.cancel();
}

bool RideOverlayCoordinator::appActive() const
{
    if (seams.isAppActive)
        return seams.isAppActive();
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// The app in front wins over the setting. With the app behind, the answer follows the setting and
// not the panel, so it is "hud" even while no ride runs.
std::string RideOverlayCoordinator::focus() const
{
    if (appActive())
        return "app";
    return isVisible ? "hud" : "hidden";
}

// --- Settings

void RideOverlayCoordinator::setVisible(bool value)
{
    // The stored settings share this shape: the field and its signal move only on a real change,
    // but the value is written and the panel rendered on every call.
    if (isVisible != value) {
        isVisible = value;
        emit visibleChanged();
    }
    store->write(RideOverlaySettings::visibleKey, value ? "true" : "false");
    render();
}

void RideOverlayCoordinator::setLocked(bool value)
{
    if (isLocked != value) {
        isLocked = value;
        emit lockedChanged();
    }
    store->write(RideOverlaySettings::lockedKey, value ? "true" : "false");
    render();
}

void RideOverlayCoordinator::setOpacity(double value)
{
    // The value is kept and stored as given; render() clamps it when it sets the window's opacity.
    if (cardOpacity != value) {
        cardOpacity = value;
        emit opacityChanged();
    }
    store->write(RideOverlaySettings::opacityKey, RideOverlaySettings::numberText(value));
    render();
}

void RideOverlayCoordinator::setScale(double value)
{
    // The window is not resized here: render() sees that panelSize() no longer matches the frame
    // and resizes it.
    if (cardScale != value) {
        cardScale = value;
        emit scaleChanged();
    }
    store->write(RideOverlaySettings::scaleKey, RideOverlaySettings::numberText(value));
    render();
}

void RideOverlayCoordinator::setCornerStyle(OverlayCornerStyle value)
{
    if (style != value) {
        style = value;
        emit cornerStyleChanged();
    }
    store->write(RideOverlaySettings::styleKey, toString(value));
    render();
}

void RideOverlayCoordinator::setMode(OverlayMode value)
{
    if (currentMode != value) {
        currentMode = value;
        emit modeChanged();
    }
    store->write(RideOverlaySettings::modeKey, toString(value));
    // The mode must be set by now, since the flags, the size and positionKey() depend on it.
    // Placing before rendering matters too: render() alone would start from the origin the panel
    // had in the other mode.
    place();
    render();
}

// Kept in memory only. While the menu is open the panel may show even with the app in front.
void RideOverlayCoordinator::setIsMenuOpen(bool value)
{
    if (menuOpen != value) {
        menuOpen = value;
        emit isMenuOpenChanged();
    }
    render();
}

// Neither places nor draws; callers do that where needed. place() itself calls this, so placing
// from here would call back into it.
void RideOverlayCoordinator::storeSelectedScreen(const QString& id)
{
    if (chosenScreen != id) {
        chosenScreen = id;
        emit selectedScreenChanged();
    }
    store->write(RideOverlaySettings::screenKey, id.toStdString());
}

// --- Refreshing

void RideOverlayCoordinator::start(Source given)
{
    // A second start while the task runs is ignored, and the source it brought is dropped.
    if (task.holdsWork())
        return;
    source = std::move(given);
    refresh();
    // The poll comes first because its render() may show, hide or resize the panel, and
    // trackHover() tests the pointer against the resulting frame.
    task = scheduler.every(0.25, [this] {
        refresh();
        trackHover();
    });
}

void RideOverlayCoordinator::stop()
{
    task.cancel();
    task = ScheduledWork();
    source = nullptr;
    // With the snapshot gone, render() hides the panel but keeps the window for the next ride.
    overlayState.update(std::nullopt, scheduler.now());
    emit stateChanged();
    render();
}

// Polls the source once, or takes no snapshot when there is no source, and compares the result
// with the state before changing anything.
void RideOverlayCoordinator::refresh()
{
    std::optional<RideOverlaySnapshot> snapshot = source ? source() : std::nullopt;
    const Date now = scheduler.now();
    const bool panelOnScreen = panelWindow && panelWindow->isVisible();
    const bool panelFresh = now.secondsSince(panelDrawnAt) < panelSecond;
    if (!overlayState.changes(snapshot, now)) {
        // Catches up on readings held back earlier. With the panel drawn at 10.0 s and a new power
        // at 10.5 s, a poll at 11.0 s that brings nothing new still draws that power.
        if (panelBehind && (!panelOnScreen || !panelFresh))
            render();
        return;
    }
    // The trainer's readings change with its samples and the clock with the ride's seconds, at
    // their own moments: the panel takes a change of readings alone with the next second's, so
    // its numbers roll once a second and not twice. The state and the tray have it at once.
    const bool expiring = overlayState.announcement && now >= overlayState.announcementUntil;
    // Compared before update() replaces the old snapshot. An announcement that has run out must
    // leave the panel at this poll, so it rules out waiting.
    const bool readingsOnly = overlayState.snapshot && snapshot && !expiring && OverlayState::readingsOnly(*overlayState.snapshot, *snapshot);
    overlayState.update(std::move(snapshot), now);
    emit stateChanged();
    if (readingsOnly && panelOnScreen && panelFresh) {
        panelBehind = true;
        return;
    }
    render();
}

// --- Displays

QString RideOverlayCoordinator::screenID(const QScreen* display)
{
    // The display's name is its id in the store; no display gives the empty string, which is also
    // how chosenScreen says that none was chosen yet.
    return display ? display->name() : QString();
}

QString RideOverlayCoordinator::screenTitle(const QScreen* display)
{
    if (!display)
        return QString();
    const QSize size = display->size();
    return QStringLiteral("%1 · %2 × %3").arg(display->name()).arg(size.width()).arg(size.height());
}

// Tries the chosen display, then the primary one, then the first. chosenScreen is not changed
// here, so a chosen display that was unplugged is found again when it returns under the same name.
QScreen* RideOverlayCoordinator::screen() const
{
    for (QScreen* display : displays) {
        if (screenID(display) == chosenScreen)
            return display;
    }
    // The primary display counts only if it is in the list, which a seam may have supplied.
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && displays.contains(primary))
        return primary;
    return displays.isEmpty() ? nullptr : displays.front();
}

void RideOverlayCoordinator::displaysChanged()
{
    const QList<QScreen*> now = seams.screens();
    if (now != displays) {
        displays = now;
        emit screensChanged();
    }
    // Runs even when the list is the same, because a display's zoom may be what changed.
    place();
    render();
}

std::string RideOverlayCoordinator::positionKey() const
{
    // One entry for each pair of display and mode. The display part is the stored choice, not the
    // one screen() may fall back to.
    return "overlay.position." + chosenScreen.toStdString() + "." + std::string(toString(currentMode));
}

RideNotchGeometry RideOverlayCoordinator::notchGeometry() const
{
    const QScreen* display = screen();
    if (!display)
        return RideNotchGeometry::placeholder();
    const QRect full = display->geometry();
    // Usable top 32 on a display whose top is 0 gives a strip of 32; with no panel at the top the
    // strip is 0 and 28 is used. The centre is global: a display 1920 wide starting at x 1920 has
    // it at 2880.
    const QRect usable = display->availableGeometry();
    // The desktop's top panel, when it has one, is the strip the bar hangs in.
    const int strip = usable.top() - full.top();
    return RideNotchGeometry::of(full.x() + full.width() / 2.0, full.y(), strip > 0 ? strip : 28);
}

double RideOverlayCoordinator::displayZoom() const
{
    const QScreen* display = screen();
    // The const_cast only serves the signature of DeskZoom::level(). With no display the zoom is
    // 1.
    return display ? DeskZoom::level(const_cast<QScreen*>(display), *store) : 1.0;
}

// Hovering wins over an announcement, so the two heights do not add up: a barHeight of 28 gives 98
// while hovering and 68 with an announcement. The card multiplies display zoom and the rider's
// scale: 1.25 and 1.2 make a 200 × 100 base 300 × 150.
QSizeF RideOverlayCoordinator::panelSize() const
{
    if (currentMode == OverlayMode::top) {
        const RideNotchGeometry g = notchGeometry();
        double height = g.shape.barHeight;
        if (isHovering)
            height += 70;
        else if (overlayState.announcement)
            height += 40;
        return {g.shape.panelWidth(), height};
    }
    const OverlaySize base = size(OverlayMode::corner, style);
    const double factor = displayZoom() * cardScale;
    return {base.width * factor, base.height * factor};
}

std::optional<OverlayRect> RideOverlayCoordinator::usableArea(const QScreen* display) const
{
    if (!display)
        return std::nullopt;
    return rectOf(display->availableGeometry()).insetBy(insetX, insetY);
}

// --- The panel

OverlayRect RideOverlayCoordinator::frame() const
{
    if (!panelWindow)
        return {};
    return rectOf(panelWindow->geometry());
}

void RideOverlayCoordinator::setFrame(const OverlayRect& r)
{
    // Needs the panel to exist, which the callers see to. Rounds to the nearest pixel, so 100.6
    // becomes 101 where a plain cast would cut it to 100.
    panelWindow->setGeometry(QRect(int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)),
                                   int(std::lround(r.height))));
}

void RideOverlayCoordinator::applyWindowFlags()
{
    if (!panelWindow)
        return;
    // The bar lets clicks through at all times and the card only when locked; a plain window takes
    // neither into account.
    const bool ignoresMouse = currentMode == OverlayMode::top || isLocked;
    Qt::WindowFlags flags;
    if (plainWindow) {
        // The desktop places and stacks it; it still never takes the keyboard from the app in front.
        flags = Qt::Window | Qt::WindowDoesNotAcceptFocus;
    } else {
        flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
        if (ignoresMouse)
            flags |= Qt::WindowTransparentForInput;
        // The bar sits over the desktop's top panel, where a managed window may not go.
        if (currentMode == OverlayMode::top)
            flags |= Qt::BypassWindowManagerHint;
    }
    // render() comes through here each time, and without this test a visible panel would be hidden
    // and shown again on every draw.
    if (flags == appliedFlags)
        return;
    appliedFlags = flags;
    const bool shown = panelWindow->isVisible();
    // A window's kind is fixed while it is mapped.
    if (shown)
        panelWindow->hide();
    panelWindow->setFlags(flags);
    if (shown)
        panelWindow->show();
}

void RideOverlayCoordinator::makePanel()
{
    panelWindow = std::make_unique<QQuickView>();
    // The alpha channel has to be asked for before the native window exists, or the transparent
    // colour has nothing to work with.
    QSurfaceFormat format = panelWindow->format();
    format.setAlphaBufferSize(8);
    panelWindow->setFormat(format);
    panelWindow->setColor(Qt::transparent);
    panelWindow->setTitle(QStringLiteral("tarvik ride"));
    // The import path has to be known before setSource() loads the view that may need it.
    panelWindow->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    panelWindow->setResizeMode(QQuickView::SizeRootObjectToView);
    panelWindow->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarvik/Overlay/RideOverlayView.qml")));
    const QSizeF s = panelSize();
    // Sized here as well, because place() returns early when there is no display.
    panelWindow->resize(int(std::lround(s.width())), int(std::lround(s.height())));
    applyWindowFlags();
    // A diagonal move can report twice, once for each axis. The placing below runs under the
    // positioning flag, so it is not saved as a drag.
    connect(panelWindow.get(), &QWindow::xChanged, this, &RideOverlayCoordinator::windowDidMove);
    connect(panelWindow.get(), &QWindow::yChanged, this, &RideOverlayCoordinator::windowDidMove);
    place();
}

void RideOverlayCoordinator::place()
{
    QScreen* display = screen();
    if (!panelWindow || !display)
        return;
    // The first placement adopts the display in use, so that positionKey() below has a name to
    // look under.
    if (chosenScreen.isEmpty())
        storeSelectedScreen(screenID(display));
    applyWindowFlags();
    const QSizeF s = panelSize();
    OverlayRect target;
    if (currentMode == OverlayMode::top) {
        const RideNotchGeometry g = notchGeometry();
        // The bar's place comes from the display alone; no saved position is read for it.
        target = {g.minX(), g.top, s.width(), s.height()};
    } else {
        const OverlayRect area = *usableArea(display);
        // A card larger than the area is cut to it, and the lower limit of 1 keeps the size
        // positive if the insets leave no area.
        const double width = std::min(std::max(area.width, 1.0), s.width());
        const double height = std::min(std::max(area.height, 1.0), s.height());
        // Without a usable saved position the card starts in the top right corner of the area.
        double x = area.maxX() - width;
        double y = area.y;
        if (const auto text = store->read(positionKey())) {
            try {
                const Json saved = json::decode(*text);
                // Takes an array of exactly two finite numbers. They are offsets from the area's
                // corner: 100 saved with the area at x 12 gives x 112.
                if (saved.is_array() && saved.size() == 2 && saved[0].is_number() && saved[1].is_number()) {
                    const double dx = saved[0].get<double>();
                    const double dy = saved[1].get<double>();
                    if (std::isfinite(dx) && std::isfinite(dy)) {
                        x = area.x + dx;
                        y = area.y + dy;
                    }
                }
            } catch (const std::exception&) {
                // fallback: a damaged position is no position: the card starts in its first place.
            }
        }
        // The offset may stem from a time when the area or the card had another size, so the
        // result is brought back inside.
        target = OverlayPlacement::clamped({x, y, width, height}, area);
    }
    // Moving the window can call windowDidMove() at once; the flag makes it ignore a move that is
    // the app's own.
    positioning = true;
    setFrame(target);
    positioning = false;
}

// Works on the frame the panel has now, where place() starts again from the saved position.
void RideOverlayCoordinator::clampToScreen()
{
    if (currentMode != OverlayMode::corner || !panelWindow)
        return;
    const auto area = usableArea(screen());
    if (!area)
        return;
    positioning = true;
    setFrame(OverlayPlacement::clamped(frame(), *area));
    positioning = false;
}

void RideOverlayCoordinator::savePosition()
{
    if (!panelWindow)
        return;
    // Measures against the display the window is on, and falls back to screen() if that one is not
    // in the list.
    const QScreen* display = panelWindow->screen() && displays.contains(panelWindow->screen()) ? panelWindow->screen() : screen();
    const auto area = usableArea(display);
    if (!area)
        return;
    const OverlayRect f = frame();
    // The inverse of the sum in place(): x 112 with the area at 12 saves 100. As an offset it
    // still fits after the displays are rearranged.
    Json position = Json::array({f.x - area->x, f.y - area->y});
    store->write(positionKey(), json::encode(position));
}

void RideOverlayCoordinator::windowDidMove()
{
    // The bar has no position of its own to save, and a plain window is placed by the desktop.
    if (positioning || currentMode == OverlayMode::top || !panelWindow || plainWindow)
        return;
    QScreen* display = panelWindow->screen();
    if (!display)
        return;
    const QString id = screenID(display);
    const bool changed = id != chosenScreen;
    // Stored first, because savePosition() files the offset under the chosen display's key.
    storeSelectedScreen(id);
    savePosition();
    // Another display may have another zoom, so the card may need a new size there.
    if (changed)
        render();
}

void RideOverlayCoordinator::resetPosition()
{
    // Removes the entry for the current display and mode only; place() then finds none and uses
    // the first place.
    store->remove(positionKey());
    place();
    render();
}

void RideOverlayCoordinator::chooseDisplay(const QString& id)
{
    for (QScreen* display : displays) {
        if (screenID(display) == id) {
            // Has to precede place(), which finds the display through this choice.
            storeSelectedScreen(id);
            place();
            render();
            return;
        }
    }
}

void RideOverlayCoordinator::render()
{
    // Needs a ride and the setting, and either the app behind or the tray menu open.
    const bool shows = overlayState.snapshot && isVisible && (menuOpen || !appActive());
    if (!shows) {
        if (panelWindow)
            panelWindow->hide();
        return;
    }
    if (!panelWindow)
        makePanel();
    // A change of the lock reaches the window here, as setLocked() only calls render().
    applyWindowFlags();
    // The bar steps aside by fading its view (over 0.15 s, below); the card takes its opacity at once.
    panelWindow->setOpacity(currentMode == OverlayMode::top ? 1.0 : RideOverlaySettings::clampedOpacity(cardOpacity));
    const bool expanded = currentMode == OverlayMode::top && isHovering;
    const QSizeF s = panelSize();
    const OverlayRect old = frame();
    // Compared in whole pixels, as the window keeps them: a wanted width of 300.4 would otherwise
    // differ from 300 at every draw.
    if (std::lround(old.width) != std::lround(s.width()) || std::lround(old.height) != std::lround(s.height())) {
        positioning = true;
        OverlayRect next {old.x, old.y, s.width(), s.height()};
        if (currentMode == OverlayMode::top) {
            // The bar's left edge is worked out anew from the display's centre, so a change of
            // width keeps it centred.
            next.x = notchGeometry().minX();
        } else {
            // With no display the old frame stands in for the area; the middles are then equal and
            // the origin stays.
            const OverlayRect area = usableArea(screen()).value_or(old);
            // The corner nearest the display's corner stays where it is.
            if (old.midX() > area.midX())
                next.x = old.maxX() - s.width();
            // A card from y 900 to 1000 in the lower half that grows to 120 moves to y 880, so its
            // bottom edge holds.
            if (old.midY() > area.midY())
                next.y = old.maxY() - s.height();
        }
        setFrame(next);
        positioning = false;
        if (currentMode == OverlayMode::corner) {
            // Growing can push the card over an edge, so it is clamped first and the corrected
            // position is the one saved.
            clampToScreen();
            savePosition();
        }
    }
    // refresh() counts its second from here, and the panel no longer lags behind the state.
    panelDrawnAt = scheduler.now();
    panelBehind = false;
    // The root is null when the view did not load. The names below must match the properties of
    // the QML root: setProperty() does not stop on an unknown name but adds a dynamic property the
    // view does not see.
    if (QQuickItem* root = panelWindow->rootObject()) {
        const RideNotchGeometry g = notchGeometry();
        root->setProperty("face", QVariant::fromValue(RideOverlayFace::of(*overlayState.snapshot, overlayState.announcement)));
        root->setProperty("snapshot", QVariant::fromValue(*overlayState.snapshot));
        root->setProperty("mode", QString::fromUtf8(toString(currentMode).data()));
        root->setProperty("cornerStyle", QString::fromUtf8(toString(style).data()));
        // panelSize() leaves zoom and scale out for the bar, so its content must not be scaled
        // either.
        root->setProperty("zoom", currentMode == OverlayMode::top ? 1.0 : displayZoom() * cardScale);
        root->setProperty("gap", g.shape.gap);
        root->setProperty("barHeight", g.shape.barHeight);
        root->setProperty("expanded", expanded);
        root->setProperty("leftWidth", OverlayTopGeometry::leftWidth);
        root->setProperty("rightWidth", OverlayTopGeometry::rightWidth);
        root->setProperty("steppedAside", currentMode == OverlayMode::top && isSteppingAside);
        root->setProperty("movable", currentMode == OverlayMode::corner && !plainWindow);
    }
    // Comes last, so the window appears with its size, flags and values already set.
    if (!panelWindow->isVisible()) {
        // The panel draws beside the app's windows all through the ride: they take turns.
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(window))
                WindowFrameTurns::join(quick);
        }
        WindowFrameTurns::join(panelWindow.get());
        panelWindow->show();
    }
}

void RideOverlayCoordinator::trackHover()
{
    const bool onScreen = panelWindow && panelWindow->isVisible();
    if (currentMode != OverlayMode::top || !onScreen) {
        // Clears what the bar left behind after a change of mode or a hide, and draws only if
        // there was something to clear.
        if (isHovering || isSteppingAside) {
            isHovering = false;
            isSteppingAside = false;
            render();
        }
        return;
    }
    const RideNotchGeometry g = notchGeometry();
    const QPointF p = seams.pointer();
    const OverlayRect f = frame();
    // Two pixels of margin on each side, so a pointer resting right at the edge still counts as
    // inside.
    const OverlayRect outer {f.x - 2, f.y - 2, f.width + 4, f.height + 4};
    const bool inside = outer.contains(p.x(), p.y());
    // Hovering starts in the small middle zone but lasts over the whole expanded panel, so the
    // pointer can move down into it.
    if (isHovering) {
        if (inside) {
            if (isSteppingAside) {
                isSteppingAside = false;
                render();
            }
        } else {
            isHovering = false;
            isSteppingAside = false;
            render();
        }
        return;
    }
    // At least 40 wide, even for a narrow gap: with the frame at x 800, a centre offset of 150 and
    // a gap of 30, the zone runs from 930 to 970.
    const double w = std::max(g.shape.gap, 40.0);
    const OverlayRect zone {f.x + g.shape.centerOffset() - w / 2, f.y, w, g.shape.barHeight};
    if (zone.contains(p.x(), p.y())) {
        isHovering = true;
        isSteppingAside = false;
        render();
        return;
    }
    // Over the bar but beside the zone it steps aside, and off the bar it comes back; an unchanged
    // answer draws nothing.
    if (inside != isSteppingAside) {
        isSteppingAside = inside;
        render();
    }
}

void RideOverlayCoordinator::returnToRide()
{
    DeskNotifications::shared().postReturnToRide();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // The panel is excluded by identity as well as by type, since as a plain window it is a
        // Qt::Window too. The first visible window that passes is raised; if none does, only the
        // notification goes out.
        if (window == panelWindow.get() || window->type() != Qt::Window || !window->isVisible())
            continue;
        window->show();
        window->raise();
        window->requestActivate();
        return;
    }
}

} // namespace tarvik
