#include "library/page/PlannedWorkoutsModel.h"

#include <cmath>

#include "account/IntervalsIcuError.h"
#include "foundation/CancellationError.h"
#include "foundation/qt/TaskHandle.h"
#include "library/desk/DeskStandardOrder.h"
#include "training/WorkoutMetrics.h"
#include "training/ZWOCodec.h"

#include <algorithm>
#include <deque>
#include <set>

namespace tarvik {

// The fetches of one load's workout files: each, as it ends, asks for the next planned workout
// to start, so at most four run at once, newest first, and results merge in the order they
// finish. A fetch may end before its start returns (a cached file, an id refused at once): its
// ask then only counts, and the loop already starting fetches takes it, so a long list never
// nests one fetch inside another. An event id is fetched once. A cancelled fetch stops further
// starts; those running are still awaited.
struct PlannedWorkoutsModel::CatalogFetches : std::enable_shared_from_this<CatalogFetches> {
    std::shared_ptr<IntervalsIcuProviding> service;
    std::vector<PlannedWorkout> workouts;
    std::size_t next = 0;
    Catalog catalog;
    std::deque<TaskHandle<>> running;
    std::set<std::string> asked;
    int wanted = 0;
    bool starting = false;

    void startNext()
    {
        ++wanted;
        if (starting)
            return;
        starting = true;
        while (wanted > 0) {
            --wanted;
            startOne();
        }
        starting = false;
    }

    void startOne()
    {
        while (next < workouts.size() && asked.contains(workouts[next].id))
            ++next;
        if (catalog.cancelled || next >= workouts.size() || !service)
            return;
        const std::string event = workouts[next].id;
        const std::optional<double> plannedTSS = workouts[next++].tss;
        asked.insert(event);
        const std::weak_ptr<CatalogFetches> weak = weak_from_this();
        running.push_back(TaskHandle<>::start([weak, service = service, event, plannedTSS]() -> QCoro::Task<> {
            std::optional<CatalogWorkout> item;
            bool cancelled = false;
            try {
                auto fetching = service->workoutZWO(event);
                const std::string zwo = co_await fetching;
                item = catalogWorkout(event, zwo);
                // The service's training stress, where it gives one, as its plan row and the
                // calendar show it: one number for one planned workout.
                if (plannedTSS && std::isfinite(*plannedTSS))
                    item->metrics.tss = *plannedTSS;
            } catch (const CancellationError&) {
                // cancelled: on purpose, nothing failed.
                cancelled = true;
            } catch (const std::exception&) {
                // fallback: no workout file, or one that does not read: listed without a workout.
            }
            const auto fetches = weak.lock();
            if (!fetches)
                co_return;
            if (cancelled)
                fetches->catalog.cancelled = true;
            else if (item)
                fetches->catalog.byID.insert_or_assign(event, std::move(*item));
            fetches->startNext();
        }));
    }
};

PlannedWorkoutsModel::PlannedWorkoutsModel(std::shared_ptr<IntervalsIcuProviding> service, Calendar calendar)
    : service(std::move(service)), calendar(std::move(calendar))
{
}

CatalogWorkout PlannedWorkoutsModel::catalogWorkout(const std::string& eventID, const std::string& zwo)
{
    CatalogWorkout item;
    item.id = "intervals-" + eventID;
    item.workout = ZWOCodec::parse(zwo);
    item.metrics = WorkoutMetrics(item.workout);
    item.author = "Intervals.icu";
    item.visibility = WorkoutVisibility::private_;
    return item;
}

std::vector<PlannedWorkout> PlannedWorkoutsModel::sorted(std::vector<PlannedWorkout> workouts)
{
    std::stable_sort(workouts.begin(), workouts.end(), [](const PlannedWorkout& a, const PlannedWorkout& b) {
        if (a.date.secondsSinceReferenceDate() != b.date.secondsSinceReferenceDate())
            return a.date.secondsSinceReferenceDate() > b.date.secondsSinceReferenceDate();
        return DeskStandardOrder::compare(a.id, b.id) > 0;
    });
    return workouts;
}

void PlannedWorkoutsModel::setLoading(bool value)
{
    if (value == busy)
        return;
    busy = value;
    emit loadingChanged();
}

void PlannedWorkoutsModel::setError(std::optional<std::string> value)
{
    if (value == failure)
        return;
    failure = std::move(value);
    emit errorChanged();
}

QCoro::Task<> PlannedWorkoutsModel::load(Date now)
{
    const Date start = calendar.startOfDay(now);
    const std::optional<Date> oldest = calendar.adding(Calendar::Unit::day, -7, start);
    const std::optional<Date> newest = calendar.adding(Calendar::Unit::day, 14, start);
    auto running = load(oldest.value_or(start), newest.value_or(start));
    co_await running;
}

QCoro::Task<> PlannedWorkoutsModel::load(Date oldest, Date newest)
{
    const auto self = shared_from_this();
    const int generation = ++self->loadGeneration;
    self->setLoading(true);
    self->setError(std::nullopt);
    try {
        if (!self->service || !self->service->isConnected())
            throw IntervalsIcuError(IntervalsIcuError::Kind::notConnected);
        auto fetching = self->service->plannedWorkouts(oldest, newest);
        std::vector<PlannedWorkout> fetched = co_await fetching;
        std::vector<PlannedWorkout> ordered = sorted(std::move(fetched));
        auto reading = self->loadCatalog(ordered);
        Catalog read = co_await reading;
        if (generation == self->loadGeneration && !read.cancelled) {
            if (ordered != self->list) {
                self->list = std::move(ordered);
                emit self->workoutsChanged();
            }
            if (read.byID != self->catalog) {
                self->catalog = std::move(read.byID);
                emit self->catalogChanged();
            }
        }
    } catch (const CancellationError&) {
        // cancelled: a cancelled load says nothing.
    } catch (const Error& e) {
        if (generation == self->loadGeneration)
            self->setError(e.description());
    } catch (const std::exception& e) {
        if (generation == self->loadGeneration)
            self->setError(std::string(e.what()));
    }
    if (generation == self->loadGeneration)
        self->setLoading(false);
}

QCoro::Task<PlannedWorkoutsModel::Catalog> PlannedWorkoutsModel::loadCatalog(std::vector<PlannedWorkout> workouts)
{
    auto fetches = std::make_shared<CatalogFetches>();
    fetches->service = service;
    fetches->workouts = std::move(workouts);
    for (int i = 0; i < concurrentFetches; ++i)
        fetches->startNext();
    // Every fetch is started before the one it follows has ended, so this sees them all.
    for (std::size_t i = 0; i < fetches->running.size(); ++i) {
        auto done = fetches->running[i].finished();
        co_await done;
    }
    co_return fetches->catalog;
}

std::vector<PlannedWorkout> PlannedWorkoutsModel::workoutsForToday(Date now) const
{
    std::vector<PlannedWorkout> today;
    const Date start = calendar.startOfDay(now);
    for (const PlannedWorkout& workout : list) {
        if (catalog.contains(workout.id) && calendar.startOfDay(workout.date) == start)
            today.push_back(workout);
    }
    return today;
}

std::vector<std::pair<PlannedWorkout, CatalogWorkout>> PlannedWorkoutsModel::todaysWorkouts(Date now) const
{
    std::vector<std::pair<PlannedWorkout, CatalogWorkout>> pairs;
    for (const PlannedWorkout& workout : workoutsForToday(now))
        pairs.emplace_back(workout, catalog.at(workout.id));
    return pairs;
}

} // namespace tarvik
