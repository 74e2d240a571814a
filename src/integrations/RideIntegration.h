#pragma once

#include "account/AthleteProfileField.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The outside services the account backend connects, with everything fixed per service. Nothing
// else in the app spells a provider id or a callback address.
enum class RideIntegration { strava, intervals, appleHealth, discord, trainingPeaks };

// What a service's connect card shows: its title, the note under it and the button.
struct IntegrationConnectCard {
    std::string title;
    std::string note;
    std::string button;

    bool operator==(const IntegrationConnectCard&) const = default;
};

// The texts of a service's connect card; Apple Health, which has no browser connect, has none.
struct IntegrationConnectCopy {
    std::string signInNote;
    std::string connectNote;
    std::string reconnectTitle;
    std::string reconnectNote;
    std::string connectButton;

    // The card while the service asks to be reconnected or not, and while a connect runs (its
    // button then reads "Connecting…"); a reconnect card's button repeats its title.
    IntegrationConnectCard card(bool reconnect, bool connecting) const;
};

// The service's id in backend paths ("v1/integrations/<provider>/..."); none for Apple Health.
std::optional<std::string> provider(RideIntegration kind);
// "strava", "intervals", "appleHealth", "discord", "trainingpeaks".
std::string rawValue(RideIntegration kind);
// The kind of exactly one of the five raw values (case-sensitive).
std::optional<RideIntegration> integrationFromRawValue(std::string_view raw);
// The service's display name; also the source of the zone sets imported from it.
std::string title(RideIntegration kind);
// The name of the service's logo among the app's images ("StravaAppIcon", ...).
std::string logoAsset(RideIntegration kind);
// "tarvik://integrations/<raw value>/callback": where the browser connect returns.
std::string callbackURL(RideIntegration kind);
// Where the time of the last profile import from the service is kept in the rider's settings.
std::string profilePulledKey(RideIntegration kind);
// The service's one-line pitch on its card and onboarding row.
std::string pitch(RideIntegration kind);
std::optional<IntegrationConnectCopy> connectCopy(RideIntegration kind);
// Shown when nobody is signed in; Apple Health, which needs no account, has none.
std::optional<std::string> signInNote(RideIntegration kind);
// The profile fields the service offers, in import order.
std::vector<AthleteProfileField> profileFields(RideIntegration kind);

// The integrations screen's services (Apple Health is not one) and those onboarding offers.
std::vector<RideIntegration> allIntegrations();
std::vector<RideIntegration> onboardingIntegrations();

} // namespace tarvik
