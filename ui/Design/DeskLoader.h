#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;

namespace tarvik {

// Shows one instance of a component while active, as a Loader does; the one loader of the views.
// Views written with `pragma ComponentBehavior: Bound` need it: Qt 6.4's Loader makes its item
// in a context of its own, which a bound component refuses. The item is made in the component's
// own context and sized as a Loader sizes it: to the loader's width and height where those are
// set, else the loader takes the item's size as its implicit size. `source` names a QML file
// instead (resolved against the view's own address), which takes precedence over
// `sourceComponent`: for a view another module supplies, or one whose imports cost until it shows.
class DeskLoader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY sourceComponentChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit DeskLoader(QQuickItem* parent = nullptr);
    ~DeskLoader() override;

    QQmlComponent* sourceComponent() const { return component_; }
    void setSourceComponent(QQmlComponent* component);
    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    bool active() const { return active_; }
    void setActive(bool active);
    QQuickItem* item() const { return item_; }

signals:
    void sourceComponentChanged();
    void sourceChanged();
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
    QQmlComponent* shownComponent();

    QPointer<QQmlComponent> component_;
    QUrl source_;
    // The component made from `source_`, owned here.
    QPointer<QQmlComponent> fromSource_;
    bool active_ = true;
    QPointer<QQuickItem> item_;
    bool updatingSize_ = false;
};

} // namespace tarvik
