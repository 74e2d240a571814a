#pragma once

#include "diagnostics/InstallIdentity.h"

#include <memory>

namespace tarvik {

// The per-process services that outlive rider switches: device services, diagnostics monitor and
// install identity. Built once, on first use.
struct AppEnvironmentShared {
    InstallIdentity installIdentity;
    bool demoDevices = false;

    static std::shared_ptr<AppEnvironmentShared> live();
    // `make run` and the self-test start the app with demo devices on.
    static void setDemoDevicesRequested(bool requested);
};

} // namespace tarvik
