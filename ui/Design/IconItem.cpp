#include "IconItem.h"

#include "GlyphCache.h"

#include "design/Glyph.h"

#include <QPainter>

namespace tarvik {

IconItem::IconItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(sizeValue, sizeValue);
}

void IconItem::setName(const QString& name)
{
    if (name == nameValue)
        return;
    nameValue = name;
    emit nameChanged();
    resolveFile();
}

void IconItem::setSymbol(const QString& symbol)
{
    if (symbol == symbolValue)
        return;
    symbolValue = symbol;
    emit symbolChanged();
    resolveFile();
}

void IconItem::setSize(qreal size)
{
    if (size == sizeValue)
        return;
    sizeValue = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void IconItem::setColor(const QColor& color)
{
    if (color == colorValue)
        return;
    colorValue = color;
    emit colorChanged();
    update();
}

void IconItem::resolveFile()
{
    const QString next = !nameValue.isEmpty() ? GlyphCache::fileForIcon(nameValue) : GlyphCache::fileForSymbol(symbolValue);
    if (next != file) {
        const bool wasKnown = known();
        file = next;
        if (wasKnown != known())
            emit knownChanged();
    }
    update();
}

void IconItem::paint(QPainter* painter)
{
    if (file.isEmpty())
        return;
    const auto& glyph = GlyphCache::glyph(file);
    if (glyph.isEmpty())
        return;
    // The icon sits centred in its size × size square, the 24-unit box mapped onto it.
    const qreal side = sizeValue;
    const qreal left = (width() - side) / 2, top = (height() - side) / 2;
    QTransform toItem;
    toItem.translate(left, top);
    toItem.scale(side / 24.0, side / 24.0);
    painter->setRenderHint(QPainter::Antialiasing);
    if (!glyph.fill.isEmpty())
        painter->fillPath(toItem.map(glyph.fill), colorValue);
    if (!glyph.stroke.isEmpty()) {
        QPen pen(colorValue, Glyph::strokeWidth(side), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->strokePath(toItem.map(glyph.stroke), pen);
    }
}

} // namespace tarvik
