/*
 * Turns a rider's stored tile statistics into menu keys and titles, and a chosen key back into a
 * stored statistic. The accounts, the rider's id and the line's index together pick the statistic,
 * and nothing is cached: each read walks the registry again. One signal covers a change of any of
 * the three and of the registry itself, so a choice shows up once the accounts report it.
 */
#include "RiderTileStatPickerLogic.h"

#include "app/RiderAccounts.h"
#include "app/RiderTileStat.h"

#include <optional>

namespace tarvik {

namespace {

// Sets the order of the menu and also the range that the key lookup searches, so a period left out
// here could be neither listed nor chosen.
constexpr std::array<RidingSummary::Period, 3> periods {RidingSummary::Period::week, RidingSummary::Period::month,
                                                        RidingSummary::Period::year};

// Builds keys such as "week.time". The metric's name is passed without a length, so it must end in
// a null character.
QString keyOf(const RiderTileStat& stat)
{
    const char* period = stat.period == RidingSummary::Period::week    ? "week"
                         : stat.period == RidingSummary::Period::month ? "month"
                                                                       : "year";
    return QStringLiteral("%1.%2").arg(QLatin1String(period), QString::fromUtf8(toString(stat.metric).data()));
}

// Finds the statistic by building each possible key and comparing, so the key format lives in one
// place. "off" and unknown keys match nothing and give no value.
std::optional<RiderTileStat> statOf(const QString& key)
{
    for (const auto period : periods)
        for (const auto metric : RiderTileStat::allMetrics) {
            const RiderTileStat stat {period, metric};
            if (keyOf(stat) == key)
                return stat;
        }
    return std::nullopt;
}

QString titleOf(const RiderTileStat& stat)
{
    return QString::fromStdString(stat.metricName() + " " + stat.periodSuffix());
}

} // namespace

RiderTileStatPickerLogic::RiderTileStatPickerLogic(QObject* parent)
    : QObject(parent)
{
}

QObject* RiderTileStatPickerLogic::accountsObject() const
{
    return accounts.data();
}

void RiderTileStatPickerLogic::setAccounts(QObject* value)
{
    auto* next = qobject_cast<RiderAccounts*>(value);
    if (accounts == next)
        return;
    // Without this, the previous accounts object would go on announcing changes for a rider list
    // no longer shown.
    disconnect(registryWatch);
    accounts = next;
    if (accounts)
        registryWatch = connect(accounts, &RiderAccounts::registryChanged, this, &RiderTileStatPickerLogic::changed);
    emit changed();
}

void RiderTileStatPickerLogic::setRiderID(const QString& value)
{
    if (id == value)
        return;
    id = value;
    emit changed();
}

void RiderTileStatPickerLogic::setIndex(int value)
{
    if (slot == value)
        return;
    slot = value;
    emit changed();
}

QList<RiderTileStatEntry> RiderTileStatPickerLogic::entries()
{
    QList<RiderTileStatEntry> list {{QStringLiteral("off"), QStringLiteral("Off"), QString()}};
    for (const auto period : periods)
        for (const auto metric : RiderTileStat::allMetrics) {
            const RiderTileStat stat {period, metric};
            list.push_back({keyOf(stat), titleOf(stat), QString::fromStdString(stat.periodName())});
        }
    return list;
}

// Falls back to "off" when there are no accounts, the rider is not in the registry, or the index
// lies outside that rider's lines.
QString RiderTileStatPickerLogic::selectedKey() const
{
    if (!accounts)
        return QStringLiteral("off");
    for (const RiderProfile& rider : accounts->registry().riders) {
        if (rider.id != id.toStdString())
            continue;
        // A rider without a stored choice gets the defaults, while a stored list is used as it is,
        // even if empty.
        const auto& shown = rider.tileStats ? *rider.tileStats : RiderTileStat::defaults();
        if (slot >= 0 && slot < static_cast<int>(shown.size()))
            return keyOf(shown[static_cast<std::size_t>(slot)]);
    }
    return QStringLiteral("off");
}

QString RiderTileStatPickerLogic::selectedTitle() const
{
    const auto stat = statOf(selectedKey());
    return stat ? titleOf(*stat) : QStringLiteral("Off");
}

void RiderTileStatPickerLogic::choose(const QString& key)
{
    if (!accounts)
        return;
    for (const RiderProfile& rider : accounts->registry().riders) {
        if (rider.id != id.toStdString())
            continue;
        // Copied because storing may change the registry that the loop's reference points into.
        const std::string riderID = rider.id;
        // "off" reaches the rider's profile as no statistic for this line; the whole resulting set
        // is then stored, not just the one line.
        accounts->setTileStats(rider.settingStat(statOf(key), slot), riderID);
        // Leaves the loop at once, since the list it walks may have changed during the store.
        return;
    }
}

} // namespace tarvik
