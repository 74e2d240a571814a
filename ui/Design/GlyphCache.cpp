/*
 * Parses the SVG resources into stroke and fill paths, held in one table keyed by base name. Icon
 * and symbol names are first turned into such a base name, which draw() looks up before it scales
 * the paths to the requested square. A name that fails at either step ends as an empty glyph.
 */
#include "GlyphCache.h"

#include "design/Glyph.h"
#include "design/SystemSymbol.h"
#include "design/VelmoraIcon.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>

namespace tarvik {
namespace {

QPainterPath toPainterPath(const VectorPath& path)
{
    QPainterPath out;
    // Filled areas use the non-zero rule, like the drawings' authoring tools.
    out.setFillRule(Qt::WindingFill);
    // The points are read in Qt's argument order: a quad has its control point and then its end, a
    // cubic two control points and then its end.
    for (const auto& e : path.elements()) {
        const auto& p = e.points;
        switch (e.kind) {
        case PathElement::Kind::move: out.moveTo(p[0].x, p[0].y); break;
        case PathElement::Kind::line: out.lineTo(p[0].x, p[0].y); break;
        case PathElement::Kind::quad: out.quadTo(p[0].x, p[0].y, p[1].x, p[1].y); break;
        case PathElement::Kind::cubic: out.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y); break;
        case PathElement::Kind::close: out.closeSubpath(); break;
        }
    }
    return out;
}

const QHash<QString, GlyphCache::Paths>& all()
{
    // Function-local static: built once, safely, on the first drawing of any icon.
    static const QHash<QString, GlyphCache::Paths> cache = [] {
        QHash<QString, GlyphCache::Paths> out;
        const QDir folder(QStringLiteral(":/qt/qml/Tarvik/Design/icons"));
        for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            // A resource that cannot be opened is left out, so its name later reads as one without
            // a file while the others still load.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = file.readAll();
            // The view borrows the bytes of `text`, so `text` has to stay a named variable until
            // the parse is done.
            const Glyph glyph = Glyph::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
            // Cutting the four characters of ".svg" gives the key: "heart-fill.svg" is stored
            // under "heart-fill".
            out.insert(name.chopped(4), {toPainterPath(glyph.stroke), toPainterPath(glyph.fill)});
        }
        return out;
    }();
    return cache;
}

} // namespace

const GlyphCache::Paths& GlyphCache::glyph(const QString& file)
{
    // Static because a miss returns a reference to it. References to found entries stay valid too,
    // as the table is constant once built.
    static const Paths empty;
    const auto& cache = all();
    const auto it = cache.constFind(file);
    return it == cache.constEnd() ? empty : *it;
}

QString GlyphCache::fileForIcon(const QString& rawValue)
{
    // Parsed only to check the name; a valid raw value is itself the base name of the file.
    const auto icon = parseVelmoraIcon(rawValue.toStdString());
    return icon ? rawValue : QString();
}

QString GlyphCache::fileForSymbol(const QString& symbolName)
{
    const auto file = SystemSymbol::fileFor(symbolName.toStdString());
    return file ? QString::fromUtf8(file->data(), static_cast<qsizetype>(file->size())) : QString();
}

void GlyphCache::draw(QPainter* painter, const QString& file, QPointF topLeft, qreal side, const QColor& color)
{
    const auto& paths = glyph(file);
    if (paths.isEmpty())
        return;
    // The 24-unit box mapped onto the square.
    QTransform toItem;
    // Qt applies the scale to a point before the translation. With side 48 at (10, 20), the point
    // (12, 12) becomes (24, 24) and then (34, 44).
    toItem.translate(topLeft.x(), topLeft.y());
    toItem.scale(side / 24.0, side / 24.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!paths.fill.isEmpty())
        painter->fillPath(toItem.map(paths.fill), color);
    if (!paths.stroke.isEmpty()) {
        // The path is mapped instead of the painter being scaled; otherwise this width would be
        // multiplied by side / 24 as well.
        QPen pen(color, Glyph::strokeWidth(side), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->strokePath(toItem.map(paths.stroke), pen);
    }
    painter->restore();
}

} // namespace tarvik
