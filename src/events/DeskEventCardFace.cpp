/*
 * Words an event's card from the event and one given moment. `of` builds the eyebrow first, then
 * lets DeskJoin's state choose the live chip's text and tone together, and ends with the audience
 * chip. The result holds plain strings, an empty one standing for a chip that is not there.
 */
#include "events/DeskEventCardFace.h"

#include "events/DeskEventFormat.h"
#include "events/DeskJoin.h"
#include "foundation/StringTable.h"

namespace tarvik {

std::string DeskEventCardFace::audienceChip(DeskEvent::Audience audience)
{
    switch (audience) {
    case DeskEvent::Audience::friends: return StringTable::lookup("Friends");
    case DeskEvent::Audience::members: return StringTable::lookup("Club");
    case DeskEvent::Audience::link: return StringTable::lookup("Link only");
    case DeskEvent::Audience::everyone: break;
    }
    return {};
}

std::string DeskEventCardFace::toString(Live live)
{
    switch (live) {
    case Live::live: return "live";
    case Live::pen: return "pen";
    case Live::going: break;
    }
    return "going";
}

DeskEventCardFace DeskEventCardFace::of(const DeskEvent& event, Date now, const std::string& when)
{
    DeskEventCardFace face;
    QStringList eyebrow {when.empty() ? DeskEventFormat::badge(event.startsAt, now) : QString::fromStdString(when)};
    if (const auto length = DeskEventFormat::length(event))
        eyebrow << QString::fromStdString(*length);
    face.eyebrow = eyebrow.join(QStringLiteral(" · ")).toStdString();
    switch (DeskJoin::state(event, now).value) {
    case DeskJoin::State::rideIn:
    case DeskJoin::State::midWorkout:
        face.live = StringTable::lookup("Live");
        face.liveTone = Live::live;
        break;
    case DeskJoin::State::penOpen:
        face.live = StringTable::lookup("Pen open");
        face.liveTone = Live::pen;
        break;
    // Any other state shows the count and leaves `liveTone` at its default, going. With neither a
    // count nor a seat limit the text stays empty, so there is no chip.
    default: face.live = DeskEventFormat::going(event).value_or(std::string()); break;
    }
    face.audience = audienceChip(event.audience);
    return face;
}

} // namespace tarvik
