/*
 * Lays the visible children out in wrapping rows during the polish step. A change of spacing,
 * children or width only calls polish(), so several changes in one frame are answered by one
 * updatePolish(), which measures the children, sets the implicit size and then places them.
 */
#include "DeskFlow.h"

#include "ride/page/DeskFlowArrangement.h"

namespace tarvik {

DeskFlow::DeskFlow(QQuickItem* parent) : QQuickItem(parent) {}

void DeskFlow::setSpacing(double spacing)
{
    if (spacing == gap)
        return;
    gap = spacing;
    polish();
    emit spacingChanged();
}

void DeskFlow::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange && value.item) {
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    }
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, value);
}

void DeskFlow::geometryChange(const QRectF& next, const QRectF& old)
{
    QQuickItem::geometryChange(next, old);
    // Height is left out: the rows depend on the width alone.
    if (next.width() != old.width())
        polish();
}

void DeskFlow::updatePolish()
{
    std::vector<QQuickItem*> shown;
    std::vector<DeskFlowArrangement::Size> sizes;
    for (auto* child : childItems())
        if (child->isVisible()) {
            shown.push_back(child);
            sizes.push_back({child->implicitWidth(), child->implicitHeight()});
        }
    // Without an explicit width, width() would only echo the implicit width set below, and the
    // rows would be measured against their own last result.
    const std::optional<double> w = widthValid() ? std::optional<double>(width()) : std::nullopt;
    const auto size = DeskFlowArrangement::fits(w, sizes, gap);
    setImplicitSize(size.width, size.height);
    // 1e9 stands in for the missing width, so nothing wraps.
    const auto places = DeskFlowArrangement::places(w ? *w : 1e9, sizes, gap);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->setPosition({places[i].x, places[i].y});
        shown[i]->setSize({sizes[i].width, sizes[i].height});
    }
}

} // namespace tarvik
