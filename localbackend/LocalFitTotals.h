#pragma once

#include "foundation/Json.h"

#include <QByteArray>

#include <optional>

namespace tarvik::localbackend {

// What the account backend's processing reads off an uploaded FIT file of a ride, as activity
// fields: the session's start (`startedAt`), its elapsed and timer times (`elapsedTimeS`,
// `movingTimeS`) and distance (`distanceM`), and from the records the average power, cadence and
// heart rate and the highest heart rate (`avgPower`, `avgCadence`, `avgHr`, `maxHr`): the
// session's own where it gives them, else the mean of the records. Each only when the file gives
// it and a ride can have it (a start before 2100, a week at most, 150 km/h at most, readings a
// rider gives). None for a file that is no FIT file or has no session. The work grows with the
// file's size alone.
class LocalFitTotals {
public:
    LocalFitTotals() = delete;

    static std::optional<Json> read(const QByteArray& file);
};

} // namespace tarvik::localbackend
