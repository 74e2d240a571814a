#include "DeskSignInEnvironment.h"

#include "DeskSignInCenter.h"

#include <QQuickItem>
#include <QtQml/qqml.h>

namespace tarvik {

DeskSignInEnvironment::DeskSignInEnvironment(QObject* attachee) : QObject(attachee), attachee(attachee) {}

QObject* DeskSignInEnvironment::provides() const
{
    return provided.data();
}

void DeskSignInEnvironment::setProvides(QObject* value)
{
    auto* next = qobject_cast<DeskSignInCenter*>(value);
    if (next == provided)
        return;
    provided = next;
    emit providesChanged();
}

DeskSignInCenter* DeskSignInEnvironment::center() const
{
    if (provided)
        return provided;
    // Up the visual tree; an item that is not in one (or a plain object) looks no further.
    auto* item = qobject_cast<QQuickItem*>(attachee);
    for (item = item ? item->parentItem() : nullptr; item; item = item->parentItem()) {
        auto* marks = qobject_cast<DeskSignInEnvironment*>(qmlAttachedPropertiesObject<DeskSignInCenter>(item, false));
        if (marks && marks->provided)
            return marks->provided;
    }
    return nullptr;
}

} // namespace tarvik
