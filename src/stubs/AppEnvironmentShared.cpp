#include "stubs/AppEnvironmentShared.h"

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
        return made;
    }();
    return shared;
}

} // namespace tarvik
