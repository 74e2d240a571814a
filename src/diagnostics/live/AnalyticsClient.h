#pragma once

#include "account/client/UrlDataLoading.h"
#include "foundation/Json.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace tarvik {

// Our own small product-analytics client: events are queued in its folder (so a restart or a
// failed upload loses nothing) and posted in batches over HTTPS to the ingestion endpoint every
// 30 s, or sooner once a batch is full. Events carry an anonymous id of this client's own (kept
// in its folder, so deleting the folder forgets it), never a person profile, and ask the service
// not to look up a place from the address. The queue is bounded; the oldest events go first.
// Main thread only.
class AnalyticsClient {
public:
    static constexpr std::size_t batchSize = 50;
    static constexpr std::size_t maxQueued = 1000;
    static constexpr double flushSeconds = 30;

    // `endpoint` must be https; anything else sends nothing.
    AnalyticsClient(std::string token, QUrl endpoint, std::filesystem::path folder, std::shared_ptr<UrlDataLoading> loader,
                    std::shared_ptr<Scheduler> scheduler);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    void capture(const std::string& event, Json properties = Json::object());
    void screen(const std::string& name);
    void registerProperty(const std::string& key, const std::string& value);
    void unregisterProperty(const std::string& key);

    // Posts the oldest batch; true when the server took it (or nothing was queued).
    QCoro::Task<bool> flush();
    // Stops the timer; nothing more is sent.
    void close();

    std::size_t queued() const { return queue.size(); }
    const std::filesystem::path& folder() const { return storage; }
    const std::string& anonymousID() const { return distinctID; }

private:
    void load();
    void save() const;
    void flushSoon();

    const std::string token;
    const QUrl endpoint;
    const std::filesystem::path storage;
    std::shared_ptr<UrlDataLoading> loader;
    std::shared_ptr<Scheduler> scheduler;
    std::map<std::string, std::string> superProperties;
    Json queue = Json::array();
    std::string distinctID;
    bool sending = false;
    bool closed = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ScheduledWork timer;
};

} // namespace tarvik
