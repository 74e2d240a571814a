#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// The top bar's avatar as the root view sees it, for the rider arrival to land on: the avatar
// publishes itself, and its bounds are given in the root view's coordinates (`space`), followed
// as the avatar or anything between it and the space moves or is resized. The first avatar
// published is kept until it is withdrawn or goes; `bounds` is null while none is. Main thread.
class RiderHomeAvatarKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* space READ space WRITE setSpace NOTIFY spaceChanged)
    // A rect, or null.
    Q_PROPERTY(QVariant bounds READ bounds NOTIFY boundsChanged)

public:
    explicit RiderHomeAvatarKey(QObject* parent = nullptr);
    ~RiderHomeAvatarKey() override;

    QQuickItem* space() const { return spaceItem; }
    void setSpace(QQuickItem* value);
    QVariant bounds() const;
    const std::optional<QRectF>& rect() const { return shown; }

    Q_INVOKABLE void publish(QQuickItem* avatar);
    // Only the avatar that is kept withdraws it.
    Q_INVOKABLE void withdraw(QQuickItem* avatar);

signals:
    void spaceChanged();
    void boundsChanged();

private:
    void follow();
    void measure();

    QPointer<QQuickItem> spaceItem;
    QPointer<QQuickItem> avatarItem;
    std::optional<QRectF> shown;
    QList<QMetaObject::Connection> watching;
};

} // namespace tarvik
