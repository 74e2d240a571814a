#pragma once

#include "DeskRideChartHover.h"

#include "ride/analysis/RideSeries.h"

#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarvik {

class RidePageHost;
class RidePageFocus;
struct DeskRideContext;

// What every painted chart of the ride page shares: the page host it draws from, the pointer
// over it in its own coordinates, a repaint when the appearance or the page's focus changes, the
// hover card it hands to its QML view, and the page highlight it lit and takes back.
class DeskRideChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(tarvik::DeskRideChartHover card READ card NOTIFY cardChanged)
    Q_PROPERTY(bool hovering READ hovering NOTIFY cardChanged)
    Q_PROPERTY(int paints READ paints NOTIFY painted)

public:
    explicit DeskRideChartItem(QQuickItem* parent = nullptr);

    QObject* host() const;
    void setHost(QObject* host);
    QString kind() const { return kindName; }
    void setKind(const QString& kind);
    DeskRideChartHover card() const { return hover; }
    bool hovering() const { return pointer.has_value(); }
    int paints() const { return paintCount; }

    void paint(QPainter* painter) final;

    // The pointer at (x, y) in the item, as a hover move delivers it; `leave` as its end.
    Q_INVOKABLE void hoverAt(double x, double y);
    Q_INVOKABLE void leave();

signals:
    void hostChanged();
    void kindChanged();
    void cardChanged();
    void painted();
    // What the chart draws from was built anew (another ride, kind or host).
    void contentChanged();

protected:
    RidePageHost* pageHost() const;
    RidePageFocus* focus() const;
    const DeskRideContext* ctx() const;
    bool dark() const;
    const std::optional<QPointF>& pointerAt() const { return pointer; }

    virtual void draw(QPainter&) {}
    // The pointer moved or left: work out the hovered item, the card and the highlight.
    virtual void pointerChanged() {}
    // The host or the kind changed: drop what was derived from them.
    virtual void rebuild() {}
    virtual void pageFocusChanged() { update(); }
    // The card to show; an empty one hides it.
    void setCard(DeskRideChartHover card);

    // Lights `ranges` on the page and remembers them; `unlight` takes them back: only while the
    // page still holds them, or whatever it holds with `always`.
    void light(std::vector<RideSecondRange> ranges);
    void unlight(bool always = false);

    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void geometryChange(const QRectF& next, const QRectF& old) override;

private:
    QPointer<QObject> hostObject;
    QString kindName;
    DeskRideChartHover hover;
    std::optional<QPointF> pointer;
    std::optional<std::vector<RideSecondRange>> lit;
    std::vector<QMetaObject::Connection> links;
    int paintCount = 0;

    void relink();
};

} // namespace tarvik
