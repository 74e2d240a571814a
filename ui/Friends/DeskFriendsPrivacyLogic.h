#pragma once

#include "DeskFriendRideRow.h"
#include "DeskFriendRow.h"
#include "DeskFriendsPrivacyFlags.h"
#include "foundation/CancelToken.h"
#include "social/friends/FriendsStore.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// The privacy page of the settings over the rider's friends store: the ten sharing flags, the
// examples of what a friend sees under them (rebuilt on every flag change, before the save ends),
// the notice, the rider's invite code and the friends to remove. It keeps no flag of its own;
// each change is one store save. When shown it loads the flags, then the friends, then the code.
class DeskFriendsPrivacyLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    // The moment the examples call "your last ride"; unset, a day before the store's now.
    Q_PROPERTY(QDateTime lastRideAt READ lastRideAt WRITE setLastRideAt NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The ten flags by wire name.
    Q_PROPERTY(tarvik::DeskFriendsPrivacyFlags flags READ flags NOTIFY changed)
    // The failed save, else the failed read; empty when neither. Retry only until flags loaded.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    // The example friend during a ride and between rides, and the example ride.
    Q_PROPERTY(tarvik::DeskFriendRow previewRiding READ previewRiding NOTIFY changed)
    Q_PROPERTY(tarvik::DeskFriendRow previewIdle READ previewIdle NOTIFY changed)
    Q_PROPERTY(tarvik::DeskFriendRideRow previewRide READ previewRide NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskFriendRow> friends READ friendsList NOTIFY changed)
    Q_PROPERTY(QString inviteShown READ inviteShown NOTIFY changed)
    Q_PROPERTY(bool hasInviteCode READ hasInviteCode NOTIFY changed)

public:
    explicit DeskFriendsPrivacyLogic(QObject* parent = nullptr);
    ~DeskFriendsPrivacyLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    FriendsStore* store() const { return friendsStore.data(); }
    void setStore(FriendsStore* value);
    QDateTime lastRideAt() const { return lastRide; }
    void setLastRideAt(const QDateTime& value);
    bool signedIn() const;
    bool loaded() const;
    DeskFriendsPrivacyFlags flags() const;
    QString notice() const;
    bool canRetry() const;
    DeskFriendRow previewRiding() const;
    DeskFriendRow previewIdle() const;
    DeskFriendRideRow previewRide() const;
    QList<DeskFriendRow> friendsList() const;
    QString inviteShown() const;
    bool hasInviteCode() const;

    // Saves one flag by wire name; nothing while the flags have not loaded.
    Q_INVOKABLE void setFlag(const QString& field, bool value);
    // The click on a checkbox's text: the opposite of the flag's current value.
    Q_INVOKABLE void flip(const QString& field);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void resetCode();
    Q_INVOKABLE void remove(const QString& friendID);

signals:
    void storeChanged();
    void changed();

private:
    void restart();
    QCoro::Task<> appear(CancelToken token);
    QCoro::Task<> loadFlags();
    Date lastRideDate() const;

    QPointer<FriendsStore> friendsStore;
    QDateTime lastRide;
    std::optional<QString> loadFailure;
    bool complete = false;
    CancelSource running;
};

} // namespace tarvik
