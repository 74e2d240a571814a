#pragma once

#include "updates/UpdateIdentity.h"
#include "updates/UpdateOSVersion.h"
#include "updates/UpdateVersion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// The running installation as release selection sees it. Never written to JSON.
struct UpdateHost {
    std::string platform;
    std::string architecture;
    UpdateVersion version;
    UpdateOSVersion osVersion;
    // Bundle identifier and signing team; the package fields stay absent.
    UpdateIdentity identity;
    std::int64_t installerSchema = 0;
    std::string artifactKind;

    // The tags this build goes by in release records: "linux", and "x86_64" or "arm64" for the
    // processor it was compiled for.
    static std::string_view currentPlatform();
    static std::string_view currentArchitecture();
    // The running kernel's version (major, minor, patch); empty when it does not read.
    static UpdateOSVersion currentOSVersion();

    friend bool operator==(const UpdateHost&, const UpdateHost&) = default;
};

} // namespace tarvik
