/*
 * Multiplies the ancestors' scales into one zoom and emits a change when the product differs from
 * the last. A new parent, here or higher up, rebuilds the subscriptions and then measures, while a
 * new scale only measures.
 */
#include "DeskZoomProbe.h"

#include <cmath>

namespace tarvik {

DeskZoomProbe::DeskZoomProbe(QQuickItem* parent) : QQuickItem(parent)
{
    follow();
}

DeskZoomProbe::~DeskZoomProbe()
{
    for (const auto& c : watched_)
        disconnect(c);
}

void DeskZoomProbe::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        follow();
}

void DeskZoomProbe::follow()
{
    // Old connections go first; otherwise an ancestor that stays in the chain would call measure()
    // twice for one change.
    for (const auto& c : watched_)
        disconnect(c);
    watched_.clear();
    // Any ancestor that scales anew, or moves under another parent, changes the product.
    for (QQuickItem* a = parentItem(); a; a = a->parentItem()) {
        watched_.push_back(connect(a, &QQuickItem::scaleChanged, this, &DeskZoomProbe::measure));
        watched_.push_back(connect(a, &QQuickItem::parentChanged, this, &DeskZoomProbe::follow));
    }
    measure();
}

void DeskZoomProbe::measure()
{
    double z = 1;
    for (QQuickItem* a = parentItem(); a; a = a->parentItem())
        z *= a->scale();
    // Written as !(z > 0) so that NaN is caught along with zero and negative products.
    if (!(z > 0) || !std::isfinite(z))
        z = 1;
    if (z == zoom_)
        return;
    zoom_ = z;
    emit zoomChanged();
}

} // namespace tarvik
