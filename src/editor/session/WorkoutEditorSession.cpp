/*
 * Holds the open workout as one snapshot beside a saved one; unsaved work is the difference
 * between the two. Block edits copy the list, change the copy, hand it to setDrafts and then call
 * record, which needs the new list in place to compare it with the old one. Undo and redo write
 * through setDrafts alone and pass lists between two stacks. Setters ignore an equal value,
 * otherwise they emit their own signal and then stateChanged, which the derived QML properties
 * listen to. Saving suspends on the save model and moves the baseline only on success.
 */
#include "editor/session/WorkoutEditorSession.h"

#include "foundation/StringTable.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// For blank text `first` ends up at the end and `last` at the beginning, so the order test gives
// an empty string instead of a reversed range. The lambdas take unsigned char because std::isspace
// is undefined for negative values, which UTF-8 bytes can be as plain char.
std::string trimmed(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c) != 0; }).base();
    return first < last ? std::string(first, last) : std::string();
}

// Rounds to two decimals and keeps the result within 0 to 2: 0.956 gives 0.96, -0.02 gives 0 and
// 2.05 gives 2.
double hundredths(double value)
{
    const double rounded = std::round(value * 100) / 100;
    return rounded <= 0 ? 0 : std::min(rounded, 2.0);
}

} // namespace

// An editing request wins over a duplicate one for the name, blocks and visibility, while `source`
// is set for any duplicate. `onlineSave` is worked out here because the body later moves `remote`
// away.
WorkoutEditorSession::WorkoutEditorSession(std::shared_ptr<UserWorkoutsRepository> repository,
                                           std::shared_ptr<RemoteLibraryWriting> remote,
                                           std::optional<InstallIdentity> identity, const WorkoutEditorRequest& request,
                                           std::shared_ptr<const Clock> time, QObject* parent)
    : QObject(parent), editingItem(request.editing), onlineSave(remote != nullptr), clock(std::move(time))
{
    const std::optional<CatalogWorkout>& from = request.editing ? request.editing : request.duplicate;
    if (request.duplicate)
        source = request.duplicate->workout.name;
    if (request.duplicate && !request.editing)
        current.name = localizedTextWithComment("%@ copy", "Default name for a duplicated workout",
                                                request.duplicate->workout.name);
    else if (from)
        current.name = from->workout.name;
    if (from)
        current.notes = from->workout.description.value_or(std::string());
    current.visibility = request.editing ? request.editing->visibility : WorkoutVisibility::private_;
    if (from)
        for (const WorkoutBlock& block : from->workout.blocks)
            current.drafts.emplace_back(block);
    // Takes the member `clock`, since the parameter `time` was already moved into it.
    saveModel = std::make_unique<WorkoutSaveModel>(std::move(repository), std::move(remote), std::move(identity),
                                                   request.editing, clock);
    // Saving state, error and ids live in the save model, but this object's properties show them,
    // so its signals are passed on as stateChanged.
    connect(saveModel.get(), &WorkoutSaveModel::isSavingChanged, this, &WorkoutEditorSession::stateChanged);
    connect(saveModel.get(), &WorkoutSaveModel::errorChanged, this, &WorkoutEditorSession::stateChanged);
    connect(saveModel.get(), &WorkoutSaveModel::idsChanged, this, &WorkoutEditorSession::stateChanged);
    // A new copy is compared with an empty baseline, so it counts as changed before the first
    // edit. Any other session starts equal to its baseline.
    if (request.duplicate && !request.editing)
        saved = {std::string(), std::string(), current.visibility, {}};
    else
        saved = current;
}

void WorkoutEditorSession::setName(std::string value)
{
    if (current.name == value)
        return;
    current.name = std::move(value);
    emit nameChanged();
    emit stateChanged();
}

void WorkoutEditorSession::setNotes(std::string value)
{
    if (current.notes == value)
        return;
    current.notes = std::move(value);
    emit notesChanged();
    emit stateChanged();
}

void WorkoutEditorSession::setVisibility(WorkoutVisibility value)
{
    if (current.visibility == value)
        return;
    current.visibility = value;
    emit visibilityChanged();
    emit stateChanged();
}

// Writes no history; a caller that wants an undo step calls record afterwards.
void WorkoutEditorSession::setDrafts(std::vector<BlockDraft> value)
{
    if (current.drafts == value)
        return;
    current.drafts = std::move(value);
    // Raised before draftsChanged, because that signal tells QML to read `revision` again.
    ++draftRevision;
    emit draftsChanged();
    emit stateChanged();
}

void WorkoutEditorSession::setSelection(std::optional<Uuid> value)
{
    if (selected == value)
        return;
    selected = value;
    emit selectionChanged();
    emit stateChanged();
}

