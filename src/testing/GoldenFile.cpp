#include "testing/GoldenFile.h"

#include "foundation/Json.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvik::testing {

void expectMatchesGolden(const std::string& text, const std::string& relativePath)
{
    const auto path = std::filesystem::path(testDataDir()) / relativePath;
    if (std::getenv("TARVIK_UPDATE_GOLDEN") && !std::getenv("CI")) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        std::fprintf(stderr, "wrote %s\n", path.string().c_str());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path << " (TARVIK_UPDATE_GOLDEN=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << "differs from " << path << " (TARVIK_UPDATE_GOLDEN=1 rewrites it)";
}

void expectMatchesGolden(const Json& value, const std::string& relativePath)
{
    expectMatchesGolden(json::encodeSortedPretty(value) + "\n", relativePath);
}

} // namespace tarvik::testing
