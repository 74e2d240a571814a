#pragma once

#include "foundation/KeyValueStore.h"
#include "ride/analysis/RidePagePreset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

// The rider's ride page presets: their own presets and changed built-ins, the chosen preset for
// rides with and without steps, the built-in tabs and the rides whose FTP suggestion was
// answered; kept as one JSON record under "ride_page_presets_v1" in the rider's settings.
class RidePagePresetStore {
public:
    static constexpr const char* key = "ride_page_presets_v1";
    // Where a stored record that cannot be read is set aside before the default replaces it.
    static constexpr const char* damagedKey = "ride_page_presets_v1.damaged";

    struct Saved {
        std::vector<RidePagePreset> custom;
        std::string selectedID = "workout";
        std::string freeSelectedID = "summary";
        std::vector<std::string> builtInTabs = RidePagePreset::defaultTabs();
        std::vector<std::string> ftpDismissed;

        // Absent keys take their defaults; any other fault throws JsonError.
        static Saved fromJson(const Json& j);
        Json toJson() const;
        bool operator==(const Saved&) const = default;
    };

    // `damaged` hears why a stored record could not be read (it is then replaced by the default
    // on the next save, so the reason must not be lost silently).
    explicit RidePagePresetStore(std::shared_ptr<KeyValueStore> store,
                                 std::function<void(const std::string&)> damaged = {});

    // The stored record, or the default one when nothing usable is stored. Never fails.
    Saved load() const;
    // Writes the record; failures are dropped (the stored value stays as it was).
    void save(const Saved& saved) const;

    // The tab presets in tab order: built-in tabs (with the rider's version of their widgets),
    // then the rider's own presets.
    static std::vector<RidePagePreset> all(const Saved& saved);
    static RidePagePreset selected(const Saved& saved, bool hasPlan);
    // The built-in presets that are not tabs.
    static std::vector<RidePagePreset> available(const Saved& saved);

    const std::shared_ptr<KeyValueStore>& settings() const { return store; }

private:
    std::shared_ptr<KeyValueStore> store;
    std::function<void(const std::string&)> damaged;
};

} // namespace tarvik
