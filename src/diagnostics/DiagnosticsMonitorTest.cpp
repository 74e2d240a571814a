/*
 * Runs the monitor on a fake trainer and a hand-moved clock, and checks which lines reach its note
 * callback. Ticks happen only inside advance, so the line counts are exact. The first test owns
 * its monitor; the second goes through the process-wide one, which outlives the test.
 */
#include "diagnostics/DiagnosticsMonitor.h"

#include "devices/FakeTrainerService.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

// Filling `ids` makes the monitor count a sensor as linked while the trainer itself stays
// unconnected.
class Links final : public ConnectedDeviceReporting {
public:
    std::set<std::string> ids;
    std::set<std::string> connectedDeviceIDs() const override { return ids; }
    std::optional<std::string> trainerProtocol() const override { return std::nullopt; }
    std::map<std::string, std::string> deviceInfo(const std::string&) const override { return {}; }
};

using Noted = std::vector<std::pair<SupportLog::Area, std::string>>;

TEST(DiagnosticsMonitorTest, WritesTicksAndSensorLinesWhileASensorIsLinked)
{
    ManualScheduler scheduler(Date(700000000));
    auto trainer = std::make_shared<FakeTrainerService>();
    auto links = std::make_shared<Links>();
    Noted noted;
    DiagnosticsMonitor monitor(trainer, links, scheduler,
                               [&noted](SupportLog::Area area, std::string_view text) { noted.emplace_back(area, text); });
    TrainerSample sample;
    sample.heartRateBPM = 141;
    trainer->samplePublisher.send(sample);
    scheduler.advance(5);
    EXPECT_TRUE(noted.empty()); // nothing linked: state cleared every tick
    // The latest reading survives even though no line was written for it.
    EXPECT_EQ(monitor.watch().latest().heartRateBPM, 141);

    links->ids = {"hr-strap"};
    trainer->samplePublisher.send(sample);
    scheduler.advance(3);
    // Three ticks give four lines: the first two are held back until the third second finds the
    // silence, then come out ahead of it, followed by that second's own tick.
    ASSERT_EQ(noted.size(), 4u);
    EXPECT_EQ(noted[0], (std::pair {SupportLog::Area::tick, std::string("t-2 p=- c=- hr=141 v=-")}));
    EXPECT_EQ(noted[2], (std::pair {SupportLog::Area::sensor, std::string("heartRate silent 3.0s while connected")}));
    EXPECT_EQ(noted[3], (std::pair {SupportLog::Area::tick, std::string("t+1 p=- c=- hr=- v=-")}));
    scheduler.advance(0.5);
    trainer->samplePublisher.send(sample);
    // 3 seconds and a half have passed since the sample. The line comes from the new sample
    // itself, without waiting for a tick.
    EXPECT_EQ(noted.back(), (std::pair {SupportLog::Area::sensor, std::string("heartRate resumed after 3.5s")}));
}

TEST(DiagnosticsMonitorTest, TheProcessKeepsOneMonitor)
{
    // The process's monitor lives to the end of the program, so what it uses does too.
    static ManualScheduler scheduler;
    static auto trainer = std::make_shared<FakeTrainerService>();
    // With null links below, the trainer's own state is what makes the monitor count as linked.
    trainer->connectionPublisher.send(TrainerConnection::connected);
    static int notes = 0;
    // Captures nothing and counts in a static, so the callback stays valid after the test returns.
    const auto count = [](SupportLog::Area, std::string_view) { ++notes; };
    DiagnosticsMonitor::start(trainer, nullptr, scheduler, count);
    DiagnosticsMonitor* first = DiagnosticsMonitor::running();
    // Handed a different trainer, to show that the running monitor is not replaced.
    DiagnosticsMonitor::start(std::make_shared<FakeTrainerService>(), nullptr, scheduler, count);
    EXPECT_EQ(DiagnosticsMonitor::running(), first);
    TrainerSample sample;
    sample.powerWatts = 200;
    trainer->samplePublisher.send(sample);
    scheduler.advance(3);
    EXPECT_EQ(notes, 4); // two buffered ticks, the silence and its first tick: one subscription, one timer
}

} // namespace
} // namespace tarvik
