#pragma once

#include "editor/BlockDraft.h"
#include "editor/DeskBlockPreset.h"
#include "editor/DeskDiscardPrompt.h"
#include "editor/DeskEditorKey.h"
#include "editor/DeskStarter.h"
#include "editor/WorkoutEditorRequest.h"
#include "editor/session/WorkoutSaveModel.h"
#include "foundation/Clock.h"
#include "ride/courses/DecimalSymbols.h"
#include "training/Workout.h"
#include "training/WorkoutVisibility.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The model of one open workout editor: the workout's name, notes, visibility and block drafts,
// the selected block, the undo and redo history of the block list, the unsaved-change test and
// the save. Undo holds block lists only; edits with the same key less than 1 s apart form one
// step. Main thread.
class WorkoutEditorSession final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ qName WRITE setQName NOTIFY nameChanged)
    Q_PROPERTY(QString notes READ qNotes WRITE setQNotes NOTIFY notesChanged)
    Q_PROPERTY(QString visibility READ qVisibility WRITE setQVisibility NOTIFY visibilityChanged)
    Q_PROPERTY(QString selection READ qSelection WRITE setQSelection NOTIFY selectionChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndexValue NOTIFY stateChanged)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY draftsChanged)
    Q_PROPERTY(int revision READ revision NOTIFY draftsChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY stateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY stateChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY stateChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY stateChanged)
    Q_PROPERTY(bool isOnlineSave READ isOnlineSave CONSTANT)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY stateChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString saveTitle READ qSaveTitle NOTIFY stateChanged)
    Q_PROPERTY(QString closeTitle READ qCloseTitle NOTIFY stateChanged)
    Q_PROPERTY(QString closeHelp READ qCloseHelp NOTIFY stateChanged)
    Q_PROPERTY(QString addHint READ qAddHint NOTIFY stateChanged)
    Q_PROPERTY(QString visibilityHelp READ qVisibilityHelp NOTIFY stateChanged)

