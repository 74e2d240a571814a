/*
 * Works out which data folder an update run belongs to and can keep that answer for a later start.
 * resolve ranks the candidates: the folder around the handoff file, the command-line argument, the
 * path stored in container.txt, and last a given fallback. The first one that passes the checks on
 * disk wins, and its Source says where it came from. remember writes the hint that a later resolve
 * reads from the same state folder.
 */
#include "updates/install/AppDataFolder.h"

#include "foundation/EnumTable.h"
#include "updates/UpdateLog.h"
#include "updates/install/InstallTransaction.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::AppDataFolder {

namespace fs = std::filesystem;

namespace {

bool isOwnRealFolder(const fs::path& path)
{
    struct stat info {};
    // A missing path fails at lstat and a folder of another account fails the owner test, so
    // neither counts.
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool acceptable(const fs::path& candidate)
{
    const fs::path folder = candidate.lexically_normal();
    return folder.is_absolute() && isOwnRealFolder(folder) && isOwnRealFolder(folder / exchangeFolderName);
}

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // Both ends are inclusive, hence the + 1: in " /a\n" the first kept index is 1 and the last is
    // 2, which gives two characters.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

fs::path standard(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    // A trailing slash leaves an empty file name, which would make filename and parent_path act
    // one level too low. "/x/y/" becomes "/x/y".
    if (!normal.has_filename() && normal.has_parent_path())
        normal = normal.parent_path();
    return normal;
}

constexpr EnumTable<Source, 4> rawValues {{{
    {Source::handoff, "handoff"},
    {Source::argument, "argument"},
    {Source::remembered, "remembered"},
    {Source::bundleID, "bundleID"},
}}};

} // namespace

std::string_view toString(Source source)
{
    return rawValues.toString(source);
}

std::optional<fs::path> data(const fs::path& holding)
{
    // Goes by names alone: the file's folder must be the exchange folder, and the folder above
    // that is the result. resolve checks the disk afterwards.
    const fs::path folder = standard(holding).parent_path();
    if (folder.filename() != exchangeFolderName)
        return std::nullopt;
    return folder.parent_path();
}

std::optional<fs::path> claim(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The first "--container" decides; as the last argument it has no value and gives none.
        if (arguments[i] == "--container")
            return i + 1 < arguments.size() ? std::optional(fs::path(arguments[i + 1])) : std::nullopt;
    }
    return std::nullopt;
}

Resolution resolve(const std::optional<fs::path>& handoff, const std::vector<std::string>& arguments, const fs::path& fallback,
                   const fs::path& state)
{
    std::vector<std::pair<std::optional<fs::path>, Source>> candidates;
    // The order of insertion is the ranking, since the loop below returns the first acceptable
    // candidate.
    candidates.emplace_back(handoff ? data(*handoff) : std::nullopt, Source::handoff);
    candidates.emplace_back(claim(arguments), Source::argument);
    std::optional<fs::path> remembered;
    try {
        const std::string text = trimmed(InstallTransaction::readRegularFile(state / "container.txt", 4096));
        if (!text.empty())
            remembered = fs::path(text);
    } catch (const std::exception&) {
        // fallback: no remembered container: the other candidates stand.
    }
    candidates.emplace_back(remembered, Source::remembered);
    for (const auto& [candidate, source] : candidates) {
        if (candidate && acceptable(*candidate))
            return {standard(*candidate), source};
    }
    return {standard(fallback), Source::bundleID};
}

void remember(const Resolution& resolution, const fs::path& state)
{
    // A remembered folder is already stored, and storing the fallback would make it come back as a
    // remembered one, ahead of a later fallback.
    if (resolution.source != Source::handoff && resolution.source != Source::argument)
        return;
    try {
        // create_directories follows the umask, so the mode is set to 0700 before the hint is
        // written.
        fs::create_directories(state);
        ::chmod(state.c_str(), 0700);
        InstallTransaction::durableWrite(resolution.data.string(), state / "container.txt");
    } catch (const std::exception&) {
        UpdateLog::caught("keep the container hint");
        // Only a later plain start loses the hint.
    }
}

std::string folderKind(const std::filesystem::path& home, std::string_view bundleID)
{
    std::filesystem::path standard = home.lexically_normal();
    if (!standard.has_filename())
        standard = standard.parent_path();
    if (standard.filename() != "Data")
        return "none";
    const std::filesystem::path container = standard.parent_path();
    if (container.parent_path().filename() != "Containers")
        return "none";
    // With "X" as the bundle ID, ".../Containers/X/Data" gives "bundleID". Another folder name
    // there gives "uuid", without a check of its form.
    return container.filename() == bundleID ? "bundleID" : "uuid";
}

} // namespace tarvik::AppDataFolder
