#include "library/page/DeskLibraryPageModel.h"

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

namespace {

Q_LOGGING_CATEGORY(libraryLog, "tarvik.workout-library")

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The effort word of the menus and the stored form: "easy", "moderate", "hard", "veryHard".
std::optional<WorkoutDifficulty> levelNamed(const QString& name)
{
    return parseWorkoutDifficulty(name.toStdString());
}

std::optional<int> wholeNumber(const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    if (trimmed.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

// The typed values of a list, as QML reads them.
template<class T>
QVariantList variants(const QList<T>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace

DeskLibraryPageModel::DeskLibraryPageModel(DeskLibraryServices services, DeskLibraryState* state,
                                           TodaysPlansModel* todayPlans, QObject* parent)
    : QObject(parent), services(std::move(services)), state(state), todayPlans(todayPlans)
{
    rowsModel.cardsOf = [this](int base, int count) { return cardsOf(base, count); };
    connect(&previewing, &DeskLibraryPreview::changed, this, &DeskLibraryPageModel::previewChanged);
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
    if (this->services.library) {
        connect(this->services.library.get(), &WorkoutLibraryViewModel::changed, this, [this] {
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
    if (f.isFeedComplete)
        items = services.library->displayedItems();
    f.displayedItems = &items;
    return state->page().entries(f);
}

bool DeskLibraryPageModel::isSaved(const CatalogWorkout& item) const
{
    return item.remoteId && services.likes && services.likes->state(*item.remoteId, item.likeCount).liked;
}

DeskLibraryQuery::SavedTest DeskLibraryPageModel::savedTest() const
{
    return [this](const CatalogWorkout& item) { return isSaved(item); };
}

void DeskLibraryPageModel::setQuery(DeskLibraryQuery query)
{
    if (state)
        state->setQuery(std::move(query));
}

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
        for (std::size_t start = 0; start < matches.size(); start += static_cast<std::size_t>(c)) {
            DeskLibraryRowsModel::Row row;
            row.kind = QStringLiteral("cards");
            row.section = key;
            row.rowID = key + QLatin1Char('/') + QString::number(start / static_cast<std::size_t>(c));
            row.first = start == 0;
            row.base = static_cast<int>(keyed.size());
            row.count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(c), matches.size() - start));
            for (int i = 0; i < row.count; ++i)
                keyed.push_back(&matches[start + static_cast<std::size_t>(i)]);
            rows.push_back(row);
        }
    };
    if (currentPhase.kind == DeskLibraryPhase::Kind::browsing) {
        bool first = true;
        for (const DeskLibrarySection& section : shownSections) {
            DeskLibraryRowsModel::Row head;
            head.kind = QStringLiteral("head");
            head.section = q(section.id());
            head.rowID = head.section + QStringLiteral("/head");
            head.title = q(section.title());
            head.detail = q(section.detail());
            head.seeAllCount = section.seeAll ? section.seeAllCount : 0;
            head.first = first;
            first = false;
            rows.push_back(head);
            grid(section.matches, q(section.id()));
        }
    } else if (currentPhase.kind == DeskLibraryPhase::Kind::searching) {
        grid(current, QStringLiteral("results"));
    }
    if (keys.card() && *keys.card() >= static_cast<int>(keyed.size()))
        select(std::nullopt);
    rowsModel.reset(std::move(rows));
    notifyChanges();
}

void DeskLibraryPageModel::rebuildToday()
{
    plansOfToday.clear();
    const Date now = services.clock ? services.clock->now() : Date();
    std::vector<TodaysPlan> intervals;
    if (planned && intervalsVisible) {
        for (auto& [plan, item] : planned->todaysWorkouts(now))
            intervals.push_back({plan, item});
    }
    if (todayPlans)
        plansOfToday = todayPlans->todays(intervals, rides, now, services.calendar);
    std::vector<DeskTodayEntry> plans;
    for (const TodaysPlan& plan : plansOfToday)
        plans.push_back({plan.plan, plan.item});
    const DeskRideCounts counts = state ? state->rideCounts() : DeskRideCounts();
    todayRow = DeskTodayRow::build(plans, defaults, counts, columnCount);

    RidingSummary::Period period = RidingSummary::Period::month;
    parse(summaryPeriod().toStdString(), &period);
    riding = RidingSummary(period, rides, now, services.calendar);
}

void DeskLibraryPageModel::notifyChanges()
{
    const QVariantList hint{hintParts(), showsHint()};
    if (hint != shownHint) {
        shownHint = hint;
        emit hintChanged();
    }
    const QVariantList filters{searchPlaceholder(), lengthRows(), effortRows(), savedCount(), mineCount()};
    if (filters != shownFilters) {
        shownFilters = filters;
        emit filtersChanged();
    }
    const QVariantList results{phase(),     failureMessage(), resultCountText(), resultOfText(), resultCount(),
                               chips(),     showsEmpty(),     emptyTitle(),      emptyDetail(),  fixes(),
                               offersClearAll(), cardCount()};
    if (results != shownResults) {
        shownResults = results;
        emit resultsChanged();
    }
    const QVariantList today{todayDetail(), todayCards()};
    if (today != shownToday) {
        shownToday = today;
        emit todayChanged();
    }
    const DeskRidingSummaryCard summary = DeskRidingSummaryCard::of(riding);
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

QString DeskLibraryPageModel::summaryPeriod() const
{
    std::optional<std::string> stored;
    if (services.standardSettings) {
        try {
            stored = services.standardSettings->read(summaryPeriodKey);
        } catch (const std::exception&) {
            FailureNote::caughtOnce("read summary period");
        }
    }
    // Anything but a week or a year shows the month.
    RidingSummary::Period period = RidingSummary::Period::month;
    if (stored)
        parse(*stored, &period);
    return q(std::string(toString(period)));
}

void DeskLibraryPageModel::setSummaryPeriod(const QString& value)
{
    RidingSummary::Period period = RidingSummary::Period::month;
    if (!parse(value.toStdString(), &period) || !services.standardSettings)
        return;
    try {
        services.standardSettings->write(summaryPeriodKey, std::string(toString(period)));
    } catch (const std::exception& e) {
        qCWarning(libraryLog) << "summary period: save failed:" << e.what();
    }
    rebuildToday();
    notifyChanges();
}

void DeskLibraryPageModel::loadRideCounts()
{
    rides.clear();
    if (services.rideHistory) {
        try {
            rides = services.rideHistory->listSummaries();
        } catch (const std::exception& e) {
            qCWarning(libraryLog) << "ride counts: listing rides failed:" << e.what();
            rides.clear();
        }
    }
    if (state)
        state->setRideCounts(DeskRideCounts(rides));
}

void DeskLibraryPageModel::appear()
{
    loadRideCounts();
    if (todayPlans && services.scheduledWorkouts)
        todayPlans->reload(*services.scheduledWorkouts, services.ownWorkoutIDs ? services.ownWorkoutIDs() : std::nullopt);
    // Planned workouts of the training calendar take part while it is connected and shown.
    intervalsVisible = false;
    if (planned) {
        try {
            intervalsVisible = services.intervals->isConnected() && services.intervals->showWorkouts();
        } catch (const std::exception&) {
            FailureNote::caughtOnce("read Intervals.icu calendar setting");
            intervalsVisible = false;
        }
    }
    if (intervalsVisible)
        retryPlanned();
    setNotices();
    rebuild();
    pageIfNeeded();
    onScreen = true;
    emit appeared();
    if (searchFocusWaits)
        requestSearchFocus();
}

void DeskLibraryPageModel::requestSearchFocus()
{
    searchFocusWaits = !onScreen;
    if (searchFocusWaits)
        return;
    select(std::nullopt);
    setSearchFocused(true);
    emit searchFocusRequested(true);
}

void DeskLibraryPageModel::disappear()
{
    onScreen = false;
}

void DeskLibraryPageModel::retryPlanned()
{
    if (!planned)
        return;
    auto model = planned;
    const Date now = services.clock ? services.clock->now() : Date();
    TaskHandle<>::start([model, now]() -> QCoro::Task<> {
        auto work = model->load(now);
        co_await work;
    });
}

void DeskLibraryPageModel::pageIfNeeded()
{
    if (!services.library || paging)
        return;
    if (!DeskLibraryPageState::needsNextPage(feed()))
        return;
    auto model = services.library;
    QPointer<DeskLibraryPageModel> self(this);
    paging = TaskHandle<>::start([model, self]() -> QCoro::Task<> {
        auto loading = model->loadNextPage(false);
        co_await loading;
        if (self) {
            self->paging.reset();
            self->pageIfNeeded();
        }
    });
}

QString DeskLibraryPageModel::searchText() const
{
    return state ? q(state->query().text) : QString();
}

void DeskLibraryPageModel::setSearchText(const QString& value)
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.text = value.toStdString();
    setQuery(std::move(query));
}

QString DeskLibraryPageModel::searchPlaceholder() const
{
    return q(DeskLibraryToolbar::searchPlaceholder(static_cast<long long>(allEntries.size())));
}

void DeskLibraryPageModel::setSearchFocused(bool value)
{
    if (value == focused)
        return;
    focused = value;
    if (focused)
        select(std::nullopt);
    emit focusChanged();
    notifyChanges();
}

QVariantList DeskLibraryPageModel::hintParts() const
{
    return variants(hintPartList());
}

QList<DeskSearchHintPart> DeskLibraryPageModel::hintPartList() const
{
    QList<DeskSearchHintPart> list;
    if (!state)
        return list;
    static const char* tones[] = {"quiet", "strong", "faint"};
    for (const auto& part : DeskSearchHint::parts(DeskSearchText(state->query().text)))
        list.append({q(part.text), QString::fromLatin1(tones[static_cast<int>(part.tone)])});
    return list;
}

bool DeskLibraryPageModel::showsHint() const
{
    return focused && state && DeskSearchHint::shows(DeskSearchText(state->query().text));
}

void DeskLibraryPageModel::setMenu(const QString& value)
{
    if (value == openMenu)
        return;
    openMenu = value;
    emit menuChanged();
}

void DeskLibraryPageModel::closeMenu(const QString& which)
{
    if (openMenu == which)
        setMenu(QString());
}

QString DeskLibraryPageModel::lengthValue() const
{
    if (!state || state->query().length.isAny())
        return q(localizedTextWithComment("Any", "Library filter: no limit"));
    return q(DeskLength::title(state->query().length));
}

bool DeskLibraryPageModel::lengthSet() const
{
    return state && !state->query().length.isAny();
}

double DeskLibraryPageModel::lengthLower() const
{
    return state ? state->query().length.lower : 0.0;
}

double DeskLibraryPageModel::lengthUpper() const
{
    return state ? state->query().length.upper : 180.0;
}

bool DeskLibraryPageModel::lengthCustom() const
{
    if (!state || state->query().length.isAny())
        return false;
    const auto& presets = DeskLength::presets();
    return std::find(presets.begin(), presets.end(), state->query().length) == presets.end();
}

QVariantList DeskLibraryPageModel::lengthRows() const
{
    return variants(lengthRowList());
}

QList<DeskLengthMenuRow> DeskLibraryPageModel::lengthRowList() const
{
    QList<DeskLengthMenuRow> list;
    if (!state)
        return list;
    const DeskLibraryQuery& query = state->query();
    const auto counts = query.lengthCounts(allEntries, savedTest());
    std::vector<DeskLengthRange> ranges{DeskLength::any};
    for (const auto& preset : DeskLength::presets())
        ranges.push_back(preset);
    for (const DeskLengthRange& range : ranges) {
        const int count = counts.contains(range) ? counts.at(range) : 0;
        list.append({q(DeskLength::presetTitle(range)), range.lower, range.upper, query.length == range, !range.isAny(),
                     range.isAny() ? 0 : count});
    }
    return list;
}

QString DeskLibraryPageModel::effortValue() const
{
    return state ? q(state->query().effortPillValue()) : QString();
}

bool DeskLibraryPageModel::effortSet() const
{
    return state && !state->query().efforts.empty();
}

QVariantList DeskLibraryPageModel::effortRows() const
{
    return variants(effortRowList());
}

QList<DeskEffortMenuRow> DeskLibraryPageModel::effortRowList() const
{
    QList<DeskEffortMenuRow> list;
    if (!state)
        return list;
    const auto counts = state->query().effortCounts(allEntries, savedTest());
    for (WorkoutDifficulty level : allWorkoutDifficulties) {
        list.append({q(std::string(toString(level))), q(difficultyLabel(level)), state->query().efforts.contains(level),
                     counts.contains(level) ? counts.at(level) : 0});
    }
    return list;
}

QString DeskLibraryPageModel::sortValue() const
{
    return state ? q(DeskSortKeys::title(state->query().effectiveSort())) : QString();
}

QVariantList DeskLibraryPageModel::sortRows() const
{
    return variants(sortRowList());
}

QList<DeskSortMenuRow> DeskLibraryPageModel::sortRowList() const
{
    QList<DeskSortMenuRow> list;
    if (!state)
        return list;
    const DeskSortKey selectedKey = state->query().effectiveSort();
    const bool searching = !DeskSearchText(state->query().text).words.empty();
    for (DeskSortKey key : allDeskSortKeys) {
        if (key == DeskSortKey::bestMatch && !searching)
            continue;
        list.append({q(std::string(DeskSortKeys::rawValue(key))), q(DeskSortKeys::title(key)), key == selectedKey});
    }
    return list;
}

bool DeskLibraryPageModel::savedOnly() const
{
    return state && state->query().savedOnly;
}

bool DeskLibraryPageModel::mineOnly() const
{
    return state && state->query().mineOnly;
}

QString DeskLibraryPageModel::phase() const
{
    switch (currentPhase.kind) {
    case DeskLibraryPhase::Kind::failed: return QStringLiteral("failed");
    case DeskLibraryPhase::Kind::loading: return QStringLiteral("loading");
    case DeskLibraryPhase::Kind::browsing: return QStringLiteral("browsing");
    case DeskLibraryPhase::Kind::searching: return QStringLiteral("results");
    }
    return {};
}

QString DeskLibraryPageModel::failureMessage() const
{
    return q(currentPhase.message);
}

void DeskLibraryPageModel::setNotices()
{
    QList<DeskLibraryNotice> list;
    if (services.library) {
        if (const auto offline = services.library->offlineMessage())
            list.append({q(*offline), false, false, false});
        if (const auto& error = services.library->pageError())
            list.append({q(*error), true, true, false});
    }
    if (importError)
        list.append({q(*importError), true, false, false});
    else if (importNote)
        list.append({q(*importNote), false, false, false});
    if (intervalsVisible && planned && planned->error())
        list.append({q(localizedText("Could not load planned workouts. %@", *planned->error())), true, false, true});
    if (list != shownNotices) {
        shownNotices = list;
        emit noticesChanged();
    }
}

QVariantList DeskLibraryPageModel::notices() const
{
    return variants(shownNotices);
}

QString DeskLibraryPageModel::resultCountText() const
{
    // One match is "1 workout", never "1 workouts".
    if (current.size() == 1)
        return q(localizedText("%lld workout", 1LL));
    return q(localizedText("%lld workouts", static_cast<long long>(current.size())));
}

QString DeskLibraryPageModel::resultOfText() const
{
    if (!state || state->query().constraints().empty())
        return {};
    return q(localizedTextWithComment("of %lld", "Library count: 24 workouts of 139", static_cast<long long>(allEntries.size())));
}

QVariantList DeskLibraryPageModel::chips() const
{
    return variants(chipList());
}

QList<DeskLibraryChip> DeskLibraryPageModel::chipList() const
{
    QList<DeskLibraryChip> list;
    if (!state)
        return list;
    int i = 0;
    for (const DeskLibraryConstraint& c : state->query().constraints()) {
        const std::string title = c.title();
        list.append({i++, q(c.isTyped() ? localizedText("from search: %@", title) : title),
                     q(localizedText("Remove %@", title)), c.isTyped()});
    }
    return list;
}

bool DeskLibraryPageModel::showsEmpty() const
{
    return currentPhase.kind == DeskLibraryPhase::Kind::searching && current.empty();
}

QString DeskLibraryPageModel::emptyTitle() const
{
    return state ? q(state->query().emptyText().title) : QString();
}

QString DeskLibraryPageModel::emptyDetail() const
{
    return state ? q(state->query().emptyText().detail) : QString();
}

bool DeskLibraryPageModel::offersClearAll() const
{
    return state && state->query().emptyText().offersClearAll;
}

QVariantList DeskLibraryPageModel::fixes() const
{
    return variants(fixList());
}

QList<DeskLibraryFix> DeskLibraryPageModel::fixList() const
{
    QList<DeskLibraryFix> list;
    if (!showsEmpty())
        return list;
    const auto constraints = state->query().constraints();
    for (const auto& fix : state->query().emptyFixes(allEntries, savedTest(), 3)) {
        const auto at = std::find(constraints.begin(), constraints.end(), fix.constraint);
        list.append({q(localizedText("Remove %@", fix.constraint.title())), static_cast<int>(fix.count),
                     static_cast<int>(at - constraints.begin())});
    }
    return list;
}

QVariantList DeskLibraryPageModel::summaryBars() const
{
    return variants(summaryCard.bars);
}

QString DeskLibraryPageModel::todayDetail() const
{
    return q(DeskToday::detail(!plansOfToday.empty()));
}

QVariantList DeskLibraryPageModel::todayCards() const
{
    QVariantList list;
    for (const DeskTodayEntry& entry : todayRow)
        list.append(QVariant::fromValue(card(entry.item, nullptr, std::nullopt, entry.plan.has_value())));
    return list;
}

int DeskLibraryPageModel::ftp() const
{
    return services.ftp ? services.ftp() : 200;
}

int DeskLibraryPageModel::storedPower() const
{
    if (!services.standardSettings)
        return 0;
    try {
        const auto text = services.standardSettings->read(powerTargetKey);
        if (!text)
            return 0;
        return wholeNumber(QString::fromStdString(*text)).value_or(0);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read power target");
        return 0;
    }
}

int DeskLibraryPageModel::powerTarget() const
{
    return DeskToday::effectivePowerTarget(storedPower(), ftp());
}

QString DeskLibraryPageModel::holdText() const
{
    return q(DeskToday::holdText(powerTarget()));
}

void DeskLibraryPageModel::stepPower(int step)
{
    const int watts = DeskToday::steppedPowerTarget(storedPower(), ftp(), step);
    if (services.standardSettings) {
        try {
            services.standardSettings->write(powerTargetKey, std::to_string(watts));
        } catch (const std::exception& e) {
            qCWarning(libraryLog) << "power target: save failed:" << e.what();
        }
    }
    notifyChanges();
}

bool DeskLibraryPageModel::canStart() const
{
    return !(services.rideUnderway && services.rideUnderway());
}

void DeskLibraryPageModel::rideStatusChanged()
{
    notifyChanges();
    if (canStart()) {
        // A ride ended: its ride counts, today's plans and the riding summary take it in.
        loadRideCounts();
        if (todayPlans && services.scheduledWorkouts)
            todayPlans->reload(*services.scheduledWorkouts, services.ownWorkoutIDs ? services.ownWorkoutIDs() : std::nullopt);
        rebuild();
    }
    rowsModel.cardsChanged([this] {
        std::vector<int> all(keyed.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return all;
    }());
}

bool DeskLibraryPageModel::start(const CatalogWorkout& item)
{
    if (!canStart())
        return false;
    if (services.prepareNewRide)
        services.prepareNewRide();
    if (services.onStartRide)
        services.onStartRide(item);
    return true;
}

std::optional<CatalogWorkout> DeskLibraryPageModel::itemWithID(const std::string& id) const
{
    for (const auto& entry : allEntries) {
        if (entry->item.id == id)
            return entry->item;
    }
    for (const DeskTodayEntry& entry : todayRow) {
        if (entry.item.id == id)
            return entry.item;
    }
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

TrainingZoneSet DeskLibraryPageModel::riderZones() const
{
    const int watts = std::max(ftp(), 1);
    return services.zones ? services.zones(watts) : TrainingZoneSet::power(watts, Date());
}

void DeskLibraryPageModel::startCard(const QString& id)
{
    if (const auto item = itemWithID(id.toStdString()))
        start(*item);
}

bool DeskLibraryPageModel::canSchedule() const
{
    return services.scheduledWorkouts.has_value();
}

QString DeskLibraryPageModel::schedule(const QString& id, double daySeconds)
{
    if (!services.scheduledWorkouts)
        return QStringLiteral("Could not schedule. No calendar for this rider.");
    const auto item = itemWithID(id.toStdString());
    if (!item)
        return QStringLiteral("Could not schedule. The workout is no longer in the library.");
    const auto error = services.scheduledWorkouts->scheduleReportingError(*item, Date::fromUnix(daySeconds));
    return error ? QString::fromStdString(*error) : QString();
}

double DeskLibraryPageModel::nowSeconds() const
{
    return (services.clock ? services.clock->now() : Date::systemNow()).unixSeconds();
}

void DeskLibraryPageModel::startFreeRide()
{
    start(QuickRide::freeRide());
}

void DeskLibraryPageModel::startPowerTarget()
{
    const int watts = powerTarget();
    if (services.standardSettings) {
        try {
            services.standardSettings->write(powerTargetKey, std::to_string(watts));
        } catch (const std::exception& e) {
            qCWarning(libraryLog) << "power target: save failed:" << e.what();
        }
    }
    notifyChanges();
    start(QuickRide::powerTarget(watts, ftp()));
}

void DeskLibraryPageModel::openPreview(const QString& id)
{
    if (const auto item = itemWithID(id.toStdString()))
        showPreview(*item);
}

void DeskLibraryPageModel::showPreview(const CatalogWorkout& item)
{
    DeskWorkoutSheetModel::Actions actions;
    actions.start = [this] { startPreviewed(); };
    actions.duplicate = [this] { duplicatePreviewed(); };
    actions.close = [this] { closePreview(); };
    std::function<std::optional<DeskWorkoutSheetModel::Battery>()> battery;
    if (services.battery)
        battery = [read = services.battery]() -> std::optional<DeskWorkoutSheetModel::Battery> {
            const auto reading = read();
            if (!reading)
                return std::nullopt;
            return DeskWorkoutSheetModel::Battery {reading->first, reading->second};
        };
    const bool canStart = !(services.rideUnderway && services.rideUnderway());
    setSearchFocused(false);
    emit searchFocusRequested(false);
    previewing.open(item, new DeskWorkoutSheetModel(item, ftp(), riderZones(), services.likes, canStart,
                                                    std::move(actions), std::move(battery),
                                                    services.batteryTicks.get(), nullptr));
    if (services.workoutViewed)
        services.workoutViewed(item);
}

void DeskLibraryPageModel::closePreview()
{
    // The sheet is gone: what was chosen in it happens now.
    if (const auto chosen = previewing.close())
        run(*chosen);
}

void DeskLibraryPageModel::startPreviewed()
{
    if (const auto chosen = previewing.choose(DeskLibraryPreview::Choice::start))
        run(*chosen);
}

void DeskLibraryPageModel::duplicatePreviewed()
{
    if (const auto chosen = previewing.choose(DeskLibraryPreview::Choice::duplicate))
        run(*chosen);
}

void DeskLibraryPageModel::run(const DeskLibraryPreview::Chosen& chosen)
{
    if (chosen.choice == DeskLibraryPreview::Choice::duplicate) {
        if (services.onOpenEditor)
            services.onOpenEditor({Uuid::random(), std::nullopt, chosen.item});
        return;
    }
    // A ride that became active while the sheet was open keeps the start from happening.
    start(chosen.item);
}

DeskWorkoutCard DeskLibraryPageModel::preview() const
{
    const auto& item = previewing.workout();
    if (!item)
        return {};
    DeskWorkoutCard head = card(*item, nullptr, std::nullopt, false);
    head.description = q(item->workout.description.value_or(""));
    return head;
}

void DeskLibraryPageModel::toggleSaved(const QString& id)
{
    const auto item = itemWithID(id.toStdString());
    if (!item || !item->remoteId || !services.likes || !services.likes->isLoaded())
        return;
    auto likes = services.likes;
    const std::string remote = *item->remoteId;
    const std::int64_t count = item->likeCount;
    TaskHandle<>::start([likes, remote, count]() -> QCoro::Task<> {
        auto work = likes->toggle(remote, count);
        co_await work;
    });
}

void DeskLibraryPageModel::duplicate(const QString& id)
{
    const auto item = itemWithID(id.toStdString());
    if (item && services.onOpenEditor)
        services.onOpenEditor({Uuid::random(), std::nullopt, *item});
}

void DeskLibraryPageModel::edit(const QString& id)
{
    const auto item = itemWithID(id.toStdString());
    if (item && item->id.starts_with("user:") && services.onOpenEditor)
        services.onOpenEditor({Uuid::random(), *item, std::nullopt});
}

void DeskLibraryPageModel::create()
{
    if (services.onOpenEditor)
        services.onOpenEditor({Uuid::random(), std::nullopt, std::nullopt});
}

void DeskLibraryPageModel::askDelete(const QString& id)
{
    if (const auto item = itemWithID(id.toStdString()))
        deleting.ask(*item);
}

void DeskLibraryPageModel::cancelDelete()
{
    deleting.cancel();
}

void DeskLibraryPageModel::confirmDelete()
{
    const auto asked = deleting.confirm();
    if (!asked || !services.userWorkouts || !services.scheduledWorkouts)
        return;
    const CatalogWorkout& item = *asked;
    const Date now = services.clock ? services.clock->now() : Date();
    importError = DeskWorkoutDelete::remove(item, *services.userWorkouts, *services.scheduledWorkouts, now, services.calendar);
    setNotices();
    if (!importError && services.library) {
        auto model = services.library;
        TaskHandle<>::start([model]() -> QCoro::Task<> {
            auto work = model->reloadLocalItems();
            co_await work;
        });
    }
}

void DeskLibraryPageModel::importFile(const QUrl& file)
{
    importChosen(file);
}

void DeskLibraryPageModel::importOpenedFile(const QUrl& file)
{
    if (const auto workout = importChosen(file))
        showPreview(*workout);
}

std::optional<CatalogWorkout> DeskLibraryPageModel::importChosen(const QUrl& file)
{
    DeskImportChoice choice;
    if (!file.isEmpty()) {
        if (file.isLocalFile())
            choice.file = std::filesystem::path(QFile::encodeName(file.toLocalFile()).toStdString());
        else
            choice.failure = localizedText("only files on this computer can be imported");
    }
    if (!services.importedWorkouts)
        return std::nullopt;
    const Date now = services.clock ? services.clock->now() : Date();
    const DeskWorkoutImport outcome(choice, *services.importedWorkouts, ftp(), now);
    importNote = outcome.note;
    importError = outcome.error;
    setNotices();
    if (importError)
        showImportError();
    if (outcome.workout && services.library) {
        auto model = services.library;
        TaskHandle<>::start([model]() -> QCoro::Task<> {
            auto work = model->reloadLocalItems();
            co_await work;
        });
    }
    return outcome.workout;
}

void DeskLibraryPageModel::importFailed(const QString& reason)
{
    if (!services.importedWorkouts)
        return;
    const DeskWorkoutImport outcome({std::nullopt, reason.toStdString()}, *services.importedWorkouts, ftp(), Date());
    importNote.reset();
    importError = outcome.error;
    setNotices();
    if (importError)
        showImportError();
}

void DeskLibraryPageModel::showImportError()
{
    if (previewing.isOpen())
        closePreview();
    emit scrollToNotices();
}

void DeskLibraryPageModel::setPageWidth(double value)
{
    const double content = std::max(0.0, value - 72.0);
    const int count = std::max(1, static_cast<int>(std::floor((content + 16.0) / 276.0)));
    if (content == width && count == columnCount)
        return;
    const bool columnsMoved = count != columnCount;
    width = content;
    columnCount = count;
    emit columnsChanged();
    if (columnsMoved)
        rebuild();
}

void DeskLibraryPageModel::setLength(double lower, double upper)
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.length = {lower, upper};
    setQuery(std::move(query));
}

void DeskLibraryPageModel::chooseLength(double lower, double upper)
{
    setLength(lower, upper);
    closeMenu(QStringLiteral("length"));
}

void DeskLibraryPageModel::setLengthMinimum(const QString& text)
{
    if (!state)
        return;
    DeskLengthRange range = state->query().length;
    const auto v = wholeNumber(text);
    if (!v || *v < 1) {
        range.lower = 0;
        range.upper = std::max(range.upper, 0.0);
    } else if (*v <= 180) {
        range.lower = *v;
        range.upper = std::max(range.upper, range.lower);
    } else {
        range = {180, 180};
    }
    setLength(range.lower, range.upper);
}

void DeskLibraryPageModel::setLengthMaximum(const QString& text)
{
    if (!state)
        return;
    DeskLengthRange range = state->query().length;
    const auto v = wholeNumber(text);
    if (!v) {
        range.upper = 180;
    } else {
        range.upper = std::clamp(*v, 0, 180);
        range.lower = std::min(range.lower, range.upper);
    }
    setLength(range.lower, range.upper);
}

void DeskLibraryPageModel::toggleEffort(const QString& level)
{
    const auto parsed = levelNamed(level);
    if (!state || !parsed)
        return;
    DeskLibraryQuery query = state->query();
    if (!query.efforts.erase(*parsed))
        query.efforts.insert(*parsed);
    setQuery(std::move(query));
}

void DeskLibraryPageModel::clearEfforts()
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.efforts.clear();
    setQuery(std::move(query));
    closeMenu(QStringLiteral("effort"));
}

void DeskLibraryPageModel::chooseSort(const QString& key)
{
    const auto parsed = DeskSortKeys::fromRaw(key.toStdString());
    if (!state || !parsed)
        return;
    DeskLibraryQuery query = state->query();
    query.sort = *parsed;
    setQuery(std::move(query));
    closeMenu(QStringLiteral("sort"));
}

void DeskLibraryPageModel::toggleSavedOnly()
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.savedOnly = !query.savedOnly;
    setQuery(std::move(query));
}

void DeskLibraryPageModel::toggleMineOnly()
{
    if (!state)
        return;
    DeskLibraryQuery query = state->query();
    query.mineOnly = !query.mineOnly;
    setQuery(std::move(query));
}

void DeskLibraryPageModel::removeChip(int index)
{
    if (!state)
        return;
    const auto constraints = state->query().constraints();
    if (index < 0 || index >= static_cast<int>(constraints.size()))
        return;
    setQuery(state->query().removing(constraints[static_cast<std::size_t>(index)]));
}

void DeskLibraryPageModel::applyFix(int index)
{
    removeChip(index);
}

void DeskLibraryPageModel::clearAll()
{
    if (state)
        setQuery(state->query().cleared());
}

void DeskLibraryPageModel::pin()
{
    if (state)
        setQuery(state->query().pinned());
}

void DeskLibraryPageModel::seeAll(const QString& section)
{
    for (const DeskLibrarySection& s : shownSections) {
        if (q(s.id()) == section && s.seeAll) {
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
    const std::vector<int> touched = keys.select(index);
    if (touched.empty())
        return;
    rowsModel.cardsChanged(touched);
    if (index) {
        const int row = rowsModel.rowOfCard(*index);
        if (row >= 0)
            emit scrollToRow(row);
    }
}

bool DeskLibraryPageModel::handleKey(int key, int modifiers)
{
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
    const auto cardItem = [&]() -> std::optional<CatalogWorkout> {
        if (action.index < 0 || action.index >= static_cast<int>(keyed.size()))
            return std::nullopt;
        return keyed[static_cast<std::size_t>(action.index)]->item();
    };
    switch (action.kind) {
    case Kind::select:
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
            toggleSaved(q(item->id));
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

QVariantList DeskLibraryPageModel::cardsOf(int base, int count) const
{
    QVariantList list;
    for (int i = base; i < base + count && i < static_cast<int>(keyed.size()); ++i)
        list.append(QVariant::fromValue(
            card(keyed[static_cast<std::size_t>(i)]->item(), keyed[static_cast<std::size_t>(i)], i, false)));
    return list;
}

DeskWorkoutCard DeskLibraryPageModel::card(const CatalogWorkout& item, const DeskLibraryMatch* match,
                                           std::optional<int> index, bool planned) const
{
    const DeskLibraryQuery query = state ? state->query() : DeskLibraryQuery();
    DeskWorkoutCard::Context context;
    context.query = &query;
    context.match = match;
    context.index = index;
    context.selected = keys.card();
    context.planned = planned;
    context.ridden = state ? state->rideCounts().count(item) : 0;
    context.liked = isSaved(item);
    context.offersSave = item.remoteId && services.likes && services.likes->isLoaded();
    context.savePending = context.offersSave && services.likes->pending().contains(*item.remoteId);
    context.canStart = canStart();
    return DeskWorkoutCard::of(item, context);
}

} // namespace tarvik
