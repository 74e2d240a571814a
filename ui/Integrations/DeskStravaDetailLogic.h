#pragma once

#include "foundation/qt/TaskHandle.h"
#include "integrations/uploads/DeskRideUpload.h"

#include "StravaEarlierRidesSheetLogic.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;
class StravaSettingsViewModel;

// The Strava page over its own settings model, made from the rider's app model: the status by
// name with the card it shows, the two settings, the capacity note, the earlier rides with their
// sheet and the follow-up that reads them again after the sheet closed, and the error at the foot.
class DeskStravaDetailLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY appModelChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariant isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(QString connectTitle READ connectTitle NOTIFY changed)
    Q_PROPERTY(QString connectNote READ connectNote NOTIFY changed)
    Q_PROPERTY(QString connectLabel READ connectLabel NOTIFY changed)
    Q_PROPERTY(QString signInNote READ signInNote CONSTANT)
    // Unknown shows as on, and the switch cannot be flipped until it is known.
    Q_PROPERTY(bool autoUpload READ autoUpload NOTIFY changed)
    Q_PROPERTY(bool autoUploadKnown READ autoUploadKnown NOTIFY changed)
    Q_PROPERTY(QString autoUploadHelp READ autoUploadHelp NOTIFY changed)
    Q_PROPERTY(QVariant rideDescription READ rideDescription NOTIFY changed)
    Q_PROPERTY(QString descriptionNote READ descriptionNote CONSTANT)
    Q_PROPERTY(bool capacityNoteShown READ capacityNoteShown NOTIFY changed)
    Q_PROPERTY(bool earlierRidesShown READ earlierRidesShown NOTIFY changed)
    Q_PROPERTY(QString earlierRidesNote READ earlierRidesNote NOTIFY changed)
    Q_PROPERTY(QString earlierRidesWaiting READ earlierRidesWaiting NOTIFY changed)
    Q_PROPERTY(QString earlierRidesUpload READ earlierRidesUpload NOTIFY changed)
    Q_PROPERTY(QString ridesNote READ ridesNote NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The open earlier-rides sheet, or null.
    Q_PROPERTY(tarvik::StravaEarlierRidesSheetLogic* sheet READ sheetObject NOTIFY sheetChanged)
    Q_PROPERTY(int followed READ followed NOTIFY sheetChanged)
    // Raised after every read of the follow-up: the rides card refreshes its rows.
    Q_PROPERTY(int ridesRound READ ridesRound NOTIFY ridesRoundChanged)

public:
    // A follow-up reads the earlier rides this many times, `followInterval` apart.
    static constexpr int followReads = 12;

    explicit DeskStravaDetailLogic(QObject* parent = nullptr);
    ~DeskStravaDetailLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    StravaSettingsViewModel* model() const { return settings.get(); }
    AppModel* appModel() const;

    // What the rides card asks of the page: one ride's row at Strava, and a fresh read of its
    // export (a failure is dropped; the row keeps what it showed).
    DeskRideUpload upload(const std::string& rideID) const;
    QCoro::Task<> refreshUpload(std::string rideID);

    QString status() const;
    QVariant isConnected() const;
    bool connecting() const;
    QString connectTitle() const;
    QString connectNote() const;
    QString connectLabel() const;
    QString signInNote() const;
    bool autoUpload() const;
    bool autoUploadKnown() const;
    QString autoUploadHelp() const;
    QVariant rideDescription() const;
    QString descriptionNote() const;
    bool capacityNoteShown() const;
    bool earlierRidesShown() const;
    QString earlierRidesNote() const;
    QString earlierRidesWaiting() const;
    QString earlierRidesUpload() const;
    QString ridesNote() const;
    QString error() const;
    StravaEarlierRidesSheetLogic* sheetObject() const;
    int followed() const { return closings; }
    int ridesRound() const { return round; }

    Q_INVOKABLE void appear();
    // The page goes: its connect or disconnect and the follow-up are asked to stop.
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void connectService();
    Q_INVOKABLE void disconnectService();
    Q_INVOKABLE void setAutoUpload(bool on);
    Q_INVOKABLE void setRideDescription(bool on);
    // Opens the sheet over a new picker.
    Q_INVOKABLE void openEarlierRides();
    // The modal layer's backdrop closed the sheet: no follow-up.
    Q_INVOKABLE void dismissEarlierRides();

signals:
    void appModelChanged();
    void changed();
    void sheetChanged();
    void ridesRoundChanged();

private:
    // The sheet closed itself (after a send or "Not now"): the follow-up starts again.
    void sheetClosed();
    void follow();

    QPointer<AppModel> app;
    std::unique_ptr<StravaSettingsViewModel> settings;
    std::unique_ptr<StravaEarlierRidesSheetLogic> sheet;
    std::optional<TaskHandle<>> loading;
    std::optional<TaskHandle<>> connection;
    std::optional<TaskHandle<>> following;
    int closings = 0;
    int round = 0;
};

} // namespace tarvik
