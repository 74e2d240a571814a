#pragma once

#include "social/friends/FriendsStore.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace tarvik {

// The rider's friends store as the friends views name it in QML (`required property FriendsStore
// store`); the app model makes the store, QML never does.
struct DeskFriendsStoreType {
    Q_GADGET
    QML_FOREIGN(tarvik::FriendsStore)
    QML_NAMED_ELEMENT(FriendsStore)
    QML_UNCREATABLE("The friends store comes from the rider's app model.")
};

} // namespace tarvik
