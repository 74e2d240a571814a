#pragma once

#include "devices/TrainerSample.h"
#include "devices/TrainerService.h"
#include "foundation/Clock.h"
#include "foundation/Date.h"
#include "foundation/Subscription.h"
#include "ride/courses/CornerSpeed.h"
#include "ride/courses/HillFeel.h"
#include "ride/courses/Route.h"
#include "ride/engine/KeepTogether.h"
#include "ride/engine/RideIntervalOutlook.h"
#include "ride/engine/RidePhysics.h"
#include "ride/engine/RideRecord.h"
#include "ride/engine/RideRecordLog.h"
#include "ride/engine/RideState.h"
#include "ride/engine/VirtualGears.h"
#include "ride/engine/VirtualSpeedEstimator.h"
#include "training/PlanSkip.h"
#include "training/RampTest.h"
#include "training/WorkoutSchedule.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The engine has a member named emit, which Qt's keyword macro would swallow in a unit that
// includes Qt first (a precompiled header does).
#pragma push_macro("emit")
#undef emit

namespace tarvik {

struct Workout;

// The engine of one ride. It takes trainer samples, moves the rider along the course with the
// ride physics, sends the ERG target or the simulated grade to the trainer, writes one record per
// counted second and publishes the live state. The active ride controller creates it (optionally
// places the rider, restores an interrupted ride), starts it, feeds it every sample, ticks it
// once per ride second and finishes it; after that samples, start and ticks change nothing.
//
// Main thread only. Time comes only from the clock given; the engine never sleeps or schedules.
// The trainer, the clock and the providers are held, not owned: they outlive the engine.
// Operations that may fail throw the trainer's or the record sink's error.
class RideEngine {
public:
    using ShiftDifficultyProvider = std::function<double()>;
    using HillFeelProvider = std::function<HillFeel()>;
    // Called before a record joins `records`; a throw keeps the record out and fails the tick.
    using RecordSink = std::function<void(const RideRecord&)>;
    // The course distances of the group's riders now, or nothing.
    using BunchProvider = std::function<std::optional<std::vector<double>>()>;

    // The power readings accepted since the last tick.
    struct SecondPower {
        std::int64_t sum = 0;
        std::int64_t count = 0;
        std::optional<Date> measuredAt; // of the last counted reading; survives the tick

        friend bool operator==(const SecondPower&, const SecondPower&) = default;
    };

    static constexpr double bikeWeightKG = 9.0;

    // The rider weight is limited to 35...250 kg (75 kg when it is not a finite number). With a
    // trainer, the first second is published and the trainer is told the rider's masses; without
    // one, the ride only reads sensors: ERG and trainer control are off.
    RideEngine(const Workout& workout, int ftp, TrainerService* trainer, double riderWeightKG,
               std::optional<Route> route, ShiftDifficultyProvider shiftDifficulty, HillFeelProvider hillFeel,
               std::optional<std::string> heartRateMonitor, const Clock& clock, RecordSink onRecord = {});
    ~RideEngine();
    RideEngine(const RideEngine&) = delete;
    RideEngine& operator=(const RideEngine&) = delete;

    // --- Samples and lifecycle

    // A trainer sample received at `receivedAt` (now when absent). Stale (5 s), future, out of
    // order and pre-invalidation samples are dropped silently; a power reading measured 5 s ago
    // or later, or in the future, is dropped from the sample.
    void receive(const TrainerSample& sample, std::optional<Date> receivedAt = std::nullopt);
    // Takes control of the trainer: unloads it when paused, else resumes training and applies the
    // target. On a failure the trainer is released (its own failure ignored) and the error thrown.
    // With `subscribeToSamples` the engine feeds itself from the trainer's sample stream.
    void start(bool subscribeToSamples);
    // Releases the trainer and completes the ride. Never throws: a failed release shows as
    // trainerControlError. A second call releases the trainer again.
    void finish();
    // Declares the telemetry stale: samples received or measured before now are refused.
    void invalidateTelemetry();
    // Publishes the plan-derived and pause fields of the state for the current second.
    void emit(bool coasting);

