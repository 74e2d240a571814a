#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Where the update helper finds the app's private data folder, which holds the exchange folder
// "tarvik Updates": from the hand-off file it was started with, from "--container <folder>", from
// the folder it remembered at the last hand-off, or else the data folder of the user's XDG data
// home. A candidate counts only when it is a real folder (not a link) of the helper's own user
// holding a real "tarvik Updates" folder; the fallback is taken unchecked.
namespace AppDataFolder {

enum class Source { handoff,
                    argument,
                    remembered,
                    bundleID };
std::string_view toString(Source source);

struct Resolution {
    // The app's data folder; the exchange folder is `data / "tarvik Updates"`.
    std::filesystem::path data;
    Source source = Source::bundleID;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

inline constexpr const char* exchangeFolderName = "tarvik Updates";

// The data folder of a file lying directly in a "tarvik Updates" folder.
std::optional<std::filesystem::path> data(const std::filesystem::path& holding);
// The folder after the first "--container", when one follows it.
std::optional<std::filesystem::path> claim(const std::vector<std::string>& arguments);
// The first acceptable candidate in the order above; `fallback` when none is. Never fails.
Resolution resolve(const std::optional<std::filesystem::path>& handoff, const std::vector<std::string>& arguments,
                   const std::filesystem::path& fallback, const std::filesystem::path& state);
// Keeps a data folder named by a hand-off or an argument in "container.txt" for later plain
// starts; never fails.
void remember(const Resolution& resolution, const std::filesystem::path& state);

// What kind of app container a home folder is, for the install report: "bundleID" for the "Data"
// folder of a container named after the bundle identifier (in a "Containers" folder), "uuid" for
// one named otherwise, "none" for a home folder outside any container (as every home is here).
std::string folderKind(const std::filesystem::path& home, std::string_view bundleID);

} // namespace AppDataFolder
} // namespace tarvik
