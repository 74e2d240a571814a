// Fuzz target: the analytics client's queue file as the next launch finds it. The client starts
// from whatever the file holds (a damaged one as empty), keeps its bound once it queues again,
// and posts its oldest batch as JSON to a server that takes it, whatever the file held.
#include "AnsweringLoader.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "diagnostics/live/AnalyticsClient.h"
#include "testing/ManualScheduler.h"

#include <QCoreApplication>

#include <fstream>
#include <memory>

namespace {

// The request bodies the server was given.
class TakingLoader final : public tarvik::UrlDataLoading {
public:
    QCoro::Task<tarvik::HttpReply> data(tarvik::HttpRequest request) override
    {
        bodies.push_back(request.body);
        co_return tarvik::HttpReply {QByteArray("{}"), 200};
    }
    std::vector<QByteArray> bodies;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    static int argc = 1;
    static char name[] = "fuzz_analytics_queue";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const fuzz::ScratchFolder folder("fuzz_analytics_queue");
    fuzz::FuzzInput input(data, size);
    const std::uint8_t steer = input.byte();
    const auto bytes = input.rest();
    {
        std::ofstream queue(folder.path() / "queue.json", std::ios::binary | std::ios::trunc);
        queue.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto loader = std::make_shared<TakingLoader>();
    const auto scheduler = std::make_shared<ManualScheduler>();
    AnalyticsClient client("phc_fuzz", QUrl(QStringLiteral("https://analytics.example/batch")), folder.path(), loader, scheduler);
    if (steer & 1) {
        client.capture("fuzz_event");
        if (client.queued() > AnalyticsClient::maxQueued)
            fuzz::fail("the queue passes its bound once the client queues again");
    }
    // A full batch may have gone on its own as the event was queued.
    const std::size_t before = client.queued();
    const std::size_t posted = loader->bodies.size();
    fuzz::settle(client.flush());
    if (before > 0) {
        if (loader->bodies.size() != posted + 1)
            fuzz::fail("a queue with events posts no batch");
        try {
            const QByteArray& sent = loader->bodies.back();
            const Json body = json::decode(std::string_view(sent.constData(), static_cast<std::size_t>(sent.size())));
            if (!body.is_object() || !body.contains("batch") || !body["batch"].is_array() || body["batch"].size() > AnalyticsClient::batchSize)
                fuzz::fail("a batch is not the ingestion's shape");
        } catch (const Error&) {
            fuzz::fail("a batch is not JSON");
        }
        if (client.queued() != before - std::min(before, AnalyticsClient::batchSize))
            fuzz::fail("a batch the server took stays queued");
    }
    client.close();
    return 0;
}
