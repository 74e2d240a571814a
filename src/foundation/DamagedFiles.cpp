/*
 * Renames a store's files, one part at a time, to a damaged name that is still free; nothing is
 * copied, and the parts stay in their directory.
 */
#include "foundation/DamagedFiles.h"

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvik::DamagedFiles {

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    auto name = file.filename().string();
    name += suffix;
    return file.parent_path() / name;
}

bool pathExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

namespace {

std::string digits(long long value)
{
    // Room for a 64-bit value: 19 digits and a sign.
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

} // namespace

std::filesystem::path setAside(const std::filesystem::path& file)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string stamp = digits(seconds);
    std::string suffix = ".damaged-" + stamp;
    // The log's name is tested too, so an older copy's log can't end up beside this one. If stamp
    // 1700000000 is taken, the next try ends in 1700000000-1.
    for (int n = 1; pathExists(withSuffix(file, suffix)) || pathExists(withSuffix(file, suffix + "-wal")); ++n)
        suffix = ".damaged-" + stamp + "-" + digits(n);
    // The main file goes last: when a companion's rename throws, it still stands under its own
    // name.
    for (std::string_view part : {"-wal", "-shm", "-journal", ""}) {
        const auto from = withSuffix(file, part);
        if (!pathExists(from))
            continue;
        std::filesystem::rename(from, withSuffix(file, suffix + std::string(part)));
    }
    return withSuffix(file, suffix);
}

} // namespace tarvik::DamagedFiles
