#pragma once

#include "FuzzInput.h"
#include "account/client/UrlDataLoading.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/Error.h"

#include <QByteArray>
#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace tarvik::fuzz {

// A server that gives every request the same answer, at once: a client call over it runs to its
// end without an event loop. A call that keeps asking is stopped (as a lost connection would) and
// counted, so the target can tell a client that never ends from one that merely retries.
class AnsweringLoader final : public UrlDataLoading {
public:
    static constexpr int requestLimit = 200;

    HttpReply answer;
    int requests = 0;

    QCoro::Task<HttpReply> data(HttpRequest request) override
    {
        if (++requests > requestLimit)
            throw VelmoraTransportError("the fuzz server stops answering");
        // A copy each time: the task's result is moved from what co_return names, which left every
        // request after the first with an empty body.
        HttpReply reply = answer;
        co_return reply;
    }
};

// The statuses a server answers with, picked by one byte: mostly success, then each refusal the
// clients tell apart.
inline int answerStatus(std::uint8_t pick)
{
    static constexpr int statuses[] = {200, 200, 200, 200, 201, 204, 400, 401, 403, 404, 409, 413, 429, 500, 502};
    return statuses[pick % (sizeof statuses / sizeof statuses[0])];
}

// Whether an exception other than an Error is a refusal the client means to give.
using Refusal = bool (*)(const std::exception&);

namespace detail {
template<class T>
QCoro::Task<> settle(QCoro::Task<T> call, bool* finished, std::exception_ptr* escaped, Refusal refusal,
                     std::exception_ptr* refused)
{
    try {
        co_await std::move(call);
    } catch (const Error&) {
        // fallback: a refusal the client names
        *refused = std::current_exception();
    } catch (const std::exception& other) {
        if (!refusal || !refusal(other))
            *escaped = std::current_exception();
        else
            *refused = std::current_exception();
    } catch (...) {
        *escaped = std::current_exception();
    }
    *finished = true;
}
} // namespace detail

// Runs a client call to its end over an AnsweringLoader. Refusals are Errors (or what `refusal`
// accepts); anything else escapes. A call still waiting when every answer is in hangs on a
// server that said its last. Gives the refusal, or none when the call came back.
template<class T>
std::exception_ptr settle(QCoro::Task<T> call, Refusal refusal = nullptr)
{
    bool finished = false;
    std::exception_ptr escaped;
    std::exception_ptr refused;
    auto settled = detail::settle(std::move(call), &finished, &escaped, refusal, &refused);
    if (!finished)
        fail("a call still waits after the server answered");
    if (escaped)
        std::rethrow_exception(escaped); // stops the run: the client let something else through
    return refused;
}

// One run of a target over an AnsweringLoader: the input's first byte picks the call, the next the
// status the server answers with, the rest its body. `call(which, loader)` makes the call.
template<class Call>
int answerOnce(const std::uint8_t* data, std::size_t size, Call call)
{
    static int argc = 1;
    static char name[] = "fuzz_answers";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    FuzzInput input(data, size);
    const std::uint8_t which = input.byte();
    const auto loader = std::make_shared<AnsweringLoader>();
    loader->answer.status = answerStatus(input.byte());
    const auto body = input.rest();
    loader->answer.body = QByteArray(reinterpret_cast<const char*>(body.data()), static_cast<qsizetype>(body.size()));
    call(which, loader);
    if (loader->requests > AnsweringLoader::requestLimit)
        fail("a call keeps asking a server that repeats its answer");
    return 0;
}

} // namespace tarvik::fuzz
