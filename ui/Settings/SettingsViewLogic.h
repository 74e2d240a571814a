#pragma once

#include "DeskSettingsPaneTab.h"
#include "foundation/Subscription.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;
class DemoDeviceTrainerService;

// The settings page: which panes it offers (every one, and Simulation only to the store-review
// account signed in over the demo-device trainer service), which one is selected (set once from
// the opening pane, then by the tabs and the "open settings" requests), and the Simulation page's
// demo-devices switch with its failure and its switch for riding among the others of a course
// while the ride is simulated. Main thread.
class SettingsViewLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY offeredChanged)
    // The pane to start on, a case name ("updates"); empty for Account. Only its first value counts.
    Q_PROPERTY(QString opening READ opening WRITE setOpening NOTIFY paneChanged)
    Q_PROPERTY(QString pane READ pane WRITE setPane NOTIFY paneChanged)
    // Each offered pane, in tab order.
    Q_PROPERTY(QList<tarvik::DeskSettingsPaneTab> panes READ panes NOTIFY offeredChanged)
    Q_PROPERTY(bool hasDemoDevices READ hasDemoDevices NOTIFY offeredChanged)
    Q_PROPERTY(bool demoEnabled READ demoEnabled NOTIFY demoChanged)
    Q_PROPERTY(bool demoLocked READ demoLocked NOTIFY demoChanged)
    Q_PROPERTY(QString demoError READ demoError NOTIFY demoChanged)
    Q_PROPERTY(bool socialInSimulation READ socialInSimulation NOTIFY demoChanged)

public:
    explicit SettingsViewLogic(QObject* parent = nullptr);
    ~SettingsViewLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    QString opening() const { return pane(); }
    void setOpening(const QString& value);
    QString pane() const;
    // Any pane name; an unknown one is ignored.
    void setPane(const QString& value);
    QList<DeskSettingsPaneTab> panes() const;
    bool offersSimulation() const;
    bool hasDemoDevices() const;
    bool demoEnabled() const;
    bool demoLocked() const;
    QString demoError() const { return error ? QString::fromStdString(*error) : QString(); }

    // The Simulation switch: the demo devices on or off; a failure is shown under it.
    Q_INVOKABLE void setDemoEnabled(bool on);
    // Simulated rides join the shared world of their course (stored in the rider's settings).
    bool socialInSimulation() const;
    Q_INVOKABLE void setSocialInSimulation(bool on);

    // Whether an account's e-mail is the store-review account's; an empty review setting matches none.
    static bool isReviewAccount(const std::string& email, const std::string& reviewEmail);

signals:
    void paneChanged();
    void offeredChanged();
    void demoChanged();

private:
    std::shared_ptr<DemoDeviceTrainerService> demo() const;

    std::shared_ptr<AppModel> app;
    std::string selected = "account";
    bool opened = false;
    std::optional<std::string> error;
    Subscription demoValues;
};

} // namespace tarvik
