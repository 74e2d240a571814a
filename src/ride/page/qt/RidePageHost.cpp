/*
 * Builds the page's state in one pass and then answers the views from it. A ride enters through
 * open or show, which fills a fresh context, takes the session's focus and, the first time, makes
 * the page model; the signals go out once these stand. The getters compute their answer from
 * context, model and services on each call, and give an empty value while what they need is
 * absent. Later changes (Beta, insights, a new candidate) act on that state, then signal through
 * bump and refresh the previews, which share the same context object.
 */
#include "ride/page/qt/RidePageHost.h"

#include "ride/page/RideHeroContent.h"

#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationState.h"
#include "integrations/RideIntegration.h"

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

// The page logic works in std::string and the views in QString; q and s convert at that border,
// both as UTF-8.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string s(const QString& text)
{
    return text.toStdString();
}

// A bar of 0 or more is kept, and anything below 0 becomes exactly -1, the mark for a line without
// a bar: 0 stays 0, -0.5 becomes -1.
RidePageContentLine line(const std::string& label, const std::string& value, double bar = -1)
{
    return {q(label), q(value), bar >= 0 ? bar : -1};
}

// A missing reading shows as a dash, and a unit is set off by a space unless it is a percent sign:
// 250 with W gives "250 W", 85 with % gives "85%", and a number without a unit stands alone.
QString readingText(const std::optional<RideReading>& r)
{
    if (!r)
        return QStringLiteral("\u2014");
    if (!r->unit)
        return q(r->number);
    return q(r->number + (*r->unit == "%" ? "" : " ") + *r->unit);
}

// The braces fill the gadget by position. Its first four fields are all strings, so a change of
// their order in RidePageGridCell would still compile and must be matched here.
RidePageGridCell cellOf(const DeskRideGridLayout::Cell& c)
{
    QStringList sizeNames;
    for (auto z : RideWidgetKinds::sizes(c.widget.kind))
        sizeNames.push_back(q(std::string(toString(z))));
    return {q(c.widget.id), q(std::string(toString(c.widget.kind))), q(RideWidgetKinds::title(c.widget.kind)),
            q(std::string(toString(c.widget.size))), sizeNames, c.span, c.width, !c.hasContent};
}

// A slot at the row's end has no widget after it; its `before` is then a null string, which the
// views read as "".
RidePageGridSlot slotOf(const DeskRideGridLayout::Slot& slot)
{
    return {slot.before ? q(*slot.before) : QString(), slot.span, slot.width};
}

} // namespace

// The parameter has the member's name and is moved from by the time the body runs, so the body
// must go through `this->services`. The page passes itself as the receiver, which bounds how long
// the callback may use `this`.
RidePageHost::RidePageHost(Services services, QObject* parent)
    : QObject(parent), services(std::move(services))
{
    // Customising follows the Beta setting while the page is open.
    if (this->services.followBeta)
        this->services.followBeta(this, [this](bool beta) { setBeta(beta); });
}

// The count rises before the signal, so a handler that reads `revision` already sees the new
// number.
void RidePageHost::bump()
{
    ++changes;
    emit pageChanged();
}

// Each way out signals: the failing ones emit loadedChanged here, and success leaves the signals
// to show. A failure leaves the context, focus and model as they were, so a ride shown before
// stays loaded.
bool RidePageHost::open(const QString& rideID)
{
    if (!services.history) {
        failure = StringTable::lookup("Ride storage is unavailable.");
        emit loadedChanged();
        return false;
    }
    std::optional<CompletedRide> ride;
    try {
        ride = services.history->ride(s(rideID));
    } catch (const Error& e) {
        failure = e.description();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!ride) {
        // The general text fills in just when no failure text is held, so the history's own
        // message is not overwritten.
        if (!failure)
            failure = StringTable::lookup("This ride is no longer available.");
        emit loadedChanged();
        return false;
    }
    show(std::move(*ride));
    return true;
}

