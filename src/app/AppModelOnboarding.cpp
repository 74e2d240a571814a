#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/RiderAccountsLog.h"
#include "diagnostics/SupportLog.h"
#include "foundation/KeyValueStoreJson.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace tarvik {

namespace {

// The shortest text that reads back as the same double.
std::string numberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "YYYY-MM-DD" of `at` in UTC.
std::string calendarDay(Date at)
{
    using namespace std::chrono;
    const year_month_day day {floor<days>(at.timePoint())};
    char buffer[16];
    const auto y = static_cast<int>(day.year());
    const auto m = static_cast<unsigned>(day.month());
    const auto d = static_cast<unsigned>(day.day());
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", y, m, d);
    return buffer;
}

} // namespace

void AppModel::saveFTP(int watts)
{
    if (!ftp.entries.empty() && ftp.entries.back().watts == watts)
        return;
    FTPHistory recorded = env.ftpRepository->record(watts, env.scheduler->now());
    setFTPHistory(std::move(recorded));
    setStartupMessage(std::nullopt);
}

void AppModel::saveRiderDetails(const RiderDetails& value)
{
    writeJSON(*env.store(), RiderDetails::key, value);
    setRiderDetails(value);
}

void AppModel::saveRiderWeightKG(double kg, bool confirmed)
{
    const double before = env.riderProfile.weightKGOrDefault();
    const std::optional<std::string> stored = env.store()->read(LocalRiderProfileRepository::riderWeightKey);
    env.store()->write(LocalRiderProfileRepository::riderWeightKey, numberText(kg));
    const bool changed = !stored || std::abs(before - kg) > 1e-9;
    if (changed)
        emit riderWeightKGChanged();
    if (!confirmed && !changed)
        return;
    try {
        env.riderDefaults->write(weightSyncPendingKey, calendarDay(env.scheduler->now()));
    } catch (const std::exception& error) {
        SupportLog::shared().note(SupportLog::Area::app, "mark weight for sync failed: " + describeError(error));
    }
}

void AppModel::completeOnboarding()
{
    if (ftp.entries.empty())
        return;
    env.store()->write(onboardingCompletedKey, "1");
    setPhase(Phase::ready);
    if (env.velmoraSync->session()) {
        try {
            env.riderDefaults->write(onboardingReportPendingKey, "1");
        } catch (const std::exception& error) {
            qCInfo(startupLog, "Onboarding report not marked: %s", describeError(error).c_str());
        }
    }
    const auto self = shared_from_this();
    TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->reportOnboarding(); });
}

void AppModel::setFirstRide(std::optional<CatalogWorkout> value)
{
    if (firstRideWorkout == value)
        return;
    firstRideWorkout = std::move(value);
    emit firstRideChanged();
}

void AppModel::setFirstRideExit(std::optional<FirstRideExit> value)
{
    if (onboardingExit == value)
        return;
    onboardingExit = value;
    emit firstRideExitChanged();
}

bool AppModel::analyticsEnabled() const
{
    try {
        return env.riderDefaults->read(analyticsEnabledKey) == std::optional<std::string>("1");
    } catch (const std::exception&) {
        return false;
    }
}

void AppModel::setAnalyticsEnabled(bool on)
{
    if (analyticsEnabled() == on)
        return;
    try {
        env.riderDefaults->write(analyticsEnabledKey, on ? "1" : "0");
    } catch (const std::exception& error) {
        SupportLog::shared().note(SupportLog::Area::app, "store usage-data consent failed: " + describeError(error));
        return;
    }
    emit analyticsEnabledChanged();
}

} // namespace tarvik
