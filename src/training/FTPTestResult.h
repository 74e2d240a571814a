#pragma once

#include "foundation/Date.h"
#include "training/PlanSkip.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct RampTest;
struct Workout;

// The FTP estimate of a finished test ride: which test, the measured effort in watts (best
// one-minute average of a ramp test, 20-minute average of a 20-minute test) and the estimate.
struct FTPTestResult {
    enum class Method { ramp,
                        twentyMinute };

    // What the evaluation reads of one recorded second of a ride: the wall clock of the record,
    // the ride time at the end of that second and the power, if there was a reading.
    struct Record {
        Date timestamp;
        double elapsed = 0.0;
        std::optional<int> powerWatts;
    };

    Method method = Method::ramp;
    double effortWatts = 0.0;
    int watts = 0;

    // The estimate of a finished ride: none for a simulated ride, a ride that is no FTP test (a
    // ramp test, or a workout named with "FTP" and "test" that holds a 1200 s free ride), or
    // records that allow no estimate within 20...700 W. The plan's windows are read on the
    // records' clock, the time ridden, through the ride's skips.
    static std::optional<FTPTestResult> evaluate(const Workout& workout, const std::vector<Record>& records,
                                                 bool isSimulation, const std::vector<PlanSkip>& skips = {});
    // The ramp-test estimate from the records of a ride known to be that ramp test.
    static std::optional<FTPTestResult> evaluate(const RampTest& test, const std::vector<Record>& records,
                                                 const std::vector<PlanSkip>& skips = {});

    // The same for the ride engine's records (`timestamp`, `elapsed`, `sample.powerWatts`).
    template<class RideRecord>
    requires(!std::same_as<RideRecord, Record>) static std::optional<FTPTestResult> evaluate(const Workout& workout, const std::vector<RideRecord>& records,
                                                                                             bool isSimulation, const std::vector<PlanSkip>& skips = {})
    {
        return evaluate(workout, recordsOf(records), isSimulation, skips);
    }
    template<class RideRecord>
    requires(!std::same_as<RideRecord, Record>) static std::optional<FTPTestResult> evaluate(const RampTest& test, const std::vector<RideRecord>& records,
                                                                                             const std::vector<PlanSkip>& skips = {})
    {
        return evaluate(test, recordsOf(records), skips);
    }

    // How the estimate was derived, for the result dialog.
    std::string explanation() const;
    // The estimate against the current FTP: "Matches your current FTP", "+12 W (+4.8%)",
    // "-10 W (-4.0%)". A current FTP below 1 counts as 1 for the percentage.
    std::string change(int current) const;

    friend bool operator==(const FTPTestResult&, const FTPTestResult&) = default;

private:
    template<class RideRecord>
    static std::vector<Record> recordsOf(const std::vector<RideRecord>& records)
    {
        std::vector<Record> result;
        result.reserve(records.size());
        for (const RideRecord& record : records)
            result.push_back({record.timestamp, record.elapsed, record.sample.powerWatts});
        return result;
    }
};

// "Ramp test", "20-minute test".
std::string_view toString(FTPTestResult::Method method);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, FTPTestResult::Method* out);
// "Ramp test result", "20-minute test result".
std::string_view resultTitle(FTPTestResult::Method method);

} // namespace tarvik
