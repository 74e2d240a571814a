#include "network/HttpConnection.h"

#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalBackend;
using localbackend::LocalFault;

// A connection to the local backend over HTTPS, timed by virtual time: the server's bytes are
// real, the deadline and the idle limit wait for the test's clock.
class HttpConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        backend = std::make_unique<LocalBackend>();
        QFile ca(QString::fromStdString(backend->caFile().string()));
        ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
        authorities = QSslCertificate::fromData(ca.readAll(), QSsl::Pem);
    }

    HttpConnection::Request to(const QString& path) const
    {
        HttpConnection::Request request;
        request.url = backend->url(path);
        request.extraCertificates = authorities;
        request.idleSeconds = 30;
        request.deadlineSeconds = 60;
        return request;
    }

    // Runs the network (never the virtual clock) until `done` holds; a 30 s guard of wall time
    // ends a hang.
    template<typename F>
    bool pumpUntil(F done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done();
    }

    // The exchange's result, once it has ended.
    using Outcome = std::shared_ptr<std::optional<HttpConnection::Result>>;
    Outcome start(HttpConnection::Request request)
    {
        auto out = std::make_shared<std::optional<HttpConnection::Result>>();
        TaskHandle<>::start([timing = scheduler, request, out]() -> QCoro::Task<> {
            auto sent = HttpConnection::exchange(timing, request);
            out->emplace(co_await sent);
        });
        return out;
    }
    HttpConnection::Result exchange(HttpConnection::Request request)
    {
        const auto out = start(std::move(request));
        EXPECT_TRUE(pumpUntil([&] { return out->has_value(); }));
        return out->value_or(HttpConnection::Result {});
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::unique_ptr<LocalBackend> backend;
    QList<QSslCertificate> authorities;
};

TEST_F(HttpConnectionTest, AnAnswerAndARedirectComeBackAsTheyAre)
{
    backend->route("GET", QStringLiteral("things/{id}"), [](localbackend::LocalRequest& request) {
        return localbackend::LocalResponse::of(Json {{"id", request.param("id")}});
    });
    const auto answered = exchange(to(QStringLiteral("things/a%20b?x=1")));
    EXPECT_EQ(answered.outcome, HttpConnection::Outcome::answered);
    EXPECT_EQ(answered.status, 200);
    EXPECT_EQ(answered.body, QByteArray(R"({"id":"a b"})"));

    // A redirect is handed back, never followed.
    backend->fail("GET", QStringLiteral("things/{id}"), LocalFault {.redirectTo = backend->url("things/elsewhere").toString()});
    backend->clearRequests();
    const auto redirected = exchange(to(QStringLiteral("things/c")));
    EXPECT_EQ(redirected.outcome, HttpConnection::Outcome::answered);
    EXPECT_EQ(redirected.status, 307);
    EXPECT_EQ(backend->requests().size(), 1u);
}

// An answer that keeps coming, one byte every few milliseconds, never waits long for its next
// byte; the deadline ends the exchange anyway, at its time on the scheduler. (The idle limit is
// set past the deadline here, so it is the deadline that ends it.)
TEST_F(HttpConnectionTest, ADrippingAnswerEndsAtTheDeadline)
{
    backend->fail("GET", QStringLiteral("v1/me"),
                  LocalFault {.status = 200, .body = Json {{"pad", std::string(4000, 'p')}}, .dripMilliseconds = 5});
    auto request = to(QStringLiteral("v1/me"));
    request.idleSeconds = 120;
    auto handle = start(request);
    for (int step = 0; step < 6; ++step) {
        const qint64 seen = backend->spoiltBytesSent();
        ASSERT_TRUE(pumpUntil([&] { return backend->spoiltBytesSent() > seen; }));
        ASSERT_FALSE(handle->has_value()) << "after " << step * 10 << " s";
        scheduler->advance(10);
    }
    ASSERT_TRUE(pumpUntil([&] { return handle->has_value(); }));
    const HttpConnection::Result& result = **handle;
    EXPECT_EQ(result.outcome, HttpConnection::Outcome::timedOut);
    EXPECT_EQ(result.error, QString::fromLatin1(HttpConnection::timedOutText));
    EXPECT_LT(backend->spoiltBytesSent(), 4000);
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

TEST_F(HttpConnectionTest, AnIdleAnswerEndsAtTheIdleLimit)
{
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.delayMilliseconds = 60000});
    auto handle = start(to(QStringLiteral("v1/me")));
    ASSERT_TRUE(pumpUntil([&] { return !backend->requests().empty(); }));
    scheduler->advance(29);
    QCoreApplication::processEvents();
    EXPECT_FALSE(handle->has_value());
    scheduler->advance(1);
    ASSERT_TRUE(pumpUntil([&] { return handle->has_value(); }));
    EXPECT_EQ((*handle)->outcome, HttpConnection::Outcome::timedOut);
}

