/*
 * Converts club records into the value types that QML reads, building each result afresh and
 * keeping nothing between calls. Small helpers turn texts, colours, kinds and roles into Qt's
 * form, and the row builders combine them: overviewCard goes through eventLine and rideLine for
 * its rides, and membersTab makes the member lines. Join requests are passed on only when
 * canManage() holds, in header as a count and in membersTab as lines.
 */
#include "DeskClubRows.h"

#include "Events/DeskEventRows.h"

#include "events/DeskClubOverview.h"
#include "events/DeskClubsFormat.h"
#include "events/DeskEventFormat.h"
#include "foundation/StringTable.h"

namespace tarvik::DeskClubRows {

namespace {

// Reads the bytes as UTF-8, so accented names come through intact. An empty string gives an empty
// QString.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString lookup(const char* key)
{
    return text(StringTable::lookup(key));
}

// The switch has no default, so a compiler can warn when a Lead is added without a name here. The
// last case breaks out to the final return, which also gives a result for a value outside the
// enum.
QString leadName(DeskClubOverviewPage::Lead lead)
{
    switch (lead) {
    case DeskClubOverviewPage::Lead::next: return QStringLiteral("next");
    case DeskClubOverviewPage::Lead::nothingPlanned: return QStringLiteral("nothingPlanned");
    case DeskClubOverviewPage::Lead::lapsed: return QStringLiteral("lapsed");
    case DeskClubOverviewPage::Lead::gettingStarted: break;
    }
    return QStringLiteral("gettingStarted");
}

} // namespace

QColor color(uint32_t rgb)
{
    // Each byte is shifted down and masked: 0x3366CC gives 51, 102 and 204. Bits above the lowest
    // 24 are dropped, so a top byte is not taken as alpha and the colour is opaque.
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
}

// The same words and tones as the events pages: a kind reads alike wherever it shows.
QString kindLabel(DeskEvent::Kind kind)
{
    return DeskEventRows::kindLabel(kind);
}

QString kindTone(DeskEvent::Kind kind)
{
    return DeskEventRows::kindTone(kind);
}

QString roleLabel(DeskClubRole role)
{
    switch (role) {
    case DeskClubRole::owner: return lookup("Owner");
    case DeskClubRole::admin: return lookup("Admin");
    case DeskClubRole::member: break;
    }
    return {};
}

DeskClubListRow listRow(const DeskClubOverview& overview, bool shown)
{
    const DeskClub& club = overview.club;
    // Filled by position, in the order DeskClubListRow declares its fields. A club without a logo
    // gets an empty string in the logo's place.
    return {text(club.id),
            text(club.name),
            text(DeskClub::initials(club.name)),
            color(club.color),
            club.logoURL ? text(*club.logoURL) : QString(),
            text(DeskClubsFormat::members(club.memberCount)),
            overview.online(),
            shown};
}

DeskClubHeader header(const DeskClubOverview& overview)
{
    const DeskClub& club = overview.club;
    // The request count is zero for a rider who can't manage the club, the same condition under
    // which membersTab leaves its requests empty, so the two agree. The cast is needed because
    // braces refuse to narrow a size to int.
    return {text(club.id),
            text(club.name),
            text(DeskClub::initials(club.name)),
            color(club.color),
            club.logoURL ? text(*club.logoURL) : QString(),
            DeskEventFormat::joined({text(club.place), text(DeskClubsFormat::members(club.memberCount))}),
            club.canManage(),
            text(club.code),
            club.canManage() ? static_cast<int>(club.requests.size()) : 0,
            overview.loaded};
}

DeskClubEventLine eventLine(const DeskClubOverviewPage::Event& event)
{
    return {text(event.id), text(event.title), kindLabel(event.kind), kindTone(event.kind), text(event.when),
            text(event.details), event.isGoing, text(event.routeID), text(event.join), text(event.weekday), text(event.day),
            text(event.time), text(event.courseLine), text(event.going), DeskSignUpButtonRow::of(event.action)};
}

DeskClubRideLine rideLine(const DeskClubOverviewPage::Ride& ride)
{
    QStringList riders;
    for (const auto& initials : ride.riders)
        riders << text(initials);
    return {text(ride.id), text(ride.title), kindLabel(ride.kind), kindTone(ride.kind), text(ride.when), text(ride.details), riders,
            text(ride.facts), text(ride.signedUp)};
}

DeskClubOverviewCard overviewCard(const DeskClubOverviewPage& page)
{
    DeskClubOverviewCard card;
    card.lead = leadName(page.lead);
    card.hasNext = page.next.has_value();
    // Dereferencing an empty optional is undefined, so the event is converted only when there is
    // one.
    if (page.next)
        card.next = eventLine(*page.next);
    for (const auto& event : page.upcoming)
        card.upcoming << eventLine(event);
    for (const auto& ride : page.recent)
        card.recent << rideLine(ride);
    for (const auto& ride : page.meanwhile)
        card.meanwhile << DeskClubFeaturedLine {text(ride.id), text(ride.title), kindLabel(ride.kind), kindTone(ride.kind),
                                                text(ride.when), text(ride.routeID), DeskSignUpButtonRow::of(ride.action)};
    card.nothingLine = text(page.nothingLine);
    card.lapsedLine = text(page.lapsedLine);
    card.repeatTitle = text(page.repeatTitle);
    card.repeatDate = text(page.repeatDate);
    for (const auto& step : page.steps)
        card.steps << DeskClubStepLine {text(step.title), text(step.subtitle), step.done};
    card.doneLine = text(page.doneLine);
    for (const auto& idea : page.templates)
        card.templates << DeskClubIdeaLine {text(idea.title), kindLabel(idea.kind), kindTone(idea.kind), text(idea.line)};
    card.about = text(page.about);
    card.addAbout = page.addAbout;
    card.memberCount = page.memberCount;
    for (const auto& rider : page.riding)
        card.riding << DeskClubRiderLine {text(rider.id), text(rider.name), text(rider.initials), text(rider.line)};
    for (const auto& face : page.faces)
        card.faces << text(face);
    card.more = page.more;
    card.alone = page.alone;
    card.meInitials = text(page.meInitials);
    return card;
}

DeskClubMembersTab membersTab(const DeskClubOverview& overview)
{
    DeskClubMembersTab tab;
    // A member without a riding line gets an empty text through value_or, so the row needs no
    // separate flag for it.
    for (const auto& member : overview.members)
        tab.members << DeskClubMemberLine {text(member.id), text(member.name), text(member.initials),
                                           roleLabel(member.role), text(member.ridingLine().value_or(std::string()))};
    // For anyone but a manager the list stays empty, even if the record holds requests.
    if (overview.club.canManage())
        for (const auto& member : overview.club.requests)
            tab.requests << DeskClubMemberLine {text(member.id), text(member.name), text(member.initials), {}, {}};
    return tab;
}

} // namespace tarvik::DeskClubRows
