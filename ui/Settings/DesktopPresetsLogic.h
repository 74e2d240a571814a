#pragma once

#include "DeskPresetRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

namespace tarvik {

class AppModel;
class KeyValueStore;
class TrainingZones;

// The power presets card: the stored "ride.powerPresets" list of FTP percentages as offered
// presets (percent, watts at the FTP, power zone), each change one write of the setting through
// the preset rules the ride display uses. Main thread.
class DesktopPresetsLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY changed)
    Q_PROPERTY(int ftp READ ftp WRITE setFTP NOTIFY changed)
    // In list order.
    Q_PROPERTY(QList<tarvik::DeskPresetRow> presets READ presets NOTIFY changed)
    Q_PROPERTY(QString ftpLabel READ ftpLabel NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(bool showsReset READ showsReset NOTIFY changed)

public:
    static constexpr int limit = 8;

    explicit DesktopPresetsLogic(QObject* parent = nullptr);
    ~DesktopPresetsLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    // Over a settings store and zone store alone (the card without a rider's model).
    void setStores(std::shared_ptr<KeyValueStore> settings, std::shared_ptr<TrainingZones> zones);
    int ftp() const { return watts; }
    void setFTP(int value);

    std::string raw() const;
    QList<DeskPresetRow> presets() const;
    QString ftpLabel() const;
    bool canAdd() const;
    bool canRemove() const;
    bool showsReset() const;

    // The percentage of `slot` typed over; false, storing nothing, when the rules keep the list.
    Q_INVOKABLE bool commitPercent(int slot, qint64 value);
    Q_INVOKABLE void remove(int slot);
    Q_INVOKABLE void add();
    Q_INVOKABLE void reset();
    // The zones changed on the page: the presets' zones follow.
    Q_INVOKABLE void refresh() { emit changed(); }

signals:
    void changed();

private:
    // Whether the store took it.
    bool store(const std::string& next);

    std::shared_ptr<AppModel> app;
    std::shared_ptr<KeyValueStore> settings;
    std::shared_ptr<TrainingZones> zones;
    int watts = 200;
};

} // namespace tarvik
