#pragma once

#include "foundation/CancelToken.h"

#include "social/friends/FriendsStore.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Keeps a friends store fresh while the view that holds it is on screen: suggestions first,
// then the friends at once and every 60 seconds (30 while `open`, the friends panel's pace).
// Leaving the screen, or another store, ends it.
class DeskFriendsRefresh : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)

public:
    explicit DeskFriendsRefresh(QObject* parent = nullptr);
    ~DeskFriendsRefresh() override;

    void classBegin() override {}
    void componentComplete() override;

    FriendsStore* store() const { return friends.data(); }
    void setStore(FriendsStore* value);
    bool open() const { return panelOpen; }
    void setOpen(bool value);

signals:
    void storeChanged();
    void openChanged();

private:
    void restart();

    QPointer<FriendsStore> friends;
    bool panelOpen = false;
    bool complete = false;
    CancelSource running;
};

} // namespace tarvik
