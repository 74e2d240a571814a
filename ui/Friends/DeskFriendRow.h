#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct FriendFace;

// A friend, or the other rider of a friend request, as a row of the friends views shows them
// (`FriendFace`).
class DeskFriendRow {
    Q_GADGET
    QML_VALUE_TYPE(friendRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool riding MEMBER riding CONSTANT)
    Q_PROPERTY(QString statusLine MEMBER statusLine CONSTANT)
    Q_PROPERTY(bool sharesHistory MEMBER sharesHistory CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    QString status;
    bool riding = false;
    QString statusLine;
    bool sharesHistory = false;

    bool operator==(const DeskFriendRow&) const = default;

    static DeskFriendRow of(const FriendFace& face);
};

} // namespace tarvik
