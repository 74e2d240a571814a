// The ride page's editor: editing a preset's tabs and widgets, the gallery and the field picker.

#include "ride/page/qt/RidePageHost.h"
#include "diagnostics/LocaleDates.h"
#include "ride/page/qt/RideDateLabels.h"

#include "diagnostics/AppLocale.h"
#include "events/store/DeskEventHistory.h"
#include "foundation/Bundle.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "ride/page/RideDetailsContent.h"
#include "ride/page/RideFITExport.h"
#include "ride/page/RideMetricContent.h"
#include "ride/page/RidePeakPowerContent.h"
#include "ride/page/RidePageBar.h"
#include "ride/page/RidePlan.h"
#include "ride/page/RideStepsTable.h"
#include "ride/page/RideZoneRows.h"
#include "ride/page/qt/RideDateLabels.h"
#include "ride/page/qt/RidePageSession.h"
#include "ride/page/qt/RideSentTo.h"
#include "ride/page/qt/RideSyncReadings.h"
#include "ride/analysis/qt/RideInsightsTask.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/ClimbTiming.h"
#include "ride/courses/RouteCatalog.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tarvik {

namespace {

// Text crosses between Qt and the std::string side as UTF-8 in both directions, so q() and s()
// undo each other and accented preset names come through whole.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string s(const QString& text)
{
    return text.toStdString();
}

// A drop's place: before the widget of that id, or at the end.
std::optional<std::string> beforeID(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(s(text));
}

} // namespace

// Gives the editor its own copy of the selected preset, so the stored presets stay as they are
// until finishEditing(). An editor that is already open is replaced and its edits are dropped.
// With customising off nothing happens. The inspector is closed because its widget id belongs to
// the state before this edit.
void RidePageHost::startEditing(bool asNew)
{
    if (!model || !model->customizes())
        return;
    model->setEditor(RidePageEditor(model->selected(), model->presets(), asNew));
    model->setInspected(std::nullopt);
}

QString RidePageHost::startText() const
{
    if (!context)
        return {};
    const Date started = context->ride.summary.startTime;
    // The start is in seconds and Qt wants milliseconds, so 1.5 becomes 1500; the cast cuts off
    // what is finer than a millisecond. The time is shown in the device's time zone, not the one
    // the ride was recorded in.
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(started.unixSeconds() * 1000.0), Qt::LocalTime);
    return LocaleDates::withTime(start, LocaleDates::Style::weekdayDayMonth, AppLocale::display());
}

// True when the edited preset has a shipped form to compare with, the same test by which
// RidePageModel::done() decides whether a stored copy is needed.
bool RidePageHost::editingBuiltIn() const
{
    return model && model->editor() && model->editor()->shipped().has_value();
}

bool RidePageHost::nameAccepted() const
{
    return model && model->editor() && RidePageBar::nameAccepted(model->editor()->preset.name);
}

// An id that matches no current preset gives an empty menu. The number of presets goes along
// because the last remaining tab cannot be removed.
QList<RidePageMenuItem> RidePageHost::tabMenu(const QString& id) const
{
    QList<RidePageMenuItem> out;
    if (!model)
        return out;
    const auto presets = model->presets();
    for (const auto& p : presets) {
        if (p.id != s(id))
            continue;
        for (const auto& item : RidePageBar::tabMenu(p, model->isChanged(p.id), model->customizes(), presets.size())) {
            // Indexed by the numeric value of the action, so the order here must follow the enum's
            // declaration: value 0 gives "customize", value 3 "deletePreset". An action added to
            // the enum needs its name at the same position, otherwise the lookup reads past the
            // array or returns the wrong action.
            static const char* names[] = {"customize", "reset", "removeTab", "deletePreset"};
            out.push_back({q(item.title), QString::fromLatin1(names[static_cast<int>(item.action)]), item.enabled, item.destructive});
        }
    }
    return out;
}

void RidePageHost::customize(const QString& id)
{
    if (!model)
        return;
    // Selecting comes first because startEditing() takes whatever preset is selected at that
    // moment.
    model->select(s(id));
    startEditing(false);
}

// The model decides whether the tab may go: it ignores ids that are not among the built-in tabs
// and keeps the last tab. A preset of the rider's own goes through deletePreset() instead.
void RidePageHost::removeTab(const QString& id)
{
    if (model)
        model->removeTab(s(id));
}

void RidePageHost::deletePreset(const QString& id)
{
    if (model)
        model->deletePreset(s(id));
}

void RidePageHost::resetPreset(const QString& id)
{
    if (model)
        model->resetToShipped(s(id));
}

QString RidePageHost::copyTitle() const
{
    return model ? q(localizedText("Copy of %@", model->selected().name)) : QString();
}

