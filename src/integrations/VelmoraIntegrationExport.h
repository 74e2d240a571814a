#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// The backend's state of one ride's export to a service, as its upload replies carry it.
struct VelmoraIntegrationExport {
    enum class Status { notUploaded, uploading, uploaded, failed };

    Status status = Status::notUploaded;
    std::optional<std::string> error;
    std::optional<std::string> uploadedAt; // as sent
    std::optional<std::string> providerActivityId;
    std::optional<std::string> foundSource;
    std::optional<std::string> calendarURL;

    bool operator==(const VelmoraIntegrationExport&) const = default;

    // Throws for a missing or unknown "status", or a member of the wrong type.
    static VelmoraIntegrationExport fromJson(const Json& j);

    // The ride's page on the Intervals.icu web site; none without an id made only of ASCII
    // letters and digits.
    std::optional<std::string> activityURL() const;
    // The web site the activity pages are on.
    static constexpr const char* intervalsSite = "https://intervals.icu/";
    // The rider's TrainingPeaks calendar, once the service says the ride is on it (it sent a
    // calendar address); none before. The address is always this app's own, never the one the
    // service sent, which could name any scheme or site.
    std::optional<std::string> trainingPeaksCalendarURL() const;
    static constexpr const char* trainingPeaksCalendar = "https://app.trainingpeaks.com/#calendar";
};

} // namespace tarvik
