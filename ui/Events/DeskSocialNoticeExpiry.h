#pragma once

#include "foundation/ScheduledWork.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskSocial;

// The time of the text a page's notice shows, tied to the page: a text gets its full time from
// when it shows, a different text starts its own, and the page going cancels it, so a reason that
// came while the rider was elsewhere waits to be seen.
class DeskSocialNoticeExpiry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The lists whose notice shows; anything else (a stand-in) expires nothing.
    Q_PROPERTY(QObject* social READ social WRITE setSocial NOTIFY socialChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit DeskSocialNoticeExpiry(QObject* parent = nullptr);

    QObject* social() const;
    void setSocial(QObject* value);
    QString text() const { return shown; }
    void setText(const QString& value);

signals:
    void socialChanged();
    void textChanged();

private:
    void restart();

    QPointer<DeskSocial> lists;
    QString shown;
    ScheduledWork expiry;
};

} // namespace tarvik
