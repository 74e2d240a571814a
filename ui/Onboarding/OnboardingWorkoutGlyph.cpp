/*
 * Paints the power profile of the first-ride workout for the FTP being previewed. A setter that
 * receives a new value emits changed, which the constructor connects to a repaint, so QML bindings
 * and the picture are refreshed together.
 */
#include "OnboardingWorkoutGlyph.h"

#include "Library/DeskCardProfile.h"
#include "app/AppModel.h"
#include "onboarding/FirstRideSetup.h"
#include "training/TrainingZoneSet.h"
#include "training/TrainingZones.h"

#include <algorithm>

namespace tarvik {

OnboardingWorkoutGlyph::OnboardingWorkoutGlyph(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &OnboardingWorkoutGlyph::changed, this, [this] { update(); });
}

void OnboardingWorkoutGlyph::setAppModel(QObject* value)
{
    if (model == value)
        return;
    model = value;
    emit changed();
}

void OnboardingWorkoutGlyph::setFtp(int value)
{
    if (previewFTP == value)
        return;
    previewFTP = value;
    emit changed();
}

void OnboardingWorkoutGlyph::setZoneColors(const QVariantList& value)
{
    if (colors == value)
        return;
    colors = value;
    emit changed();
}

void OnboardingWorkoutGlyph::setFreeColor(const QColor& value)
{
    if (free == value)
        return;
    free = value;
    emit changed();
}

void OnboardingWorkoutGlyph::paint(QPainter* painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    // An FTP of 0 or below counts as 1 watt, so the zones and the profile both get a positive
    // figure; 250 stays 250.
    const int watts = std::max(previewFTP, 1);
    const auto* app = qobject_cast<AppModel*>(model.data());
    const auto& zones = app ? app->environment().trainingZones : nullptr;
    // Zones come from the environment when it has them; otherwise they are made from the watts
    // alone, so the glyph can draw without an app model.
    const TrainingZoneSet set = zones ? zones->power(watts) : TrainingZoneSet::power(watts, Date());
    DeskCardProfile::paintProfile(painter, FirstRideSetup::workout().workout, set, watts, size(), colors, free);
}

} // namespace tarvik
