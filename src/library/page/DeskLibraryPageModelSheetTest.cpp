// The library page's sheet: the preview of a card or of any catalogue workout, and what its Start
// and Duplicate do once it is gone.

#include "library/page/testing/DeskLibraryPageFixture.h"

#include "library/desk/testing/DeskTestWorkouts.h"
#include "testing/qt/SignalLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

class DeskLibraryPageSheetTest : public DeskLibraryPageFixture {};

TEST_F(DeskLibraryPageSheetTest, ACardOpensItsSheetAndAnUnknownOneNothing)
{
    page->openPreview(QStringLiteral("nothing-here"));
    EXPECT_FALSE(page->previewOpen());
    EXPECT_EQ(page->sheet(), nullptr);
    ASSERT_FALSE(page->matches().empty() && page->sections().empty());
    const std::string id = page->sections().front().matches.front().item().id;
    page->openPreview(QString::fromStdString(id));
    ASSERT_TRUE(page->previewOpen());
    ASSERT_NE(page->sheet(), nullptr);
    EXPECT_EQ(page->preview().id.toStdString(), id);
    page->closePreview();
    EXPECT_FALSE(page->previewOpen());
    EXPECT_TRUE(started.empty());
}

TEST_F(DeskLibraryPageSheetTest, TheSheetsChoiceHappensOnceTheSheetIsGone)
{
    testing::SignalLog log(page.get());
    const CatalogWorkout tempo = testing::deskWorkout("remote:tempo", "Tempo hour", 60);
    EXPECT_EQ(log.during([&] { page->showPreview(tempo); }),
              (std::vector<std::string> {"previewChanged", "searchFocusRequested"}));
    EXPECT_TRUE(page->previewOpen());
    EXPECT_EQ(page->preview().name, QStringLiteral("Tempo hour"));
    const QPointer<DeskWorkoutSheetModel> sheet = page->sheet();
    ASSERT_TRUE(sheet);

    // Start: the sheet closes first, then the ride starts, and the old sheet goes.
    EXPECT_EQ(log.during([&] { page->startPreviewed(); }), std::vector<std::string> {"previewChanged"});
    EXPECT_EQ(started, std::vector<std::string> {"remote:tempo"});
    EXPECT_EQ(page->sheet(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet);

    // A ride that became active while the sheet was open keeps the start from happening.
    page->showPreview(tempo);
    underway = true;
    page->startPreviewed();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_FALSE(page->previewOpen());

    // Duplicate opens the editor on a copy; a plain close does neither.
    page->showPreview(tempo);
    page->duplicatePreviewed();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests.front().duplicate);
    EXPECT_EQ(requests.front().duplicate->id, "remote:tempo");
    page->showPreview(tempo);
    page->closePreview();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(started.size(), 1u);
}

} // namespace
} // namespace tarvik
