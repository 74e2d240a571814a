#pragma once

#include "app/AppEnvironment.h"
#include "diagnostics/FeedbackDiagnostics.h"
#include "diagnostics/FeedbackOrigin.h"
#include "diagnostics/FeedbackSender.h"
#include "diagnostics/InstallIdentity.h"
#include "diagnostics/SupportLog.h"
#include "diagnostics/live/RideFeedbackModel.h"
#include "foundation/Date.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class RiderAccounts;

// What the feedback window is made from: the install identity, the open rider's environment (none
// when no rider is open) and an operation giving the sender at the moment of asking. Main thread.
struct FeedbackLauncher {
    InstallIdentity installIdentity;
    std::optional<AppEnvironment> environment;
    std::function<std::optional<FeedbackSender>()> sender;
    // The open rider's id: its report carries only its own lines of the log and those of no rider.
    std::optional<std::string> riderID;

    // For the rider `accounts` has open now: the session's e-mail, the rider details' name and
    // the active rider row.
    static FeedbackLauncher of(const RiderAccounts& accounts);

    // The texts a report attaches: the install summary, the devices block (with an environment)
    // and the redacted support-log excerpt at `now` of `riderID`'s lines and those of no rider;
    // none when the install id cannot be read.
    static std::optional<FeedbackDiagnostics> diagnostics(const InstallIdentity& identity, const AppEnvironment* environment,
                                                          SupportLog& log, Date now,
                                                          const std::optional<std::string>& riderID = std::nullopt);

    // The window's model with that sender, the diagnostics of this launcher and `origin` applied.
    std::unique_ptr<RideFeedbackModel> makeModel(RideFeedbackModel::Submit submit,
                                                 const std::optional<FeedbackOrigin>& origin) const;
};

} // namespace tarvik
