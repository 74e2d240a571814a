/*
 * Turns the feed, the query, the likes, the plans and the rides into what the library page shows.
 * Changes of these lead to rebuild(), which filters the entries, lays them out in rows and ends in
 * notifyChanges(), where each group of values is compared with the one last shown and signalled
 * only when it differs. Notices go their own way through setNotices(). Cards are known by their
 * place in `keyed`, which the rows, the keyboard selection and the card lookup share, so a rebuild
 * has to renew it along with the rows.
 */
#include "library/page/DeskLibraryPageModel.h"

#include "library/page/DeskLibraryPageValues.h"

#include "account/sync/PlanChanges.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "library/DeskSearchText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskLibraryToolbar.h"
#include "library/desk/DeskSearchHint.h"
#include "library/desk/DeskToday.h"
#include "library/desk/DeskWorkoutDelete.h"
#include "library/desk/DeskWorkoutImport.h"
#include "ride/analysis/RideFormat.h"
#include "training/QuickRide.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

Q_LOGGING_CATEGORY(libraryLog, "tarvik.workout-library")

DeskLibraryPageModel::DeskLibraryPageModel(DeskLibraryServices services, DeskLibraryState* state,
                                           TodaysPlansModel* todayPlans, QObject* parent)
    : QObject(parent), services(std::move(services)), state(state), todayPlans(todayPlans),
      rideHistory(std::make_unique<RideHistoryViewModel>(this->services.rideHistory, this->services.rideSync))
{
    // The Today row and the summary follow the rides as each page of the account's comes in.
    connect(rideHistory.get(), &RideHistoryViewModel::summariesChanged, this, [this] { rebuild(); });
    // The summary says when it holds this computer's rides alone.
    connect(rideHistory.get(), &RideHistoryViewModel::remoteErrorChanged, this, [this] { rebuild(); });
    connect(&PlanChanges::shared(), &PlanChanges::revisionChanged, this, &DeskLibraryPageModel::planRevisionChanged);
    // Rows carry only a start and a count; their cards are made when asked for, with the selection
    // and saved marks of that moment.
    rowsModel.cardsOf = [this](int base, int count) { return cardsOf(base, count); };
    connect(&previewing, &DeskLibraryPreview::changed, this, &DeskLibraryPageModel::previewChanged);
    connect(&previewing, &DeskLibraryPreview::changed, this, &DeskLibraryPageModel::updatePreviewNote);
    connect(&deleting, &DeskLibraryDeleteQuestion::changed, this, &DeskLibraryPageModel::pendingDeleteChanged);
    connect(&keys, &DeskLibraryKeySelection::changed, this, &DeskLibraryPageModel::keyCardChanged);
    if (this->state) {
        connect(this->state, &DeskLibraryState::queryChanged, this, [this] {
            // A new query drops the keyboard selection; a pinned bar brings the results up.
            select(std::nullopt);
            emit queryChanged();
            rebuild();
            emit scrollToBar();
        });
        connect(this->state, &DeskLibraryState::rideCountsChanged, this, [this] { rebuild(); });
    }
    // `services` alone would name the constructor's parameter, already moved from; the member
    // needs `this->`.
    if (this->services.library) {
        connect(this->services.library.get(), &WorkoutLibraryViewModel::changed, this, [this] {
            // Must be set before rebuild(), which would otherwise go on with the old entries.
            feedDirty = true;
            rebuild();
            setNotices();
            pageIfNeeded();
        });
    }
    if (this->services.likes)
        connect(this->services.likes.get(), &WorkoutLikes::changed, this, [this] { rebuild(); });
    if (this->todayPlans) {
        connect(this->todayPlans, &TodaysPlansModel::scheduledChanged, this, [this] { rebuild(); });
        connect(this->todayPlans, &TodaysPlansModel::deletedChanged, this, [this] { rebuild(); });
    }
    if (this->services.intervals) {
        planned = std::make_shared<PlannedWorkoutsModel>(this->services.intervals, this->services.calendar);
        connect(planned.get(), &PlannedWorkoutsModel::catalogChanged, this, [this] { rebuild(); });
        connect(planned.get(), &PlannedWorkoutsModel::errorChanged, this, [this] { setNotices(); });
    }
    setNotices();
    rebuild();
}

DeskLibraryPageModel::~DeskLibraryPageModel() = default;

DeskLibraryFeed DeskLibraryPageModel::feed() const
{
    DeskLibraryFeed f;
    const auto& model = services.library;
    if (!model)
        return f;
    f.isFeedComplete = model->isFeedComplete();
    f.initialError = model->initialError();
    f.localItemsLoaded = model->localItems().has_value();
    f.hasMore = model->hasMore();
    f.isLoadingPage = model->isLoadingPage();
    f.pageError = model->pageError();
    return f;
}

