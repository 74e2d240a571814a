#pragma once

#include "foundation/JsonFwd.h"
#include "updates/UpdateIdentity.h"
#include "updates/UpdateOSVersion.h"
#include "updates/UpdateURL.h"
#include "updates/UpdateVersion.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tarvik {

// One installable release for one platform and architecture, as a release manifest lists it.
// Decoding checks the shape only; which release suits an installation is UpdateSelection's call.
struct UpdateRelease {
    // The downloadable archive of a release. Acceptable values (https, 1 byte to 4 GiB, a
    // well-formed digest) are enforced by release selection, not by decoding.
    struct Artifact {
        std::string kind;
        UpdateURL url;
        std::int64_t size = 0;
        std::string sha256;

        Json toJson() const;
        static Artifact fromJson(const Json& json);

        friend bool operator==(const Artifact&, const Artifact&) = default;
    };

    std::string platform;
    std::string architecture;
    UpdateVersion version;
    UpdateVersion minimumSourceVersion;
    UpdateOSVersion minimumOS;
    std::int64_t installerSchema = 0;
    UpdateIdentity identity;
    Artifact artifact;

    Json toJson() const;
    static UpdateRelease fromJson(const Json& json);

    friend bool operator==(const UpdateRelease&, const UpdateRelease&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::UpdateRelease::Artifact> {
    std::size_t operator()(const tarvik::UpdateRelease::Artifact& artifact) const noexcept;
};

template<>
struct std::hash<tarvik::UpdateRelease> {
    std::size_t operator()(const tarvik::UpdateRelease& release) const noexcept;
};
