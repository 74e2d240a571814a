// The library page's workouts: see all and the rider's own deleted, a failed file pick, scheduling,
// the sheet and its choices, and a short imported workout.

#include "LibraryPageViewFixture.h"

#include "DeskMonthPickerCell.h"

#include <QFont>

namespace tarvik {
namespace {

TEST_F(LibraryPageViewTest, SeeAllAndOwnWorkoutsDelete)
{
    open(false);
    page->seeAll(QStringLiteral("short"));
    view->settle();
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_EQ(page->lengthValue(), QStringLiteral("\u226430 min"));
    page->clearAll();
    page->toggleMineOnly();
    view->settle();
    ASSERT_EQ(page->matches().size(), 1u);
    const QString id = QString::fromStdString(page->matches().front().item().id);
    page->askDelete(id);
    view->settle();
    EXPECT_NE(find("libraryDeleteContent"), nullptr);
    EXPECT_EQ(page->pendingDeleteTitle(), QStringLiteral("Delete My micro bursts?"));
    page->confirmDelete();
    for (int i = 0; i < 50 && !page->matches().empty(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(page->matches().empty());
    EXPECT_TRUE(created->load().empty());
}

TEST_F(LibraryPageViewTest, AFilePickThatFailsSaysWhy)
{
    open(false);
    EXPECT_EQ(find("libraryNotice"), nullptr);
    // These tests have no widgets, so the desktop's chooser cannot be shown.
    tap(find("libraryImport"));
    view->settle();
    QQuickItem* notice = find("libraryNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->property("message").toString(), QStringLiteral("Import failed: the file chooser is not available"));
    EXPECT_TRUE(notice->property("isError").toBool());
    EXPECT_TRUE(imported->load().empty());
    keep(QStringLiteral("library-import-failed"));
}

TEST_F(LibraryPageViewTest, ACardSchedulesItsWorkoutOnAPickedDay)
{
    // Now is 1 January 2001, 00:00 UTC on the page's clock.
    open(false);
    QQuickItem* card = find("workoutCard.remote:ss");
    ASSERT_TRUE(card);
    EXPECT_FALSE(find("cardActions"));
    view->move(card, {40, 40});
    view->settle();
    QQuickItem* schedule = find("scheduleButton.remote:ss");
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->property("toolTipText").toString(), "Schedule");
    view->click(schedule);
    view->settle();
    ASSERT_TRUE(find("schedulePopoverContent"));
    EXPECT_EQ(text("scheduleName"), "Sweet spot 3x12");
    EXPECT_EQ(text("monthTitle"), "January 2001");
    EXPECT_FALSE(find("previousMonth")->isEnabled());
    keep("library-schedule-light");

    // The next month, its 12th: scheduled for that day, and the popover closes.
    tap(find("nextMonth"));
    EXPECT_EQ(text("monthTitle"), "February 2001");
    EXPECT_TRUE(find("previousMonth")->isEnabled());
    // The pointer moves to each thing it clicks, as a rider's does.
    tap(find("monthDay.12"));
    tap(find("scheduleConfirm"));
    EXPECT_FALSE(find("schedulePopoverContent")) << text("scheduleError").toStdString();
    const auto scheduled = (ScheduledWorkoutsRepository {store, clock}).load();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].workoutID, std::string("remote:ss"));
    EXPECT_EQ(CalendarDay::string(scheduled[0].date, Calendar::systemLocal(2)), "2001-02-12");

    // Opened again it shows the day chosen before; Escape closes it without scheduling.
    view->move(card, {40, 40});
    tap(find("scheduleButton.remote:ss"));
    EXPECT_EQ(text("monthTitle"), "February 2001");
    ASSERT_TRUE(find("monthDay.12"));
    EXPECT_TRUE(find("monthDay.12")->property("modelData").value<DeskMonthPickerCell>().selected);
    EXPECT_FALSE(find("scheduleError"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(find("schedulePopoverContent"));
    EXPECT_EQ((ScheduledWorkoutsRepository {store, clock}.load().size()), 1u);
}

TEST_F(LibraryPageViewTest, SchedulePopoverInTheDark)
{
    open(true);
    QQuickItem* card = find("workoutCard.remote:vo2");
    ASSERT_TRUE(card);
    view->move(card, {40, 40});
    view->settle();
    ASSERT_TRUE(find("scheduleButton.remote:vo2"));
    view->click(find("scheduleButton.remote:vo2"));
    view->settle();
    ASSERT_TRUE(find("monthPicker"));
    keep("library-schedule-dark");
    // The day numbers take digits of equal width: 11 is as wide as 88 would be.
    QQuickItem* day = find("monthDay.21");
    ASSERT_TRUE(day);
    QQuickItem* label = day->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(label);
    label->setProperty("text", QStringLiteral("11"));
    const double ones = label->implicitWidth();
    label->setProperty("text", QStringLiteral("88"));
    EXPECT_GT(ones, 0);
    EXPECT_NEAR(label->implicitWidth(), ones, 0.5);
}

TEST_F(LibraryPageViewTest, TheSheetShowsAWorkoutAndCarriesOutItsChoices)
{
    open(false);
    std::string id;
    for (const auto& match : page->matches())
        if (match.item().workout.name == "Sweet spot 3x12")
            id = match.item().id;
    ASSERT_FALSE(id.empty());
    page->openPreview(QString::fromStdString(id));
    view->settle();
    ASSERT_TRUE(find("workoutSheet"));
    EXPECT_EQ(text("sheetTitle"), "Sweet spot 3x12");
    EXPECT_EQ(text("sheetByLine"), page->sheet()->byLine());
    EXPECT_EQ(text("stepCount"), "3");
    QList<QQuickItem*> rows;
    for (QQuickItem* row : testing::KitView::items(view->window()->contentItem(), "stepRow"))
        rows.append(row);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(testing::KitView::items(rows[1], "stepChild").size(), 2) << "the repeat opens into its two parts";
    // The lengths are set in equal-width digits, so 10:00 and 51:00 take the same room.
    QQuickItem* warmUp = testing::KitView::items(rows[0], "stepDuration").value(0);
    QQuickItem* repeat = testing::KitView::items(rows[1], "stepDuration").value(0);
    ASSERT_TRUE(warmUp && repeat);
    ASSERT_EQ(warmUp->property("text").toString(), "10:00");
    ASSERT_EQ(repeat->property("text").toString(), "51:00");
    EXPECT_DOUBLE_EQ(warmUp->implicitWidth(), repeat->implicitWidth());
    // So are the shares of the zone legend.
    const QList<QQuickItem*> shares = testing::KitView::items(view->window()->contentItem(), "zoneLegendPercent");
    ASSERT_FALSE(shares.isEmpty());
    for (QQuickItem* share : shares)
        EXPECT_EQ(share->property("font").value<QFont>().families().value(0), QStringLiteral("Geist Tabular Digits"));
    QStringList stats;
    for (QQuickItem* value : testing::KitView::items(view->window()->contentItem(), "sheetStatValue")) {
        stats.append(value->property("text").toString());
        // The stats take the display face's own figures of equal width.
        EXPECT_EQ(value->property("font").value<QFont>().families().value(0), QStringLiteral("Barlow Condensed Tabular Digits"));
    }
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[0], "1h 06m") << "10 + 3 x 17 + 5 minutes";
    EXPECT_EQ(testing::KitView::items(view->window()->contentItem(), "zoneSegment").size(),
              page->sheet()->zoneSegments().size());
    EXPECT_TRUE(find("sheetStart")->isEnabled());
    EXPECT_EQ(find("workout.batteryNote"), nullptr) << "no battery reading, no note";
    EXPECT_EQ(find("sheetSave"), nullptr) << "without loaded likes there is no Save";

    // Pointing at the middle of the profile lights the repeat row.
    QQuickItem* profile = find("sheetProfile");
    ASSERT_TRUE(profile);
    view->move(profile, {profile->width() / 2, profile->height() / 2});
    view->settle();
    EXPECT_EQ(page->sheet()->hoverRow(), 1);
    EXPECT_TRUE(find("stepRepetition")) << "the repetition under the pointer is counted";
    keep(QStringLiteral("library-sheet-light"));
    view->appearance().setChoice("dark");
    view->settle();
    keep(QStringLiteral("library-sheet-dark"));
    view->appearance().setChoice("light");
    view->settle();

    // The rounded corners cut the steps panel and the sheet's ground: the dimmed page shows
    // at the very corners, the sheet's colours just inside them.
    QQuickItem* sheet = find("workoutSheet");
    QQuickItem* steps = find("stepsPanel");
    ASSERT_TRUE(sheet && steps);
    const QColor panel = steps->property("color").value<QColor>();
    const QColor ground = sheet->property("color").value<QColor>();
    const double w = sheet->width();
    const double h = sheet->height();
    view->move(sheet, {w / 2, h - 30}); // away from the rows and the profile
    view->settle();
    EXPECT_TRUE(testing::sameColor(view->pixel(sheet, {20, 2}), panel));
    EXPECT_TRUE(testing::sameColor(view->pixel(sheet, {2, h - 20}), panel));
    EXPECT_TRUE(testing::sameColor(view->pixel(sheet, {w - 20, h - 2}), ground));
    for (const QPointF corner : {QPointF(1, 1), QPointF(1, h - 1), QPointF(w - 1, 1), QPointF(w - 1, h - 1)}) {
        const QColor seen = view->pixel(sheet, corner);
        EXPECT_FALSE(testing::sameColor(seen, panel, 6)) << corner.x() << "," << corner.y();
        EXPECT_FALSE(testing::sameColor(seen, ground, 6)) << corner.x() << "," << corner.y();
    }

    // Duplicate closes the sheet and then asks for the editor on a copy.
    tap(find("sheetDuplicate"));
    view->settle();
    EXPECT_FALSE(page->previewOpen());
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].duplicate.has_value());
    EXPECT_EQ(requests[0].duplicate->id, id);
    EXPECT_FALSE(requests[0].editing.has_value());