public:
    struct Snapshot {
        std::string name;
        std::string notes;
        WorkoutVisibility visibility = WorkoutVisibility::private_;
        std::vector<BlockDraft> drafts;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    struct Record {
        std::string key;
        double at = 0; // continuous seconds
    };
    struct Reading {
        std::string value;
        std::string title;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    static constexpr std::size_t undoLimit = 200;

    WorkoutEditorSession(std::shared_ptr<UserWorkoutsRepository> repository, std::shared_ptr<RemoteLibraryWriting> remote,
                         std::optional<InstallIdentity> identity, const WorkoutEditorRequest& request,
                         std::shared_ptr<const Clock> clock, QObject* parent = nullptr);

    // Fixed for the session.
    const std::optional<CatalogWorkout>& editing() const { return editingItem; }
    const std::optional<std::string>& copySource() const { return source; }
    bool isOnlineSave() const { return onlineSave; }
    WorkoutSaveModel& saver() { return *saveModel; }
    const WorkoutSaveModel& saver() const { return *saveModel; }

    const std::string& name() const { return current.name; }
    const std::string& notes() const { return current.notes; }
    WorkoutVisibility visibility() const { return current.visibility; }
    const std::vector<BlockDraft>& drafts() const { return current.drafts; }
    const std::optional<Uuid>& selection() const { return selected; }
    const Snapshot& baseline() const { return saved; }
    const Snapshot& snapshot() const { return current; }
    const std::vector<std::vector<BlockDraft>>& undoStack() const { return undos; }
    const std::vector<std::vector<BlockDraft>>& redoStack() const { return redos; }

    // Direct writes; name, notes and visibility record nothing.
    void setName(std::string value);
    void setNotes(std::string value);
    void setVisibility(WorkoutVisibility value);
    void setDrafts(std::vector<BlockDraft> value);
    void setSelection(std::optional<Uuid> value);

    std::optional<int> index(const Uuid& id) const;
    std::optional<int> selectedIndex() const;
    Workout workout() const;
    bool hasChanges() const { return !(current == saved); }
    bool canSave() const;
    std::string saveTitle() const;
    std::string visibilityHelp() const;
    std::optional<std::string> draftTitle() const;
    bool matches(const WorkoutEditorRequest& request) const;

    // Block operations; ids that no draft has do nothing.
    void duplicate(Uuid id);
    void remove(Uuid id);
    void move(Uuid id, int offset);
    void selectNext(int step);
    void nudgePower(Uuid id, double change);
    // Call after writing `drafts`, with the list from before the change.
    void record(const std::vector<BlockDraft>& previous, std::optional<std::string> key);
    void undo();
    void redo();
    // Refuses (false) without a trimmed name, without blocks or while saving; on success the
    // snapshot taken at its start becomes the baseline.
    QCoro::Task<bool> save();

    // Presets, starters and live moves.
    void add(DeskBlockPreset preset, std::optional<int> at = std::nullopt);
    void start(DeskStarter starter);
    void moveLive(Uuid id, double time);
    // Blocks whose middle lies strictly before `time`.
    static int slot(const std::vector<BlockDraft>& drafts, double time);

    // Keys, readings, texts and prompts of the page.
    bool handle(DeskEditorKey key, bool shift, bool option);
    std::vector<Reading> stats(int ftp, const DecimalSymbols& locale) const;
    std::string saveHelp(const std::string& shortcut) const;
    std::string closeTitle() const;
    std::string closeHelp() const;
    std::string addHint() const;
    DeskDiscardPrompt discardChanges() const;
    DeskDiscardPrompt discardDraft() const;

    // The record key of one field of one block: the id's upper-case text, "-" and the field.
    static std::string key(const Uuid& id, const std::string& field);

    // QML faces.
    QString qName() const { return QString::fromStdString(current.name); }
    void setQName(const QString& value) { setName(value.toStdString()); }
    QString qNotes() const { return QString::fromStdString(current.notes); }
    void setQNotes(const QString& value) { setNotes(value.toStdString()); }
    QString qVisibility() const;
    void setQVisibility(const QString& value);
    QString qSelection() const;
    void setQSelection(const QString& value);
    int selectedIndexValue() const { return selectedIndex().value_or(-1); }
    int blockCount() const { return static_cast<int>(current.drafts.size()); }
    int revision() const { return draftRevision; }
    bool canUndo() const { return !undos.empty(); }
    bool canRedo() const { return !redos.empty(); }
    bool isSaving() const { return saveModel->isSaving(); }
    QString errorText() const { return saveModel->errorText(); }
    QString qSaveTitle() const { return QString::fromStdString(saveTitle()); }
    QString qCloseTitle() const { return QString::fromStdString(closeTitle()); }
    QString qCloseHelp() const { return QString::fromStdString(closeHelp()); }
    QString qAddHint() const { return QString::fromStdString(addHint()); }
    QString qVisibilityHelp() const { return QString::fromStdString(visibilityHelp()); }
    Q_INVOKABLE void undoStep() { undo(); }
    Q_INVOKABLE void redoStep() { redo(); }

signals:
    void nameChanged();
    void notesChanged();
    void visibilityChanged();
    void draftsChanged();
    void selectionChanged();
    void baselineChanged();
    // After any observed change, for the derived readings.
    void stateChanged();

private:
    void setBaseline(Snapshot value);
    void checkSelection();

    std::optional<CatalogWorkout> editingItem;
    std::optional<std::string> source;
    bool onlineSave = false;
    std::shared_ptr<const Clock> clock;
    std::unique_ptr<WorkoutSaveModel> saveModel;
    Snapshot current;
    Snapshot saved;
    std::optional<Uuid> selected;
    std::vector<std::vector<BlockDraft>> undos;
    std::vector<std::vector<BlockDraft>> redos;
    std::optional<Record> lastRecord;
    int draftRevision = 0;
};

} // namespace tarvik
