#pragma once

#include "updates/UpdateHost.h"
#include "updates/UpdateRelease.h"
#include "updates/UpdateReleaseManifest.h"

#include <optional>

namespace tarvik {

// The last gate between a verified manifest and a download: which release, if any, the running
// installation moves to. Pure functions; nothing here fails.
class UpdateSelection {
public:
    UpdateSelection() = delete;

    // Among the eligible releases in feed order, the highest version; the first listed wins a tie.
    static std::optional<UpdateRelease> best(const UpdateReleaseManifest& manifest, const UpdateHost& host);

    // Same platform, architecture and archive kind; a matching identity; strictly newer; the host's
    // version at least the minimum source version, its OS at least the minimum OS, its installer
    // schema at least the release's; a valid artifact.
    static bool isEligible(const UpdateRelease& release, const UpdateHost& host);

    // https with a non-empty host (never plain http, not even to this machine), 1 byte to 4 GiB
    // inclusive, and a digest of 64 lowercase hexadecimal digits.
    static bool isValidArtifact(const UpdateRelease::Artifact& artifact);

    static constexpr std::int64_t maximumArtifactSize = 4294967296;
};

} // namespace tarvik
