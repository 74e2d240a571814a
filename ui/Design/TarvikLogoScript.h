#pragma once

#include <QPainterPath>
#include <QPointF>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QColor;
class QPainter;

namespace tarvik {

// The animated logo's script: the mark's pieces spring in one after another while a dot pops in
// at the left of the word, rolls along a road with a hill under the letters, pops each letter up
// out of the road, hops up to become the accent dot and settles; the road trail is wiped away
// and from `introSeconds` on the picture is exactly the lockup. On leaving, the letters rise and
// fade one after another, the dot last. Closed-form curves in font units (y down, baseline 0);
// the road samples, triggers and path are built once per process.
struct TarvikLogoScript {
    static constexpr double introSeconds = 2.25;
    static constexpr double leaveSeconds = 0.46;

    struct Pose {
        std::array<double, 6> letterOffsets {}; // downwards
        QPointF dot {3091, -86};                // the dot's centre
        QPointF dotScale {1, 1};
        double dotOpacity = 1;
        std::optional<std::pair<double, double>> road; // drawn part, fractions of its length
    };
    // A mark piece's transform: scale and rotation (degrees) about the piece's anchor, offset as
    // fractions of the mark height.
    struct Piece {
        double scale = 1, rotation = 0, dx = 0, dy = 0, opacity = 1;
    };
    struct Frame {
        double t = 0;                // seconds since the start
        bool still = true;           // the rest pose, nothing animated
        std::optional<double> leave; // seconds since the leave time
        Pose word;

        Frame(double t, std::optional<double> leave, bool still);
        // The piece at position `order` of the entrance (body, arc, leaf).
        Piece markPiece(int order) const;
        // Lift (font units, up is negative) and opacity of letter `index` (6: the dot) leaving,
        // at `unit` points per font unit.
        std::pair<double, double> leaving(int index, double unit) const;
    };

    struct Samples {
        std::vector<QPointF> points;
        std::vector<double> length; // 0…1 along the road
        std::vector<double> time;   // 0…1 of the ride
        double total = 0;
    };
    static const Samples& samples();
    static const std::array<double, 6>& letterTriggers();
    static const QPainterPath& roadPath();
    // The dot's road point and length fraction at ride fraction `f`.
    static std::pair<QPointF, double> along(double f);
    static Pose intro(double t);
    static Pose landing(Pose pose, QPointF from, double tau);

    // The area the word is drawn in, font units: the word box widened for the road and the dot.
    static QRectF canvas() { return {-380, -720, 3580, 1072}; }
    // The whole logo's size for a mark height: the mark, then the canvas, on the ascender middle.
    static QSizeF size(double markHeight);
    // Draws the logo for `frame` with its top-left at `origin`; at rest it equals the lockup.
    static void draw(QPainter& painter, QPointF origin, double markHeight, const Frame& frame, const QColor& ink,
                     const QColor& accent);
    static void drawWord(QPainter& painter, const Frame& frame, double unit, const QColor& ink, const QColor& accent);
};

} // namespace tarvik
