#pragma once

#include "DeskSignUpButtonRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The special event's hero on the events page; no id while none passes the filter.
class DeskEventHero {
    Q_GADGET
    QML_VALUE_TYPE(eventHero)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString blurb MEMBER blurb CONSTANT)
    Q_PROPERTY(QString going MEMBER going CONSTANT)
    Q_PROPERTY(QString routeID MEMBER routeID CONSTANT)
    Q_PROPERTY(tarvik::DeskSignUpButtonRow action MEMBER action CONSTANT)

public:
    QString id;
    QString title;
    QString eyebrow;
    QString blurb;
    QString going;
    QString routeID;
    DeskSignUpButtonRow action;

    bool operator==(const DeskEventHero&) const = default;
};

} // namespace tarvik
