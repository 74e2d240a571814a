#include "DesktopHomeLogic.h"

#include "app/AppModel.h"
#include "app/DesktopAppDelegate.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/RiderAccounts.h"
#include "Controller/DesktopControllerNavigator.h"
#include "Design/DeskAnalytics.h"
#include "devices/TrainerService.h"
#include "desktop/DeskQuitPrompt.h"
#include "desktop/DeskTopBarText.h"
#include "events/DeskEventFormat.h"
#include "desktop/DeskComingSoonSections.h"
#include "events/live/DeskSocialClient.h"
#include "ride/controller/ActiveRideController.h"
#include "events/store/DeskEventLink.h"
#include "events/reminders/DeskEventReminderCenter.h"
#include "world_session/live/RideSocial.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace tarvik {

namespace {

DesktopSection sectionOf(const QString& name)
{
    DesktopSection section = DesktopSection::library;
    parse(name.toStdString(), &section);
    return section;
}

} // namespace

DesktopHomeLogic::DesktopHomeLogic(QObject* parent) : QObject(parent)
{
    // With both social sections closed the lists are never asked of the backend.
    const auto closed = DeskComingSoonSections::sections();
    socialLists.setSectionsClosed(closed.contains(DesktopSection::events) && closed.contains(DesktopSection::clubs));
}

DeskSocial* DesktopHomeLogic::comingSoonPreview()
{
    // Placed around the app's clock, which only the app model has.
    if (!model)
        return nullptr;
    return &DeskSocial::comingSoonPreview(model->environment().scheduler);
}

DesktopHomeLogic::~DesktopHomeLogic()
{
    // The rider's trainer goes with the home: its buttons no longer drive the window.
    if (listening)
        DesktopControllerNavigator::shared().listen(nullptr);
    // The home page leaves the screen: one open home page fewer.
    if (delegate && counted)
        delegate->setShells(std::max(0, delegate->shells() - 1));
    // The rider's reminders wait for the rider to open again.
    if (reminderRider)
        if (DeskEventReminderCenter* centre = DeskEventReminderCenter::shared())
            centre->close(*reminderRider);
}

void DesktopHomeLogic::componentComplete()
{
    if (delegate)
        return;
    if (QQmlContext* context = qmlContext(this))
        setDelegate(qobject_cast<DesktopAppDelegate*>(context->contextProperty(QStringLiteral("appDelegate")).value<QObject*>()));
}

void DesktopHomeLogic::setDelegate(DesktopAppDelegate* value)
{
    if (delegate == value)
        return;
    if (delegate) {
        disconnect(delegate, nullptr, this, nullptr);
        if (counted)
            delegate->setShells(std::max(0, delegate->shells() - 1));
    }
    delegate = value;
    counted = false;
    countShell();
    if (delegate) {
        connect(delegate, &DesktopAppDelegate::confirmingQuitChanged, this, &DesktopHomeLogic::confirmingQuitChanged);
        // The draft flag is a plain field: the message is read afresh whenever the question comes.
        connect(delegate, &DesktopAppDelegate::confirmingQuitChanged, this, &DesktopHomeLogic::rideChanged);
    }
    emit confirmingQuitChanged();
}

void DesktopHomeLogic::setBeneath(bool value)
{
    if (isBeneath == value)
        return;
    isBeneath = value;
    countShell();
    emit beneathChanged();
}

void DesktopHomeLogic::countShell()
{
    const bool counts = delegate && !isBeneath;
    if (counts == counted)
        return;
    counted = counts;
    if (counted)
        delegate->setShells(delegate->shells() + 1);
    else if (delegate)
        delegate->setShells(std::max(0, delegate->shells() - 1));
}

QObject* DesktopHomeLogic::appModelObject() const
{
    return model.get();
}

