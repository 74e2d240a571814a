#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Strings kept in the keychain rather than in the settings store. Same shape as KeyValueStore;
// each operation may throw (SecureStoreError for keychain failures). Arguments are (key, value).
class SecureStringStore {
public:
    virtual ~SecureStringStore() = default;
    virtual std::optional<std::string> read(std::string_view key) = 0;
    virtual void write(std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view key) = 0;
};

} // namespace tarvik
