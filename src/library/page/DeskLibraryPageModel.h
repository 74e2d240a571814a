#pragma once

#include "foundation/qt/TaskHandle.h"
#include "library/TodaysPlansModel.h"
#include "library/desk/DeskLibraryKeyboard.h"
#include "library/desk/DeskLibrarySection.h"
#include "library/desk/DeskTodayRow.h"
#include "library/page/DeskEffortMenuRow.h"
#include "library/page/DeskLengthMenuRow.h"
#include "library/page/DeskLibraryChip.h"
#include "library/page/DeskLibraryDeleteQuestion.h"
#include "library/page/DeskLibraryFix.h"
#include "library/page/DeskLibraryKeySelection.h"
#include "library/page/DeskLibraryNotice.h"
#include "library/page/DeskLibraryPreview.h"
#include "library/page/DeskLibraryRowsModel.h"
#include "library/page/DeskLibraryServices.h"
#include "library/page/DeskLibraryState.h"
#include "library/page/DeskRidingSummaryCard.h"
#include "library/page/DeskSearchHintPart.h"
#include "library/page/DeskSortMenuRow.h"
#include "library/page/DeskWorkoutCard.h"
#include "library/page/DeskWorkoutSheetModel.h"
#include "library/page/PlannedWorkoutsModel.h"
#include "ride/page/qt/RideHistoryViewModel.h"
#include "ride/analysis/RidingSummary.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace tarvik {

