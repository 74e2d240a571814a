#pragma once

#include "DeskFriendRideRow.h"
#include "social/friends/FriendsStore.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace tarvik {

// The ride history of one friend, loaded through the friends store when shown and again when
// the signed-in account changes. A reply that belongs to an earlier load or account is dropped.
// Any failure shows one fixed sentence, never the failure itself.
class DeskFriendHistoryLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString friendID READ friendID WRITE setFriendID NOTIFY friendIDChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The rides as their rows show them, in the backend's order.
    Q_PROPERTY(QList<tarvik::DeskFriendRideRow> rides READ rides NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)

public:
    explicit DeskFriendHistoryLogic(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    FriendsStore* store() const { return friends.data(); }
    void setStore(FriendsStore* value);
    QString friendID() const { return person; }
    void setFriendID(const QString& value);
    bool loading() const { return !failure && !list; }
    QString error() const { return failure.value_or(QString()); }
    QList<DeskFriendRideRow> rides() const { return list.value_or(QList<DeskFriendRideRow>()); }
    bool empty() const { return !failure && list && list->isEmpty(); }

signals:
    void storeChanged();
    void friendIDChanged();
    void changed();

private:
    void reload();
    QCoro::Task<> load(std::int64_t run);

    QPointer<FriendsStore> friends;
    QString person;
    std::optional<QList<DeskFriendRideRow>> list;
    std::optional<QString> failure;
    std::int64_t runs = 0;
    bool complete = false;
};

} // namespace tarvik
