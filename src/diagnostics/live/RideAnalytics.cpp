/*
 * Lets usage events through only with stored consent, a usable token and an https endpoint.
 * start() and setEnabled() both end in setUp() or shutDown(), which create and destroy the one
 * client; whether that client exists is what started() reports. track() and screen() check the
 * client and then the consent before passing anything on, while the property calls need only the
 * client. The last screen name is kept even without a client, so that setUp() can report it and
 * taps can carry it.
 */
#include "diagnostics/live/RideAnalytics.h"

#include "account/VelmoraSyncError.h"
#include "account/client/NetworkDataLoader.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/FailureNote.h"
#include "storage/UserDefaultsKeyValueStore.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/RunEnvironment.h"
#include "foundation/Bundle.h"
#include "foundation/qt/LiveScheduler.h"

#include <algorithm>

namespace tarvik {

namespace {

// The token becomes a folder name, so 1 to 128 ASCII letters, digits, "-" and "_" pass and
// separators, dots and spaces do not. Comparing ranges by hand keeps the answer independent of the
// locale.
bool safeToken(const std::string& token)
{
    return !token.empty() && token.size() <= 128 && std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Strips spaces only: "  ab " has its first kept character at 2 and its last at 3, so 3 - 2 + 1 =
// 2 characters remain. A tab or line feed stays and makes safeToken() refuse the token.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // Without this return, substr() would throw out_of_range for a text of spaces alone.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

RideAnalytics::RideAnalytics(Settings given, std::shared_ptr<UrlDataLoading> dataLoader, std::shared_ptr<Scheduler> workScheduler)
    : settings(std::move(given)), loader(std::move(dataLoader)), scheduler(std::move(workScheduler)),
      consent(UserDefaultsKeyValueStore::standard())
{
}

RideAnalytics::~RideAnalytics() = default;

std::shared_ptr<RideAnalytics> RideAnalytics::shared()
{
    // Built on the first call and kept for the life of the process; callers share ownership of the
    // same gate.
    static const auto made = [] {
        const Bundle& bundle = Bundle::main();
        Settings settings;
        settings.token = configuredToken(ReviewFlags::current(), RunEnvironment::isTest(), bundle.string("TarvikAnalyticsToken"));
        // Strict parsing leaves a malformed address invalid instead of correcting it; setUp() then
        // finds no https scheme and stays off.
        settings.endpoint = QUrl(QString::fromStdString(bundle.string("TarvikAnalyticsURL").value_or("")), QUrl::StrictMode);
        settings.dataFolder = AppInfo::dataDirectory();
        return std::make_shared<RideAnalytics>(settings, NetworkDataLoader::live(bundle), std::make_shared<LiveScheduler>());
    }();
    return made;
}

std::optional<std::string> RideAnalytics::configuredToken(const ReviewFlags& flags, bool isTest,
                                                          const std::optional<std::string>& bundleToken)
{
    if (flags.isReviewRun()) {
        const auto named = [](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), "analytics-debug") != list.end();
        };
        if (!named(flags.uiTests) && !named(flags.options))
            return std::nullopt;
    }
    // Comes after the review-run check, so "analytics-debug" cannot turn analytics on in a test
    // run.
    if (isTest || !bundleToken)
        return std::nullopt;
    const std::string token = trimmed(*bundleToken);
    if (!safeToken(token))
        return std::nullopt;
    return token;
}

std::optional<std::filesystem::path> RideAnalytics::storageFolder(const std::filesystem::path& dataFolder,
                                                                  const std::optional<std::string>& token)
{
    // The token is checked again because shutDown() deletes this folder with all its contents:
    // with ".." the path would lead back to the data folder itself.
    if (!token || !safeToken(*token) || dataFolder.empty())
        return std::nullopt;
    return dataFolder / "Analytics" / *token;
}

bool RideAnalytics::enabled() const
{
    // Only a stored "true" or "1" counts as consent. A missing value, another text or a failed
    // read all mean off.
    try {
        const auto stored = consent ? consent->read(consentKey) : std::nullopt;
        return stored == std::optional<std::string>("true") || stored == std::optional<std::string>("1");
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read analytics consent");
        return false;
    }
}

void RideAnalytics::setCountry(const std::optional<std::string>& country)
{
    if (!client)
        return;
    // An absent country removes the property, so one registered earlier does not stay on later
    // events.
    if (country)
        client->registerProperty("rider_country", *country);
    else
        client->unregisterProperty("rider_country");
}

void RideAnalytics::setUp(const std::optional<std::string>& country)
{
    if (client)
        return;
    const auto folder = storageFolder(settings.dataFolder, settings.token);
    if (!folder || settings.endpoint.scheme() != QLatin1String("https") || settings.endpoint.host().isEmpty())
        return; // stays off: nothing else happens
    // storageFolder() gives a folder only when the token is set, so the token can be dereferenced
    // here.
    client = std::make_unique<AnalyticsClient>(*settings.token, settings.endpoint, *folder, loader, scheduler);
    client->capture("Application Opened");
    setCountry(country);
    // A screen reported while no client existed was only remembered; it is sent now, because
    // screen() ignores a repeat of the same name.
    if (screenName && enabled())
        client->screen(*screenName);
}

void RideAnalytics::shutDown(bool deleteStorage)
{
    if (!client)
        return;
    // The client is closed and destroyed before its folder is removed, so no live client is left
    // using it.
    client->close();
    client.reset();
    if (!deleteStorage)
        return;
    if (const auto folder = storageFolder(settings.dataFolder, settings.token)) {
        // With an error code passed in, remove_all() reports a file system failure there instead
        // of throwing; a folder that does not exist is no failure.
        std::error_code ignored;
        std::filesystem::remove_all(*folder, ignored);
    }
}

void RideAnalytics::start(const std::optional<std::string>& country, std::shared_ptr<KeyValueStore> store)
{
    // A null store keeps the current one, which is the standard store from the constructor until
    // another is given.
    if (store)
        consent = std::move(store);
    if (enabled()) {
        if (!client)
            setUp(country);
        else
            setCountry(country);
    } else {
        // Without consent at start the folder is left alone; setEnabled(false) is the path that
        // deletes it.
        shutDown(false);
    }
}

void RideAnalytics::setEnabled(bool on, const std::optional<std::string>& country)
{
    try {
        // Written before setUp() runs, because setUp() reads the consent back before it reports
        // the current screen.
        if (consent)
            consent->write(consentKey, on ? "true" : "false");
    } catch (const std::exception&) {
        FailureNote::caught("keep the analytics choice");
        // The rider's choice still holds for this run.
    }
    if (on)
        setUp(country);
    else
        shutDown(true);
}

void RideAnalytics::setProperty(const std::string& key, const std::string& value)
{
    if (client)
        client->registerProperty(key, value);
}

void RideAnalytics::removeProperty(const std::string& key)
{
    if (client)
        client->unregisterProperty(key);
}

void RideAnalytics::track(const std::string& event, const Properties& properties)
{
    Json made = Json::object();
    // A repeated key keeps its last value. The final branch expects an integer: a further type
    // added to the variant would make std::get throw there.
    for (const auto& [key, value] : properties) {
        if (const auto* text = std::get_if<std::string>(&value))
            made[key] = *text;
        else if (const auto* flag = std::get_if<bool>(&value))
            made[key] = *flag;
        else
            made[key] = std::get<std::int64_t>(value);
    }
    if (client && enabled())
        client->capture(event, std::move(made));
}

void RideAnalytics::screen(const std::string& name)
{
    if (screenName == name)
        return;
    // Remembered before the client is checked, so tapProperties() and a later setUp() know the
    // screen even while analytics is off.
    screenName = name;
    if (client && enabled())
        client->screen(name);
}

UsageAnalytics::Properties RideAnalytics::tapProperties(const std::string& id) const
{
    Properties properties {{"id", id}};
    if (screenName)
        properties.emplace_back("screen", *screenName);
    return properties;
}

UsageAnalytics::Properties RideAnalytics::uploadResultProperties(const std::string& destination, const std::exception* error)
{
    std::string errorClass = "none";
    if (error) {
        const auto* sync = dynamic_cast<const VelmoraSyncError*>(error);
        // A transport failure is looked for first, then a sync error of the unauthorized kind; a
        // sync error of another kind falls through to "other".
        errorClass = dynamic_cast<const VelmoraTransportError*>(error)        ? "network"
                     : sync && sync->is(VelmoraSyncError::Kind::unauthorized) ? "auth"
                                                                              : "other";
    }
    return {{"destination", destination}, {"ok", error == nullptr}, {"error_class", errorClass}};
}

UsageAnalytics::Properties RideAnalytics::workoutViewedProperties(const CatalogWorkout& workout)
{
    const char* visibility = workout.visibility == WorkoutVisibility::public_ ? "public"
                             : workout.visibility == WorkoutVisibility::link  ? "link"
                                                                              : "private";
    // The explicit std::string names the text alternative outright, since a char pointer also
    // converts to bool.
    Properties properties {{"mode", workout.workout.analyticsMode()}, {"visibility", std::string(visibility)}};
    // A remote id leaves the app only for a public workout; a link or private one may have an id
    // too, but it is withheld.
    if (workout.visibility == WorkoutVisibility::public_ && workout.remoteId)
        properties.emplace_back("workout_id", *workout.remoteId);
    return properties;
}

} // namespace tarvik
