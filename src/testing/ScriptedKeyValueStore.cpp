/*
 * Each operation checks its failure switches first and throws before it touches `values`, so a
 * failed write or remove leaves the stored data as it was.
 */
#include "testing/ScriptedKeyValueStore.h"

#include "foundation/Error.h"

namespace tarvik {

std::optional<std::string> ScriptedKeyValueStore::read(std::string_view key)
{
    if (failsReads || failingReads.contains(key))
        throw MessageError(readFailure);
    return values.read(key);
}

void ScriptedKeyValueStore::write(std::string_view key, std::string_view value)
{
    ++writeAttempts;
    if (failsWrites || failingWrites.contains(key))
        throw MessageError(writeFailure);
    values.write(key, value);
    // Counted once the store has taken the value: one failed and one good write give writeAttempts
    // 2 and writes 1.
    ++writes;
    ++writesPerKey[std::string(key)];
}

void ScriptedKeyValueStore::remove(std::string_view key)
{
    if (failsRemoves)
        throw MessageError(removeFailure);
    values.remove(key);
}

int ScriptedKeyValueStore::writesTo(std::string_view key) const
{
    const auto found = writesPerKey.find(key);
    return found == writesPerKey.end() ? 0 : found->second;
}

} // namespace tarvik