void DesktopHomeLogic::setAppModelObject(QObject* value)
{
    // Made once with the page, for the rider's app model.
    if (model || !value)
        return;
    auto* app = qobject_cast<AppModel*>(value);
    if (!app)
        return;
    model = app->shared_from_this();
    // The trainer's and handlebar controllers' navigation buttons drive the window.
    if (const auto& trainer = model->environment().trainer) {
        DesktopControllerNavigator::shared().listen(&trainer->navigationInputs());
        listening = true;
    }
    shellModel = std::make_unique<DesktopShellModel>(model->activeRide(), DesktopSection::library);
    ride = std::make_unique<HomeRideLayer>(model, *shellModel);
    ride->openSettings = [shell = shellModel.get()](const std::string& pane) {
        shell->select(DesktopSection::settings);
        shell->setSettingsPane(settingsPaneNamed(pane));
    };
    connect(&model->activeRide(), &ActiveRideController::statusChanged, this, &DesktopHomeLogic::rideChanged);
    connect(&model->activeRide(), &ActiveRideController::railStatusChanged, this, &DesktopHomeLogic::rideChanged);
    // The home reports its screen to usage analytics (sent once per change, only with consent).
    const auto reportScreen = [shell = shellModel.get(), analytics = model->environment().analytics] {
        if (analytics)
            analytics->screen(shell->analyticsScreen());
    };
    connect(shellModel.get(), &DesktopShellModel::analyticsScreenChanged, this, reportScreen);
    reportScreen();
    tapSink = DeskAnalytics::installTapSink([analytics = std::weak_ptr<UsageAnalytics>(model->environment().analytics)](
                                                const std::string& id) {
        if (const auto gate = analytics.lock())
            gate->tap(id);
    });
    shellModel->setCourses(std::make_unique<DeskCourses>(model->environment().scheduler), model->environment().riderProfile);
    DesktopShellModel* shell = shellModel.get();
    editorHost = std::make_unique<DeskEditorHost>(DeskEditorHost::live(
        model, [shell] { shell->select(DesktopSection::editor); }, [shell] { shell->select(DesktopSection::library); },
        [this](std::function<void()> done) {
            if (libraryHost)
                libraryHost->reloadLocal(std::move(done));
            else if (done)
                done();
        }));
    // The top bar's draft dot and the quit question read the delegate's flag.
    connect(editorHost.get(), &DeskEditorHost::draftChanged, this, [this] {
        if (delegate)
            delegate->setHasDraft(editorHost->hasDraft());
        emit draftChanged();
    });
    editorHost->guard(riderAccounts);
    // A workout started in the library goes on to the course step, which begins the ride; its
    // create, edit and duplicate open the editor, and its "Resume draft" the editor's draft.
    libraryHost = std::make_unique<DeskLibraryHost>(
        model, [shell](const CatalogWorkout& workout) { shell->chooseCourse(workout); },
        [editor = editorHost.get()](const WorkoutEditorRequest& request) { editor->open(request); },
        [editor = editorHost.get()] { editor->resume(); });
    const auto followDraft = [editor = editorHost.get(), page = libraryHost->page()] {
        const QString title = editor->draftTitle();
        page->setDraft(editor->hasDraft() && !title.isEmpty() ? std::optional(title.toStdString()) : std::nullopt);
    };
    connect(editorHost.get(), &DeskEditorHost::draftChanged, libraryHost->page(), followDraft);
    followDraft();
    libraryHost->setRiders(riderAccounts);
    ride->focusLibrarySearch = [library = QPointer<DeskLibraryHost>(libraryHost.get())] {
        if (library)
            library->page()->requestSearchFocus();
    };
    // The launch cover waits for the library's first answer and a warm history, not for ever.
    readiness = std::make_unique<HomeReadiness>(model->scheduler());
    connect(readiness.get(), &HomeReadiness::readyChanged, this, &DesktopHomeLogic::appReadyChanged);
    const auto followReadiness = [this] {
        const auto& feed = libraryHost->library();
        readiness->setLibraryAnswered(HomeReadiness::libraryAnswered(feed->localItems().has_value(),
                                                                     feed->initialError().has_value(),
                                                                     feed->isLoadingPage()));
        readiness->setHistoryWarm(model->historyWarm());
    };
    connect(libraryHost->library().get(), &WorkoutLibraryViewModel::changed, this, followReadiness);
    connect(model.get(), &AppModel::historyWarmChanged, this, followReadiness);
    followReadiness();
    // The events lists come from the account backend while a rider is signed in, and start
    // afresh when the account changes.
    if (const auto sync = model->environment().velmoraSync; sync && model->profileClient()) {
        auto service = std::make_shared<const DeskSocialClient>(*model->profileClient());
        socialLists.setService(
            service, [sync] { return sync->session(); }, model->environment().scheduler);
        socialLists.setSectionsClosed(DeskComingSoonSections::isComingSoon(DesktopSection::events) &&
                                      DeskComingSoonSections::isComingSoon(DesktopSection::clubs));
        connect(sync.get(), &VelmoraRideSync::sessionChanged, this, [this] { socialLists.accountDidChange(); });
        // The desktop reminders follow the events the rider goes to, from the first load on, and
        // are this rider's while the home is up (those due meanwhile come now).
        const auto followReminders = [this, sync] {
            DeskEventReminderCenter* centre = DeskEventReminderCenter::shared();
            if (!centre)
                return;
            const auto session = sync->session();
            const std::string rider = session ? session->userID : std::string();
            if (reminderRider != rider) {
                if (reminderRider)
                    centre->close(*reminderRider);
                reminderRider = rider;
                remindersSynced.reset();
                centre->open(rider);
            }
            if (!socialLists.hasLoaded())
                return;
            std::vector<DeskEventReminder> due = socialLists.reminders();
            if (remindersSynced == due)
                return;
            remindersSynced = due;
            centre->sync(rider, std::move(due));
        };
        connect(&socialLists, &DeskSocial::eventsChanged, this, followReminders);
        connect(&socialLists, &DeskSocial::loadedChanged, this, followReminders);
        connect(sync.get(), &VelmoraRideSync::sessionChanged, this, followReminders);
        followReminders();
        // A first load with the home, so an event ride restored at launch finds its event
        // without the events page being opened.
        socialLists.load();
    }
    // Events: the pen's clock, the ridden-events history in the install's settings (where the
    // ride pages read it), and an opened event link, now or later, shows the events section.
    shellModel->setEventServices(std::shared_ptr<const Clock>(model->environment().scheduler, &model->scheduler().clock()),
                                 model->environment().standardSettings);
    const auto followLink = [shell] {
        if (DeskEventLink::shared().pending())
            shell->select(DesktopSection::events);
    };
    connect(&DeskEventLink::shared(), &DeskEventLink::pendingChanged, this, followLink);
    followLink();
    connectEventRide();
    followWorkoutFile();
    emit modelChanged();
    emit rideChanged();
    emit appReadyChanged();
}

