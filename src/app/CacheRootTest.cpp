#include "app/CacheRoot.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace tarvik {
namespace {

// A cache folder of the test's own, under the umask a desktop session has.
class CacheRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        savedCache = qgetenv("XDG_CACHE_HOME");
        hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        cache = std::filesystem::path(scratch.path().toStdString()) / "cache";
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache.string()));
        savedMask = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(savedMask);
        if (hadCache)
            qputenv("XDG_CACHE_HOME", savedCache);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    static mode_t modeOf(const std::filesystem::path& path)
    {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
    }

    QTemporaryDir scratch;
    std::filesystem::path cache;
    QByteArray savedCache;
    bool hadCache = false;
    mode_t savedMask = 0;
};

TEST_F(CacheRootTest, IsTheAppsFolderInTheUsersCacheFolder)
{
    EXPECT_EQ(CacheRoot::folder(), cache / "tarvik");
}

// Qt's QML disk cache makes its folder (the root's "tarvik/qmlcache") as any Qt folder, 0755: the
// root it made is tightened, and the cache in it stays.
TEST_F(CacheRootTest, ARootTheQmlDiskCacheMadeOpenIsMadePrivate)
{
    const std::filesystem::path root = cache / "tarvik";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString((root / "tarvik" / "qmlcache").string())));
    std::ofstream(root / "tarvik" / "qmlcache" / "Main.qmlc") << "compiled";
    ASSERT_EQ(modeOf(root), 0755u);

    std::error_code error;
    CacheRoot::makePrivate(error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(modeOf(root), 0700u);
    EXPECT_TRUE(std::filesystem::exists(root / "tarvik" / "qmlcache" / "Main.qmlc"));
}

TEST_F(CacheRootTest, AMissingRootIsMadePrivateWithTheCacheFolderAboveIt)
{
    std::error_code error;
    CacheRoot::makePrivate(error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(modeOf(cache / "tarvik"), 0700u);
    EXPECT_EQ(modeOf(cache), 0700u);
    // Qt's cache made afterwards lies inside the private root.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString((cache / "tarvik" / "tarvik" / "qmlcache").string())));
    EXPECT_EQ(modeOf(cache / "tarvik"), 0700u);
}

TEST_F(CacheRootTest, AFileInTheRootsPlaceIsReportedAndLeftAlone)
{
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "tarvik") << "not a folder";
    std::error_code error;
    CacheRoot::makePrivate(error);
    EXPECT_EQ(error, std::make_error_code(std::errc::not_a_directory));
    EXPECT_TRUE(std::filesystem::is_regular_file(cache / "tarvik"));
}

} // namespace
} // namespace tarvik
