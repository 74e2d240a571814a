/*
 * Keeps one process-wide provider behind a mutex and answers lookups through it, with the key
 * itself as the fallback.
 */
#include "foundation/StringTable.h"

#include <memory>
#include <mutex>

namespace tarvik {

namespace {

std::mutex providerMutex;
std::shared_ptr<const StringTable::Provider> currentProvider;

} // namespace

void StringTable::setProvider(Provider provider)
{
    auto next = provider ? std::make_shared<const Provider>(std::move(provider)) : nullptr;
    std::lock_guard lock(providerMutex);
    currentProvider = std::move(next);
}

std::string StringTable::lookup(std::string_view key, std::string_view comment)
{
    // The shared copy keeps the provider alive after the lock is released, so it runs unlocked and
    // may call back into this class.
    std::shared_ptr<const Provider> provider;
    {
        std::lock_guard lock(providerMutex);
        provider = currentProvider;
    }
    if (!provider)
        return std::string(key);
    std::string text = (*provider)(key, comment);
    return text.empty() ? std::string(key) : text;
}

} // namespace tarvik
