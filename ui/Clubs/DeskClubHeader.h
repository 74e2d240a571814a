#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The shown club's header; all empty (no id) without clubs. `requests` counts the join requests
// a manager answers; `loaded` says its members have been read.
class DeskClubHeader {
    Q_GADGET
    QML_VALUE_TYPE(clubHeader)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(bool canManage MEMBER canManage CONSTANT)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(int requests MEMBER requests CONSTANT)
    Q_PROPERTY(bool loaded MEMBER loaded CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    QColor color;
    QString logo;
    QString line;
    bool canManage = false;
    QString code;
    int requests = 0;
    bool loaded = false;

    bool operator==(const DeskClubHeader&) const = default;
};

} // namespace tarvik
