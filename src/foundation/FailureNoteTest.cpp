/*
 * Checks the lines FailureNote builds from the exception being handled and which of them reach the
 * sink. Two fixtures install a sink that collects lines, one for plain `caught` and one with a
 * mutex for `caughtOnce` on several threads. The sink and the memory of noted descriptions belong
 * to the process, so each fixture removes its sink afterwards, while that memory carries over
 * between tests.
 */
#include "foundation/FailureNote.h"

#include "foundation/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

class FailureNoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FailureNote::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds `this`; left installed, a later note would write into a destroyed fixture.
    void TearDown() override { FailureNote::setSink(nullptr); }

    template<class Throw>
    void noteAfter(Throw raise)
    {
        try {
            raise();
        } catch (...) {
            // Must stay inside the catch block: the text comes from std::current_exception(),
            // which is empty outside one.
            FailureNote::caught("read route");
        }
    }

    std::vector<std::string> lines;
};

TEST_F(FailureNoteTest, NamesTheStepAndWhatWentWrong)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* line;
    };
    // The third case throws an int, which neither typed handler matches, so the fallback text is
    // used.
    const std::vector<Case> cases = {
        {"a typed error reads as its description", [] { throw MessageError("The disk is full."); }, "read route failed: The disk is full."},
        {"a standard exception reads as its text", [] { throw std::runtime_error("bad header"); }, "read route failed: bad header"},
        {"anything else is unknown", [] { throw 42; }, "read route failed: unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        noteAfter(c.raise);
        EXPECT_EQ(lines, std::vector<std::string> {c.line});
    }
}

TEST_F(FailureNoteTest, OutsideACatchBlockTheFailureIsUnknown)
{
    FailureNote::caught("read route");
    EXPECT_EQ(lines, std::vector<std::string> {"read route failed: unknown error"});
}

TEST_F(FailureNoteTest, WithoutASinkNothingIsNotedAndNothingThrows)
{
    FailureNote::setSink(nullptr);
    noteAfter([] { throw MessageError("gone"); });
    EXPECT_TRUE(lines.empty());
}

TEST_F(FailureNoteTest, ASinkThatThrowsIsNotAFailureOfItsOwn)
{
    FailureNote::setSink([](std::string_view) { throw std::runtime_error("sink broke"); });
    // `caught` is noexcept, so a sink's exception that got out of it would end the process; it has
    // to be swallowed inside.
    EXPECT_NO_THROW(noteAfter([] { throw MessageError("gone"); }));
}

// Each test below names its own step: what a process noted once it never notes again.
class FailureNoteOnceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FailureNote::setSink([this](std::string_view line) {
            // `caughtOnce` calls the sink after releasing its own lock, so two threads can be in
            // here at once.
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
    }
    void TearDown() override { FailureNote::setSink(nullptr); }

    // Static, so the thread lambdas can call it without capturing the fixture.
    static void noteOnce(const char* what, const std::string& description)
    {
        try {
            throw MessageError(description);
        } catch (...) {
            FailureNote::caughtOnce(what);
        }
    }

    // Sorted because threads reach the sink in no fixed order.
    std::vector<std::string> sortedLines()
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> sorted = lines;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(FailureNoteOnceTest, ARepeatedFailureIsNotedOnceFromEveryThread)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            // 1600 calls compete for one line: the check and the insert happen under one lock, so
            // a single call passes.
            for (int i = 0; i < 200; ++i)
                noteOnce("read beta features", "The store is damaged.");
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(sortedLines(), std::vector<std::string> {"read beta features failed: The store is damaged."});
}

TEST_F(FailureNoteOnceTest, ANewDescriptionIsNotedOnceMore)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([t] {
            // Odd `t` notes the full disk, even `t` the damaged store: three threads and 300 calls
            // for each text.
            for (int i = 0; i < 100; ++i)
                noteOnce("read reduce motion", t % 2 ? "The disk is full." : "The store is damaged.");
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(sortedLines(), (std::vector<std::string> {"read reduce motion failed: The disk is full.", "read reduce motion failed: The store is damaged."}));
}

TEST_F(FailureNoteOnceTest, StepsAreNotedApartAndCaughtStillNotesEveryTime)
{
    noteOnce("read summary period", "The store is damaged.");
    noteOnce("read intervals visible", "The store is damaged.");
    // Dropped as a repeat of the first call, while the same text under the second step was kept;
    // with the two `caught` calls, five calls give four lines.
    noteOnce("read summary period", "The store is damaged.");
    for (int i = 0; i < 2; ++i) {
        try {
            throw MessageError("The store is damaged.");
        } catch (...) {
            FailureNote::caught("read summary period");
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "read summary period failed: The store is damaged.",
                         "read intervals visible failed: The store is damaged.",
                         "read summary period failed: The store is damaged.",
                         "read summary period failed: The store is damaged.",
                     }));
}

TEST_F(FailureNoteOnceTest, AStepWhoseDescriptionsKeepChangingFallsQuiet)
{
    // 13 distinct texts, of which the first 8 are noted; after that the limit drops even new ones.
    for (std::size_t i = 0; i < FailureNote::descriptionsPerStep + 5; ++i)
        noteOnce("read connection state", "attempt " + std::to_string(i));
    EXPECT_EQ(lines.size(), FailureNote::descriptionsPerStep);
}

TEST_F(FailureNoteOnceTest, AFailureWithNoSinkToTakeItIsNotedWhenOneComes)
{
    FailureNote::setSink(nullptr);
    // With no sink `caughtOnce` returns before it remembers the text, so the same failure below
    // still counts as new.
    noteOnce("read update channel", "The store is damaged.");
    SetUp();
    noteOnce("read update channel", "The store is damaged.");
    EXPECT_EQ(lines, std::vector<std::string> {"read update channel failed: The store is damaged."});
}

} // namespace
} // namespace tarvik
