#pragma once

// Qt first: moc reads the standard headers only after Qt's own.
#include <QObject>

#include "foundation/qt/BackgroundWork.h"
#include "ride/recording/outbox/AppleHealthWriter.h"

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class AppleHealthStoring;
class KeyValueStore;
class RideHistoryRepository;

// The writer of finished rides into a health store: a queue of rides still to write, a ledger of
// the last 2000 written and a count of failed writes per ride, all in the rider's store, and
// passes that write the queue one ride at a time (a ride failing five times is dropped). This
// desktop has no health store, so the app constructs none; a build with one gives it its store.
// Main thread only; `changed` on every real change of the observed fields.
class StoreAppleHealthWriter : public QObject, public AppleHealthWriter {
    Q_OBJECT

public:
    static constexpr const char* enabledKey = "apple_health_enabled_v1";
    static constexpr const char* queueKey = "apple_health_queue_v1";
    static constexpr const char* writtenKey = "apple_health_written_v1";
    static constexpr const char* attemptsKey = "apple_health_attempts_v1";
    static constexpr std::size_t ledgerLimit = 2000;
    static constexpr int attemptLimit = 5;

    // Starts from the stored on/off choice and the store's access, then refreshes the counts.
    // `runner` reads ride files off the main thread.
    StoreAppleHealthWriter(std::shared_ptr<AppleHealthStoring> health, std::shared_ptr<RideHistoryRepository> history,
                           std::shared_ptr<KeyValueStore> store, BackgroundRunner runner = threadPoolRunner(),
                           QObject* parent = nullptr);

    bool isEnabled() const { return enabled; }
    bool hasAccess() const { return access; }
    bool isEnabling() const { return enabling; }
    bool isRetrying() const { return retrying; }
    int pendingCount() const { return pending; }
    int pastRideCount() const { return pastRides; }
    const std::optional<std::string>& writingID() const { return writing; }
    const std::optional<std::string>& lastError() const { return failure; }

    void refresh();
    QCoro::Task<> setEnabled(bool on);
    QCoro::Task<> addPastRides();
    QCoro::Task<> retryPending() override;
    void enqueue(const std::string& rideID) override;
    bool isWritten(const std::string& rideID) const;
    bool isPending(const std::string& rideID) const;

    static std::string deniedText();

signals:
    void changed();

private:
    std::vector<std::string> pastRideIDs() const;
    void report(const std::string& text);
    void saveQueue(const std::vector<std::string>& ids);
    QCoro::Task<> write(std::string rideID);
    void failed(const std::string& rideID, const std::exception& error);
    void remove(const std::string& rideID);
    void markWritten(const std::string& rideID);
    void saveAttempts(const std::map<std::string, int>& attempts);
    std::vector<std::string> queue() const;
    std::vector<std::string> ledger() const;
    std::map<std::string, int> attempts() const;
    int pastRideCountOrZero() const;

    template<class T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        emit changed();
    }

    std::shared_ptr<AppleHealthStoring> health;
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<KeyValueStore> store;
    BackgroundRunner runner;
    bool enabled = false;
    bool access = false;
    bool enabling = false;
    bool retrying = false;
    int pending = 0;
    int pastRides = 0;
    std::optional<std::string> writing;
    int ledgerVersion = 0;
    std::optional<std::string> failure;
};

} // namespace tarvik
