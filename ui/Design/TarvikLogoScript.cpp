/*
 * Computes the logo animation as a function of time and draws it. A road is sampled once into
 * points with normalised length and time; along() turns ride time into a place on it, and
 * letterTriggers() derives from that when each letter rises. Frame picks the word's pose, from
 * intro() and landing() or the default rest pose, and adds the mark pieces' entrance and the
 * departure. draw() paints the mark in the caller's coordinates and the word in font units through
 * drawWord(). No state carries over between frames, so any time can be drawn in any order.
 */
#include "TarvikLogoScript.h"

#include "TarvikBrand.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double roadY = 320;
constexpr double rideStart = 0.42;
constexpr double rideLength = 1.1;
constexpr double rideEnd = rideStart + rideLength;
// The centre of TarvikBrand::dot(): halfway between 2999 and 3183, and between -180 and 8. It must
// follow if that outline moves.
constexpr QPointF restDot {3091, -86};
// The entrance order of the mark's pieces.
constexpr std::array<TarvikBrand::Piece, 3> pieceOrder {TarvikBrand::Piece::body, TarvikBrand::Piece::arc,
                                                        TarvikBrand::Piece::leaf};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A flat road with one hill: y climbs from 320 at x = 640 to 120 at 1240 and is back at 320 at
// 2140. Both cosine halves are level at their ends, so the slope has no kink where the parts join.
double roadHeight(double x)
{
    if (x > 640 && x <= 1240)
        return roadY - 100 * (1 - std::cos((x - 640) * pi / 600));
    if (x > 1240 && x < 2140)
        return roadY - 100 * (1 + std::cos((x - 1240) * pi / 900));
    return roadY;
}

TarvikLogoScript::Samples buildSamples()
{
    TarvikLogoScript::Samples s;
    double x = -260;
    for (; x < 3085; x += 6)
        s.points.emplace_back(x, roadHeight(x));
    s.points.emplace_back(x, roadHeight(x)); // the first x not below 3085
    s.points.emplace_back(3091, roadY);
    s.length.assign(s.points.size(), 0);
    s.time.assign(s.points.size(), 0);
    for (std::size_t k = 0; k + 1 < s.points.size(); ++k) {
        const QPointF a = s.points[k], b = s.points[k + 1];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double d = std::hypot(dx, dy);
        const double g = -dy / dx; // uphill positive: y runs down
        // Speed grows from about 0.35 at the start to full at x = 240, then slope changes it: a
        // climb of 0.5 divides it by 2.1, a descent of 0.5 multiplies it by 1.45. It stays
        // positive, so time rises strictly, as the bisection in along() needs.
        double speed = std::min((b.x() + 260) / 500 * 0.65 + 0.35, 1.0);
        if (g <= 0)
            speed *= 1 + 0.9 * std::abs(g);
        else
            speed /= 1 + 2.2 * g;
        s.length[k + 1] = s.length[k] + d;
        s.time[k + 1] = s.time[k] + d / speed;
    }
    s.total = s.length.back();
    const double lastTime = s.time.back();
    // Both columns now run from 0 to exactly 1; total keeps the length in font units.
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        s.length[k] /= s.total;
        s.time[k] /= lastTime;
    }
    return s;
}

// The overshooting ease of the pieces and letters: 0 at q = -1, 1 at q = 0.
double spring(double q, double cubic, double square) { return 1 + cubic * q * q * q + square * q * q; }

} // namespace

const TarvikLogoScript::Samples& TarvikLogoScript::samples()
{
    static const Samples s = buildSamples();
    return s;
}

// Takes a fraction of ride time and returns the point with the fraction of road length covered
// there. The two differ because speed varies, and the road is cut by length.
std::pair<QPointF, double> TarvikLogoScript::along(double f)
{
    const Samples& s = samples();
    f = clamp01(f);
    std::size_t lo = 0, hi = s.points.size() - 1;
    if (s.points.size() >= 3) {
        // Bisection for time[lo] < f <= time[hi].
        while (hi - lo > 1) {
            const std::size_t mid = (lo + hi) / 2;
            if (s.time[mid] < f)
                lo = mid;
            else
                hi = mid;
        }
    }
    const double span = s.time[hi] - s.time[lo];
    const double w = span > 0 ? (f - s.time[lo]) / span : 0;
    const QPointF p = s.points[lo] + (s.points[hi] - s.points[lo]) * w;
    return {p, s.length[lo] + (s.length[hi] - s.length[lo]) * w};
}

