#pragma once

#include "desktop/DeskModalCenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;
class RiderAccounts;
struct RiderProfile;
class VelmoraRideSync;

// The account page's state and actions over the open rider: the one failure text and the notice
// it shows with the sync's own error, the power cells and the metric being edited, the account
// card (sign-out, deletion asked twice) and the card of this computer's profile (PIN, removal).
// Every lasting change goes through the account session or the rider accounts. Main thread only.
class DesktopAccountLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY appModelChanged)
    Q_PROPERTY(QObject* riders READ ridersObject WRITE setRiders NOTIFY ridersChanged)
    // The page's own dialog host, for where no window hosts its dialogs.
    Q_PROPERTY(tarvik::DeskModalCenter* ownModal READ ownModal CONSTANT)

    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The page's text, else the sync's last error; empty: no notice.
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    // "signInAgain", "tryAgain" or "none".
    Q_PROPERTY(QString errorAction READ errorAction NOTIFY noticeChanged)

    Q_PROPERTY(QString displayName READ displayName NOTIFY profileChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY profileChanged)
    Q_PROPERTY(QString profileLine READ profileLine NOTIFY profileChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY noticeChanged)
    Q_PROPERTY(QString email READ email NOTIFY noticeChanged)

    Q_PROPERTY(QString weightValue READ weightValue NOTIFY profileChanged)
    Q_PROPERTY(QString weightUnit READ weightUnit CONSTANT)
    Q_PROPERTY(QString ftpValue READ ftpValue NOTIFY profileChanged)
    Q_PROPERTY(QString maxHeartRateValue READ maxHeartRateValue NOTIFY profileChanged)
    // "", "weight", "ftp" or "maxHeartRate".
    Q_PROPERTY(QString editingMetric READ editingMetric NOTIFY editingMetricChanged)
    Q_PROPERTY(QString editingMetricTitle READ editingMetricTitle NOTIFY editingMetricChanged)

    // Sign-in, sign-out and deletion wait while the ride is active or being saved.
    Q_PROPERTY(bool accountActionsEnabled READ accountActionsEnabled NOTIFY rideChanged)
    Q_PROPERTY(bool isSigningOut READ isSigningOut NOTIFY flagsChanged)
    Q_PROPERTY(bool isRequestingDeletion READ isRequestingDeletion NOTIFY flagsChanged)
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation NOTIFY flagsChanged)
    Q_PROPERTY(bool showingDeleteEmailNotice READ showingDeleteEmailNotice NOTIFY flagsChanged)
    Q_PROPERTY(QString deletionNote READ deletionNote NOTIFY flagsChanged)

    Q_PROPERTY(bool hasRider READ hasRider NOTIFY riderChanged)
    Q_PROPERTY(QString riderID READ riderID NOTIFY riderChanged)
    Q_PROPERTY(bool ridersEnabled READ ridersEnabled NOTIFY riderChanged)
    Q_PROPERTY(bool hasPIN READ hasPIN NOTIFY riderChanged)
    Q_PROPERTY(QString pinNote READ pinNote NOTIFY riderChanged)
    Q_PROPERTY(QString pinButton READ pinButton NOTIFY riderChanged)
    Q_PROPERTY(bool editingPIN READ editingPIN NOTIFY flagsChanged)
    Q_PROPERTY(bool confirmingRemoval READ confirmingRemoval NOTIFY flagsChanged)
    Q_PROPERTY(bool isRemoving READ isRemoving NOTIFY flagsChanged)
    Q_PROPERTY(QString removalNote READ removalNote NOTIFY flagsChanged)
    Q_PROPERTY(QString removalTitle READ removalTitle NOTIFY riderChanged)
    // Counted when the confirmation opens.
    Q_PROPERTY(QString removalMessage READ removalMessage NOTIFY flagsChanged)

public:
    static constexpr const char* signOutFailedText =
        "Could not revoke this session. Check your connection and try signing out again.";

    explicit DesktopAccountLogic(QObject* parent = nullptr);

    AppModel* appModel() const;
    void setAppModel(AppModel* value);
    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    DeskModalCenter* ownModal() { return &modalCenter; }
    QObject* ridersObject() const;
    void setRiders(QObject* value);

    QString errorText() const { return error ? QString::fromStdString(*error) : QString(); }
    QString noticeText() const;
    QString errorAction() const;
    QString displayName() const;
    QString initials() const;
    QString profileLine() const;
    bool signedIn() const;
    QString email() const;
    QString weightValue() const;
    static QString weightUnit();
    QString ftpValue() const;
    QString maxHeartRateValue() const;
    QString editingMetric() const { return metric; }
    QString editingMetricTitle() const;
    bool accountActionsEnabled() const;
    bool isSigningOut() const { return signingOut; }
    bool isRequestingDeletion() const { return requestingDeletion; }
    bool showingDeleteConfirmation() const { return deleteConfirmation; }
    bool showingDeleteEmailNotice() const { return deleteEmailNotice; }
    QString deletionNote() const;
    bool hasRider() const;
    QString riderID() const;
    bool ridersEnabled() const;
    bool hasPIN() const;
    QString pinNote() const;
    QString pinButton() const;
    bool editingPIN() const { return pinSheet; }
    bool confirmingRemoval() const { return removalConfirmation; }
    bool isRemoving() const { return removing; }
    QString removalNote() const;
    QString removalTitle() const;
    QString removalMessage() const { return QString::fromStdString(pendingMessage); }

    // What an editor or card reports: a failure text, or none after a success.
    Q_INVOKABLE void report(bool failed, const QString& text);
    // The same cell again closes its editor; another cell replaces it.
    Q_INVOKABLE void toggleMetric(const QString& name);
    Q_INVOKABLE void closeMetric();
    Q_INVOKABLE void tryAgain();

    Q_INVOKABLE void signOut();
    Q_INVOKABLE void askDeletion();
    Q_INVOKABLE void keepAccount();
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void closeDeletionNotice();

    Q_INVOKABLE void removePIN();
    Q_INVOKABLE void setEditingPIN(bool value);
    Q_INVOKABLE void askRemoval();
    Q_INVOKABLE void keepProfile();
    Q_INVOKABLE void confirmRemoval();

signals:
    void appModelChanged();
    void ridersChanged();
    void errorChanged();
    void noticeChanged();
    void profileChanged();
    void editingMetricChanged();
    void rideChanged();
    void flagsChanged();
    void riderChanged();

private:
    const RiderProfile* namedRider() const;
    void setError(std::optional<std::string> value);
    void setFlag(bool& flag, bool value);
    void requestDeletion();
    VelmoraRideSync* sync() const;

    QPointer<AppModel> model;
    QPointer<RiderAccounts> accounts;
    QList<QMetaObject::Connection> modelConnections;
    QList<QMetaObject::Connection> riderConnections;
    std::optional<std::string> error;
    QString metric;
    bool signingOut = false;
    bool requestingDeletion = false;
    bool deleteConfirmation = false;
    bool deleteEmailNotice = false;
    bool pinSheet = false;
    bool removalConfirmation = false;
    bool removing = false;
    std::string pendingMessage;
    DeskModalCenter modalCenter;
};

} // namespace tarvik
