#include "DeskPopupLayer.h"

#include <QHash>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

namespace tarvik {

namespace {

// A window under covering popups: how many show, and the items disabled meanwhile.
struct CoveredWindow {
    int count = 0;
    QList<QPointer<QQuickItem>> disabled;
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
    // Everything but the overlay, which holds the popups (and their dimmers) themselves.
    for (QQuickItem* item : window->contentItem()->childItems()) {
        if (item->inherits("QQuickOverlay") || !item->isEnabled())
            continue;
        item->setEnabled(false);
        covered.disabled << item;
    }
}

void uncover(QQuickWindow* window)
{
    auto& windows = coveredWindows();
    auto found = windows.find(window);
    if (found == windows.end() || --found->count > 0)
        return;
    const QList<QPointer<QQuickItem>> disabled = std::exchange(found->disabled, {});
    for (const QPointer<QQuickItem>& item : disabled) {
        if (item)
            item->setEnabled(true);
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
