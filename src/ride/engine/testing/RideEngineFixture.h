#pragma once

// What the ride engine's tests share: a trainer that records and can refuse commands, courses
// drawn to order, workouts, and an engine on virtual time whose record sink can fail.

#include "devices/FakeTrainerService.h"
#include "devices/TrainerServiceError.h"
#include "testing/ManualScheduler.h"
#include "ride/courses/Route.h"
#include "ride/engine/RideEngine.h"
#include "training/Workout.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::testing {

// A fake trainer whose commands can be made to fail, and which keeps every command in one log.
class ScriptedTrainer : public FakeTrainerService {
public:
    bool failErg = false;
    bool failSimulation = false;
    bool failPause = false;
    bool failResume = false;
    bool failEnd = false;
    std::vector<std::string> log; // "erg 200", "grade", "pause", "resume", "end", "rider 75 9"
    std::vector<std::pair<double, double>> riders;

    void setErgTarget(int watts) override
    {
        refuse(failErg);
        log.push_back("erg " + std::to_string(watts));
        FakeTrainerService::setErgTarget(watts);
    }
    void setSimulation(double grade) override
    {
        refuse(failSimulation);
        log.emplace_back("grade");
        FakeTrainerService::setSimulation(grade);
    }
    void pauseTraining() override
    {
        refuse(failPause);
        log.emplace_back("pause");
        FakeTrainerService::pauseTraining();
    }
    void resumeTraining() override
    {
        refuse(failResume);
        log.emplace_back("resume");
        FakeTrainerService::resumeTraining();
    }
    void endTraining() override
    {
        // A refused release was still asked for.
        log.emplace_back("end");
        refuse(failEnd);
        FakeTrainerService::endTraining();
    }
    void configureRider(double weightKG, double bikeWeightKG) override { riders.emplace_back(weightKG, bikeWeightKG); }

    static std::string refusal() { return TrainerServiceError(TrainerServiceError::Kind::controlUnavailable).description(); }

private:
    static void refuse(bool fail)
    {
        if (fail)
            throw TrainerServiceError(TrainerServiceError::Kind::controlUnavailable);
    }
};

inline Workout steadyWorkout(double seconds, double fraction, std::optional<int> cadence = std::nullopt)
{
    Workout workout;
    workout.name = "Steady";
    workout.blocks = {WorkoutBlock::steady(seconds, fraction, cadence)};
    return workout;
}

inline Workout freeRideWorkout(double seconds)
{
    Workout workout;
    workout.name = "Free ride";
    workout.blocks = {WorkoutBlock::freeRide(seconds)};
    return workout;
}

inline Workout workoutOf(std::vector<WorkoutBlock> blocks, std::string name = "Intervals")
{
    Workout workout;
    workout.name = std::move(name);
    workout.blocks = std::move(blocks);
    return workout;
}

// A course going due north, evenly spaced, with the grade given per distance and the elevation
// following it; straight, so it has no corners.
inline Route straightRoute(double lengthMeters, double spacingMeters, std::function<double(double)> gradeAt = {})
{
    Route route;
    route.id = "test-straight";
    route.name = "Straight";
    route.lengthMeters = lengthMeters;
    route.spacingMeters = spacingMeters;
    const int count = static_cast<int>(std::lround(lengthMeters / spacingMeters)) + 1;
    double elevation = 100.0;
    for (int i = 0; i < count; ++i) {
        const double d = lengthMeters * i / (count - 1);
        const double grade = gradeAt ? gradeAt(d) : 0.0;
        if (i > 0)
            elevation += grade * (d - route.points.back().d);
        route.points.push_back({d, 46.0 + d / 111194.92664455873, 14.5, elevation, grade});
    }
    return route;
}

// A flat loop drawn as a circle; the last point repeats the first.
inline Route loopRoute(double lengthMeters, int segments)
{
    Route route;
    route.id = "test-loop";
    route.name = "Loop";
    route.loop = true;
    route.lengthMeters = lengthMeters;
    route.spacingMeters = lengthMeters / segments;
    const double radius = lengthMeters / (2.0 * std::numbers::pi);
    for (int i = 0; i <= segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * (i % segments) / segments;
        const double north = radius * std::sin(angle);
        const double east = radius * (1.0 - std::cos(angle));
        route.points.push_back({lengthMeters * i / segments, 46.0 + north / 111194.92664455873,
                                14.5 + east / (111194.92664455873 * std::cos(46.0 * std::numbers::pi / 180.0)), 100.0, 0.0});
    }
    return route;
}

// An engine on virtual time with a scripted trainer, adjustable providers and a record sink.
struct EngineRig {
    ManualScheduler clock {Date(700000000.0)};
    ScriptedTrainer trainer;
    double difficulty = 1.0;
    HillFeel feel;
    std::vector<RideRecord> sunk;
    bool failRecord = false;

    std::unique_ptr<RideEngine> make(const Workout& workout, int ftp = 200, bool withTrainer = true,
                                     std::optional<Route> route = std::nullopt,
                                     std::optional<std::string> heartRateMonitor = std::nullopt, double weightKG = 75.0)
    {
        return std::make_unique<RideEngine>(
            workout, ftp, withTrainer ? &trainer : nullptr, weightKG, std::move(route), [this] { return difficulty; },
            [this] { return feel; }, std::move(heartRateMonitor), clock,
            [this](const RideRecord& record) {
                if (failRecord)
                    throw MessageError("disk full");
                sunk.push_back(record);
            });
    }

    // A reading measured now.
    TrainerSample reading(std::optional<int> watts, std::optional<double> cadence = std::nullopt,
                          std::optional<int> heartRate = std::nullopt) const
    {
        TrainerSample sample;
        sample.powerWatts = watts;
        if (watts)
            sample.powerMeasuredAt = clock.now();
        sample.cadenceRPM = cadence;
        sample.heartRateBPM = heartRate;
        return sample;
    }

    // One ride second: time moves on by 1 s, a reading (when given) arrives, the second ticks.
    void second(RideEngine& engine, std::optional<int> watts, std::optional<double> cadence = std::nullopt)
    {
        clock.advance(1.0);
        if (watts)
            engine.receive(reading(watts, cadence));
        engine.tick(clock.now());
    }
};

} // namespace tarvik::testing