// Takes the ride by value because it ends up inside the new context. Runs again for a reload, so
// it stops the work of the ride before it and replaces the whole context, while the model is kept.
void RidePageHost::show(CompletedRide ride)
{
    const auto ftp = services.powerZones.reference;
    // A plan given by the opener wins; the candidate is asked just when there is none.
    const auto plan = services.plan ? services.plan : ridePlan(ride.summary, services.candidate);
    RidePageSession session = RidePageSession::make(ride, ftp, services.weightKG, plan, services.drawsPlan);
    // The course serves the hero's art and the climbs; a course that is gone leaves both out.
    std::optional<Route> route;
    if (ride.summary.routeID) {
        try {
            route = services.routeLoader ? services.routeLoader(*ride.summary.routeID) : RouteCatalog::load(*ride.summary.routeID);
        } catch (const std::exception&) {
            // A course that can't be loaded is noted and the ride still opens, without climbs or a
            // course name.
            FailureNote::caught("load route of ride");
            route.reset();
        }
    }
    // Has to come before the ride and the route are moved into the context below, since it reads
    // the records and the course from these locals.
    if (route)
        session.climbs = ClimbTiming::efforts(ride.records.rows(), *route, ClimbDetector::climbs(*route));
    DeskRideContext ctx;
    ctx.ride = std::move(ride);
    ctx.analysis = std::move(session.analysis);
    // Insights start empty for each build of the page and arrive later through setInsights.
    ctx.insights = RideInsights::empty();
    ctx.zones = services.powerZones;
    ctx.heartRateZones = services.heartRateZones;
    ctx.beta = services.beta;
    ctx.verdict = session.verdict;
    ctx.climbs = session.climbs;
    ctx.planned = session.planned;
    ctx.route = std::move(route);
    pageFocus = session.focus;
    // The event the ride was joined from, as the join recorded it on this computer, else as the
    // store finds it (the ride was joined elsewhere).
    event = services.standardSettings ? DeskEventHistory::event(ctx.ride.summary.workoutID, *services.standardSettings)
                                      : std::nullopt;
    // Stops the search for the ride before, so that its answer can't be set as the event of this
    // one.
    if (eventWork)
        eventWork->cancel();
    eventWork.reset();
    // The store is asked just when this install's own record gave no event and the ride has a
    // workout id to ask with.
    if (!event && services.social && services.standardSettings && ctx.ride.summary.workoutID) {
        eventWork = TaskHandle<>::start([self = QPointer<RidePageHost>(this), social = services.social,
                                         settings = services.standardSettings,
                                         workoutID = ctx.ride.summary.workoutID](CancelToken token) -> QCoro::Task<> {
            auto asking = DeskEventHistory::event(workoutID, *settings, social.data());
            const std::optional<DeskRiddenEvent> found = co_await asking;
            // The page may have gone or moved on to another ride during the wait, so both are
            // checked before anything is written to it.
            if (!self || token.isCancelled() || !found)
                co_return;
            self->event = found;
            emit self->riddenEventChanged();
        });
    }
    // The old work is cancelled before its model is destroyed, and a new model is made for each
    // ride, since it is bound to that ride's id, name and course.
    if (descriptionWork)
        descriptionWork->cancel();
    descriptionWork.reset();
    description.reset();
    if (services.sync) {
        StravaRideDescriptionModel::Ride described {ctx.ride.summary.id, ctx.ride.summary.name, std::nullopt};
        if (ctx.route)
            described.courseName = ctx.route->name;
        const auto site = Bundle::main().string("TarvikWebsiteURL").value_or("");
        description = std::make_unique<StravaRideDescriptionModel>(services.sync, services.client, std::move(described),
                                                                   StravaRideDescription::website(site));
        // A simulation, or a page without a client, still gets the description model, but nothing
        // is loaded or followed for it.
        if (services.client && !ctx.ride.summary.isSimulation) {
            descriptionWork = TaskHandle<>::start([model = QPointer<StravaRideDescriptionModel>(description.get())](
                                                      CancelToken token) -> QCoro::Task<> {
                // The work holds the model weakly, because a later show destroys it while this may
                // still be waiting. The check is repeated after the load, the point where that can
                // have happened.
                if (!model)
                    co_return;
                auto loading = model->load();
                co_await loading;
                if (!model || token.isCancelled())
                    co_return;
                auto following = model->followExport(token);
                co_await following;
            });
        }
    }
    // Read here because the next line moves the analysis away.
    const bool hasPlan = !ctx.analysis.steps.empty();
    // A new object rather than a change in place: whoever still holds the old context, such as the
    // previews, keeps a whole ride until it is handed this one.
    context = std::make_shared<DeskRideContext>(std::move(ctx));
    failure.reset();
    // One page model for the page's life: the chosen preset and an edit in progress survive a
    // reload of the ride (marked real, saved, analysed anew).
    if (!model) {
        // The plan flag and the Beta setting count just at this first making; a later Beta change
        // reaches the model through setBeta. The four connections below turn the model's signals
        // into pageChanged.
        model = std::make_unique<RidePageModel>(services.settings, hasPlan, services.beta);
        connect(model.get(), &RidePageModel::savedChanged, this, &RidePageHost::bump);
        connect(model.get(), &RidePageModel::editorChanged, this, &RidePageHost::bump);
        connect(model.get(), &RidePageModel::inspectedChanged, this, &RidePageHost::bump);
        connect(model.get(), &RidePageModel::customizesChanged, this, &RidePageHost::bump);
    }
    // The signals come after context, focus and model are all in place, so a handler that reads
    // the page at once finds them belonging to the same ride.
    emit loadedChanged();
    emit riddenEventChanged();
    bump();
    followPreviews();
}

