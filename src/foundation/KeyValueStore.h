#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// String keys to string values: every piece of local state that is not a ride file, the ride
// history or a keychain item. Each operation may throw a tarvik::Error; callers handle it.
// Arguments are always (key, value), key first.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<std::string> read(std::string_view key) = 0;
    virtual void write(std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view key) = 0;
};

} // namespace tarvik
