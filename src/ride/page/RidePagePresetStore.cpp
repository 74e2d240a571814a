/*
 * Keeps the rider's presets as one JSON record and works out from it which tabs the page shows.
 * Loading turns a missing, unreadable or damaged record into the default one, and reports the
 * latter two through the callback. The static functions work on a record passed in and do not
 * touch storage: the tab list is built first, and the selection is then looked up in it.
 */
#include "ride/page/RidePagePresetStore.h"

#include "foundation/DamagedRecord.h"

#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"

#include <algorithm>
#include <exception>

namespace tarvik {

RidePagePresetStore::Saved RidePagePresetStore::Saved::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("expected an object");
    Saved s;
    s.custom = json::getOptional<std::vector<RidePagePreset>>(j, "custom").value_or(std::vector<RidePagePreset> {});
    const auto selected = json::getOptional<std::string>(j, "selectedID");
    s.selectedID = selected.value_or("workout");
    // A record with only `selectedID` uses that choice for both: "analysis" gives "analysis"
    // twice. With neither key the two defaults differ, "workout" and "summary".
    s.freeSelectedID = json::getOptional<std::string>(j, "freeSelectedID").value_or(selected.value_or("summary"));
    s.builtInTabs = json::getOptional<std::vector<std::string>>(j, "builtInTabs").value_or(RidePagePreset::defaultTabs());
    s.ftpDismissed = json::getOptional<std::vector<std::string>>(j, "ftpDismissed").value_or(std::vector<std::string> {});
    return s;
}

Json RidePagePresetStore::Saved::toJson() const
{
    Json j = Json::object();
    json::put(j, "custom", custom);
    json::put(j, "selectedID", selectedID);
    json::put(j, "freeSelectedID", freeSelectedID);
    json::put(j, "builtInTabs", builtInTabs);
    json::put(j, "ftpDismissed", ftpDismissed);
    return j;
}

RidePagePresetStore::RidePagePresetStore(std::shared_ptr<KeyValueStore> store, std::function<void(const std::string&)> damaged)
    : store(std::move(store)), damaged(std::move(damaged))
{
}

RidePagePresetStore::Saved RidePagePresetStore::load() const
{
    // Declared outside the try blocks because the second handler still needs the raw text to set
    // it aside.
    std::optional<std::string> text;
    try {
        text = store->read(key);
    } catch (const std::exception& e) {
        // The read itself failed, so there is no text to set aside and the stored record is left
        // alone.
        if (damaged)
            damaged(std::string("could not read the ride page presets: ") + e.what());
        return {};
    }
    if (!text)
        return {};
    try {
        return Saved::fromJson(json::decode(*text));
    } catch (const std::exception& e) {
        // Set aside at once, so the next load (the next launch) is quiet: the damaged text is kept
        // beside the record, which is gone until the next save writes it anew.
        DamagedRecord::keep(*store, key, *text);
        if (damaged)
            damaged(std::string("stored ride page presets are damaged, using the default (kept under ") + damagedKey + "): " + e.what());
        return {};
    }
}

void RidePagePresetStore::save(const Saved& saved) const
{
    try {
        // Encoding sits inside the try as well, so a record that cannot be encoded is dropped like
        // a failed write.
        store->write(key, json::encode(saved.toJson()));
    } catch (...) {
        FailureNote::caught("save the ride page presets");
        // Storage failures are dropped: the page keeps working on its in-memory record.
    }
}

namespace {

const RidePagePreset* builtInWithID(const std::string& id)
{
    for (const auto& p : RidePagePreset::builtIn())
        if (p.id == id)
            return &p;
    return nullptr;
}

} // namespace

// A custom entry with a built-in's id is the rider's version of that tab: it supplies widgets and
// base, while the name stays the shipped one. Ids that match no built-in are skipped, and a
// repeated id gives a repeated tab.
std::vector<RidePagePreset> RidePagePresetStore::all(const Saved& saved)
{
    std::vector<RidePagePreset> out;
    for (const auto& id : saved.builtInTabs) {
        const RidePagePreset* shipped = builtInWithID(id);
        if (!shipped)
            continue;
        RidePagePreset tab = *shipped;
        const auto own = std::find_if(saved.custom.begin(), saved.custom.end(), [&](const auto& p) { return p.id == id; });
        if (own != saved.custom.end()) {
            tab.widgets = own->widgets;
            tab.basedOn = own->basedOn;
        }
        out.push_back(std::move(tab));
    }
    for (const auto& p : saved.custom)
        if (!builtInWithID(p.id))
            out.push_back(p);
    return out;
}

// A selected id that is no longer a tab falls back to the first tab, and an empty tab list to the
// shipped summary, so there is a preset to show in each case.
RidePagePreset RidePagePresetStore::selected(const Saved& saved, bool hasPlan)
{
    const auto tabs = all(saved);
    if (tabs.empty())
        return RidePagePreset::summary();
    const std::string& wanted = hasPlan ? saved.selectedID : saved.freeSelectedID;
    for (const auto& t : tabs)
        if (t.id == wanted)
            return t;
    return tabs.front();
}

// The result follows the order of the built-in list, not the rider's tab order.
std::vector<RidePagePreset> RidePagePresetStore::available(const Saved& saved)
{
    std::vector<RidePagePreset> out;
    for (const auto& p : RidePagePreset::builtIn())
        if (std::find(saved.builtInTabs.begin(), saved.builtInTabs.end(), p.id) == saved.builtInTabs.end())
            out.push_back(p);
    return out;
}

} // namespace tarvik
