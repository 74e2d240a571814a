/*
 * Runs the hosting sheet's draft, its step navigation and the final save. Edits end in one setter
 * that stores the draft, restarts the timer for the ride's start and signals the change; the views
 * then read titles, gates and steps afresh against the current time. The draft is taken from the
 * home only once QML has finished building the sheet, and later whenever the home gets a new one.
 */
#include "DeskHostRideSheetLogic.h"

#include "Home/DesktopHomeLogic.h"
#include "app/AppModel.h"
#include "events/store/DeskSocial.h"
#include "foundation/Scheduler.h"
#include "foundation/StringTable.h"
#include "hosting/DeskHostStepLabel.h"

// The sheet and its navigation; the steps' parts are DeskHostRideSheetLogicRide.cpp (what ride),
// DeskHostRideSheetLogicWhen.cpp (when) and DeskHostRideSheetLogicWho.cpp (who, the course and
// the workout).

namespace tarvik {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QString lookup(const char* key)
{
    return text(StringTable::lookup(key));
}

} // namespace

DeskHostRideSheetLogic::DeskHostRideSheetLogic(QObject* parent) : QObject(parent) {}

DeskHostRideSheetLogic::~DeskHostRideSheetLogic() = default;

void DeskHostRideSheetLogic::componentComplete()
{
    // The home may be set before or after this point. Set earlier, its draft is taken here; set
    // later, the home's setter takes it.
    completed = true;
    if (homeLogic && homeLogic->hostDraft())
        setDraft(*homeLogic->hostDraft());
}

void DeskHostRideSheetLogic::setHome(DesktopHomeLogic* home)
{
    if (homeLogic == home)
        return;
    if (homeLogic)
        disconnect(homeLogic, nullptr, this, nullptr);
    homeLogic = home;
    if (homeLogic) {
        // A new draft handed to the home while the sheet is open starts the sheet over with it.
        connect(homeLogic, &DesktopHomeLogic::hostDraftChanged, this, [this] {
            // A home that has dropped its draft leaves the sheet's copy as it is.
            if (!completed || !homeLogic || !homeLogic->hostDraft())
                return;
            // Preview and step are reset first, so the signal from storing the draft already shows
            // the first step. The extra signal afterwards covers a draft equal to the current one,
            // for which the setter stays silent.
            previewing = false;
            shown = DeskHostStep::ride;
            setDraft(*homeLogic->hostDraft());
            emit changed();
        });
    }
    emit homeChanged();
    if (completed && homeLogic && homeLogic->hostDraft())
        setDraft(*homeLogic->hostDraft());
}

void DeskHostRideSheetLogic::setDraft(DeskHostDraft draft)
{
    if (value == draft)
        return;
    value = std::move(draft);
    watchStart();
    emit changed();
}

void DeskHostRideSheetLogic::change(const std::function<void(DeskHostDraft&)>& edit)
{
    // Edits a copy so the setter can compare it with the stored draft and skip the signal when
    // nothing changed.
    DeskHostDraft next = value;
    edit(next);
    setDraft(std::move(next));
}

Date DeskHostRideSheetLogic::now() const
{
    if (homeLogic)
        if (auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject()))
            return app->scheduler().now();
    return {};
}

DeskSocial* DeskHostRideSheetLogic::social() const
{
    return homeLogic ? homeLogic->social() : nullptr;
}

void DeskHostRideSheetLogic::watchStart()
{
    // Drops the wake-up for the previous start, which may have moved.
    startWatch.cancel();
    if (!homeLogic)
        return;
    auto* app = qobject_cast<AppModel*>(homeLogic->appModelObject());
    if (!app)
        return;
    // Positive while the start lies ahead: a start at 18:30 seen at 18:00 gives 1800, so the views
    // read the gates again half an hour later. At zero or below no timer is needed.
    const double left = value.start.secondsSince(app->scheduler().now());
    if (left <= 0)
        return;
    startWatch = app->scheduler().after(left, [this] { emit changed(); });
}

void DeskHostRideSheetLogic::setShown(DeskHostStep step)
{
    if (shown == step)
        return;
    shown = step;
    emit changed();
}

// --- Sheet and navigation.

QString DeskHostRideSheetLogic::title() const
{
    return editing() ? lookup("Edit ride") : lookup("Host a ride");
}

QList<DeskHostStepRow> DeskHostRideSheetLogic::steps() const
{
    QList<DeskHostStepRow> out;
    for (const DeskHostStepLabel& label : DeskHostStepLabel::of(shown))
        out.append(DeskHostStepRow::of(label));
    return out;
}

bool DeskHostRideSheetLogic::canLeave() const
{
    return value.canLeave(shown, now());
}

QString DeskHostRideSheetLogic::saveTitle() const
{
    return editing() ? lookup("Save changes") : lookup("Create ride");
}

void DeskHostRideSheetLogic::goTo(int raw)
{
    // The number comes from QML, so one that maps to no step is ignored, as is a step the draft
    // can't reach yet.
    const std::optional<DeskHostStep> step = hostStep(raw);
    if (step && value.canReach(*step, now()))
        setShown(*step);
}

void DeskHostRideSheetLogic::next()
{
    if (shown == DeskHostStep::course || !canLeave())
        return;
    // The result is dereferenced unchecked, which relies on course being the last step and the
    // step values being consecutive.
    setShown(*hostStep(static_cast<int>(shown) + 1));
}

void DeskHostRideSheetLogic::back()
{
    if (shown != DeskHostStep::ride)
        setShown(*hostStep(static_cast<int>(shown) - 1));
}

void DeskHostRideSheetLogic::close()
{
    // Stops the pending start signal from firing after the sheet is done.
    startWatch.cancel();
    if (homeLogic)
        homeLogic->closeHostDraft();
}

bool DeskHostRideSheetLogic::save()
{
    // Any false return leaves the sheet open with its draft intact, so the rider can try again.
    DeskSocial* store = social();
    if (!store || !canSave())
        return false;
    if (editing()) {
        if (!store->saveEdit(value))
            return false;
    } else {
        const std::optional<DeskEvent> hosted = store->host(value);
        if (!hosted)
            return false;
        // Hosting as a club also makes that club the store's selected one; an edit leaves the
        // selection alone.
        if (hosted->host.kind == DeskEvent::Host::Kind::club)
            store->setSelectedClubID(hosted->host.id);
    }
    close();
    return true;
}

} // namespace tarvik
