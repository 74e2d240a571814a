/*
 * Connects the display's model to the cached painting of the profile. A changed profile, model or
 * FTP opacity only requests an update; paint then fetches the layers for the current panel size
 * and passes them to the cache. For the scrub rule, timeAt turns a pointer position into a time
 * and ruleAt turns a time into dots, neither causing a repaint.
 */
#include "DeskRideProfileCanvas.h"

#include "Design/KitColor.h"
#include "design/VelmoraPalette.h"
#include "ride/hud/live/RideHUDModel.h"

#include <QPainter>
#include <QQuickWindow>

namespace tarvik {

DeskRideProfileCanvas::DeskRideProfileCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QObject* DeskRideProfileCanvas::hud() const { return model; }

void DeskRideProfileCanvas::setHud(QObject* hud)
{
    // An object of another type gives null and so clears the model.
    auto* m = qobject_cast<RideHUDModel*>(hud);
    if (m == model)
        return;
    // Otherwise the former model would go on triggering repaints.
    disconnect(updates);
    model = m;
    if (model)
        updates = connect(model, &RideHUDModel::profileChanged, this, [this] { update(); });
    update();
    emit hudChanged();
}

void DeskRideProfileCanvas::setFtpOpacity(double opacity)
{
    if (opacity == ftp)
        return;
    ftp = opacity;
    update();
    emit ftpOpacityChanged();
}

void DeskRideProfileCanvas::paint(QPainter* painter)
{
    // An item of 12 or less in either direction has no panel left inside the bleed.
    if (!model || panelWidth() <= 0 || panelHeight() <= 0)
        return;
    painter->translate(bleed(), bleed());
    const auto layers = model->profile().layers(panelWidth(), panelHeight(), &traces);
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    cache.paint(*painter, layers, panelWidth(), panelHeight(), ftp, dpr, bleed());
    ++paintCount;
    emit painted();
}

double DeskRideProfileCanvas::timeAt(double x) const
{
    if (!model)
        return 0;
    return DeskRideProfile::scrubTime(x, panelWidth(), DeskRideProfile::span(model->inputs().state));
}

DeskRideProfileRule DeskRideProfileCanvas::ruleAt(double t) const
{
    if (!model)
        return {};
    const auto dots = model->profile().scrub(t, panelWidth(), panelHeight());
    DeskRideProfileRule rule {dots.x, {}};
    // Either trace may have no value at this time, so the rule carries none, one or two dots.
    if (dots.powerY)
        rule.dots.push_back({*dots.powerY, QColor(Qt::white)});
    if (dots.heartRateY)
        rule.dots.push_back({*dots.heartRateY, toQColor(VelmoraPalette::heartRate, true)});
    return rule;
}

} // namespace tarvik
