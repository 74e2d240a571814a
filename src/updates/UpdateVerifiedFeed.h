#pragma once

#include "updates/UpdateKeyset.h"
#include "updates/UpdateReleaseManifest.h"
#include "updates/UpdateTrustState.h"

namespace tarvik {

// The release step's result: the keyset from the keyset step, the decoded manifest and the trust
// state after accepting both.
struct UpdateVerifiedFeed {
    UpdateKeyset keyset;
    UpdateReleaseManifest manifest;
    UpdateTrustState state;

    friend bool operator==(const UpdateVerifiedFeed&, const UpdateVerifiedFeed&) = default;
};

} // namespace tarvik