    // Close chooses nothing; Start rides after the sheet has gone.
    page->openPreview(QString::fromStdString(id));
    view->settle();
    tap(find("sheetClose"));
    view->settle();
    EXPECT_FALSE(page->previewOpen());
    EXPECT_TRUE(started.empty());
    page->openPreview(QString::fromStdString(id));
    view->settle();
    tap(find("sheetStart"));
    view->settle();
    EXPECT_FALSE(page->previewOpen());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], id);
    EXPECT_EQ(requests.size(), 1u);
}

// A ten-minute imported workout among the short ones: it shows once, in the Today row or under
// "Short on time", and "See all" counts and lists every short workout, the imported one too.
TEST_F(LibraryPageViewTest, AShortImportedWorkoutShowsOnceAndSeeAllListsEveryShortWorkout)
{
    // Imported through the page while it shows, as the rider's Import does.
    open(false);
    const QString file = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("Ten quick.zwo"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(ZWOCodec::encode(workout("Ten quick", {WorkoutBlock::steady(600, 0.7)}))));
    }
    page->importFile(QUrl::fromLocalFile(file));
    std::string importedID;
    for (const auto& item : imported->load())
        importedID = item.id;
    ASSERT_FALSE(importedID.empty());
    const auto inPage = [&] {
        for (const auto& match : page->matches())
            if (match.item().id == importedID)
                return true;
        for (const auto& section : page->sections())
            for (const auto& match : section.matches)
                if (match.item().id == importedID)
                    return true;
        for (const auto& entry : page->today())
            if (entry.item.id == importedID)
                return true;
        return false;
    };
    for (int i = 0; i < 50 && !inPage(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    view->settle();
    QFile::remove(file);

    int shown = 0;
    for (const auto& entry : page->today())
        shown += entry.item.id == importedID;
    int seeAllCount = 0;
    for (const auto& section : page->sections()) {
        if (section.kind == DeskLibrarySection::Kind::short_) {
            seeAllCount = section.seeAllCount;
            for (const auto& match : section.matches)
                shown += match.item().id == importedID;
        }
    }
    EXPECT_EQ(shown, 1);
    keep(QStringLiteral("library-short-imported-light"));
    open(true);
    keep(QStringLiteral("library-short-imported-dark"));

    page->seeAll(QStringLiteral("short"));
    view->settle();
    ASSERT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_EQ(static_cast<int>(page->matches().size()), seeAllCount);
    bool listed = false;
    for (const auto& match : page->matches())
        listed = listed || match.item().id == importedID;
    EXPECT_TRUE(listed);
}

// A watts file without an FTP, opened with the app: its sheet opens at once, and the note that
// its watts were converted at the rider's FTP stands above the sheet, over the veil, on the
// sheet's card colour, where the rider reads it.
TEST_F(LibraryPageViewTest, AWattsFileWithoutAnFTPSaysSoAboveItsSheet)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open(dark);
        const QString file = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("Short spin.erg"));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("[COURSE HEADER]\nMINUTES WATTS\n[END COURSE HEADER]\n[COURSE DATA]\n0.00\t105\n5.00\t105\n"
                      "[END COURSE DATA]\n");
        }
        page->importOpenedFile(QUrl::fromLocalFile(file));
        view->settle();
        QFile::remove(file);
        ASSERT_NE(find("workoutSheet"), nullptr);
        QQuickItem* note = find("previewNote");
        ASSERT_NE(note, nullptr);
        const QString said = QStringLiteral("\u201CShort spin\u201D sets watts without an FTP, so they were converted at your FTP of 250 W.");
        EXPECT_EQ(testing::KitView::items(note, "noticeMessage").value(0)->property("text").toString(), said);
        // Above the sheet and inside the window, in the popup that stands over the veil.
        const QRectF shown = note->mapRectToScene(note->boundingRect());
        const QRectF sheet = find("workoutSheet")->mapRectToScene(find("workoutSheet")->boundingRect());
        EXPECT_LT(shown.bottom(), sheet.top());
        EXPECT_GE(shown.top(), 0);
        const QImage image = view->grab();
        // The sheet's card colour, not darkened by the veil.
        const QColor card = find("workoutSheet")->property("color").value<QColor>();
        EXPECT_EQ(note->property("color").value<QColor>(), card);
        const QColor behind = image.pixelColor(QPoint(static_cast<int>(shown.left()) + 4, static_cast<int>(shown.center().y())));
        EXPECT_LE(std::abs(behind.red() - card.red()) + std::abs(behind.green() - card.green()) + std::abs(behind.blue() - card.blue()), 6)
            << behind.name().toStdString() << " against " << card.name().toStdString();
        keep(dark ? QStringLiteral("library-import-note-over-sheet-dark") : QStringLiteral("library-import-note-over-sheet-light"));
        page->closePreview();
        view->settle();
        EXPECT_EQ(find("previewNote"), nullptr);
        for (const auto& item : imported->load())
            imported->remove(item.id);
    }
}

} // namespace
} // namespace tarvik