void DesktopHomeLogic::openClub(const QString& clubID)
{
    if (!shellModel)
        return;
    if (!clubID.isEmpty())
        socialLists.setSelectedClubID(clubID.toStdString());
    shellModel->select(DesktopSection::clubs);
}

void DesktopHomeLogic::editorPageSaved()
{
    if (editorHost)
        QMetaObject::invokeMethod(editorHost.get(), &DeskEditorHost::saved, Qt::QueuedConnection);
}

void DesktopHomeLogic::editorPageClosed()
{
    if (editorHost)
        QMetaObject::invokeMethod(editorHost.get(), &DeskEditorHost::closed, Qt::QueuedConnection);
}

void DesktopHomeLogic::editorPageBack()
{
    if (editorHost)
        QMetaObject::invokeMethod(editorHost.get(), &DeskEditorHost::back, Qt::QueuedConnection);
}

void DesktopHomeLogic::connectEventRide()
{
    if (!model || !shellModel)
        return;
    shellModel->eventRide().connect(&model->activeRide(), model->rideSocial(),
                                    [this](const DeskEvent& event) { ride->joinPen(event, socialLists); });
    // Runs on by itself until the lists have loaded; nothing waits for it.
    shellModel->eventRide().resume(socialLists);
}

QObject* DesktopHomeLogic::accountsObject() const
{
    return riderAccounts.data();
}

