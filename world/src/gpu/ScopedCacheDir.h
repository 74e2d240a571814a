#pragma once
// Test support: a fresh, empty XDG_CACHE_HOME for the life of the object (the previous value
// comes back afterwards and the folder is removed), so that cache tests start cold and see only
// their own files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "gpu/CacheFile.h"

namespace vw::gpu::testing {

class ScopedCacheDir {
public:
    ScopedCacheDir() {
        if (const char *old = std::getenv("XDG_CACHE_HOME")) previous_ = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "vw-cache-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (char *made = ::mkdtemp(buf.data())) dir_ = made;
        ::setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    ~ScopedCacheDir() {
        if (previous_) ::setenv("XDG_CACHE_HOME", previous_->c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ScopedCacheDir(const ScopedCacheDir &) = delete;
    ScopedCacheDir &operator=(const ScopedCacheDir &) = delete;

    // The world's cache folder inside it.
    std::filesystem::path world() const { return CacheFile::root(); }
    // The regular files below `sub` of the world's folder, sorted.
    std::vector<std::filesystem::path> files(const std::string &sub = "") const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        const auto from = sub.empty() ? world() : world() / sub;
        for (auto it = std::filesystem::recursive_directory_iterator(from, ec); !ec && it != std::filesystem::end(it);
             it.increment(ec))
            if (it->is_regular_file()) out.push_back(it->path());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string dir_;
    std::optional<std::string> previous_;
};

} // namespace vw::gpu::testing