const DeskLibraryEntries& DeskLibraryPageModel::entries()
{
    static const DeskLibraryEntries none;
    if (!state || !services.library)
        return none;
    DeskLibraryFeed f = feed();
    std::vector<CatalogWorkout> items;
    // Until the feed is complete the list stays empty, but it is still passed on, so the pointer
    // below is never null.
    if (f.isFeedComplete)
        items = services.library->displayedItems();
    // Points at a local, so `f` must not be kept beyond this call.
    f.displayedItems = &items;
    return state->page().entries(f);
}

bool DeskLibraryPageModel::isSaved(const CatalogWorkout& item) const
{
    // A workout without a remote id never counts as saved.
    return item.remoteId && services.likes && services.likes->state(*item.remoteId, item.likeCount).liked;
}

DeskLibraryQuery::SavedTest DeskLibraryPageModel::savedTest() const
{
    // The test captures `this` and must not outlive the page model.
    return [this](const CatalogWorkout& item) { return isSaved(item); };
}

void DeskLibraryPageModel::setQuery(DeskLibraryQuery query)
{
    if (state)
        state->setQuery(std::move(query));
}

// The steps depend on each other: entries before matches, the Today row before the ids taken from
// it, sections before rows, and `keyed` before the selection is checked. notifyChanges() comes
// last because it reads the results of all of them.
void DeskLibraryPageModel::rebuild()
{
    const DeskLibraryQuery query = state ? state->query() : DeskLibraryQuery();
    if (feedDirty) {
        // Only a change of the feed can change the entries; a keystroke reuses them.
        allEntries = entries();
        feedDirty = false;
    }
    const auto saved = savedTest();
    current = query.matches(allEntries, saved);
    defaults = DeskLibraryQuery().matches(allEntries, saved);
    tabs = query.tabCounts(allEntries, saved);
    currentPhase = DeskLibraryPageState::phase(feed(), query);
    rebuildToday();

    std::set<std::string> todayIDs;
    for (const DeskTodayEntry& entry : todayRow)
        todayIDs.insert(entry.item.id);
    const DeskRideCounts counts = state ? state->rideCounts() : DeskRideCounts();
    shownSections = DeskLibrarySection::build(current, counts, columnCount, todayIDs);

    // The card order of the page: section after section, or the results; each row holds up to
    // `columns` cards and is named after its grid and its number.
    keyed.clear();
    std::vector<DeskLibraryRowsModel::Row> rows;
    const int c = std::max(columnCount, 1);
    auto grid = [&](const std::vector<DeskLibraryMatch>& matches, const QString& key) {
        // Seven matches in three columns start rows at 0, 3 and 6, holding 3, 3 and 1 cards and
        // ending their ids in /0, /1 and /2.
        for (std::size_t start = 0; start < matches.size(); start += static_cast<std::size_t>(c)) {
            DeskLibraryRowsModel::Row row;
            row.kind = QStringLiteral("cards");
            row.section = key;
            row.rowID = key + QLatin1Char('/') + QString::number(start / static_cast<std::size_t>(c));
            row.first = start == 0;
            // Counts on across sections: after a first section of 5 cards, the next one's first
            // row has base 5. This makes a card's index unique on the page.
            row.base = static_cast<int>(keyed.size());
            row.count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(c), matches.size() - start));
            // Points into the caller's list, which is why `grid` takes it by reference and the
            // loop over the sections does too. The pointers hold until `current` or
            // `shownSections` is replaced.
            for (int i = 0; i < row.count; ++i)
                keyed.push_back(&matches[start + static_cast<std::size_t>(i)]);
            rows.push_back(row);
        }
    };
    // While the phase is failed or loading neither branch runs, leaving the page without rows and
    // `keyed` empty.
    if (currentPhase.kind == DeskLibraryPhase::Kind::browsing) {
        bool first = true;
        for (const DeskLibrarySection& section : shownSections) {
            DeskLibraryRowsModel::Row head;
            head.kind = QStringLiteral("head");
            head.section = pageText(section.id());
            head.rowID = head.section + QStringLiteral("/head");
            head.title = pageText(section.title());
            head.detail = pageText(section.detail());
            head.seeAllCount = section.seeAll ? section.seeAllCount : 0;
            head.first = first;
            first = false;
            rows.push_back(head);
            grid(section.matches, pageText(section.id()));
        }
    } else if (currentPhase.kind == DeskLibraryPhase::Kind::searching) {
        grid(current, QStringLiteral("results"));
    }
    // With 4 cards left, a selection at 3 stays and one at 4 is dropped. With no cards, any
    // selection goes.
    if (keys.card() && *keys.card() >= static_cast<int>(keyed.size()))
        select(std::nullopt);
    rowsModel.reset(std::move(rows));
    notifyChanges();
}

