/*
 * Builds the outlines of the mark and the word once and hands out references to them, which the
 * drawing calls then scale and fill. mark() and word() keep them in function-local statics, so the
 * first call pays for the construction and later ones are cheap. The mark lives in its own 128 by
 * 142 box and the word in font units; markIn and drawWordmark map each into the caller's
 * coordinates. lockupSize and drawLockup repeat the same layout arithmetic, so a change to one
 * must be made in the other.
 */
#include "TarvikBrand.h"

#include <QColor>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace tarvik {

namespace {

// Every later drawing only transforms and fills these outlines.
QPainterPath grown(const QPainterPath& outline)
{
    // The stroke is centred on the outline, so a width of 1 reaches half a unit outwards. Uniting
    // it with the shape swallows the inner half and leaves one enlarged outline.
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    QPainterPath out = outline.united(stroker.createStroke(outline));
    out.setFillRule(Qt::WindingFill);
    return out;
}

struct Mark {
    std::array<QPainterPath, 3> pieces;
    QPainterPath whole;
};

const Mark& mark()
{
    static const Mark made = [] {
        Mark m;
        QPainterPath arc(QPointF(4, 94));
        arc.cubicTo(4, 46, 50, 8, 109, 18);
        arc.cubicTo(106, 26, 103, 33, 99, 40);
        arc.cubicTo(52, 34, 16, 56, 4, 94);
        arc.closeSubpath();
        QPainterPath leaf(QPointF(62, 40));
        leaf.cubicTo(64, 22, 80, 11, 102, 11);
        leaf.cubicTo(100, 28, 88, 40, 72, 40);
        leaf.cubicTo(68, 40, 65, 40, 62, 40);
        leaf.closeSubpath();
        QPainterPath body(QPointF(30, 50));
        body.cubicTo(55, 50, 85, 70, 89, 100);
        body.cubicTo(91, 125, 70, 141, 48, 141);
        body.cubicTo(26, 141, 8, 126, 8, 104);
        body.cubicTo(8, 92, 12, 80, 18, 70);
        body.cubicTo(22, 60, 26, 50, 30, 50);
        body.closeSubpath();
        // The order must match the enumerators of Piece, because piece() uses the enumerator as
        // the index.
        m.pieces = {grown(arc), grown(leaf), grown(body)};
        QPainterPath whole;
        for (const auto& p : m.pieces)
            whole = whole.united(p);
        m.whole = whole;
        return m;
    }();
    return made;
}

// boxes[i] bounds letters[i]; the logo animation reads it to find how far a letter must drop and
// when it may rise.
struct Word {
    std::array<QPainterPath, 6> letters;
    std::array<QRectF, 6> boxes;
    QPainterPath dot;
};

// The letters of "tarvik" in a plain geometric lower case, 130 units of stroke, drawn from
// straight lines and quadratic curves; counters turn against their letter's outline.
const Word& word()
{
    static const Word made = [] {
        Word w;
        // x is the left edge of the current letter; each block draws from it and then advances by
        // the letter's width plus a gap. The t is 414 wide with 96 after it, so the a starts at 14
        // + 414 + 96 = 524, and the others at 1160, 1640, 2290 and 2530.
        double x = 14;
        // t
        {
            QPainterPath p(QPointF(x + 100, -700));
            p.lineTo(x + 230, -700);
            p.lineTo(x + 230, -520);
            p.lineTo(x + 414, -520);
            p.lineTo(x + 414, -400);
            p.lineTo(x + 230, -400);
            p.lineTo(x + 230, -170);
            p.quadTo(x + 230, -120, x + 290, -120);
            p.lineTo(x + 414, -120);
            p.lineTo(x + 414, 0);
            p.lineTo(x + 270, 0);
            p.quadTo(x + 100, 0, x + 100, -170);
            p.lineTo(x + 100, -400);
            p.lineTo(x, -400);
            p.lineTo(x, -520);
            p.lineTo(x + 100, -520);
            p.closeSubpath();
            w.letters[0] = p;
            x += 414 + 96;
        }
        // a: a round bowl with its stem on the right
        {
            const double bw = 540;
            QPainterPath p(QPointF(x + bw, -520));
            p.lineTo(x + bw, 0);
            p.lineTo(x + bw - 130, 0);
            p.lineTo(x + bw - 130, -44);
            p.quadTo(x + bw - 190, 8, x + 262, 8);
            p.quadTo(x, 8, x, -260);
            p.quadTo(x, -528, x + 262, -528);
            p.quadTo(x + bw - 190, -528, x + bw - 130, -476);
            p.lineTo(x + bw - 130, -520);
            p.closeSubpath();
            // The outline runs clockwise on screen and the counter anticlockwise, so inside the
            // counter the windings cancel to zero and stay unfilled. Reversing either one would
            // fill the bowl.
            p.moveTo(x + 275, -406);
            p.quadTo(x + 130, -406, x + 130, -260);
            p.quadTo(x + 130, -114, x + 275, -114);
            p.quadTo(x + bw - 130, -114, x + bw - 130, -260);
            p.quadTo(x + bw - 130, -406, x + 275, -406);
            p.closeSubpath();
            w.letters[1] = p;
            x += bw + 96;
        }
        // r
        {
            QPainterPath p(QPointF(x, -520));
            p.lineTo(x + 130, -520);
            p.lineTo(x + 130, -444);
            p.quadTo(x + 205, -528, x + 330, -528);
            p.lineTo(x + 400, -528);
            p.lineTo(x + 400, -400);
            p.lineTo(x + 330, -400);
            p.quadTo(x + 130, -400, x + 130, -240);
            p.lineTo(x + 130, 0);
            p.lineTo(x, 0);
            p.closeSubpath();
            w.letters[2] = p;
            x += 400 + 80;
        }
        // v
        {
            QPainterPath p(QPointF(x, -520));
            p.lineTo(x + 142, -520);
            p.lineTo(x + 280, -140);
            p.lineTo(x + 418, -520);
            p.lineTo(x + 560, -520);
            p.lineTo(x + 350, 0);
            p.lineTo(x + 210, 0);
            p.closeSubpath();
            w.letters[3] = p;
            x += 560 + 90;
        }
        // i, its dot a second shape above the stem
        {
            QPainterPath p(QPointF(x, -520));
            p.lineTo(x + 130, -520);
            p.lineTo(x + 130, 0);
            p.lineTo(x, 0);
            p.closeSubpath();
            p.moveTo(x + 65, -700);
            p.quadTo(x + 130, -700, x + 130, -640);
            p.quadTo(x + 130, -580, x + 65, -580);
            p.quadTo(x, -580, x, -640);
            p.quadTo(x, -700, x + 65, -700);
            p.closeSubpath();
            w.letters[4] = p;
            x += 130 + 110;
        }
        // k: its right edge ends the letters at 3061
        {
            // With x at 2530 the k is 531 wide. Its arms and leg absorb any change in the letters
            // before it, so its distance to the accent dot stays the same.
            const double right = 3061 - x;
            QPainterPath p(QPointF(x, -700));
            p.lineTo(x + 130, -700);
            p.lineTo(x + 130, -262);
            p.lineTo(x + right - 180, -520);
            p.lineTo(x + right - 14, -520);
            p.lineTo(x + right - 222, -282);
            p.lineTo(x + right, 0);
            p.lineTo(x + right - 162, 0);
            p.lineTo(x + 198, -188);
            p.lineTo(x + 130, -112);
            p.lineTo(x + 130, 0);
            p.lineTo(x, 0);
            p.closeSubpath();
            w.letters[5] = p;
        }
        // boundingRect follows the curves themselves, not their control points, so the boxes are
        // tight.
        for (std::size_t i = 0; i < 6; ++i) {
            w.letters[i].setFillRule(Qt::WindingFill);
            w.boxes[i] = w.letters[i].boundingRect();
        }
        // The dot is placed in absolute coordinates, not from x. It spans 2999 to 3183 across and
        // -180 to 8 down, and its right edge is where wordBox() ends: 14 + 3169.
        QPainterPath d(QPointF(3080, 8));
        d.quadTo(3123, 8, 3153, -23.5);
        d.quadTo(3183, -55, 3183, -101);
        d.quadTo(3183, -136, 3161, -158);
        d.quadTo(3139, -180, 3103, -180);
        d.quadTo(3059, -180, 3029, -149.5);
        d.quadTo(2999, -119, 2999, -72);
        d.quadTo(2999, -37, 3021, -14.5);
        d.quadTo(3043, 8, 3080, 8);
        d.closeSubpath();
        w.dot = d;
        return w;
    }();
    return made;
}

} // namespace

