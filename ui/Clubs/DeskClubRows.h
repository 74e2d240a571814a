#pragma once

#include "DeskClubEventLine.h"
#include "DeskClubHeader.h"
#include "DeskClubListRow.h"
#include "DeskClubMembersTab.h"
#include "DeskClubOverviewCard.h"
#include "DeskClubRideLine.h"

#include "events/DeskClubOverviewPage.h"
#include "events/DeskEvent.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace tarvik {

struct DeskClubOverview;

// The club pages' records as the rows QML reads: texts in Qt's form, an event kind as its name
// and its palette tone.
namespace DeskClubRows {

QColor color(uint32_t rgb);
// "Group ride", "Workout together", "Race".
QString kindLabel(DeskEvent::Kind kind);
// The palette tone of a kind, as on the events pages: green group rides ("success"), purple
// workouts together ("brand"), orange races ("warning").
QString kindTone(DeskEvent::Kind kind);
// "Owner", "Admin", or empty for a member.
QString roleLabel(DeskClubRole role);

DeskClubListRow listRow(const DeskClubOverview& overview, bool shown);
DeskClubHeader header(const DeskClubOverview& overview);
DeskClubEventLine eventLine(const DeskClubOverviewPage::Event& event);
DeskClubRideLine rideLine(const DeskClubOverviewPage::Ride& ride);
DeskClubOverviewCard overviewCard(const DeskClubOverviewPage& page);
// The members by their names, the rider too, and the join requests to managers.
DeskClubMembersTab membersTab(const DeskClubOverview& overview);

} // namespace DeskClubRows
} // namespace tarvik