    // The plan target at `at` (whole watts), after telling the trainer what to do: the ERG target
    // in ERG mode with a target, otherwise the simulated grade of the course under the rider,
    // shaped by the hill feel, the gear and the shift difficulty. Commands go out only when they
    // change, unless forced; nothing is sent while paused or without a trainer.
    std::optional<int> applyTarget(double at, bool force);

    // One ride second, stamped `at`. Counts the second when the rider pedals, moves the rider,
    // applies the target, writes the record, pauses and resumes automatically. A failed target or
    // record rolls the state and the physics back and throws.
    void tick(std::optional<Date> at);

    // Brings a freshly created engine back to where an interrupted ride stood, with the plan's
    // jumps it had kept; never throws. On a course without a saved or recorded position, the
    // position is found by riding the recorded power again.
    void restore(std::vector<RideRecord> records, double elapsed, double intensityBias, bool paused,
                 bool ergEnabled, std::optional<double> routeDistanceMeters, std::optional<double> routeSpeedMPS,
                 std::optional<double> routeStartMeters, std::vector<PlanSkip> skips = {});

    // --- Controls (a complete ride ignores all but hold and place)

    // Takes over a trainer that connected during a ride begun without one; sends nothing.
    void attachTrainer(TrainerService& trainer);
    // After a reconnection: unloads the trainer when paused, else resumes it with a forced target.
    void restoreErgTarget();
    // A manual pause: the trainer is unloaded once (a failure shows as trainerControlError).
    void pause();
    // The trainer dropped: a pause that ends by itself when the rider pedals again.
    void pauseForDropout();
    // Ends a pause with a forced target. Never throws: on a failure the pause stays, the trainer
    // is unloaded again and trainerControlError tells why.
    void resume();
    // Moves the intensity bias by steps of 2 % (5 W for a power-target ride) within its bounds.
    void adjustIntensity(int steps);
    // The watts of a power-target ride, limited to 50...1000.
    void setPowerTarget(int watts);
    // Switches between ERG and simulation; a failed immediate target undoes the switch.
    void setErgEnabled(bool on, bool applyImmediately);
    // One shift: the intensity while ERG holds a target, else the gear within 1...24.
    void shift(int delta);
    // Sets the gear (within 1...24); sent at once only when the gear shapes the resistance now.
    void setGear(int gear);
    // Jumps to the end of the current segment; finishes the ride at or past its end.
    void skipCurrentSegment();
    // Keeps the rider standing at a course distance (group starts, pens) until the hold is
    // given up by the caller; the distance ridden since the start does not jump.
    void hold(double meters);
    // Gives up a hold: the rider rides on from where they stand.
    void releaseHold() { heldDistance.reset(); }
    // Moves the rider to a course distance without stopping them.
    void place(double meters);
    // Where and how fast the ride starts on the course, before the first record.
    void startAlong(double meters, double speedMPS);

    // The keep-together band's source of group positions; absent outside such events.
    void setBunch(BunchProvider provider) { bunch = std::move(provider); }
    // The band's second, run by the route advance after the rider's step: `power` is the latest
    // reading, `grade` and `from` the course grade and distance where the second began. Moves the
    // rider towards the group's median (never behind `from`) and sets the speed shown.
    void rideBand(int power, double grade, double from);

    // --- Read-only views

    const RideState& state() const { return rideState; }
    const std::vector<RideRecord>& records() const { return rideRecords.rows(); }
    // The records as a list to keep: its first `records().size()` rows of now stay as they are.
    std::shared_ptr<const std::vector<RideRecord>> sharedRecords() const { return rideRecords.share(); }
    // The plan's jumps of this session (skips, a ramp test's stop) in order, for reading plan
    // windows on the records' clock.
    const std::vector<PlanSkip>& planSkips() const { return skips; }
    bool paused() const { return isPaused; }
    bool autoPaused() const { return isAutoPaused; }
    std::optional<double> heldAt() const { return heldDistance; }
    const std::optional<std::string>& trainerControlError() const { return controlError; }
    // The rider's course distance; absent without a course.
    std::optional<double> routeDistanceMeters() const;
    // The band's speed when it leads, else the rider's; absent without a course.
    std::optional<double> routeSpeedMPS() const;
    // The plan's outlook at the counted time; none once the ride is complete.
    RideIntervalOutlook intervalOutlook() const;
    // Whether the heart-rate reminder shows now.
    bool heartRateReminderDue() const;

