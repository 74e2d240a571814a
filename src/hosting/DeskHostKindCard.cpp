/*
 * Builds the kind cards of the hosting sheet from a fixed table and the draft. The table gives
 * each card its kind, icon, pitch and tone, while of() works out what depends on the draft: which
 * card is selected, which can be chosen and why another is shut. Cards come out in the table's
 * order.
 */
#include "hosting/DeskHostKindCard.h"

#include "events/DeskEventFormat.h"
#include "foundation/StringTable.h"

#include <QString>

namespace tarvik {

namespace {

struct KindFacts {
    DeskEvent::Kind kind;
    const char* icon;
    const char* pitch;
    const char* tone;
};

// The pitches are keys that of() passes through StringTable, so a changed text here is also a
// changed key.
constexpr KindFacts kindFacts[] = {
    {DeskEvent::Kind::groupRide, "riders", "Ride a course together, each at their own power.", "success"},
    {DeskEvent::Kind::workoutTogether, "power", "One ERG workout, each at their own FTP.", "brand"},
    {DeskEvent::Kind::race, "flag", "Gears only. First over the line wins.", "warning"},
};

} // namespace

std::string DeskHostKindCard::nameOf(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return "workoutTogether";
    case DeskEvent::Kind::race: return "race";
    // Leaves the switch for the return below, which also covers a value that matches no case.
    case DeskEvent::Kind::groupRide: break;
    }
    return "groupRide";
}

std::string DeskHostKindCard::titleOf(DeskEvent::Kind kind)
{
    return DeskEventFormat::kind(kind);
}

std::vector<DeskHostKindCard> DeskHostKindCard::of(const DeskHostDraft& draft)
{
    std::vector<DeskHostKindCard> out;
    for (const KindFacts& facts : kindFacts) {
        DeskHostKindCard card;
        card.kind = facts.kind;
        card.name = nameOf(facts.kind);
        card.title = titleOf(facts.kind);
        card.pitch = StringTable::lookup(facts.pitch);
        card.icon = facts.icon;
        card.tone = facts.tone;
        card.selected = facts.kind == draft.kind;
        card.soon = facts.kind == DeskEvent::Kind::race;
        // The draft's own kind is never locked out, so a locked group ride keeps its card open and
        // shuts the other two.
        const bool lockedOut = draft.kindLocked && facts.kind != draft.kind;
        // The two reasons are independent: the card of a race draft is selected and still
        // disabled, locked or not.
        card.enabled = !card.soon && !lockedOut;
        if (lockedOut) {
            // Lower case inside the sentence, as the title reads in running text.
            const std::string kindTitle = QString::fromStdString(titleOf(draft.kind)).toLower().toStdString();
            card.help = localizedText("Riders signed up for a %@, so it stays one.", kindTitle);
        }
        card.accessibleName = localizedText("%@. %@", card.title, card.pitch);
        out.push_back(std::move(card));
    }
    return out;
}

} // namespace tarvik
