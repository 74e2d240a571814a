/*
 * Hands the item's clocks, colours and mark height to TarvikLogoScript, which computes and draws
 * the frame. No timer runs here: the picture moves only when a property is set.
 */
#include "TarvikLogoMotionItem.h"

#include <QPainter>

namespace tarvik {

TarvikLogoMotionItem::TarvikLogoMotionItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    const QSizeF s = TarvikLogoScript::size(markHeightValue);
    setImplicitSize(s.width(), s.height());
}

void TarvikLogoMotionItem::setMarkHeight(qreal v)
{
    if (v == markHeightValue)
        return;
    markHeightValue = v;
    // The mark height alone changes the implicit size, so this setter does not use the shared
    // set().
    const QSizeF s = TarvikLogoScript::size(v);
    setImplicitSize(s.width(), s.height());
    emit changed();
    update();
}

bool TarvikLogoMotionItem::settled() const
{
    const bool introDone = stillValue || timeValue >= TarvikLogoScript::introSeconds;
    return introDone && (leaveValue < 0 || leaveValue >= TarvikLogoScript::leaveSeconds);
}

TarvikLogoScript::Frame TarvikLogoMotionItem::frame() const
{
    // A negative leave becomes an empty optional, while 0 already counts as leaving, with nothing
    // faded yet.
    return TarvikLogoScript::Frame(stillValue ? 0 : timeValue,
                                   leaveValue >= 0 ? std::optional<double>(leaveValue) : std::nullopt, stillValue);
}

void TarvikLogoMotionItem::paint(QPainter* painter)
{
    const QSizeF s = TarvikLogoScript::size(markHeightValue);
    TarvikLogoScript::draw(*painter, QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), markHeightValue,
                           frame(), inkValue, accentValue);
}

} // namespace tarvik
