#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;

namespace tarvik {

// Shows one instance of a component while active, as a Loader does, for the views written with
// `pragma ComponentBehavior: Bound`: Qt 6.4's Loader makes its item in a context of its own,
// which a bound component refuses, so such a view loads through this. The item is made in the
// component's own context and sized as a Loader sizes it: to the loader's width and height
// where those are set, else the loader takes the item's size as its implicit size.
class DeskLoader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY sourceComponentChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit DeskLoader(QQuickItem* parent = nullptr);
    ~DeskLoader() override;

    QQmlComponent* sourceComponent() const { return component_; }
    void setSourceComponent(QQmlComponent* component);
    bool active() const { return active_; }
    void setActive(bool active);
    QQuickItem* item() const { return item_; }

signals:
    void sourceComponentChanged();
    void activeChanged();
    void itemChanged();
    void loaded();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void reload();
    void clear();
    void updateSize(bool loaderResized);

    QPointer<QQmlComponent> component_;
    bool active_ = true;
    QPointer<QQuickItem> item_;
    bool updatingSize_ = false;
};

} // namespace tarvik
