#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RiderAccounts;

// The menu bar's commands. They never change pages themselves: an item that leads into the main
// window first asks for it (`openWindow("main")`), then posts the notification the home page
// answers or calls the rider accounts. The help items open public pages or the feedback window.
class DesktopCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* accounts READ accountsObject WRITE setAccountsObject NOTIFY accountsChanged)
    // "New Workout": only while a rider is open.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    // "Switch Profile…" and "Add Account…".
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY changed)

public:
    explicit DesktopCommands(QObject* parent = nullptr);

    QObject* accountsObject() const;
    void setAccountsObject(QObject* value);
    bool canCreate() const;
    bool canSwitch() const;

    Q_INVOKABLE void newWorkout();
    Q_INVOKABLE void settings();
    Q_INVOKABLE void switchProfile();
    Q_INVOKABLE void addAccount();
    Q_INVOKABLE void help();
    Q_INVOKABLE void feedback();
    Q_INVOKABLE void email();
    Q_INVOKABLE void privacy();

signals:
    void accountsChanged();
    void changed();
    // Opens the window of that identifier ("main", "feedback") or brings it forward.
    void openWindow(const QString& identifier);
    // A public page or mail link for the system's default handler.
    void openLink(const QUrl& url);

private:
    void followRide();
    // A public page of the Help menu, where this desktop has a browser for it.
    void openPage(const QUrl& url);

    QPointer<RiderAccounts> riders;
    QMetaObject::Connection rideStatus;
};

} // namespace tarvik
