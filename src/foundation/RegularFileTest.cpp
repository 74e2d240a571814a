/*
 * Calls RegularFile::read with a limit of 64 bytes on one kind of file system entry per case. The
 * case's own function puts the entry at a path in a fresh folder, then the test compares the bytes
 * and the error with the case's expectations.
 */
#include "foundation/RegularFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    // Puts what the case holds at `path`.
    void (*make)(const fs::path& path);
    std::optional<std::string> bytes;
    // Compared only when `bytes` is none; a successful case leaves it zero.
    std::errc error;
};

void plainFile(const fs::path& path)
{
    std::ofstream(path, std::ios::binary) << "kept";
}

void bigFile(const fs::path& path)
{
    // One byte over the limit the test passes.
    std::ofstream(path, std::ios::binary) << std::string(65, 'x');
}

void folder(const fs::path& path)
{
    fs::create_directories(path);
}

void pipe(const fs::path& path)
{
    // A failed ASSERT leaves only this function, not the test, which would then report the missing
    // pipe as a wrong error code.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void nothing(const fs::path&) {}

class RegularFileTest : public ::testing::TestWithParam<Case> {};

// A pipe without a writer is the case that used to hold the thread: it answers at once here.
TEST_P(RegularFileTest, ReadsOnlyARegularFileAndNeverWaits)
{
    // The case name in the folder's name keeps the cases apart.
    const fs::path root = fs::path(::testing::TempDir()) / ("regular-file-" + std::string(GetParam().name));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path path = root / "record.json";
    GetParam().make(path);

    std::error_code error;
    const auto bytes = RegularFile::read(path, 64, error);

    EXPECT_EQ(bytes, GetParam().bytes);
    if (GetParam().bytes)
        EXPECT_FALSE(error);
    else
        EXPECT_EQ(error, GetParam().error) << error.message();
    fs::remove_all(root);
}

// The last argument turns each case name into part of the test's name, so the names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, RegularFileTest,
                         ::testing::Values(Case {"file", plainFile, "kept", {}},
                                           Case {"missing", nothing, std::nullopt, std::errc::no_such_file_or_directory},
                                           Case {"folder", folder, std::nullopt, std::errc::is_a_directory},
                                           Case {"pipe", pipe, std::nullopt, std::errc::invalid_argument},
                                           Case {"tooLong", bigFile, std::nullopt, std::errc::file_too_large}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
