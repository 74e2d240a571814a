#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <QDateTime>

#include <functional>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The rider's own data on the local backend beyond the profile: the FTP history uploads, the
// ride-social preferences and the row collections "v1/me/training-zones", "v1/me/workouts" and
// "v1/me/scheduled-workouts" (one row per id, PUT and DELETE per row, GET of all). Kept in the
// state's "accountData" member, per user id.
//
// A row write that carries "updatedAt" (a change the client sends again after a failure) is
// refused with 409 when the stored row was changed later; fresh writes always win. A body that is
// not an object is refused with 400, one larger than `maxRowBytes` with 413.
class LocalAccountData {
public:
    static constexpr int maxRowBytes = 256 * 1024;

    explicit LocalAccountData(LocalBackend& backend) : backend(backend) {}

    static void install(LocalBackend& backend);

    // The rows of one collection ("training-zones", "workouts", "scheduled-workouts") of a user,
    // keyed by id; each row holds its body and "updatedAt" (ISO text of the backend's clock).
    Json& rows(const std::string& userID, const std::string& collection);
    // Sets a stored row as if written at `at` (tests: a newer change made elsewhere).
    void putRow(const std::string& userID, const std::string& collection, const std::string& id, Json body,
                const QDateTime& at);
    // Gives the user an FTP history on the server (empty), as accounts that keep one have.
    void enableFTPHistory(const std::string& userID);

    // What the backend takes as now (the system clock unless a test sets one).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };

private:
    LocalBackend& backend;
};

} // namespace tarvik::localbackend
