#pragma once

#include "account/AthleteProfile.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;

// Keeps the rider's local Intervals.icu connected flag in step with the account: once per
// signed-in account and app model it reloads the integrations snapshot, stores whether
// Intervals.icu is connected, reconciles the settings and starts an upload run; and it pulls the
// profile fields the rider chose to take from Intervals.icu. Main thread.
class IntervalsSync {
public:
    explicit IntervalsSync(std::weak_ptr<AppModel> model) : model(std::move(model)) {}

    // Never fails: a check that cannot finish is logged and tried again on the next call.
    QCoro::Task<> syncConnection();
    // None without chosen fields or while not connected; the profile source's errors otherwise.
    QCoro::Task<std::optional<AthleteProfile>> pullProfile();

    // The account last checked, or being checked.
    const std::optional<std::string>& checkedAccount() const { return checkedFor; }

private:
    std::weak_ptr<AppModel> model;
    std::optional<std::string> checkedFor;
};

} // namespace tarvik
