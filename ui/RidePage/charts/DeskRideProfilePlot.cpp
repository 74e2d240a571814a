/*
 * Paints the ride profile in four layers and turns pointer input into page focus. The series come
 * from a memo through data(), and frame() maps seconds and values to positions for painting and
 * hit testing alike. The grid, plan and traces are kept as images, while the hovered outline, lit
 * ranges and cursor are painted afresh. Hovering writes the second to the shared page focus, and
 * pageFocusChanged() then repaints and refills the card. A press starts a gesture, moves update
 * its drag, and the release turns it into a selection, a pick or a clear.
 */
#include "DeskRideProfilePlot.h"

#include "DeskChartAxes.h"
#include "DeskRideInk.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "design/VelmoraPalette.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideHoverCard.h"
#include "ride/page/RideProfileMarks.h"
#include "ride/page/qt/RidePageFocus.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QPainterPath>

#include <QImage>

#include <cmath>

namespace tarvik {

namespace {

using A = DeskChartAxes::Anchor;

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with a factor
// of 0.4 ends at 0.2.
QColor alpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(c.alphaF() * a));
    return c;
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

QString percent(double fraction)
{
    return QString::number(std::llround(fraction * 100)) + QLatin1Char('%');
}

// A trace as separate round-capped segments: it looks as one round-joined line and rasterises far
// faster than a single long stroked path.
void stroke(QPainter& p, const std::vector<std::vector<RideProfileDrawing::Point>>& runs, const QColor& color, double width)
{
    QVector<QLineF> lines;
    for (const auto& run : runs) {
        // A run of one point has no segment of its own, so it is handed over as a zero-length line
        // instead of being skipped. Runs are never joined to each other, which leaves the gaps
        // between them open.
        if (run.size() == 1)
            lines.push_back(QLineF(run[0].x, run[0].y, run[0].x, run[0].y));
        for (std::size_t i = 1; i < run.size(); ++i)
            lines.push_back(QLineF(run[i - 1].x, run[i - 1].y, run[i].x, run[i].y));
    }
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLines(lines);
}

void dot(QPainter& p, double x, double y, const QColor& ring, const QColor& fill)
{
    p.setPen(QPen(ring, 2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(x, y), 4, 4);
}

} // namespace

DeskRideProfilePlot::DeskRideProfilePlot(QQuickItem* parent) : DeskRideChartItem(parent)
{
    // A QQuickItem accepts no mouse buttons by default, so without this the press handlers below
    // would not be called.
    setAcceptedMouseButtons(Qt::LeftButton);
}

void DeskRideProfilePlot::setFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    // Tested after the write because `flag` may be `tools` itself: switching the tools off drops a
    // half-made drag.
    if (!tools)
        drag.reset();
    update();
    updateCard();
    emit seriesChanged();
}

void DeskRideProfilePlot::setSmoothing(int seconds)
{
    if (seconds == smooth)
        return;
    // No cache needs clearing here. data() passes the new value to the memo, and drawAt() has it
    // in its key.
    smooth = seconds;
    update();
    updateCard();
    emit seriesChanged();
}

void DeskRideProfilePlot::rebuild()
{
    // A new memo counts its builds afresh, so its count could equal the one in the stored key
    // although the ride differs. Forgetting the layers in the same step rules out showing the old
    // images.
    memo = DeskRideProfileMemo();
    forgetLayers();
    drag.reset();
    gesture.reset();
    updateCard();
}

const DeskRideProfileData* DeskRideProfilePlot::data()
{
    const auto* c = ctx();
    if (!c)
        return nullptr;
    // The result points to data held by the memo, so don't keep it across rebuild(), which
    // replaces the memo.
    return &memo.data(c->ride.records, c->planned, smooth, c->analysis.ftp);
}

DeskRidePlotFrame DeskRideProfilePlot::frame(const DeskRideProfileData& d, double w, double h) const
{
    DeskRidePlotFrame f;
    f.width = w;
    f.height = h;
    // A ride without records still gets a length of 1, so the time axis never has a length of
    // zero.
    f.length = std::max(static_cast<int>(ctx()->ride.records.size()), 1);
    f.ceiling = d.ceiling;
    f.heartRate = d.heartRateScale;
    f.top = compact ? 26 : 34;
    f.bottom = compact ? 20 : 24;
    return f;
}

void DeskRideProfilePlot::draw(QPainter& p)
{
    drawAt(p, width(), height());
}

