#pragma once

#include "foundation/ScheduledWork.h"
#include "onboarding/FirstRideDevices.h"
#include "onboarding/FirstRideSetup.h"
#include "onboarding/RideWarmUp.h"
#include "OnboardingPanelPlace.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class AppModel;

// What the onboarding window holds besides its views: the answers, the devices of step 1, and
// the warm-up it drives (a tick a second with the latest sample, the rider's weight and the
// chosen ride kept in step), offered to the shared world as the rider's presence. The real ride starts through the ride screen that carries the
// warm-up on. Made when the onboarding comes on screen, for one model.
class DesktopOnboardingLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY modelChanged)
    Q_PROPERTY(QObject* warmUp READ warmUpObject WRITE setWarmUpObject NOTIFY warmUpChanged)
    Q_PROPERTY(tarvik::FirstRideSetup* setup READ setup NOTIFY modelChanged)
    Q_PROPERTY(tarvik::FirstRideDevices* devices READ devices NOTIFY modelChanged)
    // The services the ride step offers to send rides to, by raw value, in order.
    Q_PROPERTY(QList<QString> integrations READ integrations CONSTANT)
    // The rider's first name without surrounding blanks, and the country of the name tag; they
    // follow the rider's details (the profile sync started on showing may bring them).
    Q_PROPERTY(QString firstName READ firstName NOTIFY riderChanged)
    Q_PROPERTY(QString country READ country NOTIFY riderChanged)

public:
    explicit DesktopOnboardingLogic(QObject* parent = nullptr);
    ~DesktopOnboardingLogic() override;

    void classBegin() override {}
    void componentComplete() override;

    FirstRideSetup* setup() const { return answers.get(); }
    FirstRideDevices* devices() const { return deviceModel.get(); }
    static QList<QString> integrations();

    // The step panel for a window.
    Q_INVOKABLE static tarvik::OnboardingPanelPlace panel(qreal width, qreal height);
    // One warm-up second now (the loop runs on the model's scheduler).
    Q_INVOKABLE void tick();

signals:
    void modelChanged();
    void warmUpChanged();
    void riderChanged();

private:
    QObject* appModelObject() const;
    void setAppModelObject(QObject* object);
    QObject* warmUpObject() const { return warm.data(); }
    void setWarmUpObject(QObject* object);
    QString firstName() const;
    QString country() const;
    void build();
    void follow();
    // The shared world no longer takes the warm-up as the rider's presence.
    void unshare();

    QPointer<QObject> model;
    QPointer<RideWarmUp> warm;
    std::unique_ptr<FirstRideSetup> answers;
    std::unique_ptr<FirstRideDevices> deviceModel;
    ScheduledWork ticking;
    bool complete = false;
    QList<QMetaObject::Connection> followed;
    QMetaObject::Connection details;
};

} // namespace tarvik
