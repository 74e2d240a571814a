#pragma once

#include "foundation/SecureStringStore.h"

#include <memory>
#include <string>

namespace tarvik {

// A view of a secure store in which every key is `prefix` followed by the key, so each rider
// space has accounts of its own. Results and failures of the base pass on unchanged.
class ScopedSecureStringStore final : public SecureStringStore {
public:
    ScopedSecureStringStore(std::shared_ptr<SecureStringStore> base, std::string prefix);

    std::optional<std::string> read(std::string_view key) override;
    void write(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;

    const std::shared_ptr<SecureStringStore>& base() const { return baseStore; }
    const std::string& prefix() const { return keyPrefix; }

private:
    std::string scoped(std::string_view key) const;

    std::shared_ptr<SecureStringStore> baseStore;
    std::string keyPrefix;
};

} // namespace tarvik
