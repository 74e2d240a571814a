#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("RideShareSheet.h")

namespace tarvik {

class RideShareSheet;

// The live preview of the share picture: the artwork of the sheet's ride, format, photo and
// lettering, scaled to fit this item about its top-left corner and clipped to its rounded
// corners (`cornerRadius`).
class RideShareArtworkView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::RideShareSheet* sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    Q_PROPERTY(qreal canvasHeight READ canvasHeight NOTIFY sheetChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit RideShareArtworkView(QQuickItem* parent = nullptr);

    RideShareSheet* sheet() const { return sheetValue; }
    void setSheet(RideShareSheet* sheet);
    qreal canvasHeight() const;
    qreal cornerRadius() const { return radius; }
    void setCornerRadius(qreal r);

    void paint(QPainter* painter) override;

signals:
    void sheetChanged();
    void cornerRadiusChanged();

private:
    QPointer<RideShareSheet> sheetValue;
    QMetaObject::Connection changes;
    qreal radius = 0;
};

} // namespace tarvik
