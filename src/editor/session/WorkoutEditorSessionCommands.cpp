// The page-facing side of the session: the timeline's keys, the readings, the button texts and
// the prompts before unsaved work is thrown away.
#include "editor/session/WorkoutEditorSession.h"

#include "library/desk/DeskAverageTarget.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "training/WorkoutMetrics.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// The two searches run inward from both ends, and base() turns the reverse hit into the position
// just past the last non-space, so " Tempo " gives "Tempo". In blank text the first search stops
// at the end and the second at the beginning; comparing them catches that reversed range and
// yields an empty string.
std::string trimmedName(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c) != 0; }).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

// Returns true when the key was used. Arrows left and right are used even without blocks, while
// the other keys need a selection and return false without one.
bool WorkoutEditorSession::handle(DeskEditorKey key, bool shift, bool option)
{
    const auto at = selectedIndex();
    switch (key) {
    case DeskEditorKey::left:
    case DeskEditorKey::right: {
        const int direction = key == DeskEditorKey::left ? -1 : 1;
        // Option needs a block to move. With nothing selected it falls through to plain selection,
        // so option-left then picks the last block.
        if (option && at)
            move(*selected, direction);
        else
            selectNext(direction);
        return true;
    }
    case DeskEditorKey::up:
    case DeskEditorKey::down: {
        if (!at)
            return false;
        // Steps are fractions of FTP: one percent plain, five with shift.
        const double step = shift ? 0.05 : 0.01;
        nudgePower(*selected, key == DeskEditorKey::up ? step : -step);
        return true;
    }
    // Tests the selected id itself, not its index, because clearing needs no block in the list.
    case DeskEditorKey::escape:
        if (!selected)
            return false;
        setSelection(std::nullopt);
        return true;
    case DeskEditorKey::delete_:
        if (!at)
            return false;
        remove(*selected);
        return true;
    }
    return false;
}

// Gives five readings in a fixed order: duration, TSS, intensity, average power, FTP. An empty
// list keeps the same order with dashes, so callers can index either result.
std::vector<WorkoutEditorSession::Reading> WorkoutEditorSession::stats(int ftp, const DecimalSymbols& locale) const
{
    const std::string none = "—";
    const std::string ftpText = std::to_string(ftp) + " W";
    const Workout built = workout();
    const auto average = averageTargetWatts(built, ftp);
    // The average can be missing even with blocks, as for a workout of free rides only.
    const std::string averageText = average ? std::to_string(*average) + " W" : none;
    if (current.drafts.empty())
        return {{none, localizedText("Duration")}, {none, "TSS"}, {none, localizedText("Intensity factor")}, {averageText, localizedText("Average power")}, {ftpText, localizedText("Your FTP")}};
    const WorkoutMetrics metrics(built);
    // A TSS that is not finite becomes 0 first, since converting it to an integer is undefined.
    const double tss = std::isfinite(metrics.tss) ? std::round(metrics.tss) : 0;
    return {{rideClockTime(metrics.duration), localizedText("Duration")},
            {std::to_string(static_cast<long long>(tss)), "TSS"},
            {RideStat::decimal(metrics.intensityFactor, 2, locale), localizedText("Intensity factor")},
            {averageText, localizedText("Average power")},
            {ftpText, localizedText("Your FTP")}};
}

std::string WorkoutEditorSession::saveHelp(const std::string& shortcut) const
{
    // The name is asked for before the blocks, so a blank new workout shows one request at a time.
    if (trimmedName(current.name).empty())
        return localizedText("Name your workout to save it");
    if (current.drafts.empty())
        return localizedText("Add a block to save");
    return saveTitle() + " (" + shortcut + ")";
}

std::string WorkoutEditorSession::closeTitle() const
{
    return hasChanges() ? localizedText("Discard") : localizedText("Close");
}

std::string WorkoutEditorSession::closeHelp() const
{
    return hasChanges() ? localizedText("Discard changes") : localizedText("Back to the library");
}

std::string WorkoutEditorSession::addHint() const
{
    // Has to name the same place where add() inserts by default: after the selected block, else at
    // the end.
    const auto at = selectedIndex();
    if (!at)
        return localizedText("Adds at the end");
    return localizedText("Inserts after %@", current.drafts[static_cast<std::size_t>(*at)].deskTitle());
}

DeskDiscardPrompt WorkoutEditorSession::discardChanges() const
{
    // Trimming first makes a name of blanks take the sentence without a title, not one with empty
    // quotes.
    const std::string title = trimmedName(current.name);
    return {localizedText("Discard changes?"),
            title.empty() ? localizedText("This workout hasn't been saved.")
                          : localizedText("Your changes to “%@” haven't been saved.", title),
            localizedText("Keep editing")};
}

DeskDiscardPrompt WorkoutEditorSession::discardDraft() const
{
    const std::string title = trimmedName(current.name);
    return {localizedText("Discard your draft?"),
            title.empty() ? localizedText("Your new workout hasn't been saved.")
                          : localizedText("“%@” has unsaved changes.", title),
            localizedText("Keep draft")};
}

} // namespace tarvik
