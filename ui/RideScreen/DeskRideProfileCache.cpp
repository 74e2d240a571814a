/*
 * Paints the live workout profile from images that are kept between paints and added to where
 * possible. Each paint first checks whether the size, the plan and the trace history still fit the
 * images, clears what does not, and lets settle add the segments that have become final. It then
 * lays the images down in order, with the FTP line, the unsettled trace ends and the heart-rate
 * dot drawn directly between them. The runs of one paint are stored as the measure for the next,
 * so they have to change together with the images and the settled counts.
 */
#include "DeskRideProfileCache.h"

#include "DeskRideProfilePainter.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "design/VelmoraPalette.h"

#include <QPainter>

#include <cmath>

namespace tarvik {
namespace {

// The newest points of a trace that the next seconds may still move: the open bucket and the one
// before it, whose smoothing reaches into the open one.
constexpr std::size_t livePoints = 2;

// The traces are drawn opaque into their images and laid down at their opacity, so segments
// added one by one never darken where they meet.
constexpr double powerOpacity = 230.0 / 255;
// The same strength as the dot's ring below, whose alpha of 102 is 0.4 of 255.
constexpr double haloOpacity = 0.4;
constexpr double powerWidth = 1.5;
constexpr double heartWidth = 1.75;
constexpr double haloWidth = 3.5;

QPointF at(const DeskRideProfile::Point& p) { return {p.x, p.y}; }

// Joins the points from `from` up to but not including `to`: 3 and 6 draw 3–4 and 4–5. A range of
// fewer than two points draws nothing.
void segments(QPainter& p, const std::vector<DeskRideProfile::Point>& run, std::size_t from, std::size_t to)
{
    for (std::size_t i = from + 1; i < to && i < run.size(); ++i)
        p.drawLine(at(run[i - 1]), at(run[i]));
}

} // namespace

// An empty image for the panel and its margin, rounded up to whole pixels: a width of 301 with a
// margin of 6 at ratio 1.5 needs 469.5 and gets 470. With the ratio set on the image, painters on
// it work in panel units.
QImage DeskRideProfileCache::blank() const
{
    QImage image(QSize(static_cast<int>(std::ceil((width + 2 * margin) * ratio)),
                       static_cast<int>(std::ceil((height + 2 * margin) * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is drawn.
    image.fill(Qt::transparent);
    return image;
}

// Tells whether what was drawn from `before` still holds for `now`. Closed runs must be equal, and
// the last one must agree in its settled points: of 10 points the first 8 are compared, so `now`
// may hold 8 or more there. Further runs may follow.
bool DeskRideProfileCache::extends(const Runs& before, const Runs& now) const
{
    if (now.size() < before.size())
        return false;
    for (std::size_t r = 0; r + 1 < before.size(); ++r)
        if (before[r] != now[r])
            return false;
    if (before.empty())
        return true;
    const auto& last = before.back();
    const auto& next = now[before.size() - 1];
    // The last run's newest points move with every second; the points before them have settled.
    if (next.size() + livePoints < last.size())
        return false;
    for (std::size_t i = 0; i + livePoints < last.size(); ++i)
        if (last[i] != next[i])
            return false;
    return true;
}

// Adds the segments that became final since the last call. The last run is drawn without its live
// points; once another run follows, it is completed to its end.
void DeskRideProfileCache::settle(const Runs& runs, Settled& settled, QImage& image, double w, bool clip, QImage* halo)
{
    auto draw = [&](QImage& target, const QColor& colour, double lineWidth, Qt::PenCapStyle cap) {
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(margin, margin);
        if (clip)
            p.setClipRect(QRectF(0, 0, w, height));
        p.setPen(QPen(colour, lineWidth, Qt::SolidLine, cap, Qt::RoundJoin));
        // A copy, because heart rate is drawn twice, halo and line, and both passes must start
        // from the same place. The real counts move on only after both.
        Settled s = settled;
        for (std::size_t r = s.runs; r < runs.size(); ++r) {
            const auto& run = runs[r];
            const bool last = r + 1 == runs.size();
            const std::size_t upTo = last ? (run.size() > livePoints ? run.size() - livePoints : 0) : run.size();
            // Starts at the last point already drawn, or the joining segment would be missing.
            // With 8 points drawn and a run grown to 11, points 7 and 8 are joined.
            const std::size_t from = r == s.runs && s.lastPoints > 0 ? s.lastPoints - 1 : 0;
            segments(p, run, from, upTo);
        }
    };
    if (halo)
        draw(*halo, Qt::black, haloWidth, Qt::RoundCap);
    draw(image, halo ? toQColor(VelmoraPalette::heartRate, true) : QColor(Qt::white), halo ? heartWidth : powerWidth,
         Qt::RoundCap);
    // Without this the size minus one below would wrap around.
    if (runs.empty()) {
        settled = {};
        return;
    }
    settled.runs = runs.size() - 1;
    settled.lastPoints = runs.back().size() > livePoints ? runs.back().size() - livePoints : 0;
}

void DeskRideProfileCache::paint(QPainter& painter, const DeskRideProfile::Layers& layers, double w, double h,
                                 double ftpOpacity, double dpr, double bleed)
{
    // Compared exactly, as any difference means images of the wrong scale or place.
    const bool sized = w == width && h == height && dpr == ratio && bleed == margin;
    if (!sized) {
        width = w;
        height = h;
        ratio = dpr;
        margin = bleed;
        hasPlan = false;
    }
    // The flag is needed besides the comparison: after a resize the drawing may be equal while its
    // image is not.
    if (!hasPlan || planDrawing != layers.plan) {
        plan = blank();
        if (layers.plan) {
            QPainter p(&plan);
            p.translate(margin, margin);
            p.setClipRect(QRectF(0, 0, w, h));
            DeskRideProfilePainter::paintPlan(p, *layers.plan, false, w, true);
        }
        planDrawing = layers.plan;
        hasPlan = true;
        ++planRepaints;
    }
    // Both traces start over even if only one changed its history; with the counts at zero, settle
    // draws them whole again.
    if (!sized || power.isNull() || !extends(powerRuns, layers.power) || !extends(heartRuns, layers.heartRate)) {
        power = blank();
        heart = blank();
        heartHalo = blank();
        powerSettled = heartSettled = {};
        ++restarts;
    }
    settle(layers.power, powerSettled, power, w, true, nullptr);
    settle(layers.heartRate, heartSettled, heart, w, false, &heartHalo);
    powerRuns = layers.power;
    heartRuns = layers.heartRate;

    const QRectF target(-margin, -margin, w + 2 * margin, h + 2 * margin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(target, plan);
    // Kept out of the plan image, so its opacity can change without repainting the plan.
    if (ftpOpacity > 0)
        DeskRideProfilePainter::paintFTPLine(painter, layers.ftpLineY, w, ftpOpacity);

    // The newest segments of each trace, which the next seconds may still move.
    auto tail = [&](const Runs& runs, const QColor& colour, double lineWidth) {
        if (runs.empty() || runs.back().size() < 2)
            return;
        const auto& run = runs.back();
        painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Begins at the last settled point to meet the image without a gap: of 10 points the image
        // holds 0 to 7, and this draws 7–8 and 8–9.
        const std::size_t from = run.size() > livePoints ? run.size() - livePoints - 1 : 0;
        segments(painter, run, from, run.size());
    };
    painter.setOpacity(haloOpacity);
    painter.drawImage(target, heartHalo);
    tail(layers.heartRate, Qt::black, haloWidth);
    painter.setOpacity(1);
    painter.drawImage(target, heart);
    const QColor heartColour = toQColor(VelmoraPalette::heartRate, true);
    tail(layers.heartRate, heartColour, heartWidth);
    if (layers.heartRateDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 102));
        painter.drawEllipse(at(*layers.heartRateDot), 4.5, 4.5);
        painter.setBrush(heartColour);
        painter.drawEllipse(at(*layers.heartRateDot), 3, 3);
        painter.setBrush(Qt::NoBrush);
    }
    // Set only now, because the heart rate and its dot may reach into the margin while power may
    // not.
    painter.setClipRect(QRectF(0, 0, w, h));
    painter.setOpacity(powerOpacity);
    painter.drawImage(target, power);
    tail(layers.power, Qt::white, powerWidth);
    painter.restore();
}

} // namespace tarvik
