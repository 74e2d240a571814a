/*
 * Supplies the titles, descriptions and block lists of the starter workouts. Three of the lists
 * are spelled out through row, while the ramp test's is converted from RampTest::blocks(). The
 * descriptions repeat numbers from the lists, so the two have to be changed together.
 */
#include "editor/DeskStarter.h"

#include "foundation/StringTable.h"
#include "training/RampTest.h"

namespace tarvik {

namespace {

// Fills the settings of every kind, not just those of `kind`. Durations are in seconds and powers
// are fractions of FTP; `power` comes last because only the steady row passes its own.
BlockDraft row(EditableBlockKind kind, double duration, double low, double high, int repeats, double on, double off,
               double onPower, double offPower, RampKind rampKind, double power = 0.6)
{
    BlockDraft draft;
    draft.kind = kind;
    draft.duration = duration;
    draft.powerFTP = power;
    draft.powerLowFTP = low;
    draft.powerHighFTP = high;
    draft.repeats = repeats;
    draft.onDuration = on;
    draft.offDuration = off;
    draft.onPowerFTP = onPower;
    draft.offPowerFTP = offPower;
    draft.rampKind = rampKind;
    return draft;
}

BlockDraft warmUp()
{
    return row(EditableBlockKind::ramp, 600, 0.45, 0.75, 4, 60, 60, 1.10, 0.50, RampKind::warmup);
}

BlockDraft coolDown()
{
    // The low argument exceeds the high one because this ramp falls, from 60 % to 40 % of FTP.
    return row(EditableBlockKind::ramp, 600, 0.60, 0.40, 4, 60, 60, 1.10, 0.50, RampKind::cooldown);
}

} // namespace

namespace DeskStarters {

std::string title(DeskStarter starter)
{
    switch (starter) {
    case DeskStarter::endurance: return localizedText("Endurance");
    case DeskStarter::sweetSpot: return localizedText("Sweet spot");
    case DeskStarter::vo2: return "VO₂ max";
    case DeskStarter::rampTest: return localizedText("Ramp test");
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new starter is left out.
    return {};
}

std::string detail(DeskStarter starter)
{
    switch (starter) {
    case DeskStarter::endurance:
        return localizedTextWithComment("45′ · steady Z2", "Workout starter: 45 minutes steady in zone 2");
    case DeskStarter::sweetSpot:
        return localizedTextWithComment("3 × 10′ at 90%", "Workout starter: 3 repeats of 10 minutes at 90% FTP");
    case DeskStarter::vo2:
        return localizedTextWithComment("5 × 3′ at 115%", "Workout starter: 5 repeats of 3 minutes at 115% FTP");
    case DeskStarter::rampTest:
        // 6LL is a long long to match the %lld placeholder.
        return localizedTextWithComment("+%lld%% FTP every minute", "Workout starter: ramp test steps", 6LL);
    }
    return {};
}

std::vector<BlockDraft> drafts(DeskStarter starter)
{
    switch (starter) {
    case DeskStarter::endurance:
        // 300 + 2100 + 300 s make the 45 minutes that detail announces.
        return {row(EditableBlockKind::ramp, 300, 0.50, 0.65, 4, 60, 60, 1.10, 0.50, RampKind::warmup),
                row(EditableBlockKind::steady, 2100, 0.50, 0.90, 4, 60, 60, 1.10, 0.50, RampKind::ramp, 0.68),
                row(EditableBlockKind::ramp, 300, 0.60, 0.45, 4, 60, 60, 1.10, 0.50, RampKind::cooldown)};
    case DeskStarter::sweetSpot:
        // The interval settings start at the 3: three repeats of 600 s at 0.90 with 300 s at 0.55
        // between efforts. The 300, 0.50 and 0.90 before them fill the settings of other kinds.
        return {warmUp(), row(EditableBlockKind::interval, 300, 0.50, 0.90, 3, 600, 300, 0.90, 0.55, RampKind::ramp),
                coolDown()};
    case DeskStarter::vo2:
        return {warmUp(), row(EditableBlockKind::interval, 300, 0.50, 0.90, 5, 180, 180, 1.15, 0.50, RampKind::ramp),
                coolDown()};
    case DeskStarter::rampTest: {
        std::vector<BlockDraft> list;
        for (const WorkoutBlock& block : RampTest::blocks())
            list.emplace_back(block);
        return list;
    }
    }
    return {};
}

} // namespace DeskStarters
} // namespace tarvik