const std::array<double, 6>& TarvikLogoScript::letterTriggers()
{
    static const std::array<double, 6> triggers = [] {
        std::array<double, 6> out {};
        const auto& boxes = TarvikBrand::letterBoxes();
        for (std::size_t i = 0; i < 6; ++i) {
            // A letter is released once the ride is 122 units past its right edge. For the k that
            // is 3061 + 122 = 3183, beyond the road's end at 3091, so it keeps the preset 1.52,
            // the moment the ride ends.
            const double threshold = boxes[i].x() + boxes[i].width() + 92 + 30;
            out[i] = 1.52;
            for (int step = 0; step <= 500; ++step) {
                const double f = step * 0.002;
                if (along(f).first.x() >= threshold) {
                    out[i] = rideStart + rideLength * f;
                    break;
                }
            }
        }
        return out;
    }();
    return triggers;
}

const QPainterPath& TarvikLogoScript::roadPath()
{
    static const QPainterPath path = [] {
        QPainterPath p;
        const auto& points = samples().points;
        p.moveTo(points.front());
        for (std::size_t k = 1; k < points.size(); ++k)
            p.lineTo(points[k]);
        return p;
    }();
    return path;
}

TarvikLogoScript::Pose TarvikLogoScript::intro(double t)
{
    Pose pose;
    const auto& boxes = TarvikBrand::letterBoxes();
    const auto& triggers = letterTriggers();
    for (std::size_t i = 0; i < 6; ++i) {
        // The drop puts a letter's top at y = 350, under the clip edge that drawWord() sets at
        // 309. The v, whose top is at -520, starts 870 down; the spring then lifts it slightly
        // past its place before it settles.
        const double drop = 350 - boxes[i].y();
        const double p = (t - triggers[i]) / 0.42;
        if (p <= 0) {
            pose.letterOffsets[i] = drop;
        } else {
            const double q = std::min(p, 1.0) - 1;
            pose.letterOffsets[i] = drop * (1 - spring(q, 2.2, 1.2));
        }
    }
    const auto [point, reached] = along((t - rideStart) / rideLength);
    const double e = clamp01((t - 1.7) / 0.45);
    // The tail of the road is wiped from 1.7 s to 2.15 s with a cubic ease in and out. Before the
    // ride both fractions are 0 and after the wipe both are 1, so the strict comparison leaves the
    // road out.
    const double wipe = e < 0.5 ? 4 * e * e * e : 1 - std::pow(2 - 2 * e, 3) / 2;
    if (t >= 0.37 && wipe < reached)
        pose.road = std::pair {wipe, reached};
    if (t < rideEnd) {
        // At the road's end this gives 320 - 103 = 217, the start point passed to landing() below;
        // changing one alone would make the dot jump.
        pose.dot = {point.x(), point.y() - 103};
        // The dot grows from nothing between 0.36 s and 0.46 s, so it is still growing when it
        // starts to move at 0.42 s.
        const double k = (t - 0.36) / 0.1;
        const double a = k <= 0 ? -1 : std::min(k, 1.0) - 1;
        const double scale = spring(a, 3, 2);
        pose.dotScale = {scale, scale};
        pose.dotOpacity = t < 0.36 ? 0 : 1;
        return pose;
    }
    pose.dotOpacity = 1;
    return landing(pose, {3091, 217}, t - rideEnd);
}

