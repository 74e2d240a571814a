/*
 * Builds the host's club rows afresh from the social store and the draft on each read, and writes
 * host, privacy, spots and route back through change(). The search text and whether the workout
 * pick is open belong to the sheet, not the draft, so their setters compare first and emit
 * changed() themselves.
 */
#include "DeskHostRideSheetLogic.h"

#include "Home/DesktopHomeLogic.h"
#include "app/AppModel.h"
#include "events/DeskEventFormat.h"
#include "events/store/DeskSocial.h"

// The who row of the host-a-ride sheet (host, privacy, spots) and its parts of the course step
// and the workout pick.

namespace tarvik {

QList<DeskHostClubRow> DeskHostRideSheetLogic::hostClubs() const
{
    QList<DeskHostClubRow> out;
    for (const DeskHostClubChoice& choice : clubChoices())
        out.append(DeskHostClubRow::of(choice));
    return out;
}

DeskHostClubRow DeskHostRideSheetLogic::hostClub() const
{
    // With no chosen club the caller gets a default row, not an error.
    const auto chosen = DeskHostClubChoice::chosen(clubChoices());
    return chosen ? DeskHostClubRow::of(*chosen) : DeskHostClubRow();
}

QString DeskHostRideSheetLogic::hostName() const
{
    return QString::fromStdString(DeskHostClubChoice::hostName(clubChoices()));
}

std::vector<DeskHostClubChoice> DeskHostRideSheetLogic::clubChoices() const
{
    // Without a social store there are no choices, so hostClubs() is empty.
    return social() ? DeskHostClubChoice::of(social()->clubs(), value) : std::vector<DeskHostClubChoice>();
}

QString DeskHostRideSheetLogic::privacyLine() const
{
    return QString::fromStdString(DeskEventFormat::privacyLine(value));
}

bool DeskHostRideSheetLogic::canFewer() const
{
    // False only at the first entry of the spots list, which must not be empty. A draft without a
    // spots number may still step down.
    return !(value.spots && *value.spots == DeskEventFormat::spots().front());
}

void DeskHostRideSheetLogic::setRouteID(const QString& id)
{
    // An empty id clears the route; the draft then holds no value rather than an empty string.
    change([&](DeskHostDraft& d) { d.routeID = id.isEmpty() ? std::nullopt : std::optional(id.toStdString()); });
}

int DeskHostRideSheetLogic::ftp() const
{
    // Only the last history entry counts. If it is not positive, or the home logic, the app model
    // or the history is missing, the result is 200; earlier entries are not searched.
    if (homeLogic)
        if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
            if (const auto& entries = app->ftpHistory().entries; !entries.empty() && entries.back().watts > 0)
                return entries.back().watts;
    return 200;
}

void DeskHostRideSheetLogic::setQuery(const QString& text)
{
    if (searchText == text)
        return;
    searchText = text;
    emit changed();
}

void DeskHostRideSheetLogic::setChoosingWorkout(bool on)
{
    if (picking == on)
        return;
    picking = on;
    emit changed();
}

void DeskHostRideSheetLogic::setHostClub(const QString& clubID)
{
    // As with the route, an empty id means no club.
    change([&](DeskHostDraft& d) { d.clubID = clubID.isEmpty() ? std::nullopt : std::optional(clubID.toStdString()); });
}

void DeskHostRideSheetLogic::setEveryone(bool on)
{
    change([on](DeskHostDraft& d) { d.everyone = on; });
}

void DeskHostRideSheetLogic::fewer()
{
    if (canFewer())
        change([](DeskHostDraft& d) { d.spots = DeskEventFormat::stepSpots(d.spots, -1); });
}

void DeskHostRideSheetLogic::more()
{
    if (canMore())
        change([](DeskHostDraft& d) { d.spots = DeskEventFormat::stepSpots(d.spots, 1); });
}

void DeskHostRideSheetLogic::setTypedSpots(int n)
{
    // 49 is the highest number kept: typing 49 stores 49, typing 50 stores no number.
    change([n](DeskHostDraft& d) { d.spots = n <= 49 ? std::optional(n) : std::nullopt; });
}

void DeskHostRideSheetLogic::stepSpotsFrom(int shownValue, int delta)
{
    // Steps from the number on show, which may differ from the draft's: with 10 stored and 20
    // shown, the step starts at 20.
    change([&](DeskHostDraft& d) { d.spots = DeskEventFormat::stepSpots(shownValue, delta); });
}

} // namespace tarvik
