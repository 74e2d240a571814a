/*
 * Draws the ride's track on a plain dark ground and moves a camera over it. rebuild makes the
 * track, its climb lines and the first view; after that a new selection flies the camera there,
 * while drags and the wheel set it directly. `view` is what is painted now and `to` is where the
 * camera is going, so they differ only during a flight, which starts at `from`. The pointer writes
 * the hovered second to the page's focus model, and draw reads the cursor back from it. Without a
 * track only the ground is painted.
 */
#include "DeskRideTrackPlot.h"

#include "DeskChartAxes.h"

#include "Design/Appearance.h"
#include "Design/KitColor.h"
#include "design/Desk.h"
#include "design/MotionCurve.h"
#include "ride/courses/ClimbCategory.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/qt/RidePageFocus.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QPainterPath>

#include <cmath>

namespace tarvik {

namespace {

QColor rgb(std::uint32_t hex, double alpha = 1)
{
    // Takes the colour apart by bytes, red highest: 0xF2943D gives 242, 148 and 61.
    QColor c((hex >> 16) & 0xff, (hex >> 8) & 0xff, hex & 0xff);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The badge colours of the climb categories, as the course pages show them.
QColor badgeColor(ClimbCategory category)
{
    switch (category) {
    case ClimbCategory::four: return rgb(0x73BF7A);
    case ClimbCategory::three: return rgb(0xEDC94D);
    case ClimbCategory::two: return rgb(0xF2943D);
    case ClimbCategory::one: return rgb(0xE35445);
    case ClimbCategory::hc: return rgb(0x942933);
    }
    return rgb(0x73BF7A);
}

// The camera's flight to a new selection: a critically damped spring of response 0.55 s.
const SpringCurve& flightSpring()
{
    static const SpringCurve spring(0.55, 1.0);
    return spring;
}

// Ends exactly on the goal, where the spring is within a thousandth of it.
qreal flightEase(qreal progress)
{
    // The progress is a share of the settle time, which the constructor also uses as the flight's
    // duration, so the spring runs in real seconds. Changing one without the other would speed it
    // up or slow it down.
    return progress >= 1 ? 1.0 : flightSpring().value(progress * flightSpring().settleDuration());
}

// The map is dark whatever the app's appearance, on a plain ground with a faint grid.
const QColor ground = rgb(0x202226);
const QColor gridLine = rgb(0xFFFFFF, 0.05);

} // namespace

DeskRideTrackPlot::DeskRideTrackPlot(QQuickItem* parent) : DeskRideChartItem(parent)
{
    // A QQuickItem accepts no mouse buttons by default, and without this the press handler would
    // not be called.
    setAcceptedMouseButtons(Qt::LeftButton);
    flight.setDuration(static_cast<int>(std::lround(flightSpring().settleDuration() * 1000)));
    QEasingCurve ease;
    ease.setCustomType(flightEase);
    flight.setEasingCurve(ease);
    flight.setStartValue(0.0);
    flight.setEndValue(1.0);
    // Each tick works out the view from the two fixed ends, not from the last view, so dropped
    // frames do not change the path.
    connect(&flight, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        view = RideTrackCamera::between(from, to, t.toDouble());
        update();
        emit cameraChanged();
    });
}

bool DeskRideTrackPlot::drawable(const DeskRideContext& ctx)
{
    // The same test as in rebuild, so a true here means rebuild finds a track in those records. It
    // builds a whole track just to answer, so it is not a cheap call.
    return RideTrack::make(ctx.ride.records).has_value();
}

void DeskRideTrackPlot::setSelects(bool on)
{
    if (on == selecting)
        return;
    selecting = on;
    update();
    emit optionsChanged();
}

void DeskRideTrackPlot::setInteractive(bool on)
{
    if (on == active)
        return;
    active = on;
    // framedRange depends on `active`, so the camera is framed again; a pan or zoom made before is
    // lost.
    rebuild();
    update();
    emit optionsChanged();
}

void DeskRideTrackPlot::rebuild()
{
    const auto* c = ctx();
    track = c ? RideTrack::make(c->ride.records) : std::nullopt;
    climbs.clear();
    if (track) {
        for (const auto& mark : RideTrack::climbMarks(c->climbs)) {
            auto line = track->slice(mark.range);
            // draw takes the last point of each climb's line for its badge, so an empty line must
            // not get into the list.
            if (!line.empty())
                climbs.push_back({mark, std::move(line)});
        }
        auto* f = focus();
        // Noted as already shown, so the next focus change does not start a flight to a selection
        // that is framed here.
        shownSelection = f ? f->selection() : std::nullopt;
        // A flight still running would overwrite the new view at its next tick.
        flight.stop();
        view = to = RideTrackCamera::framing(*track, framedRange());
    }
    emit trackChanged();
    emit cameraChanged();
}

std::optional<RideSecondRange> DeskRideTrackPlot::framedRange() const
{
    auto* f = focus();
    // The camera follows a selection only when the map both selects and is interactive; otherwise
    // no range is passed to the framing.
    if (selecting && active && f && f->selection())
        return f->selection()->range;
    return std::nullopt;
}

void DeskRideTrackPlot::setView(const RideTrackCamera& camera)
{
    // The flight has to stop first, or its next tick would undo the pan or zoom. Setting `to` as
    // well keeps goalMap equal to cameraMap.
    flight.stop();
    view = to = camera;
    update();
    emit cameraChanged();
}

DeskRideMapView DeskRideTrackPlot::cameraMap() const
{
    return {view.latitude, view.longitude, view.latitudeSpan, view.longitudeSpan};
}

DeskRideMapView DeskRideTrackPlot::goalMap() const
{
    // Gives the end of a flight from its start, while cameraMap changes with each tick.
    return {to.latitude, to.longitude, to.latitudeSpan, to.longitudeSpan};
}

QPointF DeskRideTrackPlot::pointOf(int second) const
{
    // The result is (0, 0) both without a track and for a second that has no point.
    if (!track)
        return {};
    const auto p = track->point(second);
    if (!p)
        return {};
    const auto v = view.point(p->lat, p->lon, width(), height());
    return {v.x, v.y};
}

void DeskRideTrackPlot::pageFocusChanged()
{
    auto* f = focus();
    const auto selection = f ? f->selection() : std::nullopt;
    // A focus change that leaves the selection alone only repaints, so it does not restart a
    // flight.
    if (selection != shownSelection) {
        shownSelection = selection;
        if (track && selecting && active) {
            // Starts from what is on screen, even in the middle of another flight, so the map does
            // not jump.
            from = view;
            to = RideTrackCamera::framing(*track, framedRange());
            if (Appearance::current().reduceMotion()) {
                view = to;
            } else {
                flight.stop();
                flight.start();
            }
            emit cameraChanged();
        }
    }
    update();
}

void DeskRideTrackPlot::draw(QPainter& p)
{
    const double w = width();
    const double h = height();
    const double radius = active ? 12 : 10;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, w, h), radius, radius);
    p.setClipPath(clip);
    p.fillRect(QRectF(0, 0, w, h), ground);
    if (!track)
        return;

    // A faint grid every 250 m, or wider when zoomed out, so the ground reads as a map.
    const double mpp = view.metersPerPoint(w, h);
    double spacing = 250;
    // Doubles until the lines are at least 40 apart on screen. At 20 m per point, 250 m would be
    // 12.5 apart, so it goes through 500 to 1000 m, which gives 50.
    while (spacing / mpp < 40)
        spacing *= 2;
    p.setPen(QPen(gridLine, 1));
    const double step = spacing / mpp;
    // A grid line through a whole multiple of the spacing, so the grid moves with the ground.
    const double eastScale = 111320 * std::cos(view.latitude * 3.14159265358979323846 / 180);
    // Rounds the centre down to a multiple of the spacing in metres, then turns it back into
    // degrees: 1130 m north with a spacing of 250 becomes 1000 m. Longitude uses its own scale,
    // since a degree east shrinks with the cosine of the latitude.
    const auto anchor = view.point(std::floor(view.latitude * 110540 / spacing) * spacing / 110540,
                                   std::floor(view.longitude * eastScale / spacing) * spacing / eastScale, w, h);
    // fmod keeps the sign of its input, hence the second round. With a step of 50, -30 becomes 20
    // and 120 also becomes 20, so the first line falls within one step of the edge.
    const auto wrap = [step](double v) { return std::fmod(std::fmod(v, step) + step, step); };
    for (double y = wrap(anchor.y); y < h; y += step)
        p.drawLine(QPointF(0, y), QPointF(w, y));
    for (double x = wrap(anchor.x); x < w; x += step)
        p.drawLine(QPointF(x, 0), QPointF(x, h));

    const auto path = [&](const std::vector<RideTrack::Point>& points) {
        QPainterPath out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto v = view.point(points[i].lat, points[i].lon, w, h);
            if (i == 0)
                out.moveTo(v.x, v.y);
            else
                out.lineTo(v.x, v.y);
        }
        return out;
    };
    const auto line = [&](const QPainterPath& route, const QColor& color, double width) {
        QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        p.strokePath(route, pen);
    };
    auto* f = focus();
    const auto lit = f ? f->litRanges(selecting) : std::nullopt;
    const double lw = active ? 3.5 : 2.5;
    const QColor sun = toQColor(Desk::sun, true);
    const QPainterPath whole = path(track->drawn);
    // The strokes are stacked from wide to narrow by paint order. On the interactive map the dark
    // casing is 6.5 wide, the climb bands over it 10.5, and the route on top 3.5. When something
    // is lit, casing and route are paler, so the lit stretches stand out.
    line(whole, rgb(0, lit ? 0.3 : 0.55), lw + 3);
    for (const auto& c : climbs) {
        QColor band = badgeColor(c.mark.climb.category);
        band.setAlphaF(0.45f);
        line(path(c.line), band, lw + 7);
    }
    if (lit)
        line(whole, rgb(0xFFFFFF, 0.32), lw - 1);
    else
        line(whole, sun, lw);
    // The lit stretches come last, each with its own casing, so they cover the pale route and the
    // climb bands.
    if (lit)
        for (const auto& segment : track->segments(*lit, 40)) {
            const auto s = path(segment);
            line(s, rgb(0, 0.6), lw + 4);
            line(s, sun, lw + 1);
        }

    // Start and finish marks.
    const double mark = active ? 14 : 10;
    const auto end = [&](const RideTrack::Point& at, bool finish) {
        const auto v = view.point(at.lat, at.lon, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0, 0.45));
        p.drawEllipse(QPointF(v.x, v.y + 1), mark / 2 + 0.5, mark / 2 + 0.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(v.x, v.y), mark / 2, mark / 2);
        p.setBrush(finish ? QColor(Qt::black) : toQColor(Desk::ok, true));
        // The coloured centre leaves a white rim of 0.22 of the mark: for 14 the radius is 7 -
        // 3.08 = 3.92.
        const double inner = mark / 2 - 0.22 * mark;
        p.drawEllipse(QPointF(v.x, v.y), inner, inner);
    };
    // When the ends meet, the two marks would lie on each other, so only the finish is drawn.
    if (!track->endsMeet())
        end(track->points.front(), false);
    end(track->points.back(), true);

    // Climb badges at each climb's top, on the full-size map.
    if (active) {
        const double bh = 15;
        p.setFont(DeskChartAxes::font(700, false, bh * 0.62));
        const QFontMetricsF m(p.font());
        for (const auto& c : climbs) {
            // The climb's line runs in ride order, so its last point is the top.
            const auto top = c.line.back();
            const auto v = view.point(top.lat, top.lon, w, h);
            const QString text = QString::fromUtf8(label(c.mark.climb.category).data(),
                                                   static_cast<int>(label(c.mark.climb.category).size()));
            const double bw = m.horizontalAdvance(text) + bh * 0.66;
            // Centred over the top with its lower edge 4 above it: a point at y 100 gives a badge
            // from 81 to 96.
            const QRectF r(v.x - bw / 2, v.y - 4 - bh, bw, bh);
            QPainterPath badge;
            badge.addRoundedRect(r, bh * 0.3, bh * 0.3);
            p.fillPath(badge, badgeColor(c.mark.climb.category));
            const bool light = c.mark.climb.category == ClimbCategory::one || c.mark.climb.category == ClimbCategory::hc;
            p.setPen(light ? QColor(Qt::white) : rgb(0, 0.82));
            DeskChartAxes::text(p, text, r.center().x(), r.center().y(), DeskChartAxes::Anchor::centre);
        }
    }

    // The cursor at the hovered or pinned second.
    const auto second = f ? (f->hoverSecond() ? f->hoverSecond() : f->pinnedSecond()) : std::nullopt;
    // The hovered second wins over the pinned one. A second without a point on the track shows no
    // cursor.
    if (second)
        if (const auto at = track->point(*second)) {
            const auto v = view.point(at->lat, at->lon, w, h);
            const double size = active ? 14 : 10;
            p.setPen(Qt::NoPen);
            QColor halo = sun;
            halo.setAlphaF(0.3f);
            p.setBrush(halo);
            p.drawEllipse(QPointF(v.x, v.y), size, size);
            p.setBrush(rgb(0, 0.4));
            p.drawEllipse(QPointF(v.x, v.y + 1), size / 2 + 0.5, size / 2 + 0.5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(v.x, v.y), size / 2, size / 2);
            p.setBrush(sun);
            p.drawEllipse(QPointF(v.x, v.y), size / 2 - 0.2 * size, size / 2 - 0.2 * size);
        }
}

