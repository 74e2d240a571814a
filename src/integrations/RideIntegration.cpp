/*
 * Holds the fixed facts of each service: ids, display texts, addresses and the lists of services
 * that screens offer. Most functions are a switch over the kind. The raw value builds on the
 * provider id, and the callback address and the settings key build on the raw value, so changing
 * one id changes all of them.
 */
#include "integrations/RideIntegration.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::optional<std::string> provider(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "strava";
    case RideIntegration::intervals: return "intervals";
    case RideIntegration::appleHealth: return std::nullopt;
    case RideIntegration::discord: return "discord";
    case RideIntegration::trainingPeaks: return "trainingpeaks";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return std::nullopt;
}

std::string rawValue(RideIntegration kind)
{
    // Apple Health has no provider id, so its raw value is spelled here; the other four reuse
    // theirs.
    return kind == RideIntegration::appleHealth ? "appleHealth" : provider(kind).value_or("");
}

std::optional<RideIntegration> integrationFromRawValue(std::string_view raw)
{
    // Parses by comparing with what `rawValue` writes, so the two cannot drift apart. The list is
    // kept by hand: a new kind is not recognized until it is added here.
    for (const auto kind : {RideIntegration::strava, RideIntegration::intervals, RideIntegration::appleHealth,
                            RideIntegration::discord, RideIntegration::trainingPeaks})
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

// Service names are returned as they are, without passing through the string table.
std::string title(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "Strava";
    case RideIntegration::intervals: return "Intervals.icu";
    case RideIntegration::appleHealth: return "Apple Health";
    case RideIntegration::discord: return "Discord";
    case RideIntegration::trainingPeaks: return "TrainingPeaks";
    }
    return {};
}

// These names match neither the raw values nor one common pattern, so they cannot be derived and
// are listed one by one.
std::string logoAsset(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "StravaAppIcon";
    case RideIntegration::intervals: return "IntervalsLogo";
    case RideIntegration::appleHealth: return "AppleHealthIcon";
    case RideIntegration::discord: return "DiscordLogo";
    case RideIntegration::trainingPeaks: return "TrainingPeaksLogo";
    }
    return {};
}

std::string callbackURL(RideIntegration kind)
{
    return "tarvik://integrations/" + rawValue(kind) + "/callback";
}

std::string profilePulledKey(RideIntegration kind)
{
    // Strava gives "strava_profile_pulled_v1". Because the key names a stored value, a changed
    // spelling would no longer find times saved under the old one.
    return rawValue(kind) + "_profile_pulled_v1";
}

std::string pitch(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava: return "Upload every ride automatically";
    case RideIntegration::intervals: return "Planned workouts in your library, rides uploaded";
    case RideIntegration::appleHealth: return "Save every ride as a workout";
    case RideIntegration::discord: return "Your W/kg on Discord and your W/kg role in the tarvik server";
    case RideIntegration::trainingPeaks: return "Planned workouts in your calendar, rides uploaded";
    }
    return {};
}

IntegrationConnectCard IntegrationConnectCopy::card(bool reconnect, bool connecting) const
{
    // Reconnecting uses its title for the button too, while a first connect has a general title
    // and a button that names the service.
    IntegrationConnectCard card = reconnect ? IntegrationConnectCard {reconnectTitle, reconnectNote, reconnectTitle}
                                            : IntegrationConnectCard {localizedText("Connect"), connectNote, connectButton};
    // Applied last so that it overrides the button of either card; title and note stay as chosen.
    if (connecting)
        card.button = localizedText("Connecting\u2026");
    return card;
}

// Each copy is filled by position: sign-in note, connect note, reconnect title, reconnect note,
// connect button. All five are strings, so two swapped entries would still compile and show in the
// wrong place.
std::optional<IntegrationConnectCopy> connectCopy(RideIntegration kind)
{
    switch (kind) {
    case RideIntegration::strava:
        return IntegrationConnectCopy {
            "Sign in to tarvik to connect Strava.",
            "tarvik asks Strava only for permission to upload activities. It never reads your Strava data.",
            "Reconnect Strava",
            "Strava stopped accepting uploads from tarvik. Reconnect to pick up where it left off.",
            "Connect with Strava"};
    case RideIntegration::intervals:
        // Neighbouring literals without a comma join into one text, which is why the pieces end in
        // a space; a stray comma would shift every later entry.
        return IntegrationConnectCopy {
            "Sign in to tarvik to connect Intervals.icu.",
            "Sign in with Intervals.icu, or paste the personal API key from Intervals.icu \u203A Settings \u203A "
            "Developer settings. Your tarvik account keeps the connection, so every device you sign in on is "
            "connected.",
            "Reconnect Intervals.icu",
            "Intervals.icu stopped accepting requests from tarvik. Reconnect to get planned workouts and uploads "
            "going again.",
            "Connect with Intervals.icu"};
    case RideIntegration::discord:
        return IntegrationConnectCopy {
            "Sign in to tarvik to connect Discord.", "Only W/kg is shared, never watts or weight.",
            "Reconnect Discord",
            "Discord stopped accepting updates from tarvik. Reconnect to keep your W/kg and role up to date.",
            "Connect with Discord"};
    case RideIntegration::trainingPeaks:
        return IntegrationConnectCopy {
            "Sign in to tarvik to connect TrainingPeaks.",
            "tarvik asks TrainingPeaks for your planned workouts and profile, and for permission to upload rides. "
            "It can't change your plan. Your tarvik account keeps the connection, so every device you sign in on "
            "is connected.",
            "Reconnect TrainingPeaks",
            "TrainingPeaks stopped accepting requests from tarvik. Reconnect to get planned workouts and uploads "
            "going again.",
            "Connect with TrainingPeaks"};
    // Listed explicitly, so having no copy is a decided case and not an overlooked one.
    case RideIntegration::appleHealth: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> signInNote(RideIntegration kind)
{
    const auto copy = connectCopy(kind);
    // Returns its own string, since `copy` ends with this function.
    return copy ? std::optional<std::string>(copy->signInNote) : std::nullopt;
}

// `IntegrationSettings::Reply::settings` filters against this list, so a field missing here is
// discarded even when the backend sends it.
std::vector<AthleteProfileField> profileFields(RideIntegration kind)
{
    using F = AthleteProfileField;
    switch (kind) {
    case RideIntegration::intervals: return {F::ftp, F::weight, F::maxHeartRate, F::birthday, F::zones};
    // The same as Intervals.icu but without the birthday.
    case RideIntegration::trainingPeaks: return {F::ftp, F::weight, F::maxHeartRate, F::zones};
    // For Strava, Discord and Apple Health the empty list means no profile field can be synced.
    default: return {};
    }
}

std::vector<RideIntegration> allIntegrations()
{
    // The integration cards follow this order, which puts TrainingPeaks before Discord, unlike the
    // enum. `IntegrationCard::cards` may still leave TrainingPeaks out.
    return {RideIntegration::strava, RideIntegration::intervals, RideIntegration::trainingPeaks,
            RideIntegration::discord};
}

std::vector<RideIntegration> onboardingIntegrations()
{
    // A fixed pair that needs no snapshot to be decided.
    return {RideIntegration::strava, RideIntegration::intervals};
}

} // namespace tarvik
