/*
 * Queues usage events in memory and on disk and posts them in batches to an HTTPS endpoint. The
 * constructor loads the kept id and queue, then starts a timer; capture adds an event and saves,
 * and both the timer and a full batch go through flushSoon to flush. flush copies events from the
 * front of the queue into a request and removes that many only after a 2xx reply, so a failed send
 * keeps them. The sending flag allows one request at a time, and the shared alive flag tells a
 * resumed flush whether the client still exists.
 */
#include "diagnostics/live/AnalyticsClient.h"

#include "foundation/FailureNote.h"
#include "foundation/PrivateFiles.h"
#include "foundation/RegularFile.h"
#include "foundation/Uuid.h"
#include "foundation/qt/TaskHandle.h"

#include <QDateTime>

#include <cctype>
#include <fstream>
#include <sstream>
#include <limits>
#include <utility>

namespace tarvik {

namespace {

// A file that can't be read gives an empty string, which load turns into a new id or an empty
// queue.
std::string readText(const std::filesystem::path& file)
{
    // Only a regular file, read without blocking: anything else reads as nothing kept.
    std::error_code ignored;
    return RegularFile::read(file, std::numeric_limits<std::size_t>::max(), ignored).value_or(std::string());
}

// Written whole or not at all, readable by the rider's account only.
void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::error_code ec;
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    const auto temporary = file.parent_path() / (file.filename().string() + ".tmp");
    PrivateFiles::prepareFile(temporary, ec);
    if (ec)
        return;
    {
        // The inner block closes the stream before the rename. A failed write returns early and
        // leaves the previous file as it was.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out)
            return;
    }
    std::filesystem::rename(temporary, file, ec);
}

} // namespace

AnalyticsClient::AnalyticsClient(std::string projectToken, QUrl ingestion, std::filesystem::path folder,
                                 std::shared_ptr<UrlDataLoading> dataLoader, std::shared_ptr<Scheduler> workScheduler)
    : token(std::move(projectToken)), endpoint(std::move(ingestion)), storage(std::move(folder)), loader(std::move(dataLoader)),
      scheduler(std::move(workScheduler))
{
    load();
    timer = scheduler->every(flushSeconds, [this] { flushSoon(); });
}

AnalyticsClient::~AnalyticsClient()
{
    *alive = false;
}

void AnalyticsClient::load()
{
    std::error_code ec;
    PrivateFiles::createFolder(storage, ec);
    distinctID = readText(storage / "id");
    // A UUID's text is 36 characters with its hyphens. Only the length is checked, so an absent,
    // cut or padded id is replaced by a new one.
    if (distinctID.size() != 36) {
        distinctID = Uuid::random().toString();
        for (char& c : distinctID)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        writeText(storage / "id", distinctID);
    }
    try {
        const Json stored = Json::parse(readText(storage / "queue.json"));
        // Valid JSON of another kind, such as an object, leaves the queue as the empty array it
        // started as.
        if (stored.is_array())
            queue = stored;
    } catch (const std::exception&) {
        queue = Json::array(); // a damaged queue starts empty
    }
}

void AnalyticsClient::save() const
{
    writeText(storage / "queue.json", queue.dump());
}

void AnalyticsClient::capture(const std::string& event, Json properties)
{
    if (closed)
        return;
    if (!properties.is_object())
        properties = Json::object();
    // The event's own value wins over a registered property of the same key. The fixed properties
    // set after this loop overwrite both.
    for (const auto& [key, value] : superProperties) {
        if (!properties.contains(key))
            properties[key] = value;
    }
    properties["distinct_id"] = distinctID;
    properties["$process_person_profile"] = false;
    properties["$geoip_disable"] = true;
    properties["$lib"] = "tarvik";
    Json item = Json::object();
    item["event"] = event;
    item["properties"] = std::move(properties);
    // Seconds become whole milliseconds in UTC: 1700000000.25 is written as
    // "2023-11-14T22:13:20.250Z".
    item["timestamp"] = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(scheduler->now().unixSeconds() * 1000), Qt::UTC)
                            .toString(Qt::ISODateWithMs)
                            .toStdString();
    queue.push_back(std::move(item));
    // Drops from the front, where the oldest events are: 1001 queued events lose one.
    if (queue.size() > maxQueued)
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(queue.size() - maxQueued));
    save();
    // At 50 or more each capture asks for a send, not just the one that reaches 50; flushSoon
    // ignores it while a request is under way.
    if (queue.size() >= batchSize)
        flushSoon();
}

void AnalyticsClient::screen(const std::string& name)
{
    Json properties = Json::object();
    properties["$screen_name"] = name;
    capture("$screen", std::move(properties));
}

void AnalyticsClient::registerProperty(const std::string& key, const std::string& value) { superProperties[key] = value; }

void AnalyticsClient::unregisterProperty(const std::string& key) { superProperties.erase(key); }

void AnalyticsClient::close()
{
    // A request already under way runs on, but flush checks this flag after the reply and then
    // leaves the queue and its file alone.
    closed = true;
    timer.cancel();
}

void AnalyticsClient::flushSoon()
{
    if (sending || closed || queue.empty())
        return;
    TaskHandle<bool>::start([this, alive = alive]() -> QCoro::Task<bool> {
        auto sent = flush();
        const bool ok = co_await sent;
        co_return ok&&* alive;
    });
}

QCoro::Task<bool> AnalyticsClient::flush()
{
    // Checked before the other conditions, so an empty queue counts as success even on a closed
    // client.
    if (queue.empty())
        co_return true;
    // Usage data never travels in the clear.
    if (sending || closed || endpoint.scheme() != QLatin1String("https") || endpoint.host().isEmpty())
        co_return false;
    sending = true;
    // One call sends at most one batch: of 120 queued events 50 go now and 70 wait for a later
    // flush.
    const std::size_t count = std::min(batchSize, queue.size());
    Json body = Json::object();
    body["api_key"] = token;
    // The batch is a copy, so events captured while the reply is awaited don't change the request.
    body["batch"] = Json(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    HttpRequest request;
    request.url = endpoint;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = QByteArray::fromStdString(body.dump());
    request.timeoutSeconds = 30;
    // The coroutine keeps its own share of the flag, because the member is gone if the client is
    // destroyed during the wait.
    const auto guard = alive;
    bool ok = false;
    try {
        auto call = loader->data(std::move(request));
        const HttpReply reply = co_await call;
        ok = reply.status >= 200 && reply.status < 300;
    } catch (const std::exception&) {
        FailureNote::caughtOnce("send analytics");
        ok = false; // kept for the next try
    }
    // Must come before any member is touched: after destruction even resetting sending would write
    // to freed memory.
    if (!*guard)
        co_return false;
    sending = false;
    if (ok && !closed) {
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(std::min(count, queue.size())));
        save();
    }
    co_return ok;
}

} // namespace tarvik
