/*
 * Exercises the shader compiler through its results, its cache files and its count of compiles
 * run. Tests that compile open a ScopedCacheDir first and use text holding a random number, so no
 * file left by another test or run can turn an expected compile into a cache read. The compile
 * count is compared with a value taken shortly before, which keeps a test independent of what ran
 * earlier. Failing shaders are checked by the text of the fault they raise, and holds by how many
 * compiles are held back.
 */
#include "gpu/ShaderCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <random>
#include <thread>

#include "core/base/Fault.h"
#include "gpu/CacheFile.h"
#include "gpu/ScopedCacheDir.h"

namespace vw::gpu {
namespace {

// A small fragment shader whose text (and so its key) is new in every run.
std::string freshShader(const char *tag) {
    // Static, so the seed is drawn once and two calls with the same tag still give different
    // texts. The engine has no lock: the tests call this from their own thread, before they start
    // others.
    static std::mt19937_64 rnd {std::random_device {}()};
    // Tag and number sit in a line comment of the shader, so they change its text and key but not
    // what it draws.
    return "// " + std::string(tag) + " " + std::to_string(rnd()) + R"(
layout(location = 0) out vec4 o_color;
void fs() { o_color = vec4(gl_FragCoord.xy * 0.01, 0.25, 1.0); }
)";
}

// Runs `f` and returns the text of its InternalFault, or a fixed text that holds none of the names
// the tests search for. Any other exception passes through and fails the test.
std::string faultOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const InternalFault &e) {
        return e.what();
    }
    return "(no fault)";
}

TEST(ShaderCompiler, CompilesOnceThenReadsTheCheckedCache) {
    testing::ScopedCacheDir cache;
    const std::string text = freshShader("once");
    const uint64_t before = ShaderCompiler::compilesRun();
    const auto words = ShaderCompiler::compileAsync(text, Stage::Fragment, "fs").words();
    EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);
    // ASSERT rather than EXPECT: the next line indexes the vector, which must not happen when it
    // is empty.
    ASSERT_GT(words.size(), 5u);
    EXPECT_EQ(words[0], 0x07230203u);
    EXPECT_TRUE(std::filesystem::exists(ShaderCompiler::cacheFile(text, Stage::Fragment, "fs")));
    // From the cache, on a worker and on the calling thread alike.
    EXPECT_EQ(ShaderCompiler::compileAsync(text, Stage::Fragment, "fs").words(), words);
    EXPECT_EQ(ShaderCompiler::compile(text, Stage::Fragment, "fs"), words);
    EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);
    // Another entry or stage of the same text is another key.
    EXPECT_NE(ShaderCompiler::cacheFile(text, Stage::Fragment, "fs"), ShaderCompiler::cacheFile(text, Stage::Vertex, "fs"));
}

// Each case spoils the stored file of a shader already compiled. The next request must notice,
// compile once more, return the same words and leave a good file behind.
TEST(ShaderCompiler, ADamagedOrForeignCacheFileIsCompiledAgainAndReplaced) {
    testing::ScopedCacheDir cache;
    const std::string other = freshShader("other");
    // Compiled just to have a file that is whole in itself but belongs to another key, for the
    // last case. The two shaders differ only in a comment, so their words may well agree; it is
    // the compile count that shows the foreign file was refused.
    ShaderCompiler::compile(other, Stage::Fragment, "fs");
    const auto otherFile = ShaderCompiler::cacheFile(other, Stage::Fragment, "fs");
    using Bytes = std::vector<uint8_t>;
    struct Case {
        const char *name;
        std::function<void(Bytes &)> damage;
    } cases[] = {
        {"truncated", [](Bytes &b) { b.resize(b.size() / 2); }},
        {"empty", [](Bytes &b) { b.clear(); }},
        {"wrong magic", [](Bytes &b) { b[0] ^= 0xff; }},
        {"a flipped byte", [](Bytes &b) { b[b.size() / 2] ^= 0x10; }},
        {"one byte more", [](Bytes &b) { b.push_back(0); }},
        {"another shader's file", [&](Bytes &b) { b = *CacheFile::read(otherFile); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = freshShader(c.name);
        const auto words = ShaderCompiler::compile(text, Stage::Fragment, "fs");
        const auto file = ShaderCompiler::cacheFile(text, Stage::Fragment, "fs");
        // The bytes have to be a real, non-empty file here, since some cases change the first or
        // the middle byte in place.
        Bytes bytes = *CacheFile::read(file);
        c.damage(bytes);
        ASSERT_TRUE(CacheFile::write(file, bytes));
        // Taken after the first compile, so that the one extra compile expected below is the
        // repair alone.
        const uint64_t before = ShaderCompiler::compilesRun();
        EXPECT_EQ(ShaderCompiler::compileAsync(text, Stage::Fragment, "fs").words(), words);
        EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);
        // The file was replaced by a whole one: the next compile reads it.
        EXPECT_EQ(ShaderCompiler::compile(text, Stage::Fragment, "fs"), words);
        // Still one more than before: had the repair not been written back, this would be two.
        EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);
    }
}