// Compares whole groups of property values, so a rebuild that changes nothing visible causes no
// signal. A new property must join the tuple of its signal, or a change of it alone would go
// unannounced.
void DeskLibraryPageModel::notifyChanges()
{
    const auto hint = std::tuple(hintParts(), showsHint());
    if (hint != shownHint) {
        // Remembered before the signal, so a slot that leads back here finds nothing new and does
        // not signal again. The other groups keep the same order.
        shownHint = hint;
        emit hintChanged();
    }
    const auto filters = std::tuple(searchPlaceholder(), lengthRows(), effortRows(), savedCount(), mineCount());
    if (filters != shownFilters) {
        shownFilters = filters;
        emit filtersChanged();
    }
    const auto results = std::tuple(phase(), failureMessage(), resultCountText(), resultOfText(), resultCount(), chips(),
                                    showsEmpty(), emptyTitle(), emptyDetail(), fixes(), offersClearAll(), cardCount());
    if (results != shownResults) {
        shownResults = results;
        emit resultsChanged();
    }
    const auto today = std::tuple(todayDetail(), todayCards());
    if (today != shownToday) {
        shownToday = today;
        emit todayChanged();
    }
    const DeskRidingSummaryCard summary = DeskRidingSummaryCard::of(riding, rideHistory->remoteError().has_value());
    const QString period = summaryPeriod();
    if (!(summary == summaryCard) || period != shownSummaryPeriod) {
        summaryCard = summary;
        shownSummaryPeriod = period;
        emit summaryChanged();
    }
    const QString hold = holdText();
    if (hold != shownHold) {
        shownHold = hold;
        emit powerChanged();
    }
    if (canStart() != shownCanStart) {
        shownCanStart = canStart();
        emit rideChanged();
    }
}

// Loads what the page needs on each visit, then shows what is already there; later results come in
// through the connected signals.
void DeskLibraryPageModel::appear()
{
    loadRideCounts();
    loadToday();
    // Planned workouts of the training calendar take part while it is connected and shown.
    intervalsVisible = false;
    if (planned) {
        try {
            // If reading the setting throws, the planned workouts count as hidden and the page
            // still opens.
            intervalsVisible = services.intervals->isConnected() && services.intervals->showWorkouts();
        } catch (const std::exception&) {
            FailureNote::caughtOnce("read Intervals.icu calendar setting");
            intervalsVisible = false;
        }
    }
    if (intervalsVisible)
        retryPlanned();
    // Follows the choice of `intervalsVisible`, which decides whether an error of the planned
    // workouts is shown.
    setNotices();
    rebuild();
    pageIfNeeded();
    // Set before appeared(): the host answers that signal by taking a waiting file, and refuses
    // while the page is not on screen.
    onScreen = true;
    emit appeared();
    if (searchFocusWaits)
        requestSearchFocus();
}

void DeskLibraryPageModel::disappear()
{
    onScreen = false;
    // What the last import said belongs to this visit of the page, as the view's own state would.
    importNote.reset();
    importError.reset();
    importedID.reset();
    // Needed after the resets, as the import notices stay in the shown list until it is built
    // again.
    setNotices();
}

void DeskLibraryPageModel::retryPlanned()
{
    if (!planned)
        return;
    auto model = planned;
    // Read once before the task starts, from the given clock if there is one and otherwise from a
    // default Date.
    const Date now = services.clock ? services.clock->now() : Date();
    TaskHandle<>::start([model, now]() -> QCoro::Task<> {
        auto work = model->load(now);
        co_await work;
    });
}

// Loads feed pages one after another until needsNextPage() says no. It may be called at any time,
// as the feed's changed signal does.
void DeskLibraryPageModel::pageIfNeeded()
{
    // `paging` is held while a page loads, so feed changes during the load do not start a second
    // one.
    if (!services.library || paging)
        return;
    if (!DeskLibraryPageState::needsNextPage(feed()))
        return;
    auto model = services.library;
    // The page model may be destroyed while the load waits. The task shares ownership of the feed
    // but only watches the page model.
    QPointer<DeskLibraryPageModel> self(this);
    paging = TaskHandle<>::start([model, self]() -> QCoro::Task<> {
        auto loading = model->loadNextPage(false);
        co_await loading;
        if (self) {
            // Has to be cleared before the next call, which would otherwise return at its first
            // check.
            self->paging.reset();
            self->pageIfNeeded();
        }
    });
}

