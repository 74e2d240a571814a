#pragma once

#include "foundation/Calendar.h"
#include "ride/analysis/RideInsights.h"
#include "ride/recording/RideSummary.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The computations of a ride page's insights load: which earlier rides it needs, their digests
// (power curve and work heart rate) kept in one process-wide cache so each recording is read once
// per FTP, and the insights assembled from the cached digests. The reading itself, off the main
// thread, is the Qt-side RideInsightsTask's. Everything here is safe on any thread.
struct RideInsightsLoader {
    // What the loader keeps of one earlier ride.
    struct Digest {
        std::vector<RideCurvePoint> curve; // empty without power
        std::optional<RideWorkFigures> work;
        bool operator==(const Digest&) const = default;
    };

    // The earlier rides a load looks at, from the history list.
    struct Selection {
        std::vector<RideSummary> others;      // not simulated, not this ride: fitness
        std::vector<RideSummary> earlier;     // of those, started before this ride
        std::vector<RideSummary> recent;      // of those, within 90 days: curve comparison
        std::vector<RideSummary> sameWorkout; // earlier rides of the same workout: repeats
        std::vector<std::string> needed;      // ids whose digest is not cached yet, in order
    };

    static constexpr double recentSeconds = 7776000; // 90 days

    // The ride id, "@" and the FTP of the analysis being viewed (0 without one).
    static std::string digestKey(const std::string& id, std::optional<int> ftp);
    // The digest of one earlier ride's records, analysed with the viewed ride's FTP and no weight.
    static Digest digest(const std::vector<RideRecord>& records, std::optional<int> ftp);

    // The process-wide digest cache: it only grows and lasts for the life of the process.
    static std::optional<Digest> cached(const std::string& key);
    static void store(const std::string& key, Digest digest);

    static Selection select(const RideSummary& ride, std::optional<int> ftp, const std::vector<RideSummary>& summaries);
    // The ride and up to three latest earlier rides of the same workout with cached digests whose
    // work repeats this ride's.
    static std::optional<RideRepeats> repeats(const RideSummary& summary, const RideAnalysis& analysis,
                                              const std::vector<RideSummary>& earlier);
    // The insights from the selection and the cache as it stands.
    static RideInsights assemble(const CompletedRide& ride, const RideAnalysis& analysis, const Selection& selection,
                                 const Calendar& calendar);

private:
    friend struct RideInsightsLoaderInternals;
    static std::size_t cachedCount();
};

} // namespace tarvik
