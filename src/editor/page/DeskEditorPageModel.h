#pragma once

#include "editor/page/DeskEditorBlock.h"
#include "editor/page/DeskEditorChoice.h"
#include "editor/page/DeskEditorKeyHint.h"
#include "editor/page/DeskEditorPreset.h"
#include "editor/page/DeskEditorReading.h"
#include "editor/page/DeskEditorStarter.h"
#include "editor/page/DeskEditorTimelineModel.h"
#include "editor/page/DeskEditorZoneChip.h"
#include "editor/session/WorkoutEditorSession.h"
#include "foundation/qt/TaskHandle.h"
#include "library/DeskZoneShare.h"
#include "training/TrainingZoneSet.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace tarvik {

// What the workout editor page shows over its session: the readings, the zone bar, the palette
// and the starters, the inspector of the selected block with the rules of its number fields,
// and the keys, adds, drops and the save. Every block edit goes to the session as one undo
// step keyed by the block and the field. Main thread; one per session, at the FTP and zones the
// home gave it.
class DeskEditorPageModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::WorkoutEditorSession* session READ session CONSTANT)
    Q_PROPERTY(tarvik::DeskEditorTimelineModel* timeline READ timeline CONSTANT)
    Q_PROPERTY(int ftp READ ftp CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorReading> readings READ readings NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskZoneShare> zoneSegments READ zoneSegments NOTIFY changed)
    Q_PROPERTY(QString saveHelp READ saveHelp NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskEditorPreset> presets READ presets CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorStarter> starters READ starters CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorChoice> kinds READ kinds CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorChoice> rampKinds READ rampKinds CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorChoice> visibilityChoices READ visibilityChoices CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorKeyHint> keyHints READ keyHints CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEditorZoneChip> zoneChips READ zoneChips CONSTANT)
    Q_PROPERTY(QList<double> sliderCuts READ sliderCuts CONSTANT)
    Q_PROPERTY(QVariantList zoneBounds READ zoneBounds CONSTANT)
    Q_PROPERTY(QString ftpNote READ ftpNote CONSTANT)
    // The selected block for the inspector; empty (no id) while none is selected.
    Q_PROPERTY(tarvik::DeskEditorBlock block READ block NOTIFY changed)
    Q_PROPERTY(bool focusesName READ focusesName CONSTANT)

public:
    static constexpr const char* saveShortcut = "Ctrl+S";

    DeskEditorPageModel(std::shared_ptr<WorkoutEditorSession> session, int ftp, TrainingZoneSet zones,
                        QObject* parent = nullptr);
    ~DeskEditorPageModel() override;

    WorkoutEditorSession* session() const { return editor.get(); }
    const std::shared_ptr<WorkoutEditorSession>& sharedSession() const { return editor; }
    DeskEditorTimelineModel* timeline() const { return timelineModel.get(); }
    int ftp() const { return ftpWatts; }
    const TrainingZoneSet& zones() const { return zoneSet; }
    QList<DeskEditorReading> readings() const;
    QList<DeskZoneShare> zoneSegments() const;
    QString saveHelp() const;
    QList<DeskEditorPreset> presets() const;
    QList<DeskEditorStarter> starters() const;
    QList<DeskEditorChoice> kinds() const;
    QList<DeskEditorChoice> rampKinds() const;
    QList<DeskEditorChoice> visibilityChoices() const;
    QList<DeskEditorKeyHint> keyHints() const;
    QList<DeskEditorZoneChip> zoneChips() const;
    QList<double> sliderCuts() const;
    QVariantList zoneBounds() const;
    QString ftpNote() const;
    DeskEditorBlock block() const;
    // Opening a workout that has a name focuses the timeline, a nameless one the name field.
    bool focusesName() const { return nameless; }

    // The inspector's writes to the selected block ("kind", "rampKind", "duration", "power",
    // "low", "high", "repeats", "onDuration", "on", "offDuration", "off", "cadence").
    Q_INVOKABLE void setField(const QString& block, const QString& key, const QVariant& value);
    Q_INVOKABLE void setCadenceOn(const QString& block, bool on);
    // Number fields by control id (the keys above, and "message<i>Time"): their text, a typed
    // commit (returns the text to show), and the − and + steps.
    Q_INVOKABLE QString numberText(const QString& block, const QString& id) const;
    Q_INVOKABLE QString commitNumber(const QString& block, const QString& id, const QString& text);
    Q_INVOKABLE void stepNumber(const QString& block, const QString& id, int direction);
    // Power controls by field key: the percent and watts texts and commits, the zone, a chip, a
    // slider position.
    Q_INVOKABLE QString percentText(const QString& block, const QString& key) const;
    Q_INVOKABLE QString wattsText(const QString& block, const QString& key) const;
    Q_INVOKABLE QString commitPercent(const QString& block, const QString& key, const QString& text);
    Q_INVOKABLE QString commitWatts(const QString& block, const QString& key, const QString& text);
    Q_INVOKABLE int zoneOf(double power) const;
    Q_INVOKABLE QString zoneName(int zone) const;
    Q_INVOKABLE void setZone(const QString& block, const QString& key, int zone);
    Q_INVOKABLE void setFromSlider(const QString& block, const QString& key, double x, double width);
    // Messages of the selected block.
    Q_INVOKABLE void addMessage(const QString& block);
    Q_INVOKABLE void deleteMessage(const QString& block, int index);
    Q_INVOKABLE void setMessageText(const QString& block, int index, const QString& text);
    Q_INVOKABLE void duplicateSelected();
    Q_INVOKABLE void deleteSelected();
    // The palette, the starters and a dropped text.
    Q_INVOKABLE void addPreset(int index);
    Q_INVOKABLE void startStarter(int index);
    // False for a drop that is no preset payload; true when a block was added.
    Q_INVOKABLE bool dropPayload(const QString& text);
    // A key press of the timeline card (Qt key and modifiers); true when it was used.
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    // Starts the save; `saveEnded(ok)` follows.
    Q_INVOKABLE void save();

signals:
    void changed();
    void saveEnded(bool ok);

private:
    // The block an inspector edit is for: by its id (an edit of a block that is gone does
    // nothing), or the selected one for an empty id.
    std::optional<int> at(const QString& block) const;
    // The inspector's binding: change a copy of the block, write, record with the block and key.
    void change(const QString& block, const std::string& key, const std::function<void(BlockDraft&)>& edit);
    double* doubleField(BlockDraft& draft, const QString& key) const;

    std::shared_ptr<WorkoutEditorSession> editor;
    int ftpWatts;
    TrainingZoneSet zoneSet;
    bool nameless;
    std::unique_ptr<DeskEditorTimelineModel> timelineModel;
    std::optional<TaskHandle<>> saving;
};

} // namespace tarvik