// The header limit stops the read of an endless header at once: the server gets to send little
// more than the limit and what the connection holds in flight, never its 64 MiB.
TEST_F(HttpConnectionTest, AnEndlessHeaderStopsAtTheHeaderLimit)
{
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.endlessHeader = true});
    auto request = to(QStringLiteral("v1/me"));
    request.limits.headerBytes = 64 * 1024;
    const auto result = exchange(request);
    EXPECT_EQ(result.outcome, HttpConnection::Outcome::headerTooLarge);
    EXPECT_LT(backend->spoiltBytesSent(), LocalBackend::endlessHeaderLimit / 4);
}

TEST_F(HttpConnectionTest, ABodyOverItsLimitIsRefused)
{
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.status = 200, .paddedTo = 200 * 1024});
    auto request = to(QStringLiteral("v1/me"));
    request.limits.bodyBytes = 100 * 1024;
    EXPECT_EQ(exchange(request).outcome, HttpConnection::Outcome::bodyTooLarge);
    request.limits.bodyBytes = 300 * 1024;
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.status = 200, .paddedTo = 200 * 1024});
    const auto taken = exchange(request);
    EXPECT_EQ(taken.outcome, HttpConnection::Outcome::answered);
    EXPECT_NEAR(static_cast<double>(taken.body.size()), 200 * 1024, 64);
}

// A header value from elsewhere (a token in an answer) could add lines to the request: such a
// request is never sent.
TEST_F(HttpConnectionTest, AHeaderThatWouldSplitTheRequestIsNotSent)
{
    struct Case {
        QByteArray name;
        QByteArray value;
        bool sent;
    };
    const std::vector<Case> cases {
        {"Authorization", "Bearer abc", true},
        {"Authorization", "Bearer abc\r\nX-Injected: 1", false},
        {"X-Line", "a\nb", false},
        {"X-Nul", QByteArray("a\0b", 3), false},
        {"Bad:Name", "v", false},
    };
    for (const auto& c : cases) {
        auto request = to(QStringLiteral("v1/me"));
        request.headers.append(qMakePair(c.name, c.value));
        EXPECT_EQ(HttpConnection::requestBytes(request).has_value(), c.sent) << c.name.toStdString();
    }
    auto bad = to(QStringLiteral("v1/me"));
    bad.headers.append(qMakePair(QByteArray("X-Line"), QByteArray("a\r\nb")));
    backend->clearRequests();
    const auto refused = exchange(bad);
    EXPECT_EQ(refused.outcome, HttpConnection::Outcome::failed);
    EXPECT_TRUE(backend->requests().empty());
    const auto bytes = HttpConnection::requestBytes(to(QStringLiteral("v1/me")));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("GET /v1/me HTTP/1.1\r\nHost: 127.0.0.1:")) << bytes->toStdString();
    EXPECT_TRUE(bytes->endsWith("Connection: close\r\n\r\n"));
}

} // namespace
} // namespace tarvik
