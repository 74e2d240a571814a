/*
 * Paints the editor's timeline from its model: grid, blocks, FTP line and the outline of the
 * selected block. When the model's geometry changes, follow() compares the blocks with those last
 * shown and, if their set or order differs, records how far each must slide and which are new. It
 * then emits reordered with the progress at 0. Nothing here advances that progress: it moves
 * through setReorder(), and shift() and arrival() turn it into an offset and an opacity for
 * paint().
 */
#include "DeskTimelineCanvas.h"

#include "Design/VelmoraFont.h"
#include "editor/page/DeskEditorTimelineModel.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tarvik {

namespace {

// Scales the alpha the colour already has, so 0.5 faded by 0.5 gives 0.25.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QFont labelFont(double size)
{
    return VelmoraFont::font(VelmoraFont::postScriptName(FontWeight::medium, false), size);
}

// Text placed by the middle of its trailing (or leading) edge.
void text(QPainter& p, const QString& s, QPointF anchor, Qt::Alignment edge, const QColor& color)
{
    const QFontMetricsF metrics(p.font());
    const double w = metrics.horizontalAdvance(s);
    const double h = metrics.height();
    double x = anchor.x();
    if (edge & Qt::AlignRight)
        x -= w;
    else if (edge & Qt::AlignHCenter)
        x -= w / 2;
    p.setPen(color);
    // The extra point of width keeps rounding from cutting into the last glyph.
    p.drawText(QRectF(x, anchor.y() - h / 2, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, s);
}

} // namespace

DeskTimelineCanvas::DeskTimelineCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &DeskTimelineCanvas::changed, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void DeskTimelineCanvas::setTimeline(DeskEditorTimelineModel* value)
{
    if (model == value)
        return;
    if (model)
        disconnect(model, nullptr, this, nullptr);
    model = value;
    // The old model's places are dropped and primed is cleared, so the new model's blocks appear
    // in place and do not slide in from another workout.
    shownIds.clear();
    lefts.clear();
    startShift.clear();
    arriving.clear();
    primed = false;
    if (model) {
        connect(model, &DeskEditorTimelineModel::geometryChanged, this, [this] {
            follow();
            update();
        });
        follow();
    }
    emit changed();
}

void DeskTimelineCanvas::follow()
{
    const DeskEditorPlot plot = model->plot();
    std::vector<Uuid> ids;
    std::map<Uuid, double> now;
    for (const DeskPlacedBlock& item : model->items()) {
        ids.push_back(item.draft.id);
        now[item.draft.id] = plot.x(item.start);
    }
    // The comparison takes order into account, so swapping two blocks counts as a change. Until
    // the plot has a width the canvas stays unprimed, or the first real layout would slide out of
    // a zero-width one. A slide already running keeps its offsets on this path.
    if (ids == shownIds || !primed) {
        // The same blocks (a resize, a new duration): they go straight to their places. The
        // blocks of the opened workout show at once.
        primed = primed || plot.width > 0;
        shownIds = std::move(ids);
        lefts = std::move(now);
        return;
    }
    std::map<Uuid, double> shifts;
    std::set<Uuid> fresh;
    for (const auto& [id, left] : now) {
        const auto before = lefts.find(id);
        if (before == lefts.end())
            fresh.insert(id);
        else
            shifts[id] = before->second + shift(id) - left;
    }
    // The old shifts and progress must stay untouched until the loop above is done, because
    // shift() reads both.
    startShift = std::move(shifts);
    arriving = std::move(fresh);
    shownIds = std::move(ids);
    lefts = std::move(now);
    progress = 0;
    emit reorderChanged();
    emit reordered();
}

void DeskTimelineCanvas::setReorder(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (value == progress)
        return;
    progress = value;
    emit reorderChanged();
    update();
}

double DeskTimelineCanvas::shift(const Uuid& id) const
{
    const auto found = startShift.find(id);
    // The offset shrinks evenly to zero as progress reaches 1. Blocks without an entry stand at
    // their places.
    return found == startShift.end() ? 0.0 : found->second * (1 - progress);
}

double DeskTimelineCanvas::arrival(const Uuid& id) const
{
    // New blocks fade in with the progress, and all others are fully opaque.
    return arriving.contains(id) ? progress : 1.0;
}

double DeskTimelineCanvas::selectionShift() const
{
    if (!model || !model->selection())
        return 0;
    return shift(*model->selection());
}

QColor DeskTimelineCanvas::zoneColor(int zone) const
{
    if (zoneColors.isEmpty())
        return ink2;
    return zoneColors.at(zone % zoneColors.size()).value<QColor>();
}

void DeskTimelineCanvas::paint(QPainter* painter)
{
    if (!model)
        return;
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    const DeskEditorPlot plot = model->plot();
    const double W = width();
    const auto items = model->items();
    const auto& selection = model->selection();
    p.setFont(labelFont(11));

    for (const double g : plot.gridLines()) {
        p.setPen(QPen(line, 1));
        p.drawLine(QPointF(40, plot.y(g)), QPointF(W, plot.y(g)));
        // Labels end at 32, which leaves a gap of 8 before the grid lines start at 40.
        text(p, QStringLiteral("%1%").arg(static_cast<long long>(std::llround(g * 100))), {32, plot.y(g)}, Qt::AlignRight, ink3);
    }
    p.setPen(QPen(line2, 1));
    p.drawLine(QPointF(40, plot.base()), QPointF(W, plot.base()));
    if (!items.empty())
        for (const int m : plot.minuteTicks())
            text(p, QStringLiteral("%1\u2032").arg(m), {plot.x(60.0 * m), plot.base() + 13}, Qt::AlignLeft, ink3);

    for (const DeskPlacedBlock& item : items) {
        const bool isSelected = selection && *selection == item.draft.id;
        p.save();
        p.translate(shift(item.draft.id), 0);
        // With a selection, the other blocks dim to 0.55, multiplied by their arrival: a new one
        // half-way in is drawn at 0.275.
        p.setOpacity((!selection || isSelected ? 1.0 : 0.55) * arrival(item.draft.id));
        for (const DeskProfilePiece& piece : plot.pieces(item, model->ftp(), model->zones())) {
            // A piece without a zone is a free ride, drawn as a hatched band from the 50% line
            // down to the base.
            if (!piece.zone) {
                const double yt = plot.y(0.5);
                const double h = plot.base() - yt;
                QPainterPath band;
                band.addRoundedRect(QRectF(piece.x0, yt, piece.x1 - piece.x0, h), 3, 3);
                p.fillPath(band, faded(ink2, 0.06));
                p.save();
                p.setClipRect(QRectF(piece.x0, yt, piece.x1 - piece.x0, h));
                p.setPen(QPen(faded(ink2, 0.22), 2));
                // Each hatch line rises as far as it runs, so the first starts one band height to
                // the left to reach the top left corner. The clip trims what sticks out at the
                // sides.
                for (double s = piece.x0 - h; s < piece.x1; s += 8)
                    p.drawLine(QPointF(s, plot.base()), QPointF(s + h, yt));
                p.restore();
                QPen dash(ink3, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
                dash.setDashPattern({4, 3});
                p.setPen(dash);
                p.drawLine(QPointF(piece.x0, yt), QPointF(piece.x1, yt));
                if (piece.x1 - piece.x0 > 34)
                    text(p, tr("Free"), {(piece.x0 + piece.x1) / 2, yt - 10}, Qt::AlignHCenter, ink3);
                continue;
            }
            const QColor c = zoneColor(*piece.zone);
            QPainterPath shape;
            shape.moveTo(piece.x0, plot.base());
            shape.lineTo(piece.x0, piece.y0);
            shape.lineTo(piece.x1, piece.y1);
            shape.lineTo(piece.x1, plot.base());
            shape.closeSubpath();
            // y grows downwards, so the smaller value is the higher end of a ramp, and the
            // gradient covers the whole piece.
            QLinearGradient fill(QPointF(piece.x0, std::min(piece.y0, piece.y1)), QPointF(piece.x0, plot.base()));
            fill.setColorAt(0, faded(c, isSelected ? 1.0 : 0.78));
            fill.setColorAt(1, faded(c, isSelected ? 0.5 : 0.28));
            p.fillPath(shape, fill);
            p.setPen(QPen(c, isSelected ? 2 : 1.5));
            p.drawLine(QPointF(piece.x0, piece.y0), QPointF(piece.x1, piece.y1));
        }
        p.restore();
    }
    p.setOpacity(1.0);

    QPen ftpPen(faded(sun, 0.7), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    ftpPen.setDashPattern({4, 3});
    p.setPen(ftpPen);
    p.drawLine(QPointF(40, plot.y(1.0)), QPointF(W, plot.y(1.0)));
    text(p, QStringLiteral("FTP %1 W").arg(model->ftp()), {W, plot.y(1.0) - 9}, Qt::AlignRight, sun);

    // The selection comes last so that its outline and label lie over the blocks and the FTP line.
    if (!selection)
        return;
    for (const DeskPlacedBlock& item : items) {
        if (item.draft.id != *selection)
            continue;
        p.setOpacity(arrival(item.draft.id));
        // The painter is not restored after this, which is fine only because nothing is drawn once
        // the selected block is done.
        p.translate(shift(item.draft.id), 0);
        const auto o = plot.outline(item);
        QPainterPath box;
        box.addRoundedRect(QRectF(o.x, o.y, o.width, o.height), 10, 10);
        p.fillPath(box, faded(ink, 0.035));
        p.setPen(QPen(faded(ink, 0.85), 1.5));
        p.drawPath(box);
        p.setFont(labelFont(12));
        const QString label = QString::fromStdString(item.draft.deskSummary(model->ftp()));
        const double w = std::min(QFontMetricsF(p.font()).horizontalAdvance(label), W);
        double cx = o.labelX;
        if (cx < 40 + w / 2)
            cx = 40 + w / 2;
        // With a width of 600 and a label of 120 the centre is held between 100 and 540. This
        // check runs second, so the right edge wins when the label cannot meet both limits.
        if (cx > W - w / 2)
            cx = W - w / 2;
        text(p, label, {cx, o.labelY}, Qt::AlignHCenter, ink);
        break;
    }
}

} // namespace tarvik
