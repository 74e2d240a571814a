/*
 * Feeds the zoom controller from one tracked window and keeps the chosen zooms in the settings
 * store. Window and screen signals lead to refresh(), which updates the backend's header and then
 * passes the display and window size to the base class. Choices come back through the persist
 * callback set in the constructor.
 */
#include "DeskZoom.h"

#include "DeskWindowFacts.h"

#include "storage/UserDefaultsKeyValueStore.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QScreen>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(zoomTrackerLog, "tarvik.desktop")

} // namespace

// The base class is initialised before the members, so it reads *store while the pointer is still
// set; only then is it moved into defaults.
DeskZoom::DeskZoom(std::shared_ptr<KeyValueStore> store, QObject* parent)
    : DeskZoomController(*store, std::nullopt, {}, parent), defaults(std::move(store))
{
    setPersist([this](const std::map<std::string, double>& overrides) {
        try {
            writeOverrides(*defaults, overrides);
        } catch (const std::exception& error) {
            // A failed write is only logged and must not escape the callback; zoomChanged follows
            // either way.
            qCWarning(zoomTrackerLog) << "zoom choice not kept:" << error.what();
        }
        emit zoomChanged();
    });
}

DeskZoom& DeskZoom::shared()
{
    // One per process, for every engine, kept for the process.
    static DeskZoom* instance = new DeskZoom(UserDefaultsKeyValueStore::standard());
    return *instance;
}

DeskZoom* DeskZoom::create(QQmlEngine*, QJSEngine*)
{
    DeskZoom* instance = &shared();
    // Without this the QML engine would take ownership and delete an instance that other engines
    // still use.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

void DeskZoom::track(QWindow* given)
{
    if (given == window)
        return;
    // The screen connections hang on the application, not on the window, so they would pile up
    // with every new window if they were not cut here.
    for (const auto& connection : observers)
        disconnect(connection);
    observers.clear();
    window = given;
    if (!given)
        return; // the last display and size stay
    const auto again = [this] { refresh(); };
    observers.push_back(connect(given, &QWindow::widthChanged, this, again));
    observers.push_back(connect(given, &QWindow::heightChanged, this, again));
    observers.push_back(connect(given, &QWindow::screenChanged, this, again));
    observers.push_back(connect(given, &QWindow::visibilityChanged, this, again));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        observers.push_back(connect(app, &QGuiApplication::screenAdded, this, again));
        observers.push_back(connect(app, &QGuiApplication::screenRemoved, this, again));
    }
    // The signals report only later changes, so the window's present screen and size are read once
    // now.
    refresh();
}

void DeskZoom::refresh()
{
    // The QPointer turns null when the window is destroyed, yet the application's screen signals
    // can still arrive here.
    if (!window)
        return;
    // The backend hears of the window with every request; none while it is on no screen.
    const auto facts = DeskWindowFacts::of(window);
    VelmoraDisplay::setLatest(facts ? facts->header() : std::nullopt);
    QScreen* screen = window->screen();
    std::optional<DeskDisplay> display;
    if (screen)
        display = DeskDisplay::of(*screen);
    update(display, DeskZoomState::Size {double(window->width()), double(window->height())});
}

void DeskZoom::update(const std::optional<DeskDisplay>& display, DeskZoomState::Size windowSize)
{
    // This two-argument update hides the base class's overloads, hence the qualified calls.
    if (display)
        DeskZoomController::update(DeskZoomDisplay {display->id, display->name, display->automaticZoom});
    else
        DeskZoomController::update(std::optional<DeskZoomDisplay>());
    DeskZoomController::update(windowSize);
}

// Needs neither the tracker nor a window. With an automatic zoom of 1.25 and a stored 1.5 the
// result is 1.5; with no entry for the display it is 1.25, and a null screen gives 1.0.
double DeskZoom::level(QScreen* screen, KeyValueStore& defaults)
{
    if (!screen)
        return 1.0;
    const DeskDisplay display = DeskDisplay::of(*screen);
    const auto overrides = readOverrides(defaults);
    const auto found = overrides.find(display.id);
    return found != overrides.end() ? found->second : display.automaticZoom;
}

} // namespace tarvik
