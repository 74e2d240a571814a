#pragma once

#include "ride/page/RideOverviewChart.h"
#include "ride/recording/RideSummary.h"
#include "training/TrainingZoneSet.h"
#include "training/Workout.h"

#include "ride/page/qt/RideOverviewCard.h"
#include "ride/page/qt/RideOverviewReadout.h"
#include "ride/page/qt/RideOverviewScrub.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvik {

// The compact overview of one finished ride: its name and start, the two headline numbers, the
// grid of four and the "Ride profile" chart with its readout under the pointer. Texts only; it
// writes nothing. Main thread only.
class RideActivityOverviewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString startText READ startText CONSTANT)
    // The headline and the grid cards.
    Q_PROPERTY(QList<tarvik::RideOverviewCard> headline READ headline CONSTANT)
    Q_PROPERTY(QList<tarvik::RideOverviewCard> grid READ grid CONSTANT)
    Q_PROPERTY(bool hasTraces READ hasTraces CONSTANT)
    Q_PROPERTY(bool hasHeartRate READ hasHeartRate CONSTANT)
    Q_PROPERTY(QStringList axis READ axis CONSTANT)
    Q_PROPERTY(QString chartLabel READ chartLabel CONSTANT)
    // Seconds of one scrub feedback step.
    Q_PROPERTY(double scrubStep READ scrubStep CONSTANT)

public:
    RideActivityOverviewModel(const CompletedRide& ride, TrainingZoneSet zones, std::optional<Workout> plan,
                              QObject* parent = nullptr);

    const RideOverviewChart& chart() const { return profile; }

    QString name() const;
    QString startText() const;
    QList<RideOverviewCard> headline() const;
    QList<RideOverviewCard> grid() const;
    bool hasTraces() const { return profile.hasTraces(); }
    bool hasHeartRate() const { return !profile.heartRate.runs.empty(); }
    QStringList axis() const;
    QString chartLabel() const;
    double scrubStep() const { return profile.total / 120; }

    // The ride time under a pointer at x of a chart that wide.
    Q_INVOKABLE double timeAt(double x, double width) const { return profile.timeAt(x, width); }
    // The rule's x and its dots.
    Q_INVOKABLE tarvik::RideOverviewScrub scrub(double t, double width, double height) const;
    Q_INVOKABLE tarvik::RideOverviewReadout readout(double t) const;

    // "12.3" in English, "12,3" in German.
    static QString distanceText(double km, const QLocale& locale);
    // Rounded half away from zero; "—" when absent, "0" when not finite.
    static QString stressText(std::optional<double> tss);
    static QString startText(Date start, const QLocale& locale);

private:
    RideSummary summary;
    RideOverviewChart profile;
};

} // namespace tarvik
