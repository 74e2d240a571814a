#include "library/page/DeskWorkoutCard.h"

#include "library/DeskSearchText.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The marks of the searched words count in the text's UTF-16 units, as the card's text item
// does, whatever the letters before them.
TEST(DeskWorkoutCardTest, TheSearchedWordsAreMarkedWhereTheyStandInTheShownText)
{
    struct Case {
        const char* name;
        const char* text;
        const char* search;
        QList<int> marks;
    };
    const Case cases[] = {
        {"a word start", "Sweet spot 3x12", "spot", {6, 10}},
        {"two words", "Sweet spot sweet", "sweet", {0, 5, 11, 16}},
        {"after a letter with a mark", "Težka sweet", "sweet", {6, 11}},
        {"after a letter outside the plane", "\U0001F6B4 Sweet", "sweet", {3, 8}},
        {"folded", "Žaga ura", "zaga", {0, 4}},
        {"no search", "Sweet spot", "", {}},
        {"inside a word", "Supertempo", "tempo", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeskWorkoutCard::marks(c.text, DeskSearchText(c.search).words), c.marks);
    }
}

} // namespace
} // namespace tarvik
