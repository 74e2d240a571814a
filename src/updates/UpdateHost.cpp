#include "updates/UpdateHost.h"

namespace tarvik {

std::string_view UpdateHost::currentPlatform()
{
    return "linux";
}

std::string_view UpdateHost::currentArchitecture()
{
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    // The feed names 64-bit ARM as the original platform does.
    return "arm64";
#else
#error "No release architecture tag for this processor"
#endif
}

} // namespace tarvik
