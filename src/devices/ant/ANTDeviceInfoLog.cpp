/*
 * Builds up, page by page, the text properties known for each device. The profile behind the
 * device type decides which decoder reads a page, and the decoded values are laid over those
 * already reported.
 */
#include "devices/ant/ANTDeviceInfoLog.h"

#include "devices/ant/ANTDeviceInfoPage.h"
#include "devices/ant/ANTPlusProfile.h"

namespace tarvik {

namespace {

void merge(std::map<std::string, std::string>& into, const std::map<std::string, std::string>& values)
{
    for (const auto& [key, value] : values)
        into[key] = value;
}

} // namespace

void ANTDeviceInfoLog::note(std::span<const std::uint8_t> page, const ANTDeviceID& id)
{
    const auto existing = reported.find(id);
    // Works on a copy that starts from the identity for a new device, so a page that decodes to
    // nothing still leaves an entry.
    std::map<std::string, std::string> info = existing != reported.end() ? existing->second : ANTDeviceInfoPage::identity(id);

    switch (antPlusProfile(id.deviceType).value_or(ANTPlusProfile::speedCadence)) {
    case ANTPlusProfile::heartRate:
    case ANTPlusProfile::cadence:
    case ANTPlusProfile::speed:
        // Legacy profiles: the page number is only meaningful once the toggle bit has flipped.
        if (page.size() == 8) {
            const std::uint8_t toggle = page[0] & 0x80;
            const auto previous = toggles.find(id);
            // The stored bit must be compared before it is overwritten below. The page that shows
            // the flip is itself decoded, as `paged` is filled first.
            if (previous != toggles.end() && previous->second != toggle)
                paged.insert(id);
            toggles[id] = toggle;
            if (paged.contains(id))
                merge(info, ANTDeviceInfoPage::background(page, id.deviceNumber));
        }
        break;
    case ANTPlusProfile::fitnessEquipment:
    case ANTPlusProfile::bikePower:
        merge(info, ANTDeviceInfoPage::common(page));
        break;
    case ANTPlusProfile::speedCadence:
        // Combined sensors carry no information pages; unknown types add nothing either.
        break;
    }

    // A repeated page leaves `reported` untouched; `existing` is still valid because nothing above
    // modifies that map.
    if (existing != reported.end() && existing->second == info)
        return;
    reported[id] = std::move(info);
}

} // namespace tarvik
