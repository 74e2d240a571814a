#pragma once

#include <optional>
#include <string_view>

namespace tarvik {

// The FTP estimate of a finished test ride: which test, the measured effort in watts (best
// one-minute average of a ramp test, 20-minute average of a 20-minute test) and the estimate.
struct FTPTestResult {
    enum class Method { ramp, twentyMinute };

    Method method = Method::ramp;
    double effortWatts = 0.0;
    int watts = 0;

    friend bool operator==(const FTPTestResult&, const FTPTestResult&) = default;
};

// "Ramp test", "20-minute test".
std::string_view toString(FTPTestResult::Method method);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, FTPTestResult::Method* out);

} // namespace tarvik
