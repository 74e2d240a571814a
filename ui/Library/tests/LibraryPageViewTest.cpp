// The library page browsed, searched and filtered, driven by the keys, and quick rides started.

#include "LibraryPageViewFixture.h"

namespace tarvik {
namespace {

// The first look at an untouched page: no filter, no search, no stored power target and no ride in
// the history.
TEST_F(LibraryPageViewTest, BrowsingShowsTodayTheBarAndTheSections)
{
    // The counts below hold only if the whole library came with the first load, so the test stops
    // here if more is waiting.
    ASSERT_FALSE(feed->hasMore());
    open(false);
    EXPECT_EQ(page->phase(), QStringLiteral("browsing"));
    // Follows from the host's width of 1512; another width could give another number of columns
    // and so of suggestions.
    EXPECT_EQ(page->columns(), 5);
    EXPECT_NE(find("todayRow"), nullptr);
    EXPECT_NE(find("freeRideCard"), nullptr);
    EXPECT_EQ(text("holdText"), QStringLiteral("Hold 180 W"));
    EXPECT_NE(find("sectionHead.short"), nullptr);
    EXPECT_NE(find("sectionHead.long"), nullptr);
    EXPECT_EQ(text("librarySearchPlaceholder"), QStringLiteral("Search 11 workouts, or try \u201C45 min easy\u201D"));
    // Three suggestions in the Today row (five columns less the quick-ride and summary columns).
    EXPECT_EQ(page->today().size(), 3u);
    EXPECT_EQ(page->today().front().item.id, "remote:ftp"); // the most liked, never ridden
    // No scroll indicator on the library; its lead stands 8 points below the bar's place.
    QObject* indicator = find("libraryList")->findChild<QObject*>("libraryScrollBar");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->property("policy").toInt(), Qt::ScrollBarAlwaysOff);
    QQuickItem* inset = find("libraryLeadInset");
    ASSERT_TRUE(inset);
    EXPECT_EQ(inset->height(), 8);
    keep(QStringLiteral("library-browsing-light"));
    // Only the window is new. The model is the same, so the second picture shows the same state in
    // the dark look.
    open(true);
    keep(QStringLiteral("library-browsing-dark"));
}

TEST_F(LibraryPageViewTest, ACardDoesNotLightUpUnderThePointerWhileThePageScrolls)
{
    open(false);
    QList<QQuickItem*> cards;
    // Goes through the items directly because find() skips hidden ones, and an outline at rest is
    // hidden. The outline's parent is the card itself.
    for (QQuickItem* item : testing::KitView::items(view->window()->contentItem(), "cardOutline")) {
        QQuickItem* card = item->parentItem();
        const QPointF top = card->mapToScene({0, 0});
        // Keeps cards that lie wholly in the upper 900 of the window's 960 points, where the
        // pointer can reach them. A card at 700 with a height of 220 ends at 920 and is left out.
        if (card->isVisible() && top.y() > 0 && top.y() + card->height() < 900)
            cards.append(card);
    }
    // Two are needed, since the first is used up by the entry during the scroll.
    ASSERT_GE(cards.size(), 2);
    QQuickItem* first = cards[0];
    QQuickItem* second = cards[1];
    auto lit = [](QQuickItem* card) { return card->property("active").toBool(); };

    // While the rider scrolls, the card the pointer comes onto keeps its resting look.
    DeskScrolling::shared().began(find("libraryList"));
    // The scrolling state is shared by the whole process, so each began() here is paired with an
    // ended(); a scroll left open would reach into the tests that follow.
    ASSERT_TRUE(DeskScrolling::shared().active());
    view->move(first, {first->width() / 2, first->height() / 2});
    view->settle();
    EXPECT_FALSE(lit(first));
    EXPECT_FALSE(find("cardOutline"));
    DeskScrolling::shared().ended();
    view->settle();
    // The pointer has not moved since the scroll, so the card has seen no new entry and must stay
    // dark.
    EXPECT_FALSE(lit(first)) << "the scroll's end is no entry";

    // Without a scroll the next card lights up, and leaving it puts it out, scroll or not.
    view->move(second, {second->width() / 2, second->height() / 2});
    // The pointer was still on the first card, so going to the second one gives a real entry with
    // no scroll under way.
    view->settle();
    EXPECT_TRUE(lit(second));
    EXPECT_TRUE(find("cardOutline"));
    DeskScrolling::shared().began(find("libraryList"));
    // Ends 40 points below the card's lower edge. Scrolling holds back lighting up only; leaving
    // must put the card out even then.
    view->move(second, {second->width() / 2, second->height() + 40});
    view->settle();
    EXPECT_FALSE(lit(second));
    DeskScrolling::shared().ended();
}

TEST_F(LibraryPageViewTest, SearchShowsTheHintChipsAndResults)
{
    open(true);
    QQuickItem* input = find("librarySearchInput");
    ASSERT_NE(input, nullptr);
    // The click gives the field the focus. The letters below are sent to the window and reach
    // whichever item holds it.
    view->click(input);
    for (const char c : std::string("45 min hard"))
        QTest::keyClick(view->window(), c);
    view->settle();
    EXPECT_EQ(page->searchText(), QStringLiteral("45 min hard"));
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_NE(find("librarySearchHint"), nullptr);
    EXPECT_NE(find("libraryChip.1"), nullptr);
    keep(QStringLiteral("library-search-dark"));

    // Tab makes the typed length and effort filters.
    key(Qt::Key_Tab);
    // The typed words have become filters, so the text is gone; left in place it would narrow the
    // results a second time.
    EXPECT_EQ(page->searchText(), QString());
    EXPECT_TRUE(page->lengthSet());
    // The typed 45 minutes turn into a range around that length, not an exact match, and "hard"
    // brings one more effort level with it.
    EXPECT_EQ(page->lengthValue(), QStringLiteral("35\u201350 min"));
    EXPECT_EQ(page->effortValue(), QStringLiteral("Hard +1"));
    EXPECT_EQ(find("librarySearchHint"), nullptr);

    // The filters made by Tab are still on, so the length is opened to 0 to 180, which covers even
    // the longest workout, and the efforts are cleared. Only the text then decides.
    page->setSearchText(QStringLiteral("ramp"));
    page->setLength(0, 180);
    page->clearEfforts();
    view->settle();
    // "Endurance base" holds ramp blocks too but is not found: the search goes by a workout's
    // words, not by the kinds of its blocks.
    ASSERT_EQ(page->matches().size(), 1u);
    EXPECT_EQ(page->matches().front().item().id, "remote:ramp");
    EXPECT_EQ(text("libraryResultCount"), QStringLiteral("1 workout"));
    keep(QStringLiteral("library-one-result-light"));
    open(true);
    EXPECT_EQ(text("libraryResultCount"), QStringLiteral("1 workout"));
    keep(QStringLiteral("library-one-result-dark"));
}

TEST_F(LibraryPageViewTest, TheMenusShowEachRowWithItsCheckAndCount)
{
    open(false);
    // By the row's whole name: a length's title holds an en dash.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> under = [&](QQuickItem* item, const QString& name) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem* found = under(child, name))
                return found;
        }
        // The cast gives this return the same type as the two above; a bare nullptr would leave
        // the lambda with two different return types, which does not compile.
        return static_cast<QQuickItem*>(nullptr);
    };
    const auto row = [&](const QString& name) { return under(view->window()->contentItem(), name); };
    // One effort is chosen before any menu opens, so the effort menu has a checked row to tell
    // from the unchecked ones.
    page->toggleEffort(QStringLiteral("hard"));
    page->setMenu(QStringLiteral("length"));
    // The menu is opened through the model, and settling lets the popup appear before its rows are
    // looked up. The same pair of steps comes before each menu.
    view->settle();
    for (const DeskLengthMenuRow& length : page->lengthRows()) {
        QQuickItem* item = row(QStringLiteral("lengthRow.") + length.title);
        ASSERT_NE(item, nullptr) << length.title.toStdString();
        EXPECT_EQ(item->property("title").toString(), length.title);
        EXPECT_EQ(item->property("on").toBool(), length.checked) << length.title.toStdString();
        // Any length shows no count; a preset shows its matches, none too.
        EXPECT_EQ(item->property("hasCount").toBool(), length.counted) << length.title.toStdString();
        // The count is compared only where the model says there is one.
        if (length.counted)
            EXPECT_EQ(item->property("count").toInt(), length.count) << length.title.toStdString();
    }
    EXPECT_FALSE(row(QStringLiteral("lengthRow.Any length"))->property("hasCount").toBool());
    page->closeMenu(QStringLiteral("length"));
    page->setMenu(QStringLiteral("effort"));
    view->settle();
    for (const DeskEffortMenuRow& effort : page->effortRows()) {
        QQuickItem* item = row(QStringLiteral("effortRow.") + effort.level);
        ASSERT_NE(item, nullptr) << effort.level.toStdString();
        EXPECT_EQ(item->property("title").toString(), effort.title);
        EXPECT_EQ(item->property("on").toBool(), effort.level == QStringLiteral("hard"));
        EXPECT_EQ(item->property("count").toInt(), effort.count) << effort.level.toStdString();
    }
    page->closeMenu(QStringLiteral("effort"));
    page->setMenu(QStringLiteral("sort"));
    view->settle();
    // Adds up the checked rows instead of naming one, so the test holds whichever order is the
    // default: exactly one must be on.
    int on = 0;
    for (const DeskSortMenuRow& sort : page->sortRows()) {
        QQuickItem* item = row(QStringLiteral("sortRow.") + sort.key);
        ASSERT_NE(item, nullptr) << sort.key.toStdString();
        EXPECT_EQ(item->property("title").toString(), sort.title);
        on += item->property("on").toBool() ? 1 : 0;
    }
    EXPECT_EQ(on, 1);
}

