/*
 * Paints a workout's power profile as filled blocks inside a QML item. Each setter ignores an
 * unchanged value and otherwise emits the shared changed signal and asks for a repaint. paint()
 * looks the workout up in the page model by its ID, clips to the rounded bottom corners and passes
 * on to paintProfile(), which works from its arguments alone and so can draw for other callers
 * too.
 */
#include "DeskCardProfile.h"

#include "library/desk/DeskCardProfileShape.h"
#include "library/page/DeskLibraryPageModel.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {

DeskCardProfile::DeskCardProfile(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

DeskLibraryPageModel* DeskCardProfile::page() const
{
    return model;
}

void DeskCardProfile::setPage(DeskLibraryPageModel* page)
{
    if (page == model)
        return;
    model = page;
    emit changed();
    update();
}

void DeskCardProfile::setWorkoutID(const QString& value)
{
    if (value == id)
        return;
    id = value;
    emit changed();
    update();
}

void DeskCardProfile::setZoneColors(const QVariantList& value)
{
    if (value == colors)
        return;
    colors = value;
    emit changed();
    update();
}

void DeskCardProfile::setFreeColor(const QColor& value)
{
    if (value == free)
        return;
    free = value;
    emit changed();
    update();
}

void DeskCardProfile::setBottomCornerRadius(qreal value)
{
    if (value == corner)
        return;
    corner = value;
    emit changed();
    update();
}

void DeskCardProfile::paint(QPainter* painter)
{
    // The model is held by a QPointer, which turns null when the page model is destroyed, so it is
    // checked on every paint.
    if (!model || id.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const auto workout = model->workoutOf(id.toStdString());
    if (!workout)
        return;
    if (corner > 0) {
        // A rounded rectangle whose top corners lie above the profile: only its bottom ones cut.
        QPainterPath card;
        // With a radius of 12 and a height of 40 the rectangle runs from -12 to 40, so its upper
        // arcs end at 0.
        card.addRoundedRect(QRectF(0, -corner, width(), height() + corner), corner, corner);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(card);
    }
    paintProfile(painter, *workout, model->riderZones(), model->riderFTP(), size(), colors, free);
}

void DeskCardProfile::paintProfile(QPainter* painter, const Workout& workout, const TrainingZoneSet& zones, int riderFTP,
                                   QSizeF size, const QVariantList& colors, const QColor& free)
{
    const DeskCardProfileShape shape(workout, zones, riderFTP, size.width(), size.height());
    const double h = size.height();
    painter->setPen(Qt::NoPen);
    for (const DeskCardProfileShape::Piece& piece : shape.pieces) {
        if (piece.free) {
            painter->setBrush(free);
            painter->drawRoundedRect(QRectF(piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0), 1.5, 1.5);
            continue;
        }
        // Zones beyond the list wrap around: zone 7 with six colours takes index 1. The check for
        // an empty list also keeps the remainder from dividing by zero.
        QColor color = colors.isEmpty() ? QColor(0x59B5C2) : colors.at(piece.zone % colors.size()).value<QColor>();
        painter->setBrush(color);
        QPainterPath path;
        // Each block stands on the bottom edge. Different y0 and y1 give it a slanted top, equal
        // ones a flat top.
        path.moveTo(piece.x0, h);
        path.lineTo(piece.x0, piece.y0);
        path.lineTo(piece.x1, piece.y1);
        path.lineTo(piece.x1, h);
        path.closeSubpath();
        painter->drawPath(path);
    }
}

} // namespace tarvik
