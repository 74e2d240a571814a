/*
 * Forwards each read, write and removal to the shared base store under the key that scoped builds,
 * keeping no values of its own.
 */
#include "storage/ScopedSecureStringStore.h"

namespace tarvik {

ScopedSecureStringStore::ScopedSecureStringStore(std::shared_ptr<SecureStringStore> base, std::string prefix)
    : baseStore(std::move(base)), keyPrefix(std::move(prefix))
{
}

std::string ScopedSecureStringStore::scoped(std::string_view key) const
{
    std::string account;
    account.reserve(keyPrefix.size() + key.size());
    // No separator is added, so a prefix has to end with its own: "rider.a." and "session" give
    // "rider.a.session".
    account.append(keyPrefix).append(key);
    return account;
}

std::optional<std::string> ScopedSecureStringStore::read(std::string_view key)
{
    return baseStore->read(scoped(key));
}

void ScopedSecureStringStore::write(std::string_view key, std::string_view value)
{
    baseStore->write(scoped(key), value);
}

void ScopedSecureStringStore::remove(std::string_view key)
{
    baseStore->remove(scoped(key));
}

} // namespace tarvik