// Works out the plan before and after the swap and does nothing when they are equal. With a plan
// set by the opener both are that plan, so a new candidate is stored but changes nothing on the
// page.
void RidePageHost::followCandidate(std::optional<CatalogWorkout> candidate)
{
    const auto planOf = [this](const RideSummary& ride) { return services.plan ? services.plan : ridePlan(ride, services.candidate); };
    // Must be taken before the candidate is replaced, as planOf reads the stored candidate when it
    // is called.
    const std::optional<Workout> before = context ? planOf(context->ride.summary) : std::nullopt;
    services.candidate = std::move(candidate);
    if (!context)
        return;
    const std::optional<Workout> after = planOf(context->ride.summary);
    if (after == before)
        return;
    if (services.drawsPlan) {
        // Drawn plans shape the blocks themselves, so names alone won't do and the page is built
        // again. The ride is copied in, because show replaces the context it comes from.
        show(context->ride);
        return;
    }
    if (pageFocus)
        pageFocus->name(after, services.powerZones.reference);
    bump();
}

// Cancels work that may still be waiting; its QPointer guards cover the case where it resumes
// after the page is gone.
RidePageHost::~RidePageHost()
{
    if (descriptionWork)
        descriptionWork->cancel();
    if (eventWork)
        eventWork->cancel();
}

// The setting is stored in three places: services for rides shown later, the context for this
// ride, and the model for whether the page can be customised.
void RidePageHost::setBeta(bool beta)
{
    services.beta = beta;
    if (context)
        context->beta = beta;
    if (model)
        model->setCustomizes(beta);
    bump();
    followPreviews();
}

// Insights that arrive before a ride is loaded are dropped. They are written into the shared
// context, so the previews hold them too and need just the signal that followPreviews brings.
void RidePageHost::setInsights(RideInsights insights)
{
    if (!context)
        return;
    context->insights = std::move(insights);
    emit loadedChanged();
    bump();
    followPreviews();
}

// Made on the first call and returned again after that. With no history, settings or followBeta in
// its services, it gets its ride and Beta changes from this page alone.
RidePageHost* RidePageHost::previewHost()
{
    if (!context || !pageFocus)
        return nullptr;
    if (!previews) {
        // Only what drawing needs: no account, service or store behind the previews.
        Services drawing;
        drawing.powerZones = services.powerZones;
        drawing.heartRateZones = services.heartRateZones;
        drawing.weightKG = services.weightKG;
        drawing.beta = services.beta;
        drawing.routeLoader = services.routeLoader;
        previews = new RidePageHost(std::move(drawing), this);
        followPreviews();
    }
    return previews;
}

