/*
 * Stands between the editor page and the session: it turns the session's drafts into texts, lists
 * and values to show, and turns typed texts, steps, slider positions and keys into edits. Block
 * edits name their block by id and their field by a string key, and run through one method that
 * replaces the draft list and records the undo step. Adding, removing and starting blocks go
 * straight to the session. The model keeps no copy of the drafts; it reads them again at each
 * call, and the session's stateChanged signal leads back to its own change handling.
 */
#include "editor/page/DeskEditorPageModel.h"

#include "editor/DeskBlockPreset.h"
#include "editor/DeskEditorChoices.h"
#include "editor/DeskEditorNumber.h"
#include "editor/DeskEditorPlot.h"
#include "editor/DeskPowerSlider.h"
#include "editor/DeskSegment.h"
#include "editor/DeskStarter.h"
#include "editor/page/DeskEditorTimelineModel.h"
#include "editor/page/DeskShapeSegment.h"
#include "foundation/StringTable.h"
#include "library/desk/DeskZoneBarModel.h"
#include "ride/analysis/RideClockTime.h"

#include <QPointer>

#include <algorithm>
#include <cstdint>

namespace tarvik {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string kindText(EditableBlockKind kind)
{
    return std::string(toString(kind));
}

// The message index of a "message<i>Time" control id; none for other ids.
std::optional<int> messageIndex(const QString& id)
{
    // Other control ids, such as "repeats" or "duration", drop out here and are handled by the
    // callers as plain fields.
    if (!id.startsWith(QStringLiteral("message")) || !id.endsWith(QStringLiteral("Time")))
        return std::nullopt;
    bool ok = false;
    // Cuts off the 7 characters of "message" and the 4 of "Time": "message12Time" has 13, which
    // leaves 2, "12". With nothing between them the number fails to parse and there is no index. A
    // negative number does parse, so callers check the range.
    const int index = id.mid(7, id.size() - 11).toInt(&ok);
    return ok ? std::optional(index) : std::nullopt;
}

// The time a message can be placed in. For an interval that is a single repeat, whatever the
// repeat count: 60 on and 30 off give 90, even with 10 repeats.
double span(const BlockDraft& draft)
{
    return draft.kind == EditableBlockKind::interval ? draft.onDuration + draft.offDuration : draft.duration;
}

// One power to stand for the whole block when its zone is chosen: the harder end of a ramp or
// interval, so a ramp from 0.6 to 0.9 counts as 0.9. A free ride has no target and counts as 0.5.
double representativePower(const BlockDraft& draft)
{
    switch (draft.kind) {
    case EditableBlockKind::steady: return draft.powerFTP;
    case EditableBlockKind::ramp: return std::max(draft.powerLowFTP, draft.powerHighFTP);
    case EditableBlockKind::interval: return std::max(draft.onPowerFTP, draft.offPowerFTP);
    case EditableBlockKind::freeRide: return 0.5;
    }
    // Reached only by a value outside the enumerators; the switch covers all the others it names.
    return 0.5;
}

} // namespace

// The session must not be null: the body reads it at once, through `editor`, since the parameter
// has already been moved from.
DeskEditorPageModel::DeskEditorPageModel(std::shared_ptr<WorkoutEditorSession> session, int ftp, TrainingZoneSet zones,
                                         QObject* parent)
    : QObject(parent), editor(std::move(session)), ftpWatts(ftp), zoneSet(std::move(zones))
{
    const std::string& name = editor->name();
    // An empty name counts as nameless too, because all_of holds over no characters. The unsigned
    // char matters for names with non-ASCII bytes: isspace is undefined for negative values.
    nameless = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // The timeline works on the same session, FTP and zones as the page, so both show the same
    // drafts.
    timelineModel = std::make_unique<DeskEditorTimelineModel>(editor, ftpWatts, zoneSet);
    // With this object as the receiver, Qt drops the connection when the page model goes, even if
    // the session lives on.
    connect(editor.get(), &WorkoutEditorSession::stateChanged, this, &DeskEditorPageModel::changed);
}

// Defined here, where DeskEditorTimelineModel is a complete type, as deleting it through a unique
// pointer requires.
DeskEditorPageModel::~DeskEditorPageModel() = default;

