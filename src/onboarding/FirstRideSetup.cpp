/*
 * Holds the rider's answers during onboarding (weight, level or typed FTP, kind of ride), derives
 * the FTP from them and writes the result to the app at the end. The setters ignore an unchanged
 * value and otherwise emit their signals, while ftp, shownLevel and the texts are computed on each
 * read. leave is the way out by name: it calls finish, which checks and saves the answers, then
 * complete, which stores the first ride and ends onboarding.
 */
#include "onboarding/FirstRideSetup.h"

#include "app/AppModel.h"
#include "app/RiderAccountsLog.h"
#include "onboarding/RideWarmUp.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "training/FirstRideWorkout.h"
#include "training/QuickRide.h"
#include "training/RiderInputRules.h"
#include "training/RiderWeightUnit.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

// Both limits are inclusive. A typed FTP outside them is rejected by ftp, while an estimate is
// pulled to the nearer limit by clampedFTP.
constexpr int lowestFTP = 20;
constexpr int highestFTP = 700;

int clampedFTP(int watts)
{
    return std::clamp(watts, lowestFTP, highestFTP);
}

} // namespace

FirstRideSetup::FirstRideSetup(double startWeightKG, bool imperial, QObject* parent)
    : QObject(parent), startWeight(startWeightKG), pounds(imperial)
{
}

void FirstRideSetup::setStep(Step value)
{
    if (currentStep == value)
        return;
    currentStep = value;
    emit stepChanged();
}

// Any other name leaves the step as it is.
void FirstRideSetup::setStepName(const QString& name)
{
    if (name == QLatin1String("trainer"))
        setStep(Step::trainer);
    else if (name == QLatin1String("ride"))
        setStep(Step::ride);
}

void FirstRideSetup::setWeight(std::optional<int> value)
{
    if (weightInUnit == value)
        return;
    weightInUnit = value;
    // answersChanged follows as well because the FTP estimates depend on the weight.
    emit weightChanged();
    emit answersChanged();
}

void FirstRideSetup::setLevel(std::optional<RiderLevel> value)
{
    if (chosenLevel == value)
        return;
    chosenLevel = value;
    emit levelChanged();
    emit answersChanged();
}

void FirstRideSetup::chooseLevel(const QString& name)
{
    setLevel(RiderLevels::parse(name.toStdString()));
}

void FirstRideSetup::setKnownFTP(std::optional<int> value)
{
    if (typedFTP == value)
        return;
    typedFTP = value;
    emit knownFTPChanged();
    emit answersChanged();
}

void FirstRideSetup::setFreeRide(bool value)
{
    if (free == value)
        return;
    free = value;
    emit freeRideChanged();
}

// A counter rather than a flag, so that every refused attempt is a new value, even several in a
// row.
void FirstRideSetup::bumpNudge()
{
    ++nudges;
    emit nudgeChanged();
}

// Falls back to the start weight, so levels have estimates before the rider has answered. finish
// still insists on an answered weight.
double FirstRideSetup::weightKG() const
{
    return weightInUnit ? RiderWeightUnit::toKG(*weightInUnit, pounds) : startWeight;
}

// A typed value wins over the level, even when it is out of range: typing 15 with a level chosen
// gives no FTP, not the estimate. An estimate of 15 W would become 20 W.
std::optional<int> FirstRideSetup::ftp() const
{
    if (typedFTP)
        return *typedFTP >= lowestFTP && *typedFTP <= highestFTP ? typedFTP : std::nullopt;
    if (!chosenLevel)
        return std::nullopt;
    return clampedFTP(RiderLevels::estimate(*chosenLevel, weightKG()));
}

// With only a typed FTP, this finds the level whose estimate is nearest. For estimates of 150 and
// 200 W, 170 W picks the first (20 away against 30); on a tie the earlier level stays, because the
// comparison is strict.
std::optional<RiderLevel> FirstRideSetup::shownLevel() const
{
    const auto watts = ftp();
    if (!watts)
        return std::nullopt;
    if (chosenLevel)
        return chosenLevel;
    std::optional<RiderLevel> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const RiderLevel level : RiderLevels::all) {
        const int distance = std::abs(clampedFTP(RiderLevels::estimate(level, weightKG())) - *watts);
        if (distance < bestDistance) {
            best = level;
            bestDistance = distance;
        }
    }
    return best;
}

