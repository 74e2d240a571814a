#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The wrong-PIN state of one rider, kept in the secure store so a restart (or a reboot) gives no
// fresh tries. Every fifth wrong PIN in a row locks the rider out; each lock since the last right
// PIN lasts twice the one before: 30 s, 1, 2, 4, 8, 16, 32 min, then 1 h for every further lock.
// The end is wall-clock time; when the clock is set back, a lock still ends no later than its own
// length from the moment that is seen.
struct PINLockout {
    static constexpr int wrongPINLimit = 5;
    static constexpr double firstLockSeconds = 30;
    static constexpr double longestLockSeconds = 3600;

    int failures = 0;          // wrong PINs since the last lock or right PIN
    int lockouts = 0;          // locks since the last right PIN
    std::optional<Date> until; // end of the latest lock
    double lockSeconds = 0;    // that lock's length

    bool operator==(const PINLockout&) const = default;

    // The length of the n-th lock (n from 1).
    static double lockLength(int lockout);
    // The secure-store key of a rider's record.
    static std::string key(std::string_view riderID);

    // Counts one wrong PIN at `now`, locking at the limit; the count then starts again from zero.
    void recordWrong(Date now);
    // Seconds left of the lock at `now`, or none. A lock whose end lies further ahead than its
    // length (the clock went back) is moved to end its length after `now`; gives true in `moved`
    // then, so the caller stores it.
    std::optional<double> remaining(Date now, bool* moved = nullptr);

    // {"failures", "lockouts", "until" (absent when never locked), "lockSeconds"}.
    Json toJson() const;
    static PINLockout fromJson(const Json& j);
};

} // namespace tarvik
