/*
 * Runs createFolder, prepareFile and syncFolder on real folders and checks modes, contents and
 * reported errors. The fixture gives each test a fresh root of mode 0755 under a umask of 022 and
 * undoes both afterwards. Callbacks passed as the sync record which parents are forced to disk, or
 * fail on purpose.
 */
#include "foundation/PrivateFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// lstat reports a link itself, not what it leads to. The mask drops the file type bits, so the
// result compares directly with an octal mode.
mode_t modeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The umask belongs to the whole process, so the old one is kept for TearDown. Under 022 a
        // file made by ofstream gets 0666 & ~022 = 0644, which the link test relies on.
        oldMask = ::umask(022);
        root = fs::path(::testing::TempDir()) / ("private-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root);
        // A root wider than 0700 lets a test see whether createFolder leaves existing parents
        // alone.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override
    {
        ::umask(oldMask);
        fs::remove_all(root);
    }

    mode_t oldMask = 0;
    fs::path root;
};

TEST_F(PrivateFilesTest, NewFoldersArePrivateAndSyncedIntoTheirParents)
{
    std::vector<fs::path> synced;
    std::error_code error;
    // The callback records the folder and still does the real sync, so both the order and
    // syncFolder are exercised.
    PrivateFiles::createFolder(root / "a" / "b" / "c", error, [&](const fs::path& folder, std::error_code& e) {
        synced.push_back(folder);
        PrivateFiles::syncFolder(folder, e);
    });
    ASSERT_FALSE(error) << error.message();
    for (const auto& folder : {root / "a", root / "a" / "b", root / "a" / "b" / "c"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    // Each new folder's entry is forced into its parent, outermost first.
    EXPECT_EQ(synced, (std::vector<fs::path> {root, root / "a", root / "a" / "b"}));
    // An existing parent keeps its mode.
    EXPECT_EQ(modeOf(root), 0755u);

    // Nothing new, nothing synced.
    synced.clear();
    // The empty last part adds a trailing slash, which names the same folder, so no level is
    // missing.
    PrivateFiles::createFolder(root / "a" / "b" / "c" / "", error, [&](const fs::path& folder, std::error_code&) {
        synced.push_back(folder);
    });
    EXPECT_FALSE(error);
    EXPECT_TRUE(synced.empty());
}

TEST_F(PrivateFilesTest, FailuresAreReported)
{
    std::error_code error;
    // The sync fails after "x" is made, and createFolder has to hand on that error instead of
    // going on to "y".
    PrivateFiles::createFolder(root / "x" / "y", error, [](const fs::path&, std::error_code& e) {
        e = std::make_error_code(std::errc::io_error);
    });
    EXPECT_EQ(error, std::make_error_code(std::errc::io_error));

    std::ofstream(root / "file") << "x";
    // A file stands where a parent should be, so the path cannot be looked up; the exact code is
    // left open here.
    PrivateFiles::createFolder(root / "file" / "sub", error);
    EXPECT_TRUE(error);
    PrivateFiles::createFolder(root / "file", error);
    EXPECT_EQ(error, std::make_error_code(std::errc::not_a_directory));
    EXPECT_THROW(PrivateFiles::createFolder(root / "file"), fs::filesystem_error);

    PrivateFiles::syncFolder(root / "missing", error);
    EXPECT_TRUE(error);
}

TEST_F(PrivateFilesTest, AWiderFolderOrFileIsTightened)
{
    fs::create_directories(root / "open");
    fs::permissions(root / "open", fs::perms::all);
    PrivateFiles::createFolder(root / "open");
    EXPECT_EQ(modeOf(root / "open"), 0700u);

    std::error_code error;
    PrivateFiles::prepareFile(root / "open" / "new.db", error);
    ASSERT_FALSE(error);
    EXPECT_EQ(modeOf(root / "open" / "new.db"), 0600u);
    EXPECT_EQ(fs::file_size(root / "open" / "new.db"), 0u);

    // Four bytes that must still be there afterwards: tightening may change the mode but not
    // truncate the file.
    std::ofstream(root / "open" / "old.db") << "kept";
    fs::permissions(root / "open" / "old.db", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    PrivateFiles::prepareFile(root / "open" / "old.db", error);
    ASSERT_FALSE(error);
    EXPECT_EQ(modeOf(root / "open" / "old.db"), 0600u);
    EXPECT_EQ(fs::file_size(root / "open" / "old.db"), 4u);

    // A link planted where the file goes is never followed.
    std::ofstream(root / "target") << "x";
    fs::create_symlink(root / "target", root / "open" / "link.db");
    PrivateFiles::prepareFile(root / "open" / "link.db", error);
    EXPECT_TRUE(error);
    // Had the link been followed, the target would now be 0600.
    EXPECT_EQ(modeOf(root / "target"), 0644u);
}

} // namespace
} // namespace tarvik