const QPainterPath& TarvikBrand::piece(Piece p)
{
    return mark().pieces[static_cast<std::size_t>(p)];
}

const QPainterPath& TarvikBrand::wholeMark()
{
    return mark().whole;
}

QPainterPath TarvikBrand::markIn(const QRectF& rect, const Piece* p)
{
    // The transform calls reach a point in reverse order: the box's centre goes to zero, is
    // scaled, then moves to the rect's centre. A rect of 256 by 142 gives min(1, 2) = 1 and leaves
    // 64 free on either side.
    const double s = std::min(rect.height() / markHeight, rect.width() / markWidth);
    QTransform t;
    t.translate(rect.center().x(), rect.center().y());
    t.scale(s, s);
    t.translate(-markWidth / 2, -markHeight / 2);
    // A single piece gets the same transform as the whole mark, so it keeps its place within the
    // mark and is not fitted on its own.
    return t.map(p ? piece(*p) : wholeMark());
}

QPointF TarvikBrand::anchor(Piece p)
{
    // Dividing by the box makes the point independent of scale; the animation multiplies it by the
    // drawn mark's width and height to get a pivot.
    const QPointF c = piece(p).boundingRect().center();
    return {c.x() / markWidth, c.y() / markHeight};
}

const std::array<QPainterPath, 6>& TarvikBrand::letters()
{
    return word().letters;
}

