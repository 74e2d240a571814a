#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "DeskRidingSettingRow.h"

#include <memory>

namespace tarvik {

class AppModel;

// The riding card: the four riding settings with their stored percent, which one has its editor
// open (at most one), and the save of an editor's value when it closes, reported to the page as
// the failure's text or an empty one. Main thread.
class DeskRidingCardLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY changed)
    // In card order.
    Q_PROPERTY(QList<tarvik::DeskRidingSettingRow> settings READ settings NOTIFY changed)
    // The name of the setting being edited; empty for none.
    Q_PROPERTY(QString editing READ editing NOTIFY editingChanged)

public:
    explicit DeskRidingCardLogic(QObject* parent = nullptr);
    ~DeskRidingCardLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    QList<DeskRidingSettingRow> settings() const;
    QString editing() const { return open; }

    // A cell was clicked: its editor opens, or closes when it was the open one.
    Q_INVOKABLE void toggle(const QString& name);
    Q_INVOKABLE void close();
    // The editor of `name` hands back its value as it closes.
    Q_INVOKABLE void save(const QString& name, int value);

signals:
    void changed();
    void editingChanged();
    // After every save: the failure's text, or empty after a success.
    void report(const QString& failure);

private:
    std::shared_ptr<AppModel> app;
    QString open;
};

} // namespace tarvik
