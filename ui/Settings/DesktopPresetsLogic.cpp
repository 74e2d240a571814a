/*
 * Keeps the presets as one stored string and works out the rest from it on each read. The getters
 * parse that string through the shared preset rules; the edits ask the same rules for the next
 * string and hand it to one private write, which reports whether it was stored. The FTP and the
 * zones come from the rider's model or are set directly, and a change of either only alters the
 * watts and zones shown, not the stored percentages.
 */
#include "DesktopPresetsLogic.h"

#include "app/AppModel.h"
#include "foundation/FailureNote.h"
#include "foundation/KeyValueStore.h"
#include "foundation/StringTable.h"
#include "ride/history/RidePageServices.h"
#include "ride/hud/RidePowerPresets.h"
#include "training/TrainingZones.h"

#include <limits>

namespace tarvik {

DesktopPresetsLogic::DesktopPresetsLogic(QObject* parent) : QObject(parent) {}

DesktopPresetsLogic::~DesktopPresetsLogic() = default;

QObject* DesktopPresetsLogic::appModelObject() const
{
    return app.get();
}

// Null or an object of another class leaves the card as it was, and so does the model already set.
// The model has to be owned by a shared pointer, because the card takes a share in it.
void DesktopPresetsLogic::setAppModelObject(QObject* value)
{
    auto* found = qobject_cast<AppModel*>(value);
    if (!found || found == app.get())
        return;
    app = found->shared_from_this();
    const AppEnvironment& env = app->environment();
    // The rider's own settings come first; the environment's store serves when there are none.
    settings = env.riderDefaults ? env.riderDefaults : env.store();
    zones = env.trainingZones;
    // Assigned directly, so that the single signal at the end goes out once the stores and the FTP
    // belong together. Later changes pass through setFTP, which stays silent when the figure is
    // the same.
    watts = RidePageServices::currentFTP(*app);
    connect(app.get(), &AppModel::ftpHistoryChanged, this, [this] { setFTP(RidePageServices::currentFTP(*app)); });
    emit changed();
}

void DesktopPresetsLogic::setStores(std::shared_ptr<KeyValueStore> settingsStore, std::shared_ptr<TrainingZones> zoneStore)
{
    settings = std::move(settingsStore);
    zones = std::move(zoneStore);
    emit changed();
}

void DesktopPresetsLogic::setFTP(int value)
{
    if (value == watts)
        return;
    watts = value;
    emit changed();
}

// The standard list stands in both without a store and with nothing stored, so the callers always
// have a list to parse.
std::string DesktopPresetsLogic::raw() const
{
    const auto stored = settings ? settings->read(RidePowerPresets::key) : std::nullopt;
    return stored.value_or(std::string(RidePowerPresets::standard));
}

QList<DeskPresetRow> DesktopPresetsLogic::presets() const
{
    // Without a zone store the zones are derived from the FTP alone.
    const TrainingZoneSet set = zones ? zones->power(watts) : TrainingZoneSet::power(watts, Date(0));
    QList<DeskPresetRow> out;
    for (const RidePowerPreset& preset : RidePowerPreset::offered(RidePowerPresets::percents(raw()), watts, set)) {
        DeskPresetRow row;
        row.slot = preset.slot;
        row.percent = preset.percent;
        row.watts = preset.watts;
        row.zone = preset.zone;
        row.wattsText = QString::fromStdString(localizedText("%d W", preset.watts));
        // Slots count from 0 and the label from 1: slot 0 reads "Preset 1, percent of FTP".
        row.label = QString::fromStdString(localizedText("Preset %d, percent of FTP", preset.slot + 1));
        out.push_back(row);
    }
    return out;
}

QString DesktopPresetsLogic::ftpLabel() const
{
    return QString::fromStdString(localizedText("%d W FTP", watts));
}

bool DesktopPresetsLogic::canAdd() const
{
    // With the limit of 8, a list of 7 can still grow and a list of 8 cannot.
    return static_cast<int>(RidePowerPresets::percents(raw()).size()) <= limit - 1;
}

bool DesktopPresetsLogic::canRemove() const
{
    return RidePowerPresets::percents(raw()).size() > 1;
}

bool DesktopPresetsLogic::showsReset() const
{
    // Compares the parsed percentages, not the strings, so a stored text that is merely written
    // differently does not offer a reset.
    return RidePowerPresets::percents(raw()) != RidePowerPresets::percents(RidePowerPresets::standard);
}

bool DesktopPresetsLogic::commitPercent(int slot, qint64 value)
{
    // Checked before the cast to int: 3000000000 does not fit and would turn into another number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    const std::string current = raw();
    // An unchanged string means that the rules turned the value down or that it was already there;
    // neither counts as a commit.
    const std::string next = RidePowerPresets::setting(static_cast<int>(value), slot, current);
    if (next == current)
        return false;
    // A write the store refuses is no commit: the field shows the stored percentage again.
    return store(next);
}

void DesktopPresetsLogic::remove(int slot)
{
    store(RidePowerPresets::removing(slot, raw()));
}

void DesktopPresetsLogic::add()
{
    store(RidePowerPresets::adding(raw()));
}

void DesktopPresetsLogic::reset()
{
    store(RidePowerPresets::raw({50, 65, 85, 100, 115}));
}

// True only after a completed write. Without a store, or when the list would stay the same,
// nothing is written and no signal goes out.
bool DesktopPresetsLogic::store(const std::string& next)
{
    if (!settings || next == raw())
        return false;
    try {
        settings->write(RidePowerPresets::key, next);
    } catch (const std::exception&) {
        // The list stays as stored; the card keeps showing what the ride display will offer.
        FailureNote::caught("save power presets");
        emit changed();
        return false;
    }
    emit changed();
    return true;
}

} // namespace tarvik
