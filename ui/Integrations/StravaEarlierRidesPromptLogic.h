#pragma once

#include "StravaEarlierRidesSheetLogic.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class AppModel;

// Asks once per run whether the rider's earlier rides should go to Strava: while the app model
// says the question is due and no sheet is open, it opens the sheet (which answers the
// question). When the sheet goes, however it goes, the offer counts as answered for this run.
class StravaEarlierRidesPromptLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY appModelChanged)
    // The open sheet, or null.
    Q_PROPERTY(tarvik::StravaEarlierRidesSheetLogic* sheet READ sheetObject NOTIFY sheetChanged)

public:
    explicit StravaEarlierRidesPromptLogic(QObject* parent = nullptr);
    ~StravaEarlierRidesPromptLogic() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    StravaEarlierRidesSheetLogic* sheetObject() const;

    // The home is shown, or an input of the question changed.
    Q_INVOKABLE void check();
    // The sheet closed itself, or the modal layer closed it.
    Q_INVOKABLE void close();

signals:
    void appModelChanged();
    void sheetChanged();

private:
    QPointer<AppModel> app;
    std::unique_ptr<StravaEarlierRidesSheetLogic> open;
};

} // namespace tarvik
