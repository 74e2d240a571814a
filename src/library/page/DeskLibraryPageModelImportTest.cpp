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

// What an import said belongs to the visit of the page it was made on: the note that watts were
// converted at the rider's FTP, or why a file failed, is gone once the rider comes back.
TEST_F(DeskLibraryPageImportTest, AnImportsNoteAndFailureGoWhenTheRiderLeavesThePage)
{
    const auto notes = [&] {
        QStringList out;
        for (const auto& notice : page->notices())
            out << notice.message;
        return out;
    };
    page->appear();
    const QStringList before = notes();
    page->importFile(workoutFile("watts.erg", "[COURSE HEADER]\nMINUTES WATTS\n[END COURSE HEADER]\n[COURSE DATA]\n"
                                              "0 100\n10 100\n10 200\n20 200\n[END COURSE DATA]\n"));
    ASSERT_EQ(imported->load().size(), 1u);
    ASSERT_EQ(notes().size(), before.size() + 1);
    EXPECT_NE(notes().last().indexOf(QStringLiteral("sets watts without an FTP, so they were converted at your FTP of 250 W.")), -1)
        << notes().last().toStdString();
    page->disappear();
    page->appear();
    EXPECT_EQ(notes(), before) << "the note stays behind with the visit";

    page->importFile(workoutFile("broken.zwo", "<workout_file><workout>"));
    ASSERT_EQ(notes().size(), before.size() + 1);
    page->disappear();
    page->appear();
    EXPECT_EQ(notes(), before) << "and so does the failure";
}

// A workout file the app was opened with shows its note on its sheet; once the rider closes the
// sheet the note has been read and does not stay under the search bar. Chosen through the import
// button, no sheet opens and the note stays on the page.
TEST_F(DeskLibraryPageImportTest, TheNoteOfAnOpenedFileGoesWithItsSheet)
{
    const auto noted = [&] {
        const QList<DeskLibraryNotice> notices = page->notices();
        return std::any_of(notices.begin(), notices.end(), [](const DeskLibraryNotice& notice) {
            return notice.message.contains(QStringLiteral("sets watts without an FTP"));
        });
    };
    const std::string watts = "[COURSE HEADER]\nMINUTES WATTS\n[END COURSE HEADER]\n[COURSE DATA]\n0 100\n10 100\n10 200\n20 200\n[END COURSE DATA]\n";
    page->importOpenedFile(workoutFile("watts.erg", watts));
    ASSERT_TRUE(page->previewOpen());
    EXPECT_NE(page->previewNote().indexOf(QStringLiteral("sets watts without an FTP")), -1);
    page->closePreview();
    EXPECT_FALSE(noted()) << "read on the sheet";

    page->importOpenedFile(workoutFile("watts2.erg", watts));
    page->startPreviewed();
    EXPECT_FALSE(noted()) << "started from the sheet";

    page->importFile(workoutFile("watts3.erg", watts));
    EXPECT_TRUE(noted()) << "no sheet showed it";
    page->openPreview(QString::fromStdString(imported->load().back().id));
    page->closePreview();
    EXPECT_FALSE(noted()) << "shown on its sheet after all";
}

} // namespace
} // namespace tarvik
