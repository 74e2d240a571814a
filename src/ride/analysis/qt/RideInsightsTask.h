#pragma once

#include "foundation/Calendar.h"
#include "foundation/qt/BackgroundWork.h"
#include "ride/analysis/RideInsightsLoader.h"
#include "ride/recording/RideHistoryRepository.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <string>

namespace tarvik {

// The insights load of a ride page. It runs on the main thread and asks the history store there;
// only the reading and digesting of earlier recordings runs in one background job at a low
// priority, and its digests are stored in the process-wide cache back on the main thread, so a
// later load of the same rides reads no file. It never fails: every failure of the store or of a
// recording is one support-log line ("insights: read recording failed: ...") and leaves that ride
// without a digest for this load.
class RideInsightsTask {
public:
    // A failure line for the rider-visible support log.
    using Log = std::function<void(const std::string& line)>;

    struct Options {
        BackgroundRunner runner;          // default: Qt's thread pool at a low priority
        Log log;                          // default: the support log, area "ride"
        std::optional<Calendar> calendar; // default: the current calendar of the display locale
    };

    // The ride is shared, never copied: a week-long ride's rows are read where the page holds them.
    static QCoro::Task<RideInsights> load(std::shared_ptr<const CompletedRide> ride, RideAnalysis analysis,
                                          std::shared_ptr<RideHistoryRepository> history, Options options = {});

    // Qt's thread pool, each job at the lowest thread priority the system gives.
    static BackgroundRunner utilityRunner();
};

} // namespace tarvik
