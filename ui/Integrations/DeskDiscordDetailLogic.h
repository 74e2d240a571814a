#pragma once

#include "foundation/qt/TaskHandle.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

class AppModel;
class DiscordSettingsViewModel;

// The Discord page over its own settings model, made from the rider's app model: the connection
// status by name, the texts of the card that status shows, W/kg sharing and the error at the foot.
class DeskDiscordDetailLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY appModelChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariant isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(QVariant shareWkg READ shareWkg NOTIFY changed)
    Q_PROPERTY(QString accountText READ accountText NOTIFY changed)
    Q_PROPERTY(QString connectTitle READ connectTitle NOTIFY changed)
    Q_PROPERTY(QString connectNote READ connectNote NOTIFY changed)
    Q_PROPERTY(QString connectButton READ connectButton NOTIFY changed)
    Q_PROPERTY(QString signInNote READ signInNote CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString serverInvite READ serverInvite CONSTANT)

public:
    explicit DeskDiscordDetailLogic(QObject* parent = nullptr);
    ~DeskDiscordDetailLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    DiscordSettingsViewModel* model() const { return settings.get(); }

    QString status() const;
    QVariant isConnected() const;
    bool connecting() const;
    QVariant shareWkg() const;
    QString accountText() const;
    QString connectTitle() const;
    QString connectNote() const;
    QString connectButton() const;
    QString signInNote() const;
    QString error() const;
    QString serverInvite() const;

    // The page is shown: the connection and the sharing setting are read.
    Q_INVOKABLE void appear();
    // The page goes: its connect or disconnect is asked to stop.
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void connectService();
    Q_INVOKABLE void disconnectService();
    Q_INVOKABLE void setShareWkg(bool on);
    Q_INVOKABLE void openInvite() const;

signals:
    void appModelChanged();
    void changed();

private:
    QPointer<AppModel> app;
    std::unique_ptr<DiscordSettingsViewModel> settings;
    std::optional<TaskHandle<>> loading;
    std::optional<TaskHandle<>> connection;
};

} // namespace tarvik