TEST_F(LibraryPageViewTest, FiltersMenusAndTheEmptyState)
{
    open(false);
    page->setMenu(QStringLiteral("length"));
    view->settle();
    EXPECT_NE(find("lengthMenu"), nullptr);
    keep(QStringLiteral("library-length-menu-light"));
    // Together with "Yours" this leaves nothing, as the rider's only workout lasts 5 minutes.
    page->setLength(90, 180);
    page->closeMenu(QStringLiteral("length"));
    page->toggleMineOnly();
    view->settle();
    EXPECT_EQ(page->resultCount(), 0);
    EXPECT_NE(find("libraryEmpty"), nullptr);
    EXPECT_EQ(text("libraryEmptyTitle"), QStringLiteral("No of your workouts of 90+ min"));
    // Without "Yours" two long workouts are left, without the length one own workout.
    const QList<DeskLibraryFix> fixes = page->fixes();
    // Each fix drops one filter and tells how many workouts that would bring back. Without "Yours"
    // these are "Endurance base" at 110 minutes and "Long Z2 ride" at 180; without the length it
    // is "My micro bursts".
    ASSERT_EQ(fixes.size(), 2);
    EXPECT_EQ(fixes[0].title, QStringLiteral("Remove Yours"));
    EXPECT_EQ(fixes[0].count, 2);
    EXPECT_EQ(fixes[1].title, QStringLiteral("Remove 90+ min"));
    EXPECT_EQ(fixes[1].count, 1);
    keep(QStringLiteral("library-empty-light"));
    open(true);
    keep(QStringLiteral("library-empty-dark"));
    // Looked up after the second open(), as items of the first window no longer exist. One press
    // must lift both filters, or the page would not go back to browsing.
    QQuickItem* clear = find("libraryFixClearAll");
    ASSERT_NE(clear, nullptr);
    view->click(clear);
    view->settle();
    EXPECT_EQ(page->phase(), QStringLiteral("browsing"));
}

