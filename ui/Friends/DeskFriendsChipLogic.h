#pragma once

#include "DeskFriendRow.h"
#include "social/friends/FriendsStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the friends chip of the top bar shows over the rider's friends store: up to three faces,
// riding friends first, and its title ("Friends", "Ana's riding", "3 riding").
class DeskFriendsChipLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QList<tarvik::DeskFriendRow> faces READ faces NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    explicit DeskFriendsChipLogic(QObject* parent = nullptr);

    FriendsStore* store() const { return friends.data(); }
    void setStore(FriendsStore* value);
    QList<DeskFriendRow> faces() const;
    QString title() const;

signals:
    void storeChanged();
    void changed();

private:
    QPointer<FriendsStore> friends;
};

} // namespace tarvik