QString DeskLibraryPageModel::phase() const
{
    switch (currentPhase.kind) {
    case DeskLibraryPhase::Kind::failed: return QStringLiteral("failed");
    case DeskLibraryPhase::Kind::loading: return QStringLiteral("loading");
    case DeskLibraryPhase::Kind::browsing: return QStringLiteral("browsing");
    // The searching phase goes out under the name "results", the same word rebuild() gives to its
    // grid.
    case DeskLibraryPhase::Kind::searching: return QStringLiteral("results");
    }
    return {};
}

QString DeskLibraryPageModel::failureMessage() const
{
    return pageText(currentPhase.message);
}

// Rebuilds the list from scratch in a fixed order: offline, page error, import, planned workouts.
// The flags after the message are isError, retry and retryPlanned, so {true, true, false} is an
// error that offers to retry the feed's page.
void DeskLibraryPageModel::setNotices()
{
    QList<DeskLibraryNotice> list;
    if (services.library) {
        if (const auto offline = services.library->offlineMessage())
            list.append({pageText(*offline), false, false, false});
        if (const auto& error = services.library->pageError())
            list.append({pageText(*error), true, true, false});
    }
    // An import error hides an import note; the two are never listed together.
    if (importError)
        list.append({pageText(*importError), true, false, false});
    else if (importNote)
        list.append({pageText(*importNote), false, false, false});
    if (intervalsVisible && planned && planned->error())
        list.append({pageText(localizedText("Could not load planned workouts. %@", *planned->error())), true, false, true});
    if (list != shownNotices) {
        shownNotices = list;
        emit noticesChanged();
    }
    // Runs even when the list is unchanged, since the preview's note has its own comparison.
    updatePreviewNote();
}

void DeskLibraryPageModel::updatePreviewNote()
{
    const QString note = previewNote();
    if (note == shownPreviewNote)
        return;
    shownPreviewNote = note;
    emit previewNoteChanged();
}

std::optional<CatalogWorkout> DeskLibraryPageModel::itemWithID(const std::string& id) const
{
    // Searches every entry, not only the matches of the query, so a workout the filters hide is
    // still found.
    for (const auto& entry : allEntries) {
        if (entry->item.id == id)
            return entry->item;
    }
    for (const DeskTodayEntry& entry : todayRow) {
        if (entry.item.id == id)
            return entry.item;
    }
    // Last resort for a previewed workout that is in neither list, for instance after the feed has
    // dropped it.
    if (previewing.workout() && previewing.workout()->id == id)
        return previewing.workout();
    return std::nullopt;
}

std::optional<Workout> DeskLibraryPageModel::workoutOf(const std::string& id) const
{
    if (const auto item = itemWithID(id))
        return item->workout;
    return std::nullopt;
}

void DeskLibraryPageModel::setPageWidth(double value)
{
    const double content = std::max(0.0, value - 72.0);
    // A page 1200 wide leaves 1128, and (1128 + 16) / 276 is 4.14, so 4 columns. A page of 72 or
    // less leaves 0 and still gets one column, which keeps the count above zero.
    const int count = std::max(1, static_cast<int>(std::floor((content + 16.0) / 276.0)));
    if (content == width && count == columnCount)
        return;
    const bool columnsMoved = count != columnCount;
    width = content;
    columnCount = count;
    emit columnsChanged();
    // The rows depend on the number of columns alone; a width that keeps the number signals but
    // needs no new rows.
    if (columnsMoved)
        rebuild();
}

void DeskLibraryPageModel::pin()
{
    if (state)
        setQuery(state->query().pinned());
}

void DeskLibraryPageModel::seeAll(const QString& section)
{
    for (const DeskLibrarySection& s : shownSections) {
        if (pageText(s.id()) == section && s.seeAll) {
            // A query change leads to rebuild(), which replaces `shownSections` under this loop,
            // so the method must return right after. setQuery() takes its query by value, so it
            // works on a copy and not on the section's own.
            setQuery(*s.seeAll);
            return;
        }
    }
}

void DeskLibraryPageModel::retry()
{
    if (!services.library)
        return;
    auto model = services.library;
    TaskHandle<>::start([model]() -> QCoro::Task<> {
        auto work = model->retry();
        co_await work;
    });
}