QList<DeskEditorReading> DeskEditorPageModel::readings() const
{
    QList<DeskEditorReading> list;
    for (const auto& reading : editor->stats(ftpWatts, DecimalSymbols::display()))
        list.append({q(reading.value), q(reading.title)});
    return list;
}

QList<DeskZoneShare> DeskEditorPageModel::zoneSegments() const
{
    QList<DeskZoneShare> list;
    // Without blocks there is nothing to share out, so the workout is not built and the bar stays
    // empty.
    if (editor->drafts().empty())
        return list;
    const DeskZoneBarModel bar(zoneSet.plannedDurations(editor->workout(), ftpWatts), zoneSet.names);
    for (const auto& s : bar.segments)
        list.append({s.index, s.share, q(s.label), q(s.percent), q(s.help)});
    return list;
}

QString DeskEditorPageModel::saveHelp() const
{
    return q(editor->saveHelp(saveShortcut));
}

// The index handed to the view is the enumerator's value, which addPreset casts back. The shortcut
// digit is one higher: the preset with index 0 is Alt+1.
QList<DeskEditorPreset> DeskEditorPageModel::presets() const
{
    QList<DeskEditorPreset> list;
    for (const DeskBlockPreset preset : allDeskBlockPresets) {
        const int index = static_cast<int>(preset);
        const QString name = q(DeskBlockPresets::title(preset));
        list.append({
            index,
            name,
            q(DeskBlockPresets::detail(preset)),
            index + 1,
            q(DeskBlockPresets::dragPayload(preset)),
            DeskShapeSegment::of(DeskBlockPresets::draft(preset).deskSegments()),
            q(localizedText("Add %@ (Alt+%lld), or drag it onto the profile", name.toLower().toStdString(),
                            static_cast<long long>(index + 1))),
            q(localizedText("Add %@, %@", DeskBlockPresets::title(preset), DeskBlockPresets::detail(preset))),
        });
    }
    return list;
}

// The index is the enumerator's value, while startStarter uses it as a position in
// allDeskStarters, so the two must agree when a starter is added or moved.
QList<DeskEditorStarter> DeskEditorPageModel::starters() const
{
    QList<DeskEditorStarter> list;
    for (const DeskStarter starter : allDeskStarters) {
        const QString name = q(DeskStarters::title(starter));
        list.append({static_cast<int>(starter), name, q(DeskStarters::detail(starter)),
                     DeskShapeSegment::of(DeskSegment::sequence(DeskStarters::drafts(starter))),
                     q(localizedText("Start from %@", name.toLower().toStdString()))});
    }
    return list;
}

QList<DeskEditorChoice> DeskEditorPageModel::kinds() const
{
    QList<DeskEditorChoice> list;
    for (const auto& [kind, label] : DeskEditorChoices::kinds())
        list.append({q(kindText(kind)), q(label)});
    return list;
}

QList<DeskEditorChoice> DeskEditorPageModel::rampKinds() const
{
    QList<DeskEditorChoice> list;
    for (const auto& [kind, label] : DeskEditorChoices::rampKinds())
        list.append({q(std::string(toString(kind))), q(label)});
    return list;
}

QList<DeskEditorChoice> DeskEditorPageModel::visibilityChoices() const
{
    QList<DeskEditorChoice> list;
    for (const auto& [visibility, label] : DeskEditorChoices::visibility())
        list.append({q(std::string(toString(visibility))), q(label)});
    return list;
}

QList<DeskEditorKeyHint> DeskEditorPageModel::keyHints() const
{
    QList<DeskEditorKeyHint> list;
    for (const auto& hint : DeskEditorChoices::keys())
        list.append({q(hint.windows), q(hint.title)});
    return list;
}

QList<DeskEditorZoneChip> DeskEditorPageModel::zoneChips() const
{
    QList<DeskEditorZoneChip> list;
    // At most six chips: seven upper bounds give six, five give five.
    const int count = std::min<int>(static_cast<int>(zoneSet.upperBounds.size()), 6);
    for (int i = 0; i < count; ++i) {
        const std::string name = zoneName(i).toStdString();
        // The chip keeps the zero-based zone that setZone takes; only its label counts from 1, so
        // zone 0 reads Z1.
        list.append({
            i,
            q(localizedTextWithComment("Z%lld", "Training zone chip: Z and the zone number", static_cast<long long>(i + 1))),
            q(name + " · " + zoneSet.range(i, "W")),
            q(localizedText("Set to %@", name)),
        });
    }
    return list;
}

