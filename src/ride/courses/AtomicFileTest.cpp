#include "ride/courses/AtomicFile.h"

#include "foundation/Error.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse)
{
    const fs::path folder = fs::temp_directory_path() / "tarvik-atomic-file-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "course.json";
    AtomicFile::write(file, std::string(100000, 'a'));
    AtomicFile::write(file, "short");
    EXPECT_EQ(AtomicFile::read(file), "short");
    AtomicFile::write(file, std::string("with\0nul", 8));
    EXPECT_EQ(AtomicFile::read(file), std::string("with\0nul", 8));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator {}), 1);

    EXPECT_THROW(AtomicFile::write(folder / "missing" / "x.json", "x"), MessageError);
    EXPECT_THROW(AtomicFile::read(folder / "absent.json"), MessageError);
    EXPECT_THROW(AtomicFile::read(folder), MessageError);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator {}), 1);
    fs::remove_all(folder);
}

} // namespace
} // namespace tarvik
