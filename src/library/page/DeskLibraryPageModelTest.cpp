// Which of the library page's aspects notify, and only on a real change, on virtual time; its
// rows run under the item model tester throughout. Its parts (search, filters, the Today row, the
// sheet, the import) test themselves beside it.

#include "library/page/testing/DeskLibraryPageFixture.h"

#include "testing/qt/SignalLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

// Without a library: what notifies is the page's own, not the library's loading.
class DeskLibraryPageModelTest : public DeskLibraryPageFixture {
protected:
    DeskLibraryPageModelTest() { withLibrary = false; }
};

TEST_F(DeskLibraryPageModelTest, EachAspectNotifiesOnlyItsOwnChange)
{
    testing::SignalLog log(page.get());
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> fires; // one name per emission
    };
    const Step steps[] = {
        {"the week's summary", [&] { page->setSummaryPeriod(QStringLiteral("week")); }, {"summaryChanged"}},
        {"an open menu", [&] { page->setMenu(QStringLiteral("sort")); }, {"menuChanged"}},
        {"a wider page", [&] { page->setPageWidth(1200); }, {"columnsChanged"}},
        {"a search", [&] { page->setSearchText(QStringLiteral("sweet spot")); }, {"hintChanged", "queryChanged", "resultsChanged", "scrollToBar"}},
        {"a step of the power target", [&] { page->stepPower(1); }, {"powerChanged"}},
        {"a ride underway", [&] { underway = true; page->rideStatusChanged(); }, {"rideChanged"}},
    };
    for (const Step& step : steps)
        EXPECT_EQ(log.during(step.run), step.fires) << step.what;
}

TEST_F(DeskLibraryPageModelTest, ASetToWhatIsShownNotifiesNothing)
{
    page->setSummaryPeriod(QStringLiteral("year"));
    page->setMenu(QStringLiteral("length"));
    page->setPageWidth(900);
    page->setSearchText(QStringLiteral("tempo"));
    testing::SignalLog log(page.get());
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the same summary period", [&] { page->setSummaryPeriod(QStringLiteral("year")); }},
        {"an unknown summary period", [&] { page->setSummaryPeriod(QStringLiteral("decade")); }},
        {"the same menu", [&] { page->setMenu(QStringLiteral("length")); }},
        {"the close of a menu that is not open", [&] { page->closeMenu(QStringLiteral("sort")); }},
        {"the same width", [&] { page->setPageWidth(900); }},
        {"the same search", [&] { page->setSearchText(QStringLiteral("tempo")); }},
        {"the same focus", [&] { page->setSearchFocused(false); }},
        {"a ride status that did not change", [&] { page->rideStatusChanged(); }},
        {"no preview to close", [&] { page->closePreview(); }},
        {"no delete to cancel", [&] { page->cancelDelete(); }},
    };
    for (const auto& [what, run] : steps)
        EXPECT_EQ(log.during(run), std::vector<std::string>()) << what;
}

} // namespace
} // namespace tarvik
