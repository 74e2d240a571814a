#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskWorkoutSheetModel;

// The power profile of the workout sheet: the sheet's workout drawn solid in the day palette's
// zone colours with the FTP line and the minute axis, the hovered step's spans lit.
class DeskSheetProfile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sheet READ sheet WRITE setSheet NOTIFY sheetChanged)

public:
    explicit DeskSheetProfile(QQuickItem* parent = nullptr);

    QObject* sheet() const;
    void setSheet(QObject* value);
    void paint(QPainter* painter) override;

signals:
    void sheetChanged();

private:
    QPointer<DeskWorkoutSheetModel> model;
};

} // namespace tarvik
