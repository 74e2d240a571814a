#pragma once

#include "diagnostics/InstallIdentity.h"

#include <optional>
#include <string>

namespace tarvik {

struct AppEnvironment;

// The texts attached to a feedback report: the install summary, the rider's devices and the
// support log.
struct FeedbackDiagnostics {
    std::string summary;
    std::optional<std::string> devices;
    std::optional<std::string> log;

    // None when the install identifier cannot be had. The devices text only with an environment.
    // The log attachment comes with the support log export; until then it is left out.
    static std::optional<FeedbackDiagnostics> current(const InstallIdentity& installIdentity,
                                                      const AppEnvironment* environment);
};

} // namespace tarvik