void RidePageHost::followPreviews()
{
    if (previews && context && pageFocus)
        previews->adopt(context, *pageFocus);
}

// Shares the context but builds a new focus from the same steps and blocks, with the initial
// selection, each time it is called. The model is made once, with no settings store behind it.
void RidePageHost::adopt(std::shared_ptr<DeskRideContext> ctx, const RidePageFocus& focus)
{
    context = std::move(ctx);
    auto own = std::make_shared<RidePageFocus>(focus.steps(), focus.blocks(), RidePageSelection::initial(focus.steps()));
    pageFocus = std::move(own);
    if (!model)
        model = std::make_unique<RidePageModel>(nullptr, !context->analysis.steps.empty(), context->beta);
    emit loadedChanged();
    bump();
}

QString RidePageHost::rideName() const
{
    return context ? q(context->ride.summary.name) : QString();
}

QString RidePageHost::heroDate() const
{
    return context ? q(RidePageChrome::heroDate(context->ride.summary.startTime, AppLocale::display())) : QString();
}

QString RidePageHost::inspected() const
{
    return model && model->inspected() ? q(*model->inspected()) : QString();
}

QString RidePageHost::selectedID() const
{
    return model ? q(model->selected().id) : QString();
}

QString RidePageHost::editorEyebrow() const
{
    const auto text = model ? model->editorEyebrow() : std::nullopt;
    return text ? q(*text) : QString();
}

QString RidePageHost::editorName() const
{
    return model && model->editor() ? q(model->editor()->preset.name) : QString();
}

QList<RidePageTab> RidePageHost::presets() const
{
    QList<RidePageTab> out;
    if (!model)
        return out;
    const std::string selected = model->selected().id;
    for (const auto& p : model->presets())
        out.push_back({q(p.id), q(p.name), p.id == selected, model->isChanged(p.id)});
    return out;
}

// The one place that decides between the edited and the selected preset. The grid and the widget
// lookup both go through it, so an id taken from the grid is found again during an edit.
RidePagePreset RidePageHost::shownPreset() const
{
    if (!model)
        return {};
    return model->editor() ? model->editor()->preset : model->selected();
}

// True when neither the connected-apps list nor the places the ride was sent to has a row. A
// missing service counts as no row, so a page without sync, client and intervals can still answer.
bool RidePageHost::appsEmpty() const
{
    if (!context)
        return true;
    const auto& summary = context->ride.summary;
    std::optional<StravaRideState> strava;
    if (services.sync)
        strava = RideSyncReadings::sentToStrava(*services.sync, summary.id, summary.isSimulation);
    const RideSentTo sent(context->ride, strava, services.intervals.get());
    // The same rows the connected-apps list of the ride shows: an account alone shows none.
    std::optional<RideConnectedRows::Account> account;
    if (services.sync)
        account = RideSyncReadings::account(*services.sync, summary.id, services.standardSettings.get(), Date::systemNow());
    const RideConnectedRows rows(summary.id, summary.isSimulation, account, services.intervals.get(), false);
    const bool manual = rows.stravaManualUpload && services.sync && services.sync->historyStore();
    // TrainingPeaks takes the account's rides while it is connected, so its row shows then.
    const bool trainingPeaks = services.sync && services.client && services.sync->session() &&
                               services.sync->connections().state(RideIntegration::trainingPeaks) == IntegrationState::connected;
    const bool listEmpty = !rows.strava && !manual && !rows.intervals && !trainingPeaks;
    return listEmpty && sent.apps.empty();
}

// Dismissals are kept per ride id in the saved page settings, so hiding the suggestion on one ride
// leaves it on others.
bool RidePageHost::ftpDismissed() const
{
    if (!context || !model)
        return false;
    const auto& dismissed = model->saved().ftpDismissed;
    return std::find(dismissed.begin(), dismissed.end(), context->ride.summary.id) != dismissed.end();
}

