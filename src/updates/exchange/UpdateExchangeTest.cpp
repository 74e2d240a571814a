/*
 * Exercises the exchange folder on a real file system and pins the exact POSIX code of its
 * refusals. The fixture builds a data root with a nested update folder and opens it anew for every
 * test that uses it; the tests then plant links, folders and files by ordinary file system calls
 * and check what the opened exchange answers. Thrown codes are turned into plain numbers, so
 * success and failure are compared alike. The name rules and the swap record's JSON form need no
 * folder and run without the fixture.
 */
#include "updates/exchange/UpdateExchange.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"
#include "updates/exchange/SwapRecord.h"
#include "updates/exchange/UpdatePosixError.h"
#include "updates/testing/UpdateTestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The POSIX code an operation fails with; 0 when it succeeds.
template<class F>
int codeOf(F&& operation)
{
    try {
        // Only UpdatePosixError is caught; an exception of another type leaves here and fails the
        // test instead of passing for a code.
        operation();
    } catch (const UpdatePosixError& error) {
        return error.code();
    }
    return 0;
}

class UpdateExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(updates);
        exchange = UpdateExchange::open(data, updates);
    }

    // The order of these members matters: each path is built from the one above it while the
    // fixture is constructed.
    UpdateTestFolder folder;
    fs::path data = folder / "Data";
    fs::path updates = data / "Library" / "Application Support" / "tarvik Updates";
    std::unique_ptr<UpdateExchange> exchange;
};

TEST(UpdateExchangeNames, PlainNames)
{
    // The explicit length 3 keeps the NUL inside the view; without it the text would end at "a",
    // which is a plain name.
    for (const std::string_view name : {std::string_view(""), std::string_view("."), std::string_view(".."), std::string_view("a/b"), std::string_view("a\0b", 3)})
        EXPECT_FALSE(UpdateExchange::isPlainName(name)) << name;
    // Only "." and ".." are special: a leading dot or three dots still make a plain name.
    for (const std::string_view name : {".hidden", "install-result.json", "..."})
        EXPECT_TRUE(UpdateExchange::isPlainName(name)) << name;
}

TEST_F(UpdateExchangeTest, OpensOnlyRealFoldersStrictlyBelowTheRoot)
{
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(data, data); }), EINVAL);
    // "DataOther" begins with the same letters as "Data", so comparing the paths as text would
    // wrongly take it for a folder below the root.
    fs::create_directories(folder / "DataOther" / "x");
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(data, folder / "DataOther" / "x"); }), EINVAL);
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(data, data / "missing"); }), ENOENT);

    // A link in place of the update folder is never followed (Linux answers a folder opened
    // without following its link with ENOTDIR).
    const fs::path real = data / "Library" / "real";
    fs::create_directories(real);
    fs::create_directory_symlink(real, data / "Library" / "linked");
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(data, data / "Library" / "linked"); }), ENOTDIR);
    // A link as the root's last component neither.
    fs::create_directory_symlink(data, folder / "DataLink");
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(folder / "DataLink", folder / "DataLink" / "Library"); }), ENOTDIR);
    // The overload without a root refuses a link as the folder itself too.
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(folder / "DataLink"); }), ENOTDIR);
    EXPECT_EQ(codeOf([&] { UpdateExchange::open(updates); }), 0);
}

TEST_F(UpdateExchangeTest, ReadHoldsToItsLimitAndRegularFiles)
{
    UpdateTestFolder::put(updates / "ten", "0123456789");
    // The limit is inclusive: ten bytes pass with 10 and fail with 9, and an empty file passes
    // with 0.
    EXPECT_EQ(exchange->read("ten", 10).size(), 10u);
    EXPECT_EQ(codeOf([&] { exchange->read("ten", 9); }), EFBIG);
    EXPECT_EQ(codeOf([&] { exchange->read("missing", 10); }), ENOENT);
    fs::create_symlink(updates / "ten", updates / "link");
    // A link in a file's place gives ELOOP, unlike the ENOTDIR of a link in a folder's place.
    EXPECT_EQ(codeOf([&] { exchange->read("link", 10); }), ELOOP);
    fs::create_directory(updates / "folder");
    EXPECT_EQ(codeOf([&] { exchange->read("folder", 10); }), EINVAL);
    EXPECT_EQ(codeOf([&] { exchange->read("../ten", 10); }), EINVAL);
    UpdateTestFolder::put(updates / "empty", "");
    EXPECT_TRUE(exchange->read("empty", 0).empty());

    UpdateTestFolder::put(updates / "sub" / "inner", "x");
    const int fd = exchange->openRegularFile("inner", "sub", O_RDONLY);
    EXPECT_GE(fd, 0);
    ::close(fd);
    // The subfolder must be a plain name as well, or ".." would lead out of the exchange folder.
    EXPECT_EQ(codeOf([&] { exchange->openRegularFile("inner", "..", O_RDONLY); }), EINVAL);
}