QVariantList DeskEditorPageModel::zoneBounds() const
{
    QVariantList list;
    for (const int bound : zoneSet.upperBounds)
        list.append(bound);
    return list;
}

QList<double> DeskEditorPageModel::sliderCuts() const
{
    const std::vector<double> cuts = DeskPowerSlider::cuts(ftpWatts, zoneSet);
    return QList<double>(cuts.begin(), cuts.end());
}

QString DeskEditorPageModel::ftpNote() const
{
    return q(localizedText("Targets are saved as % FTP, so the workout scales for anyone who rides it. "
                           "Watts here use your FTP of %lld W.",
                           static_cast<long long>(ftpWatts)));
}

// Finds the place of the block that a control belongs to. An empty id means the selected block; an
// id that does not parse, or that the session no longer has, gives none. Callers treat none as "do
// nothing", which covers a field that commits after its block was deleted.
std::optional<int> DeskEditorPageModel::at(const QString& block) const
{
    if (block.isEmpty())
        return editor->selectedIndex();
    const auto id = Uuid::parse(block.toStdString());
    return id ? editor->index(*id) : std::nullopt;
}

DeskEditorBlock DeskEditorPageModel::block() const
{
    // Without a selection the default value goes out, whose empty id tells the inspector that no
    // block is shown.
    const auto at = editor->selectedIndex();
    if (!at)
        return {};
    const BlockDraft& d = editor->drafts()[static_cast<std::size_t>(*at)];
    return DeskEditorBlock::of(d, *at, static_cast<int>(editor->drafts().size()), zoneOf(representativePower(d)),
                               editor->revision());
}

// Maps a field key to the member it edits, or null for a key that names no double. The pointer
// reaches into `d` and lasts only as long as it does, which is why readers pass a local copy and
// `change` passes the draft in its new list.
double* DeskEditorPageModel::doubleField(BlockDraft& d, const QString& key) const
{
    if (key == QLatin1String("duration"))
        return &d.duration;
    if (key == QLatin1String("power"))
        return &d.powerFTP;
    if (key == QLatin1String("low"))
        return &d.powerLowFTP;
    if (key == QLatin1String("high"))
        return &d.powerHighFTP;
    if (key == QLatin1String("onDuration"))
        return &d.onDuration;
    if (key == QLatin1String("on"))
        return &d.onPowerFTP;
    if (key == QLatin1String("offDuration"))
        return &d.offDuration;
    if (key == QLatin1String("off"))
        return &d.offPowerFTP;
    return nullptr;
}

// The way in for every edit of a single block's fields or messages. It edits a copy of the list,
// puts the whole list into the session and then records the old one, under a key made of the
// block's id and the field. Callers choose the key: the same one again marks the same kind of edit
// on that block.
void DeskEditorPageModel::change(const QString& block, const std::string& key, const std::function<void(BlockDraft&)>& edit)
{
    const auto at = this->at(block);
    if (!at)
        return; // the block is gone: nothing, and no undo step
    // Two full copies are needed: `before` stays untouched for the undo step while `list` takes
    // the edit.
    const std::vector<BlockDraft> before = editor->drafts();
    std::vector<BlockDraft> list = before;
    BlockDraft& draft = list[static_cast<std::size_t>(*at)];
    // Copied out now, because `draft` refers into `list`, which is moved away before the id is
    // used.
    const Uuid id = draft.id;
    edit(draft);
    editor->setDrafts(std::move(list));
    editor->record(before, WorkoutEditorSession::key(id, key));
}

// Writes one field by key, converting the value to the field's type. A kind or ramp kind that does
// not parse is dropped before `change`, so it leaves neither an edit nor an undo step.
void DeskEditorPageModel::setField(const QString& block, const QString& key, const QVariant& value)
{
    const std::string k = key.toStdString();
    if (key == QLatin1String("kind")) {
        if (const auto kind = parseEditableBlockKind(value.toString().toStdString()))
            change(block, k, [&](BlockDraft& d) { d.kind = *kind; });
    } else if (key == QLatin1String("rampKind")) {
        if (const auto kind = parseRampKind(value.toString().toStdString()))
            change(block, k, [&](BlockDraft& d) { d.rampKind = *kind; });
    } else if (key == QLatin1String("repeats")) {
        change(block, k, [&](BlockDraft& d) { d.repeats = value.toInt(); });
    } else if (key == QLatin1String("cadence")) {
        // Assigning a number also fills the optional, so entering a cadence switches the cadence
        // on.
        change(block, k, [&](BlockDraft& d) { d.cadence = value.toInt(); });
    } else {
        change(block, k, [&](BlockDraft& d) {
            if (double* field = doubleField(d, key))
                *field = value.toDouble();
        });
    }
}

