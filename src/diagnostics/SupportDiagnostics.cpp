#include "diagnostics/SupportDiagnostics.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/DeviceType.h"
#include "devices/RideDeviceFamily.h"

namespace tarvik {

namespace {

std::string_view linkName(TrainerConnection state)
{
    switch (state) {
    case TrainerConnection::disconnected: return "disconnected";
    case TrainerConnection::connecting: return "connecting";
    case TrainerConnection::connected: return "connected";
    }
    return "disconnected";
}

std::string_view transportOf(std::string_view id)
{
    if (id.starts_with(DemoDeviceTrainerService::demoPrefix) || id == "velmora-simulator")
        return "demo";
    if (id.starts_with("ant:"))
        return "ant";
    return "ble";
}

} // namespace

std::string SupportDiagnostics::clipboardText() const
{
    return "install_id=" + installID + "\nversion=" + version + "\nbuild=" + build + "\nplatform=" + platform + "\nos=" + operatingSystem;
}

std::string SupportDiagnostics::devices(const std::vector<RememberedDevice>& remembered,
                                        const std::set<std::string>& connectedIDs, TrainerConnection trainerState,
                                        const std::optional<std::string>& trainerID,
                                        const std::optional<std::string>& trainerError)
{
    std::string text = "[devices]\ntrainer_link=" + std::string(linkName(trainerState));
    if (trainerError)
        text += "\ntrainer_error=" + *trainerError;
    std::set<std::string> connected = connectedIDs;
    if (trainerID)
        connected.insert(*trainerID);
    if (remembered.empty())
        return text + "\nnone paired";
    for (const auto& device : remembered) {
        const std::string_view transport = transportOf(device.id);
        text += "\n" + std::string(toString(device.type)) + " " + RideDeviceFamily::family(device.name) + " " + RideDeviceFamily::protocolName(device.type, device.name, transport) + " " + std::string(transport) + (device.active ? " active" : " inactive") + (connected.contains(device.id) ? " connected" : " not_connected");
    }
    return text;
}

std::string SupportDiagnostics::services(bool signedIn, const std::vector<std::pair<std::string, std::string>>& states)
{
    std::string text = "[services]\naccount=";
    text += signedIn ? "signed_in" : "signed_out";
    if (!signedIn)
        return text;
    for (const auto& [service, state] : states)
        text += "\n" + service + "=" + state;
    return text;
}

} // namespace tarvik
