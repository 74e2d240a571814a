#pragma once

#include "integrations/RideIntegration.h"
#include "integrations/connect/AccountIntegrationModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

class AppModel;
class BrowserAuthenticating;

// One service row of the onboarding's ride step, "strava" or "intervals": its name, pitch and
// logo, and the trailing control its account model calls for: a button ("Connect",
// "Reconnect", "Sign in", spinning while busy) or the connected badge. Strava's "Sign in" opens
// the account sign-in sheet; Intervals.icu is done once its local store says connected.
class OnboardingConnectRowLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString integration READ integration WRITE setIntegration NOTIFY changed)
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY changed)
    // Empty for a service onboarding does not offer: the row shows nothing.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString pitch READ pitch NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit OnboardingConnectRowLogic(QObject* parent = nullptr);
    ~OnboardingConnectRowLogic() override;

    QString integration() const { return kind; }
    void setIntegration(const QString& value);
    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);

    QString name() const;
    QString pitch() const;
    bool done() const;
    QString buttonTitle() const;
    bool busy() const;
    QString error() const;

    // The row came on screen.
    Q_INVOKABLE void load();
    // The button: connect, or for Strava without a session, "signIn" (the sheet opens).
    Q_INVOKABLE QString act();

    AccountIntegrationModel* account() const { return model.get(); }

    // The browser the connect flows open: the system's unless a test hands in its own (null
    // gives the system's back). Read when a row is made.
    static void setBrowser(std::shared_ptr<BrowserAuthenticating> browser);

signals:
    void changed();

private:
    void rebuild();
    bool intervalsConnected() const;
    bool strava() const;
    // The service of the row when onboarding offers it.
    std::optional<RideIntegration> offered() const;

    QString kind;
    QPointer<AppModel> app;
    std::unique_ptr<AccountIntegrationModel> model;
};

} // namespace tarvik
