#pragma once

#include "IntegrationCardRow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class AppModel;
class IntegrationsViewModel;

// The integrations pane of the settings: one card per listed service with its connection flag,
// and the Intervals.icu model (made here, shared by the Intervals.icu pages) whose error shows
// under the cards.
class IntegrationsViewLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY appModelChanged)
    // In the page's order.
    Q_PROPERTY(QList<tarvik::IntegrationCardRow> cards READ cards NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The Intervals.icu model the Intervals.icu pages are given.
    Q_PROPERTY(QObject* intervals READ intervalsObject NOTIFY appModelChanged)

public:
    explicit IntegrationsViewLogic(QObject* parent = nullptr);
    ~IntegrationsViewLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    IntegrationsViewModel* intervals() const { return model.get(); }
    QObject* intervalsObject() const;

    QList<IntegrationCardRow> cards() const;
    QString error() const;

    // The pane is shown: the Intervals.icu state is read and the snapshot refreshed.
    Q_INVOKABLE void appear();

signals:
    void appModelChanged();
    void changed();

private:
    QPointer<AppModel> app;
    std::unique_ptr<IntegrationsViewModel> model;
};

} // namespace tarvik
