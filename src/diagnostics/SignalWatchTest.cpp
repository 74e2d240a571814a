#include "diagnostics/SignalWatch.h"
#include "diagnostics/testing/SignalWatchInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

using Lines = std::vector<std::string>;

const Date t0 = Date(800000000);

Date at(double seconds) { return t0.addingSeconds(seconds); }

TrainerSample sample(std::optional<int> power, std::optional<double> cadence = std::nullopt,
                     std::optional<int> heartRate = std::nullopt, std::optional<double> speed = std::nullopt)
{
    TrainerSample s;
    s.powerWatts = power;
    s.cadenceRPM = cadence;
    s.heartRateBPM = heartRate;
    s.speedKPH = speed;
    return s;
}

TEST(SignalWatchTest, SilenceIsDeclaredAfterThreeSecondsAndResumesOnce)
{
    SignalWatch watch;
    watch.receive(sample(182, 87, 141, 31.44), at(0));
    EXPECT_EQ(watch.tick(at(2.9), true), (Lines {}));
    const Lines silent = watch.tick(at(3.0), true);
    ASSERT_EQ(silent.size(), 6u);
    EXPECT_EQ(silent[0], "tick t-1 p=182 c=87 hr=141 v=31.4");
    EXPECT_EQ(silent[1], "power silent 3.0s while connected");
    EXPECT_EQ(silent[4], "speed silent 3.0s while connected");
    EXPECT_EQ(silent[5], "tick t+1 p=- c=- hr=- v=-");
    EXPECT_EQ(watch.tick(at(10), true), (Lines {"tick t+2 p=- c=- hr=- v=-"}));

    const Lines back = watch.receive(sample(200), at(14.2));
    EXPECT_EQ(back, (Lines {"power resumed after 14.2s"}));
    EXPECT_TRUE(watch.receive(sample(201), at(15)).empty());
}

TEST(SignalWatchTest, ReadingsAreDatedAndOrdered)
{
    SignalWatch watch;
    TrainerSample early = sample(100);
    early.powerMeasuredAt = at(-2);
    watch.receive(early, at(0));
    // Measured two seconds before it arrived: silent one second later.
    EXPECT_EQ(watch.tick(at(1), true).size(), 2u);

    SignalWatch late;
    TrainerSample ahead = sample(100);
    ahead.powerMeasuredAt = at(5);
    late.receive(ahead, at(0));
    EXPECT_EQ(late.tick(at(2.9), true), (Lines {}));

    SignalWatch speeds;
    TrainerSample both = sample(std::nullopt, std::nullopt, std::nullopt, 20);
    both.trainerSpeedKPH = 30;
    speeds.receive(both, at(0));
    EXPECT_EQ(speeds.tick(at(1), true), (Lines {}));
    EXPECT_EQ(speeds.tick(at(3), true),
              (Lines {"tick t-1 p=- c=- hr=- v=30.0", "speed silent 3.0s while connected", "tick t+1 p=- c=- hr=- v=-"}));

    SignalWatch order;
    order.receive(sample(100), at(5));
    order.receive(sample(300), at(4)); // out of order: ignored for the metric
    EXPECT_EQ(order.tick(at(7.9), true), (Lines {}));
    EXPECT_EQ(order.tick(at(8), true)[0], "tick t-1 p=300 c=- hr=- v=-");
}

TEST(SignalWatchTest, AMetricThatStoppedAtZeroIsDroppedQuietly)
{
    SignalWatch watch;
    watch.receive(sample(0), at(0));
    watch.tick(at(3), true);
    EXPECT_FALSE(SignalWatchInternals::hasFlow(watch, SignalWatch::Metric::power));
    EXPECT_TRUE(watch.receive(sample(120), at(4)).empty());
}

TEST(SignalWatchTest, BuffersFourTicksAndExtendsAnOpenWindow)
{
    SignalWatch watch;
    for (int i = 0; i < 10; ++i) {
        watch.receive(sample(100, 80), at(i));
        EXPECT_TRUE(watch.tick(at(i + 0.5), true).empty());
    }
    for (int i = 10; i <= 12; ++i)
        watch.receive(sample(100), at(i)); // cadence stops
    const Lines first = watch.tick(at(12.5), true);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], "tick t-4 p=100 c=80 hr=- v=-");
    EXPECT_EQ(first[3], "tick t-1 p=100 c=80 hr=- v=-");
    EXPECT_EQ(first[4], "cadence silent 3.5s while connected");
    EXPECT_EQ(first[5], "tick t+1 p=100 c=- hr=- v=-");
    for (int i = 13; i < 17; ++i) {
        if (i < 15)
            watch.receive(sample(100), at(i)); // then power stops too
        watch.tick(at(i + 0.5), true);
    }
    const Lines second = watch.tick(at(17.5), true); // power silent: no new "t-" lines, window again from t+1
    EXPECT_EQ(second, (Lines {"power silent 3.5s while connected", "tick t+1 p=- c=- hr=- v=-"}));
    for (int i = 18; i < 23; ++i)
        EXPECT_EQ(watch.tick(at(i + 0.5), true).size(), 1u);
    EXPECT_TRUE(watch.tick(at(23.5), true).empty());
}

TEST(SignalWatchTest, PedallingWithoutPowerIsWrittenOnceAndItsEndOnce)
{
    SignalWatch watch;
    const auto ride = [&](double from, double to, std::optional<int> power, double cadence) {
        Lines all;
        for (double s = from; s <= to; s += 1) {
            watch.receive(sample(power, cadence), at(s));
            for (auto& line : watch.tick(at(s), true))
                if (line.rfind("tick", 0) != 0)
                    all.push_back(line);
        }
        return all;
    };
    EXPECT_EQ(ride(0, 2, 0, 20.0), (Lines {}));
    EXPECT_EQ(ride(3, 10, 0, 20.0), (Lines {"pedalling without power cadence=20 power=0W"}));
    EXPECT_EQ(ride(11, 11, 150, 90.0), (Lines {"pedalling without power ended after 11.0s"}));
    EXPECT_EQ(ride(12, 20, 0, 19.9), (Lines {}));

    SignalWatch none;
    none.receive(sample(std::nullopt, 86.6), at(0));
    none.tick(at(0), true);
    none.receive(sample(std::nullopt, 86.6), at(3));
    const Lines lines = none.tick(at(3), true);
    EXPECT_EQ(lines[lines.size() - 2], "pedalling without power cadence=86 power=none");
    // A short stretch ends without a line.
    SignalWatch brief;
    brief.receive(sample(0, 90), at(0));
    brief.tick(at(0), true);
    brief.receive(sample(200, 90), at(2));
    EXPECT_TRUE(brief.tick(at(2), true).empty());
}

TEST(SignalWatchTest, NothingLinkedClearsTheStateButSamplesStillCount)
{
    SignalWatch watch;
    watch.receive(sample(100, 80), at(0));
    EXPECT_TRUE(watch.tick(at(5), false).empty());
    EXPECT_FALSE(SignalWatchInternals::hasFlow(watch, SignalWatch::Metric::power));
    watch.receive(sample(110), at(6));
    EXPECT_TRUE(SignalWatchInternals::hasFlow(watch, SignalWatch::Metric::power));
    EXPECT_EQ(watch.latest().powerWatts, 110);
    watch.receive(TrainerSample {}, at(7));
    EXPECT_EQ(watch.latest(), TrainerSample {});
    EXPECT_TRUE(SignalWatchInternals::hasFlow(watch, SignalWatch::Metric::power));
}

} // namespace
} // namespace tarvik
