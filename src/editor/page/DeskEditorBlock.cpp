/*
 * Flattens one draft into a value of ready texts and plain numbers, so that the inspector needs no
 * access to the draft itself. The result is a snapshot: it keeps no link to the draft and has to
 * be built again after a change.
 */
#include "editor/page/DeskEditorBlock.h"

#include "editor/BlockDraft.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"

namespace tarvik {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

DeskEditorBlock DeskEditorBlock::of(const BlockDraft& d, int index, int count, int zone, int revision)
{
    DeskEditorBlock block;
    block.id = q(d.id.toString());
    block.index = index;
    block.kind = q(std::string(toString(d.kind)));
    block.rampKind = q(std::string(toString(d.rampKind)));
    block.title = q(d.deskTitle());
    // The index counts from 0 and the text from 1: index 1 of 5 reads "Block 2 of 5".
    block.position = q(localizedText("Block %lld of %lld", static_cast<long long>(index + 1), static_cast<long long>(count)));
    block.total = q(rideClockTime(d.blockDuration()));
    block.zone = zone;
    block.powerFTP = d.powerFTP;
    block.powerLowFTP = d.powerLowFTP;
    block.powerHighFTP = d.powerHighFTP;
    block.onPowerFTP = d.onPowerFTP;
    block.offPowerFTP = d.offPowerFTP;
    block.cadenceOn = d.cadence.has_value();
    const auto list = d.messages();
    // Each message carries its place in d.messages(), the number the page model takes to edit or
    // remove it.
    for (std::size_t i = 0; i < list.size(); ++i)
        block.messages.append({static_cast<int>(i), q(rideClockTime(list[i].offset)), q(list[i].message)});
    // What the messages mean: where to add the first, and that an interval's repeat with its work.
    if (list.empty())
        block.messageNote = q(localizedText("Text riders see on screen at a set time in this block."));
    else if (d.kind == EditableBlockKind::interval)
        block.messageNote = q(localizedText("Shown on every repeat, timed from the start of the work part."));
    // The 4 caps the pieces of the shape.
    block.segments = DeskShapeSegment::of(d.deskSegments(), 4);
    block.revision = revision;
    return block;
}

} // namespace tarvik
