#include "diagnostics/AppInfo.h"

#include <QLoggingCategory>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(storageLog, "tarvik.storage")

std::filesystem::path temporaryDirectory()
{
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : dir;
}

// A folder of this process's own under the shared temporary folder, 0700 and with a name no one
// can take first; made once. Empty when it cannot be made: storage is then off.
const std::filesystem::path& privateTemporaryDirectory()
{
    static const std::filesystem::path made = [] {
        const std::string pattern = (temporaryDirectory() / "tarvik-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) {
            qCWarning(storageLog, "No data folder: the user has no data home and a private temporary folder "
                                  "could not be made (%s); nothing is stored",
                      std::strerror(errno));
            return std::filesystem::path();
        }
        return std::filesystem::path(name.data());
    }();
    return made;
}

} // namespace

const std::filesystem::path& AppInfo::dataDirectory()
{
    // The generic location needs no application object, so this works before QApplication exists
    // and does not pick up the organisation folder that AppLocalDataLocation would add.
    static const std::filesystem::path directory = [] {
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        std::optional<std::filesystem::path> userDataHome;
        if (!home.isEmpty())
            userDataHome = std::filesystem::path(home.toStdString());
        return dataDirectory(userDataHome);
    }();
    return directory;
}

std::filesystem::path AppInfo::dataDirectory(const std::optional<std::filesystem::path>& userDataHome)
{
    if (!userDataHome || userDataHome->empty())
        return privateTemporaryDirectory();
    return *userDataHome / "tarvik";
}

std::optional<std::string> AppInfo::version(const Bundle& bundle)
{
    return bundle.string("CFBundleShortVersionString");
}

std::optional<std::string> AppInfo::build(const Bundle& bundle)
{
    return bundle.string("CFBundleVersion");
}

std::string AppInfo::versionAndBuild(const Bundle& bundle)
{
    static constexpr const char* missing = "\u2014";
    return version(bundle).value_or(missing) + " (" + build(bundle).value_or(missing) + ")";
}

} // namespace tarvik
