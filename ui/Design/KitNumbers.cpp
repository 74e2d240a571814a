/*
 * Hands ride numerals and workout summaries to QML, wrapping the shared results in types it can
 * read.
 */
#include "KitNumbers.h"

#include "RideType.h"

#include "design/WorkoutLengthAndLoad.h"

namespace tarvik {

QVariantList KitNumbers::numeral(const QString& text, qreal size, int weight) const
{
    QVariantList out;
    // The weight is cast unchecked, so callers must pass the number of a FontWeight.
    for (const auto& run : RideType::numeral(text, size, static_cast<FontWeight>(weight)))
        out.append(QVariant::fromValue(KitNumeralRun {run.text, run.font}));
    return out;
}

QString KitNumbers::workoutLengthAndLoad(qreal durationSeconds, qreal tss) const
{
    return QString::fromStdString(tarvik::workoutLengthAndLoad(durationSeconds, tss));
}

} // namespace tarvik
