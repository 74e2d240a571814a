/*
 * Tracks the host, the pointer, the hover card and the lit highlight for a painted chart, and
 * leaves drawing and hit testing to the virtual draw and pointerChanged. A new host, a new kind or
 * a reload first drops derived data through rebuild, then asks for a repaint. Hover events end in
 * pointerChanged, from which a subclass can call setCard, light and unlight.
 */
#include "DeskRideChartItem.h"

#include "Design/Appearance.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"

#include <QHoverEvent>
#include <QPainter>

namespace tarvik {

DeskRideChartItem::DeskRideChartItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    connect(&Appearance::current(), &Appearance::darkChanged, this, [this] { update(); });
}

QObject* DeskRideChartItem::host() const { return hostObject; }

void DeskRideChartItem::setHost(QObject* next)
{
    if (next == hostObject)
        return;
    hostObject = next;
    relink();
    rebuild();
    update();
    emit hostChanged();
    emit contentChanged();
}

void DeskRideChartItem::setKind(const QString& next)
{
    if (next == kindName)
        return;
    kindName = next;
    rebuild();
    update();
    emit kindChanged();
    emit contentChanged();
}

void DeskRideChartItem::relink()
{
    // Old connections go first, so relinking to the same host does not run each slot twice and an
    // earlier focus stops driving this chart.
    for (const auto& c : links)
        disconnect(c);
    links.clear();
    auto* h = pageHost();
    if (!h)
        return;
    // relink disconnects this very connection while its slot runs; Qt keeps the functor alive
    // until the call returns.
    links.push_back(connect(h, &RidePageHost::loadedChanged, this, [this] {
        relink();
        rebuild();
        update();
        emit contentChanged();
    }));
    if (auto* f = h->focus()) {
        const auto changed = [this] { pageFocusChanged(); };
        links.push_back(connect(f, &RidePageFocus::hoverSecondChanged, this, changed));
        links.push_back(connect(f, &RidePageFocus::highlightChanged, this, changed));
        links.push_back(connect(f, &RidePageFocus::pinnedSecondChanged, this, changed));
        links.push_back(connect(f, &RidePageFocus::selectionChanged, this, changed));
        links.push_back(connect(f, &RidePageFocus::blocksChanged, this, changed));
    }
}

RidePageHost* DeskRideChartItem::pageHost() const
{
    return qobject_cast<RidePageHost*>(hostObject.data());
}

RidePageFocus* DeskRideChartItem::focus() const
{
    auto* h = pageHost();
    return h ? h->focus() : nullptr;
}

const DeskRideContext* DeskRideChartItem::ctx() const
{
    auto* h = pageHost();
    // The address is that of the context the host holds, so fetch it anew for each use instead of
    // storing it.
    return h && h->ctx() ? &*h->ctx() : nullptr;
}

bool DeskRideChartItem::dark() const
{
    return Appearance::current().dark();
}

void DeskRideChartItem::paint(QPainter* painter)
{
    if (width() <= 0 || height() <= 0 || !ctx())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    draw(*painter);
    ++paintCount;
    emit painted();
}

void DeskRideChartItem::hoverAt(double x, double y)
{
    pointer = QPointF(x, y);
    pointerChanged();
}

void DeskRideChartItem::leave()
{
    if (!pointer)
        return;
    pointer.reset();
    pointerChanged();
}

void DeskRideChartItem::setCard(DeskRideChartHover next)
{
    if (next == hover)
        return;
    hover = std::move(next);
    emit cardChanged();
}

void DeskRideChartItem::light(std::vector<RideSecondRange> ranges)
{
    auto* f = focus();
    if (!f)
        return;
    // Copied before the move below, and stored before setHighlight, whose change signal can call
    // pageFocusChanged while this method is still running.
    lit = ranges;
    f->setHighlight(std::move(ranges));
}

void DeskRideChartItem::unlight(bool always)
{
    if (!lit)
        return;
    auto* f = focus();
    // Without `always`, a highlight set by someone else since then differs from `lit` and stays.
    // `lit` is forgotten either way, so a second unlight does nothing.
    if (f && f->highlight() && (always || *f->highlight() == *lit))
        f->setHighlight(std::nullopt);
    lit.reset();
}

void DeskRideChartItem::hoverEnterEvent(QHoverEvent* event)
{
    hoverAt(event->position().x(), event->position().y());
}

void DeskRideChartItem::hoverMoveEvent(QHoverEvent* event)
{
    hoverAt(event->position().x(), event->position().y());
}

void DeskRideChartItem::hoverLeaveEvent(QHoverEvent*)
{
    leave();
}

void DeskRideChartItem::geometryChange(const QRectF& next, const QRectF& old)
{
    QQuickPaintedItem::geometryChange(next, old);
    // A resize moves the plot under a resting pointer, so the hovered item has to be worked out
    // again.
    if (pointer)
        pointerChanged();
}

} // namespace tarvik
