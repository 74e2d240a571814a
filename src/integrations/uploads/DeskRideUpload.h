#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class IntervalsUploader;
class VelmoraRideSync;

// One ride's upload state at one service as a row of a service page's "Rides" card shows it:
// the status word, its tooltip, its colour, a spinner while the service works, and at most one
// button. Rebuilt on every draw from the service's live state; nothing is kept.
struct DeskRideUpload {
    enum class Tone { done, failed, quiet };

    struct Action {
        enum class Kind { open, run };
        Kind kind = Kind::open;
        std::string title;
        std::string url;                    // with open
        std::function<QCoro::Task<>()> run; // with run; its failure is the row's to show
    };

    std::string label;
    std::string detail;
    Tone tone = Tone::quiet;
    bool working = false;
    std::optional<Action> action;

    // The ride at Intervals.icu, from the uploader's state; "Upload" and "Retry" send it now.
    static DeskRideUpload intervals(const std::string& rideID, const std::shared_ptr<IntervalsUploader>& uploader);
    // The ride at Strava, from the account session; its buttons send it or check it again.
    static DeskRideUpload strava(const std::string& rideID, VelmoraRideSync& sync);
};

} // namespace tarvik
