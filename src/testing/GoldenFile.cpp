/*
 * Compares text with a stored golden file, or rewrites that file when asked to. The JSON overload
 * only encodes its value and goes through the text one, so both share the same update, compare and
 * report steps.
 */
#include "testing/GoldenFile.h"

#include "foundation/Json.h"
#include "testing/TestPaths.h"
#include "testing/UnifiedDiff.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvik::testing {

std::string actualGoldenPath(const std::string& relativePath)
{
    std::filesystem::path path = std::filesystem::path(testPath("TARVIK_GOLDEN_ACTUAL_DIR")) / relativePath;
    // Only the last extension is split off: "a.b.json" becomes "a.b.actual.json".
    path.replace_filename(path.stem().string() + ".actual" + path.extension().string());
    return path.string();
}

void expectMatchesGolden(const std::string& text, const std::string& relativePath)
{
    const auto path = std::filesystem::path(testDataDir()) / relativePath;
    // Only the presence of the two variables counts, not their values, so TARVIK_UPDATE_GOLDEN=0
    // also rewrites.
    if (std::getenv("TARVIK_UPDATE_GOLDEN") && !std::getenv("CI")) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        std::fprintf(stderr, "wrote %s\n", path.string().c_str());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A failed ASSERT returns from this function only; the calling test carries on.
    ASSERT_TRUE(in) << "missing golden file " << path << " (TARVIK_UPDATE_GOLDEN=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    const std::filesystem::path actualPath = actualGoldenPath(relativePath);
    if (text == expected.str()) {
        // An earlier failure's file would otherwise outlive the fix and mislead; none there is fine.
        std::error_code none;
        std::filesystem::remove(actualPath, none);
        return;
    }
    std::error_code noFolder; // shows below as a file that could not be written
    std::filesystem::create_directories(actualPath.parent_path(), noFolder);
    std::ofstream actual(actualPath, std::ios::binary);
    actual << text;
    // Closed before the stream is tested, so that an error in flushing the last buffered text also
    // counts as not written.
    actual.close();
    const std::string written = actual ? "written to " + actualPath.string() : "could not be written to " + actualPath.string();
    ADD_FAILURE() << "differs from " << path.string() << " (TARVIK_UPDATE_GOLDEN=1 rewrites it); what the test made is "
                  << written << ":\n"
                  << unifiedDiff(expected.str(), text, path.string(), actualPath.string());
}

void expectMatchesGolden(const Json& value, const std::string& relativePath)
{
    expectMatchesGolden(json::encodeSortedPretty(value) + "\n", relativePath);
}

} // namespace tarvik::testing