// Nothing is cached: each call lays the grid out anew and works out appsEmpty and ftpDismissed
// again, so rows, endSlot and a new width all see the current state.
DeskRideGridLayout RidePageHost::layout(double width) const
{
    if (!context || !model)
        return {};
    return DeskRideGridLayout::make(*context, shownPreset(), model->isEditing(), width, appsEmpty(), ftpDismissed());
}

QList<RidePageGridRow> RidePageHost::rows(double width) const
{
    QList<RidePageGridRow> out;
    // The loop binds to a member of the returned layout, which keeps that temporary alive until
    // the loop ends.
    for (const auto& row : layout(width).rows) {
        RidePageGridRow r;
        r.id = q(row.id);
        r.side = row.side;
        for (const auto& c : row.cells)
            r.cells.push_back(cellOf(c));
        // The gadget has no optional fields, so an absent side cell or slot stays at its defaults.
        // Read `side` and `hasSlot` first to know whether they mean anything.
        if (row.sideCell)
            r.sideCell = cellOf(*row.sideCell);
        for (const auto& lane : row.lanes) {
            RidePageGridLane l;
            for (const auto& c : lane)
                l.cells.push_back(cellOf(c));
            r.lanes.push_back(l);
        }
        r.hasSlot = row.slot.has_value();
        if (row.slot)
            r.slot = slotOf(*row.slot);
        out.push_back(r);
    }
    return out;
}

// Without an end slot the views get a default one, with span 0 and width 0.
RidePageGridSlot RidePageHost::endSlot(double width) const
{
    const auto l = layout(width);
    return l.endSlot ? slotOf(*l.endSlot) : RidePageGridSlot {};
}

std::optional<RideWidget> RidePageHost::findWidget(const std::string& id) const
{
    for (const auto& w : shownPreset().widgets)
        if (w.id == id)
            return w;
    // The gallery's preview of a kind, whether or not the page holds one: the kind at its first
    // size with its starting fields, its steps as cards, course art and no tools.
    static constexpr std::string_view previewPrefix = "preview:";
    RideWidgetKind kind;
    // Parses what follows the 8 characters of "preview:" as a kind. An id without that prefix, or
    // with a kind that doesn't parse, gives none, and `kind` is not read in that case.
    if (!id.starts_with(previewPrefix) || !parse(std::string_view(id).substr(previewPrefix.size()), &kind))
        return std::nullopt;
    RideWidget preview;
    preview.id = id;
    preview.kind = kind;
    const auto sizes = RideWidgetKinds::sizes(kind);
    // A kind that lists no sizes falls back to its default size, as front() on an empty list is
    // undefined.
    preview.size = sizes.empty() ? RideWidgetKinds::defaultSize(kind) : sizes.front();
    preview.fields = RideWidget::defaultFields(kind);
    preview.stepsStyle = RideWidget::StepsStyle::cards;
    preview.banner = RideWidget::Banner::art;
    preview.tools = false;
    return preview;
}

// An unknown id gives a default widget. A field's value is "" when the ride has none for it or no
// ride is loaded.
RidePageWidget RidePageHost::widget(const QString& widgetID) const
{
    const auto w = findWidget(s(widgetID));
    if (!w)
        return {};
    QList<RidePageWidgetField> fields;
    for (auto f : w->fields)
        fields.push_back({q(std::string(toString(f))), q(RideFields::title(f)),
                          context ? q(RideFields::value(f, context->ride, context->analysis).value_or("")) : QString(),
                          q(std::string(RideHeroContent::metricKind(f)))});
    return {q(w->id),
            q(std::string(toString(w->kind))),
            q(RideWidgetKinds::title(w->kind)),
            q(std::string(toString(w->size))),
            q(std::string(toString(w->banner))),
            q(std::string(toString(w->stepsStyle))),
            w->tools,
            fields};
}

