/*
 * Builds the power and heart-rate zone cards from a TrainingZones store and writes edited limits
 * back to it. Cards are computed on each read from the store and `watts`, so each change only has
 * to emit `changed` after the state is in place. The store's callbacks capture the page, which is
 * why attach() sets them and the destructor clears them. Edits pass through commitLimit and reset,
 * whose failures end up in `error` and are shown ahead of a load failure.
 */
#include "DesktopZonesLogic.h"

#include "app/AppModel.h"
#include "desktop/DeskZonesCopy.h"
#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "ride/history/RidePageServices.h"
#include "training/TrainingZoneKind.h"
#include "training/TrainingZones.h"
#include "training/ZoneError.h"

#include <limits>

namespace tarvik {

namespace {

// An unknown name gives nullopt, and the callers then do nothing and show no error.
std::optional<TrainingZoneKind> kindNamed(const QString& name)
{
    if (name == QLatin1String("power"))
        return TrainingZoneKind::power;
    if (name == QLatin1String("heartRate"))
        return TrainingZoneKind::heartRate;
    return std::nullopt;
}

} // namespace

DesktopZonesLogic::DesktopZonesLogic(QObject* parent) : QObject(parent) {}

DesktopZonesLogic::~DesktopZonesLogic()
{
    // The store is shared and may live on; its callbacks would otherwise call into a destroyed
    // page.
    if (zones) {
        zones->setsChanged = nullptr;
        zones->loadErrorChanged = nullptr;
        zones->maxHeartRateChanged = nullptr;
    }
}

QObject* DesktopZonesLogic::appModelObject() const
{
    return app.get();
}

void DesktopZonesLogic::setAppModelObject(QObject* value)
{
    auto* found = qobject_cast<AppModel*>(value);
    if (!found || found == app.get())
        return;
    app = found->shared_from_this();
    zones = app->environment().trainingZones;
    watts = RidePageServices::currentFTP(*app);
    connect(app.get(), &AppModel::ftpHistoryChanged, this, [this] {
        // The FTP has to be refreshed before the signal, because the power card is computed from
        // `watts` as soon as it is read again.
        watts = RidePageServices::currentFTP(*app);
        emit changed();
    });
    connect(app.get(), &AppModel::riderDetailsChanged, this, &DesktopZonesLogic::changed);
    attach();
}

void DesktopZonesLogic::setZones(std::shared_ptr<TrainingZones> value, int ftp)
{
    // Passing the same store again is a way to change the FTP alone; only a store being given up
    // has its callbacks cleared.
    if (zones && zones != value) {
        zones->setsChanged = nullptr;
        zones->loadErrorChanged = nullptr;
        zones->maxHeartRateChanged = nullptr;
    }
    zones = std::move(value);
    watts = ftp;
    attach();
}

void DesktopZonesLogic::attach()
{
    if (zones) {
        // The store tells one owner; this page is the one that edits it while it is shown.
        zones->setsChanged = [this] { emit changed(); };
        zones->loadErrorChanged = [this] { emit changed(); };
        zones->maxHeartRateChanged = [this] { emit changed(); };
    }
    // Emitted without a store too, so that the cards turn empty.
    emit changed();
}

DeskZoneCard DesktopZonesLogic::card(TrainingZoneKind kind) const
{
    DeskZoneCard out;
    if (!zones)
        return out;
    const TrainingZoneSet set = kind == TrainingZoneKind::power ? zones->power(watts) : zones->heartRate();
    const std::string unit = DeskZonesCopy::unit(kind);
    out.title = QString::fromStdString(localizedText(std::string(title(kind))));
    out.reference = set.reference ? QString::fromStdString(DeskZonesCopy::referenceLabel(*set.reference, kind)) : QString();
    // Custom means that the store holds a saved set for this kind; the set's source text plays no
    // part.
    out.custom = zones->sets().contains(kind);
    out.unit = QString::fromStdString(unit);
    out.resetHelp = QString::fromStdString(DeskZonesCopy::resetHelp(kind));
    out.autoNote = QString::fromStdString(DeskZonesCopy::autoNote(kind));
    for (std::size_t n = 0; n < set.names.size(); ++n) {
        DeskZoneRow row;
        row.name = QString::fromStdString(set.names[n]);
        row.chip = QString::fromStdString(localizedTextWithComment("Z%d", "Training zone chip: Z and the zone number", static_cast<int>(n) + 1));
        // A zone starts one above the limit before it: with limits 110 and 150, the second zone is
        // 111 to 150. Testing n == 0 first keeps n - 1 from wrapping around.
        row.lower = n == 0 || n - 1 >= set.upperBounds.size() ? 0 : set.upperBounds[n - 1] + 1;
        // There is one limit fewer than zones, so the last zone has none and gets -1 for open.
        row.upper = n < set.upperBounds.size() ? set.upperBounds[n] : -1;
        row.label = QString::fromStdString(DeskZonesCopy::upperLimit(static_cast<int>(n), unit));
        out.zones.push_back(row);
    }
    return out;
}

DeskZoneCard DesktopZonesLogic::powerCard() const
{
    return card(TrainingZoneKind::power);
}

DeskZoneCard DesktopZonesLogic::heartRateCard() const
{
    return card(TrainingZoneKind::heartRate);
}

QString DesktopZonesLogic::errorText() const
{
    if (error)
        return QString::fromStdString(*error);
    if (zones && zones->loadError())
        return QString::fromStdString(*zones->loadError());
    return {};
}

bool DesktopZonesLogic::commitLimit(const QString& kindName, int zone, qint64 value)
{
    const auto kind = kindNamed(kindName);
    if (!kind || !zones)
        return false;
    TrainingZoneSet set = *kind == TrainingZoneKind::power ? zones->power(watts) : zones->heartRate();
    // The open last zone has no limit to edit, so it is refused here like an index out of range,
    // without an error text.
    if (zone < 0 || static_cast<std::size_t>(zone) >= set.upperBounds.size())
        return false;
    // A number beyond what a limit can hold is refused as any other broken limit, never cut down.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        // Without this check 9999999999 would narrow to 1410065407, a plausible number that could
        // pass as a limit.
        setError(ZoneError(ZoneError::Kind::invalid).description());
        return false;
    }
    set.upperBounds[zone] = static_cast<int>(value);
    set.source = ZoneSource {"Custom"};
    // Without a model there is no scheduler to ask, and the set keeps the time it came with.
    set.updatedAt = app ? app->scheduler().now() : set.updatedAt;
    try {
        // `set` is a copy, and save throws for limits out of order as well as for a failed write.
        // In both cases the card goes on showing the old limits.
        zones->save({{*kind, set}});
    } catch (const std::exception& failure) {
        setError(describe(failure));
        return false;
    }
    // A success also removes the notice of an earlier failure.
    setError(std::nullopt);
    emit changed();
    return true;
}

void DesktopZonesLogic::reset(const QString& kindName)
{
    const auto kind = kindNamed(kindName);
    if (!kind || !zones)
        return;
    try {
        zones->remove(*kind);
    } catch (const std::exception& failure) {
        setError(describe(failure));
        return;
    }
    setError(std::nullopt);
    emit changed();
}

void DesktopZonesLogic::setError(std::optional<std::string> value)
{
    // An unchanged text stops here, so clearing an error that is not there sends no signal.
    if (error == value)
        return;
    error = std::move(value);
    emit changed();
}

} // namespace tarvik