// Switching on keeps a cadence that is already there and else starts at 90. Switching off forgets
// the number: 85, switched off and on again, comes back as 90.
void DeskEditorPageModel::setCadenceOn(const QString& block, bool on)
{
    change(block, "cadenceOn", [on](BlockDraft& d) {
        if (on)
            d.cadence = d.cadence.value_or(90);
        else
            d.cadence.reset();
    });
}

QString DeskEditorPageModel::numberText(const QString& block, const QString& id) const
{
    const auto at = this->at(block);
    if (!at)
        return {};
    // A copy, not a reference, because doubleField needs a draft it may point into for writing.
    BlockDraft d = editor->drafts()[static_cast<std::size_t>(*at)];
    if (const auto index = messageIndex(id)) {
        const auto list = d.messages();
        return *index >= 0 && *index < static_cast<int>(list.size())
                   ? q(rideClockTime(list[static_cast<std::size_t>(*index)].offset))
                   : QString();
    }
    if (id == QLatin1String("repeats"))
        return q(DeskEditorNumbers::count(1, 99, 1, "×").read(d.repeats));
    // With the cadence off this reads 90, the same number that setCadenceOn fills in.
    if (id == QLatin1String("cadence"))
        return q(DeskEditorNumbers::count(30, 150, 5, " rpm").read(d.cadence.value_or(90)));
    if (double* field = doubleField(d, id))
        return q(DeskEditorNumbers::duration().read(*field));
    return {};
}

// Applies typed text to a number field and returns the text the field shows afterwards. The number
// type does the parsing and gets two callbacks, one to read the current value and one to store a
// new one. If the block is gone, the typed text comes back unchanged.
QString DeskEditorPageModel::commitNumber(const QString& block, const QString& id, const QString& text)
{
    const auto at = this->at(block);
    if (!at)
        return text;
    const std::string typed = text.toStdString();
    if (const auto index = messageIndex(id)) {
        // The block's length is looked up when asked for, not captured, so it follows the drafts
        // as they are then; a block that has gone counts as 0.
        auto number = DeskEditorNumbers::messageTime([this, block] {
            const auto a = this->at(block);
            return a ? span(editor->drafts()[static_cast<std::size_t>(*a)]) : 0.0;
        });
        // Looks the block up again at each call, since storing a value replaces the draft list and
        // an earlier reference or index could be stale.
        const auto get = [&] {
            const auto a = this->at(block);
            if (!a)
                return 0.0;
            const auto list = editor->drafts()[static_cast<std::size_t>(*a)].messages();
            return *index >= 0 && *index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(*index)].offset : 0.0;
        };
        // Only the time is given; the empty optional stands in the place where setMessageText
        // passes the text.
        return q(number.apply(typed, get, [&](double v) {
            change(block, id.toStdString(), [&](BlockDraft& d) { d.updateMessage(*index, v, std::nullopt); });
        }));
    }
    if (id == QLatin1String("repeats") || id == QLatin1String("cadence")) {
        const bool repeats = id == QLatin1String("repeats");
        // These arguments also stand in numberText and stepNumber. Change them together, or
        // showing, typing and stepping a number would follow different limits.
        auto number = repeats ? DeskEditorNumbers::count(1, 99, 1, "×") : DeskEditorNumbers::count(30, 150, 5, " rpm");
        const auto get = [&] {
            const auto a = this->at(block);
            if (!a)
                return 0;
            const BlockDraft& d = editor->drafts()[static_cast<std::size_t>(*a)];
            return repeats ? d.repeats : d.cadence.value_or(90);
        };
        return q(number.apply(typed, get, [&](int v) { setField(block, id, v); }));
    }
    auto number = DeskEditorNumbers::duration();
    const auto get = [&] {
        const auto a = this->at(block);
        if (!a)
            return 0.0;
        BlockDraft d = editor->drafts()[static_cast<std::size_t>(*a)];
        double* field = doubleField(d, id);
        return field ? *field : 0.0;
    };
    return q(number.apply(typed, get, [&](double v) { setField(block, id, v); }));
}

