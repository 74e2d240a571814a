/*
 * Turns each controller button into a ring move, a click, a scroll or an Escape key in the focused
 * window. A button goes from the subscription through receive() to perform(), which walks the item
 * tree, lets `state` choose a step from the targets found, and has apply() carry that step out.
 * While the ring shows, a repeating refresh walks the tree again to keep it on its control, and an
 * idle timer puts it to rest. Delayed callbacks hold only a weak reference to `alive`, so one that
 * fires after the navigator is gone does nothing.
 */
#include "DesktopControllerNavigator.h"

#include "DesktopControllerHighlight.h"

#include "foundation/Scheduler.h"
#include "foundation/qt/LiveScheduler.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>

#include <algorithm>

namespace tarvik {

namespace {

using Ring = DesktopControllerRing;

// The key is stored on the item itself, so separate walks recognise the same control.
const char* const serialProperty = "_tarvikControllerSerial";

// The nearest ancestor that scrolls its content (a Flickable, a ListView, a ScrollView's view).
QQuickItem* scroller(QQuickItem* item)
{
    // Starts at the parent, so an item that scrolls its own content is not taken as its own
    // scroller.
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->inherits("QQuickFlickable"))
            return up;
    return nullptr;
}

Ring::Rect ringRect(const QRectF& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

bool darkWindow(const QQuickWindow* window)
{
    return window && window->color().lightnessF() < 0.5;
}

} // namespace

DesktopControllerNavigator::DesktopControllerNavigator(std::shared_ptr<Scheduler> scheduler, WindowSource keyWindow,
                                                       QObject* parent)
    : QObject(parent), scheduler(std::move(scheduler)), keyWindow(std::move(keyWindow))
{
}

DesktopControllerNavigator::~DesktopControllerNavigator()
{
    if (watched)
        watched->removeEventFilter(this);
    // The ring is a child of the window's content item and may already have gone with it; the
    // QPointer is then null and the delete does nothing.
    delete highlight.data();
}

DesktopControllerNavigator& DesktopControllerNavigator::shared()
{
    // Never destroyed: it lives for the process, past the application object.
    static auto* navigator = new DesktopControllerNavigator(std::make_shared<LiveScheduler>(), [] {
        // A focused window that is not a QQuickWindow gives null here, and receive() then drops
        // the button.
        return qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    });
    return *navigator;
}

void DesktopControllerNavigator::listen(Publisher<ControllerNavigation>* inputs)
{
    // The old subscription is dropped before the null check, which is how a null publisher ends
    // listening.
    subscription = Subscription();
    if (!inputs)
        return;
    std::weak_ptr<bool> guard = alive;
    subscription = inputs->subscribe([this, guard](const ControllerNavigation& button) {
        // Each press is carried out at the next turn, as if it came from the system queue.
        scheduler->post([this, guard, button] {
            if (!guard.expired())
                receive(button);
        });
    });
}

void DesktopControllerNavigator::receive(ControllerNavigation button)
{
    QQuickWindow* target = keyWindow ? keyWindow() : nullptr;
    if (!target || !target->isVisible())
        return;
    perform(button, target);
}

void DesktopControllerNavigator::perform(ControllerNavigation button, QQuickWindow* in)
{
    // The first button only switches `used` on and is then replayed, giving views that react to
    // inUseChanged time to mark their targets. `used` must be set before the replay, or perform()
    // would come back here each time.
    if (!used) {
        used = true;
        emit inUseChanged();
        replay(button, in, 20);
        return;
    }
    window = in;
    const Walk walked = walk(in);
    const Ring::Step step = state.handle(button, walked.ringTargets, walked.everything, walked.middle);
    apply(step, walked, in);
    // Must follow apply(), which brings `active` up to date; restartIdle() starts no timer when
    // the ring is down.
    restartIdle();
}

// Looks for a marked item every 0.05 s and performs the button once one appears. Starting with 20
// tries it looks 21 times, about one second in all, and then performs the button even without a
// target. A window destroyed meanwhile drops the button.
void DesktopControllerNavigator::replay(ControllerNavigation button, QPointer<QQuickWindow> in, int tries)
{
    std::weak_ptr<bool> guard = alive;
    scheduler
        ->after(0.05,
                [this, guard, button, in, tries] {
                    if (guard.expired() || !in)
                        return;
                    if (tries <= 0 || walk(in).hasTarget)
                        perform(button, in);
                    else
                        replay(button, in, tries - 1);
                })
        .release();
}

// Goes through the tree depth first with its own stack. Each frame carries what a child inherits:
// the layer, the visible clip area and the rectangle of the nearest marked ancestor. Frames are
// copied, so a change made for one branch does not reach its siblings.
DesktopControllerNavigator::Walk DesktopControllerNavigator::walk(QQuickWindow* in)
{
    Walk walked;
    std::vector<int> openLayers;
    std::vector<Ring::Target> candidates;
    known.clear();
    walked.middle = {in->width() / 2.0, in->height() / 2.0};

    struct Frame {
        QQuickItem* item;
        int layer;
        QRectF clip;
        QRectF enclosingTarget;
    };
    const QRectF windowRect(0, 0, in->width(), in->height());
    std::vector<Frame> stack {{in->contentItem(), 0, windowRect, QRectF()}};
    while (!stack.empty()) {
        Frame at = stack.back();
        stack.pop_back();
        QQuickItem* item = at.item;
        if (!item || item == highlight.data())
            continue;
        const bool visible = item->isVisible();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QVariant layerValue = item->property("controllerLayer");
        if (layerValue.isValid()) {
            at.layer = layerValue.toInt();
            const Ring::Key key = serial(item);
            // Hidden layers and marked items are recorded in `everything` too, although they open
            // no layer and cannot be targets. Their children are not visited.
            walked.everything.insert(key);
            if (visible)
                openLayers.push_back(at.layer);
        }
        if (item->clip())
            at.clip = at.clip.intersected(scene);
        if (item->property("controllerTarget").toBool()) {
            const Ring::Key key = serial(item);
            walked.everything.insert(key);
            walked.hasTarget = true;
            // A control whose own parts carry the mark again (a button around its inner
            // control) counts once.
            const bool repeat = !at.enclosingTarget.isNull() && at.enclosingTarget == scene;
            // The centre decides whether a partly scrolled-out control counts. In a clipping list
            // covering y 0 to 400, a row from 360 to 420 has its centre at 390 and is kept; one
            // from 380 to 440 has it at 410 and is left out.
            if (!repeat && visible && item->isEnabled() && scene.width() >= 4 && scene.height() >= 4 && at.clip.contains(scene.center())) {
                const QVariant radius = item->property("controllerCornerRadius");
                walked.targets.push_back({item, scene, radius.isValid() ? radius.toDouble() : 12.0});
                candidates.push_back({key, ringRect(scene), at.layer, item->property("controllerPrimary").toBool()});
                known[key] = item;
            }
            at.enclosingTarget = scene;
        }
        if (!visible)
            continue;
        const QList<QQuickItem*> children = item->childItems();
        // Children in their given order: pushed in reverse onto the stack.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({*it, at.layer, at.clip, at.enclosingTarget});
    }
    // `targets` keeps the candidates of every layer; only `ringTargets` is narrowed by the open
    // layers.
    walked.ringTargets = Ring::reachable(candidates, openLayers);
    return walked;
}

// The result points into `walked` and is valid only as long as that walk. It is null when the key
// was not among the walk's targets.
const DesktopControllerNavigator::Target* DesktopControllerNavigator::find(const Walk& walked, Ring::Key key) const
{
    for (const Target& t : walked.targets)
        if (t.item && t.item->property(serialProperty).toLongLong() == key)
            return &t;
    return nullptr;
}

void DesktopControllerNavigator::apply(const Ring::Step& step, const Walk& walked, QQuickWindow* in)
{
    setActive(state.isActive);
    const Target* target = find(walked, step.key);
    using Kind = Ring::Step::Kind;
    switch (step.kind) {
    case Kind::focus:
        if (!target)
            return;
        // Scrolling moves the item, so the frame measured by the walk may be stale afterwards.
        // That is why the rectangle is mapped again for show() below.
        reveal(target->item);
        // The ring lives inside one window's content, so moving to another window needs a new one.
        if (!highlight || highlight->window() != in) {
            delete highlight.data();
            highlight = new DesktopControllerHighlight(in->contentItem());
        }
        highlight->show(target->item->mapRectToScene(QRectF(0, 0, target->item->width(), target->item->height())),
                        target->cornerRadius, darkWindow(in));
        startFollowing(in);
        return;
    case Kind::redraw:
        if (target && highlight)
            highlight->show(target->frame, target->cornerRadius, darkWindow(in));
        return;
    case Kind::press:
        if (target && target->item->window()) {
            QQuickWindow* host = target->item->window();
            const QPointF centre = target->item->mapToScene(QPointF(target->item->width() / 2, target->item->height() / 2));
            const QPointF global = host->mapToGlobal(centre);
            // Straight to the window, so the mouse watch does not take it for the rider's mouse.
            pressing = true;
            // The events go out synchronously, so `pressing` is true exactly while the window
            // handles them and eventFilter() does not hide the ring.
            QMouseEvent down(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(host, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QCoreApplication::sendEvent(host, &up);
            pressing = false;
        }
        // A later walk picks up what the click changed, such as a layer that opened or a control
        // that vanished.
        refresh(0.35);
        return;
    case Kind::page: {
        // At the end of the page, or without a scroller, nothing moves and the step ends here.
        if (!target || !scrollPage(target->item, step.down))
            return;
        std::weak_ptr<bool> guard = alive;
        const Ring::Key from = step.key;
        const bool down = step.down;
        scheduler
            ->after(0.15,
                    [this, guard, from, down] {
                        if (guard.expired() || !window)
                            return;
                        QQuickWindow* in = window;
                        // Scrolling changed which controls lie inside the clip, so the move from
                        // the old key needs fresh targets, not those in `walked`.
                        const Walk again = walk(in);
                        const Ring::Step next = state.move(from, down ? ControllerNavigation::down : ControllerNavigation::up,
                                                           again.ringTargets, true);
                        apply(next, again, in);
                    })
            .release();
        return;
    }
    case Kind::none:
        return;
    case Kind::hide:
        if (highlight)
            highlight->conceal();
        return;
    case Kind::back: {
        // The focus is forgotten and the mouse watch removed before the window reacts to Escape.
        hide();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(in, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(in, &up);
        return;
    }
    }
}

// Each button restarts the four seconds. The periodic refresh does not come through here, so
// following a control does not keep the ring awake.
void DesktopControllerNavigator::restartIdle()
{
    idle.cancel();
    if (!active)
        return;
    std::weak_ptr<bool> guard = alive;
    idle = scheduler->after(4, [this, guard] {
        if (!guard.expired())
            rest();
    });
}

void DesktopControllerNavigator::startFollowing(QQuickWindow* in)
{
    // One repeating timer is enough; later focus steps find it running and only update the watched
    // window.
    if (!follow.holdsWork()) {
        std::weak_ptr<bool> guard = alive;
        follow = scheduler->every(0.2, [this, guard] {
            if (!guard.expired())
                refresh(0);
        });
    }
    watch(in);
}

// The window is chosen when the delay ends, not when it is asked for. Without a focused window the
// last one used is kept, so the ring stays while that window is visible. A refresh still pending
// when the ring goes down stops at the `active` check.
void DesktopControllerNavigator::refresh(double after)
{
    std::weak_ptr<bool> guard = alive;
    scheduler
        ->after(after,
                [this, guard] {
                    if (guard.expired() || !active)
                        return;
                    QQuickWindow* in = keyWindow ? keyWindow() : nullptr;
                    if (!in)
                        in = window;
                    if (!in || !in->isVisible()) {
                        hide();
                        return;
                    }
                    window = in;
                    const Walk walked = walk(in);
                    apply(state.refresh(walked.ringTargets, walked.middle), walked, in);
                })
        .release();
}

// Lighter than hide(): the focused key and the mouse watch are kept, and only the ring and the
// timers stop.
void DesktopControllerNavigator::rest()
{
    state.isActive = false;
    setActive(false);
    if (highlight)
        highlight->conceal();
    follow.cancel();
    idle.cancel();
}

void DesktopControllerNavigator::hide()
{
    state.focused.reset();
    state.isActive = false;
    rest();
    if (watched) {
        watched->removeEventFilter(this);
        // Must be cleared along with the filter: watch() returns early for a window it already
        // watches and would not install the filter again.
        watched = nullptr;
    }
}

// Called for every step, but signals only a real change.
void DesktopControllerNavigator::setActive(bool value)
{
    if (value == active)
        return;
    active = value;
    emit activeChanged();
}

void DesktopControllerNavigator::watch(QQuickWindow* in)
{
    if (watched == in)
        return;
    if (watched)
        watched->removeEventFilter(this);
    watched = in;
    if (in)
        in->installEventFilter(this);
}

bool DesktopControllerNavigator::eventFilter(QObject* object, QEvent* event)
{
    if (object == watched && !pressing) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            // The rider took the mouse: the ring goes and the focus is forgotten; the event
            // itself goes on.
            hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(object, event);
}

// Counts up from 1 and does not reuse a number. An item's address would not do as a key, since a
// new item can get the address of a destroyed one.
DesktopControllerRing::Key DesktopControllerNavigator::serial(QQuickItem* item)
{
    static Ring::Key count = 0;
    const QVariant kept = item->property(serialProperty);
    if (kept.isValid())
        return kept.toLongLong();
    const Ring::Key next = ++count;
    item->setProperty(serialProperty, QVariant::fromValue<qlonglong>(next));
    return next;
}

// Scrolls the nearest scroller vertically, just far enough to show the item with 16 points to
// spare. With contentY 100 and height 400, an item from 520 to 560 becomes 504 to 576; its bottom
// lies below 500, so contentY becomes 576 - 400 = 176.
void DesktopControllerNavigator::reveal(QQuickItem* item)
{
    QQuickItem* view = scroller(item);
    if (!view)
        return;
    auto* content = view->property("contentItem").value<QQuickItem*>();
    if (!content)
        return;
    QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height())).adjusted(0, -16, 0, 16);
    const double y = view->property("contentY").toDouble();
    const double height = view->height();
    const double contentHeight = view->property("contentHeight").toDouble();
    double target = y;
    if (r.top() < y)
        target = r.top();
    else if (r.bottom() > y + height)
        target = r.bottom() - height;
    // The inner max keeps the upper bound at 0 when the content is shorter than the view;
    // std::clamp needs its bounds in order.
    target = std::clamp(target, 0.0, std::max(contentHeight - height, 0.0));
    if (target != y)
        view->setProperty("contentY", target);
}

// Moves by 70 % of the view height, so part of the old page stays visible. With height 600 and
// content 1500 the end is 900: going down from 600 aims at 1020 and stops at 900, and the next
// call returns false because nothing would move.
bool DesktopControllerNavigator::scrollPage(QQuickItem* item, bool down)
{
    QQuickItem* view = scroller(item);
    if (!view)
        return false;
    const double y = view->property("contentY").toDouble();
    const double height = view->height();
    const double step = 0.7 * height;
    const double end = std::max(view->property("contentHeight").toDouble() - height, 0.0);
    const double target = std::clamp(down ? y + step : y - step, 0.0, end);
    if (target == y)
        return false;
    view->setProperty("contentY", target);
    return true;
}

} // namespace tarvik
