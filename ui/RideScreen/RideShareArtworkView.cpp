/*
 * Draws a share sheet's artwork in a Quick item and repaints when that sheet reports a change. The
 * view keeps no copy of the picture's state: setSheet swaps the subscription, and paint reads the
 * artwork afresh from the current sheet.
 */
#include "RideShareArtworkView.h"

#include "RideShareSheet.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {

RideShareArtworkView::RideShareArtworkView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RideShareArtworkView::setSheet(RideShareSheet* sheet)
{
    if (sheet == sheetValue)
        return;
    disconnect(changes);
    sheetValue = sheet;
    if (sheet)
        changes = connect(sheet, &RideShareSheet::changed, this, [this] {
            // Also sent for changes within the sheet, because canvasHeight shares this signal and
            // follows the format.
            emit sheetChanged();
            update();
        });
    emit sheetChanged();
    update();
}

void RideShareArtworkView::setCornerRadius(qreal r)
{
    if (r == radius)
        return;
    radius = r;
    emit cornerRadiusChanged();
    update();
}

qreal RideShareArtworkView::canvasHeight() const
{
    return sheetValue ? RideShareArtwork::canvas(sheetValue->artwork().format).height() : 640;
}

void RideShareArtworkView::paint(QPainter* painter)
{
    if (!sheetValue)
        return;
    const RideShareArtwork& art = sheetValue->artwork();
    const QSizeF canvas = RideShareArtwork::canvas(art.format);
    // The smaller ratio wins so the whole canvas fits: a 180 × 400 item showing a 360 × 640 story
    // gets min(0.625, 0.5) = 0.5 and fills 180 × 320.
    const double s = std::min(height() / canvas.height(), width() / canvas.width());
    painter->save();
    if (radius > 0) {
        // A clipping item only cuts square corners; the rounded ones are cut here.
        QPainterPath corners;
        corners.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(corners);
    }
    // Scaled after the clip is set, so the radius stays in item units.
    painter->scale(s, s);
    art.draw(*painter);
    painter->restore();
}

} // namespace tarvik
