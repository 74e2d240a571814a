#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The finished ride's facts on the completion page, as texts: its name, time, distance, average
// and peak power and TSS ("—" where unknown), whether it is a simulation and whether it is kept
// yet; empty id while no ride has finished.
class RideCompletionSummary {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString distance MEMBER distance CONSTANT)
    Q_PROPERTY(QString averagePower MEMBER averagePower CONSTANT)
    Q_PROPERTY(QString maxPower MEMBER maxPower CONSTANT)
    Q_PROPERTY(QString tss MEMBER tss CONSTANT)
    Q_PROPERTY(bool isSimulation MEMBER isSimulation CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)

public:
    QString id;
    QString name;
    QString duration;
    QString distance;
    QString averagePower;
    QString maxPower;
    QString tss;
    bool isSimulation = false;
    QString status;

    bool operator==(const RideCompletionSummary&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideCompletionSummary)
