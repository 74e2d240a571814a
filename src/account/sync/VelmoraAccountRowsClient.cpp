/*
 * Turns the backend client's coroutines into calls that report through a completion. Each method
 * starts a task that owns copies of what it needs, awaits one backend call and then calls the
 * completion with a failure or a result. Exceptions from the backend are caught and handed over as
 * an exception pointer.
 */
#include "account/sync/VelmoraAccountRowsClient.h"

#include "foundation/qt/TaskHandle.h"

namespace tarvik {

VelmoraAccountRowsClient::VelmoraAccountRowsClient(std::shared_ptr<VelmoraClient> client, VelmoraSession session,
                                                   std::shared_ptr<const Clock> clock)
    : client(std::move(client)), session(std::move(session)), clock(std::move(clock))
{
}

void VelmoraAccountRowsClient::pushRows(std::string path, std::string editsKey, std::shared_ptr<KeyValueStore> store,
                                        std::vector<std::string> localIDs, RowBody body, PushCompletion completion)
{
    // The captures are copies, so the task does not touch `this` while it runs. The time is read
    // once, before the backend call begins.
    TaskHandle<>::start([backend = client, session = session, now = clock->now(), path = std::move(path),
                         editsKey = std::move(editsKey), store = std::move(store), localIDs = std::move(localIDs),
                         body = std::move(body), completion = std::move(completion)]() -> QCoro::Task<> {
        std::exception_ptr failure;
        VelmoraClient::RowsPush result = VelmoraClient::RowsPush::pushed;
        try {
            auto step1 = backend->pushRows(
                QString::fromStdString(path), editsKey, store, localIDs, session,
                [body](const std::string& id) { return body(id); }, now);
            result = co_await step1;
        } catch (...) {
            failure = std::current_exception();
        }
        // After an exception `result` still has its initial value and the outcome reads `done`, so
        // a completion must look at the failure first.
        const PushOutcome outcome = result == VelmoraClient::RowsPush::deferred     ? PushOutcome::deferred
                                    : result == VelmoraClient::RowsPush::conflicted ? PushOutcome::doneWithConflict
                                                                                    : PushOutcome::done;
        // Called outside the try block, so an exception thrown by the completion is not mistaken
        // for a failed push.
        completion(failure, outcome);
    });
}

void VelmoraAccountRowsClient::optionalGet(std::string path, GetCompletion completion)
{
    TaskHandle<>::start([backend = client, session = session, path = std::move(path),
                         completion = std::move(completion)]() -> QCoro::Task<> {
        std::exception_ptr failure;
        std::optional<std::string> text;
        try {
            auto step2 = backend->optionalGet(QString::fromStdString(path), session);
            const auto reply = co_await step2;
            // Without a reply both values stay empty, which lets the caller tell "nothing there"
            // from an error.
            if (reply)
                text = reply->body.toStdString();
        } catch (...) {
            failure = std::current_exception();
        }
        completion(failure, std::move(text));
    });
}

} // namespace tarvik
