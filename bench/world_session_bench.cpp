// The shared world's hot paths: reading and folding one relay update of 200 riders (the relay
// sends the whole course session in "hello" and one "pos" per rider and second), one second of a
// full room on the main thread, and a soak of 50 riders publishing four times a second against
// the local relay on loopback.
#include "testing/ManualScheduler.h"
#include "foundation/qt/LiveScheduler.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldRelay.h"
#include "world_session/WorldMessage.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/URLWorldSocket.h"
#include "world_session/live/WorldSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvik;

std::string hello(int riders)
{
    std::string text = R"({"t":"hello","proto":1,"you":1,"rookie":false,"now":1700000000000,"riders":[)";
    for (int i = 0; i < riders; ++i) {
        const std::string id = std::to_string(i + 2);
        text += (i ? "," : "") + std::string(R"({"id":)") + id + R"(,"name":"Rider )" + id + R"(","d":)" + std::to_string(100.0 + i * 3.25) + R"(,"v":8.25,"c":88,"p":false,"country":"DE","wkg":3.4,"userId":"u)" + id + R"(","rookie":false,"slot":)" + id + R"(,"w":false})";
    }
    return text + "]}";
}

std::string position(int id)
{
    return R"({"t":"pos","id":)" + std::to_string(id) + R"(,"d":1234.5,"v":8.25,"c":88,"p":false,"country":"DE","wkg":3.4,"at":1700000000000})";
}

