/*
 * Finds the scroll view around an item, works out the position that shows the item, and can move
 * the view there. The result of scrollView() feeds contentYShowing(), whose value isAt() and
 * jump() take; a null view or item is accepted at each step.
 */
#include "KitFocusScroll.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace tarvik {

QQuickItem* KitFocusScroll::scrollView(QQuickItem* item)
{
    // A view that cannot be dragged, or whose content fits, is passed over so that an outer one
    // can still be found.
    for (QQuickItem* above = item ? item->parentItem() : nullptr; above; above = above->parentItem())
        if (above->inherits("QQuickFlickable") && above->property("contentHeight").toDouble() > above->height() &&
            above->property("interactive").toBool())
            return above;
    return nullptr;
}

double KitFocusScroll::contentYShowing(QQuickItem* view, QQuickItem* item)
{
    const double now = view ? view->property("contentY").toDouble() : 0;
    if (!view || !item)
        return now;
    const QRectF shown = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
    double to = now;
    // `shown` is in the view's coordinates, where 0 is the visible top edge. In a view 100 high at
    // contentY 50, an item from 90 to 120 gives 50 + 120 - 100 = 70.
    if (shown.top() < 0 || shown.height() > view->height())
        to = now + shown.top();
    else if (shown.bottom() > view->height())
        to = now + shown.bottom() - view->height();
    // The origin is not always 0, as a ListView may shift it, so both bounds start from it.
    const double top = view->property("originY").toDouble() - view->property("topMargin").toDouble();
    const double end = view->property("originY").toDouble() + view->property("contentHeight").toDouble() +
                       view->property("bottomMargin").toDouble() - view->height();
    // Content shorter than the view puts `end` above `top`, and std::clamp needs its low bound not
    // to exceed the high one.
    return std::clamp(to, top, std::max(top, end));
}

bool KitFocusScroll::isAt(QQuickItem* view, double contentY)
{
    return !view || std::abs(view->property("contentY").toDouble() - contentY) < 0.5;
}

void KitFocusScroll::jump(QQuickItem* view, double contentY)
{
    if (view)
        view->setProperty("contentY", contentY);
}

} // namespace tarvik