QList<RidePageGalleryPreset> RidePageHost::galleryPresets() const
{
    QList<RidePageGalleryPreset> out;
    if (!model)
        return out;
    for (const auto& p : RidePageBar::galleryBuiltIns(model->saved(), model->customizes(), services.beta))
        out.push_back({q(p.id), q(p.name), q(p.blurb().value_or("")), q(RidePageBar::widgetSummary(p, services.beta))});
    return out;
}

void RidePageHost::copySelected()
{
    startEditing(true);
}

// Goes through edit(), which compares the editor before and after, so setting the name it already
// has sends no signal back to the field being typed in.
void RidePageHost::setEditorName(const QString& name)
{
    if (model)
        model->edit([&](RidePageEditor& e) { e.preset.name = s(name); });
}

void RidePageHost::undoEdit()
{
    if (model)
        model->edit([](RidePageEditor& e) { RidePageBar::applyUndo(e); });
}

void RidePageHost::finishEditing()
{
    if (model)
        model->done();
}

// Edits live in the editor alone, so dropping it is the whole cancel; the stored record needs no
// restoring.
void RidePageHost::cancelEditing()
{
    if (!model)
        return;
    model->setEditor(std::nullopt);
    model->setInspected(std::nullopt);
}

// The text is either "new:" and a kind name, for a widget dragged from the gallery, or the id of a
// widget already on the page. A true result means that an editor was open to take the drop, not
// that the layout changed.
bool RidePageHost::drop(const QString& text, const QString& before)
{
    if (!model || !model->editor())
        return false;
    const std::string t = s(text);
    RideWidgetKind kind;
    // The prefix test has to come first: it guarantees the four characters that substr(4) skips,
    // and substr() throws on a shorter text. A new widget is inserted without a wanted size.
    if (t.rfind("new:", 0) == 0 && parse(std::string_view(t).substr(4), &kind))
        model->edit([&](RidePageEditor& e) { e.insert(kind, std::nullopt, beforeID(before)); });
    else
        model->edit([&](RidePageEditor& e) { e.move(t, beforeID(before)); });
    return true;
}

void RidePageHost::clickWidget(const QString& id)
{
    if (!model)
        return;
    const auto w = findWidget(s(id));
    // These four kinds open the inspector. A click on another kind, or on an id that is not found,
    // closes it.
    const bool has = w && (w->kind == RideWidgetKind::hero || w->kind == RideWidgetKind::profile || w->kind == RideWidgetKind::steps || w->kind == RideWidgetKind::details);
    model->setInspected(has ? std::optional<std::string>(s(id)) : std::nullopt);
}

void RidePageHost::removeWidget(const QString& id)
{
    if (!model)
        return;
    model->edit([&](RidePageEditor& e) { e.remove(s(id)); });
    // Checked after the removal so that the inspector does not keep pointing at a widget that has
    // left the page. With nothing inspected the comparison is false.
    if (model->inspected() == s(id))
        model->setInspected(std::nullopt);
}

void RidePageHost::resizeWidget(const QString& id, const QString& size)
{
    RideWidgetSize z;
    // The size is read only once parse() has accepted the text, so an unknown name leaves the
    // widget as it was. setBanner(), setStepsStyle() and toggleField() rely on the same order.
    if (model && parse(s(size), &z))
        model->edit([&](RidePageEditor& e) { e.resize(s(id), z); });
}

// An empty id closes the inspector. Unlike clickWidget(), this does not look at the widget's kind.
void RidePageHost::inspect(const QString& id)
{
    if (model)
        model->setInspected(id.isEmpty() ? std::nullopt : std::optional<std::string>(s(id)));
}

void RidePageHost::setBanner(const QString& id, const QString& banner)
{
    RideWidget::Banner b;
    if (model && parse(s(banner), &b))
        model->edit([&](RidePageEditor& e) {
            // The id is looked up inside the edit, so the pointer refers to the editor's current
            // widget and is not kept afterwards. An id that is gone changes nothing and therefore
            // sends no signal.
            if (RideWidget* w = e.widget(s(id)))
                w->banner = b;
        });
}

void RidePageHost::setStepsStyle(const QString& id, const QString& style)
{
    RideWidget::StepsStyle v;
    if (model && parse(s(style), &v))
        model->edit([&](RidePageEditor& e) {
            if (RideWidget* w = e.widget(s(id)))
                w->stepsStyle = v;
        });
}

void RidePageHost::setTools(const QString& id, bool tools)
{
    if (model)
        model->edit([&](RidePageEditor& e) {
            if (RideWidget* w = e.widget(s(id)))
                w->tools = tools;
        });
}

