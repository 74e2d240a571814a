/*
 * Loads string settings from a JSON file and answers lookups by key, with the environment taking
 * precedence when the bundle reads it. main() passes the first candidate that is a regular file to
 * fromFile() and keeps the result until the process ends. flag() goes through string(), so
 * overrides apply to it too.
 */
#include "foundation/Bundle.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace tarvik {

namespace {

std::filesystem::path programDirectory()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path makes main() skip the candidates that are relative to the program.
    if (ec)
        return {};
    return exe.parent_path();
}

} // namespace

Bundle::Bundle(std::map<std::string, std::string> info, bool readsEnvironment)
    : info(std::move(info)), readsEnvironment(readsEnvironment)
{
}

Bundle Bundle::fromFile(const std::filesystem::path& file, bool readsEnvironment)
{
    std::map<std::string, std::string> values;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        // Without exceptions, malformed text yields a discarded value that is not an object, so
        // `values` stays empty.
        auto parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            for (auto& [key, value] : parsed.items())
                values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    Bundle bundle(std::move(values), readsEnvironment);
    if (in)
        bundle.resources = file.parent_path();
    return bundle;
}

const Bundle& Bundle::main()
{
    // Built once, on the first call: changing TARVIK_INFO_JSON later has no effect, while string()
    // reads the environment at every lookup.
    static const Bundle bundle = [] {
        std::vector<std::filesystem::path> candidates;
        if (const char* path = std::getenv("TARVIK_INFO_JSON"); path && *path)
            candidates.emplace_back(path);
        auto dir = programDirectory();
        if (!dir.empty()) {
            candidates.push_back(dir / ".." / "share" / "tarvik" / "Info.json");
            // The installed app folder: the program in Contents/MacOS, Info.json in Contents/Resources.
            candidates.push_back(dir / ".." / "Resources" / "Info.json");
            candidates.push_back(dir / "share" / "tarvik" / "Info.json");
        }
        for (const auto& candidate : candidates) {
            std::error_code ec;
            // The first regular file wins even if its content is malformed; later candidates are
            // not tried then.
            if (std::filesystem::is_regular_file(candidate, ec))
                return fromFile(std::filesystem::weakly_canonical(candidate, ec), true);
        }
        return Bundle({}, true);
    }();
    return bundle;
}

std::optional<std::string> Bundle::string(const std::string& key) const
{
    if (readsEnvironment) {
        // A variable set to empty text still overrides the file.
        if (const char* value = std::getenv(key.c_str()))
            return std::string(value);
    }
    auto it = info.find(key);
    if (it == info.end())
        return std::nullopt;
    return it->second;
}

bool Bundle::flag(const std::string& key) const
{
    auto value = string(key);
    // The match is exact, so "TRUE" is false. A JSON true or 1 matches because fromFile() stores
    // its JSON text.
    return value && (*value == "true" || *value == "1");
}

} // namespace tarvik
