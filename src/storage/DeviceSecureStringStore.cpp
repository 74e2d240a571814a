/*
 * Forwards readiness to the cached keychain store here, so the header needs only the standard
 * future.
 */
#include "storage/DeviceSecureStringStore.h"

#include "storage/CachedSecureStringStore.h"

namespace tarvik {

std::shared_future<void> DeviceSecureStringStore::ready()
{
    return CachedSecureStringStore::keychain()->warmUpFinished();
}

} // namespace tarvik