const QPainterPath& TarvikBrand::dot()
{
    return word().dot;
}

const std::array<QRectF, 6>& TarvikBrand::letterBoxes()
{
    return word().boxes;
}

void TarvikBrand::drawWordmark(QPainter& painter, QPointF origin, double ascender, const QColor& ink,
                               const QColor& accent)
{
    const double u = ascender / 700;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(origin);
    painter.scale(u, u);
    // This reaches the points first and brings the word box's corner (14, -700) to zero, so the
    // scaling leaves that corner at the origin. With an ascender of 70, u is 0.1 and the baseline
    // falls 70 below the origin.
    painter.translate(-14, 700);
    painter.setBrush(ink);
    for (const auto& letter : letters())
        painter.drawPath(letter);
    // The dot comes last because its left edge at 2999 lies left of the k's right edge at 3061; it
    // stays whole in the accent colour.
    painter.setBrush(accent);
    painter.drawPath(dot());
    painter.restore();
}

QSizeF TarvikBrand::lockupSize(double h)
{
    // For h = 952, u is 1, mw about 858.1 and spacing about 331.0, so the width is about 4358.2.
    // The word then starts at 476 - 350 = 126 and ends at 1006, which makes the lockup 1006 high:
    // the descender space hangs 54 below the mark.
    const double u = h / 952;
    const double mw = h * markWidth / markHeight;
    const double spacing = 445 * u - 0.1328125 * mw;
    const double wordHeight = 880 * u;
    // The word's middle of the ascender (350 u below its top) sits on the mark's centre.
    const double top = std::min(0.0, h / 2 - 350 * u);
    const double bottom = std::max(h, h / 2 - 350 * u + wordHeight);
    return {mw + spacing + 3169 * u, bottom - top};
}

void TarvikBrand::drawLockup(QPainter& painter, QPointF origin, double h, const QColor& ink, const QColor& accent)
{
    const double u = h / 952;
    const double mw = h * markWidth / markHeight;
    const double spacing = 445 * u - 0.1328125 * mw;
    const double wordTop = h / 2 - 350 * u;
    // Subtracting top below would push both parts down if the word began above the mark. For a
    // positive h wordTop is about 0.13 h, so top is 0.
    const double top = std::min(0.0, wordTop);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawPath(markIn(QRectF(origin.x(), origin.y() - top, mw, h)));
    painter.restore();
    // Passing 700 * u makes drawWordmark arrive at the same u again, which keeps the word as wide
    // as lockupSize reckons.
    drawWordmark(painter, QPointF(origin.x() + mw + spacing, origin.y() - top + wordTop), 700 * u, ink, accent);
}

} // namespace tarvik
