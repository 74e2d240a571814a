/*
 * Takes over chosen fields of a connected service's athlete profile, and words the service's and
 * the app's values side by side so that they can be compared first. athleteComparison only reads,
 * while applyAthlete writes, and both go by the same field values. A value the service lacks never
 * erases the rider's own. FTP, weight and zones are saved one by one as their fields come up,
 * whereas heart rate and birthday gather in a copy of the rider's details that is saved once at
 * the end.
 */
#include "app/AppModel.h"

#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "ride/controller/ActiveRideController.h"
#include "training/RiderWeightUnit.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace tarvik {

namespace {

std::string watts(int value) { return std::to_string(value) + " W"; }
std::string beats(int value) { return std::to_string(value) + " bpm"; }

// Weights stay in kilograms and are converted for display only, then rounded to a whole unit: 70
// kg reads "70 kg", or "154 lb" for a rider who uses pounds.
std::string weightText(double kilograms)
{
    const bool imperial = RiderWeightUnit::imperial();
    const long shown = std::lround(imperial ? kilograms * RiderWeightUnit::poundsPerKG : kilograms);
    return std::to_string(shown) + (imperial ? " lb" : " kg");
}

// A calendar day "yyyy-MM-dd" as an abbreviated date of the rider's locale ("1 Mar 1990",
// "Mar 1, 1990", "1990年3月1日"); none for a text that is no such day.
std::optional<std::string> dayText(const std::optional<std::string>& day)
{
    if (!day)
        return std::nullopt;
    const QDate date = QDate::fromString(QString::fromStdString(*day), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return LocaleDates::text(date, LocaleDates::Style::abbreviated, AppLocale::display()).toStdString();
}

// Gives the number of zones per kind, power first whatever the order of the map: seven power and
// five heart rate zones read "Power 7, Heart rate 5". A missing kind is skipped, and with neither
// there is no text.
std::optional<std::string> zonesText(const TrainingZoneSets& zones)
{
    std::string text;
    for (const auto& [kind, title] : {std::pair {TrainingZoneKind::power, "Power"},
                                      std::pair {TrainingZoneKind::heartRate, "Heart rate"}}) {
        const auto set = zones.find(kind);
        if (set == zones.end())
            continue;
        if (!text.empty())
            text += ", ";
        text += std::string(title) + " " + std::to_string(set->second.names.size());
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

} // namespace

// Returns false during a ride and then saves nothing at all. True means the choice was worked
// through, even if the service had no value for a chosen field.
bool AppModel::applyAthlete(const AthleteProfile& athlete, const AthleteProfileFields& fields)
{
    if (ride->underway())
        return false;
    // The loop changes a copy, so heart rate and birthday reach the model together in one save.
    RiderDetails copy = details;
    for (const AthleteProfileField field : athleteProfileField::all) {
        if (!fields.contains(field))
            continue;
        switch (field) {
        case AthleteProfileField::ftp:
            if (athlete.ftpWatts)
                saveFTP(*athlete.ftpWatts);
            break;
        case AthleteProfileField::weight:
            if (athlete.weightKG)
                saveRiderWeightKG(*athlete.weightKG, false);
            break;
        case AthleteProfileField::maxHeartRate:
            // Out-of-range values are kept here; the profile patch leaves them out.
            if (athlete.maxHeartRate)
                copy.maxHeartRate = athlete.maxHeartRate;
            break;
        case AthleteProfileField::birthday:
            if (athlete.dateOfBirth)
                copy.dateOfBirth = athlete.dateOfBirth;
            break;
        case AthleteProfileField::zones:
            // An empty set of zones means the service has none; saving it would wipe the rider's
            // own.
            if (!athlete.zones.empty())
                env.trainingZones->save(athlete.zones);
            break;
        }
    }
    saveRiderDetails(std::move(copy));
    return true;
}

// Example: a service FTP of 250 W against 240 W in the app reads as the service's title with "250
// W", then a dot, then "tarvik 240 W". A missing service value shows as "not set", and without an
// app value the second half is left out.
std::string AppModel::athleteComparison(AthleteProfileField field, const AthleteProfile& athlete,
                                        RideIntegration kind) const
{
    std::optional<std::string> service;
    std::optional<std::string> app;
    switch (field) {
    case AthleteProfileField::ftp:
        if (athlete.ftpWatts)
            service = watts(*athlete.ftpWatts);
        // The last entry of the history is the current FTP.
        if (!ftp.entries.empty())
            app = watts(ftp.entries.back().watts);
        break;
    case AthleteProfileField::weight:
        if (athlete.weightKG)
            service = weightText(*athlete.weightKG);
        app = weightText(riderWeightKG());
        break;
    case AthleteProfileField::maxHeartRate:
        if (athlete.maxHeartRate)
            service = beats(*athlete.maxHeartRate);
        if (details.maxHeartRate)
            app = beats(*details.maxHeartRate);
        break;
    case AthleteProfileField::birthday:
        service = dayText(athlete.dateOfBirth);
        app = dayText(details.dateOfBirth);
        break;
    // Only the service's zones are described, so this line has no app half.
    case AthleteProfileField::zones:
        service = zonesText(athlete.zones);
        break;
    }
    std::string text = title(kind) + " " + service.value_or("not set");
    if (app)
        text += "  \u00B7  tarvik " + *app;
    return text;
}

} // namespace tarvik
