#pragma once

#include "desktop/DesktopControllerRing.h"
#include "devices/ControllerNavigation.h"
#include "foundation/Publisher.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QQuickItem;

namespace tarvik {

class DesktopControllerHighlight;
class Scheduler;

// Lets a rider on the bike drive the window with the trainer's or a handlebar controller's six
// navigation buttons: a glowing ring moves between the controls of the key window, select clicks
// the focused one, up and down scroll long pages, back becomes the Escape key. One for the process,
// main thread only.
//
// Views take part through properties of their own items, read when a button arrives: a visible,
// enabled item at least 4 × 4 points large with `controllerTarget: true` is a target (optionally
// `controllerPrimary` and `controllerCornerRadius`); a visible item with `controllerLayer: N`
// opens layer N for everything inside it, and while any layer above 0 is open only the targets of
// the topmost layer can be reached. Nothing is walked until the first button, so riders without a
// controller pay nothing.
class DesktopControllerNavigator : public QObject {
    Q_OBJECT
    friend struct DesktopControllerNavigatorInternals;
    Q_PROPERTY(bool isActive READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool inUse READ inUse NOTIFY inUseChanged)

public:
    // The window the buttons act on: the focused window when the application has one.
    using WindowSource = std::function<QQuickWindow*()>;

    DesktopControllerNavigator(std::shared_ptr<Scheduler> scheduler, WindowSource keyWindow, QObject* parent = nullptr);
    ~DesktopControllerNavigator() override;
    static DesktopControllerNavigator& shared();

    // True while the focus ring shows.
    bool isActive() const { return active; }
    // False until the first controller button; then true for the rest of the process.
    bool inUse() const { return used; }

    // Subscribes to the buttons of a trainer service, replacing an earlier subscription; null
    // ends listening. The publisher must outlive the subscription or the next `listen`.
    void listen(Publisher<ControllerNavigation>* inputs);
    // One button, as the subscription delivers it; dropped without a visible key window.
    void receive(ControllerNavigation button);
    // Takes the ring down completely and forgets the focus.
    void hide();

    const DesktopControllerRing& ring() const { return state; }

signals:
    void activeChanged();
    void inUseChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        QPointer<QQuickItem> item;
        QRectF frame;
        double cornerRadius = 12;
    };
    struct Walk {
        std::vector<Target> targets;
        std::vector<DesktopControllerRing::Target> ringTargets;
        std::set<DesktopControllerRing::Key> everything;
        DesktopControllerRing::Point middle;
        bool hasTarget = false;
    };

    void perform(ControllerNavigation button, QQuickWindow* window);
    void replay(ControllerNavigation button, QPointer<QQuickWindow> window, int tries);
    Walk walk(QQuickWindow* window);
    void apply(const DesktopControllerRing::Step& step, const Walk& walked, QQuickWindow* window);
    const Target* find(const Walk& walked, DesktopControllerRing::Key key) const;
    void restartIdle();
    void startFollowing(QQuickWindow* window);
    void refresh(double after);
    void rest();
    void setActive(bool value);
    void watch(QQuickWindow* window);
    static DesktopControllerRing::Key serial(QQuickItem* item);
    static void reveal(QQuickItem* item);
    static bool scrollPage(QQuickItem* item, bool down);

    std::shared_ptr<Scheduler> scheduler;
    WindowSource keyWindow;
    bool active = false;
    bool used = false;
    bool pressing = false;
    DesktopControllerRing state;
    QPointer<QQuickWindow> window;
    QPointer<QQuickWindow> watched;
    QPointer<DesktopControllerHighlight> highlight;
    ScheduledWork follow;
    ScheduledWork idle;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::map<DesktopControllerRing::Key, QPointer<QQuickItem>> known;
    Subscription subscription;
};

} // namespace tarvik