void WorkoutEditorSession::setBaseline(Snapshot value)
{
    if (saved == value)
        return;
    saved = std::move(value);
    emit baselineChanged();
    emit stateChanged();
}

// Linear search by id. Positions shift with each insert, removal or move, so callers look the
// index up anew instead of keeping it.
std::optional<int> WorkoutEditorSession::index(const Uuid& id) const
{
    for (std::size_t i = 0; i < current.drafts.size(); ++i)
        if (current.drafts[i].id == id)
            return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> WorkoutEditorSession::selectedIndex() const
{
    return selected ? index(*selected) : std::nullopt;
}

// Works for an unfinished workout too: a blank name becomes "Untitled" and blank notes become no
// description. save() never needs the fallback name, as canSave has already refused a blank one.
Workout WorkoutEditorSession::workout() const
{
    std::string title = trimmed(current.name);
    if (title.empty())
        title = localizedText("Untitled");
    const std::string description = trimmed(current.notes);
    return workoutFromDrafts(title, description.empty() ? std::nullopt : std::optional(description), current.drafts);
}

bool WorkoutEditorSession::canSave() const
{
    return !trimmed(current.name).empty() && !current.drafts.empty() && !saveModel->isSaving();
}

std::string WorkoutEditorSession::saveTitle() const
{
    if (!onlineSave)
        return localizedText("Save workout");
    // A workout with a remote id is updated whatever its visibility; only without one does
    // visibility choose between publishing and saving.
    if (saveModel->remoteID())
        return localizedText("Update workout");
    return current.visibility == WorkoutVisibility::public_ ? localizedText("Publish workout")
                                                            : localizedText("Save to library");
}

std::string WorkoutEditorSession::visibilityHelp() const
{
    switch (current.visibility) {
    case WorkoutVisibility::public_: return localizedText("Anyone can discover and ride this workout.");
    case WorkoutVisibility::private_: return localizedText("Saved to your library and hidden from everyone else.");
    case WorkoutVisibility::link: return localizedText("Only people with the workout link can open it.");
    }
    return {};
}

std::optional<std::string> WorkoutEditorSession::draftTitle() const
{
    if (!hasChanges())
        return std::nullopt;
    const std::string title = trimmed(current.name);
    return title.empty() ? localizedText("New workout") : title;
}

// Tells whether this session can serve the request. Editing needs the same item id, a duplicate
// request never matches, and a blank request matches only a session that began neither from an
// edit nor from a duplicate.
bool WorkoutEditorSession::matches(const WorkoutEditorRequest& request) const
{
    if (request.editing)
        return editingItem && editingItem->id == request.editing->id;
    if (request.duplicate)
        return false;
    return !editingItem && !source;
}

void WorkoutEditorSession::duplicate(Uuid id)
{
    const auto i = index(id);
    if (!i)
        return;
    const std::vector<BlockDraft> before = current.drafts;
    std::vector<BlockDraft> list = before;
    BlockDraft copy(list[static_cast<std::size_t>(*i)].workoutBlock());
    // Read before `copy` is moved into the list, for the selection below.
    const Uuid copyID = copy.id;
    list.insert(list.begin() + *i + 1, std::move(copy));
    setDrafts(std::move(list));
    record(before, std::nullopt);
    setSelection(copyID);
}

void WorkoutEditorSession::remove(Uuid id)
{
    const auto i = index(id);
    if (!i)
        return;
    const std::vector<BlockDraft> before = current.drafts;
    std::vector<BlockDraft> list = before;
    list.erase(list.begin() + *i);
    setDrafts(std::move(list));
    record(before, std::nullopt);
    if (current.drafts.empty())
        setSelection(std::nullopt);
    else
        setSelection(current.drafts[std::min<std::size_t>(static_cast<std::size_t>(*i), current.drafts.size() - 1)].id);
}

void WorkoutEditorSession::move(Uuid id, int offset)
{
    const auto i = index(id);
    if (!i)
        return;
    const int target = *i + offset;
    if (target < 0 || target >= static_cast<int>(current.drafts.size()))
        return;
    const std::vector<BlockDraft> before = current.drafts;
    std::vector<BlockDraft> list = before;
    // Swaps the two blocks and leaves those between them in place, so an offset beyond 1 is not a
    // shift.
    std::swap(list[static_cast<std::size_t>(*i)], list[static_cast<std::size_t>(target)]);
    setDrafts(std::move(list));
    // The shared key lets quick repeated moves of one block undo together.
    record(before, id.toString() + "-move");
}

void WorkoutEditorSession::selectNext(int step)
{
    if (current.drafts.empty())
        return;
    const int last = static_cast<int>(current.drafts.size()) - 1;
    const auto at = selectedIndex();
    // Without a selected block, a step of 1 or more starts at the first block and any other step
    // at the last. With one, the result stops at the ends and does not wrap.
    const int next = !at ? (step < 1 ? last : 0) : std::clamp(*at + step, 0, last);
    setSelection(current.drafts[static_cast<std::size_t>(next)].id);
}

void WorkoutEditorSession::nudgePower(Uuid id, double change)
{
    const auto i = index(id);
    if (!i)
        return;
    const std::vector<BlockDraft> before = current.drafts;
    std::vector<BlockDraft> list = before;
    BlockDraft& draft = list[static_cast<std::size_t>(*i)];
    switch (draft.kind) {
    case EditableBlockKind::steady: draft.powerFTP = hundredths(draft.powerFTP + change); break;
    // Each end is limited by itself, so a ramp can flatten at the top: 1.98 to 2.0 nudged by 0.05
    // becomes 2.0 to 2.0.
    case EditableBlockKind::ramp:
        draft.powerLowFTP = hundredths(draft.powerLowFTP + change);
        draft.powerHighFTP = hundredths(draft.powerHighFTP + change);
        break;
    case EditableBlockKind::interval: draft.onPowerFTP = hundredths(draft.onPowerFTP + change); break;
    case EditableBlockKind::freeRide: return;
    }
    setDrafts(std::move(list));
    record(before, id.toString() + "-nudge");
}

// Pushes the list from before the edit, or joins the edit to the previous step by pushing nothing,
// so the top entry still holds the list from before the first edit of the run.
void WorkoutEditorSession::record(const std::vector<BlockDraft>& previous, std::optional<std::string> key)
{
    if (previous == current.drafts)
        return;
    const double now = clock->continuousSeconds();
    const bool coalesce = key && lastRecord && lastRecord->key == *key && now - lastRecord->at < 1.0 && !undos.empty();
    if (coalesce) {
        // The window slides with each edit: edits at 0, 0.8 and 1.6 s form one step, although the
        // first and last are over 1 s apart.
        lastRecord->at = now;
    } else {
        undos.push_back(previous);
        // The 201st step drops the oldest.
        if (undos.size() > undoLimit)
            undos.erase(undos.begin());
        if (key)
            lastRecord = Record {*key, now};
        else
            lastRecord.reset();
    }
    redos.clear();
    // canUndo and canRedo changed only now, after setDrafts had already sent its signal.
    emit stateChanged();
}

// A restored list may lack the selected block; the selection is then cleared.
void WorkoutEditorSession::checkSelection()
{
    if (selected && !index(*selected))
        setSelection(std::nullopt);
}

void WorkoutEditorSession::undo()
{
    if (undos.empty())
        return;
    std::vector<BlockDraft> previous = std::move(undos.back());
    undos.pop_back();
    redos.push_back(current.drafts);
    // Without this, a quick edit with the same key would join a step that has just been undone and
    // get no entry of its own.
    lastRecord.reset();
    setDrafts(std::move(previous));
    checkSelection();
    emit stateChanged();
}

void WorkoutEditorSession::redo()
{
    if (redos.empty())
        return;
    std::vector<BlockDraft> next = std::move(redos.back());
    redos.pop_back();
    // Needs no limit check: redo entries come only from undo and record clears them, so both
    // stacks together stay within `undoLimit`.
    undos.push_back(current.drafts);
    lastRecord.reset();
    setDrafts(std::move(next));
    checkSelection();
    emit stateChanged();
}

QCoro::Task<bool> WorkoutEditorSession::save()
{
    if (!canSave())
        co_return false;
    // Copied before suspending, so edits made during the save still differ from the new baseline
    // and count as unsaved.
    const Snapshot taken = current;
    const Workout built = workout();
    const WorkoutVisibility shown = current.visibility;
    QPointer<WorkoutEditorSession> self(this);
    const bool done = co_await saveModel->save(built, shown);
    // `self` is null once the session has been destroyed during the wait, so it is tested before
    // setBaseline touches any member.
    if (!self || !done)
        co_return false;
    setBaseline(taken);
    co_return true;
}

std::string WorkoutEditorSession::key(const Uuid& id, const std::string& field)
{
    return id.toString() + "-" + field;
}

QString WorkoutEditorSession::qVisibility() const
{
    return QString::fromUtf8(toString(current.visibility).data(), static_cast<qsizetype>(toString(current.visibility).size()));
}

// Text that does not parse leaves the visibility as it was.
void WorkoutEditorSession::setQVisibility(const QString& value)
{
    if (const auto parsed = parseWorkoutVisibility(value.toStdString()))
        setVisibility(*parsed);
}

QString WorkoutEditorSession::qSelection() const
{
    return selected ? QString::fromStdString(selected->toString()) : QString();
}

void WorkoutEditorSession::setQSelection(const QString& value)
{
    // The parse result goes straight through, so a parse that yields no id clears the selection.
    setSelection(Uuid::parse(value.toStdString()));
}

} // namespace tarvik
