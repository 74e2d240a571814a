/*
 * Checks file replacement and reading on real folders under the test temp directory, each cleared
 * before use so that leftovers of an earlier run cannot alter the results. The second test passes
 * its own folder sync to see which folder it is given and how its failure is reported.
 */
#include "ride/courses/AtomicFile.h"

#include "foundation/Error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "tarvik-atomic-file-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "course.json";
    AtomicFile::write(file, std::string(100000, 'a'));
    AtomicFile::write(file, "short");
    EXPECT_EQ(AtomicFile::read(file), "short");
    // The length is explicit because a string built from the literal alone would stop at the null:
    // 4 + 1 + 3 bytes make 8.
    AtomicFile::write(file, std::string("with\0nul", 8));
    EXPECT_EQ(AtomicFile::read(file), std::string("with\0nul", 8));
    // The one entry is course.json, so no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator {}), 1);

    EXPECT_THROW(AtomicFile::write(folder / "missing" / "x.json", "x"), MessageError);
    EXPECT_THROW(AtomicFile::read(folder / "absent.json"), MessageError);
    // On Linux a folder can be opened for reading; it is the read call that fails.
    EXPECT_THROW(AtomicFile::read(folder), MessageError);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator {}), 1);
    fs::remove_all(folder);
}

TEST(AtomicFileTest, AFolderSyncThatFailsFailsTheWrite)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "tarvik-atomic-file-sync-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<fs::path> synced;
    AtomicFile::write(folder / "a.json", "a", [&](const fs::path& f, std::error_code& error) {
        synced.push_back(f);
        error.clear();
    });
    EXPECT_EQ(synced, std::vector<fs::path> {folder});

    // The new content is in place, but a power cut could still undo it: that is no success.
    try {
        AtomicFile::write(folder / "a.json", "b", [](const fs::path&, std::error_code& error) {
            error = std::make_error_code(std::errc::io_error);
        });
        ADD_FAILURE() << "the failed folder sync was not reported";
    } catch (const MessageError& error) {
        // The callback's error number must reach the message: io_error has the value EIO.
        EXPECT_NE(error.description().find(std::strerror(EIO)), std::string::npos) << error.description();
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace tarvik
