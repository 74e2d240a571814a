/*
 * Holds the open workout editor session with its page model and decides what happens when
 * something would take their place. Opening, saving and closing all end in replace, which swaps
 * the two together and emits the change signals. When the draft has changes, a request to open
 * another workout or a rider switch is parked, and the question getters supply its text until keep
 * or discard answers. Navigation, session creation and library reloads run through hooks, which
 * may be empty.
 */
#include "editor/host/DeskEditorHost.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"

namespace tarvik {

DeskEditorHost::DeskEditorHost(Hooks value, QObject* parent) : QObject(parent), hooks(std::move(value)) {}

DeskEditorHost::~DeskEditorHost()
{
    // Takes this host's hook back out of the accounts.
    guard(nullptr);
}

DeskEditorHost::Hooks DeskEditorHost::live(const std::shared_ptr<AppModel>& app, std::function<void()> showEditor,
                                           std::function<void()> showLibrary,
                                           std::function<void(std::function<void()>)> reloadLibrary)
{
    Hooks hooks;
    // Weak, so the hooks don't keep the app model alive; those that need it lock it on each call
    // and have a fallback for when it is gone.
    std::weak_ptr<AppModel> weak = app;
    hooks.makeSession = [weak](const WorkoutEditorRequest& request) -> std::shared_ptr<WorkoutEditorSession> {
        const auto model = weak.lock();
        if (!model)
            return nullptr;
        const AppEnvironment& env = model->environment();
        std::shared_ptr<const Clock> clock;
        // The aliasing constructor points at the clock but shares ownership of the scheduler, so
        // the clock lives as long as this pointer is held.
        if (env.scheduler)
            clock = std::shared_ptr<const Clock>(env.scheduler, &env.scheduler->clock());
        // The shared library's writer is the rider's remote library when it also writes.
        auto writer = std::dynamic_pointer_cast<RemoteLibraryWriting>(env.remoteLibrary);
        // `writer` is null here when the remote library doesn't implement writing.
        return std::make_shared<WorkoutEditorSession>(env.userWorkouts, writer, env.installIdentity, request, clock);
    };
    hooks.ftp = [weak] {
        const auto model = weak.lock();
        // 200 is also what replace assumes when there is no ftp hook.
        if (!model || model->ftpHistory().entries.empty())
            return 200;
        return model->ftpHistory().entries.back().watts;
    };
    hooks.zones = [weak](int ftp) {
        const auto model = weak.lock();
        if (model && model->environment().trainingZones)
            return model->environment().trainingZones->power(ftp);
        return TrainingZoneSet::power(ftp, Date());
    };
    hooks.showEditor = std::move(showEditor);
    hooks.showLibrary = std::move(showLibrary);
    hooks.reloadLibrary = std::move(reloadLibrary);
    return hooks;
}

QString DeskEditorHost::draftTitle() const
{
    const auto title = editor ? editor->draftTitle() : std::nullopt;
    return title ? QString::fromStdString(*title) : QString();
}

QString DeskEditorHost::questionTitle() const
{
    // A waiting switch takes precedence over a waiting request, in these getters as in keep and
    // discard.
    if (switchPrompt)
        return QString::fromStdString(switchPrompt->title);
    return pendingRequest && editor ? QString::fromStdString(editor->discardDraft().title) : QString();
}

QString DeskEditorHost::questionMessage() const
{
    if (switchPrompt)
        return QString::fromStdString(switchPrompt->message);
    return pendingRequest && editor ? QString::fromStdString(editor->discardDraft().message) : QString();
}

QString DeskEditorHost::questionKeep() const
{
    if (switchPrompt)
        return QString::fromStdString(switchPrompt->keep);
    return pendingRequest && editor ? QString::fromStdString(editor->discardDraft().keep) : QString();
}

void DeskEditorHost::replace(std::shared_ptr<WorkoutEditorSession> session)
{
    // Others may still share the old session, and its stateChanged would otherwise go on reaching
    // this host.
    if (editor)
        disconnect(editor.get(), nullptr, this, nullptr);
    // The page that shows the old model goes first; the model stays until the next change, as
    // the views let go of it in their own time (a repeater deletes its item after this returns).
    if (retiredPage)
        retiredPage.release()->deleteLater();
    retiredPage = std::move(pageModel);
    editor = std::move(session);
    if (editor) {
        const int ftp = hooks.ftp ? hooks.ftp() : 200;
        const TrainingZoneSet zones = hooks.zones ? hooks.zones(ftp) : TrainingZoneSet::power(ftp, Date());
        pageModel = std::make_unique<DeskEditorPageModel>(editor, ftp, zones);
        connect(editor.get(), &WorkoutEditorSession::stateChanged, this, &DeskEditorHost::draftChanged);
    }
    // Emitted once session and page model are both in place, so slots see a matching pair. The
    // draft title changes with the session, hence the second signal.
    emit sessionChanged();
    emit draftChanged();
}

void DeskEditorHost::clear()
{
    replace(nullptr);
}

// A session that already matches the request is merely shown, one with changes parks the request
// and asks, and anything else is replaced at once.
void DeskEditorHost::open(const WorkoutEditorRequest& request)
{
    if (editor) {
        if (editor->matches(request)) {
            if (hooks.showEditor)
                hooks.showEditor();
            return;
        }
        if (editor->hasChanges()) {
            // A later request overwrites this one, so discard opens the latest.
            pendingRequest = request;
            emit questionChanged();
            return;
        }
    }
    replace(hooks.makeSession ? hooks.makeSession(request) : nullptr);
    if (hooks.showEditor)
        hooks.showEditor();
}

void DeskEditorHost::showNew()
{
    // Unlike newWorkout, this leaves an open session alone, with or without changes.
    if (!editor)
        open({Uuid::random(), std::nullopt, std::nullopt});
}

void DeskEditorHost::newWorkout()
{
    open({Uuid::random(), std::nullopt, std::nullopt});
}

void DeskEditorHost::resume()
{
    if (editor && hooks.showEditor)
        hooks.showEditor();
}

void DeskEditorHost::keep()
{
    // Only the switch is answered here; a request that was also waiting stays, and the signal lets
    // its question show.
    if (pendingSwitch) {
        // The switch is abandoned; the editor stays as it was.
        pendingSwitch.reset();
        switchPrompt.reset();
        emit questionChanged();
        return;
    }
    if (pendingRequest) {
        pendingRequest.reset();
        emit questionChanged();
        if (hooks.showEditor)
            hooks.showEditor();
    }
}

void DeskEditorHost::discard()
{
    if (pendingSwitch) {
        // Moved out and reset before any signal or callback runs, so code that calls back into
        // this host finds no switch waiting.
        const auto proceed = std::move(*pendingSwitch);
        pendingSwitch.reset();
        switchPrompt.reset();
        emit questionChanged();
        // The draft goes before the switch proceeds, so another ask during it finds no editor and
        // doesn't question the rider again.
        clear();
        if (proceed)
            proceed();
        return;
    }
    if (pendingRequest) {
        // A copy, because the reset destroys the stored request before makeSession needs it.
        const WorkoutEditorRequest request = *pendingRequest;
        pendingRequest.reset();
        emit questionChanged();
        replace(hooks.makeSession ? hooks.makeSession(request) : nullptr);
        if (hooks.showEditor)
            hooks.showEditor();
    }
}

void DeskEditorHost::saved()
{
    // The reload hook may call finish after this host is destroyed; the QPointer is null by then.
    // Until finish runs, the saved session stays open.
    QPointer<DeskEditorHost> self(this);
    auto finish = [self] {
        if (!self)
            return;
        self->clear();
        if (self->hooks.showLibrary)
            self->hooks.showLibrary();
    };
    if (hooks.reloadLibrary)
        hooks.reloadLibrary(finish);
    else
        finish();
}

void DeskEditorHost::closed()
{
    // Drops the session even if it has changes, which back does not.
    clear();
    if (hooks.showLibrary)
        hooks.showLibrary();
}

void DeskEditorHost::back()
{
    // An unsaved draft stays open and comes back as it was.
    if (editor && !editor->hasChanges())
        clear();
    if (hooks.showLibrary)
        hooks.showLibrary();
}

void DeskEditorHost::guard(RiderAccounts* value)
{
    if (accounts && accounts != value) {
        const auto& hook = accounts->beforeSwitch();
        // The owner mark tells whose hook is installed, so one set by somebody else in the
        // meantime is left in place.
        if (hook && hook->owner == owner)
            accounts->setBeforeSwitch(std::nullopt);
    }
    accounts = value;
    if (!accounts)
        return;
    QPointer<DeskEditorHost> self(this);
    accounts->setBeforeSwitch(RiderAccounts::BeforeSwitch {owner, [self](std::function<void()> proceed) {
                                                               if (self)
                                                                   self->ask(std::move(proceed));
                                                               else if (proceed)
                                                                   proceed();
                                                           }});
}

// Runs `proceed` at once when no changes would be lost; otherwise holds it until discard runs it
// or keep drops it.
void DeskEditorHost::ask(std::function<void()> proceed)
{
    if (!editor || !editor->hasChanges()) {
        if (proceed)
            proceed();
        return;
    }
    // A second request while asking replaces the first, whose proceed is dropped.
    pendingSwitch = std::move(proceed);
    // The prompt is stored now, whereas the text for a waiting request is read from the editor on
    // each call.
    switchPrompt = editor->discardChanges();
    emit questionChanged();
}

} // namespace tarvik