// `layers` is a set of Layer bits and each block below tests one of them, so a call can paint a
// single layer into an image or straight onto the item.
void DeskRideProfilePlot::drawLayers(QPainter& p, double w, double h, int layers)
{
    const auto* d = data();
    if (!d)
        return;
    const auto& c = *ctx();
    auto* f = focus();
    const bool night = dark();
    const auto fr = frame(*d, w, h);
    const int records = static_cast<int>(c.ride.records.size());
    const double left = fr.minX();
    const double right = left + fr.plotWidth();
    const QColor ink = toQColor(Desk::ink, night);
    const QColor ink3 = toQColor(Desk::ink3, night);
    const QColor panel = toQColor(Desk::panel, night);
    using R = RidePageInk::Role;
    const QColor power = DeskRideInk::color(RidePageInk::of(R::power), night);
    const QColor heart = DeskRideInk::color(RidePageInk::of(R::heartRate), night);

    if (layers & below) {
        // Power grid.
        p.setFont(DeskChartAxes::labelFont());
        for (int t : RideProfileDrawing::powerTicks(d->ceiling)) {
            const double y = fr.y(t);
            p.setPen(QPen(toQColor(Desk::line, night), 1));
            p.drawLine(QPointF(left, y), QPointF(right, y));
            // The lines are drawn for a ride without power too, as the background of the other
            // traces; the watt numbers are left out.
            if (d->hasWatts) {
                p.setPen(ink3);
                DeskChartAxes::text(p, QString::number(t), left - 8, y, A::trailing);
            }
        }
        // Heart-rate labels.
        if (showHeartRate && d->hasHeartRate) {
            p.setPen(alpha(heart, 0.8));
            for (int bpm : d->heartRateTicks())
                DeskChartAxes::text(p, QString::number(bpm), right + 8, fr.yHeartRate(bpm), A::leading);
        }
        // Time labels.
        p.setPen(ink3);
        for (const auto& l : RideProfileDrawing::timeLabels(fr, records)) {
            const A anchor = l.anchor == RideProfileDrawing::Anchor::leading  ? A::leading
                             : l.anchor == RideProfileDrawing::Anchor::centre ? A::centre
                                                                              : A::trailing;
            DeskChartAxes::text(p, q(l.text), l.x, fr.maxY() + 13, anchor);
        }
        // Planned blocks.
        if (showPlan) {
            for (const auto& [zone, rects] : RidePlanColumns::zoneRuns(d->targets, fr, c.zones)) {
                const QColor zc = DeskRideInk::zone(zone);
                QLinearGradient g(0, fr.minY(), 0, fr.maxY());
                g.setColorAt(0, alpha(zc, 0.42));
                g.setColorAt(1, alpha(zc, 0.12));
                // The run's neighbouring columns as one stepped area from the bottom of the plot
                // (they overlap by half a point, which separate rectangles would paint twice).
                QPainterPath path;
                QPolygonF area;
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    const auto& r = rects[i];
                    // Columns are joined when the next starts at or before this one's right edge.
                    // With one at x 10, 4.5 wide, and the next at 14, the first top edge runs to
                    // 14 and not to 14.5, so the overlap is covered once.
                    const bool joined = i + 1 < rects.size() && rects[i + 1].x <= r.x + r.width;
                    // The first column of an area starts at its bottom left corner; later columns
                    // add just their top edge, until the area ends with a bottom right corner.
                    if (area.isEmpty())
                        area.push_back({r.x, r.y + r.height});
                    area.push_back({r.x, r.y});
                    const double to = joined ? rects[i + 1].x : r.x + r.width;
                    area.push_back({to, r.y});
                    if (!joined) {
                        // A stretch without targets ends this area.
                        area.push_back({to, r.y + r.height});
                        path.addPolygon(area);
                        path.closeSubpath();
                        area.clear();
                    }
                }
                p.fillPath(path, g);
            }
        }
    }
    if (layers & outline) {
        // The hovered planned block.
        if (tools && !drag && f && f->hoverSecond()) {
            // Skipped during a drag, so that the block's outline doesn't compete with the range
            // being chosen.
            if (const auto* block = f->block(*f->hoverSecond())) {
                const auto outline = RidePlanColumns::outline(*block, d->targets, fr);
                if (!outline.empty()) {
                    QPainterPath path;
                    path.moveTo(outline.front().x, outline.front().y);
                    for (std::size_t i = 1; i < outline.size(); ++i)
                        path.lineTo(outline[i].x, outline[i].y);
                    path.closeSubpath();
                    const bool free = block->shape == RideBlock::Shape::free;
                    p.fillPath(path, alpha(ink, free ? 0.035 : 0.08));
                    p.strokePath(path, QPen(alpha(ink, free ? 0.3 : 0.6), 1.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
                }
            }
        }
    }
    if (layers & above) {
        // FTP line.
        if (d->hasWatts && c.analysis.ftp && d->ceiling > *c.analysis.ftp) {
            const double y = fr.y(*c.analysis.ftp);
            QPen dash(toQColor(VelmoraChartDash::ftp, night), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
            // Qt measures dash lengths in pen widths, so a wider pen would stretch the pattern. At
            // width 1 it is 4 on and 3 off.
            dash.setDashPattern({4, 3});
            p.setPen(dash);
            p.drawLine(QPointF(left, y), QPointF(right, y));
            p.setPen(toQColor(Desk::sun, night));
            p.setFont(DeskChartAxes::font(600, false, 11));
            DeskChartAxes::text(p, q(localizedText("FTP %lld W", static_cast<long long>(*c.analysis.ftp))), right, y - 9, A::trailing);
        }
        using S = RideProfileDrawing::Scale;
        // The order sets what lies on top: cadence first, then heart rate, then power over both.
        if (showCadence)
            stroke(p, RideProfileDrawing::trace(d->cadence, fr, S::cadence, records),
                   alpha(DeskRideInk::color(RidePageInk::of(R::cadence), night), 0.85), 1.2);
        if (showHeartRate)
            stroke(p, RideProfileDrawing::trace(d->heartRate, fr, S::heartRate, records), heart, 1.5);
        if (showPower)
            stroke(p, RideProfileDrawing::trace(d->power, fr, S::watts, records), power, 1.8);

        // Step markers.
        const double m = fr.minY() - 22;
        for (const auto& mk : RideProfileMarks::markers(c.analysis, [&](int s) { return fr.x(s); })) {
            const double x = fr.x(mk.second);
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(Desk::panel2, night));
            p.drawEllipse(QRectF(x - 18, fr.minY() - 30, 16, 16));
            p.setPen(ink);
            p.setFont(DeskChartAxes::font(700, true, 10));
            DeskChartAxes::text(p, q(mk.number), x - 10, m, A::centre);
            p.setFont(DeskChartAxes::font(600, true, 11));
            if (mk.share) {
                // A share within five hundredths of the target counts as met: 0.97 takes the ok
                // colour, 1.08 the warning colour. updateCard() uses the same tolerance, so the
                // marker and the card agree.
                p.setPen(DeskRideInk::color(RidePageInk::of(std::fabs(mk.share->fraction - 1) <= 0.05 ? R::ok : R::warning), night));
                DeskChartAxes::text(p, percent(mk.share->fraction), x + 2, m, A::leading);
            }
            // The fade text needs room beside the marker, so it is dropped on plots 640 wide or
            // narrower.
            if (mk.fade && fr.plotWidth() > 640) {
                p.setPen(DeskRideInk::color(RidePageInk::of(R::warning), night));
                DeskChartAxes::text(p, q(*mk.fade), fr.x(mk.fadeStart) + 8, m, A::leading);
            }
        }
    }
    if (layers & focusLayers) {
        // Focus ranges.
        std::optional<RideSecondRange> dragged;
        // A drag may run right to left, so its ends are put in order: from 300 to 120 becomes the
        // range 120 to 300.
        if (drag)
            dragged = RideSecondRange {std::min(drag->start, drag->end), std::max(drag->start, drag->end)};
        const auto lit = f ? RideProfileMarks::lit(f->highlight(), f->selection(), dragged, tools) : std::nullopt;
        if (lit && !lit->empty()) {
            const auto spans = RideProfileDrawing::spans(*lit, fr);
            QPainterPath shade;
            for (const auto& r : RideProfileDrawing::dimming(spans, fr))
                shade.addRect(r.x, r.y, r.width, r.height);
            // What lies outside the lit spans is washed with the panel colour. This works only
            // because the layer is painted after the trace images. Several ranges get a weaker
            // wash than a single one.
            p.fillPath(shade, alpha(panel, lit->size() == 1 ? 0.72 : 0.58));
            if (f->highlight()) {
                for (const auto& s : spans) {
                    // A very short stretch is widened to 3 so that it stays visible: a span from
                    // 100 to 100.8 is drawn from 100 to 103.
                    const double sw = std::max(s.upper - s.lower, 3.0);
                    QLinearGradient g(0, fr.minY(), 0, fr.maxY());
                    g.setColorAt(0, alpha(ink, 0.035));
                    g.setColorAt(1, alpha(ink, 0));
                    p.fillRect(QRectF(s.lower, fr.minY(), sw, fr.plotHeight()), g);
                    QPainterPath bar;
                    bar.addRoundedRect(QRectF(s.lower, fr.maxY() + 3, sw, 3), 1.5, 1.5);
                    p.fillPath(bar, alpha(ink, 0.75));
                }
            } else if (lit->size() == 1) {
                const double mid = fr.minY() + fr.plotHeight() / 2;
                for (double x : {fr.x(lit->front().start), fr.x(lit->front().end)}) {
                    p.setPen(QPen(alpha(ink, 0.7), 1));
                    p.drawLine(QPointF(x, fr.minY() - 8), QPointF(x, fr.maxY()));
                    QPainterPath grip;
                    grip.addRoundedRect(QRectF(x - 3, mid - 10, 6, 20), 3, 3);
                    p.fillPath(grip, ink);
                }
            }
        }

        // Cursor.
        const auto at = f ? RideProfileDrawing::cursor(f->hoverSecond(), f->pinnedSecond()) : std::nullopt;
        if (at) {
            const double x = fr.x(*at);
            p.setPen(QPen(alpha(ink, 0.5), 1));
            p.drawLine(QPointF(x, fr.minY()), QPointF(x, fr.maxY()));
            // A second without a value gets no dot, but the cursor line stays.
            if (showPower)
                if (const auto v = RideProfileDrawing::valueAt(d->power, *at))
                    dot(p, x, fr.y(*v), power, panel);
            if (showHeartRate)
                if (const auto v = RideProfileDrawing::valueAt(d->heartRate, *at))
                    dot(p, x, fr.yHeartRate(*v), heart, panel);
        }
    }
}

void DeskRideProfilePlot::drawAt(QPainter& p, double w, double h)
{
    // This call also brings the memo up to date, so it must come before the key below reads
    // seriesBuilt().
    if (!data())
        return;
    // The grid, plan, traces and markers change only with the data, the size, the series and the
    // appearance; they are kept as two images (under and over the hovered block's outline), so a
    // hover repaints only the outline, the lit ranges and the cursor.
    const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The series field packs the switches into bits: power, heart rate and plan on, with cadence
    // and compact off, give 1 + 2 + 8 = 11. Anything new that the below or above layer depends on
    // must join this key, or a stale image stays on screen.
    const Layers key {w, h, ratio, dark(), smooth, (showPower ? 1 : 0) | (showHeartRate ? 2 : 0) | (showCadence ? 4 : 0) | (showPlan ? 8 : 0) | (compact ? 16 : 0),
                      memo.seriesBuilt()};
    if (!(key == layersKey)) {
        const auto render = [&](int which) {
            // Sized in device pixels and rounded up so that the edge isn't cut: a width of 500.5
            // at ratio 1.5 gives 751. Setting the ratio on the image lets drawLayers() keep using
            // item coordinates.
            QImage image(QSize(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio))),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // A new QImage has undefined pixels. Clearing it to transparent also lets the layers
            // underneath show through.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // The image's painter doesn't take over the hints of `p`, so antialiasing is switched
            // on again.
            painter.setRenderHint(QPainter::Antialiasing);
            drawLayers(painter, w, h, which);
            return image;
        };
        belowImage = render(below);
        aboveImage = render(above);
        layersKey = key;
    }
    p.drawImage(QPointF(0, 0), belowImage);
    drawLayers(p, w, h, outline);
    p.drawImage(QPointF(0, 0), aboveImage);
    drawLayers(p, w, h, focusLayers);
}

