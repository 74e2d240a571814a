#pragma once

#include "DeskSignInStage.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancelToken.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

class VelmoraWebSignIn;

// The sign-in page's own state over one account session: which way in it started last, the task
// of that sign-in (cancelled by "Cancel" and when the page goes), the texts that follow the
// session's state, and the invite gate's actions. Everything else the page shows is the session's.
class DesktopSignInLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sync READ syncObject WRITE setSyncObject NOTIFY syncChanged)
    // "apple", "google", "email", "review" or "" before the first start.
    Q_PROPERTY(QString provider READ provider NOTIFY providerChanged)
    // Other riders are on this computer: a browser sign-in opens in a private window.
    Q_PROPERTY(bool privateSession MEMBER privateSession NOTIFY privateSessionChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY stateChanged)
    Q_PROPERTY(bool connecting READ connecting NOTIFY stateChanged)
    // "Cancel" shows under the provider buttons: a browser sign-in is under way.
    Q_PROPERTY(bool cancelShown READ cancelShown NOTIFY stateChanged)
    // "review", "linkSent" or "email": the e-mail form's state.
    Q_PROPERTY(QString form READ form NOTIFY stateChanged)
    Q_PROPERTY(QString reviewEmail READ reviewEmail NOTIFY stateChanged)
    Q_PROPERTY(QString linkEmail READ linkEmail NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool waitsForInvite READ waitsForInvite NOTIFY stateChanged)
    Q_PROPERTY(QString inviteEmail READ inviteEmail NOTIFY stateChanged)
    Q_PROPERTY(bool waitlisted READ waitlisted NOTIFY stateChanged)
    Q_PROPERTY(bool accessBusy READ accessBusy NOTIFY stateChanged)
    Q_PROPERTY(QString joinTitle READ joinTitle NOTIFY stateChanged)
    Q_PROPERTY(QString checkTitle READ checkTitle NOTIFY stateChanged)
    Q_PROPERTY(QString accessError READ accessError NOTIFY stateChanged)

public:
    explicit DesktopSignInLogic(QObject* parent = nullptr);
    ~DesktopSignInLogic() override;

    VelmoraRideSync* session() const { return sync.data(); }

    // The ways in.
    Q_INVOKABLE void social(const QString& provider);
    Q_INVOKABLE void sendLink(const QString& email);
    Q_INVOKABLE void signInWithReviewCode(const QString& code);
    Q_INVOKABLE void cancel();
    // "Use a different email" in review mode (the address and the error go) and after a link.
    Q_INVOKABLE void leaveReview();
    Q_INVOKABLE void cancelLink();
    // The invite gate's buttons.
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void checkAccess();
    Q_INVOKABLE void signOutWaitingAccount();

    // The public privacy page (path "privacy/" under the product's web address) in the browser.
    Q_INVOKABLE void openPrivacyPolicy();
    static QUrl privacyPolicy();

    // The label of a provider button: its title, or the busy text while its own sign-in runs.
    Q_INVOKABLE QString providerLabel(const QString& provider, const QString& title) const;
    // An address is taken when, trimmed, it holds "@"; a code when, trimmed, it is not empty.
    Q_INVOKABLE static bool emailAcceptable(const QString& email);
    Q_INVOKABLE static bool codeAcceptable(const QString& code);
    // The stage of the page beside its side panel (DeskSignInStage).
    Q_INVOKABLE static tarvik::DeskSignInStage stage(qreal width, qreal height);

signals:
    void syncChanged();
    void providerChanged();
    void privateSessionChanged();
    void stateChanged();
    // The review form appeared: the page empties the code and focuses it.
    void reviewFormShown();

private:
    QObject* syncObject() const { return sync.data(); }
    void setSyncObject(QObject* object);
    QString provider() const { return startedProvider; }
    void setProvider(const QString& value);
    QString heading() const;
    bool connecting() const { return sync && sync->isConnecting(); }
    bool cancelShown() const;
    QString form() const;
    QString reviewEmail() const;
    QString linkEmail() const;
    QString error() const;
    bool waitsForInvite() const { return sync && sync->waitsForInvite(); }
    VelmoraInviteState invite() const;
    QString inviteEmail() const { return QString::fromStdString(invite().email); }
    bool waitlisted() const { return invite().waitlisted; }
    bool accessBusy() const { return sync && sync->accessAction().has_value(); }
    QString joinTitle() const;
    QString checkTitle() const;
    QString accessError() const;
    // Starts a sign-in whose cancel source replaces the last one (the earlier task runs on).
    CancelToken nextTask();

    QPointer<VelmoraRideSync> sync;
    QString startedProvider;
    std::shared_ptr<VelmoraWebSignIn> browser;
    bool privateSession = false;
    std::optional<CancelSource> task;
    QString lastForm;
    QList<QMetaObject::Connection> followed;
};

} // namespace tarvik
