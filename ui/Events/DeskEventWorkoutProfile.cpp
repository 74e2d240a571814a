/*
 * Parses the ZWO text once, when it is set, and paints the stored result; the other setters only
 * store a value and ask for a repaint. A setter that gets the value it already holds returns at
 * once, so a repeated write from a binding costs neither a signal nor a paint.
 */
#include "DeskEventWorkoutProfile.h"

#include "Library/DeskCardProfile.h"

#include "training/TrainingZoneSet.h"
#include "training/ZWOCodec.h"

#include <algorithm>
#include <exception>

namespace tarvik {

DeskEventWorkoutProfile::DeskEventWorkoutProfile(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DeskEventWorkoutProfile::setZwo(const QString& value)
{
    if (value == text)
        return;
    text = value;
    // Dropped before parsing, so a text that throws does not leave the previous text's workout on
    // screen.
    workout.reset();
    if (!text.isEmpty()) {
        try {
            workout = ZWOCodec::parse(text.toStdString());
        } catch (const std::exception&) {
            // fallback: not a workout we can read: nothing to draw, and nothing to report.
        }
    }
    emit changed();
    update();
}

void DeskEventWorkoutProfile::setFtp(int value)
{
    if (value == riderFTP)
        return;
    riderFTP = value;
    emit changed();
    update();
}

void DeskEventWorkoutProfile::setZoneColors(const QVariantList& value)
{
    if (value == colors)
        return;
    colors = value;
    emit changed();
    update();
}

void DeskEventWorkoutProfile::setFreeColor(const QColor& value)
{
    if (value == free)
        return;
    free = value;
    emit changed();
    update();
}

void DeskEventWorkoutProfile::paint(QPainter* painter)
{
    if (!workout || width() <= 0 || height() <= 0)
        return;
    // An FTP of 0 or below is drawn as 1, while ftp() still returns the value as it was set.
    const int ftp = std::max(riderFTP, 1);
    DeskCardProfile::paintProfile(painter, *workout, TrainingZoneSet::power(ftp, Date()), ftp, size(), colors, free);
}

} // namespace tarvik
