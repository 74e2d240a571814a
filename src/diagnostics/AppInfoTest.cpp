#include "diagnostics/AppInfo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace tarvik {
namespace {

TEST(AppInfoTest, VersionTexts)
{
    using Info = std::map<std::string, std::string>;
    struct Case {
        Info info;
        std::optional<std::string> version;
        std::optional<std::string> build;
        std::string versionAndBuild;
    };
    const Case cases[] = {
        {{{"CFBundleShortVersionString", "1.4.2"}, {"CFBundleVersion", "87"}}, "1.4.2", "87", "1.4.2 (87)"},
        {{{"CFBundleVersion", "87"}}, std::nullopt, "87", "\u2014 (87)"},
        {{{"CFBundleShortVersionString", "1.4.2"}}, "1.4.2", std::nullopt, "1.4.2 (\u2014)"},
        {{}, std::nullopt, std::nullopt, "\u2014 (\u2014)"},
    };
    for (const auto& c : cases) {
        const Bundle bundle(c.info);
        EXPECT_EQ(AppInfo::version(bundle), c.version);
        EXPECT_EQ(AppInfo::build(bundle), c.build);
        EXPECT_EQ(AppInfo::versionAndBuild(bundle), c.versionAndBuild);
    }
}

TEST(AppInfoTest, DataDirectory)
{
    EXPECT_EQ(AppInfo::dataDirectory(std::filesystem::path("/home/rider/.local/share")),
              std::filesystem::path("/home/rider/.local/share/tarvik"));

    // Without a data home: a folder of this process's own in the temporary folder, never the
    // shared temporary folder itself, where anyone could plant files or links first.
    const auto fallback = AppInfo::dataDirectory(std::nullopt);
    EXPECT_EQ(fallback.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(fallback.filename().string().starts_with("tarvik-")) << fallback;
    struct stat status {};
    ASSERT_EQ(::lstat(fallback.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_EQ(AppInfo::dataDirectory(std::filesystem::path()), fallback);
    std::error_code ec;
    std::filesystem::remove(fallback, ec);

    // This test program points XDG_DATA_HOME at a folder of its own.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    EXPECT_EQ(AppInfo::dataDirectory(), std::filesystem::path(dataHome) / "tarvik");
}

} // namespace
} // namespace tarvik
