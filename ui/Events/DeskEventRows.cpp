/*
 * Maps a kind through plain switches, looks a club host up in the social lists, and parses the
 * stored workout text. Absent data comes back as an empty badge or no workout instead of an error,
 * so callers check the result.
 */
#include "DeskEventRows.h"

#include "events/DeskClub.h"
#include "events/DeskEventFormat.h"
#include "events/store/DeskSocial.h"
#include "training/ZWOCodec.h"

#include <QColor>

#include <exception>

namespace tarvik::DeskEventRows {

QString kindName(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QStringLiteral("workoutTogether");
    case DeskEvent::Kind::race: return QStringLiteral("race");
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumerators.
    case DeskEvent::Kind::groupRide: break;
    }
    return QStringLiteral("groupRide");
}

QString kindLabel(DeskEvent::Kind kind)
{
    return QString::fromStdString(DeskEventFormat::kind(kind));
}

QString kindTone(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return QStringLiteral("brand");
    case DeskEvent::Kind::race: return QStringLiteral("warning");
    case DeskEvent::Kind::groupRide: break;
    }
    return QStringLiteral("success");
}

DeskEventHostBadgeRow hostBadge(const DeskEvent& event, const DeskSocial& social)
{
    switch (event.host.kind) {
    case DeskEvent::Host::Kind::rider: return {QStringLiteral("rider"), QString::fromStdString(event.host.initials), {}, {}};
    case DeskEvent::Host::Kind::club: {
        const std::optional<DeskClub> club = social.club(event.host.id);
        if (!club)
            return {};
        // The braces fill the badge in its members' declared order, so reordering those would
        // break this. The colour keeps its low 24 bits and gets full alpha: 0x12336699 becomes
        // 0xFF336699.
        return {QStringLiteral("club"), QString::fromStdString(DeskClub::initials(club->name)),
                QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (club->color & 0xFFFFFFu))),
                club->logoURL ? QString::fromStdString(*club->logoURL) : QString()};
    }
    case DeskEvent::Host::Kind::tarvik: break;
    }
    return {QStringLiteral("service"), {}, {}, {}};
}

std::optional<Workout> workoutOf(const DeskEvent& event)
{
    // No text and an unreadable text both give nullopt; the caller cannot tell them apart.
    if (!event.workoutZWO)
        return std::nullopt;
    try {
        return ZWOCodec::parse(*event.workoutZWO);
    } catch (const std::exception&) {
        // fallback: an unreadable workout text reads as none, by design.
        return std::nullopt;
    }
}

} // namespace tarvik::DeskEventRows
