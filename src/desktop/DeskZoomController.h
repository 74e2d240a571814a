#pragma once

#include "desktop/DeskZoomState.h"
#include "foundation/KeyValueStore.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The display a window is on, as the zoom sees it.
struct DeskZoomDisplay {
    std::string id;
    std::string name;
    double automaticZoom = 1.0;
    friend bool operator==(const DeskZoomDisplay&, const DeskZoomDisplay&) = default;
};

// The interface zoom of the main window: one zoom state fed with the window's display and size,
// the zoom operations for the pages and menus, and every accepted choice handed to `persist`.
// Uses no windowing service. Main thread only.
class DeskZoomController : public QObject {
    Q_OBJECT
    Q_PROPERTY(double level READ level NOTIFY stateChanged)
    Q_PROPERTY(double effective READ effective NOTIFY stateChanged)
    Q_PROPERTY(bool isLimited READ isLimited NOTIFY stateChanged)
    Q_PROPERTY(bool isAutomatic READ isAutomatic NOTIFY stateChanged)
    Q_PROPERTY(bool canZoomIn READ canZoomIn NOTIFY stateChanged)
    Q_PROPERTY(bool canZoomOut READ canZoomOut NOTIFY stateChanged)
    Q_PROPERTY(int changes READ changes NOTIFY changesChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayChanged)

public:
    // "desktop.zoom": a JSON object from display identifier to factor.
    static constexpr const char* key = "desktop.zoom";
    using Persist = std::function<void(const std::map<std::string, double>&)>;

    DeskZoomController(KeyValueStore& defaults, std::optional<double> forced, Persist persist, QObject* parent = nullptr);

    // The stored choices; an unreadable entry (not an object, any value not a number) is none.
    static std::map<std::string, double> readOverrides(KeyValueStore& defaults);
    static void writeOverrides(KeyValueStore& defaults, const std::map<std::string, double>& overrides);

    const std::optional<DeskZoomDisplay>& display() const { return shown; }
    int changes() const { return changeCount; }
    DeskZoomState::Size windowSize() const { return state.windowSize; }
    double level() const { return state.level(); }
    double effective() const { return state.effective(); }
    bool isLimited() const { return state.isLimited(); }
    bool isAutomatic() const;
    bool canZoomIn() const { return state.largestReachable() > state.effective() + 0.005; }
    bool canZoomOut() const { return state.effective() > 0.751; }
    const std::map<std::string, double>& overrides() const { return state.overrides; }
    QString displayName() const { return shown ? QString::fromStdString(shown->name) : QString(); }

    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // None: back to the display's automatic zoom. Nothing is stored without a display.
    void set(std::optional<double> factor);
    Q_INVOKABLE void setLevel(double factor) { set(factor); }
    Q_INVOKABLE void resetLevel() { set(std::nullopt); }
    void update(const std::optional<DeskZoomDisplay>& display);
    void update(DeskZoomState::Size windowSize);

signals:
    void stateChanged();
    void changesChanged();
    void displayChanged();

protected:
    void setPersist(Persist value) { persist = std::move(value); }

private:
    DeskZoomState state;
    std::optional<DeskZoomDisplay> shown;
    int changeCount = 0;
    Persist persist;
};

} // namespace tarvik
