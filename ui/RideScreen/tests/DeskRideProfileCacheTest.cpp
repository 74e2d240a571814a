// The live workout profile's kept layers: a paint that adds one second to the images gives the
// picture that painting everything anew gives, and the kept images start over only when the
// plan, the size or the history no longer follow on.

#include "DeskRideProfileCache.h"
#include "DeskRideProfilePainter.h"
#include "RideScreenFixture.h"
#include "foundation/Date.h"

#include "training/Workout.h"
#include "RideScreen/testing/DeskRideProfileCacheInternals.h"

#include <QPainter>

#include <cmath>

namespace tarvik::testing {
namespace {

struct Ride {
    WorkoutSchedule schedule;
    std::vector<RideRecord> records;
    RideState state;
    TrainingZoneSet heartZones = TrainingZoneSet::heartRate(190, Date());

    Ride()
    {
        Workout w;
        w.blocks = {WorkoutBlock::ramp(300, 0.5, 0.8, RampKind::warmup), WorkoutBlock::steady(600, 1.0),
                    WorkoutBlock::steady(300, 0.6)};
        schedule = WorkoutSchedule(w);
        state.total = schedule.total;
    }
    // One more second of riding, with a gap of 5 s after the 400th second.
    void second()
    {
        RideRecord r;
        const double t = records.empty() ? 0 : records.back().elapsed + (records.size() == 400 ? 5 : 1);
        r.elapsed = t;
        r.timestamp = Date(1000 + t);
        r.sample.powerWatts = 180 + static_cast<int>(60 * std::sin(t / 20));
        r.sample.heartRateBPM = 130 + static_cast<int>(t / 30);
        records.push_back(r);
        state.elapsed = t;
        state.ridden = t;
    }
    DeskRideProfile profile() const
    {
        return {schedule, state, &records, 250, TrainingZoneSet::power(250, Date()), heartZones};
    }
};

QImage canvas()
{
    QImage image(600 + 12, 112 + 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x1c, 0x26, 0x30));
    return image;
}

QImage cached(DeskRideProfileCache& cache, const Ride& ride)
{
    QImage image = canvas();
    QPainter p(&image);
    p.translate(6, 6);
    cache.paint(p, ride.profile().layers(600, 112), 600, 112, 1, 1, 6);
    return image;
}

QImage anew(const Ride& ride)
{
    QImage image = canvas();
    QPainter p(&image);
    p.translate(6, 6);
    DeskRideProfilePainter::paintLive(p, ride.profile().layers(600, 112), 600, 112, 1);
    return image;
}

// The share of pixels whose colour differs by more than a quarter in any channel.
double differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 64 || std::abs(p.green() - q.green()) > 64 ||
                std::abs(p.blue() - q.blue()) > 64)
                ++count;
        }
    return double(count) / (a.width() * a.height());
}

TEST(DeskRideProfileCache, SecondBySecondPaintsMatchAFreshPaintAndKeepTheirImages)
{
    kitApplication(); // the fonts
    Ride ride;
    DeskRideProfileCache cache;
    QImage last;
    for (int s = 0; s < 700; ++s) {
        ride.second();
        last = cached(cache, ride);
    }
    EXPECT_EQ(DeskRideProfileCacheInternals::planPaints(cache), 1) << "the plan is painted once";
    // Only a run's first seconds start over (its first points are bucketed once it has three):
    // at the ride's start and after the gap.
    EXPECT_LE(DeskRideProfileCacheInternals::traceRestarts(cache), 3);
    EXPECT_LT(differing(last, anew(ride)), 0.002);
    keepPicture(last, QStringLiteral("live-profile-kept-layers"));
}

TEST(DeskRideProfileCache, ANewPlanSizeOrHistoryStartsOver)
{
    kitApplication();
    Ride ride;
    DeskRideProfileCache cache;
    for (int s = 0; s < 50; ++s)
        ride.second();
    cached(cache, ride);
    // A harder plan is painted again.
    ride.state.intensityBias = 1.05;
    cached(cache, ride);
    EXPECT_EQ(DeskRideProfileCacheInternals::planPaints(cache), 2);
    // A history that does not follow on (a new ride) paints the traces from their start.
    const int restarts = DeskRideProfileCacheInternals::traceRestarts(cache);
    ride.records.resize(10);
    ride.state.elapsed = ride.records.back().elapsed;
    ride.state.ridden = ride.state.elapsed;
    const QImage fresh = cached(cache, ride);
    EXPECT_EQ(DeskRideProfileCacheInternals::traceRestarts(cache), restarts + 1);
    EXPECT_LT(differing(fresh, anew(ride)), 0.002);
    // Another size starts over too.
    QImage wide(800 + 12, 112 + 12, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&wide);
    cache.paint(p, ride.profile().layers(800, 112), 800, 112, 1, 1, 6);
    EXPECT_EQ(DeskRideProfileCacheInternals::traceRestarts(cache), restarts + 2);
}

} // namespace
} // namespace tarvik::testing
