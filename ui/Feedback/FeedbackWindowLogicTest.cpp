// The feedback form counts characters as the rider sees them, whatever their encoding.
#include "FeedbackWindowLogic.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A flag, an accented letter written with a combining mark and a family emoji each count as one.
TEST(FeedbackWindowLogic, CharactersAreCountedAsTheRiderSeesThem)
{
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"caf\xC3\xA9", 4},
        {"cafe\xCC\x81", 4},
        {"\xF0\x9F\x87\xB5\xF0\x9F\x87\xB9", 1},
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1},
        {"a\nb", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeedbackWindowLogic::characters(QString::fromUtf8(c.text)), c.count) << c.text;
}

} // namespace
} // namespace tarvik
