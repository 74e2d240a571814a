/*
 * Counts wrong PINs, turns every fifth into a timed lock and reports how much of it is left. The
 * caller passes in the time and stores the record through `toJson` and `fromJson`. Stored values
 * are not trusted to be in range: they are bounded where they are used, not where they are read.
 */
#include "app/PINLockout.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

double PINLockout::lockLength(int lockout)
{
    if (lockout < 1)
        return firstLockSeconds;
    // 2^7 × 30 s is already past the longest lock; larger shifts are not needed.
    const int doublings = std::min(lockout - 1, 7);
    // Lock 7 gives 30 × 64 = 1920 s; lock 8 would give 30 × 128 = 3840 s and is cut to 3600 s.
    return std::min(firstLockSeconds * static_cast<double>(1 << doublings), longestLockSeconds);
}

std::string PINLockout::key(std::string_view riderID)
{
    return "pin_lockout_v1." + std::string(riderID);
}

void PINLockout::recordWrong(Date now)
{
    // A negative stored count is taken as zero, so it cannot grant extra tries.
    failures = std::max(failures, 0) + 1;
    if (failures < wrongPINLimit)
        return;
    failures = 0;
    lockouts = std::max(lockouts, 0) + 1;
    lockSeconds = lockLength(lockouts);
    until = now.addingSeconds(lockSeconds);
}

std::optional<double> PINLockout::remaining(Date now, bool* moved)
{
    // Cleared first, so a caller may reuse one flag across calls.
    if (moved)
        *moved = false;
    if (!until)
        return std::nullopt;
    double left = until->secondsSince(now);
    // A stored length outside the schedule (a damaged or edited record) counts as the longest lock.
    const double length = std::isfinite(lockSeconds) && lockSeconds > 0 ? std::min(lockSeconds, longestLockSeconds)
                                                                        : longestLockSeconds;
    if (!std::isfinite(left) || left > length) {
        until = now.addingSeconds(length);
        left = length;
        if (moved)
            *moved = true;
    }
    if (left > 0)
        return left;
    // `until` and `lockouts` stay as they are, so the next lock is still longer.
    return std::nullopt;
}

Json PINLockout::toJson() const
{
    Json j;
    json::put(j, "failures", failures);
    json::put(j, "lockouts", lockouts);
    json::put(j, "until", until);
    json::put(j, "lockSeconds", lockSeconds);
    return j;
}

PINLockout PINLockout::fromJson(const Json& j)
{
    PINLockout lockout;
    lockout.failures = json::get<int>(j, "failures");
    lockout.lockouts = json::get<int>(j, "lockouts");
    lockout.until = json::getOptional<Date>(j, "until");
    lockout.lockSeconds = json::get<double>(j, "lockSeconds");
    return lockout;
}

} // namespace tarvik
