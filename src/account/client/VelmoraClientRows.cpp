/*
 * Sends a rider's local row changes to the account one request at a time, oldest edit first, and
 * keeps a stored ledger of what is still owed. A push works from a snapshot of the ledger, while
 * each answer is written back through a fresh read, so edits noted during a request are kept. An
 * accepted, conflicting or refused row leaves the pending edits and the loop goes on. A lost
 * connection or a retryable status marks the edit as queued and ends the push.
 */
#include "account/client/VelmoraClient.h"

#include "account/client/VelmoraTransportError.h"
#include "foundation/KeyValueStoreJson.h"
#include "training/AccountEdits.h"
#include "training/InternetDate.h"

#include <algorithm>

namespace tarvik {

namespace {

enum class Settle { accepted, conflict, refused };

// The edit is changed only while it is still the one that was sent: a newer local change must
// stay pending for the next push.
void settle(const std::string& id, const AccountEdits::Edit& sent, Settle how, const std::string& key,
            KeyValueStore& store)
{
    AccountEdits ledger = readJSON<AccountEdits>(store, key).value_or(AccountEdits {});
    const auto it = ledger.edits.find(id);
    // The time identifies the edit: if the row was noted again at 7 while the edit from 5 was on
    // its way, 7 differs from 5 and nothing is written.
    if (it == ledger.edits.end() || it->second.at != sent.at)
        return;
    ledger.edits.erase(it);
    // A refused row stops being pending but is remembered, so the ledger still tells it apart from
    // a row the account has.
    if (how == Settle::refused)
        ledger.localOnly.insert(id);
    writeJSON(store, key, ledger);
}

void requeue(const std::string& id, const AccountEdits::Edit& sent, const std::string& key, KeyValueStore& store)
{
    AccountEdits ledger = readJSON<AccountEdits>(store, key).value_or(AccountEdits {});
    const auto it = ledger.edits.find(id);
    if (it == ledger.edits.end() || it->second.at != sent.at)
        return;
    // The time stays that of the original change, because the retry reports it to the backend as
    // updatedAt.
    it->second.queued = true;
    writeJSON(store, key, ledger);
}

// Statuses that end a push with the edit kept. 403 and 404 belong here too, while 400, 409 and 413
// concern the single row and are settled.
bool worthRetrying(int status)
{
    return status == 403 || status == 404 || status == 408 || status == 429 || status >= 500;
}

} // namespace

QString VelmoraClient::pathComponent(const std::string& id)
{
    // The path characters (unreserved, sub-delims, ":" and "@") stay; "/" does not.
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(id), "!$&'()*+,;=:@");
    if (encoded.isEmpty() && !id.empty())
        return QString::fromStdString(id);
    return QString::fromLatin1(encoded);
}

QCoro::Task<> VelmoraClient::updateRideSocialPreferences(Json flags, VelmoraSession session) const
{
    auto call = send(QStringLiteral("v1/me/ride-social-preferences"), "PATCH", session, flags);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<VelmoraClient::RowsPush> VelmoraClient::pushRows(QString path, std::string editsKey,
                                                             std::shared_ptr<KeyValueStore> store,
                                                             std::vector<std::string> localIDs, VelmoraSession session,
                                                             RowBody body, Date now) const
{
    std::optional<AccountEdits> stored = readJSON<AccountEdits>(*store, editsKey);
    AccountEdits ledger = stored.value_or(AccountEdits {});
    // A new ledger, or one bound to another account, is bound to this one, and each local row
    // without an edit gets one at the given time. Edits already there, deletes included, stay and
    // go to the new account.
    if (!stored || ledger.account != session.userID) {
        ledger.account = session.userID;
        for (const auto& id : localIDs)
            if (!ledger.edits.contains(id))
                ledger.edits.emplace(id, AccountEdits::Edit {now, false});
        writeJSON(*store, editsKey, ledger);
    }

    std::vector<std::pair<std::string, AccountEdits::Edit>> pending(ledger.edits.begin(), ledger.edits.end());
    // Edits with equal times keep the order they have in the ledger.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.second.at < b.second.at; });

    bool conflict = false;
    for (const auto& [id, edit] : pending) {
        const QString target = path + u'/' + pathComponent(id);
        // A row without a body no longer exists locally, so its edit is sent as a DELETE.
        std::optional<Json> row = body(id);
        QueryItems query;
        // Only a change that was put off tells its time. A PUT carries it in the body; a DELETE
        // has no body and carries it in the query.
        if (edit.queued) {
            const std::string at = InternetDate::withFractionalSeconds(edit.at);
            if (row)
                (*row)["updatedAt"] = at;
            else
                query.emplace_back(QStringLiteral("updatedAt"), QString::fromStdString(at));
        }
        Reply reply;
        bool transportFailed = false;
        try {
            auto call = row ? send(target, "PUT", session, std::move(row))
                            : send(target, "DELETE", session, std::nullopt, std::nullopt, std::move(query));
            reply = co_await call;
        } catch (const VelmoraTransportError&) {
            // reported: a lost connection is its own outcome, handled below.
            transportFailed = true;
        }
        if (transportFailed || worthRetrying(reply.status)) {
            requeue(id, edit, editsKey, *store);
            co_return RowsPush::deferred;
        }
        // Thrown before the ledger is touched, so this edit stays pending as it was; rows settled
        // earlier in the loop stay settled.
        if (reply.status == 401)
            throw VelmoraSyncError::of(VelmoraSyncError::Kind::unauthorized);
        const bool refused = reply.status == 400 || reply.status == 413;
        if (reply.status == 409)
            conflict = true;
        settle(id, edit, refused ? Settle::refused : reply.status == 409 ? Settle::conflict : Settle::accepted, editsKey,
               *store);
    }
    co_return conflict ? RowsPush::conflicted : RowsPush::pushed;
}

} // namespace tarvik
