/*
 * Supplies the launch cover with its sizes, waits, colours and tagline through static functions.
 * The one piece of shared state is the tagline store, which useStore() replaces and pickLine()
 * reads.
 */
#include "LaunchLogoLogic.h"

#include "Design/KitColor.h"

#include "app/LaunchLines.h"
#include "design/VelmoraPalette.h"
#include "storage/UserDefaultsKeyValueStore.h"

#include <QRandomGenerator>

#include <algorithm>

namespace tarvik {

namespace {

// Returned by reference so that useStore() can replace the pointer in place.
std::shared_ptr<KeyValueStore>& taglineStore()
{
    static std::shared_ptr<KeyValueStore> store;
    return store;
}

} // namespace

LaunchLogoLogic::LaunchLogoLogic(QObject* parent) : QObject(parent) {}

qreal LaunchLogoLogic::markHeight(qreal width)
{
    return std::clamp((width - 56.0) / 4.6, 0.0, 72.0);
}

int LaunchLogoLogic::introMilliseconds(bool reduceMotion)
{
    return reduceMotion ? 600 : 1960;
}

int LaunchLogoLogic::taglineMilliseconds(bool reduceMotion)
{
    return reduceMotion ? 0 : 900;
}

QString LaunchLogoLogic::pickLine()
{
    // A copy of the pointer: the fallback to the standard settings is not written back, so the
    // slot stays null.
    auto store = taglineStore();
    if (!store)
        store = UserDefaultsKeyValueStore::standard();
    return QString::fromStdString(LaunchLines::pick(*store));
}

void LaunchLogoLogic::useStore(std::shared_ptr<KeyValueStore> store)
{
    taglineStore() = std::move(store);
}

QColor LaunchLogoLogic::brand()
{
    return toQColor(VelmoraPalette::brand, true);
}

QColor LaunchLogoLogic::ink()
{
    return toQColor(VelmoraPalette::ink, true);
}

QColor LaunchLogoLogic::muted()
{
    return toQColor(VelmoraPalette::muted, true);
}

QString LaunchLogoLogic::anyLine()
{
    const auto& lines = LaunchLines::all();
    if (lines.empty())
        return {};
    // bounded() excludes its upper limit, so the index stays inside the list.
    const auto index = QRandomGenerator::global()->bounded(static_cast<quint32>(lines.size()));
    return QString::fromStdString(lines[index]);
}

} // namespace tarvik