// The bar offers the editor's unsaved draft only while there is one, between "Yours" and import;
// its help names the draft, and a press goes back to it.
TEST_F(LibraryPageViewTest, TheBarOffersTheUnsavedDraftOnlyWhileThereIsOne)
{
    open(false);
    EXPECT_EQ(find("libraryResumeDraft"), nullptr);
    ASSERT_NE(find("yoursTab"), nullptr);

    // Set on the model directly, so no editor is needed for the button to appear.
    page->setDraft("Lunch intervals");
    view->settle();
    QQuickItem* resume = find("libraryResumeDraft");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->property("title").toString(), QStringLiteral("Resume draft"));
    EXPECT_EQ(resume->property("label").toString(), QStringLiteral("Resume draft"));
    EXPECT_EQ(resume->property("icon").toString(), QStringLiteral("pencil"));
    EXPECT_EQ(resume->property("kind").toString(), QStringLiteral("ghost"));
    EXPECT_EQ(resume->property("size").toReal(), 34);
    EXPECT_EQ(resume->property("toolTipText").toString(), QStringLiteral("Keep editing \u201CLunch intervals\u201D"));
    // Between "Yours" and import, on the bar's line.
    QQuickItem* yours = find("yoursTab");
    QQuickItem* import = find("libraryImport");
    ASSERT_TRUE(yours && import);
    // The items may have different parents, so their edges are compared in scene coordinates. The
    // button's left edge must lie beyond the right edge of "Yours", and its right edge before the
    // left edge of import.
    const QPointF at = resume->mapToScene({0, 0});
    EXPECT_GT(at.x(), yours->mapToScene({yours->width(), 0}).x());
    EXPECT_LT(resume->mapToScene({resume->width(), 0}).x(), import->mapToScene({0, 0}).x());
    keep(QStringLiteral("library-resume-draft-light"));
    open(true);
    keep(QStringLiteral("library-resume-draft-dark"));

    // Found anew: open(true) has destroyed the first window, and `resume`, `yours` and `import`
    // pointed into it.
    tap(find("libraryResumeDraft"));
    view->settle();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(requests.empty()) << "the draft itself, not a new workout";

    // Saved or dropped, the draft's button goes.
    page->setDraft(std::nullopt);
    view->settle();
    EXPECT_EQ(find("libraryResumeDraft"), nullptr);
}

