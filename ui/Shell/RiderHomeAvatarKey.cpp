#include "RiderHomeAvatarKey.h"

namespace tarvik {

RiderHomeAvatarKey::RiderHomeAvatarKey(QObject* parent) : QObject(parent) {}

RiderHomeAvatarKey::~RiderHomeAvatarKey()
{
    for (const auto& connection : watching)
        disconnect(connection);
}

void RiderHomeAvatarKey::setSpace(QQuickItem* value)
{
    if (spaceItem == value)
        return;
    spaceItem = value;
    emit spaceChanged();
    follow();
}

QVariant RiderHomeAvatarKey::bounds() const
{
    return shown ? QVariant(*shown) : QVariant::fromValue(nullptr);
}

void RiderHomeAvatarKey::publish(QQuickItem* avatar)
{
    // The first one published stays while it is held.
    if (!avatar || avatarItem)
        return;
    avatarItem = avatar;
    follow();
}

void RiderHomeAvatarKey::withdraw(QQuickItem* avatar)
{
    if (!avatar || avatar != avatarItem)
        return;
    avatarItem = nullptr;
    follow();
}

void RiderHomeAvatarKey::follow()
{
    for (const auto& connection : watching)
        disconnect(connection);
    watching.clear();
    if (avatarItem) {
        // A gone avatar takes its bounds with it.
        watching << connect(avatarItem.data(), &QObject::destroyed, this, [this] {
            avatarItem = nullptr;
            follow();
        });
        // Every item from the avatar up to the space places it: a move or resize of any of
        // them, or a new parent, moves the bounds.
        for (QQuickItem* item = avatarItem; item && item != spaceItem; item = item->parentItem()) {
            for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                                &QQuickItem::heightChanged})
                watching << connect(item, signal, this, &RiderHomeAvatarKey::measure);
            watching << connect(item, &QQuickItem::parentChanged, this, &RiderHomeAvatarKey::follow);
        }
    }
    measure();
}

void RiderHomeAvatarKey::measure()
{
    std::optional<QRectF> next;
    if (avatarItem && spaceItem && spaceItem->isAncestorOf(avatarItem))
        next = avatarItem->mapRectToItem(spaceItem, QRectF(0, 0, avatarItem->width(), avatarItem->height()));
    if (next == shown)
        return;
    shown = next;
    emit boundsChanged();
}

} // namespace tarvik
