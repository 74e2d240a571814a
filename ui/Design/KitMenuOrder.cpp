#include "KitMenuOrder.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Enough for any menu; stops a chain that never comes round.
constexpr int mostRows = 512;

// Every item the focus chain visits from `from` until it comes round, `from` first when it is in
// the chain itself.
QList<QQuickItem*> chainFrom(QQuickItem* from)
{
    QList<QQuickItem*> rows;
    QQuickItem* at = from->activeFocusOnTab() ? from : from->nextItemInFocusChain(true);
    while (at && !rows.contains(at) && rows.size() < mostRows) {
        rows.push_back(at);
        at = at->nextItemInFocusChain(true);
    }
    return rows;
}

} // namespace

QQuickItem* KitMenuOrder::next(QQuickItem* from, bool forward)
{
    if (!from)
        return nullptr;
    QList<QQuickItem*> rows = chainFrom(from);
    if (rows.isEmpty())
        return nullptr;
    // Rows whose tops lie within half a point are on one line.
    std::stable_sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToScene(QPointF(0, 0));
        const QPointF pb = b->mapToScene(QPointF(0, 0));
        if (std::abs(pa.y() - pb.y()) >= 0.5)
            return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    const qsizetype at = rows.indexOf(from);
    if (at < 0)
        return forward ? rows.front() : rows.back();
    if (rows.size() == 1)
        return nullptr;
    const qsizetype count = rows.size();
    return rows[(at + (forward ? 1 : count - 1)) % count];
}

bool KitMenuOrder::step(QQuickItem* from, bool forward)
{
    QQuickItem* to = next(from, forward);
    if (!to)
        return false;
    to->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tarvik
