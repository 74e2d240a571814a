#pragma once

#include "StravaEarlierRideRow.h"
#include "foundation/qt/TaskHandle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

class StravaEarlierRidesPicker;
class VelmoraClient;
class VelmoraRideSync;

// The earlier-rides sheet over its picker: the list area's state, one row per ride with its
// switch, the upload button and the failure line. `closed` asks the opener to remove the sheet.
// Opened by the prompt it answers the question (a "Not now" declines at the backend); opened
// from the Strava page it only closes.
class StravaEarlierRidesSheetLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page or prompt that opens the sheet")
    // "error", "loading" or "list".
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // In list order.
    Q_PROPERTY(QList<tarvik::StravaEarlierRideRow> rides READ rides NOTIFY changed)
    Q_PROPERTY(QString uploadTitle READ uploadTitle NOTIFY changed)
    Q_PROPERTY(bool canUpload READ canUpload NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(bool answersQuestion READ answersQuestion CONSTANT)

public:
    StravaEarlierRidesSheetLogic(std::shared_ptr<VelmoraRideSync> sync, std::shared_ptr<VelmoraClient> client,
                                 bool answersQuestion, QObject* parent = nullptr);
    ~StravaEarlierRidesSheetLogic() override;

    StravaEarlierRidesPicker& picker() const { return *list; }
    QString listState() const;
    QString loadError() const;
    QList<StravaEarlierRideRow> rides() const;
    QString uploadTitle() const;
    bool canUpload() const;
    QString failure() const;
    bool answersQuestion() const { return answers; }

    // The sheet is shown, or "Retry".
    Q_INVOKABLE void load();
    Q_INVOKABLE void setRide(const QString& id, bool on);
    Q_INVOKABLE void upload();
    Q_INVOKABLE void notNow();

signals:
    void changed();
    void closed();

private:
    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> client;
    std::unique_ptr<StravaEarlierRidesPicker> list;
    bool answers;
    std::optional<QString> failed;
    std::optional<TaskHandle<>> loading;
};

} // namespace tarvik
