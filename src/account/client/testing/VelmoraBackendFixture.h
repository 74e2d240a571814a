#pragma once

// The account client against the local backend: a real HTTPS server in this process, trusted
// through its own CA only.

#include "account/client/NetworkDataLoader.h"
#include "account/client/VelmoraClient.h"
#include "foundation/qt/testing/TestApplication.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalActivities.h"
#include "localbackend/LocalBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>

namespace tarvik::testing_support {

// Runs the event loop, and with it the network, until `done` holds; whether it does. A guard of
// 30 s of wall time ends a test that would hang (never an assertion on time).
template<typename F>
bool runUntil(F done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// As runUntil, for a model on virtual time: each round runs the events (for at most
// `sliceMilliseconds` of them) and then the scheduler's due work. The answer that ended the wait
// is the one given: asked again, a condition that only held for a moment (a list reloading)
// would fail a wait that succeeded.
template<typename Scheduler, typename F>
bool pumpUntil(Scheduler& scheduler, F done, int sliceMilliseconds = 20)
{
    QElapsedTimer guard;
    guard.start();
    bool met = done();
    while (!met && guard.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMilliseconds);
        scheduler.runDue();
        met = done();
    }
    return met;
}

// Runs the event loop until `task` ends (`runUntil`); its value, or its exception rethrown.
template<typename T>
T await(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
    auto runner = [](QCoro::Task<T> inner, std::optional<T>* out, std::exception_ptr* error, bool* finished) -> QCoro::Task<> {
        try {
            out->emplace(co_await inner);
        } catch (...) {
            *error = std::current_exception();
        }
        *finished = true;
    };
    auto running = runner(std::move(task), &value, &failure, &done);
    if (!runUntil([&done] { return done; }))
        throw std::runtime_error("the task did not end");
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

inline void await(QCoro::Task<> task)
{
    auto wrapped = [](QCoro::Task<> inner) -> QCoro::Task<bool> {
        co_await inner;
        co_return true;
    };
    await(wrapped(std::move(task)));
}

// The sync error an awaited task fails with; fails the test when it ends otherwise.
template<typename T>
std::optional<VelmoraSyncError> syncErrorOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const VelmoraSyncError& error) {
        return error;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "failed otherwise: " << error.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "did not fail";
    return std::nullopt;
}

class VelmoraBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        backend = std::make_unique<localbackend::LocalBackend>();
        loader = std::make_shared<NetworkDataLoader>(
            NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string())));
        client = std::make_shared<VelmoraClient>(backend->baseURL(), loader);
    }

    localbackend::LocalAccounts& accounts() const { return backend->get<localbackend::LocalAccounts>(); }
    localbackend::LocalActivities& activities() const { return backend->get<localbackend::LocalActivities>(); }

    // A session the backend knows for `email`.
    VelmoraSession sessionFor(const std::string& email) const
    {
        const Json made = accounts().newSession(email);
        return {made["token"], made["userID"], made["email"]};
    }

    std::unique_ptr<localbackend::LocalBackend> backend;
    std::shared_ptr<NetworkDataLoader> loader;
    std::shared_ptr<VelmoraClient> client;
};

} // namespace tarvik::testing_support