void RidePageHost::toggleField(const QString& id, const QString& field)
{
    RideField f;
    if (model && parse(s(field), &f))
        model->edit([&](RidePageEditor& e) { e.toggle(f, s(id)); });
}

void RidePageHost::moveField(const QString& id, int from, int to)
{
    if (model)
        model->edit([&](RidePageEditor& e) { e.moveField(s(id), from, to); });
}

// The field must already be one of this widget's fields; a field that is not, or an unknown
// widget, refuses the drop.
bool RidePageHost::dropField(const QString& id, const QString& field, int row)
{
    RideField f;
    if (!model || !model->editor() || !parse(s(field), &f))
        return false;
    const auto w = findWidget(s(id));
    if (!w)
        return false;
    const auto found = std::find(w->fields.begin(), w->fields.end(), f);
    if (found == w->fields.end())
        return false;
    const int from = static_cast<int>(found - w->fields.begin());
    // The row counts positions while the dragged field is still in the list, so a move down loses
    // one. From 0 to row 2 the target is 1; from 3 to row 1 it stays 1. Dropping field 2 at row 2
    // or row 3 gives 2 both times, which leaves it in place.
    moveField(id, from, from < row ? row - 1 : row);
    return true;
}

// An empty query or category filters nothing. The query matches the title or the blurb regardless
// of case, and a category left without matches gets no section.
QList<RidePageGallerySection> RidePageHost::gallery(const QString& query, const QString& category) const
{
    const auto contains = [&](const std::string& text) {
        return query.isEmpty() || QString::fromStdString(text).contains(query, Qt::CaseInsensitive);
    };
    QList<RidePageGallerySection> sections;
    // This list sets the order of the sections, and a category added to the enum shows up once it
    // is named here.
    for (auto c : {RideWidgetCategory::ride, RideWidgetCategory::workout, RideWidgetCategory::analysis, RideWidgetCategory::coach}) {
        if (!category.isEmpty() && category != q(std::string(toString(c))))
            continue;
        QList<RidePageGalleryKind> kinds;
        for (auto k : RideWidgetKinds::allCases()) {
            if (RideWidgetKinds::category(k) != c)
                continue;
            if (!contains(RideWidgetKinds::title(k)) && !contains(RideWidgetKinds::blurb(k)))
                continue;
            QStringList sizes;
            for (auto z : RideWidgetKinds::sizes(k))
                sizes.push_back(q(std::string(toString(z))));
            const bool onPage = model && model->editor() && model->editor()->contains(k);
            kinds.push_back({q(std::string(toString(k))), q(RideWidgetKinds::title(k)), q(RideWidgetKinds::blurb(k)), sizes,
                             DeskRideContext::isBeta(k), onPage});
        }
        if (!kinds.isEmpty())
            sections.push_back({q(std::string(toString(c))), q(RideWidgetKinds::title(c)), kinds});
    }
    return sections;
}

void RidePageHost::add(const QString& kind, const QString& size)
{
    RideWidgetKind k;
    if (!model || !parse(s(kind), &k))
        return;
    RideWidgetSize z;
    // A size that does not parse, such as an empty one, leaves the choice to insert(), while a
    // kind that does not parse adds nothing. The widget goes to the end, since no widget to insert
    // before is given.
    const std::optional<RideWidgetSize> wanted = parse(s(size), &z) ? std::optional<RideWidgetSize>(z) : std::nullopt;
    model->edit([&](RidePageEditor& e) { e.insert(k, wanted, std::nullopt); });
}

QList<RidePageFieldGroup> RidePageHost::fieldGroups(const QString& widgetID) const
{
    const auto w = findWidget(s(widgetID));
    QList<RidePageFieldGroup> groups;
    if (!w)
        return groups;
    for (auto g : {RideFieldGroup::power, RideFieldGroup::heartRate, RideFieldGroup::cadenceSpeed, RideFieldGroup::load}) {
        QList<RidePageFieldChoice> fields;
        for (auto f : RideFields::fields(g)) {
            const bool chosen = std::find(w->fields.begin(), w->fields.end(), f) != w->fields.end();
            // A dash stands for a field this ride has no value for, an empty text for a page
            // without a ride. The last flag marks a choice the rider cannot switch at the moment.
            fields.push_back({q(std::string(toString(f))), q(RideFields::title(f)), q(RideFields::explanation(f)),
                              context ? q(RideFields::value(f, context->ride, context->analysis).value_or("\u2014")) : QString(), chosen,
                              !RidePageEditor::canToggle(*w, f)});
        }
        groups.push_back({q(std::string(toString(g))), q(RideFields::title(g)), static_cast<int>(fields.size()), fields});
    }
    return groups;
}

} // namespace tarvik
