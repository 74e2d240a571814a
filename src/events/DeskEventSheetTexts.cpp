/*
 * Turns a DeskEvent into the finished strings that its sheet shows. The functions are static and
 * keep no state, so they may be called in any order. DeskEventFormat supplies the roster, the
 * flags and the date, while StringTable and localizedText supply the wording; the code here
 * chooses between sentences and does the counting.
 */
#include "events/DeskEventSheetTexts.h"

#include "events/DeskEventFormat.h"
#include "foundation/StringTable.h"

#include <QLocale>

namespace tarvik {

DeskEventSheetTexts DeskEventSheetTexts::of(const DeskEvent& event)
{
    DeskEventSheetTexts texts;
    // The order of the roster and its total are settled by riders(), and the loop below keeps that
    // order.
    const auto [listed, total] = DeskEventFormat::riders(event);
    for (const DeskEventRider& rider : listed) {
        const bool me = rider.id == "me";
        // The number follows Qt's default locale, so 3.4 can read "3,4 W/kg" where a comma is the
        // decimal sign. Without a figure the row shows a dash, and the help text gives the reason.
        texts.riders.push_back(
            {me ? StringTable::lookup("You") : rider.name, rider.initials,
             rider.wattsPerKg ? (QLocale().toString(*rider.wattsPerKg, 'f', 1) + QStringLiteral(" W/kg")).toStdString() : std::string("\u2013"),
             rider.wattsPerKg ? StringTable::lookup("FTP per kilogram") : StringTable::lookup("Doesn't share their power"),
             DeskEventFormat::flag(rider.country).value_or(std::string()), rider.country.value_or(std::string())});
    }
    texts.total = total;
    // With 5 in total and 2 listed this gives "+ 3 more"; zero or less leaves the text empty.
    const int more = total - static_cast<int>(listed.size());
    texts.more = more > 0 ? localizedText("+ %lld more", static_cast<long long>(more)) : std::string();
    texts.nobody = total < 1 ? StringTable::lookup("Nobody yet. Be the first.") : StringTable::lookup("Only riders who are going see who else is.");
    return texts;
}

std::string DeskEventSheetTexts::cancelTitle(const DeskEvent& event, Date now)
{
    return localizedText("Cancel %@ on %@?", event.title, DeskEventFormat::date(event.startsAt, now).toStdString());
}

std::string DeskEventSheetTexts::cancelMessage(const DeskEvent& event)
{
    // The card counts the rider among those going; the question counts the others, and says so,
    // so that "2 going" and "1 other rider" read as the same two.
    const int others = event.going.value_or(0) - (event.isGoing ? 1 : 0);
    // A missing count is taken as 0, so a rider who is going can bring others down to -1; the test
    // for less than one covers that as well.
    std::string text;
    if (others < 1)
        text = StringTable::lookup("Nobody else has signed up yet.");
    else if (event.isGoing)
        text = others == 1 ? StringTable::lookup("1 other rider signed up will see it's cancelled.")
                           : localizedText("%lld other riders signed up will see it's cancelled.", static_cast<long long>(others));
    else
        text = others == 1 ? StringTable::lookup("1 rider signed up will see it's cancelled.")
                           : localizedText("%lld riders signed up will see it's cancelled.", static_cast<long long>(others));
    // Added after whichever sentence was chosen, including the one for nobody.
    if (event.repeats)
        text += " " + StringTable::lookup("Only this one: the next rides in the series stay.");
    return text;
}

std::string DeskEventSheetTexts::distanceLabel(const DeskEvent& event)
{
    return event.laps ? StringTable::lookup("Lap") : StringTable::lookup("Distance");
}

std::string DeskEventSheetTexts::icon(const DeskEventRule& rule)
{
    switch (rule.kind) {
    case DeskEventRule::Kind::keptTogether:
    case DeskEventRule::Kind::realPositions: return "riders";
    case DeskEventRule::Kind::gears: return "cadence";
    case DeskEventRule::Kind::erg: return "power";
    case DeskEventRule::Kind::pace: return "speed";
    case DeskEventRule::Kind::audience: return rule.audience == DeskEvent::Audience::everyone ? "user" : "lock";
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum.
    return "riders";
}

} // namespace tarvik
