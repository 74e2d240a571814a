#pragma once

#include "foundation/Date.h"
#include "updates/UpdatePublicKey.h"

namespace tarvik {

// One built-in trust root, counted only from notBefore to notAfter, both inclusive.
struct UpdateRootKey {
    UpdatePublicKey publicKey;
    Date notBefore;
    Date notAfter;

    friend bool operator==(const UpdateRootKey&, const UpdateRootKey&) = default;
};

} // namespace tarvik
