/*
 * Paints the sheet model's profile at the item's current size and asks for a repaint when the
 * size, the model, its hover or the appearance changes. The model is not owned, only watched
 * through a QPointer.
 */
#include "DeskSheetProfile.h"

#include "RideScreen/DeskRideProfilePainter.h"
#include "library/page/DeskWorkoutSheetModel.h"

#include <QPainter>

namespace tarvik {

DeskSheetProfile::DeskSheetProfile(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

QObject* DeskSheetProfile::sheet() const
{
    return model.data();
}

void DeskSheetProfile::setSheet(QObject* value)
{
    // An object of another type casts to null and so clears the sheet.
    auto* sheet = qobject_cast<DeskWorkoutSheetModel*>(value);
    if (sheet == model)
        return;
    // Without this the former model's hover would go on repainting the item.
    if (model)
        disconnect(model, nullptr, this, nullptr);
    model = sheet;
    if (model)
        connect(model, &DeskWorkoutSheetModel::hoverChanged, this, [this] { update(); });
    emit sheetChanged();
    update();
}

void DeskSheetProfile::setDark(bool value)
{
    if (value == darkScheme)
        return;
    darkScheme = value;
    emit darkChanged();
    update();
}

void DeskSheetProfile::paint(QPainter* painter)
{
    // The QPointer turns null once the model is destroyed, so a late paint draws nothing.
    if (!model || width() <= 0 || height() <= 0)
        return;
    DeskRideProfilePainter::paintPlan(*painter, model->profile(width(), height()), true, width(), darkScheme);
}

} // namespace tarvik
