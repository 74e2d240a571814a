// The library page's search: its placeholder counts the library, typed words come back as a hint
// while the field has the focus, and a focus asked for while the page is away waits for it.

#include "library/page/testing/DeskLibraryPageFixture.h"

#include "testing/qt/SignalLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {
namespace {

class DeskLibraryPageSearchTest : public DeskLibraryPageFixture {};

TEST_F(DeskLibraryPageSearchTest, ThePlaceholderCountsTheLibraryWithTheRidersOwn)
{
    ASSERT_TRUE(library->isFeedComplete());
    EXPECT_EQ(page->searchPlaceholder(), QStringLiteral("Search 4 workouts, or try \u201C45 min easy\u201D"));
    created->save(Workout {.name = "My openers", .blocks = {WorkoutBlock::steady(600, 0.9)}}, std::nullopt,
                  WorkoutVisibility::private_, std::nullopt, Date(1));
    TaskHandle<>::start([model = library]() -> QCoro::Task<> { co_await model->reloadLocalItems(); });
    page->appear();
    EXPECT_EQ(page->searchPlaceholder(), QStringLiteral("Search 5 workouts, or try \u201C45 min easy\u201D"));
}

// The hint under the field shows only while it has the focus; the words stay in the search.
TEST_F(DeskLibraryPageSearchTest, TheHintOfTypedWordsShowsOnlyWhileTheFieldHasTheFocus)
{
    page->setSearchText(QStringLiteral("45 min hard"));
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    const QList<DeskSearchHintPart> hint = page->hintParts();
    ASSERT_FALSE(hint.isEmpty());
    EXPECT_TRUE(std::any_of(hint.begin(), hint.end(), [](const DeskSearchHintPart& part) { return part.tone == "strong"; }))
        << "the words the search understood stand out";
    EXPECT_FALSE(page->showsHint());
    page->setSearchFocused(true);
    EXPECT_TRUE(page->showsHint());
    page->setSearchFocused(false);
    EXPECT_FALSE(page->showsHint());
    EXPECT_EQ(page->searchText(), QStringLiteral("45 min hard"));

    page->setSearchText(QString());
    page->setSearchFocused(true);
    EXPECT_FALSE(page->showsHint()) << "an empty field has no hint";
    EXPECT_EQ(page->phase(), QStringLiteral("browsing"));
}

TEST_F(DeskLibraryPageSearchTest, AFocusAskedForWhileThePageIsAwayWaitsForItsReturn)
{
    page->disappear();
    testing::SignalLog log(page.get());
    page->requestSearchFocus();
    EXPECT_FALSE(page->searchFocused());
    const std::vector<std::string> back = log.during([&] { page->appear(); });
    EXPECT_NE(std::find(back.begin(), back.end(), "searchFocusRequested"), back.end());
    EXPECT_TRUE(page->searchFocused());
    EXPECT_EQ(page->keyCard(), -1) << "no card is selected while the field has the focus";
}

} // namespace
} // namespace tarvik