TEST_F(UpdateExchangeTest, WriteReplacesDurablyWithPrivateModeAndLeavesNoTemporary)
{
    UpdateTestFolder::put(updates / "install-swap.json", "old");
    exchange->write(std::string_view("new"), "install-swap.json");
    EXPECT_EQ(UpdateTestFolder::contents(updates / "install-swap.json"), "new");
    struct stat info {};
    ASSERT_EQ(::stat((updates / "install-swap.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(codeOf([&] { exchange->write(std::string_view("x"), "a/b"); }), EINVAL);

    // A folder in the target's place makes the rename fail: EIO, the temporary is gone.
    fs::create_directories(updates / "blocked" / "inside");
    EXPECT_EQ(codeOf([&] { exchange->write(std::string_view("x"), "blocked"); }), EIO);
    // Only direct entries are counted, so "inside" does not add to the sum; a temporary left by
    // the failed write would make it three.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(updates)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2); // install-swap.json and blocked
}

TEST_F(UpdateExchangeTest, RemoveNeverFails)
{
    UpdateTestFolder::put(updates / "launch.json", "{}");
    exchange->remove("launch.json");
    // The second call finds nothing and the third is given a name that is not plain; neither may
    // throw.
    exchange->remove("launch.json");
    exchange->remove("../Library");
    EXPECT_FALSE(fs::exists(updates / "launch.json"));
    EXPECT_TRUE(fs::exists(data / "Library"));
}

TEST_F(UpdateExchangeTest, LockFileIsCreatedPrivateAndMustBeOurs)
{
    const int fd = exchange->openLockFile();
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(exchange->isLockFile(fd));

    // Unlinked and made anew after the opening: the old descriptor is no longer the lock file.
    fs::remove(updates / "launch.lock");
    ::close(exchange->openLockFile());
    // The old descriptor is still open, which keeps its inode from being reused, so the new file
    // under the same name must differ from it.
    EXPECT_FALSE(exchange->isLockFile(fd));
    ::close(fd);

    fs::create_hard_link(updates / "launch.lock", updates / "second");
    // The second name raises the link count to two, which alone makes an otherwise good lock file
    // unusable.
    EXPECT_EQ(codeOf([&] { exchange->openLockFile(); }), EINVAL);
    fs::remove(updates / "second");
    fs::remove(updates / "launch.lock");
    fs::create_symlink(updates / "elsewhere", updates / "launch.lock");
    EXPECT_EQ(codeOf([&] { exchange->openLockFile(); }), EINVAL);
}

TEST_F(UpdateExchangeTest, LockFileOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ::close(exchange->openLockFile());
    ASSERT_EQ(::chown((updates / "launch.lock").c_str(), 65534, 65534), 0);
    EXPECT_EQ(codeOf([&] { exchange->openLockFile(); }), EINVAL);
}

TEST(SwapRecord, NeedsEveryKey)
{
    const SwapRecord record {"N", *UpdateVersion::parse("2.0.0+1"), 1760000000.5};
    EXPECT_EQ(SwapRecord::fromJson(UpdateJSON::decode(UpdateJSON::encode(record.toJson()))), record);
    for (const char* key : {"nonce", "toVersion", "swappedAt"}) {
        // A fresh copy for each round, so exactly one key is missing at a time.
        Json json = record.toJson();
        json.erase(key);
        EXPECT_THROW(SwapRecord::fromJson(json), JsonError) << key;
    }
}

} // namespace
} // namespace tarvik