TEST(ShaderCompiler, AFailedCompileOnAWorkerReachesTheCallerWithTheSameFault) {
    testing::ScopedCacheDir cache;
    // The added function assigns to a name that is declared nowhere, and the tests look for that
    // name in the fault.
    const std::string text = freshShader("broken") + "void broken() { undeclared_thing = 1; }\n";
    // The fault of a compile on this thread is the reference that the worker's fault must equal,
    // character for character.
    const std::string here = faultOf([&] { ShaderCompiler::compile(text, Stage::Fragment, "broken"); });
    // With position 0, rfind can match at the start only, so this tests a prefix.
    EXPECT_EQ(here.rfind("shader broken does not compile: ", 0), 0u) << here;
    EXPECT_NE(here.find("undeclared_thing"), std::string::npos) << here;
    // Not wrapped in faultOf: asking for a broken shader must not throw yet, the fault belongs to
    // `words()`.
    const ShaderCode code = ShaderCompiler::compileAsync(text, Stage::Fragment, "broken");
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(faultOf([&] { code.words(); }), here);
    // Asked again, it fails again: a failure is never cached.
    EXPECT_FALSE(std::filesystem::exists(ShaderCompiler::cacheFile(text, Stage::Fragment, "broken")));
    EXPECT_EQ(faultOf([&] { ShaderCompiler::compileAsync(text, Stage::Fragment, "broken").words(); }), here);
}

TEST(ShaderCompiler, APreparedCompileIsCachedAndAFailingOneFailsWhereItIsUsed) {
    testing::ScopedCacheDir cache;
    const std::string text = freshShader("prepared");
    const uint64_t before = ShaderCompiler::compilesRun();
    ShaderCompiler::prepare(text, Stage::Fragment, "fs");
    // Read without any call to `words()`: with no hold open, the compile has to be over when
    // `prepare` returns.
    EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);
    EXPECT_TRUE(std::filesystem::exists(ShaderCompiler::cacheFile(text, Stage::Fragment, "fs")));
    // Prepared again or used, it is read.
    ShaderCompiler::prepare(text, Stage::Fragment, "fs");
    EXPECT_EQ(ShaderCompiler::compileAsync(text, Stage::Fragment, "fs").words()[0], 0x07230203u);
    EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);

    const std::string broken = freshShader("broken prepared") + "void broken() { undeclared_thing = 1; }\n";
    // No one has used the code at this point, so the fault must stay inside `prepare` and come up
    // at the use below.
    EXPECT_NO_THROW(ShaderCompiler::prepare(broken, Stage::Fragment, "broken"));
    EXPECT_FALSE(std::filesystem::exists(ShaderCompiler::cacheFile(broken, Stage::Fragment, "broken")));
    EXPECT_NE(faultOf([&] { ShaderCompiler::compileAsync(broken, Stage::Fragment, "broken").words(); }).find("undeclared_thing"),
              std::string::npos);
}

TEST(ShaderCompiler, ConcurrentCompilesOfOneTextShareOneCompile) {
    testing::ScopedCacheDir cache;
    const std::string text = freshShader("shared");
    constexpr int kThreads = 8;
    // Lets the threads go together so that their requests overlap. Started one by one, the first
    // could finish early and the others would merely read its file.
    std::latch go(kThreads);
    // Sized before the threads start: each writes its own element, so the vector needs no lock.
    std::vector<std::vector<uint32_t>> got(kThreads);
    const uint64_t before = ShaderCompiler::compilesRun();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            go.arrive_and_wait();
            // Half on the workers, half on their own thread.
            got[i] = i % 2 ? ShaderCompiler::compileAsync(text, Stage::Fragment, "fs").words()
                           : ShaderCompiler::compile(text, Stage::Fragment, "fs");
        });
    // The results may be read only after the joins, which also order the threads' writes before
    // the checks.
    for (auto &t : threads) t.join();
    EXPECT_EQ(ShaderCompiler::compilesRun(), before + 1);
    for (int i = 1; i < kThreads; ++i) EXPECT_EQ(got[i], got[0]) << i;
    EXPECT_EQ(got[0][0], 0x07230203u);
}

