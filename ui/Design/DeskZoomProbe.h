#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarvik {

// How much the items above it scale what they hold: the product of every ancestor's scale, the
// interface zoom where the window's content is zoomed. It follows ancestors that are added,
// taken away or scaled anew. Draws nothing.
class DeskZoomProbe : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)

public:
    explicit DeskZoomProbe(QQuickItem* parent = nullptr);
    ~DeskZoomProbe() override;

    double zoom() const { return zoom_; }

signals:
    void zoomChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void follow();
    void measure();

    double zoom_ = 1;
    std::vector<QMetaObject::Connection> watched_;
};

} // namespace tarvik
