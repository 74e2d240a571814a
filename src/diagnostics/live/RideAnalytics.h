#pragma once

#include "account/client/UrlDataLoading.h"
#include "diagnostics/ReviewFlags.h"
#include "diagnostics/UsageAnalytics.h"
#include "diagnostics/live/AnalyticsClient.h"
#include "foundation/KeyValueStore.h"
#include "foundation/Scheduler.h"
#include "training/CatalogWorkout.h"

#include <QUrl>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The app's one gate to usage analytics. Opt-in: nothing is set up or sent until the rider turns
// "Share usage data" on, never in test or review runs, never without a project token; turning it
// off closes the client and deletes everything it had not sent. Main thread only.
class RideAnalytics final : public UsageAnalytics {
    friend struct RideAnalyticsInternals;

public:
    static constexpr const char* label = "Share usage data";
    static constexpr const char* settingsNote = "Usage, trainer brand and country only. Turning it off deletes anything not yet sent.";

    struct Settings {
        std::optional<std::string> token; // already gated by configuredToken
        QUrl endpoint;                    // the ingestion address
        std::filesystem::path dataFolder; // the app's data folder; the client keeps "Analytics/<token>" in it
    };

    RideAnalytics(Settings settings, std::shared_ptr<UrlDataLoading> loader, std::shared_ptr<Scheduler> scheduler);
    ~RideAnalytics() override;

    // The process's gate over the bundle's "TarvikAnalyticsToken" and "TarvikAnalyticsURL".
    static std::shared_ptr<RideAnalytics> shared();

    // The project token when analytics may run: off in review runs unless "analytics-debug" is a
    // UI-test name or a whole option, off in test runs, off without a token. A token that could
    // leave the client's folder ("/", "..", anything but letters, digits, "-" and "_") is none.
    static std::optional<std::string> configuredToken(const ReviewFlags& flags, bool isTest,
                                                      const std::optional<std::string>& bundleToken);
    // "<data folder>/Analytics/<token>"; none without a usable token or folder.
    static std::optional<std::filesystem::path> storageFolder(const std::filesystem::path& dataFolder,
                                                              const std::optional<std::string>& token);

    bool started() const override { return client != nullptr; }
    void setProperty(const std::string& key, const std::string& value) override;
    void removeProperty(const std::string& key) override;
    void record(const std::string& event) override { track(event, {}); }
    void track(const std::string& event, const Properties& properties) override;
    void screen(const std::string& name) override;
    bool enabled() const override;
    void setEnabled(bool on, const std::optional<std::string>& country) override;
    void start(const std::optional<std::string>& country, std::shared_ptr<KeyValueStore> consent) override;

    // "ui_tap" for a fixed control id, with the screen last reported when there is one.
    Properties tapProperties(const std::string& id) const;
    void tap(const std::string& id) override { track("ui_tap", tapProperties(id)); }
    // "upload_result" for a destination ("velmora", "intervals"): whether it went, and the class
    // of a failure: "none", "network" (transport), "auth" (the backend's 401) or "other".
    static Properties uploadResultProperties(const std::string& destination, const std::exception* error);
    void uploadResult(const std::string& destination, const std::exception* error) override
    {
        track("upload_result", uploadResultProperties(destination, error));
    }
    // "workout_viewed": the mode, the visibility, and a public workout's remote id.
    static Properties workoutViewedProperties(const CatalogWorkout& workout);
    void workoutViewed(const CatalogWorkout& workout) override { track("workout_viewed", workoutViewedProperties(workout)); }

    const std::optional<std::string>& currentScreen() const { return screenName; }

private:
    void setUp(const std::optional<std::string>& country);
    void setCountry(const std::optional<std::string>& country);
    void shutDown(bool deleteStorage);

    Settings settings;
    std::shared_ptr<UrlDataLoading> loader;
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<KeyValueStore> consent;
    std::unique_ptr<AnalyticsClient> client;
    std::optional<std::string> screenName;
};

} // namespace tarvik
