#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateVersion.h"

#include <cstdint>
#include <string>

namespace tarvik {

// "install-request.json": written by the app when it quits with an update ready, taken by the
// helper. It carries the signed documents themselves, not a verdict: the helper verifies them
// again against its own trust state.
struct InstallRequest {
    // A fresh UUID text for this hand-over, carried into the journal and the install result.
    std::string nonce;
    // The app instance that wrote it; the helper waits for it to exit.
    std::int32_t appPID = 0;
    UpdateVersion version;
    // The staged archive inside the app's ready folder, and its SHA-256.
    std::string artifactFileName;
    std::string artifactSHA256;
    Data keysetEnvelope;
    Data releaseEnvelope;
    bool relaunch = false;
    Date createdAt;

    // Written with UpdateJSON::encode; every key is required on reading.
    Json toJson() const;
    static InstallRequest fromJson(const Json& json);

    friend bool operator==(const InstallRequest&, const InstallRequest&) = default;
};

} // namespace tarvik