void DesktopHomeLogic::setAccountsObject(QObject* value)
{
    auto* accounts = qobject_cast<RiderAccounts*>(value);
    if (accounts == riderAccounts)
        return;
    if (riderAccounts)
        disconnect(riderAccounts, nullptr, this, nullptr);
    riderAccounts = accounts;
    if (editorHost)
        editorHost->guard(riderAccounts);
    if (libraryHost)
        libraryHost->setRiders(riderAccounts);
    if (riderAccounts) {
        connect(riderAccounts, &RiderAccounts::registryChanged, this, &DesktopHomeLogic::accountsChanged);
        connect(riderAccounts, &RiderAccounts::hasOpenedWorkoutFileChanged, this, &DesktopHomeLogic::followWorkoutFile);
    }
    followWorkoutFile();
    emit accountsChanged();
}

void DesktopHomeLogic::followWorkoutFile()
{
    // A workout file opened with the app is taken up by the library page (its host imports it).
    if (riderAccounts && shellModel && riderAccounts->hasOpenedWorkoutFile())
        shellModel->select(DesktopSection::library);
}

QStringList DesktopHomeLogic::sections() const
{
    QStringList names;
    for (const DesktopSection section : allDesktopSections)
        names << QString::fromStdString(toString(section));
    return names;
}

QString DesktopHomeLogic::riderName() const
{
    const RiderProfile* active = riderAccounts ? riderAccounts->active() : nullptr;
    return active ? QString::fromStdString(active->displayName()) : QString();
}

QString DesktopHomeLogic::riderInitials() const
{
    const RiderProfile* active = riderAccounts ? riderAccounts->active() : nullptr;
    return active ? QString::fromStdString(active->initials()) : QString();
}

bool DesktopHomeLogic::confirmingQuit() const
{
    return delegate && delegate->confirmingQuit();
}

bool DesktopHomeLogic::hasActiveRide() const
{
    return model && model->activeRide().underway();
}

QString DesktopHomeLogic::rideStatus() const
{
    return model ? model->activeRide().railStatusText() : QString();
}

QString DesktopHomeLogic::quitMessage() const
{
    const bool draft = delegate && delegate->hasDraft();
    return QString::fromStdString(DeskQuitPrompt::message(hasActiveRide(), draft).value_or(std::string()));
}

bool DesktopHomeLogic::isLit(const QString& item) const
{
    return shellModel && tarvik::isLit(sectionOf(item), shellModel->section());
}

bool DesktopHomeLogic::hasDraft() const
{
    return delegate && delegate->hasDraft();
}

bool DesktopHomeLogic::showsDraft(const QString& item) const
{
    const bool dirty = hasDraft();
    return shellModel && tarvik::showsDraft(sectionOf(item), shellModel->section(), dirty);
}

QString DesktopHomeLogic::itemStatus(const QString& item) const
{
    return QString::fromStdString(DeskTopBarText::itemStatus(false, showsDraft(item)));
}

void DesktopHomeLogic::cancelQuit()
{
    if (delegate)
        delegate->setConfirmingQuit(false);
}

void DesktopHomeLogic::quit()
{
    if (!delegate)
        return;
    delegate->setConfirmed(true);
    delegate->setConfirmingQuit(false);
    delegate->requestQuit();
}

void DesktopHomeLogic::askQuit()
{
    if (delegate)
        delegate->requestQuit();
}

void DesktopHomeLogic::focusLibrarySearch()
{
    if (!shellModel || !libraryHost)
        return;
    shellModel->select(DesktopSection::library);
    libraryHost->page()->requestSearchFocus();
}

void DesktopHomeLogic::setHostDraft(std::optional<DeskHostDraft> value)
{
    if (draft == value)
        return;
    draft = std::move(value);
    emit hostDraftChanged();
}

} // namespace tarvik