TarvikLogoScript::Pose TarvikLogoScript::landing(Pose pose, QPointF from, double tau)
{
    const double d = tau / 0.34;
    if (d < 1) {
        const double g = clamp01(d);
        // The last term bends the straight path into a hop. Halfway it lifts the dot by 760 * 0.25
        // = 190, so from 217 to -86 it passes 65.5 - 190 = -124.5, above its resting height.
        pose.dot = {from.x() + (restDot.x() - from.x()) * g, from.y() + (restDot.y() - from.y()) * g - 760 * g * (1 - g)};
        const double e = 1 + 0.12 * std::sin(pi * d);
        // Width shrinks by the factor that height grows, which keeps the area constant.
        pose.dotScale = {1 / e, e};
        return pose;
    }
    const double c = tau - 0.34;
    // A damped bounce. Just after touchdown g is near 1: the dot is squashed to 0.78 of its height
    // and sits 20.24 lower, so its foot stays near the baseline, at -86 + 20.24 + 0.78 * 94 = 7.56
    // against 8 at rest.
    const double g = c <= 0 ? 0 : std::exp(-9 * c) * std::cos(20 * c);
    pose.dot = {restDot.x(), 20.24 * g + restDot.y()};
    pose.dotScale = {1 + 0.2 * g, 1 - 0.22 * g};
    return pose;
}

TarvikLogoScript::Frame::Frame(double time, std::optional<double> leaveTime, bool isStill)
    : t(time), still(isStill), leave(leaveTime), word(isStill || time >= introSeconds ? Pose {} : intro(time))
{
}

TarvikLogoScript::Piece TarvikLogoScript::Frame::markPiece(int order) const
{
    // Each piece takes half a second and starts 0.07 s after the one before. The third ends at
    // 0.64 s, before draw() switches to the whole mark after 0.7 s.
    const double p = 2 * (t - 0.07 * order);
    const double q = p <= 0 ? -1 : std::min(p, 1.0) - 1;
    const double e = spring(q, 2.4, 1.4);
    Piece piece;
    piece.scale = 0.55 + 0.45 * e;
    piece.rotation = -18 * (1 - e);
    // These shifts are fractions of the mark height; draw() multiplies them out.
    piece.dx = -0.095 * (1 - e);
    piece.dy = 0.053 * (1 - e);
    const double v = 1.6 * p;
    piece.opacity = v > 0 ? 1 - std::pow(1 - std::min(v, 1.0), 3) : 0;
    return piece;
}

std::pair<double, double> TarvikLogoScript::Frame::leaving(int index, double unit) const
{
    if (!leave)
        return {0, 1};
    // The still logo fades in place within a quarter of a second, all parts together.
    if (still)
        return {0, *leave > 0 ? 1 - std::min(4 * *leave, 1.0) : 1};
    // Parts leave 0.03 s apart; the dot, index 6, goes from 0.18 s to 0.46 s. Dividing by unit
    // cancels the painter's scale, so the lift is 34 in the caller's units at any logo size.
    double p = clamp01((*leave - 0.03 * index) / 0.28);
    p = p * p * p;
    return {-34 / unit * p, 1 - p};
}

QSizeF TarvikLogoScript::size(double markHeight)
{
    const double u = markHeight / 952;
    const double mw = markHeight * TarvikBrand::markWidth / TarvikBrand::markHeight;
    // The canvas starts 394 units left of the word: draw() shifts by 380 and the letters begin at
    // 14. Likewise 370 is 350 plus the 20 between canvas top and ascender. At rest the word thus
    // sits where drawLockup() puts it for the same origin.
    const double spacing = 445 * u - 0.1328125 * mw - 394 * u;
    const double canvasTop = markHeight / 2 - 370 * u;
    const double top = std::min(0.0, canvasTop);
    const double bottom = std::max(markHeight, canvasTop + 1072 * u);
    return {mw + spacing + 3580 * u, bottom - top};
}

