#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraFriendsClient.h"
#include "foundation/CancelToken.h"
#include "foundation/Scheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "social/Friend.h"
#include "social/FriendInvite.h"
#include "social/FriendRequests.h"
#include "social/FriendRide.h"
#include "social/FriendSuggestion.h"
#include "social/RideSocialPreferences.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class VelmoraRideSync;

// The rider's friends, requests both ways, suggested riders, own invite code and sharing flags,
// kept in step with the account backend. One per opened rider, main thread only. It never mixes
// accounts: when the signed-in account changes everything is dropped, the generation goes up and
// replies still under way are not applied. Failures are texts (`errorText`), never throws,
// except `rides(of:)`. Every observed field notifies only on a real change.
class FriendsStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ridingCount READ ridingCount NOTIFY friendsChanged)
    Q_PROPERTY(QString inviteCode READ inviteCodeText NOTIFY inviteCodeChanged)
    Q_PROPERTY(bool preferencesLoaded READ preferencesLoaded NOTIFY preferencesLoadedChanged)
    Q_PROPERTY(QString errorText READ errorTextValue NOTIFY errorTextChanged)
    Q_PROPERTY(qint64 accountGeneration READ accountGeneration NOTIFY accountGenerationChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)

public:
    enum class Relation { you, friend_, requested, incoming, none };

    // Installs the account-change hook on `sync` (replacing any earlier one). `scheduler` gives
    // the sleeps of the refresh loops.
    FriendsStore(VelmoraClient client, std::shared_ptr<VelmoraRideSync> sync, std::shared_ptr<Scheduler> scheduler,
                 QObject* parent = nullptr);
    ~FriendsStore() override;

    const std::vector<Friend>& friends() const { return friendList; }
    const FriendRequests& requests() const { return pending; }
    const RideSocialPreferences& preferences() const { return visible; }
    const RideSocialPreferences& confirmedPreferences() const { return confirmed; }
    const std::vector<FriendSuggestion>& suggestions() const { return suggested; }
    const std::optional<std::string>& inviteCode() const { return code; }
    const std::set<std::string>& requested() const { return asked; }
    bool preferencesLoaded() const { return loaded; }
    std::int64_t accountGeneration() const { return generation; }
    VelmoraRideSync& sync() const { return *accountSync; }
    bool signedIn() const;

    // Friends riding now; paused ones are not counted.
    int ridingCount() const;
    std::set<std::string> friendIDs() const;
    // The failed preference save, else the failed read; none when neither.
    std::optional<std::string> errorText() const { return saveError ? saveError : readError; }

    // The clock of the refresh loops, for views that wait on the store's time.
    const std::shared_ptr<Scheduler>& clock() const { return scheduler; }

    // Told the visible ride-with-others flag after each flag change and each load.
    std::function<void(bool)> rideWithOthersDidChange;

    // Reads (FriendsStore.cpp).
    // Friends and requests side by side; signed out, a reset.
    QCoro::Task<> refresh();
    Relation relation(const std::string& personID) const;
    // Throws VelmoraSyncError disconnected signed out, accountChanged when the account changed
    // meanwhile; the call's own failures pass on.
    QCoro::Task<std::vector<FriendRide>> rides(std::string friendID);
    QCoro::Task<> loadSuggestions(std::optional<Date> since);
    // Refresh, suggestions, 15 s, suggestions again: riders met on the ride just ended.
    QCoro::Task<> loadSuggestionsAfterRide(Date since, CancelToken token);
    // Refreshes now and then every 30 s (`open`) or 60 s until the token is cancelled.
    QCoro::Task<> keepFresh(bool open, CancelToken token);

    // Changes (FriendsStoreChanges.cpp).
    QCoro::Task<> add(std::string personID);
    QCoro::Task<> accept(std::string personID);
    QCoro::Task<> drop(std::string personID);
    QCoro::Task<> remove(std::string friendID);
    QCoro::Task<FriendInvite::Outcome> addCode(std::string typed);
    QCoro::Task<> loadInviteCode(bool reset);
    QCoro::Task<> loadPreferences();
    // Shows the flag at once and saves it alone, after the saves before it; a failure reads the
    // flag back (or rolls it back to the confirmed value). Returns when this save has ended.
    QCoro::Task<> set(RideSocialPreferences::Flag flag, std::string field, bool value);

    // QML face: fire and forget.
    Q_INVOKABLE void refreshNow();
    Q_INVOKABLE void sendRequest(const QString& personID);
    Q_INVOKABLE void acceptRequest(const QString& personID);
    Q_INVOKABLE void removeFriend(const QString& friendID);
    Q_INVOKABLE void setFlag(const QString& field, bool value);

signals:
    void friendsChanged();
    void requestsChanged();
    void suggestionsChanged();
    void inviteCodeChanged();
    void requestedChanged();
    void preferencesChanged();
    void preferencesLoadedChanged();
    void errorTextChanged();
    void accountGenerationChanged();
    void signedInChanged();
    // Another account signed in, or the rider signed out: views with state of their own start
    // afresh. A refresh while signed out resets the store without it.
    void accountChanged();

private:
    void reset();
    // The reply of work started with `kept` at `atGeneration` may be applied.
    bool stillCurrent(const VelmoraSession& kept, std::int64_t atGeneration) const;
    // Clears or sets the read error, unless the generation moved.
    void settleRead(std::int64_t atGeneration, const std::optional<std::string>& failure);
    void setFriends(std::vector<Friend> value);
    void setRequests(FriendRequests value);
    void setSuggestions(std::vector<FriendSuggestion> value);
    void setInviteCode(std::optional<std::string> value);
    void setVisible(RideSocialPreferences value);
    void setLoaded(bool value);
    void setReadError(std::optional<std::string> value);
    void setSaveError(std::optional<std::string> value);
    void tellRideWithOthers();
    static bool order(const Friend& a, const Friend& b);
    QCoro::Task<> runSave(std::optional<TaskHandle<>> predecessor, RideSocialPreferences::Flag flag,
                          std::string field, bool value, VelmoraSession kept, std::int64_t atGeneration,
                          std::int64_t revision);

    QString inviteCodeText() const { return code ? QString::fromStdString(*code) : QString(); }
    QString errorTextValue() const;

    std::vector<Friend> friendList;
    FriendRequests pending;
    RideSocialPreferences visible;
    std::vector<FriendSuggestion> suggested;
    std::optional<std::string> code;
    std::set<std::string> asked;
    std::optional<std::string> readError;
    std::optional<std::string> saveError;
    bool loaded = false;
    RideSocialPreferences confirmed;
    std::int64_t generation = 0;
    std::optional<TaskHandle<>> saving;
    std::int64_t preferenceRevision = 0;
    std::map<std::string, std::int64_t> fieldRevisions;
    std::set<std::string> sending;
    VelmoraFriendsClient client;
    std::shared_ptr<VelmoraRideSync> accountSync;
    std::shared_ptr<Scheduler> scheduler;
    bool lastSignedIn = false;
};

} // namespace tarvik
