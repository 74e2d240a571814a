/*
 * Edits a ride page preset in memory, holding the working copy beside the state it began with. The
 * constructor either takes a preset as it is or makes a renamed copy with a new id, and sets both
 * sides equal, so an editor starts unchanged. The edits address widgets by id and ignore ids they
 * do not find. Nothing is stored here; a caller reads the finished preset from the editor.
 */
#include "ride/page/RidePageEditor.h"

#include "foundation/StringTable.h"
#include "foundation/Uuid.h"

#include <algorithm>
#include <cctype>

namespace tarvik {

namespace {

std::string lowered(std::string text)
{
    // The built-in names are ASCII; letters beyond it keep their case.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool nameTaken(const std::vector<RidePagePreset>& existing, const std::string& name)
{
    return std::any_of(existing.begin(), existing.end(), [&](const auto& p) { return p.name == name; });
}

} // namespace

// Numbers are added only on a clash, starting at 2: "Hills" gives "Hills copy", then "Hills copy
// 2". The comparison is exact, including case.
std::string RidePageEditor::copyName(const RidePagePreset& preset, const std::vector<RidePagePreset>& existing)
{
    const std::string base = preset.isBuiltIn() ? localizedText("My %@", lowered(preset.name))
                                                : localizedText("%@ copy", preset.name);
    std::string name = base;
    for (int counter = 2; nameTaken(existing, name); ++counter)
        name = base + " " + std::to_string(counter);
    return name;
}

RidePageEditor::RidePageEditor(const RidePagePreset& editing, const std::vector<RidePagePreset>& existing, bool asNew)
{
    if (!asNew) {
        preset = editing;
        original = editing;
        return;
    }
    RidePagePreset copy;
    copy.name = copyName(editing, existing);
    copy.id = "custom-" + Uuid::random().toString().substr(0, 8);
    copy.widgets = editing.widgets;
    // A copy of a copy inherits the base of its source instead of naming the source, so `basedOn`
    // does not build chains of custom presets.
    copy.basedOn = editing.isBuiltIn() ? std::optional<std::string>(editing.id) : editing.basedOn;
    preset = copy;
    original = copy;
}

// A missing or unknown `before` leaves the position at the end, so the widget is appended.
std::optional<std::string> RidePageEditor::insert(RideWidgetKind kind, std::optional<RideWidgetSize> size,
                                                  const std::optional<std::string>& before)
{
    if (contains(kind))
        return std::nullopt;
    RideWidget widget = RideWidget::make(kind, size);
    auto& widgets = preset.widgets;
    auto at = before ? std::find_if(widgets.begin(), widgets.end(), [&](const auto& w) { return w.id == *before; })
                     : widgets.end();
    // Taken before the widget is moved from, since its id is returned afterwards.
    const std::string id = widget.id;
    widgets.insert(at, std::move(widget));
    return id;
}

void RidePageEditor::move(const std::string& id, const std::optional<std::string>& before)
{
    // Once the widget is erased its own id could no longer be found as the anchor, and it would
    // land at the end.
    if (before && *before == id)
        return;
    auto& widgets = preset.widgets;
    auto found = std::find_if(widgets.begin(), widgets.end(), [&](const auto& w) { return w.id == id; });
    if (found == widgets.end())
        return;
    RideWidget moved = *found;
    widgets.erase(found);
    // Searched after the erase, which invalidates earlier iterators from that position on.
    auto at = before ? std::find_if(widgets.begin(), widgets.end(), [&](const auto& w) { return w.id == *before; })
                     : widgets.end();
    widgets.insert(at, std::move(moved));
}

void RidePageEditor::remove(const std::string& id)
{
    std::erase_if(preset.widgets, [&](const auto& w) { return w.id == id; });
}

// The pointer leads into the vector, so it must not be kept across an insert, move or remove.
RideWidget* RidePageEditor::widget(const std::string& id)
{
    for (auto& w : preset.widgets)
        if (w.id == id)
            return &w;
    return nullptr;
}

// A size the widget's kind does not allow is ignored, and the old one stays.
void RidePageEditor::resize(const std::string& id, RideWidgetSize size)
{
    RideWidget* w = widget(id);
    if (!w)
        return;
    const auto allowed = RideWidgetKinds::sizes(w->kind);
    if (std::find(allowed.begin(), allowed.end(), size) != allowed.end())
        w->size = size;
}

// Switching a field off works at any time; a new one goes to the end, unless the hero is full.
void RidePageEditor::toggle(RideField field, const std::string& id)
{
    RideWidget* w = widget(id);
    if (!w)
        return;
    auto found = std::find(w->fields.begin(), w->fields.end(), field);
    if (found != w->fields.end()) {
        w->fields.erase(found);
        return;
    }
    if (!canToggle(*w, field))
        return;
    w->fields.push_back(field);
}

bool RidePageEditor::canToggle(const RideWidget& widget, RideField field)
{
    const bool chosen = std::find(widget.fields.begin(), widget.fields.end(), field) != widget.fields.end();
    return chosen || widget.kind != RideWidgetKind::hero || widget.fields.size() < heroLimit;
}

// `to` counts positions after the field is taken out. With five fields, moving 0 to 99 leaves
// four, clamps to 4 and puts the field last.
void RidePageEditor::moveField(const std::string& id, int from, int to)
{
    RideWidget* w = widget(id);
    if (!w || from < 0 || from >= static_cast<int>(w->fields.size()))
        return;
    const RideField field = w->fields[static_cast<std::size_t>(from)];
    w->fields.erase(w->fields.begin() + from);
    const int at = std::clamp(to, 0, static_cast<int>(w->fields.size()));
    w->fields.insert(w->fields.begin() + at, field);
}

bool RidePageEditor::contains(RideWidgetKind kind) const
{
    return std::any_of(preset.widgets.begin(), preset.widgets.end(), [&](const auto& w) { return w.kind == kind; });
}

// Matches by id, so a copy made as new, with its "custom-" id, has no shipped version.
std::optional<RidePagePreset> RidePageEditor::shipped() const
{
    for (const auto& p : RidePagePreset::builtIn())
        if (p.id == preset.id)
            return p;
    return std::nullopt;
}

// Compares whole presets, so edits that cancel each other out count as unchanged.
bool RidePageEditor::isDirty() const
{
    return !(preset == original);
}

} // namespace tarvik
