#pragma once

#include "devices/ant/ANTPage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

// Decoders of the FE-C pages the system reads and encoders of the control pages it sends.
// Decoders take the page as received and give nothing for a page of another length or number;
// fields holding the profile's invalid-value markers give no value. Encoders clamp every field.
class FECPage {
public:
    static constexpr std::uint8_t generalPage = 16;
    static constexpr std::uint8_t trainerPage = 25;
    static constexpr std::uint8_t basicResistancePage = 48;
    static constexpr std::uint8_t targetPowerPage = 49;
    static constexpr std::uint8_t windResistancePage = 50;
    static constexpr std::uint8_t trackResistancePage = 51;
    static constexpr std::uint8_t capabilitiesPage = 54;
    static constexpr std::uint8_t userConfigurationPage = 55;
    static constexpr std::uint8_t requestPage = 70;
    static constexpr std::uint8_t commandStatusPage = 71;

    struct General {
        std::optional<double> speedKPH;
        std::optional<int> heartRateBPM;
        bool operator==(const General&) const = default;
    };

    struct Trainer {
        std::optional<double> cadenceRPM;
        std::optional<int> powerWatts;
        bool operator==(const Trainer&) const = default;
    };

    struct Capabilities {
        std::optional<int> maximumResistanceNewtons;
        bool basicResistance = false;
        bool targetPower = false;
        bool simulation = false;
        bool operator==(const Capabilities&) const = default;
    };

    struct CommandStatus {
        enum class Result : std::uint8_t { pass = 0, fail = 1, notSupported = 2, rejected = 3, pending = 4, uninitialized = 255 };

        std::uint8_t lastCommand = 0; // page number of the last command the trainer received
        std::uint8_t sequence = 0;
        std::optional<Result> result; // nothing for an unknown result byte

        bool operator==(const CommandStatus&) const = default;
    };

    static std::optional<General> general(std::span<const std::uint8_t> page);
    static std::optional<Trainer> trainer(std::span<const std::uint8_t> page);
    static std::optional<Capabilities> capabilities(std::span<const std::uint8_t> page);
    // Page 71, read the same way wherever it arrives (ANT+ channel or FE-C over Bluetooth).
    static std::optional<CommandStatus> commandStatus(std::span<const std::uint8_t> page);

    static ANTPage basicResistance(double percent);
    static ANTPage targetPower(int watts);
    static ANTPage windResistance(double coefficientKGPerM, double windSpeedKPH, double draftingFactor);
    // `grade` as a fraction (0.05 for 5 %); a grade that is not finite is sent as level.
    static ANTPage trackResistance(double grade, double rollingResistance);
    static ANTPage userConfiguration(double riderKG, double bikeKG, double wheelDiameterM);
    // Common page 70 asking for page 54 (capabilities), to be sent twice by the trainer.
    static constexpr ANTPage capabilitiesRequest {0x46, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x36, 0x01};
};

// The case name of a command status result ("notSupported", ...).
std::string_view toString(FECPage::CommandStatus::Result result);

} // namespace tarvik
