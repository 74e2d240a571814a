#include "updates/UpdateHost.h"

#include <sys/utsname.h>

#include <string>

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

UpdateOSVersion UpdateHost::currentOSVersion()
{
    // The kernel release ("6.1.0-18-amd64"): its leading numeric parts, at most three.
    utsname names {};
    std::string text;
    if (::uname(&names) == 0) {
        const std::string release = names.release;
        int parts = 0;
        std::size_t at = 0;
        while (parts < 3 && at < release.size() && release[at] >= '0' && release[at] <= '9') {
            const std::size_t end = release.find_first_not_of("0123456789", at);
            text += (parts ? "." : "") + release.substr(at, end - at);
            ++parts;
            if (end == std::string::npos || release[end] != '.')
                break;
            at = end + 1;
        }
    }
    return UpdateOSVersion::parse(text).value_or(UpdateOSVersion {});
}

} // namespace tarvik
