#pragma once

#include <filesystem>
#include <system_error>

namespace tarvik {

// The root of what the app keeps in the user's cache folder ($XDG_CACHE_HOME/tarvik, else
// ~/.cache/tarvik): Qt's QML disk cache, the world's files, route snapshots and club logos lie
// below it. Whoever makes it first decides its mode, and Qt makes its folders 0755, so the app
// makes the root private before anything writes there.
class CacheRoot {
public:
    CacheRoot() = delete;

    static std::filesystem::path folder();
    // Makes the root (and a missing cache folder above it) 0700, or tightens an existing root of
    // this account to 0700; what lies in it stays. Reports the first failure in `error`.
    static void makePrivate(std::error_code& error);
};

} // namespace tarvik