void DeskRideProfilePlot::forgetLayers()
{
    // The default key has a width of -1, which no real item size matches, so the next paint
    // renders both images again.
    layersKey = {};
}

int DeskRideProfilePlot::secondAt(double x)
{
    const auto* d = data();
    if (!d)
        return 0;
    return frame(*d, width(), height()).second(x);
}

void DeskRideProfilePlot::pointerChanged()
{
    auto* f = focus();
    if (!f)
        return;
    const auto& at = pointerAt();
    // Neither the repaint nor the card is handled here; pageFocusChanged() does both, and so also
    // serves a second set elsewhere on the page.
    f->setHoverSecond(at ? std::optional<int>(secondAt(at->x())) : std::nullopt);
}

void DeskRideProfilePlot::pageFocusChanged()
{
    update();
    updateCard();
}

void DeskRideProfilePlot::updateCard()
{
    auto* f = focus();
    const auto* d = f ? data() : nullptr;
    const auto at = f ? RideProfileDrawing::cursor(f->hoverSecond(), f->pinnedSecond()) : std::nullopt;
    // Without a focus, data or a cursor second the card is emptied, so an old readout doesn't
    // linger.
    if (!d || !at) {
        setCard({});
        return;
    }
    const auto& c = *ctx();
    const bool night = dark();
    const auto fr = frame(*d, width(), height());
    const auto r = RideProfileMarks::readout(*at, *d, f->steps(), f->blocks(), c.zones);
    DeskRideChartHover card;
    card.shown = true;
    card.x = RideHoverCard::readoutLeft(fr.x(*at), 190, width());
    card.y = RideProfileMarks::readoutY(fr, c.analysis.ftp);
    card.title = q(r.title);
    card.time = q(r.time);
    card.second = *at;
    for (const auto& row : r.rows) {
        DeskRideHoverLine line {q(row.label), q(row.value), true, DeskRideInk::color(row.ink, night), {}, {}};
        if (row.share) {
            line.share = percent(row.share->fraction);
            line.shareColor = DeskRideInk::color(
                RidePageInk::of(std::fabs(row.share->fraction - 1) <= 0.05 ? RidePageInk::Role::ok : RidePageInk::Role::warning), night);
        }
        card.rows.push_back(line);
    }
    setCard(card);
}