// Builds plain text lines by kind. A kind without a case of its own gets its title and no lines,
// and the last value is true when the widget has nothing to show for this ride.
RidePageWidgetContent RidePageHost::content(const QString& widgetID) const
{
    const auto w = findWidget(s(widgetID));
    if (!w || !context)
        return {};
    const DeskRideContext& ctx = *context;
    using K = RideWidgetKind;
    QList<RidePageContentLine> lines;
    QString note;
    switch (w->kind) {
    // Hero and details list the same readings of the widget's chosen fields; the hero adds the
    // ride's name as its note.
    case K::hero:
    case K::details:
        for (const auto& n : RideDetailsContent::readings(ctx, w->fields, editing()))
            lines.push_back({q(RideFields::title(n.field)), readingText(n.reading), -1});
        if (w->kind == K::hero)
            note = q(ctx.ride.summary.name);
        break;
    case K::timeInZone:
    case K::powerZones:
    case K::heartRateZones: {
        const RideZoneRows zones(ctx, w->kind == K::heartRateZones);
        // The label takes the zone's name when there is one, and the value joins time and share
        // with two spaces: "12:30" and "25%" give "12:30  25%". These lines carry a real bar.
        for (const auto& r : zones.rows)
            lines.push_back(line(r.label + (r.name ? " " + *r.name : ""), r.time + "  " + r.percent, r.bar));
        if (zones.reference)
            note = q(*zones.reference);
        break;
    }
    case K::peakPower:
        for (const auto& e : RidePeakPowerContent(ctx, *w, std::nullopt).efforts)
            lines.push_back(line(e.label, e.watts + " W" + (e.ofFTP ? "  " + *e.ofFTP : "")));
        break;
    case K::decoupling:
    case K::variability:
    case K::efficiency: {
        const RideMetricContent card(ctx, w->kind);
        lines.push_back(line(RideWidgetKinds::title(w->kind), card.value + card.unit.value_or("")));
        for (const auto& src : card.sources)
            lines.push_back(line(src.label, src.value));
        note = q(card.text);
        break;
    }
    case K::steps: {
        const RideStepsTable table {ctx};
        lines.push_back(line(StringTable::lookup("Intervals"), RideStepsTable::shape(ctx.analysis.intervals())));
        for (const auto& o : RideStepsTable::others(ctx.analysis))
            lines.push_back(line(o.title, o.time));
        break;
    }
    default: break;
    }
    return {q(w->id), q(std::string(toString(w->kind))), q(RideWidgetKinds::title(w->kind)), lines, note,
            !ctx.hasContent(w->kind, appsEmpty(), ftpDismissed())};
}

void RidePageHost::select(const QString& id)
{
    if (model)
        model->select(s(id));
}

RidePageUndoButton RidePageHost::undoButton() const
{
    const auto u = RidePageBar::undo(model ? model->editor() : std::nullopt);
    return {q(u.title), u.help ? q(*u.help) : QString(), u.enabled};
}

// The status has three states: none hides the line, false shows that saving goes on, and true
// shows the final text, which depends on whether the ride is a simulation.
RidePageHeroStatus RidePageHost::heroStatus() const
{
    if (!status || !context)
        return {};
    if (!*status)
        return {true, q(StringTable::lookup("Saving\u2026")), false};
    const char* text = context->ride.summary.isSimulation ? "Simulation, not uploaded" : "Ride saved";
    return {true, q(StringTable::lookup(text)), true};
}

void RidePageHost::setStatus(std::optional<bool> saved)
{
    // None and false compare as different, so going from hidden to saving does signal, while
    // setting the same state twice does not.
    if (status == saved)
        return;
    status = saved;
    emit statusChanged();
}

QString RidePageHost::exportName() const
{
    return context ? q(RideFITExport::proposedName(context->ride.summary)) : QString();
}

RidePageBarInset RidePageHost::barInset(double width, bool hasBack) const
{
    const auto i = RidePageBar::inset(width, hasBack);
    return {i.leading, i.trailing};
}

QString RidePageHost::exportFIT(const QString& path) const
{
    if (!context)
        return {};
    // This local hides the member of the same name, so a failed export is returned to the caller
    // and leaves the page's errorText alone.
    const auto failure = RideFITExport::write(context->ride.records, context->ride.summary, std::filesystem::path(s(path)));
    return failure ? q(*failure) : QString();
}

} // namespace tarvik
