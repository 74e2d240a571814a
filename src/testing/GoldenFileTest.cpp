#include "testing/GoldenFile.h"

#include "testing/TestPaths.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace tarvik::testing {
namespace {

// Each test has a golden file of its own in testdata/testing, so that tests run at once never share
// its actual file. The update switch is held off here, since with it these tests would rewrite them.
class GoldenFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* update = std::getenv("TARVIK_UPDATE_GOLDEN"))
            update_ = update;
        unsetenv("TARVIK_UPDATE_GOLDEN");
    }
    void TearDown() override
    {
        if (update_)
            setenv("TARVIK_UPDATE_GOLDEN", update_->c_str(), 1);
    }

    static std::string contentsOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::optional<std::string> update_;
};

TEST_F(GoldenFile, TheActualTextGoesBesideTheGoldenOneInTheBuild)
{
    EXPECT_EQ(actualGoldenPath("testing/three-lines.txt"),
              std::filesystem::path(testPath("TARVIK_GOLDEN_ACTUAL_DIR")) / "testing/three-lines.actual.txt");
}

TEST_F(GoldenFile, AMismatchWritesWhatTheTestMadeAndFailsWithTheDiff)
{
    const std::string golden = "testing/three-lines.txt"; // "one\ntwo\nthree\n"
    const std::filesystem::path actualPath = actualGoldenPath(golden);
    std::filesystem::remove(actualPath);
    const std::string made = "one\nTWO\nthree\n";
    const std::string goldenPath = (std::filesystem::path(testDataDir()) / golden).string();
    EXPECT_NONFATAL_FAILURE(expectMatchesGolden(made, golden),
                            "--- " + goldenPath + "\n+++ " + actualPath.string() + "\n@@ -1,3 +1,3 @@\n one\n-two\n+TWO\n three\n");
    EXPECT_EQ(contentsOf(actualPath), made);
    EXPECT_EQ(contentsOf(goldenPath), "one\ntwo\nthree\n"); // the golden file itself is left alone
}

TEST_F(GoldenFile, AMatchPassesAndRemovesTheFileOfAnEarlierMismatch)
{
    const std::string golden = "testing/two-lines.txt"; // "one\ntwo\n"
    const std::filesystem::path actualPath = actualGoldenPath(golden);
    EXPECT_NONFATAL_FAILURE(expectMatchesGolden(std::string("one\n"), golden), "-two\n");
    ASSERT_TRUE(std::filesystem::exists(actualPath));
    expectMatchesGolden(std::string("one\ntwo\n"), golden);
    EXPECT_FALSE(std::filesystem::exists(actualPath));
}

} // namespace
} // namespace tarvik::testing