void DeskRideProfilePlot::pressAt(double x)
{
    if (!tools)
        return;
    // A press alone makes no drag. dragTo() fills it in once the gesture reports one, and
    // releaseAt() asks the gesture what the whole movement meant.
    gesture = RideProfileGesture {x};
    drag.reset();
}

void DeskRideProfilePlot::dragTo(double x)
{
    const auto* d = data();
    if (!gesture || !d)
        return;
    const auto next = gesture->moved(x, frame(*d, width(), height()));
    if (next != drag) {
        drag = next;
        update();
        // `dragging` has cardChanged as its notify signal, so it is emitted here although the
        // card's content isn't touched.
        emit cardChanged();
    }
}

void DeskRideProfilePlot::releaseAt(double x, bool doubleClick)
{
    const auto* d = data();
    auto* f = focus();
    if (!gesture || !d || !f) {
        gesture.reset();
        return;
    }
    const auto outcome = gesture->ended(x, doubleClick, frame(*d, width(), height()),
                                        static_cast<int>(ctx()->ride.records.size()));
    // Cleared after the outcome is worked out but before the focus is written, so that anything
    // reacting to the new selection finds no drag still in progress.
    gesture.reset();
    drag.reset();
    using K = RideProfileGesture::Outcome::Kind;
    switch (outcome.kind) {
    case K::select:
        f->setSelection(RidePageSelection {RidePageSelection::Kind::range, outcome.range, std::nullopt, std::nullopt});
        break;
    case K::pick: f->pick(outcome.second); break;
    case K::clear: f->setSelection(std::nullopt); break;
    case K::none: break;
    }
    update();
    emit cardChanged();
}

