#include "DeskPopupLayer.h"

#include <QHash>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace tarvik {

namespace {

// An item of the window's content under covering popups, with what it had before.
struct CoveredItem {
    QPointer<QQuickItem> item;
    bool clipped = false;
    QPointer<QObject> mask;
};

// A window under covering popups: the layers of those that show, and its items covered meanwhile.
struct CoveredWindow {
    QList<QPointer<DeskPopupLayer>> layers;
    QList<CoveredItem> covered;
    // Contains no point (an item of no size, the window's): the covered items' shape meanwhile.
    QPointer<QQuickItem> nothing;
};

QHash<const QQuickWindow*, CoveredWindow>& coveredWindows()
{
    static QHash<const QQuickWindow*, CoveredWindow> windows;
    return windows;
}

// Every item covered gets its own clip and shape back.
void restore(CoveredWindow& covered)
{
    const QList<CoveredItem> items = std::exchange(covered.covered, {});
    for (const CoveredItem& was : items) {
        if (!was.item)
            continue;
        was.item->setContainmentMask(was.mask);
        was.item->setClip(was.clipped);
    }
}

// The window's items covered as its showing layers ask, afresh.
void apply(QQuickWindow* window)
{
    auto& windows = coveredWindows();
    auto found = windows.find(window);
    if (found == windows.end())
        return;
    CoveredWindow& covered = *found;
    restore(covered);
    covered.layers.removeAll(nullptr);
    if (covered.layers.isEmpty())
        return;
    // What every showing layer spares.
    QQuickItem* spared = covered.layers.front()->spares();
    for (const auto& layer : std::as_const(covered.layers)) {
        if (layer->spares() != spared)
            spared = nullptr;
    }
    if (!covered.nothing) {
        covered.nothing = new QQuickItem;
        covered.nothing->setParent(window);
    }
    // Everything but the overlay, which holds the popups (and their dimmers) themselves. An item
    // that contains no point takes no event itself, nor do its own handlers; one that also clips
    // hands none on to its items either. Unlike a disabled one it keeps its looks and its keys.
    // A window's own content item keeps its clip: the menu bar hangs above it, outside it, so
    // it would clip the menu bar away; its items clip instead.
    const auto shapeless = [&covered](QQuickItem* item, bool clip) {
        covered.covered << CoveredItem {item, item->clip(), item->containmentMask()};
        if (clip)
            item->setClip(true);
        item->setContainmentMask(covered.nothing);
    };
    for (QQuickItem* item : window->contentItem()->childItems()) {
        if (item->inherits("QQuickOverlay") || item == spared)
            continue;
        shapeless(item, false);
        for (QQuickItem* child : item->childItems()) {
            if (child != spared)
                shapeless(child, true);
        }
    }
}

void cover(QQuickWindow* window, DeskPopupLayer* layer)
{
    auto& windows = coveredWindows();
    const bool first = !windows.contains(window);
    CoveredWindow& covered = windows[window];
    if (first)
        QObject::connect(window, &QObject::destroyed, [window] { coveredWindows().remove(window); });
    covered.layers << layer;
    apply(window);
}

void uncover(QQuickWindow* window, DeskPopupLayer* layer)
{
    auto& windows = coveredWindows();
    auto found = windows.find(window);
    if (found == windows.end())
        return;
    found->layers.removeAll(layer);
    apply(window);
}

} // namespace

DeskPopupLayer::DeskPopupLayer(QObject* popup)
    : QObject(popup), popup(popup)
{
    // A Popup, Menu, Dialog or Drawer: their visibility and their parent item, read by name
    // (the popup types have no public C++ interface).
    connect(popup, SIGNAL(visibleChanged()), this, SLOT(update()));
    connect(popup, SIGNAL(parentChanged()), this, SLOT(update()));
}

DeskPopupLayer::~DeskPopupLayer()
{
    if (coveredWindow)
        uncover(coveredWindow, this);
}

DeskPopupLayer* DeskPopupLayer::qmlAttachedProperties(QObject* popup)
{
    return new DeskPopupLayer(popup);
}

void DeskPopupLayer::setCovers(bool covers)
{
    if (covers == coversValue)
        return;
    coversValue = covers;
    update();
    emit coversChanged();
}

void DeskPopupLayer::setSpares(QQuickItem* item)
{
    if (item == sparesValue)
        return;
    sparesValue = item;
    if (coveredWindow)
        apply(coveredWindow);
    emit sparesChanged();
}

int DeskPopupLayer::coveringCount(const QQuickWindow* window)
{
    return int(coveredWindows().value(window).layers.size());
}

QQuickWindow* DeskPopupLayer::popupWindow() const
{
    auto* parent = popup->property("parent").value<QQuickItem*>();
    return parent ? parent->window() : nullptr;
}

void DeskPopupLayer::update()
{
    QQuickWindow* window = coversValue && popup->property("visible").toBool() ? popupWindow() : nullptr;
    if (window == coveredWindow)
        return;
    if (coveredWindow)
        uncover(coveredWindow, this);
    coveredWindow = window;
    if (!window)
        return;
    cover(window, this);
    // A popup that closes on Escape and has no keyboard of its own would leave the key to
    // whatever held it before (an item beneath, even a hidden one), so Escape would leave it
    // open and the next click beside it would only close it: it takes the keyboard as it shows.
    // Closing hands it back to the window.
    constexpr int closeOnEscape = 0x10;
    if (!popup->property("focus").toBool() && (popup->property("closePolicy").toInt() & closeOnEscape) != 0)
        QMetaObject::invokeMethod(popup, "forceActiveFocus", Q_ARG(Qt::FocusReason, Qt::PopupFocusReason));
}

} // namespace tarvik
