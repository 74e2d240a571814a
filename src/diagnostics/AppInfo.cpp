#include "diagnostics/AppInfo.h"

#include <QStandardPaths>

#include <system_error>

namespace tarvik {

namespace {

std::filesystem::path temporaryDirectory()
{
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : dir;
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
        return temporaryDirectory();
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
