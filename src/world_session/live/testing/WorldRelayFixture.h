#pragma once

#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalWorldRelay.h"
#include "world_session/live/URLWorldSocket.h"
#include "world_session/live/WorldSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvik {

// The local backend with its world relay on loopback, virtual time for the sessions, and the
// relay's clock tied to it, so ages and offsets are exact.
class WorldRelayTest : public ::testing::Test {
protected:
    WorldRelayTest() : clock(Date::fromUnix(1700000000))
    {
        relay().clock = [this] { return clock.now().unixSeconds() * 1000; };
    }

    localbackend::LocalWorldRelay& relay() { return backend.get<localbackend::LocalWorldRelay>(); }

    // A signed-in rider's token, with a display name on the account.
    std::string token(const std::string& email, const std::string& name)
    {
        auto& accounts = backend.get<localbackend::LocalAccounts>();
        const Json session = accounts.newSession(email);
        accounts.user(session["userID"].get<std::string>())["profile"]["name"] = name;
        return session["token"].get<std::string>();
    }

    WorldSession::MakeSocket factory()
    {
        const QSslConfiguration tls = URLWorldSocket::tls(backend.caFile());
        return [tls](const WorldUpgradeRequest& request) { return std::make_unique<URLWorldSocket>(request, tls); };
    }

    std::unique_ptr<WorldSession> session()
    {
        return std::make_unique<WorldSession>(backend.baseURL(), factory(), clock);
    }

    // Runs the event loop (real sockets) until `done`, for at most 20 s of wall time.
    template<class F>
    bool wait(F done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return done();
    }

    // Moves virtual time in half-second steps, letting the sockets deliver between them.
    void pump(double seconds)
    {
        for (double left = seconds; left > 1e-9; left -= 0.5) {
            clock.advance(std::min(0.5, left));
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // The application comes before the backend: TLS needs it.
    struct ApplicationFirst {
        ApplicationFirst() { testApplication(); }
    } application;
    localbackend::LocalBackend backend;
    ManualScheduler clock;
};

} // namespace tarvik
