#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class DeskClubLogoLogic;

// The logo sheet's picture placed so its crop square fills `side` points at the item's centre;
// the rest of the picture spreads around it as far as the item reaches, on white; or, as a badge,
// cut to the item's rounded square.
class DeskLogoPlacement : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::DeskClubLogoLogic* logic READ logic WRITE setLogic NOTIFY logicChanged)
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
    // Corner radius of the item's own rounded square the picture is cut to; 0 draws it all.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY sideChanged)

public:
    explicit DeskLogoPlacement(QQuickItem* parent = nullptr);

    DeskClubLogoLogic* logic() const { return editor.data(); }
    void setLogic(DeskClubLogoLogic* value);
    double side() const { return squareSide; }
    void setSide(double value);
    double radius() const { return cornerRadius; }
    void setRadius(double value);

    void paint(QPainter* painter) override;

signals:
    void logicChanged();
    void sideChanged();

private:
    QPointer<DeskClubLogoLogic> editor;
    QMetaObject::Connection watching;
    double squareSide = 240;
    double cornerRadius = 0;
};

} // namespace tarvik
