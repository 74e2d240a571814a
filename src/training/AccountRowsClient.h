#pragma once

#include "foundation/Json.h"
#include "foundation/KeyValueStore.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the account sync of local rows needs of the account backend client, bound to one signed-in
// session. The live one wraps VelmoraClient and VelmoraSession and runs its requests on the main
// thread; each operation reports once, on the main thread, through its completion.
class AccountRowsClient {
public:
    enum class PushOutcome {
        done,
        // Done, and at least one row was answered 409.
        doneWithConflict,
        // A request failed in a way worth retrying; its edit is queued again and nothing more was sent.
        deferred,
    };

    // The body of a row write, or none to delete the row.
    using RowBody = std::function<std::optional<Json>(const std::string& id)>;
    // `failure` is set when the operation failed; the value means nothing then.
    using PushCompletion = std::function<void(std::exception_ptr failure, PushOutcome outcome)>;
    using GetCompletion = std::function<void(std::exception_ptr failure, std::optional<std::string> body)>;

    virtual ~AccountRowsClient() = default;

    // Sends every pending edit of the ledger under `editsKey` in `store` to `path` + "/" + the
    // escaped id, oldest first: a PUT of body(id) or, without a body, a DELETE. A ledger that
    // belongs to no or another account first takes the session's account and notes `localIDs` as
    // edits. Fails on 401, other request errors and ledger read or write failures.
    virtual void pushRows(std::string path, std::string editsKey, std::shared_ptr<KeyValueStore> store,
                          std::vector<std::string> localIDs, RowBody body, PushCompletion completion) = 0;

    // GET of `path`: none when the backend answers 404, the body for a 2xx answer; fails otherwise.
    virtual void optionalGet(std::string path, GetCompletion completion) = 0;
};

} // namespace tarvik
