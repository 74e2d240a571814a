/*
 * Keeps the stored record of presets and selections, and holds an edit apart from it until done().
 * Lookups go through presets(), which gives either the rider's tabs or the fixed release tabs.
 * Methods such as select() and removeTab() alter the record and end in changed(), which signals
 * first and saves second; setSaved() signals without saving. The record has two selections, one
 * for rides with a plan and one for rides without. An edit enters with setEditor(), grows through
 * edit(), and reaches the record in done().
 */
#include "ride/page/qt/RidePageModel.h"

#include "diagnostics/SupportLog.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/StringTable.h"

#include <QLoggingCategory>

#include <algorithm>

namespace tarvik {

namespace {

Q_LOGGING_CATEGORY(pageLog, "tarvik.ridepage")

constexpr const char* damagedText = "Your ride page layouts could not be read, so the ride page shows its default layouts.";

// Builds a throwaway preset with just the id, so that the rule for what counts as built-in stays
// in RidePagePreset.
bool isBuiltInID(const std::string& id)
{
    return RidePagePreset {id, {}, {}, std::nullopt}.isBuiltIn();
}

const RidePagePreset* builtIn(const std::string& id)
{
    for (const auto& p : RidePagePreset::builtIn())
        if (p.id == id)
            return &p;
    return nullptr;
}

} // namespace

RidePageModel::RidePageModel(std::shared_ptr<KeyValueStore> settings, bool hasPlan, bool customizes, QObject* parent)
    : QObject(parent), plan(hasPlan), customising(customizes)
{
    if (settings) {
        // The callback is handed over before load() runs, so a record that fails to read is
        // reported from within the constructor.
        store.emplace(std::move(settings), [](const std::string& why) {
            qCWarning(pageLog, "%s", why.c_str());
            SupportLog::shared().note(SupportLog::Area::app, why);
            StoredDataNotices::shared().post(damagedText);
        });
        record = store->load();
    }
}

void RidePageModel::setSaved(RidePagePresetStore::Saved saved)
{
    if (record == saved)
        return;
    record = std::move(saved);
    emit savedChanged();
}

void RidePageModel::setEditor(std::optional<RidePageEditor> editor)
{
    if (editing == editor)
        return;
    editing = std::move(editor);
    emit editorChanged();
}

void RidePageModel::setInspected(std::optional<std::string> id)
{
    if (inspection == id)
        return;
    inspection = std::move(id);
    emit inspectedChanged();
}

void RidePageModel::setCustomizes(bool value)
{
    if (customising != value) {
        customising = value;
        emit customizesChanged();
    }
    // Turning customising off discards an open edit without storing it. This runs even when the
    // value was already false.
    if (!value) {
        setEditor(std::nullopt);
        setInspected(std::nullopt);
    }
}

std::vector<RidePagePreset> RidePageModel::presets() const
{
    if (customising)
        return RidePagePresetStore::all(record);
    // Release tabs come straight from the shipped presets, so the rider's changed copies do not
    // show here, though they stay in the record.
    std::vector<RidePagePreset> out;
    for (const auto& id : RidePagePreset::releaseTabs())
        if (const RidePagePreset* p = builtIn(id))
            out.push_back(*p);
    return out;
}

RidePagePreset RidePageModel::selected() const
{
    if (customising)
        return RidePagePresetStore::selected(record, plan);
    const std::string& wanted = plan ? record.selectedID : record.freeSelectedID;
    for (const auto& t : presets())
        if (t.id == wanted)
            return t;
    // Reached when the stored selection is not a release tab, for example a preset of the rider's
    // own. The record keeps that selection.
    return RidePagePreset::summary();
}

std::optional<std::string> RidePageModel::editorEyebrow() const
{
    if (!editing)
        return std::nullopt;
    const auto tabs = presets();
    // An id already among the tabs means an existing preset is being edited. A new one names its
    // base only if that is a built-in preset.
    if (std::any_of(tabs.begin(), tabs.end(), [&](const auto& t) { return t.id == editing->preset.id; }))
        return StringTable::lookup("Edit preset");
    if (editing->preset.basedOn)
        if (const RidePagePreset* base = builtIn(*editing->preset.basedOn))
            return localizedText("New preset, based on %@", base->name);
    return StringTable::lookup("New preset");
}

void RidePageModel::changed()
{
    emit savedChanged();
    persist();
}

void RidePageModel::persist()
{
    if (store)
        store->save(record);
}

void RidePageModel::select(const std::string& id)
{
    bool grew = false;
    // Selecting a built-in preset whose tab is hidden brings the tab back. That must happen before
    // presets() is read, or the id would not be found below.
    if (customising && isBuiltInID(id) && std::find(record.builtInTabs.begin(), record.builtInTabs.end(), id) == record.builtInTabs.end()) {
        record.builtInTabs.push_back(id);
        grew = true;
    }
    const auto tabs = presets();
    if (std::none_of(tabs.begin(), tabs.end(), [&](const auto& t) { return t.id == id; })) {
        if (grew)
            changed();
        return;
    }
    (plan ? record.selectedID : record.freeSelectedID) = id;
    changed();
}

// The custom list holds the rider's own presets and also changed copies of built-in ones, which
// keep the built-in id. Such a copy is what makes a built-in preset count as changed.
bool RidePageModel::isChanged(const std::string& id) const
{
    return isBuiltInID(id) && std::any_of(record.custom.begin(), record.custom.end(), [&](const auto& p) { return p.id == id; });
}

// Call this after the preset or tab has left the record, since the fallback is the first of the
// tabs that remain. Both selections are checked, because rides with and without a plan may have
// pointed at the same tab.
void RidePageModel::forget(const std::string& id)
{
    const auto tabs = presets();
    const std::string fallback = tabs.empty() ? "summary" : tabs.front().id;
    if (record.selectedID == id)
        record.selectedID = fallback;
    if (record.freeSelectedID == id)
        record.freeSelectedID = fallback;
}

// Hides a built-in tab and leaves a changed copy in the custom list untouched. At least one tab
// has to remain.
void RidePageModel::removeTab(const std::string& id)
{
    auto& tabs = record.builtInTabs;
    if (!customising || std::find(tabs.begin(), tabs.end(), id) == tabs.end() || presets().size() < 2)
        return;
    std::erase(tabs, id);
    forget(id);
    changed();
}

void RidePageModel::deletePreset(const std::string& id)
{
    if (isBuiltInID(id) || !customising || presets().size() < 2)
        return;
    std::erase_if(record.custom, [&](const auto& p) { return p.id == id; });
    forget(id);
    changed();
}

void RidePageModel::resetToShipped(const std::string& id)
{
    if (!customising || !isChanged(id))
        return;
    std::erase_if(record.custom, [&](const auto& p) { return p.id == id; });
    changed();
}

void RidePageModel::done()
{
    if (!editing)
        return;
    const RidePagePreset edited = editing->preset;
    const auto shipped = editing->shipped();
    // A built-in preset whose widgets match the shipped ones again needs no copy of its own, so
    // the stored one is erased. Otherwise the edit replaces the entry with its id or is added as a
    // new one.
    if (shipped && shipped->widgets == edited.widgets) {
        std::erase_if(record.custom, [&](const auto& p) { return p.id == edited.id; });
    } else {
        auto found = std::find_if(record.custom.begin(), record.custom.end(), [&](const auto& p) { return p.id == edited.id; });
        if (found != record.custom.end())
            *found = edited;
        else
            record.custom.push_back(edited);
    }
    (plan ? record.selectedID : record.freeSelectedID) = edited.id;
    emit savedChanged();
    setEditor(std::nullopt);
    setInspected(std::nullopt);
    persist();
}

void RidePageModel::dismissFTP(const std::string& rideID)
{
    record.ftpDismissed.push_back(rideID);
    if (record.ftpDismissed.size() > 50)
        record.ftpDismissed.erase(record.ftpDismissed.begin(), record.ftpDismissed.end() - 50);
    changed();
}

} // namespace tarvik
