/*
 * Turns the session's drafts into blocks and handles for the view, and turns pointer positions
 * back into edits of the session. The model keeps no copy of the blocks outside a drag: the lists
 * are built anew at each read, and a session signal only tells the view to read again. A drag runs
 * from `begin`, which saves the drafts and freezes the scale, through live edits that record no
 * undo step here, to `endDrag`, which hands the saved drafts to the session for one step. The drop
 * marker is separate state with its own signal.
 */
#include "editor/page/DeskEditorTimelineModel.h"

#include "editor/DeskBlockPreset.h"
#include "foundation/StringTable.h"

#include <algorithm>

namespace tarvik {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

DeskEditorTimelineModel::DeskEditorTimelineModel(std::shared_ptr<WorkoutEditorSession> session, int ftp,
                                                 TrainingZoneSet zones, QObject* parent)
    : QObject(parent), editor(std::move(session)), ftpWatts(ftp), zoneSet(std::move(zones))
{
    // A change of the drafts or the selection alters positions, handles or the selected flag, so
    // both lead to the one signal that the block and handle properties share.
    connect(editor.get(), &WorkoutEditorSession::draftsChanged, this, &DeskEditorTimelineModel::geometryChanged);
    connect(editor.get(), &WorkoutEditorSession::selectionChanged, this, &DeskEditorTimelineModel::geometryChanged);
}

void DeskEditorTimelineModel::setWidth(double value)
{
    if (viewWidth == value)
        return;
    viewWidth = value;
    emit geometryChanged();
}

void DeskEditorTimelineModel::setHeight(double value)
{
    if (viewHeight == value)
        return;
    viewHeight = value;
    emit geometryChanged();
}

DeskEditorPlot DeskEditorTimelineModel::plot() const
{
    // During a drag the scale from its start is used, so the pointer keeps meaning the same time
    // and power while the drafts under it change.
    return {viewWidth, viewHeight, frozen ? *frozen : DeskEditorPlot::Scale::live(editor->drafts())};
}

std::vector<DeskPlacedBlock> DeskEditorTimelineModel::items() const
{
    return DeskPlacedBlock::place(editor->drafts());
}

QList<DeskTimelineBlock> DeskEditorTimelineModel::blocks() const
{
    const DeskEditorPlot p = plot();
    QList<DeskTimelineBlock> list;
    for (const DeskPlacedBlock& item : items()) {
        const double xs = p.x(item.start);
        const double xe = p.x(item.start + item.draft.blockDuration());
        // A very short block stays at least 4 pt wide, centred on its true place: from 100 to 102
        // it is drawn at x 99 with width 4.
        const double w = std::max(xe - xs, 4.0);
        list.append({
            q(item.draft.id.toString()),
            item.index,
            (xs + xe) / 2 - w / 2,
            w,
            q(item.draft.deskSummary(ftpWatts)),
            q(localizedText("Block %lld, %@", static_cast<long long>(item.index + 1), item.draft.deskTitle())),
            editor->selection() == item.draft.id,
        });
    }
    return list;
}

QList<DeskTimelineHandle> DeskEditorTimelineModel::handles() const
{
    const auto& selected = editor->selection();
    if (!selected)
        return {};
    const DeskEditorPlot p = plot();
    for (const DeskPlacedBlock& item : items()) {
        if (item.draft.id != *selected)
            continue;
        QList<DeskTimelineHandle> list;
        for (const DeskEditorHandle& handle : DeskEditorHandle::all(item, p)) {
            const bool power = handle.field.kind == DeskEditorHandle::Kind::power;
            list.append({q(handle.id), handle.x, handle.y, power ? QStringLiteral("power") : QStringLiteral("duration"),
                         q(power ? localizedText("Drag to set the power") : localizedText("Drag to set the time"))});
        }
        return list;
    }
    return {};
}

double DeskEditorTimelineModel::dropX() const
{
    return slotUnderDrag ? plot().dropX(*slotUnderDrag, items()) : DeskEditorPlot::leftGutter;
}

void DeskEditorTimelineModel::clickBackground()
{
    editor->setSelection(std::nullopt);
}

void DeskEditorTimelineModel::clickBlock(const QString& id)
{
    // An id that cannot be parsed leaves the selection as it is.
    if (const auto uuid = Uuid::parse(id.toStdString()))
        editor->setSelection(*uuid);
}

void DeskEditorTimelineModel::begin()
{
    // Runs at every handle move, so only the first call may save; a later save would lose the
    // state that undo must return to.
    if (before)
        return;
    before = editor->drafts();
    frozen = DeskEditorPlot::Scale::live(*before);
    emit dragChanged();
}

void DeskEditorTimelineModel::dragBlock(const QString& id, double x)
{
    const auto uuid = Uuid::parse(id.toStdString());
    if (!uuid)
        return;
    // The start of the drag is handled once: it saves the drafts and selects the block, and later
    // calls only move it.
    if (!dragged) {
        begin();
        dragged = *uuid;
        editor->setSelection(*uuid);
    }
    editor->moveLive(*uuid, plot().time(x));
}

void DeskEditorTimelineModel::dragHandle(const QString& handleID, double dx, double dy)
{
    const auto& selected = editor->selection();
    if (!selected)
        return;
    begin();
    // The drag starts from the block as it was when the drag began.
    std::optional<DeskPlacedBlock> base;
    // Placed from the saved drafts, not the live ones, because dx and dy are the whole way since
    // the start. Added to live values they would count again at each move: 300 s dragged by 8 and
    // then 9 pt at 1 pt a second would run ahead of the pointer.
    const auto placed = DeskPlacedBlock::place(*before);
    for (const DeskPlacedBlock& item : placed)
        if (item.draft.id == *selected)
            base = item;
    if (!base)
        return;
    if (dx == 0 && dy == 0)
        return;
    const DeskEditorPlot p = plot();
    std::optional<DeskEditorHandle> handle;
    for (const DeskEditorHandle& h : DeskEditorHandle::all(*base, p))
        if (h.id == handleID.toStdString())
            handle = h;
    if (!handle)
        return;
    const double value = DeskEditorHandle::dragged(handle->field, base->draft.*(handle->field.member), dx, dy, p);
    // Starts from the live drafts and replaces one field, so a value set earlier in the same drag
    // through another handle is kept.
    std::vector<BlockDraft> list = editor->drafts();
    for (BlockDraft& draft : list)
        if (draft.id == *selected) {
            draft.*(handle->field.member) = value;
            break;
        }
    editor->setDrafts(std::move(list));
}

void DeskEditorTimelineModel::endDrag()
{
    if (before)
        editor->record(*before, std::nullopt);
    // Remembered before the reset, because the signals must go out only once the state is cleared:
    // a view that reads `dragging` or `plot` in response then gets the live scale.
    const bool was = before.has_value();
    before.reset();
    frozen.reset();
    dragged.reset();
    if (was) {
        emit dragChanged();
        emit geometryChanged();
    }
}

int DeskEditorTimelineModel::slotAt(double x) const
{
    return WorkoutEditorSession::slot(editor->drafts(), plot().time(x));
}

void DeskEditorTimelineModel::dragOver(double x)
{
    const int slot = slotAt(x);
    // Pointer moves within one slot emit nothing; the marker is redrawn only when the slot
    // changes.
    if (slotUnderDrag == slot)
        return;
    slotUnderDrag = slot;
    emit dropChanged();
}

void DeskEditorTimelineModel::dragExit()
{
    if (!slotUnderDrag)
        return;
    slotUnderDrag.reset();
    emit dropChanged();
}

bool DeskEditorTimelineModel::drop(const QString& text, double x)
{
    const int slot = slotAt(x);
    // Clears the marker before the text is decoded, so it also goes away when the drop is refused.
    dragExit();
    const auto preset = DeskBlockPresets::decodeDragPayload(text.toStdString());
    if (!preset)
        return false;
    editor->add(*preset, slot);
    return true;
}

QList<DeskBlockMenuEntry> DeskEditorTimelineModel::menu(const QString& id) const
{
    const auto uuid = Uuid::parse(id.toStdString());
    // An unreadable id and one that is no longer in the session both give no index, and the menu
    // then has its entries disabled.
    return DeskBlockMenuEntry::of(uuid ? editor->index(*uuid) : std::nullopt, static_cast<int>(editor->drafts().size()));
}

void DeskEditorTimelineModel::perform(const QString& id, const QString& action)
{
    const auto uuid = Uuid::parse(id.toStdString());
    if (!uuid)
        return;
    if (action == QLatin1String("duplicate"))
        editor->duplicate(*uuid);
    else if (action == QLatin1String("moveLeft"))
        editor->move(*uuid, -1);
    else if (action == QLatin1String("moveRight"))
        editor->move(*uuid, 1);
    else if (action == QLatin1String("delete"))
        editor->remove(*uuid);
}

} // namespace tarvik
