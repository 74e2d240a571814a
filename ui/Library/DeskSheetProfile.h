#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskWorkoutSheetModel;

// The power profile of the workout sheet: the sheet's workout drawn solid in the day palette's
// zone colours with the FTP line and the minute axis, the hovered step's spans lit, in the
// sheet's own appearance (`dark`).
class DeskSheetProfile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit DeskSheetProfile(QQuickItem* parent = nullptr);

    QObject* sheet() const;
    void setSheet(QObject* value);
    bool dark() const { return darkScheme; }
    void setDark(bool value);
    void paint(QPainter* painter) override;

signals:
    void sheetChanged();
    void darkChanged();

private:
    QPointer<DeskWorkoutSheetModel> model;
    bool darkScheme = false;
};

} // namespace tarvik
