#pragma once

#include "DeskRideProfileCache.h"
#include "DeskRideProfileRule.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

class RideHUDModel;

// The still layers of the live workout profile (plan, FTP line, heart rate, power), painted once
// per ride update from the display's model; the plan and the settled parts of the traces stay
// as images between updates. The item reaches 6 pt past the panel on every side
// (`bleed`) so the heart-rate halo is not cut; the panel is the rect inside that margin.
class DeskRideProfileCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* hud READ hud WRITE setHud NOTIFY hudChanged)
    Q_PROPERTY(double ftpOpacity READ ftpOpacity WRITE setFtpOpacity NOTIFY ftpOpacityChanged)
    Q_PROPERTY(double bleed READ bleed CONSTANT)
    Q_PROPERTY(int paints READ paints NOTIFY painted)

public:
    explicit DeskRideProfileCanvas(QQuickItem* parent = nullptr);

    QObject* hud() const;
    void setHud(QObject* hud);
    double ftpOpacity() const { return ftp; }
    void setFtpOpacity(double opacity);
    static constexpr double bleed() { return 6; }
    int paints() const { return paintCount; }

    void paint(QPainter* painter) override;

    // The workout time at a pointer x in panel coordinates, held to the chart.
    Q_INVOKABLE double timeAt(double x) const;
    // The rule at time t.
    Q_INVOKABLE tarvik::DeskRideProfileRule ruleAt(double t) const;

signals:
    void hudChanged();
    void ftpOpacityChanged();
    void painted();

private:
    double panelWidth() const { return width() - 2 * bleed(); }
    double panelHeight() const { return height() - 2 * bleed(); }

    QPointer<RideHUDModel> model;
    QMetaObject::Connection updates;
    double ftp = 1;
    int paintCount = 0;
    DeskRideProfileCache cache;
    DeskRideProfileTraces traces;
};

} // namespace tarvik
