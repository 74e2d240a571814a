#include "ride/recording/RideStorageFolders.h"

#include <cstdlib>

namespace tarvik {

std::optional<std::filesystem::path> RideStorageFolders::applicationSupport()
{
    // An absolute data home only, as the XDG rules say; a relative one is ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "tarvik";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "tarvik";
    return std::nullopt;
}

} // namespace tarvik