// Moves a number one step: up for a positive direction, down for zero or a negative one. It starts
// from the stored value, so text still being typed in the field plays no part.
void DeskEditorPageModel::stepNumber(const QString& block, const QString& id, int direction)
{
    const auto at = this->at(block);
    if (!at)
        return;
    BlockDraft d = editor->drafts()[static_cast<std::size_t>(*at)];
    if (const auto index = messageIndex(id)) {
        const double blockSpan = span(d);
        auto number = DeskEditorNumbers::messageTime([blockSpan] { return blockSpan; });
        const auto list = d.messages();
        if (*index < 0 || *index >= static_cast<int>(list.size()))
            return;
        const double v = list[static_cast<std::size_t>(*index)].offset;
        const double next = direction > 0 ? number.up(v) : number.down(v);
        // Recorded under the control id, as a typed time is, so stepping and typing the same
        // message time share one undo key.
        change(block, id.toStdString(), [&](BlockDraft& b) { b.updateMessage(*index, next, std::nullopt); });
        return;
    }
    if (id == QLatin1String("repeats") || id == QLatin1String("cadence")) {
        const bool repeats = id == QLatin1String("repeats");
        auto number = repeats ? DeskEditorNumbers::count(1, 99, 1, "×") : DeskEditorNumbers::count(30, 150, 5, " rpm");
        // A cadence that is off steps from 90, and storing the result switches it on.
        const int v = repeats ? d.repeats : d.cadence.value_or(90);
        setField(block, id, direction > 0 ? number.up(v) : number.down(v));
        return;
    }
    if (double* field = doubleField(d, id)) {
        auto number = DeskEditorNumbers::duration();
        setField(block, id, direction > 0 ? number.up(*field) : number.down(*field));
    }
}

QString DeskEditorPageModel::percentText(const QString& block, const QString& key) const
{
    const auto at = this->at(block);
    if (!at)
        return {};
    BlockDraft d = editor->drafts()[static_cast<std::size_t>(*at)];
    const double* field = doubleField(d, key);
    return field ? q(DeskPowerSlider::percentText(*field)) : QString();
}

QString DeskEditorPageModel::wattsText(const QString& block, const QString& key) const
{
    const auto at = this->at(block);
    if (!at)
        return {};
    BlockDraft d = editor->drafts()[static_cast<std::size_t>(*at)];
    const double* field = doubleField(d, key);
    return field ? q(DeskPowerSlider::wattsText(*field, ftpWatts)) : QString();
}

// Takes a typed percentage if it yields a value. The answer is read back from the drafts after the
// write, so text that was not accepted is replaced by the percentage still in force.
QString DeskEditorPageModel::commitPercent(const QString& block, const QString& key, const QString& text)
{
    const auto at = this->at(block);
    if (!at)
        return text;
    BlockDraft d = editor->drafts()[static_cast<std::size_t>(*at)];
    if (const double* field = doubleField(d, key))
        if (const auto value = DeskPowerSlider::commitPercent(text.toStdString(), *field))
            setField(block, key, *value);
    return percentText(block, key);
}

// Works like commitPercent but needs the FTP, as drafts hold fractions: at an FTP of 250 W, 200 W
// stands for 0.8.
QString DeskEditorPageModel::commitWatts(const QString& block, const QString& key, const QString& text)
{
    const auto at = this->at(block);
    if (!at)
        return text;
    BlockDraft d = editor->drafts()[static_cast<std::size_t>(*at)];
    if (const double* field = doubleField(d, key))
        if (const auto value = DeskPowerSlider::commitWatts(text.toStdString(), *field, ftpWatts))
            setField(block, key, *value);
    return wattsText(block, key);
}

int DeskEditorPageModel::zoneOf(double power) const
{
    return DeskPowerSlider::zone(power, ftpWatts, zoneSet);
}

