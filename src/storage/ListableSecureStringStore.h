#pragma once

#include "foundation/CancelToken.h"
#include "foundation/CancellationError.h"
#include "foundation/SecureStringStore.h"

#include <string>
#include <vector>

namespace tarvik {

// A secure store that can name all of its keys, as the keychain can. The caching store warms
// up only over such a store. `allKeys` may throw, like the other operations.
class ListableSecureStringStore : public SecureStringStore {
public:
    virtual std::vector<std::string> allKeys() = 0;
    // A write that `token` may end while it waits on the store (a prompt showing is dismissed);
    // cancelled before it stored, it fails and nothing is stored. Without a way to end one early,
    // the plain write.
    virtual void writeUnlessCancelled(std::string_view key, std::string_view value, const CancelToken& token)
    {
        if (token.isCancelled())
            throw CancellationError();
        write(key, value);
    }
};

} // namespace tarvik