void TarvikLogoScript::draw(QPainter& painter, QPointF origin, double markHeight, const Frame& frame, const QColor& ink,
                            const QColor& accent)
{
    const double u = markHeight / 952;
    const double mw = markHeight * TarvikBrand::markWidth / TarvikBrand::markHeight;
    const double spacing = 445 * u - 0.1328125 * mw - 394 * u;
    const double canvasTop = markHeight / 2 - 370 * u;
    const double top = std::min(0.0, canvasTop);
    const QRectF markRect(origin.x(), origin.y() - top, mw, markHeight);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (frame.still || frame.t > 0.7) {
        painter.setBrush(accent);
        painter.drawPath(TarvikBrand::markIn(markRect));
    } else {
        for (int i = 0; i < 3; ++i) {
            const Piece p = frame.markPiece(i);
            if (p.opacity <= 0)
                continue;
            const QPointF a = TarvikBrand::anchor(pieceOrder[i]);
            // The pivot is the piece's own centre, so it turns and grows in place while the shift
            // moves it.
            const QPointF anchor(markRect.x() + a.x() * mw, markRect.y() + a.y() * markHeight);
            painter.save();
            painter.setOpacity(p.opacity);
            painter.translate(p.dx * markHeight, p.dy * markHeight);
            painter.translate(anchor);
            painter.rotate(p.rotation);
            painter.scale(p.scale, p.scale);
            painter.translate(-anchor);
            painter.setBrush(accent);
            painter.drawPath(TarvikBrand::markIn(markRect, &pieceOrder[i]));
            painter.restore();
        }
    }
    painter.restore();

    painter.save();
    painter.translate(origin.x() + mw + spacing, origin.y() - top + canvasTop);
    painter.scale(u, u);
    painter.translate(380, 720);
    drawWord(painter, frame, u, ink, accent);
    painter.restore();
}

void TarvikLogoScript::drawWord(QPainter& painter, const Frame& frame, double unit, const QColor& ink,
                                const QColor& accent)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Pose& pose = frame.word;
    double fade = 1;
    if (frame.leave) {
        const double e = *frame.leave / 0.2;
        fade = e <= 0 ? 1 : (e >= 1 ? 0 : 1 - e);
    }
    if (pose.road && fade > 0) {
        // The road between the two length fractions, cut from the sampled polyline.
        const Samples& s = samples();
        const auto pointAt = [&s](double fraction) {
            // Clamping to 1 and the last index keeps both neighbours valid, even for fraction 0,
            // where the search returns the first entry.
            const auto it = std::lower_bound(s.length.begin(), s.length.end(), fraction);
            const std::size_t hi = std::clamp<std::size_t>(it - s.length.begin(), 1, s.length.size() - 1);
            const std::size_t lo = hi - 1;
            const double span = s.length[hi] - s.length[lo];
            const double w = span > 0 ? std::clamp((fraction - s.length[lo]) / span, 0.0, 1.0) : 0;
            return std::pair {s.points[lo] + (s.points[hi] - s.points[lo]) * w, hi};
        };
        const auto [from, firstAfter] = pointAt(pose.road->first);
        const auto [to, lastAfter] = pointAt(pose.road->second);
        QPainterPath road(from);
        // Adds the samples strictly between the two cuts; if both fall in one segment there are
        // none and the road is a single line.
        for (std::size_t k = firstAfter; k < lastAfter; ++k)
            road.lineTo(s.points[k]);
        road.lineTo(to);
        QColor roadInk = ink;
        roadInk.setAlphaF(ink.alphaF() * 0.22 * fade);
        QPen pen(roadInk, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(road);
    }

    painter.setPen(Qt::NoPen);
    // The clip ends at 10309 - 10000 = 309, the road's 320 less half its pen width of 22. It is
    // undone before the dot is drawn, whose lower edge reaches 217 + 94 = 311 on the level road
    // and would be cut.
    painter.save();
    // Letters below the road stay hidden until they rise through its top edge.
    painter.setClipRect(QRectF(-10000, -10000, 20000, 10309));
    const auto& letters = TarvikBrand::letters();
    for (int i = 0; i < 6; ++i) {
        const auto [lift, opacity] = frame.leaving(i, unit);
        if (opacity <= 0)
            continue;
        painter.save();
        painter.setOpacity(opacity);
        painter.translate(0, pose.letterOffsets[i] + lift);
        painter.fillPath(letters[i], ink);
        painter.restore();
    }
    painter.restore();

    const auto [lift, opacity] = frame.leaving(6, unit);
    const double dotOpacity = pose.dotOpacity * opacity;
    if (dotOpacity > 0) {
        painter.setOpacity(dotOpacity);
        painter.translate(pose.dot.x(), pose.dot.y() + lift);
        painter.scale(pose.dotScale.x(), pose.dotScale.y());
        // The outline's centre goes to zero first, so the dot squashes about its own centre and
        // lands on pose.dot.
        painter.translate(-restDot.x(), -restDot.y());
        painter.fillPath(TarvikBrand::dot(), accent);
    }
    painter.restore();
}

} // namespace tarvik
