// The driver's shader disk cache: where its folder cannot hold the index the driver maps (a full
// filesystem, a folder that cannot be made), a process that draws runs with the cache off.

#include "ShaderDiskCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

using Variables = std::map<std::string, std::string>;

ShaderDiskCache::Lookup lookup(const Variables& variables)
{
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

class ShaderDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // A folder of each test's own: CTest runs this program's tests side by side.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ("shader-disk-cache-test-" + std::to_string(getpid()));
};

TEST_F(ShaderDiskCacheTest, TheFolderIsTheDriversOwnChoice)
{
    struct Case {
        const char* name;
        Variables variables;
        std::optional<std::filesystem::path> folder;
    };
    const Case cases[] = {
        {"home", {{"HOME", "/home/anna"}}, "/home/anna/.cache/mesa_shader_cache"},
        {"cache home", {{"HOME", "/home/anna"}, {"XDG_CACHE_HOME", "/cache"}}, "/cache/mesa_shader_cache"},
        {"named", {{"XDG_CACHE_HOME", "/cache"}, {"MESA_SHADER_CACHE_DIR", "/shaders"}}, "/shaders/mesa_shader_cache"},
        {"older name", {{"XDG_CACHE_HOME", "/cache"}, {"MESA_GLSL_CACHE_DIR", "/glsl"}}, "/glsl/mesa_shader_cache"},
        {"empty name", {{"HOME", "/home/anna"}, {"XDG_CACHE_HOME", ""}}, std::nullopt},
        {"switched off", {{"HOME", "/home/anna"}, {"MESA_SHADER_CACHE_DISABLE", "true"}}, std::nullopt},
        {"switched off, older name", {{"HOME", "/home/anna"}, {"MESA_GLSL_CACHE_DISABLE", "1"}}, std::nullopt},
        {"switched on", {{"HOME", "/home/anna"}, {"MESA_SHADER_CACHE_DISABLE", "false"}}, "/home/anna/.cache/mesa_shader_cache"},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShaderDiskCache::folder(lookup(c.variables)), c.folder) << c.name;
}

TEST_F(ShaderDiskCacheTest, ACacheFolderThatCannotBeWrittenSwitchesTheCacheOff)
{
    // Writable: the cache stays on, its folder made private and nothing left in it.
    const Variables writable {{"XDG_CACHE_HOME", (root / "cache").string()}};
    EXPECT_TRUE(ShaderDiskCache::variablesFor(lookup(writable)).empty());
    const auto made = root / "cache" / "mesa_shader_cache";
    ASSERT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(made));

    // A file where the cache folder would go (also for root, whom permissions do not stop).
    std::ofstream(root / "taken") << "x";
    const Variables blocked {{"XDG_CACHE_HOME", (root / "taken").string()}};
    EXPECT_EQ(ShaderDiskCache::variablesFor(lookup(blocked)), std::vector<std::string> {"MESA_SHADER_CACHE_DISABLE=true"});

    // The rider's own switch, either way, is kept.
    for (const char* value : {"false", "true"}) {
        Variables chosen = blocked;
        chosen["MESA_SHADER_CACHE_DISABLE"] = value;
        EXPECT_TRUE(ShaderDiskCache::variablesFor(lookup(chosen)).empty()) << value;
    }
}

// A filesystem with less room than the index: here a process whose files may not grow past
// 64 KiB, in a child of the test so the limit stays there.
TEST_F(ShaderDiskCacheTest, AFolderWithoutRoomForTheIndexCannotHoldIt)
{
    const auto folder = root / "full";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small {64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(ShaderDiskCache::holdsIndex(folder) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a folder without room held the index";
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the trial file is gone";
    EXPECT_TRUE(ShaderDiskCache::holdsIndex(folder));
}

} // namespace
} // namespace tarvik
