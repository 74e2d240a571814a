#include "DeskLoader.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlIncubator>
#include <QQmlInfo>

#include <functional>

namespace tarvik {

namespace {

// Makes the item at once and hands it to `place` before its bindings run.
class PlacingIncubator : public QQmlIncubator {
public:
    explicit PlacingIncubator(std::function<void(QQuickItem*)> place) : QQmlIncubator(Synchronous), place_(std::move(place)) {}

protected:
    void setInitialState(QObject* object) override
    {
        if (auto* item = qobject_cast<QQuickItem*>(object))
            place_(item);
    }

private:
    std::function<void(QQuickItem*)> place_;
};

} // namespace

DeskLoader::DeskLoader(QQuickItem* parent) : QQuickItem(parent)
{
    // As a Loader: focus given to the loader reaches the item that asked for it.
    setFlag(ItemIsFocusScope);
}

DeskLoader::~DeskLoader()
{
    if (item_)
        item_->disconnect(this);
}

void DeskLoader::setSourceComponent(QQmlComponent* component)
{
    if (component_ == component)
        return;
    component_ = component;
    emit sourceComponentChanged();
    if (isComponentComplete())
        reload();
}

void DeskLoader::setSource(const QUrl& source)
{
    if (source_ == source)
        return;
    source_ = source;
    if (fromSource_)
        fromSource_->deleteLater();
    fromSource_ = nullptr;
    emit sourceChanged();
    if (isComponentComplete())
        reload();
}

QQmlComponent* DeskLoader::shownComponent()
{
    if (source_.isEmpty())
        return component_;
    if (!fromSource_) {
        QQmlEngine* engine = qmlEngine(this);
        QQmlContext* context = qmlContext(this);
        if (!engine || !context)
            return nullptr;
        fromSource_ = new QQmlComponent(engine, context->resolvedUrl(source_), QQmlComponent::PreferSynchronous, this);
    }
    return fromSource_;
}

void DeskLoader::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    if (isComponentComplete()) {
        if (active_)
            reload();
        else
            clear();
    }
    emit activeChanged();
}

void DeskLoader::componentComplete()
{
    QQuickItem::componentComplete();
    if (active_)
        reload();
}

void DeskLoader::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (newGeometry.size() != oldGeometry.size())
        updateSize(true);
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void DeskLoader::reload()
{
    clear();
    QQmlComponent* component = active_ ? shownComponent() : nullptr;
    if (!component)
        return;
    if (component->isLoading()) {
        // A file the engine reads on its own: shown once it is read.
        // Once per component, however often the loader reloads meanwhile.
        connect(component, &QQmlComponent::statusChanged, this, &DeskLoader::reload, Qt::UniqueConnection);
        return;
    }
    if (component->isError()) {
        qmlWarning(this, component->errors());
        return;
    }
    // The component's own context: the one a bound component accepts.
    QQmlContext* context = component->creationContext();
    if (!context)
        context = qmlContext(this);
    // Made by an incubator rather than beginCreate/completeCreate: those leave the creation's
    // state (its tables and the item's context) on the component until it is next made, so a
    // page the rider has left would keep holding memory for as long as its component lives.
    PlacingIncubator incubator([this](QQuickItem* item) {
        item->setParent(this);
        item->setParentItem(this);
        // Sized before its bindings run, as a Loader sizes it: a positioner inside then places
        // its rows at once rather than at the next frame.
        if (widthValid())
            item->setWidth(width());
        if (heightValid())
            item->setHeight(height());
    });
    component->create(incubator, context);
    if (!incubator.isReady()) {
        qmlWarning(this, incubator.errors());
        return;
    }
    QObject* object = incubator.object();
    auto* created = qobject_cast<QQuickItem*>(object);
    if (!created) {
        qmlWarning(this) << "DeskLoader shows items only";
        delete object;
        return;
    }
    item_ = created;
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged})
        connect(created, signal, this, [this] { updateSize(false); });
    updateSize(true);
    emit itemChanged();
    emit loaded();
}

void DeskLoader::clear()
{
    if (!item_)
        return;
    QQuickItem* old = item_;
    item_ = nullptr;
    old->disconnect(this);
    // Not deleted at once: the old item may be what asked for the change.
    old->setParentItem(nullptr);
    old->setVisible(false);
    old->deleteLater();
    emit itemChanged();
}

void DeskLoader::updateSize(bool loaderResized)
{
    if (!item_)
        return;
    if (loaderResized && widthValid())
        item_->setWidth(width());
    if (loaderResized && heightValid())
        item_->setHeight(height());
    if (updatingSize_)
        return;
    updatingSize_ = true;
    // With a size of its own the loader reports the item's implicit size, else the item's size.
    setImplicitSize(widthValid() ? item_->implicitWidth() : item_->width(), heightValid() ? item_->implicitHeight() : item_->height());
    updatingSize_ = false;
}

} // namespace tarvik
