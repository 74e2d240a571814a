#pragma once

#include "updates/UpdateKeyset.h"
#include "updates/UpdateTrustState.h"

namespace tarvik {

// The keyset step's result: the decoded keyset and the trust state after accepting it.
struct UpdateVerifiedKeyset {
    UpdateKeyset keyset;
    UpdateTrustState state;

    friend bool operator==(const UpdateVerifiedKeyset&, const UpdateVerifiedKeyset&) = default;
};

} // namespace tarvik
