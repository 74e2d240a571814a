// The library page's import: a chosen or opened workout file is kept among the rider's imported
// workouts, and a failure says why in the notices, which come into view.

#include "library/page/testing/DeskLibraryPageFixture.h"

#include "testing/qt/SignalLog.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace tarvik {
namespace {

class DeskLibraryPageImportTest : public DeskLibraryPageFixture {
protected:
    bool says(const QString& text) const
    {
        const QList<DeskLibraryNotice> notices = page->notices();
        return std::any_of(notices.begin(), notices.end(),
                           [&](const DeskLibraryNotice& notice) { return notice.isError && notice.message == text; });
    }
    QUrl workoutFile(const std::string& name, const std::string& text) const
    {
        const auto path = folder / name;
        std::ofstream(path) << text;
        return QUrl::fromLocalFile(QString::fromStdString(path.string()));
    }
};

TEST_F(DeskLibraryPageImportTest, AFailedChooserOrFileSaysWhyAndBringsTheNoticesIntoView)
{
    testing::SignalLog log(page.get());
    const std::vector<std::string> failed = log.during([&] { page->importFailed(QStringLiteral("the file chooser is not available")); });
    EXPECT_TRUE(says(QStringLiteral("Import failed: the file chooser is not available")));
    EXPECT_NE(std::find(failed.begin(), failed.end(), "scrollToNotices"), failed.end());

    page->importFile(QUrl(QStringLiteral("https://example.org/workout.zwo")));
    EXPECT_TRUE(says(QStringLiteral("Import failed: only files on this computer can be imported")));
    page->importFile(workoutFile("broken.zwo", "<workout_file><workout>"));
    EXPECT_EQ(page->notices().size(), 2) << "the offline note and the one import error, the latest";
    EXPECT_TRUE(imported->load().empty());
}

TEST_F(DeskLibraryPageImportTest, AnOpenedFileIsKeptAndItsSheetOpens)
{
    Workout workout;
    workout.name = "Hill repeats";
    workout.blocks.push_back(WorkoutBlock::steady(1200, 0.95));
    page->importOpenedFile(workoutFile("hills.zwo", ZWOCodec::encode(workout)));
    ASSERT_EQ(imported->load().size(), 1u);
    EXPECT_EQ(imported->load().front().workout.name, "Hill repeats");
    ASSERT_TRUE(page->previewOpen());
    EXPECT_EQ(page->preview().name, QStringLiteral("Hill repeats"));
    const QList<DeskLibraryNotice> notices = page->notices();
    EXPECT_TRUE(std::none_of(notices.begin(), notices.end(), [](const DeskLibraryNotice& notice) { return notice.isError; }));
}

} // namespace
} // namespace tarvik
