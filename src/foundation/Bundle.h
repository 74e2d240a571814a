#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tarvik {

// The app's bundle information: the stand-in for the original's Info.plist. Values come from
// share/tarvik/Info.json of the build or install, generated from CMake cache values. Any key
// may be overridden by an environment variable of the same name (tests use this).
class Bundle {
public:
    // The running program's bundle. Looks for Info.json at $TARVIK_INFO_JSON, then at
    // <program dir>/../share/tarvik/Info.json, then <program dir>/share/tarvik/Info.json.
    // A missing or malformed file gives a bundle without information.
    static const Bundle& main();

    // A bundle over the given string values (non-string JSON values are kept as their JSON text).
    explicit Bundle(std::map<std::string, std::string> info = {}, bool readsEnvironment = false);
    static Bundle fromFile(const std::filesystem::path& file, bool readsEnvironment = false);

    // The value under `key` when it is present (environment first, when this bundle reads it).
    std::optional<std::string> string(const std::string& key) const;
    // CFBundleIdentifier, or nothing.
    std::optional<std::string> identifier() const { return string("CFBundleIdentifier"); }
    // The value of a boolean key ("true"/"1" are true).
    bool flag(const std::string& key) const;

    // The folder that holds Info.json, used to find the app's other resources; empty when unknown.
    const std::filesystem::path& resourceDirectory() const { return resources; }

private:
    std::map<std::string, std::string> info;
    bool readsEnvironment = false;
    std::filesystem::path resources;
};

} // namespace tarvik