TEST_F(LibraryPageViewTest, KeysMoveTheSelectionOpenAndStart)
{
    open(false);
    // Choosing a sort takes the page out of browsing and into one run of results, where the card
    // numbers checked below follow the grid.
    page->chooseSort(QStringLiteral("Shortest first"));
    view->settle();
    ASSERT_EQ(page->phase(), QStringLiteral("results"));
    const int cards = page->cardCount();
    ASSERT_EQ(cards, 11);
    QQuickItem* input = find("librarySearchInput");
    ASSERT_NE(input, nullptr);
    view->click(input);
    // From the search field, Down goes to the first card and takes the focus out of the field.
    key(Qt::Key_Down);
    EXPECT_EQ(page->keyCard(), 0);
    EXPECT_FALSE(page->searchFocused());
    EXPECT_NE(find("cardOutline"), nullptr);
    key(Qt::Key_Right);
    EXPECT_EQ(page->keyCard(), 1);
    key(Qt::Key_Down);
    // Down moves by a whole row of five columns, 1 + 5 = 6, and stops at the last card, number 10
    // here. With fewer than seven cards the limit would decide.
    EXPECT_EQ(page->keyCard(), std::min(cards - 1, 6));
    // Back in two steps: Left goes from 6 to 5, and Up takes off a row of five and lands on 0.
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    EXPECT_EQ(page->keyCard(), 0);
    key(Qt::Key_S, Qt::ShiftModifier); // not the page's
    EXPECT_EQ(page->keyCard(), 0);
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(started.size(), 1u);
    // Card 0 is the first match, so the ride that starts is the one the keys had selected. The new
    // ride was prepared once for it.
    EXPECT_EQ(started.front(), page->matches().front().item().id);
    EXPECT_EQ(prepared, 1);
    // The model asks through its service at the moment of the key press, so setting the flag is
    // enough here.
    underway = true;
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(started.size(), 1u); // nothing starts while a ride is under way
    underway = false;
    key(Qt::Key_Space);
    EXPECT_TRUE(page->previewOpen());
    keep(QStringLiteral("library-preview-light"));
    page->closePreview();
    view->settle();
    // Up from the first row has no card to go to: the selection is cleared to -1 and the search
    // field takes the focus again.
    key(Qt::Key_Up);
    EXPECT_EQ(page->keyCard(), -1);
    EXPECT_TRUE(page->searchFocused());
    // Escape is pressed twice: the text is checked after the first press, and the focus must be
    // gone after the second.
    key(Qt::Key_Escape);
    EXPECT_EQ(page->searchText(), QString());
    key(Qt::Key_Escape);
    EXPECT_FALSE(page->searchFocused());
}

