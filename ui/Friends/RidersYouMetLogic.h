#pragma once

#include "DeskRiderMetRow.h"
#include "foundation/CancelToken.h"
#include "social/friends/FriendsStore.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The riders met on the ride just finished, offered as friends: while on screen it loads the
// store's suggestions since the ride's start (again 15 s later, when the backend knows more) and
// gives each rider card its control by how the rider relates to that person. Shown only while
// signed in with at least one suggestion. Leaving the screen, another store or another start
// ends the load. Main thread only.
class RidersYouMetLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    // The start of the finished ride.
    Q_PROPERTY(QDateTime since READ since WRITE setSince NOTIFY sinceChanged)
    Q_PROPERTY(bool shows READ shows NOTIFY cardsChanged)
    // The riders met in the backend's order, each with how they relate to the rider.
    Q_PROPERTY(QList<tarvik::DeskRiderMetRow> cards READ cards NOTIFY cardsChanged)

public:
    explicit RidersYouMetLogic(QObject* parent = nullptr);
    ~RidersYouMetLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    FriendsStore* store() const { return friends.data(); }
    void setStore(FriendsStore* value);
    QDateTime since() const { return start; }
    void setSince(const QDateTime& value);
    bool shows() const;
    QList<DeskRiderMetRow> cards() const;

    // "Add friend" and "Accept": the store's own work, which outlives this screen.
    Q_INVOKABLE void add(const QString& personID);
    Q_INVOKABLE void accept(const QString& personID);

signals:
    void storeChanged();
    void sinceChanged();
    void cardsChanged();

private:
    void restart();

    QPointer<FriendsStore> friends;
    QDateTime start;
    bool complete = false;
    CancelSource running;
};

} // namespace tarvik