    const WorkoutSchedule& schedule() const { return rideSchedule; }
    int ftp() const { return rideFTP; }
    TrainerService* trainer() const { return trainerService; }
    const VirtualSpeedEstimator& virtualSpeed() const { return riderModel; }
    const std::optional<Route>& route() const { return course; }
    const std::optional<CornerSpeed>& corners() const { return cornerSpeed; }
    const RidePhysics& physics() const { return rider; }
    const RidePhysics& trainerPhysics() const { return shadowRider; }
    const VirtualGears& gears() const { return virtualGears; }
    const KeepTogether& band() const { return keepTogether; }
    std::optional<double> bandSpeedMPS() const { return bandSpeed; }
    const std::optional<RampTest>& rampTest() const { return ramp; }
    bool heartRateSeen() const { return sawHeartRate; }
    int waitingTicks() const { return waitingCount; }
    int stoppedTicks() const { return stoppedCount; }
    int pedalTicks() const { return pedalCount; }
    int rampTestStopTicks() const { return rampStopCount; }
    int cadenceDriftTicks() const { return cadenceDriftCount; }
    std::optional<int> lastTargetCadence() const { return targetCadence; }
    std::optional<int> lastCommanded() const { return commandedWatts; }
    std::optional<double> lastSimGrade() const { return commandedGrade; }
    std::optional<Date> lastSampleAt() const { return lastSample; }
    std::optional<Date> telemetryInvalidatedAt() const { return invalidatedAt; }
    const SecondPower& secondPower() const { return powerOfSecond; }

private:
    void advanceRoute();
    void record(std::optional<int> target);
    void updateCadenceAlert();
    void resetCadenceAlert();
    // Keeps the plan's jump from `from` to where it stands now, at the time ridden.
    void noteSkip(double from);
    bool endRampTestIfStopped();

    // The intensity bounds of this ride: (step, low, high).
    struct IntensityBounds {
        double step, low, high;
    };
    IntensityBounds intensityBounds() const;
    // One second of the rider on the course: the grade and the corner limit read where each
    // sub-step begins (negative distances read as the start).
    void rideCourse(RidePhysics& physics, double power) const;
    // The text of a failure for the rider.
    static std::string describe(std::exception_ptr error);

    const WorkoutSchedule rideSchedule;
    const int rideFTP;
    TrainerService* trainerService;
    const VirtualSpeedEstimator riderModel;
    const std::optional<Route> course;
    const std::optional<CornerSpeed> cornerSpeed;
    RidePhysics rider;
    RidePhysics shadowRider;
    VirtualGears virtualGears;
    std::optional<double> heldDistance;
    BunchProvider bunch;
    KeepTogether keepTogether;
    std::optional<double> bandSpeed;
    const ShiftDifficultyProvider shiftDifficulty;
    const HillFeelProvider hillFeel;
    const std::optional<std::string> heartRateMonitor;
    bool sawHeartRate = false;
    int waitingCount = 0;
    const Clock& clock;
    const RecordSink onRecord;
    int cadenceDriftCount = 0;
    std::optional<int> targetCadence;
    std::optional<int> commandedWatts;
    std::optional<double> commandedGrade;
    bool isPaused = false;
    bool isAutoPaused = false;
    int stoppedCount = 0;
    int pedalCount = 0;
    const std::optional<RampTest> ramp;
    int rampStopCount = 0;
    std::optional<Date> tickTimestamp;
    std::optional<std::string> controlError;
    std::optional<Date> lastSample;
    std::optional<Date> invalidatedAt;
    SecondPower powerOfSecond;
    RideRecordLog rideRecords;
    std::vector<PlanSkip> skips;
    RideState rideState;
    // Last, so it ends first: its receiver calls into the engine.
    Subscription sampleSubscription;
};

} // namespace tarvik

#pragma pop_macro("emit")
