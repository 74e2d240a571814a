#pragma once

#include <optional>
#include <string>

namespace tarvik {

// What a connected service's ride uploader (Intervals.icu) knows of each ride, for the ride page
// and the history rows. Plain C++, so the page's content below Qt can read it; the uploader
// itself (RideUploadCoordinating) adds the queue and its sending. Main thread only.
class RideUploadStatus {
public:
    virtual ~RideUploadStatus() = default;

    virtual bool isConnected() const = 0;

    // Where one ride stands at the service. Until the service's uploader exists nothing is
    // known: idle, no address, "Uploaded".
    struct RideState {
        enum class Kind { idle, uploading, uploaded, failed };
        Kind kind = Kind::idle;
        std::string message; // with failed
        bool operator==(const RideState&) const = default;
    };
    virtual RideState state(const std::string& rideID) const
    {
        (void)rideID;
        return {};
    }
    virtual std::optional<std::string> activityURL(const std::string& rideID) const
    {
        (void)rideID;
        return std::nullopt;
    }
    // "Uploaded via Strava" when the service found the ride through Strava, else "Uploaded".
    virtual std::string uploadedText(const std::string& rideID) const
    {
        (void)rideID;
        return "Uploaded";
    }
};

} // namespace tarvik