// The library page: the Today row, the filter bar (search with its hint, length, effort and sort
// menus, the Saved and Yours toggles, import and create), the notices and result line, the
// sections or results as rows of cards, import, and the start of a ride. It reads the host's feed
// and page state and keeps the page-local state (open menu, columns); the preview, the delete
// question and the keyboard selection are aspects of their own it shows. The menus' rows, chips,
// fixes, notices and hint parts are lists of typed values. Main thread.
class DeskLibraryPageModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY queryChanged)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY filtersChanged)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY focusChanged)
    Q_PROPERTY(QList<tarvik::DeskSearchHintPart> hintParts READ hintParts NOTIFY hintChanged)
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY hintChanged)
    Q_PROPERTY(QString menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(QString lengthValue READ lengthValue NOTIFY queryChanged)
    Q_PROPERTY(bool lengthSet READ lengthSet NOTIFY queryChanged)
    Q_PROPERTY(double lengthLower READ lengthLower NOTIFY queryChanged)
    Q_PROPERTY(double lengthUpper READ lengthUpper NOTIFY queryChanged)
    Q_PROPERTY(bool lengthCustom READ lengthCustom NOTIFY queryChanged)
    Q_PROPERTY(QList<tarvik::DeskLengthMenuRow> lengthRows READ lengthRows NOTIFY filtersChanged)
    Q_PROPERTY(QString effortValue READ effortValue NOTIFY queryChanged)
    Q_PROPERTY(bool effortSet READ effortSet NOTIFY queryChanged)
    Q_PROPERTY(QList<tarvik::DeskEffortMenuRow> effortRows READ effortRows NOTIFY filtersChanged)
    Q_PROPERTY(QString sortValue READ sortValue NOTIFY queryChanged)
    Q_PROPERTY(QList<tarvik::DeskSortMenuRow> sortRows READ sortRows NOTIFY queryChanged)
    Q_PROPERTY(bool savedOnly READ savedOnly NOTIFY queryChanged)
    Q_PROPERTY(bool mineOnly READ mineOnly NOTIFY queryChanged)
    Q_PROPERTY(int savedCount READ savedCount NOTIFY filtersChanged)
    Q_PROPERTY(int mineCount READ mineCount NOTIFY filtersChanged)
    // Whether the editor holds an unsaved draft, and the bar's "Resume draft" help naming it.
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
    Q_PROPERTY(QString draftHelp READ draftHelp NOTIFY draftChanged)
    // "failed", "loading", "browsing" or "results".
    Q_PROPERTY(QString phase READ phase NOTIFY resultsChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY resultsChanged)
    Q_PROPERTY(QList<tarvik::DeskLibraryNotice> notices READ notices NOTIFY noticesChanged)
    Q_PROPERTY(QString resultCountText READ resultCountText NOTIFY resultsChanged)
    Q_PROPERTY(QString resultOfText READ resultOfText NOTIFY resultsChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY resultsChanged)
    Q_PROPERTY(QList<tarvik::DeskLibraryChip> chips READ chips NOTIFY resultsChanged)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY resultsChanged)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY resultsChanged)
    Q_PROPERTY(QList<tarvik::DeskLibraryFix> fixes READ fixes NOTIFY resultsChanged)
    Q_PROPERTY(bool offersClearAll READ offersClearAll NOTIFY resultsChanged)
    Q_PROPERTY(QString todayDetail READ todayDetail NOTIFY todayChanged)
    Q_PROPERTY(QList<tarvik::DeskWorkoutCard> todayCards READ todayCards NOTIFY todayChanged)
    Q_PROPERTY(QString holdText READ holdText NOTIFY powerChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY rideChanged)
    // The riding summary card: "week", "month" or "year", kept for all riders of the computer.
    Q_PROPERTY(QString summaryPeriod READ summaryPeriod WRITE setSummaryPeriod NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryTime READ summaryTime NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryTimeLabel READ summaryTimeLabel NOTIFY summaryChanged)
    Q_PROPERTY(bool summaryShowsChange READ summaryShowsChange NOTIFY summaryChanged)
    Q_PROPERTY(bool summaryChangeUp READ summaryChangeUp NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryChange READ summaryChange NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryChangeHelp READ summaryChangeHelp NOTIFY summaryChanged)
    Q_PROPERTY(QList<tarvik::DeskRidingSummaryBar> summaryBars READ summaryBars NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryBarsLabel READ summaryBarsLabel NOTIFY summaryChanged)
    Q_PROPERTY(QString summaryDetail READ summaryDetail NOTIFY summaryChanged)
    Q_PROPERTY(tarvik::DeskLibraryRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY columnsChanged)
    Q_PROPERTY(int keyCard READ keyCard NOTIFY keyCardChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY resultsChanged)
    Q_PROPERTY(tarvik::DeskWorkoutCard preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(bool previewOpen READ previewOpen NOTIFY previewChanged)
    // The workout sheet of the previewed workout, null while none is.
    Q_PROPERTY(tarvik::DeskWorkoutSheetModel* sheet READ sheet NOTIFY previewChanged)
    // The import's note while the sheet shows the workout that import made ("“Name” sets watts
    // without an FTP, ..."): the sheet's veil covers the page's notices, so the sheet shows it.
    Q_PROPERTY(QString previewNote READ previewNote NOTIFY previewNoteChanged)
    Q_PROPERTY(QString pendingDeleteTitle READ pendingDeleteTitle NOTIFY pendingDeleteChanged)
    Q_PROPERTY(bool deletePending READ deletePending NOTIFY pendingDeleteChanged)

public:
    static constexpr const char* powerTargetKey = "home.powerTargetWatts";
    static constexpr const char* summaryPeriodKey = "home.summaryPeriod";

    DeskLibraryPageModel(DeskLibraryServices services, DeskLibraryState* state, TodaysPlansModel* todayPlans,
                         QObject* parent = nullptr);
    ~DeskLibraryPageModel() override;

    QString searchText() const;
    void setSearchText(const QString& value);
    QString searchPlaceholder() const;
    bool searchFocused() const { return focused; }
    void setSearchFocused(bool value);
    QList<DeskSearchHintPart> hintParts() const;
    bool showsHint() const;
    QString menu() const { return openMenu; }
    void setMenu(const QString& value);
    // The open menu closes only when it is that one: a late close of another changes nothing.
    Q_INVOKABLE void closeMenu(const QString& which);
    QString lengthValue() const;
    bool lengthSet() const;
    double lengthLower() const;
    double lengthUpper() const;
    bool lengthCustom() const;
    QList<DeskLengthMenuRow> lengthRows() const;
    QString effortValue() const;
    bool effortSet() const;
    QList<DeskEffortMenuRow> effortRows() const;
    QString sortValue() const;
    QList<DeskSortMenuRow> sortRows() const;
    bool savedOnly() const;
    bool mineOnly() const;
    int savedCount() const { return tabs.saved; }
    int mineCount() const { return tabs.mine; }
    const std::optional<std::string>& draft() const { return draftTitle; }
    // The host's editor draft: its title while it has unsaved changes, none otherwise.
    void setDraft(std::optional<std::string> title);
    bool hasDraft() const { return draftTitle.has_value(); }
    QString draftHelp() const;
    QString phase() const;
    QString failureMessage() const;
    QList<DeskLibraryNotice> notices() const { return shownNotices; }
    QString previewNote() const;
    QString resultCountText() const;
    QString resultOfText() const;
    int resultCount() const { return static_cast<int>(current.size()); }
    QList<DeskLibraryChip> chips() const;
    bool showsEmpty() const;
    QString emptyTitle() const;
    QString emptyDetail() const;
    QList<DeskLibraryFix> fixes() const;
    bool offersClearAll() const;
    QString todayDetail() const;
    QList<DeskWorkoutCard> todayCards() const;
    QString holdText() const;
    bool canStart() const;
    QString summaryPeriod() const;
    void setSummaryPeriod(const QString& value);
    QString summaryTime() const { return summaryCard.time; }
    QString summaryTimeLabel() const { return summaryCard.timeLabel; }
    bool summaryShowsChange() const { return summaryCard.showsChange; }
    bool summaryChangeUp() const { return summaryCard.changeUp; }
    QString summaryChange() const { return summaryCard.change; }
    QString summaryChangeHelp() const { return summaryCard.changeHelp; }
    QList<DeskRidingSummaryBar> summaryBars() const { return summaryCard.bars; }
    QString summaryBarsLabel() const { return summaryCard.barsLabel; }
    QString summaryDetail() const { return summaryCard.detail; }
    DeskLibraryRowsModel* rows() { return &rowsModel; }
    int columns() const { return columnCount; }
    double contentWidth() const { return width; }
    int keyCard() const { return keys.card().value_or(-1); }
    int cardCount() const { return static_cast<int>(keyed.size()); }
    DeskWorkoutCard preview() const;
    bool previewOpen() const { return previewing.isOpen(); }
    DeskWorkoutSheetModel* sheet() const { return previewing.sheet(); }
    QString pendingDeleteTitle() const { return deleting.title(); }
    bool deletePending() const { return deleting.isPending(); }

    // The page came on screen: ride counts, today's plans and the next pages; and left it.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    bool isOnScreen() const { return onScreen; }
    // Elsewhere in the window (the top bar's Ctrl+F and Ctrl+2, the first ride's way to the
    // search) asks for the search field: it takes the focus now, or when the page next comes on
    // screen, with no card selected.
    Q_INVOKABLE void requestSearchFocus();
    // The width the page's stack has; sets the content width and the columns.
    Q_INVOKABLE void setPageWidth(double value);
    Q_INVOKABLE void setLength(double lower, double upper);
    // A row of the length menu: its range, and the menu closes (as a sort row closes its menu).
    Q_INVOKABLE void chooseLength(double lower, double upper);
    // The custom length editor's fields; an empty text means no limit.
    Q_INVOKABLE void setLengthMinimum(const QString& text);
    Q_INVOKABLE void setLengthMaximum(const QString& text);
    Q_INVOKABLE void toggleEffort(const QString& level);
    Q_INVOKABLE void clearEfforts();
    Q_INVOKABLE void chooseSort(const QString& key);
    Q_INVOKABLE void toggleSavedOnly();
    Q_INVOKABLE void toggleMineOnly();
    Q_INVOKABLE void removeChip(int index);
    Q_INVOKABLE void applyFix(int index);
    Q_INVOKABLE void clearAll();
    Q_INVOKABLE void pin();
    Q_INVOKABLE void seeAll(const QString& section);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryPlanned();
    Q_INVOKABLE void startCard(const QString& id);
    Q_INVOKABLE void startFreeRide();
    Q_INVOKABLE void startPowerTarget();
    Q_INVOKABLE void stepPower(int step);
    Q_INVOKABLE void openPreview(const QString& id);
    // The sheet of any catalogue workout, also one the library does not list (a plan on the
    // calendar); its start and duplicate go the library's ways.
    void showPreview(const CatalogWorkout& item);
    Q_INVOKABLE void closePreview();
    // The sheet's Start and Duplicate: the choice is kept, the sheet closes, and then the ride
    // starts (unless one became active meanwhile) or the editor opens on a copy.
    Q_INVOKABLE void startPreviewed();
    Q_INVOKABLE void duplicatePreviewed();
    Q_INVOKABLE void toggleSaved(const QString& id);
    Q_INVOKABLE void duplicate(const QString& id);
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void create();
    // Back to the editor on its unsaved draft.
    Q_INVOKABLE void resumeDraft();
    Q_INVOKABLE void askDelete(const QString& id);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    // The file chooser's choice; an empty URL is no file.
    Q_INVOKABLE void importFile(const QUrl& file);
    Q_INVOKABLE void importFailed(const QString& reason);
    // A workout file the app was opened with: imported as a chosen one, and its preview opens.
    void importOpenedFile(const QUrl& file);
    // Putting a workout on the rider's calendar: only with a scheduled-workouts store. Schedules
    // the card's workout on the day holding `daySeconds` (seconds since 1970); empty on success,
    // else the text to show.
    Q_INVOKABLE bool canSchedule() const;
    Q_INVOKABLE QString schedule(const QString& id, double daySeconds);
    // Now on the page's clock, in seconds since 1970.
    Q_INVOKABLE double nowSeconds() const;
    // A key press (Qt key and modifiers); true when the page used it up. The view passes keys
    // only while its window is active and no menu, preview or delete question is open.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

    // Every start goes through here: nothing while a ride is active or saving.
    bool start(const CatalogWorkout& item);
    const std::vector<DeskLibraryMatch>& matches() const { return current; }
    const std::vector<DeskLibrarySection>& sections() const { return shownSections; }
    const std::vector<DeskTodayEntry>& today() const { return todayRow; }
    // The workout of a card or preview, for its power profile.
    std::optional<Workout> workoutOf(const std::string& id) const;
    int riderFTP() const { return ftp(); }
    TrainingZoneSet riderZones() const;
    // The ride status changed.
    void rideStatusChanged();
    // The rides the Today row and the riding summary count: the stored ones and the account's.
    RideHistoryViewModel& history() { return *rideHistory; }
    // Today's plans again, then the rides back to the first day of last year; `done` runs after.
    void loadToday(std::function<void()> done = {});

signals:
    // Each aspect of the page notifies on its own, and only when what it shows changed: the query
    // (search text, length, effort, sort, toggles), the menus' rows and counts, the results (phase,
    // counts, chips, empty state), the Today row and the riding summary.
    void queryChanged();
    void filtersChanged();
    void resultsChanged();
    void todayChanged();
    void summaryChanged();
    void focusChanged();
    void hintChanged();
    void menuChanged();
    void noticesChanged();
    void powerChanged();
    void rideChanged();
    void columnsChanged();
    void keyCardChanged();
    void previewChanged();
    void previewNoteChanged();
    void pendingDeleteChanged();
    void draftChanged();
    // The view moves keyboard focus into or out of the search field.
    void searchFocusRequested(bool focus);
    // The view scrolls this row into view (a keyboard selection) or the bar to the top.
    void scrollToRow(int row);
    void scrollToBar();
    // The view scrolls the notices above the cards into view (a failed import says why there).
    void scrollToNotices();
    // The page came on screen.
    void appeared();

private:
    DeskLibraryFeed feed() const;
    const DeskLibraryEntries& entries();
    bool isSaved(const CatalogWorkout& item) const;
    DeskLibraryQuery::SavedTest savedTest() const;
    void setQuery(DeskLibraryQuery query);
    void rebuild();
    void rebuildToday();
    void loadRideCounts();
    // The plan revision moved: today's plans again while on screen, unless already read at it.
    void planRevisionChanged();
    void pageIfNeeded();
    void select(std::optional<int> index);
    void perform(const DeskLibraryKeyboard::Action& action);
    std::optional<CatalogWorkout> itemWithID(const std::string& id) const;
    DeskWorkoutCard card(const CatalogWorkout& item, const DeskLibraryMatch* match, std::optional<int> index,
                         bool planned) const;
    // Fires the signals of the aspects whose values differ from those last shown.
    void notifyChanges();
    QList<DeskWorkoutCard> cardsOf(int base, int count) const;
    int powerTarget() const;
    int storedPower() const;
    int ftp() const;
    void setNotices();
    void updatePreviewNote();
    // The sheet closed; `noted` when it showed the last import's note.
    void sheetNoteRead(bool noted);
    void run(const DeskLibraryPreview::Chosen& chosen);
    std::optional<CatalogWorkout> importChosen(const QUrl& file);
    // A failed import shows its error where the rider looks: the preview of an earlier file
    // closes and the notices come into view.
    void showImportError();

    DeskLibraryServices services;
    QPointer<DeskLibraryState> state;
    QPointer<TodaysPlansModel> todayPlans;
    DeskLibraryRowsModel rowsModel;

    bool focused = false;
    bool onScreen = false;
    bool searchFocusWaits = false;
    QString openMenu;
    DeskLibraryPreview previewing;
    DeskLibraryDeleteQuestion deleting;
    DeskLibraryKeySelection keys;
    double width = 0.0;
    int columnCount = 1;
    std::optional<std::string> importError;
    std::optional<std::string> importNote;
    std::optional<std::string> draftTitle;
    std::optional<std::string> importedID; // the workout the last import made
    QString shownPreviewNote;

    bool feedDirty = true;
    DeskLibraryEntries allEntries;
    std::vector<DeskLibraryMatch> current;
    std::vector<DeskLibraryMatch> defaults;
    std::vector<DeskLibrarySection> shownSections;
    std::vector<const DeskLibraryMatch*> keyed;
    std::vector<DeskTodayEntry> todayRow;
    std::vector<TodaysPlan> plansOfToday;
    std::unique_ptr<RideHistoryViewModel> rideHistory;
    std::optional<TaskHandle<>> todayLoading;
    DeskLibraryQuery::TabCounts tabs;
    DeskLibraryPhase currentPhase;
    RidingSummary riding;
    DeskRidingSummaryCard summaryCard;
    // What the views were last told, per aspect; none before the first telling.
    std::optional<std::tuple<QList<DeskSearchHintPart>, bool>> shownHint;
    std::optional<std::tuple<QString, QList<DeskLengthMenuRow>, QList<DeskEffortMenuRow>, int, int>> shownFilters;
    std::optional<std::tuple<QString, QString, QString, QString, int, QList<DeskLibraryChip>, bool, QString, QString,
                             QList<DeskLibraryFix>, bool, int>>
        shownResults;
    std::optional<std::tuple<QString, QList<DeskWorkoutCard>>> shownToday;
    QString shownSummaryPeriod;
    QString shownHold;
    bool shownCanStart = true;
    QList<DeskLibraryNotice> shownNotices;
    std::optional<TaskHandle<>> paging;
    std::shared_ptr<PlannedWorkoutsModel> planned;
    bool intervalsVisible = false;
};

} // namespace tarvik
