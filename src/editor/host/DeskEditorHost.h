#pragma once

#include "editor/DeskDiscardPrompt.h"
#include "editor/WorkoutEditorRequest.h"
#include "editor/page/DeskEditorPageModel.h"
#include "editor/session/WorkoutEditorSession.h"
#include "foundation/Uuid.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class AppModel;
class RiderAccounts;

// The home's workout editor: at most one session at a time, opened for each editor request (a
// request the session already serves just shows it; one that would replace unsaved changes asks
// first with "Discard your draft?"), its page model at the rider's FTP and zones, the page's
// callbacks, and the guard that holds a rider switch back behind "Discard changes?" while the
// draft has unsaved changes. A draft survives leaving the editor page. Main thread.
class DeskEditorHost final : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::DeskEditorPageModel* page READ page NOTIFY sessionChanged)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
    Q_PROPERTY(QString draftTitle READ draftTitle NOTIFY draftChanged)
    // The question in front of a request that would replace the draft.
    Q_PROPERTY(bool askingDraft READ askingDraft NOTIFY questionChanged)
    // The question in front of a rider switch.
    Q_PROPERTY(bool askingSwitch READ askingSwitch NOTIFY questionChanged)
    Q_PROPERTY(QString questionTitle READ questionTitle NOTIFY questionChanged)
    Q_PROPERTY(QString questionMessage READ questionMessage NOTIFY questionChanged)
    Q_PROPERTY(QString questionKeep READ questionKeep NOTIFY questionChanged)

public:
    struct Hooks {
        // Makes the session of a request (the rider's stores, library writer and identity).
        std::function<std::shared_ptr<WorkoutEditorSession>(const WorkoutEditorRequest&)> makeSession;
        std::function<int()> ftp;
        std::function<TrainingZoneSet(int ftp)> zones;
        // Shows the editor section or the library.
        std::function<void()> showEditor;
        std::function<void()> showLibrary;
        // Reads the rider's own workouts again; calls back when done.
        std::function<void(std::function<void()> done)> reloadLibrary;
    };

    explicit DeskEditorHost(Hooks hooks, QObject* parent = nullptr);
    ~DeskEditorHost() override;

    // The rider's environment and the home's shell and library.
    static Hooks live(const std::shared_ptr<AppModel>& app, std::function<void()> showEditor,
                      std::function<void()> showLibrary, std::function<void(std::function<void()>)> reloadLibrary);

    DeskEditorPageModel* page() const { return pageModel.get(); }
    const std::shared_ptr<WorkoutEditorSession>& session() const { return editor; }
    bool hasSession() const { return editor != nullptr; }
    bool hasDraft() const { return editor && editor->hasChanges(); }
    QString draftTitle() const;
    bool askingDraft() const { return pendingRequest.has_value(); }
    bool askingSwitch() const { return pendingSwitch.has_value(); }
    QString questionTitle() const;
    QString questionMessage() const;
    QString questionKeep() const;

    void open(const WorkoutEditorRequest& request);
    // The editor section shows without a session: a new workout.
    Q_INVOKABLE void showNew();
    // "New Workout": the editor on a new workout, also over a session it holds, which shows when
    // it is a new workout itself and else gives way to a blank one (a changed draft asks first).
    Q_INVOKABLE void newWorkout();
    // Back to the editor on the session it holds; nothing without one.
    Q_INVOKABLE void resume();
    Q_INVOKABLE void keep();
    Q_INVOKABLE void discard();
    // The page's callbacks.
    Q_INVOKABLE void saved();
    Q_INVOKABLE void closed();
    Q_INVOKABLE void back();

    // Registers the switch guard with the rider accounts (replacing any earlier registration);
    // `nullptr` unregisters this host's registration only.
    void guard(RiderAccounts* accounts);
    // What the accounts call before a switch: at once without unsaved changes, else after
    // "Discard".
    void ask(std::function<void()> proceed);

signals:
    void sessionChanged();
    void draftChanged();
    void questionChanged();

private:
    void replace(std::shared_ptr<WorkoutEditorSession> session);
    void clear();

    Hooks hooks;
    std::shared_ptr<WorkoutEditorSession> editor;
    std::unique_ptr<DeskEditorPageModel> pageModel;
    // The model of the session before, until the next change: its views may still hold it.
    std::unique_ptr<DeskEditorPageModel> retiredPage;
    std::optional<WorkoutEditorRequest> pendingRequest;
    std::optional<std::function<void()>> pendingSwitch;
    std::optional<DeskDiscardPrompt> switchPrompt;
    QPointer<RiderAccounts> accounts;
    Uuid owner = Uuid::random();
};

} // namespace tarvik
