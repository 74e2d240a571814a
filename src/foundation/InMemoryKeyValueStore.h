#pragma once

#include "foundation/KeyValueStore.h"

#include <map>
#include <mutex>
#include <string>

namespace tarvik {

// A lock-protected map, for state that must never reach disk. Share it through a shared_ptr:
// all holders see the same values. Safe from any thread; no operation fails.
class InMemoryKeyValueStore final : public KeyValueStore {
public:
    explicit InMemoryKeyValueStore(std::map<std::string, std::string, std::less<>> values = {})
        : values(std::move(values)) {}

    std::optional<std::string> read(std::string_view key) override
    {
        std::lock_guard guard(lock);
        auto it = values.find(key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }

    void write(std::string_view key, std::string_view value) override
    {
        std::lock_guard guard(lock);
        values.insert_or_assign(std::string(key), std::string(value));
    }

    void remove(std::string_view key) override
    {
        std::lock_guard guard(lock);
        auto it = values.find(key);
        if (it != values.end())
            values.erase(it);
    }

private:
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace tarvik