void DeskRideTrackPlot::pointerChanged()
{
    auto* f = focus();
    if (!f)
        return;
    const auto& at = pointerAt();
    if (!at || !track) {
        // The second belongs to the page's focus model, so it must be cleared when the pointer
        // leaves.
        f->setHoverSecond(std::nullopt);
        return;
    }
    // The reach is 18 points on screen, turned into metres by measuring between two places that
    // far apart. At 5 m per point it is about 90 m, so the pointer catches the track equally well
    // at each zoom.
    const auto c1 = view.coordinate(at->x(), at->y(), width(), height());
    const auto c2 = view.coordinate(at->x() + 18, at->y(), width(), height());
    const double radius = RideTrack::distance(c1.lat, c1.lon, c2.lat, c2.lon,
                                              std::cos((c1.lat + c2.lat) / 2 * 3.14159265358979323846 / 180));
    f->setHoverSecond(track->nearestSecond(c1.lat, c1.lon, radius, f->hoverSecond()));
}

void DeskRideTrackPlot::zoomBy(double factor, double x, double y)
{
    if (!active || !track)
        return;
    // The pointer's place goes along with the factor, and setView ends any flight.
    setView(view.zoomed(factor, x, y, width(), height()));
}

void DeskRideTrackPlot::panBy(double dx, double dy)
{
    if (!active || !track)
        return;
    setView(view.panned(dx, dy, width(), height()));
}