TEST_F(LibraryPageViewTest, QuickRidesStartThroughThePage)
{
    open(false);
    QQuickItem* raise = find("powerRaise");
    ASSERT_NE(raise, nullptr);
    view->click(raise);
    view->settle();
    EXPECT_EQ(text("holdText"), QStringLiteral("Hold 185 W"));
    // One press adds 5 W to the 180 shown at first. The new target is kept as text in the settings
    // store, which is separate from the store of the workouts.
    EXPECT_EQ(settings->read(DeskLibraryPageModel::powerTargetKey), std::optional<std::string>("185"));
    view->click(find("startPowerTarget"));
    view->click(find("startFreeRide"));
    // Comparing the whole list checks the order as well. The second start is let through because
    // the fixture only notes the first one and `underway` stays false.
    EXPECT_EQ(started, (std::vector<std::string> {"powertarget", "freeride"}));
}

TEST_F(LibraryPageViewTest, TheMonthCardCountsARideAsSoonAsItEnds)
{
    open(false);
    // The starting point: with an empty history, the ride counted later can only come from this
    // test.
    EXPECT_EQ(text("summaryStats"), QStringLiteral("0 rides \u00B7 0 km \u00B7 0 TSS"));
    // The page stays on screen under the ride; the ride ends with a real ride and a simulated one
    // in the history.
    underway = true;
    // Tells the model that a ride has begun, so that the second call, after the rides are kept, is
    // seen as its end.
    page->rideStatusChanged();
    keepRide("real", 3, false);
    keepRide("simulated", 2, true);
    underway = false;
    page->rideStatusChanged();
    view->settle();
    // Simulated rides are kept in the history only: the card counts the real one alone.
    EXPECT_EQ(text("summaryStats").section(QStringLiteral(" \u00B7 "), 0, 0), QStringLiteral("1 ride"));
    // Three minutes tell the two rides apart: with the simulated one counted in, the card would
    // show five.
    EXPECT_EQ(page->summaryTime(), QStringLiteral("3 min"));
    keep(QStringLiteral("library-month-card-after-ride-light"));
    open(true);
    // Takes the text up to the first dot, the number of rides, and leaves distance and TSS out of
    // the comparison. The new window must show the same count from the unchanged model.
    EXPECT_EQ(text("summaryStats").section(QStringLiteral(" \u00B7 "), 0, 0), QStringLiteral("1 ride"));
    keep(QStringLiteral("library-month-card-after-ride-dark"));
}

} // namespace
} // namespace tarvik
