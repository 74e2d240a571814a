#pragma once

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/SecureStringStore.h"

#include <memory>

namespace tarvik {

// A secure store that keeps its strings in memory only, for sign-ins that must leave no trace.
// Holders of the same InMemoryKeyValueStore see the same values. No operation fails.
class InMemorySecureStringStore final : public SecureStringStore {
public:
    explicit InMemorySecureStringStore(
        std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>());

    std::optional<std::string> read(std::string_view key) override;
    void write(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;

    const std::shared_ptr<InMemoryKeyValueStore>& store() const { return values; }

private:
    std::shared_ptr<InMemoryKeyValueStore> values;
};

} // namespace tarvik
