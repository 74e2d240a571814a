#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancelToken.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// The phone sign-in block's one running sign-in: started when the block comes on screen (with
// this computer's host name as the device), stopped when it goes. Shows only what the session
// publishes: the link, or the error.
class DesktopPhoneSignInLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* sync READ syncObject WRITE setSyncObject NOTIFY syncChanged)
    Q_PROPERTY(QString link READ link NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // "code", "placeholder" or "spinner".
    Q_PROPERTY(QString tile READ tile NOTIFY stateChanged)

public:
    explicit DesktopPhoneSignInLogic(QObject* parent = nullptr);
    ~DesktopPhoneSignInLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    // The name sent as the device: the host name, or "computer" when there is none.
    static QString deviceName();
    static QString tileFor(const QString& link, const QString& error);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

signals:
    void syncChanged();
    void stateChanged();

private:
    QObject* syncObject() const { return sync.data(); }
    void setSyncObject(QObject* object);
    QString link() const;
    QString error() const;
    QString tile() const { return tileFor(link(), error()); }

    QPointer<VelmoraRideSync> sync;
    std::optional<CancelSource> running;
    bool complete = false;
    QList<QMetaObject::Connection> followed;
};

} // namespace tarvik