void decodeHello(benchmark::State& state)
{
    const std::string text = hello(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(WorldMessageDecoder::decode(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(decodeHello)->Unit(benchmark::kMicrosecond);

// Decoding and folding into the session's riders, names, countries, efforts and slots.
void foldHello(benchmark::State& state)
{
    ManualScheduler clock(Date::fromUnix(1700000000));
    WorldSession session(
        QUrl("https://127.0.0.1/"), [](const WorldUpgradeRequest&) { return nullptr; }, clock);
    const std::string text = hello(200);
    for (auto _ : state)
        session.handle(text);
    if (session.riders().size() != 200)
        state.SkipWithError("the hello was not folded");
}
BENCHMARK(foldHello)->Unit(benchmark::kMicrosecond);

// One second of positions: a "pos" from each of 200 riders.
void foldPositions(benchmark::State& state)
{
    ManualScheduler clock(Date::fromUnix(1700000000));
    WorldSession session(
        QUrl("https://127.0.0.1/"), [](const WorldUpgradeRequest&) { return nullptr; }, clock);
    session.handle(hello(200));
    std::vector<std::string> frames;
    for (int i = 0; i < 200; ++i)
        frames.push_back(position(i + 2));
    for (auto _ : state) {
        for (const std::string& f : frames)
            session.handle(f);
    }
}
BENCHMARK(foldPositions)->Unit(benchmark::kMicrosecond);

// A ride the social tick reads but never joins: the tick only hands over the world's copy.
class StillRide final : public SocialRide {
public:
    View view() const override { return {}; }
    std::optional<std::string> takeRestoredEventID() override { return std::nullopt; }
    void hold(double) override {}
    void place(double) override {}
    void release() override {}
    void setBunch(Bunch) override {}
    void setOnRideSecond(std::function<void()>) override {}
};

// One second of a full room (the rider cap) on the main thread: a "pos" from each of 1,000
// riders, spread over the second, the two social ticks with the world's copy each makes, and the
// four refreshes of the nearby riders list. "coreShare" is the share of one core it costs; the
// socket's own reading is not in it.
void fullRoomSecond(benchmark::State& state)
{
    const int riders = static_cast<int>(WorldSession::maxRiders);
    ManualScheduler clock(Date::fromUnix(1700000000));
    StillRide ride;
    RideSocial::Inputs in;
    in.ride = &ride;
    RideSocial social(
        std::move(in), QUrl("https://127.0.0.1/"), [](const WorldUpgradeRequest&) { return nullptr; },
        clock);
    std::size_t copied = 0;
    QObject::connect(&social, &RideSocial::worldChanged, [&] { copied += social.worldSnapshot().worldRiders.size(); });
    social.session().handle(hello(riders));
    std::vector<std::string> frames;
    for (int i = 0; i < riders; ++i)
        frames.push_back(position(i + 2));
    std::size_t rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < riders; ++i) {
            clock.advance(1.0 / riders);
            social.session().handle(frames[static_cast<std::size_t>(i)]);
            if ((i + 1) % (riders / 4) == 0)
                rows += social.nearbyRows(std::nullopt, 1234, std::string("NL"), 3.0, std::nullopt, clock.now()).size();
            if ((i + 1) % (riders / 2) == 0)
                social.tick();
        }
    }
    if (social.session().riders().size() != static_cast<std::size_t>(riders) || copied == 0 || rows == 0)
        state.SkipWithError("the room was not folded");
    state.counters["coreShare"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(fullRoomSecond)->Unit(benchmark::kMillisecond);

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "world_session_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

// The thousand positions of that second through the local relay on loopback, over TLS. The relay
// runs on this thread too, so "coreShare" holds its writing as well as the session's reading: an
// upper bound of what the socket adds.
void fullRoomSecondOverLoopback(benchmark::State& state)
{
    application();
    localbackend::LocalBackend backend;
    ManualScheduler clock(Date::fromUnix(1700000000));
    const QSslConfiguration tls = URLWorldSocket::tls(backend.caFile());
    WorldSession session(
        backend.baseURL(),
        [tls](const WorldUpgradeRequest& r) { return std::make_unique<URLWorldSocket>(r, tls); }, clock);
    const Json s = backend.get<localbackend::LocalAccounts>().newSession("full@room");
    session.connect("full", s["token"].get<std::string>());
    const auto settle = [](const std::function<bool()>& done) {
        QElapsedTimer wall;
        wall.start();
        while (!done() && wall.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    };
    if (!settle([&] { return session.isConnected(); })) {
        state.SkipWithError("no connection to the local relay");
        return;
    }
    int handled = 0;
    QObject::connect(&session, &WorldSession::ridersChanged, [&handled] { ++handled; });
    auto& relay = backend.get<localbackend::LocalWorldRelay>();
    const int riders = static_cast<int>(WorldSession::maxRiders);
    std::vector<std::string> frames;
    for (int i = 0; i < riders; ++i)
        frames.push_back(position(1000 + i));
    for (auto _ : state) {
        const int target = handled + riders;
        for (const std::string& f : frames)
            relay.sendRaw("full", f);
        if (!settle([&] { return handled >= target; })) {
            state.SkipWithError("the relay's frames did not all arrive");
            break;
        }
    }
    if (session.riders().size() != static_cast<std::size_t>(riders))
        state.SkipWithError("the room was not full");
    state.counters["coreShare"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    session.disconnect();
}
BENCHMARK(fullRoomSecondOverLoopback)->Unit(benchmark::kMillisecond);

// 50 riders on one course for three seconds of wall time; stops by itself.
void soakFiftyRiders(benchmark::State& state)
{
    application();
    for (auto _ : state) {
        localbackend::LocalBackend backend;
        LiveScheduler scheduler;
        const QSslConfiguration tls = URLWorldSocket::tls(backend.caFile());
        std::vector<std::unique_ptr<WorldSession>> riders;
        for (int i = 0; i < 50; ++i) {
            auto session = std::make_unique<WorldSession>(
                backend.baseURL(),
                [tls](const WorldUpgradeRequest& r) { return std::make_unique<URLWorldSocket>(r, tls); }, scheduler);
            const Json s = backend.get<localbackend::LocalAccounts>().newSession("r" + std::to_string(i) + "@soak");
            session->connect("soak", s["token"].get<std::string>());
            riders.push_back(std::move(session));
        }
        QElapsedTimer wall;
        wall.start();
        double distance = 0;
        int published = 0;
        while (wall.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            distance += 0.05;
            for (auto& r : riders)
                published += r->publish(distance, 8, 90, false, std::string("NL"), 3.0, false);
        }
        std::size_t seen = 0;
        for (auto& r : riders)
            seen += r->riders().size();
        state.counters["published"] = published;
        state.counters["publishedPerSecond"] = published / (wall.elapsed() / 1000.0);
        state.counters["ridersSeenEach"] = static_cast<double>(seen) / riders.size();
        for (auto& r : riders)
            r->disconnect();
    }
}
BENCHMARK(soakFiftyRiders)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
