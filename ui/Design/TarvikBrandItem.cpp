/*
 * Maps the form and piece strings to TarvikBrand's drawing calls and keeps the implicit size in
 * step with them. Every setter goes through set(), which recomputes the size before it signals and
 * asks for a repaint.
 */
#include "TarvikBrandItem.h"

#include "TarvikBrand.h"

#include <QPainter>

namespace tarvik {

TarvikBrandItem::TarvikBrandItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // set() skips equal values, so the defaults need this call to get an implicit size.
    updateSize();
}

void TarvikBrandItem::updateSize()
{
    if (formValue == QLatin1String("lockup")) {
        const QSizeF s = TarvikBrand::lockupSize(sizeValue);
        setImplicitSize(s.width(), s.height());
    } else if (formValue == QLatin1String("wordmark")) {
        const double u = sizeValue / 700;
        setImplicitSize(3169 * u, 880 * u);
    } else {
        // Any unknown form counts as a mark. The default size of 30 gives a width of 30 * 128 /
        // 142, about 27.
        setImplicitSize(sizeValue * TarvikBrand::markWidth / TarvikBrand::markHeight, sizeValue);
    }
}

void TarvikBrandItem::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (formValue == QLatin1String("lockup")) {
        const QSizeF s = TarvikBrand::lockupSize(sizeValue);
        // The lockup and the wordmark are drawn at `size` and only centred; a larger or smaller
        // item does not rescale them.
        TarvikBrand::drawLockup(*painter, QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), sizeValue,
                                inkValue, accentValue);
        return;
    }
    if (formValue == QLatin1String("wordmark")) {
        const double u = sizeValue / 700;
        TarvikBrand::drawWordmark(*painter, QPointF((width() - 3169 * u) / 2, (height() - 880 * u) / 2), sizeValue,
                                  inkValue, accentValue);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(accentValue);
    const QRectF rect(0, 0, width(), height());
    if (pieceValue.isEmpty()) {
        painter->drawPath(TarvikBrand::markIn(rect));
        return;
    }
    // Any other non-empty name draws the body.
    const TarvikBrand::Piece p = pieceValue == QLatin1String("arc")    ? TarvikBrand::Piece::arc
                                 : pieceValue == QLatin1String("leaf") ? TarvikBrand::Piece::leaf
                                                                       : TarvikBrand::Piece::body;
    painter->drawPath(TarvikBrand::markIn(rect, &p));
}

} // namespace tarvik
