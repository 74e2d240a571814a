/*
 * Turns a device role into the words the devices page shows for it, with one switch per kind of
 * text. Titles, plurals, blurbs, hints and labels go through the string table, while units are
 * plain literals that are not looked up. The functions share no state and do not call each other,
 * so a new role needs a case in each of them.
 */
#include "desktop/devices/DeskDeviceSections.h"

#include "foundation/StringTable.h"

namespace tarvik::DeskDeviceSections {

std::string deskTitle(DeviceType type)
{
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // role missing here.
    switch (type) {
    case DeviceType::trainer: return localizedText("Trainer");
    case DeviceType::heartRate: return localizedText("Heart rate");
    case DeviceType::power: return localizedText("Power");
    case DeviceType::cadence: return localizedText("Cadence");
    case DeviceType::controller: return localizedText("Shifters");
    }
    // Reached only by a value that matches no case; the caller then gets an empty text.
    return {};
}

std::string deskPlural(DeviceType type)
{
    // The same note goes with each lookup, because the bare words do not show that they end up in
    // the middle of a sentence.
    constexpr std::string_view comment = "Device kind in plural and lower case, used in \"Looking for …\"";
    switch (type) {
    case DeviceType::trainer: return localizedTextWithComment("trainers", comment);
    case DeviceType::heartRate: return localizedTextWithComment("heart rate monitors", comment);
    case DeviceType::power: return localizedTextWithComment("power meters", comment);
    case DeviceType::cadence: return localizedTextWithComment("cadence sensors", comment);
    case DeviceType::controller: return localizedTextWithComment("shifters", comment);
    }
    return {};
}

std::string deskBlurb(DeviceType type)
{
    switch (type) {
    case DeviceType::trainer: return localizedText("Sets ERG resistance and reports speed, power and cadence.");
    case DeviceType::heartRate: return localizedText("Optional. Shown in the ride and saved with it.");
    case DeviceType::power: return localizedText("Comes from your trainer, or use a power meter.");
    case DeviceType::cadence: return localizedText("Comes from your trainer, or use a cadence sensor.");
    case DeviceType::controller:
        return localizedText("Zwift Click, Play or Ride, or an OpenBikeControl shifter. Shifts virtual gears with ERG off.");
    }
    return {};
}

std::string deskSourcesHint(DeviceType type)
{
    constexpr std::string_view comment = "Accessibility hint: a Devices slot opens its sources";
    switch (type) {
    case DeviceType::trainer: return localizedTextWithComment("Shows every trainer source", comment);
    case DeviceType::heartRate: return localizedTextWithComment("Shows every heart rate source", comment);
    case DeviceType::power: return localizedTextWithComment("Shows every power source", comment);
    case DeviceType::cadence: return localizedTextWithComment("Shows every cadence source", comment);
    case DeviceType::controller: return localizedTextWithComment("Shows every shifter source", comment);
    }
    return {};
}

// Each role has a whole phrase instead of one built from deskTitle, so a translation can reorder
// or inflect it freely. The name fills `%@`: "Polar H10" for heart rate gives "Use Polar H10 for
// heart rate" in English.
std::string deskUseLabel(DeviceType type, const std::string& name)
{
    constexpr std::string_view comment = "Accessibility: pick a device for a Devices role";
    switch (type) {
    case DeviceType::trainer: return localizedTextWithComment("Use %@ for trainer", comment, name);
    case DeviceType::heartRate: return localizedTextWithComment("Use %@ for heart rate", comment, name);
    case DeviceType::power: return localizedTextWithComment("Use %@ for power", comment, name);
    case DeviceType::cadence: return localizedTextWithComment("Use %@ for cadence", comment, name);
    case DeviceType::controller: return localizedTextWithComment("Use %@ for shifters", comment, name);
    }
    return {};
}

// These repeat the units that DeskDeviceReading::make puts into a reading, so the two must change
// together.
std::string unit(DeviceType type)
{
    switch (type) {
    case DeviceType::heartRate: return "bpm";
    case DeviceType::power: return "W";
    case DeviceType::cadence: return "rpm";
    case DeviceType::trainer:
    case DeviceType::controller: return {};
    }
    return {};
}

} // namespace tarvik::DeskDeviceSections
