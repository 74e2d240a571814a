#include "account/sync/PlanChanges.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tarvik {

PlanChanges& PlanChanges::shared()
{
    // Made on first use; lives for the process, on the main thread.
    static PlanChanges* instance = [] {
        auto* made = new PlanChanges();
        if (QCoreApplication::instance())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *instance;
}

void PlanChanges::note()
{
    PlanChanges& changes = shared();
    QMetaObject::invokeMethod(
        &changes, [&changes] { changes.raise(); }, Qt::QueuedConnection);
}

void PlanChanges::raise()
{
    ++current;
    emit revisionChanged();
}

} // namespace tarvik
