#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateRelease.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The payload of the release envelope ("release.json"). The order of `releases` is the feed's
// and decides ties in release selection.
struct UpdateReleaseManifest {
    static constexpr std::string_view typeName = "UpdateReleaseManifest";

    std::string purpose;
    std::int64_t schema = 0;
    std::int64_t sequence = 0;
    Date issuedAt;
    Date expiresAt;
    std::string channel;
    std::vector<UpdateRelease> releases;

    Json toJson() const;
    static UpdateReleaseManifest fromJson(const Json& json);

    friend bool operator==(const UpdateReleaseManifest&, const UpdateReleaseManifest&) = default;
};

} // namespace tarvik