void DeskLibraryPageModel::select(std::optional<int> index)
{
    // Holds the card left and the card reached, so only those are refreshed instead of all rows.
    const std::vector<int> touched = keys.select(index);
    if (touched.empty())
        return;
    rowsModel.cardsChanged(touched);
    // Clearing the selection does not scroll, nor does a card for which no row is found.
    if (index) {
        const int row = rowsModel.rowOfCard(*index);
        if (row >= 0)
            emit scrollToRow(row);
    }
}

// True means the key was used; false leaves it to the caller.
bool DeskLibraryPageModel::handleKey(int key, int modifiers)
{
    // An open preview, a pending delete question or an open menu comes first, and the page takes
    // no keys meanwhile.
    if (previewing.isOpen() || deleting.isPending() || !openMenu.isEmpty())
        return false;
    const auto press = DeskLibraryKeySelection::press(key, modifiers);
    if (!press)
        return false;
    DeskLibraryKeyboard situation;
    situation.searchFocused = focused;
    situation.keyCard = keys.card();
    situation.cardCount = static_cast<int>(keyed.size());
    situation.columns = columnCount;
    if (state) {
        situation.text = state->query().text;
        situation.constraintsEmpty = state->query().constraints().empty();
        const DeskSearchText parsed(state->query().text);
        // Pinning is offered only when the typed text yields a length or an effort.
        situation.canPin = parsed.minutes || parsed.effort;
    }
    const auto action = situation.action(press->key, press->command, press->other);
    if (!action)
        return false;
    perform(*action);
    return true;
}

void DeskLibraryPageModel::perform(const DeskLibraryKeyboard::Action& action)
{
    using Kind = DeskLibraryKeyboard::Action::Kind;
    // Gives a copy, or nothing for an index outside the cards. The copy matters because actions
    // such as select() or toggleSaved() may lead to a rebuild that renews the pointers in `keyed`.
    const auto cardItem = [&]() -> std::optional<CatalogWorkout> {
        if (action.index < 0 || action.index >= static_cast<int>(keyed.size()))
            return std::nullopt;
        return keyed[static_cast<std::size_t>(action.index)]->item();
    };
    switch (action.kind) {
    case Kind::select:
        // The model's own focus flag is lowered together with the request to the view, before the
        // card is selected.
        setSearchFocused(false);
        emit searchFocusRequested(false);
        select(action.index);
        break;
    case Kind::preview:
        setSearchFocused(false);
        emit searchFocusRequested(false);
        select(action.index);
        if (const auto item = cardItem())
            showPreview(*item);
        break;
    case Kind::start:
        if (const auto item = cardItem())
            start(*item);
        break;
    case Kind::toggleSaved:
        if (const auto item = cardItem())
            toggleSaved(pageText(item->id));
        break;
    case Kind::clearText: setSearchText(QString()); break;
    case Kind::leaveSearch:
        setSearchFocused(false);
        emit searchFocusRequested(false);
        break;
    case Kind::pin: pin(); break;
    case Kind::clearAll: clearAll(); break;
    case Kind::focusSearch: requestSearchFocus(); break;
    }
}

QList<DeskWorkoutCard> DeskLibraryPageModel::cardsOf(int base, int count) const
{
    QList<DeskWorkoutCard> list;
    // Clipped to the cards there are, so a range reaching past the end gives a shorter list: base
    // 6 and count 3 with 7 cards gives one.
    for (int i = base; i < base + count && i < static_cast<int>(keyed.size()); ++i)
        list.append(card(keyed[static_cast<std::size_t>(i)]->item(), keyed[static_cast<std::size_t>(i)], i, false));
    return list;
}

DeskWorkoutCard DeskLibraryPageModel::card(const CatalogWorkout& item, const DeskLibraryMatch* match,
                                           std::optional<int> index, bool planned) const
{
    const DeskLibraryQuery query = state ? state->query() : DeskLibraryQuery();
    DeskWorkoutCard::Context context;
    // The context only points at this local query, so it must not be kept after this method
    // returns.
    context.query = &query;
    context.match = match;
    context.index = index;
    context.selected = keys.card();
    context.planned = planned;
    context.ridden = state ? state->rideCounts().count(item) : 0;
    context.liked = isSaved(item);
    // Saving needs a remote id, a likes store and likes that have loaded.
    context.offersSave = item.remoteId && services.likes && services.likes->isLoaded();
    // `offersSave` guards the rest: when it is true, both the likes store and the remote id are
    // present.
    context.savePending = context.offersSave && services.likes->pending().contains(*item.remoteId);
    context.canStart = canStart();
    return DeskWorkoutCard::of(item, context);
}

} // namespace tarvik