void DeskRideProfilePlot::mousePressEvent(QMouseEvent* event)
{
    if (!tools) {
        // An ignored press is passed on to the items beneath, so a chart without tools doesn't
        // block them.
        event->ignore();
        return;
    }
    doubled = false;
    // The page's scroll area must not take a sideways drag away from the selection.
    setKeepMouseGrab(true);
    pressAt(event->position().x());
}

void DeskRideProfilePlot::mouseMoveEvent(QMouseEvent* event)
{
    dragTo(event->position().x());
    // Passes the position on as a hover as well, so that the cursor and card follow the pointer
    // during a drag.
    hoverAt(event->position().x(), event->position().y());
}

void DeskRideProfilePlot::mouseReleaseEvent(QMouseEvent* event)
{
    releaseAt(event->position().x(), doubled);
    doubled = false;
    setKeepMouseGrab(false);
}

void DeskRideProfilePlot::mouseUngrabEvent()
{
    // Losing the grab cancels the gesture without touching the selection. After an ordinary
    // release both are already empty, and nothing is repainted.
    gesture.reset();
    if (drag) {
        drag.reset();
        update();
        emit cardChanged();
    }
}

void DeskRideProfilePlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!tools) {
        event->ignore();
        return;
    }
    // The double click takes effect on release, so it is remembered until then. The release before
    // it has ended the earlier gesture, which is why a new one is started below.
    doubled = true;
    pressAt(event->position().x());
}

} // namespace tarvik
