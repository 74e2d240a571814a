#pragma once

#include "DeskZoneCard.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AppModel;
class TrainingZones;
enum class TrainingZoneKind;

// The Training zones page: the power and heart-rate cards of the rider's zone store at the page's
// FTP (automatic sets, or the rider's own), the typed-over upper limits saved whole into the
// store, the reset to the automatic set, and the page's one failure text. Main thread.
class DesktopZonesLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY changed)
    Q_PROPERTY(int ftp READ ftp NOTIFY changed)
    // The page's own failure, or else the store's load failure; empty for none.
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(tarvik::DeskZoneCard power READ powerCard NOTIFY changed)
    Q_PROPERTY(tarvik::DeskZoneCard heartRate READ heartRateCard NOTIFY changed)

public:
    explicit DesktopZonesLogic(QObject* parent = nullptr);
    ~DesktopZonesLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    // Over a zone store alone, at a fixed FTP (for the page without a rider's model).
    void setZones(std::shared_ptr<TrainingZones> value, int ftp);
    int ftp() const { return watts; }

    // The card of "power" or "heartRate".
    DeskZoneCard card(TrainingZoneKind kind) const;
    DeskZoneCard powerCard() const;
    DeskZoneCard heartRateCard() const;
    QString errorText() const;

    // Zone `zone`'s upper limit of the card `kind` typed over with `value`: the shown set with that
    // limit saved as the rider's own; false, with the failure shown, when the store refuses it.
    Q_INVOKABLE bool commitLimit(const QString& kind, int zone, qint64 value);
    // Back to the automatic set of `kind`.
    Q_INVOKABLE void reset(const QString& kind);

signals:
    void changed();

private:
    void attach();
    void setError(std::optional<std::string> value);

    std::shared_ptr<AppModel> app;
    std::shared_ptr<TrainingZones> zones;
    int watts = 200;
    std::optional<std::string> error;
};

} // namespace tarvik
