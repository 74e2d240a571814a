#pragma once

#include "foundation/SecureStringStore.h"

#include <string>
#include <vector>

namespace tarvik {

// A secure store that can name all of its keys, as the keychain can. The caching store warms
// up only over such a store. `allKeys` may throw, like the other operations.
class ListableSecureStringStore : public SecureStringStore {
public:
    virtual std::vector<std::string> allKeys() = 0;
};

} // namespace tarvik
