#pragma once

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStore.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarvik {

// A settings store whose reads, writes and removes fail on demand, for every key or for chosen
// keys, and that counts writes: the disk that is full, gone or read-only in a test. Failures
// throw MessageError with the texts below; everything else goes to `values`.
class ScriptedKeyValueStore final : public KeyValueStore {
public:
    std::optional<std::string> read(std::string_view key) override;
    void write(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;

    // How many writes reached `key` (failed ones not counted).
    int writesTo(std::string_view key) const;

    InMemoryKeyValueStore values;

    bool failsReads = false;
    bool failsWrites = false;
    bool failsRemoves = false;
    std::set<std::string, std::less<>> failingReads;
    std::set<std::string, std::less<>> failingWrites;

    std::string readFailure = "read failed";
    std::string writeFailure = "disk full";
    std::string removeFailure = "remove failed";

    // Writes tried (failed ones too), and successful writes in all and per key.
    int writeAttempts = 0;
    int writes = 0;
    std::map<std::string, int, std::less<>> writesPerKey;
};

} // namespace tarvik