TEST(ShaderCompiler, AHoldKeepsNewCompilesBackUntilItEndsOrOneIsWaitedFor) {
    testing::ScopedCacheDir cache;
    const std::string cachedText = freshShader("cached before the hold");
    // Compiled before the hold begins, so that its file is there to be read while new compiles are
    // held.
    const auto cachedWords = ShaderCompiler::compile(cachedText, Stage::Fragment, "fs");
    const std::string waited = freshShader("waited for"), later = freshShader("later"), prepared = freshShader("prepared");
    // Declared outside the block because `laterCode` is waited for after the hold has ended.
    ShaderCode waitedCode, laterCode, cachedCode;
    {
        ShaderCompiler::Hold hold;
        const size_t before = ShaderCompiler::held();
        waitedCode = ShaderCompiler::compileAsync(waited, Stage::Fragment, "fs");
        laterCode = ShaderCompiler::compileAsync(later, Stage::Fragment, "fs");
        // Prepared while held, it is left held rather than compiled on this thread.
        ShaderCompiler::prepare(prepared, Stage::Fragment, "fs");
        // Cached code is read at once.
        cachedCode = ShaderCompiler::compileAsync(cachedText, Stage::Fragment, "fs");
        // Three are held: `waited`, `later` and `prepared`. The cached text adds none.
        EXPECT_EQ(ShaderCompiler::held(), before + 3);
        EXPECT_FALSE(waitedCode.ready());
        EXPECT_FALSE(laterCode.ready());
        EXPECT_FALSE(std::filesystem::exists(ShaderCompiler::cacheFile(prepared, Stage::Fragment, "fs")));
        // Waited for, a held compile runs on the waiting thread; the others stay held.
        EXPECT_EQ(waitedCode.words()[0], 0x07230203u);
        EXPECT_FALSE(laterCode.ready());
        EXPECT_EQ(cachedCode.words(), cachedWords);
        // A nested hold ending leaves the outer one holding.
        { ShaderCompiler::Hold inner; }
        EXPECT_FALSE(laterCode.ready());
    }
    // The last hold's end hands the rest to the workers.
    EXPECT_EQ(laterCode.words()[0], 0x07230203u);
    // `words()` waits if need be, so it makes no difference whether a worker has finished this one
    // yet.
    EXPECT_EQ(ShaderCompiler::compileAsync(prepared, Stage::Fragment, "fs").words()[0], 0x07230203u);
    EXPECT_TRUE(std::filesystem::exists(ShaderCompiler::cacheFile(prepared, Stage::Fragment, "fs")));
    // An absolute zero, unlike the difference above: with the last hold gone nothing may be left
    // behind.
    EXPECT_EQ(ShaderCompiler::held(), 0u);
}

TEST(ShaderCompiler, AHeldCompileThatFailsFailsWhereItIsWaitedFor) {
    testing::ScopedCacheDir cache;
    ShaderCode code;
    {
        ShaderCompiler::Hold hold;
        // The text is a temporary that ends with this statement, while the compile runs at
        // `words()`, so the test also covers a request that outlives its caller's string.
        code = ShaderCompiler::compileAsync(freshShader("held broken") + "void broken() { undeclared_held = 1; }\n", Stage::Fragment,
                                            "broken");
        EXPECT_NE(faultOf([&] { code.words(); }).find("undeclared_held"), std::string::npos);
    }
    // Asked a second time, after the hold: the failure stays with the code and is raised again.
    EXPECT_NE(faultOf([&] { code.words(); }).find("undeclared_held"), std::string::npos);
}

// Needs no cache directory, as nothing is compiled: code built from words is ready at once, and
// code built from nothing faults when its words are asked for.
TEST(ShaderCode, GivenWordsAreReadyAndNoneIsEmpty) {
    const ShaderCode none;
    EXPECT_TRUE(none.empty());
    EXPECT_THROW(none.words(), InternalFault);
    const ShaderCode given(std::vector<uint32_t> {0x07230203u, 1, 2});
    EXPECT_FALSE(given.empty());
    EXPECT_TRUE(given.ready());
    EXPECT_EQ(given.words().size(), 3u);
}

} // namespace
} // namespace vw::gpu
