#include "foundation/FailureNote.h"

#include "foundation/Error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvik {
namespace {

class FailureNoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FailureNote::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { FailureNote::setSink(nullptr); }

    template<class Throw>
    void noteAfter(Throw raise)
    {
        try {
            raise();
        } catch (...) {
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
    EXPECT_NO_THROW(noteAfter([] { throw MessageError("gone"); }));
}

} // namespace
} // namespace tarvik
