#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

class AppUpdater;
class DesktopAppDelegate;
class RiderAccounts;
struct DeskUpdatesPage;

// The Updates page over the app's one updater: the last install's outcome, the running version,
// the status with the download's progress and the one action (check now, or restart to install a
// ready update that nothing holds back). Everything follows the updater's phase and last install;
// the page keeps no state of its own.
class DesktopUpdatesLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The app's updater (`DeskUpdates.updater`); none shows that updates are unavailable.
    Q_PROPERTY(QObject* updater READ updaterObject WRITE setUpdaterObject NOTIFY updaterChanged)
    // The process's rider accounts: what holds an install back when no app delegate says it.
    Q_PROPERTY(QObject* accounts READ accountsObject WRITE setAccountsObject NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    // "install", "check" or "" for none.
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    Q_PROPERTY(QString actionHelp READ actionHelp NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The progress as assistive tools tell it: whole percent, halves away from zero ("40%").
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)

public:
    explicit DesktopUpdatesLogic(QObject* parent = nullptr);
    ~DesktopUpdatesLogic() override;

    // Where the page finds the delegate when none is given: the engine's "appDelegate".
    void classBegin() override {}
    void componentComplete() override;
    void setDelegate(DesktopAppDelegate* value);

    QObject* updaterObject() const;
    void setUpdaterObject(QObject* value);
    QObject* accountsObject() const;
    void setAccountsObject(QObject* value);

    QString notice() const;
    QString version() const;
    QString status() const;
    QString footer() const;
    QString action() const;
    QString actionTitle() const;
    bool actionEnabled() const;
    QString actionHelp() const;
    bool hasProgress() const;
    double progress() const;
    QString progressText() const;

    // The action button: starts a check, or asks for the restart that installs the ready update.
    Q_INVOKABLE void act();
    // The notice's "OK": forgets the last install's outcome.
    Q_INVOKABLE void dismissNotice();

signals:
    void updaterChanged();
    void changed();

private:
    DeskUpdatesPage page() const;
    void followRide();

    QPointer<AppUpdater> current;
    QPointer<RiderAccounts> riders;
    QPointer<DesktopAppDelegate> delegate;
    QMetaObject::Connection phaseWatch;
    QMetaObject::Connection installWatch;
    QMetaObject::Connection rideWatch;
};

} // namespace tarvik
