#pragma once

#include "foundation/Subscription.h"
#include "library/DeskZoneShare.h"
#include "library/WorkoutLikes.h"
#include "library/desk/DeskBlockRow.h"
#include "library/desk/DeskStepHover.h"
#include "library/page/DeskSheetStat.h"
#include "library/page/DeskSheetStep.h"
#include "ride/hud/DeskWorkoutProfile.h"
#include "training/CatalogWorkout.h"
#include "training/TrainingZoneSet.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <variant>
#include <memory>
#include <optional>

namespace tarvik {

template<class Value>
class Publisher;

// The workout sheet of one catalogue workout: its steps, header, profile, time in zones, key
// numbers and battery warning, and the rider's actions on it. It keeps the FTP, zones and
// whether a ride could start from when it was made; only the hovered step, the battery reading
// and the likes it observes change while it is open. Start, Duplicate and Close go to the
// page, which carries them out once the sheet has closed. Main thread.
class DeskWorkoutSheetModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString categoryTitle READ categoryTitle CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(int difficulty READ difficulty CONSTANT)
    Q_PROPERTY(QString difficultyLabel READ difficultyLabel CONSTANT)
    Q_PROPERTY(QString byLine READ byLine CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString ftpLabel READ ftpLabel CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskSheetStat> stats READ stats CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskZoneShare> zoneSegments READ zoneSegments CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskSheetStep> rows READ rows CONSTANT)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(bool canStart READ canStart CONSTANT)
    // The hovered row and child (-1 for none) and the repetition of a hovered child (-1 unknown).
    Q_PROPERTY(int hoverRow READ hoverRow NOTIFY hoverChanged)
    Q_PROPERTY(int hoverChild READ hoverChild NOTIFY hoverChanged)
    Q_PROPERTY(int hoverRep READ hoverRep NOTIFY hoverChanged)
    Q_PROPERTY(bool showsBattery READ showsBattery NOTIFY batteryChanged)
    Q_PROPERTY(QString batteryHeadline READ batteryHeadline CONSTANT)
    Q_PROPERTY(QString batteryDetail READ batteryDetail NOTIFY batteryChanged)
    Q_PROPERTY(bool showsSave READ showsSave NOTIFY likesChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY likesChanged)
    Q_PROPERTY(bool savePending READ savePending NOTIFY likesChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY likesChanged)

public:
    struct Actions {
        std::function<void()> start;
        std::function<void()> duplicate;
        std::function<void()> close;
    };
    struct Battery {
        int percent = 0;
        bool charging = false;
    };

    DeskWorkoutSheetModel(CatalogWorkout item, int ftp, TrainingZoneSet zones, std::shared_ptr<WorkoutLikes> likes,
                          bool canStart, Actions actions, std::function<std::optional<Battery>()> readBattery,
                          Publisher<std::monostate>* batteryTicks, QObject* parent = nullptr);
    ~DeskWorkoutSheetModel() override;

    const CatalogWorkout& item() const { return shown; }
    const std::vector<DeskBlockRow>& stepRows() const { return stepList; }
    const std::optional<DeskStepHover>& hover() const { return hovered; }
    void setHover(std::optional<DeskStepHover> value);

    QString categoryTitle() const { return titleOfCategory; }
    QString category() const { return rawCategory; }
    int difficulty() const { return effort; }
    QString difficultyLabel() const { return effortLabel; }
    QString byLine() const { return authorLine; }
    QString title() const;
    QString description() const;
    QString ftpLabel() const;
    QList<DeskSheetStat> stats() const;
    QList<DeskZoneShare> zoneSegments() const;
    QList<DeskSheetStep> rows() const;
    int stepCount() const { return static_cast<int>(stepList.size()); }
    bool canStart() const { return startable; }
    int hoverRow() const { return hovered ? hovered->row : -1; }
    int hoverChild() const { return hovered && hovered->kind == DeskStepHover::Kind::child ? hovered->child : -1; }
    int hoverRep() const { return hovered && hovered->rep ? *hovered->rep : -1; }
    bool showsBattery() const;
    QString batteryHeadline() const;
    QString batteryDetail() const;
    bool showsSave() const;
    bool liked() const;
    bool savePending() const;
    QString saveTitle() const;

    // The steps panel's pointer rules.
    Q_INVOKABLE void enterRow(int row);
    Q_INVOKABLE void leaveRow(int row);
    Q_INVOKABLE void enterChild(int row, int child);
    Q_INVOKABLE void leaveChild(int row);
    // The profile's: the step under x on a profile `width` wide; leaving clears it.
    Q_INVOKABLE void pointAtProfile(double x, double width);
    Q_INVOKABLE void leaveProfile();
    Q_INVOKABLE void toggleSave();
    Q_INVOKABLE void start();
    Q_INVOKABLE void duplicate();
    Q_INVOKABLE void close();
    // Reads the battery again.
    Q_INVOKABLE void refreshBattery();

    // The profile's shapes for a canvas of that size, the hovered spans highlighted.
    DeskWorkoutProfile::Drawing profile(double width, double height) const;

signals:
    void hoverChanged();
    void batteryChanged();
    void likesChanged();

private:
    CatalogWorkout shown;
    int ftpWatts;
    TrainingZoneSet zoneSet;
    std::shared_ptr<WorkoutLikes> likeStore;
    bool startable;
    Actions actions;
    std::function<std::optional<Battery>()> readBattery;
    std::vector<DeskBlockRow> stepList;
    std::optional<DeskStepHover> hovered;
    std::optional<Battery> battery;
    Subscription batterySubscription;
    QString titleOfCategory;
    QString rawCategory;
    int effort = 0;
    QString effortLabel;
    QString authorLine;
};

} // namespace tarvik
