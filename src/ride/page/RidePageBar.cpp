/*
 * Holds the decisions behind the page bar: its insets, the tab menu, the gallery of presets and
 * the undo button. The beta rule in hidden is shared by the gallery and the widget summary, so
 * both leave out the same kinds. undo describes what the button would do and applyUndo does it;
 * both branch on editor.shipped() and have to stay in step.
 */
#include "ride/page/RidePageBar.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideWidget.h"

#include <algorithm>

namespace tarvik {

RidePageBar::Inset RidePageBar::inset(double width, bool hasBack)
{
    if (hasBack)
        return {36, 36};
    // A width of 1440 leaves (1440 - 1240) / 2 = 100 on both sides. At 1000 the side is 36, and
    // the first inset is raised to 84 while the second stays 36.
    const double column = std::min(width - 72, 1240.0);
    const double side = (width - column) / 2;
    return {std::max(side, 84.0), side >= 36 ? side : 36};
}

std::vector<RidePageBar::MenuItem> RidePageBar::tabMenu(const RidePagePreset& preset, bool changed, bool customizes,
                                                        std::size_t tabs)
{
    using A = MenuItem::Action;
    std::vector<MenuItem> out {{A::customize, localizedText("Customize"), true, false}};
    if (changed)
        out.push_back({A::reset, localizedText("Reset to default"), true, false});
    // The last entry is listed in any case; this flag is false for a sole tab, so the page cannot
    // lose its last one.
    const bool removable = customizes && tabs >= 2;
    if (preset.isBuiltIn())
        out.push_back({A::removeTab, localizedText("Remove tab"), removable, false});
    else
        out.push_back({A::deletePreset, localizedText("Delete preset"), removable, true});
    return out;
}

bool RidePageBar::hidden(RideWidgetKind kind, bool beta)
{
    using K = RideWidgetKind;
    // These kinds are hidden only while beta is off; other kinds are never hidden here.
    const bool betaKind = kind == K::verdict || kind == K::debrief || kind == K::gettingFitter || kind == K::fitness || kind == K::ftpSuggestion || kind == K::powerHeartRate;
    return betaKind && !beta;
}

std::vector<RidePagePreset> RidePageBar::galleryBuiltIns(const RidePagePresetStore::Saved& saved, bool customizes, bool beta)
{
    if (!customizes)
        return {};
    const auto& summary = RidePagePreset::summary();
    std::vector<RidePagePreset> out;
    for (const auto& p : RidePagePresetStore::available(saved)) {
        // A preset earns its place with at least one visible kind that the summary lacks. If its
        // only extra kind is fitness, it appears only with beta on.
        const bool adds = std::any_of(p.widgets.begin(), p.widgets.end(), [&](const RideWidget& w) {
            const bool inSummary = std::any_of(summary.widgets.begin(), summary.widgets.end(),
                                               [&](const RideWidget& s) { return s.kind == w.kind; });
            return !inSummary && !hidden(w.kind, beta);
        });
        // The summary adds nothing to itself, so it needs its own condition to stay in the list.
        if (p.id == summary.id || adds)
            out.push_back(p);
    }
    return out;
}

std::string RidePageBar::widgetSummary(const RidePagePreset& preset, bool beta)
{
    using K = RideWidgetKind;
    std::string out;
    for (const auto& w : preset.widgets) {
        // Skipping happens before the separator is written, so left-out widgets leave no doubled
        // or leading dots. The result is empty if all are skipped.
        if (w.kind == K::hero || w.kind == K::verdict || w.kind == K::climbs || w.kind == K::apps || hidden(w.kind, beta))
            continue;
        if (!out.empty())
            out += " \u00B7 ";
        out += RideWidgetKinds::title(w.kind);
    }
    return out;
}

bool RidePageBar::nameAccepted(const std::string& name)
{
    // Only spaces and tabs count as blank: an empty name or "  " is refused, " a" is accepted.
    return name.find_first_not_of(" \t") != std::string::npos;
}

RidePageBar::Undo RidePageBar::undo(const std::optional<RidePageEditor>& editor)
{
    // Without an editor this falls through to the plain reset, whose last value is then false.
    const auto shipped = editor ? editor->shipped() : std::nullopt;
    if (shipped)
        return {localizedText("Reset to default"), localizedText("Back to the widgets it came with, once you click Done."),
                !(editor->preset.widgets == shipped->widgets)};
    return {localizedText("Reset"), std::nullopt, editor && editor->isDirty()};
}

void RidePageBar::applyUndo(RidePageEditor& editor)
{
    // A shipped preset gets back only its widgets and keeps its other edits; otherwise the whole
    // preset returns to the editor's original.
    if (const auto shipped = editor.shipped())
        editor.preset.widgets = shipped->widgets;
    else
        editor.preset = editor.original;
}

} // namespace tarvik
