#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <array>

class QPainter;
class QColor;

namespace tarvik {

// The product's identity as shapes: the three-piece mark (designed in a 128 × 142 box, y down,
// each piece grown by half a unit all round), the six letters of "tarvik" and the accent dot in
// font units (baseline 0, ascender −700), and the lockup of both. Built once per process.
struct TarvikBrand {
    enum class Piece { arc, leaf, body };
    static constexpr double markWidth = 128;
    static constexpr double markHeight = 142;

    static const QPainterPath& piece(Piece piece);
    // The union of arc, leaf and body.
    static const QPainterPath& wholeMark();
    // A piece's (or the whole mark's) outline fitted into `rect`: scaled by the smaller of
    // height / 142 and width / 128, the box centred.
    static QPainterPath markIn(const QRectF& rect, const Piece* piece = nullptr);
    // The unit point of a piece's centre in the mark's box.
    static QPointF anchor(Piece piece);

    static const std::array<QPainterPath, 6>& letters();
    static const QPainterPath& dot();
    static const std::array<QRectF, 6>& letterBoxes();
    // The region the wordmark shows: the letters, the dot and the lowest descender.
    static QRectF wordBox() { return {14, -700, 3169, 880}; }

    // The wordmark with its ascender `ascender` points high, its word box's top-left at `origin`.
    static void drawWordmark(QPainter& painter, QPointF origin, double ascender, const QColor& ink, const QColor& accent);
    // The lockup's size for a mark height.
    static QSizeF lockupSize(double markHeight);
    // Mark and wordmark side by side, the mark's centre on the middle of the ascender.
    static void drawLockup(QPainter& painter, QPointF origin, double markHeight, const QColor& ink, const QColor& accent);
};

} // namespace tarvik
