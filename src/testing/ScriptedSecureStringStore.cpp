/*
 * Throws a keychain SecureStoreError with the operation's own status while its switch is on, and
 * otherwise passes the call to `values`.
 */
#include "testing/ScriptedSecureStringStore.h"

#include "foundation/SecureStoreError.h"

namespace tarvik {

std::optional<std::string> ScriptedSecureStringStore::read(std::string_view key)
{
    if (failsReads)
        throw SecureStoreError::keychain(readStatus);
    return values.read(key);
}

void ScriptedSecureStringStore::write(std::string_view key, std::string_view value)
{
    if (failsWrites)
        throw SecureStoreError::keychain(writeStatus);
    values.write(key, value);
}

void ScriptedSecureStringStore::remove(std::string_view key)
{
    if (failsRemoves)
        throw SecureStoreError::keychain(removeStatus);
    values.remove(key);
}

// Replaces all three statuses as well. `values` keeps its contents, so clearing the switches makes
// them readable again.
void ScriptedSecureStringStore::lock(std::int32_t status)
{
    failsReads = failsWrites = failsRemoves = true;
    readStatus = writeStatus = removeStatus = status;
}

} // namespace tarvik
