#include "stubs/AppEnvironmentShared.h"

#include "app/storage/CachedSecureStringStore.h"

namespace tarvik {

namespace {
bool demoRequested = false;
}

void AppEnvironmentShared::setDemoDevicesRequested(bool requested)
{
    demoRequested = requested;
}

std::shared_ptr<AppEnvironmentShared> AppEnvironmentShared::live()
{
    static const auto shared = [] {
        auto made = std::make_shared<AppEnvironmentShared>();
        made->demoDevices = demoRequested;
        // Over the unscoped keychain store, so all riders share one identifier.
        made->installIdentity = InstallIdentity {CachedSecureStringStore::keychain()};
        return made;
    }();
    return shared;
}

} // namespace tarvik
