#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>

class QPainter;

namespace tarvik {

// Every pictogram of the kit read once per process from its SVG resource, as Qt paths in the
// 24-unit design box. Built on first use; never reloaded.
class GlyphCache {
public:
    struct Paths {
        QPainterPath stroke;
        QPainterPath fill;
        bool isEmpty() const { return stroke.isEmpty() && fill.isEmpty(); }
    };

    // The glyph of an icon file by base name ("heart-fill"); an empty glyph for a name without file.
    static const Paths& glyph(const QString& file);
    // The file for a VelmoraIcon raw value, or for a platform symbol name; empty when neither.
    static QString fileForIcon(const QString& rawValue);
    static QString fileForSymbol(const QString& symbolName);
    // Draws a file's glyph in a side × side square whose top left is `topLeft`: the fill filled,
    // the outline stroked as the icons are. Nothing for a name without file.
    static void draw(QPainter* painter, const QString& file, QPointF topLeft, qreal side, const QColor& color);
};

} // namespace tarvik
