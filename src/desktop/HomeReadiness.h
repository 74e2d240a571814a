#pragma once

#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <QObject>

namespace tarvik {

// Whether the home has enough to lift the launch cover: the library's first answer (its own
// workouts read, or a first failure once no page is loading) and a warm ride history. A library
// or history that never answers must not hold the cover for ever, so the home counts as ready
// `limitSeconds` after it began waiting, whatever has arrived by then. Main thread only.
class HomeReadiness final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    friend struct HomeReadinessInternals;

public:
    // Long enough for a slow first page of the shared library, short enough that a rider
    // facing a dead network sees the home instead of a logo.
    static constexpr double limitSeconds = 10.0;

    // Starts the wait on `scheduler`, which must outlive this.
    explicit HomeReadiness(Scheduler& scheduler, QObject* parent = nullptr);

    // The library has a first result: local items, or a first failure with no page loading.
    static bool libraryAnswered(bool hasLocalItems, bool hasInitialError, bool loadingPage);

    bool ready() const { return timedOut || (library && history); }
    void setLibraryAnswered(bool value);
    void setHistoryWarm(bool value);

signals:
    void readyChanged();

private:
    void update(bool before);

    bool library = false;
    bool history = false;
    bool timedOut = false;
    ScheduledWork limit;
};

} // namespace tarvik
