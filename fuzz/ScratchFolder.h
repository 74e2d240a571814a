#pragma once

#include "FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarvik::fuzz {

// A folder of its own that a target rewrites files in on every run, removed at exit. It lies in
// shared memory when there is one: on a disk each rewrite of a truncated file waits for the disk,
// a hundred times as long as the run itself.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
    {
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / (name + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            fail("no scratch folder");
        where = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(where, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return where; }

private:
    std::filesystem::path where;
};

} // namespace tarvik::fuzz
