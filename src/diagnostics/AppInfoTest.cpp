#include "diagnostics/AppInfo.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(AppInfo::dataDirectory(std::nullopt), std::filesystem::temp_directory_path());
    EXPECT_EQ(AppInfo::dataDirectory(std::filesystem::path()), std::filesystem::temp_directory_path());

    // This test program points XDG_DATA_HOME at a folder of its own.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    EXPECT_EQ(AppInfo::dataDirectory(), std::filesystem::path(dataHome) / "tarvik");
}

} // namespace
} // namespace tarvik
