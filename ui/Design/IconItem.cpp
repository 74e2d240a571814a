/*
 * Turns the name or symbol into a glyph file when either changes, and paints from that stored
 * file. Setters ignore an equal value, which spares needless signals and repaints.
 */
#include "IconItem.h"

#include "GlyphCache.h"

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
    // A non-empty name wins even when it is unknown; the symbol is not tried as a fallback.
    const QString next = !nameValue.isEmpty() ? GlyphCache::fileForIcon(nameValue) : GlyphCache::fileForSymbol(symbolValue);
    if (next != file) {
        // known() reads `file`, so its old answer is taken before the assignment. Going from one
        // drawable icon to another emits nothing.
        const bool wasKnown = known();
        file = next;
        if (wasKnown != known())
            emit knownChanged();
    }
    update();
}

void IconItem::paint(QPainter* painter)
{
    // The icon sits centred in its size × size square.
    const qreal side = sizeValue;
    // With size 16, a 40 × 30 item gets its icon at (12, 7). An item smaller than the size gets
    // negative offsets and stays centred.
    GlyphCache::draw(painter, file, {(width() - side) / 2, (height() - side) / 2}, side, colorValue);
}

} // namespace tarvik