// Empty text or text that is not a number clears the typed FTP and keeps the level; a number
// replaces the level. "+250" gives 250, while "-5" is kept as -5, which ftp then rejects.
void FirstRideSetup::typeFTP(const QString& text)
{
    if (text.isEmpty()) {
        setKnownFTP(std::nullopt);
        return;
    }
    const std::string raw = text.toStdString();
    std::string_view digits = raw;
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus. The digit
    // check after it refuses spaces and a second sign.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::optional<int> value;
    long long parsed = 0;
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (result.ec == std::errc() && result.ptr == digits.data() + digits.size()) {
            parsed = negative ? -parsed : parsed;
            // Outside int the value is far outside 20...700 anyway; keep it out of range.
            value = static_cast<int>(std::clamp<long long>(parsed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        }
    }
    setKnownFTP(value);
    if (value && chosenLevel)
        setLevel(std::nullopt);
}

// Nothing is saved unless both answers are there; a refusal only bumps the nudge. Exceptions from
// saving pass through to the caller.
bool FirstRideSetup::finish(FirstRideExit exit, AppModel& app)
{
    const auto watts = ftp();
    if (!weightInUnit || !watts) {
        bumpNudge();
        return false;
    }
    app.saveRiderWeightKG(RiderWeightUnit::toKG(*weightInUnit, pounds), true);
    app.saveFTP(*watts);
    complete(exit, app);
    return true;
}

void FirstRideSetup::complete(FirstRideExit exit, AppModel& app)
{
    // A country the rider already has is never overwritten.
    if (!app.riderDetails().country) {
        RiderDetails details = app.riderDetails();
        details.country = country(app);
        app.saveRiderDetails(details);
    }
    app.environment().store()->write(LocalRiderProfileRepository::rideRouteIDKey, courseID);
    app.setFirstRide(free ? QuickRide::freeRide() : workout());
    app.setFirstRideExit(exit);
    // Comes last, after the ride and the exit are set, since it takes the onboarding screen away.
    app.completeOnboarding();
}

// Returns an empty string on success, "refused" when the app object is wrong or an answer is
// missing, and otherwise the error text. An exit name other than "ride" or "search" counts as the
// library.
QString FirstRideSetup::leave(const QString& exitName, QObject* appObject, QObject* warmUpObject)
{
    auto* app = qobject_cast<AppModel*>(appObject);
    if (!app)
        return QStringLiteral("refused");
    const FirstRideExit exit = exitName == QLatin1String("ride")     ? FirstRideExit::ride
                               : exitName == QLatin1String("search") ? FirstRideExit::search
                                                                     : FirstRideExit::library;
    // Taken first: completing onboarding takes the onboarding screen, and this model, away.
    const std::optional<int> watts = ftp();
    auto* warmUp = qobject_cast<RideWarmUp*>(warmUpObject);
    ActiveRideController& ride = app->activeRide();
    try {
        if (!finish(exit, *app))
            return QStringLiteral("refused");
    } catch (const std::exception& error) {
        return QString::fromStdString(describeError(error));
    }
    // Uses only locals from here on, as this model may be gone after finish. The warm-up passes
    // into the ride only on the ride exit.
    if (exit == FirstRideExit::ride && warmUp && watts)
        warmUp->beginRiding(*watts, ride);
    return {};
}

const CatalogWorkout& FirstRideSetup::workout()
{
    return FirstRideWorkout::catalog();
}

std::string FirstRideSetup::workoutTitle()
{
    const auto& w = workout();
    // The cast cuts off a started minute: a duration of 1790 gives 29 min.
    const int minutes = static_cast<int>(w.metrics.duration / 60);
    return w.workout.name + " · " + std::to_string(minutes) + " min";
}

// The range is rounded to whole watts: 213 W gives 127.8 and 149.1, shown as 128–149 W. Without an
// FTP only the percentages remain.
std::string FirstRideSetup::workoutTarget(std::optional<int> watts)
{
    if (!watts)
        return "60–70% FTP";
    const auto low = static_cast<long>(std::lround(0.6 * *watts));
    const auto high = static_cast<long>(std::lround(0.7 * *watts));
    return "60–70% FTP (" + std::to_string(low) + "–" + std::to_string(high) + " W)";
}

// The rider's own country comes before the one of the system locale; a locale without a territory
// gives none.
std::optional<std::string> FirstRideSetup::country(const AppModel& app)
{
    if (app.riderDetails().country)
        return app.riderDetails().country;
    const QLocale locale;
    if (locale.territory() == QLocale::AnyTerritory)
        return std::nullopt;
    const QString code = QLocale::territoryToCode(locale.territory());
    return code.isEmpty() ? std::nullopt : std::optional(code.toStdString());
}

// The start weight is converted to the unit in use and rounded, then clamped so the editor never
// opens outside its range.
int FirstRideSetup::weightEditorStart() const
{
    const auto range = RiderWeightUnit::range(pounds);
    const int start = weightInUnit ? *weightInUnit
                                   : static_cast<int>(std::lround(RiderWeightUnit::fromKG(startWeight, pounds)));
    return std::clamp(start, range.lower, range.upper);
}

int FirstRideSetup::levelEstimate(RiderLevel level) const
{
    return clampedFTP(RiderLevels::estimate(level, weightKG()));
}

QList<FirstRideLevelRow> FirstRideSetup::levels() const
{
    QList<FirstRideLevelRow> out;
    for (const RiderLevel level : RiderLevels::all)
        out.append({QString::fromStdString(RiderLevels::toString(level)), QString::fromStdString(RiderLevels::title(level)), levelEstimate(level)});
    return out;
}

QString FirstRideSetup::levelName() const
{
    return chosenLevel ? QString::fromStdString(RiderLevels::toString(*chosenLevel)) : QString();
}

// An invalid QVariant reaches QML as undefined, which keeps "no FTP" apart from a number.
QVariant FirstRideSetup::ftpValue() const
{
    const auto watts = ftp();
    return watts ? QVariant(*watts) : QVariant();
}

QString FirstRideSetup::shownLevelName() const
{
    const auto level = shownLevel();
    return level ? QString::fromStdString(RiderLevels::toString(*level)) : QString();
}

// The answer is already held in the rider's unit, so only the suffix is chosen here.
QString FirstRideSetup::weightText() const
{
    if (!weightInUnit)
        return {};
    return QString::number(*weightInUnit) + (pounds ? QStringLiteral(" lb") : QStringLiteral(" kg"));
}

QString FirstRideSetup::ftpChipTitle() const
{
    const auto watts = ftp();
    return watts ? QStringLiteral("FTP %1 W").arg(*watts) : QStringLiteral("FTP");
}

QString FirstRideSetup::ftpMessage()
{
    return QString::fromStdString(RiderInputRules::ftpMessage());
}

} // namespace tarvik
