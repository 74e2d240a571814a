/*
 * Builds the inspectors' choices as pairs of a stored value and its localised caption, and the key
 * legend as glyphs with a title. The order in each list is the order a caller receives. Nothing is
 * cached, so a list that is kept holds the captions of the moment it was built.
 */
#include "editor/DeskEditorChoices.h"

#include "foundation/StringTable.h"

namespace tarvik {

namespace DeskEditorChoices {

std::vector<std::pair<EditableBlockKind, std::string>> kinds()
{
    return {{EditableBlockKind::steady, localizedText("Steady")},
            {EditableBlockKind::ramp, localizedTextWithComment("Ramp", "Workout interval where power rises or falls steadily")},
            {EditableBlockKind::interval, localizedText("Intervals")},
            {EditableBlockKind::freeRide, localizedText("Free ride")}};
}

std::vector<std::pair<RampKind, std::string>> rampKinds()
{
    // "Ramp" is looked up with the same comment as in kinds(), so both lists ask for one and the
    // same entry.
    return {{RampKind::warmup, localizedText("Warm-up")},
            {RampKind::ramp, localizedTextWithComment("Ramp", "Workout interval where power rises or falls steadily")},
            {RampKind::cooldown, localizedText("Cool-down")}};
}

std::vector<std::pair<WorkoutVisibility, std::string>> visibility()
{
    return {{WorkoutVisibility::private_, localizedText("Private")},
            {WorkoutVisibility::link, localizedText("With link")},
            {WorkoutVisibility::public_, localizedText("Public")}};
}

std::vector<KeyHint> keys()
{
    constexpr const char* note = "Editor key hint";
    // The three strings fill mac, windows and title by position. They share one type, so a swapped
    // pair would still compile.
    return {{"←→", "←→", localizedTextWithComment("select", note)},
            {"↑↓", "↑↓", localizedTextWithComment("power ±1%", note)},
            {"⇧↑", "Shift+↑", "±5%"},
            {"⌥←→", "Alt+←→", localizedTextWithComment("move", note)},
            {"⌘D", "Ctrl+D", localizedTextWithComment("duplicate", note)},
            {"⌫", "Del", localizedTextWithComment("delete", note)}};
}

} // namespace DeskEditorChoices
} // namespace tarvik
