/*
 * Passes each call straight to the shared in-memory store, which does the locking.
 */
#include "foundation/InMemorySecureStringStore.h"

namespace tarvik {

// A null `store` gets a fresh map, so the methods below can dereference `values` unchecked.
InMemorySecureStringStore::InMemorySecureStringStore(std::shared_ptr<InMemoryKeyValueStore> store)
    : values(store ? std::move(store) : std::make_shared<InMemoryKeyValueStore>())
{
}

std::optional<std::string> InMemorySecureStringStore::read(std::string_view key)
{
    return values->read(key);
}

void InMemorySecureStringStore::write(std::string_view key, std::string_view value)
{
    values->write(key, value);
}

void InMemorySecureStringStore::remove(std::string_view key)
{
    values->remove(key);
}

} // namespace tarvik
