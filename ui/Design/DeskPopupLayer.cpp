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

// A window under covering popups: how many show, and its items covered meanwhile.
struct CoveredWindow {
    int count = 0;
    QList<CoveredItem> covered;
    // Contains no point (an item of no size, the window's): the covered items' shape meanwhile.
    QPointer<QQuickItem> nothing;
};

QHash<const QQuickWindow*, CoveredWindow>& coveredWindows()
{
    static QHash<const QQuickWindow*, CoveredWindow> windows;
    return windows;
}

void cover(QQuickWindow* window)
{
    auto& windows = coveredWindows();
    const bool first = !windows.contains(window);
    CoveredWindow& covered = windows[window];
    if (first)
        QObject::connect(window, &QObject::destroyed, [window] { coveredWindows().remove(window); });
    if (++covered.count > 1)
        return;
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
        if (item->inherits("QQuickOverlay"))
            continue;
        shapeless(item, false);
        for (QQuickItem* child : item->childItems())
            shapeless(child, true);
    }
}

void uncover(QQuickWindow* window)
{
    auto& windows = coveredWindows();
    auto found = windows.find(window);
    if (found == windows.end() || --found->count > 0)
        return;
    const QList<CoveredItem> covered = std::exchange(found->covered, {});
    for (const CoveredItem& was : covered) {
        if (!was.item)
            continue;
        was.item->setContainmentMask(was.mask);
        was.item->setClip(was.clipped);
    }
}

} // namespace

DeskPopupLayer::DeskPopupLayer(QObject* popup)
    : QObject(popup)
    , popup(popup)
{
    // A Popup, Menu, Dialog or Drawer: their visibility and their parent item, read by name
    // (the popup types have no public C++ interface).
    connect(popup, SIGNAL(visibleChanged()), this, SLOT(update()));
    connect(popup, SIGNAL(parentChanged()), this, SLOT(update()));
}

DeskPopupLayer::~DeskPopupLayer()
{
    if (coveredWindow)
        uncover(coveredWindow);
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

int DeskPopupLayer::coveringCount(const QQuickWindow* window)
{
    return coveredWindows().value(window).count;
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
        uncover(coveredWindow);
    coveredWindow = window;
    if (window)
        cover(window);
}

} // namespace tarvik