QString DeskEditorPageModel::zoneName(int zone) const
{
    if (zoneSet.names.empty())
        return {};
    // Zones outside the names take the nearest one: with five names, 7 gives the fifth and -1 the
    // first. The check for no names has to come before, since clamp is undefined when its upper
    // limit, here -1, is below the lower.
    return q(zoneSet.names[static_cast<std::size_t>(std::clamp<int>(zone, 0, static_cast<int>(zoneSet.names.size()) - 1))]);
}

void DeskEditorPageModel::setZone(const QString& block, const QString& key, int zone)
{
    setField(block, key, DeskPowerSlider::target(zone, ftpWatts, zoneSet));
}

void DeskEditorPageModel::setFromSlider(const QString& block, const QString& key, double x, double width)
{
    setField(block, key, DeskPowerSlider::valueAt(x, width));
}

// Puts an empty message at time 0 ahead of the existing ones. The key is random, so two additions
// in a row never share an undo key.
void DeskEditorPageModel::addMessage(const QString& block)
{
    change(block, Uuid::random().toString(), [](BlockDraft& d) {
        std::vector<WorkoutCue> list {{0, std::string()}};
        for (const WorkoutCue& cue : d.messages())
            list.push_back(cue);
        d.setMessages(list);
    });
}

// Gets a fresh key for each deletion too: the same index can name a different message the next
// time.
void DeskEditorPageModel::deleteMessage(const QString& block, int index)
{
    change(block, Uuid::random().toString(), [index](BlockDraft& d) { d.removeMessage(index); });
}

// The key "message2" differs from the "message2Time" of the time field, so changes to a message's
// text and to its time are recorded apart.
void DeskEditorPageModel::setMessageText(const QString& block, int index, const QString& text)
{
    change(block, "message" + std::to_string(index), [&](BlockDraft& d) { d.updateMessage(index, std::nullopt, text.toStdString()); });
}

void DeskEditorPageModel::duplicateSelected()
{
    if (const auto& id = editor->selection())
        editor->duplicate(*id);
}

void DeskEditorPageModel::deleteSelected()
{
    if (const auto& id = editor->selection())
        editor->remove(*id);
}

// The cast to the enum checks nothing itself, so the range is tested first; the 5 has to follow
// the number of presets.
void DeskEditorPageModel::addPreset(int index)
{
    if (index < 0 || index > 5)
        return;
    editor->add(static_cast<DeskBlockPreset>(index));
}

void DeskEditorPageModel::startStarter(int index)
{
    if (index < 0 || index >= static_cast<int>(allDeskStarters.size()))
        return;
    editor->start(allDeskStarters[static_cast<std::size_t>(index)]);
}

// Returns false for text that is not a preset's payload, which a drop can well bring, and then
// adds nothing.
bool DeskEditorPageModel::dropPayload(const QString& text)
{
    const auto preset = DeskBlockPresets::decodeDragPayload(text.toStdString());
    if (!preset)
        return false;
    editor->add(*preset);
    return true;
}

// Translates Qt keys into the session's commands, with Shift and Alt as flags. False means the key
// was not used: either it has no command here or the session did not take it.
bool DeskEditorPageModel::handleKey(int key, int modifiers)
{
    std::optional<DeskEditorKey> command;
    switch (key) {
    case Qt::Key_Left: command = DeskEditorKey::left; break;
    case Qt::Key_Right: command = DeskEditorKey::right; break;
    case Qt::Key_Up: command = DeskEditorKey::up; break;
    case Qt::Key_Down: command = DeskEditorKey::down; break;
    case Qt::Key_Escape: command = DeskEditorKey::escape; break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: command = DeskEditorKey::delete_; break;
    default: return false;
    }
    return editor->handle(*command, (modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::AltModifier) != 0);
}

void DeskEditorPageModel::save()
{
    // A second request while a save is running is ignored, and no saveEnded is sent for it.
    if (editor->isSaving())
        return;
    // The page may be destroyed while the save is awaited. The QPointer then reads null and the
    // signal is skipped, while the shared pointer copy holds the session independently of the
    // page.
    QPointer<DeskEditorPageModel> self(this);
    auto session = editor;
    saving = TaskHandle<>::start([self, session]() -> QCoro::Task<> {
        const bool ok = co_await session->save();
        if (self)
            emit self->saveEnded(ok);
    });
}

} // namespace tarvik