void DeskRideTrackPlot::mousePressEvent(QMouseEvent* event)
{
    if (!active) {
        // An ignored press goes on to the items beneath, so a small map does not swallow clicks.
        event->ignore();
        return;
    }
    // Keeps a surrounding flickable from taking over the drag halfway.
    setKeepMouseGrab(true);
    grab = event->position();
}

void DeskRideTrackPlot::mouseMoveEvent(QMouseEvent* event)
{
    if (grab) {
        const QPointF d = event->position() - *grab;
        // Moves the grab point along, so each event pans by its own step: positions 100, 104 and
        // 110 give 4 and 6. Keeping the first point would count the earlier steps again.
        grab = event->position();
        panBy(d.x(), d.y());
    }
}

void DeskRideTrackPlot::mouseReleaseEvent(QMouseEvent*)
{
    grab.reset();
    setKeepMouseGrab(false);
}

void DeskRideTrackPlot::wheelEvent(QWheelEvent* event)
{
    if (!active) {
        event->ignore();
        return;
    }
    // A wheel notch is 120 in Qt, so one notch zooms by 1.25, two by 1.5625 and one back by 0.8.
    // Powers make opposite turns cancel out, and finer devices give fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    zoomBy(std::pow(1.25, steps), event->position().x(), event->position().y());
}

} // namespace tarvik
