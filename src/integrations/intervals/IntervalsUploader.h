#pragma once

#include "diagnostics/UsageAnalytics.h"
#include "foundation/Clock.h"
#include "foundation/KeyValueStore.h"
#include "integrations/VelmoraIntegrationExport.h"
#include "integrations/intervals/IntervalsUploadFlight.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class VelmoraClient;
class VelmoraRideSync;

// The Intervals.icu upload queue of one rider: kept rides wait in "intervals_upload_queue_v1"
// until the account backend holds them as activities, then the backend is asked to forward each
// to Intervals.icu once; a ride leaves the queue when the backend reports it uploaded, when it
// is gone from the history or when Intervals.icu refuses it for good. Failed sends are retried
// with a backoff of 60 s doubling up to an hour: no pass the app starts by itself (a kept ride, a
// wake, the network coming back, the periodic sync) sends a ride before its backoff has passed,
// so a flapping network costs the service nothing more. Only the queue is stored. Main thread only.
class IntervalsUploader final : public RideUploadCoordinating {
public:
    static constexpr const char* queueKey = "intervals_upload_queue_v1";

    IntervalsUploader(LocalIntervalsIcuRepository repository, std::shared_ptr<RideHistoryRepository> history,
                      std::shared_ptr<KeyValueStore> store, std::shared_ptr<VelmoraRideSync> sync,
                      std::shared_ptr<VelmoraClient> client, std::shared_ptr<const Clock> clock);
    ~IntervalsUploader() override;

    const std::optional<std::string>& lastError() const { return failure; }
    bool isRetrying() const { return retrying; }

    bool isConnected() const override;
    RideState state(const std::string& rideID) const override;
    std::optional<std::string> activityURL(const std::string& rideID) const override;
    std::string uploadedText(const std::string& rideID) const override;
    std::optional<Date> uploadedAt(const std::string& rideID) const;
    std::optional<std::string> foundSource(const std::string& rideID) const;

    // Skips simulated rides, rides while automatic upload is off and rides already uploaded or
    // queued; throws (after reporting) when the queue cannot be read or written.
    void enqueue(const std::string& rideID) override;
    // A run the rider asked for that uploads to the account first when needed, whatever the
    // rides' backoff.
    QCoro::Task<> retryPending();
    // immediate: rides already on their way to the account, each after its backoff; periodic:
    // rides the account already holds, each after its backoff; asked: as immediate, whatever the
    // backoff.
    QCoro::Task<> retryPending(RideSendRun run) override;
    // One ride now, whatever its backoff; its failure reaches the caller.
    QCoro::Task<> upload(std::string rideID) override;
    // Refreshes a ride's export state from the backend; never fails.
    QCoro::Task<> reconcile(std::string rideID) override;

    // The rides waiting, in order (damaged data reads as none, reported).
    std::vector<std::string> pendingIDs();

    // Told of every change of the queue's state, the rides' states and the last error.
    std::function<void()> changed;
    // Told how each send of a ride ended ("upload_result" for "intervals"); a ride still on its
    // way to the account or a cancelled send tells nothing.
    std::shared_ptr<UsageAnalytics> analytics = UsageAnalytics::none();

private:
    enum class Step { push, follow, ready };
    struct Failures {
        std::int64_t count = 0;
        Date retryAt;
    };

    QCoro::Task<> drain(Step step, bool waitsOutBackoff);
    QCoro::Task<> send(std::string rideID, Step step);
    QCoro::Task<> body(std::string rideID, Step step);
    void remove(const std::string& rideID);
    void report(const std::string& message);
    void setRetrying(bool value);
    void setState(const std::string& rideID, std::optional<RideState> value);
    void notify() const
    {
        if (changed)
            changed();
    }

    LocalIntervalsIcuRepository repository;
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<KeyValueStore> store;
    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<const Clock> clock;
    std::map<std::string, VelmoraIntegrationExport> exports;
    std::map<std::string, RideState> states;
    std::map<std::string, std::shared_ptr<IntervalsUploadFlight>> requests;
    // Ends the runs and sends of a destroyed uploader at their next step.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::map<std::string, Failures> failures;
    std::optional<std::string> failure;
    bool retrying = false;
    bool ticking = false;
};

} // namespace tarvik
