#pragma once

#include "foundation/KeyValueStore.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "ride/courses/Climb.h"
#include "ride/courses/Route.h"
#include "ride/engine/RideRecord.h"
#include "ride/engine/RideState.h"
#include "ride/hud/DeskRideCardLayout.h"
#include "ride/hud/DeskRideProfile.h"
#include "ride/hud/RiddenPlan.h"
#include "ride/hud/DeskRideView.h"
#include "ride/hud/RideAction.h"
#include "ride/hud/RideControlsFade.h"
#include "ride/hud/RideHUDActions.h"
#include "ride/hud/live/RideHUDCardRow.h"
#include "ride/hud/live/RideHUDClimbCard.h"
#include "ride/hud/live/RideHUDClimbTop.h"
#include "ride/hud/live/RideHUDCourseCard.h"
#include "ride/hud/live/RideHUDControlsRow.h"
#include "ride/hud/live/RideHUDInputs.h"
#include "ride/hud/live/RideHUDMenuItem.h"
#include "ride/hud/live/RideHUDMetricCard.h"
#include "ride/hud/live/RideHUDNoticeCard.h"
#include "ride/hud/live/RideHUDPauseCard.h"
#include "ride/hud/live/RideHUDPreset.h"
#include "ride/hud/live/RideHUDPresetPanel.h"
#include "ride/hud/live/RideHUDScrubReadout.h"
#include "ride/hud/live/RideHUDStepsCard.h"
#include "ride/hud/live/RideHUDViewSection.h"
#include "ride/hud/RideMotion.h"
#include "ride/recording/RideTotals.h"
#include "training/TrainingZoneSet.h"
#include "training/WorkoutSchedule.h"

#include <QObject>
#include <QRectF>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The head-up display of a running ride as ready values for its views: the card row, the notice,
// the controls row, the pause card, the presets and the view panel, each a property that changes
// only when what it shows changes. It answers keys and buttons by calling the ride screen's
// actions, keeps the controls fade and stores the rider's choices in the rider's settings store.
// Per-frame values (the gliding clocks) come from frame(). Main thread only.
class RideHUDModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::RideHUDMetricCard powerCard READ powerCard NOTIFY powerCardChanged)
    Q_PROPERTY(QList<tarvik::RideHUDMetricCard> statCards READ statCards NOTIFY statCardsChanged)
    Q_PROPERTY(tarvik::RideHUDCardRow cardRow READ cardRow NOTIFY cardRowChanged)
    Q_PROPERTY(tarvik::RideHUDNoticeCard notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(tarvik::RideHUDControlsRow controls READ controls NOTIFY controlsChanged)
    Q_PROPERTY(tarvik::RideHUDPauseCard pauseCard READ pauseCard NOTIFY pauseCardChanged)
    Q_PROPERTY(QList<tarvik::RideHUDPreset> presets READ presets NOTIFY presetsChanged)
    Q_PROPERTY(tarvik::RideHUDPresetPanel presetPanel READ presetPanel NOTIFY presetsChanged)
    Q_PROPERTY(QList<tarvik::RideHUDViewSection> viewSections READ viewSections NOTIFY viewSectionsChanged)
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY fadeChanged)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY fadeChanged)
    Q_PROPERTY(bool viewPanelOpen READ viewPanelOpen NOTIFY viewPanelOpenChanged)
    Q_PROPERTY(bool totalsPinned READ totalsPinned NOTIFY totalsPinnedChanged)
    Q_PROPERTY(QString rideView READ rideViewText NOTIFY viewSectionsChanged)
    Q_PROPERTY(QString mapStyle READ mapStyleText NOTIFY viewSectionsChanged)
    Q_PROPERTY(QString mapRange READ mapRangeText NOTIFY viewSectionsChanged)
    Q_PROPERTY(bool worldNight READ worldNight NOTIFY viewSectionsChanged)
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY clocksChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY clocksChanged)
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY viewSectionsChanged)
    Q_PROPERTY(bool ownCourse READ ownCourse NOTIFY viewSectionsChanged)
    Q_PROPERTY(bool ownIn3D READ ownIn3D NOTIFY viewSectionsChanged)
    Q_PROPERTY(bool openEnded READ openEnded NOTIFY controlsChanged)
    Q_PROPERTY(QVariant scrubTime READ scrubTime WRITE setScrubTime NOTIFY scrubChanged)
    Q_PROPERTY(tarvik::RideHUDScrubReadout scrub READ scrub NOTIFY scrubChanged)
    Q_PROPERTY(tarvik::RideHUDClimbCard climbCard READ climbCard NOTIFY climbChanged)
    Q_PROPERTY(tarvik::RideHUDClimbTop climbTop READ climbTop NOTIFY climbTopChanged)
    Q_PROPERTY(tarvik::RideHUDStepsCard steps READ steps NOTIFY stepsChanged)
    Q_PROPERTY(double stepProgress READ stepProgress NOTIFY markerChanged)
    Q_PROPERTY(tarvik::RideHUDCourseCard courseCard READ courseCard NOTIFY courseCardChanged)
    Q_PROPERTY(QVariant courseRoute READ courseRoute NOTIFY courseRouteChanged)
    Q_PROPERTY(QVariant yourWattsPerKg READ yourWattsPerKg NOTIFY courseCardChanged)
    Q_PROPERTY(bool canSkip READ canSkip NOTIFY controlsChanged)
    Q_PROPERTY(bool ridesEvent READ ridesEvent NOTIFY controlsChanged)
    Q_PROPERTY(bool assistiveNavigation READ assistiveNavigation WRITE setAssistiveNavigation NOTIFY assistiveChanged)
    Q_PROPERTY(double profileMarker READ profileMarker NOTIFY markerChanged)
    Q_PROPERTY(QString profileLabel READ profileLabel NOTIFY profileChanged)
    // The rider moves through the controls with the keyboard: the controls stay up meanwhile.
    Q_PROPERTY(bool keyboardNavigation READ keyboardNavigation WRITE setKeyboardNavigation NOTIFY assistiveChanged)
    // The highest the emote strip may stand in the nearby panel's own coordinates, so that it
    // never slides under the card row.
    Q_PROPERTY(double emoteStripMinY READ emoteStripMinY NOTIFY emoteStripMinYChanged)

public:
    RideHUDModel(std::shared_ptr<KeyValueStore> settings, Scheduler& scheduler, RideHUDActions actions,
                 QObject* parent = nullptr);
    ~RideHUDModel() override;

    void update(RideHUDInputs inputs);
    // The two-way binding of the world camera that the stage shares, and the camera cycle.
    struct CameraBinding {
        std::function<int()> get;
        std::function<void(int)> set;
        std::function<int(int current)> next;
    };
    void setCamera(CameraBinding binding) { camera = std::move(binding); }
    // The shared world's emotes as the keys reach them: `send` sends the emote at a position
    // (0 to 5) to the picked rider or everyone nearby; `clearTarget` drops a picked target and
    // tells whether there was one. Both empty while the ride has no shared world.
    struct EmoteLink {
        std::function<void(int position)> send;
        std::function<bool()> clearTarget;
    };
    void setEmotes(EmoteLink link) { emotes = std::move(link); }
    const RideHUDInputs& inputs() const { return in; }

    const RideHUDMetricCard& powerCard() const { return power; }
    // The stat cards beside the power card.
    const QList<RideHUDMetricCard>& statCards() const { return stats; }
    const RideHUDCardRow& cardRow() const { return row; }
    const RideHUDNoticeCard& notice() const { return banner; }
    const RideHUDControlsRow& controls() const { return controlsRow; }
    const RideHUDPauseCard& pauseCard() const { return pause; }
    const QList<RideHUDPreset>& presets() const { return presetRows; }
    const RideHUDPresetPanel& presetPanel() const { return presetHead; }
    const QList<RideHUDViewSection>& viewSections() const { return sections; }
    bool controlsShown() const { return fade.shown; }
    bool hintShown() const { return fade.shown && !fade.hintSeen; }
    bool viewPanelOpen() const { return panelOpen; }
    bool totalsPinned() const { return pinned; }
    DeskRideView rideView() const;
    QString rideViewText() const;
    QString mapStyleText() const;
    QString mapRangeText() const;
    bool worldNight() const;
    double textScale() const { return scale; }
    QString elapsedText() const { return elapsedClock; }
    QString remainingText() const { return remainingClock; }
    bool systemDark() const { return dark; }
    bool ownCourse() const;
    bool ownIn3D() const;
    bool openEnded() const { return in.state.isOpenEnded; }
    // The moment the rider scrubs to on the chart (seconds), or none.
    QVariant scrubTime() const { return scrubbing ? QVariant(*scrubbing) : QVariant(); }
    void setScrubTime(const QVariant& seconds);
    // While scrubbing: the clock text of the moment and its rows (label, value, tint, zoneSlot).
    RideHUDScrubReadout scrub() const { return scrubReadout; }
    RideHUDScrubReadout scrubAt(double t) const;
    // The climb widget while a climb lies within 300 m or under the rider.
    const RideHUDClimbCard& climbCard() const { return climb; }
    // The climb-top toast just after a climb's top.
    const RideHUDClimbTop& climbTop() const { return topped; }
    // The interval card; not present for an open-ended ride.
    const RideHUDStepsCard& steps() const { return stepsCard; }
    // The current step's progress, 0 to 1, at this frame.
    double stepProgress() const { return stepFill; }
    // The course card; not present without a course position.
    const RideHUDCourseCard& courseCard() const { return course; }
    QVariant courseRoute() const { return routeValue; }
    // The rider's own watts per kilogram, none without power.
    QVariant yourWattsPerKg() const;
    // False only in a workout-together event.
    bool canSkip() const { return !(in.eventRide && in.eventRide->workoutTogether); }
    bool ridesEvent() const { return in.eventRide.has_value(); }
    // A screen reader or a controller navigator drives the display: the controls stay up.
    bool assistiveNavigation() const { return assistive; }
    void setAssistiveNavigation(bool on);
    bool keyboardNavigation() const { return keyboard; }
    void setKeyboardNavigation(bool on);
    // The frames of the card row and of the nearby riders panel, in the display's own points.
    Q_INVOKABLE void setCardRowFrame(const QRectF& frame);
    Q_INVOKABLE void setNearbyFrame(const QRectF& frame);
    double emoteStripMinY() const { return stripMinY(cardRowFrame, nearbyFrame); }
    // 0 when the panel stands at least 39 points right of the card row; else the card row's
    // bottom plus 8 points, in the panel's coordinates.
    static double stripMinY(const QRectF& cardRow, const QRectF& nearby);
    // The live workout profile of this update, over the host's records.
    DeskRideProfile profile() const;
    // Where the profile's now-marker stands, 0 to 1 across the chart; moves every frame.
    double profileMarker() const { return marker; }
    QString profileLabel() const;
    void setSystemDark(bool on);
    const RideControlsFade& controlsFade() const { return fade; }
    // Whether the controls must stay up (paused, dropped trainer, open panel, pointer on them).
    bool controlsPinned() const;

    // The key press's text; true when it was an action.
    Q_INVOKABLE bool keyPressed(const QString& text);
    bool perform(std::optional<RideAction> action);
    // The display's width in points, for the card row's form and place.
    Q_INVOKABLE void setWidth(double width);
    Q_INVOKABLE void setWindowSize(double width, double height);
    // The gliding clocks at this instant; called for every frame drawn.
    Q_INVOKABLE void frame();

    Q_INVOKABLE void pauseResume();
    Q_INVOKABLE void adjust(int step);
    Q_INVOKABLE void toggleErg();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void setPreset(int watts);
    Q_INVOKABLE void savePreset(int watts, int slot);
    Q_INVOKABLE void resetPresets();
    Q_INVOKABLE void openPresetSettings();
    Q_INVOKABLE void toggleViewPanel();
    Q_INVOKABLE void closeViewPanel();
    Q_INVOKABLE void pickView(int section, int option);
    Q_INVOKABLE void toggleNight();
    Q_INVOKABLE void pointerActivity();
    // A key that moves the keyboard focus (Tab) brings the controls back before it moves.
    Q_INVOKABLE void keyboardActivity();
    // An emote target was picked in the nearby panel.
    void emoteTargetPicked() { revealControls(); }
    Q_INVOKABLE void setHoveringControls(bool hovering);
    // The context menu of card `card` (-1 the power card, 0 and 1 the stat cards): items with
    // kind, title, enabled, checked and sub-items; runMenuItem takes the path of indexes.
    Q_INVOKABLE QList<tarvik::RideHUDMenuItem> cardMenu(int card) const;
    std::vector<RideHUDMenuItem> cardMenuItems(int card) const;
    Q_INVOKABLE void runMenuItem(int card, const QList<int>& path);

signals:
    void powerCardChanged();
    void statCardsChanged();
    void cardRowChanged();
    void noticeChanged();
    void controlsChanged();
    void pauseCardChanged();
    void presetsChanged();
    void viewSectionsChanged();
    void fadeChanged();
    void viewPanelOpenChanged();
    void totalsPinnedChanged();
    void textScaleChanged();
    void clocksChanged();
    void scrubChanged();
    void climbChanged();
    void climbTopChanged();
    void stepsChanged();
    void courseCardChanged();
    void courseRouteChanged();
    void assistiveChanged();
    void profileChanged();
    void markerChanged();
    // The controls hid and the pointer may be hidden until it moves.
    void cursorHideRequested();
    void emoteStripMinYChanged();

private:
    TrainingZoneSet powerZones() const;
    void rebuild();
    void rebuildCards();
    void rebuildControls();
    void rebuildPresets();
    void rebuildViews();
    void rebuildClimb();
    void rebuildSteps();
    void rebuildCourse();
    void revealControls();
    void scheduleHide();
    void pinnedMayHaveChanged();
    void setFrame(QRectF& field, const QRectF& frame);
    std::optional<std::string> courseID() const;
    std::string stored(std::string_view key) const;
    void store(std::string_view key, std::string_view value);
    template<typename T>
    void assign(T& field, T value, void (RideHUDModel::*signal)());

    std::shared_ptr<KeyValueStore> settings;
    Scheduler& scheduler;
    RideHUDActions actions;
    CameraBinding camera;
    RideHUDInputs in;
    // The skips seen so far, for the chart's plan as ridden.
    RiddenPlan riddenPlan;
    RideTotals totals;
    std::size_t totalsRecordCount = 0;
    double width = 1280;
    double windowWidth = 1280, windowHeight = 800;
    bool dark = true;

    RideControlsFade fade;
    bool lastPinned = false;
    ScheduledWork hideTask;
    bool panelOpen = false;
    bool pinned = false;
    bool hovering = false;

    RideHUDCardRow row;
    RideHUDMetricCard power;
    QList<RideHUDMetricCard> stats;
    RideHUDNoticeCard banner;
    RideHUDControlsRow controlsRow;
    RideHUDPauseCard pause;
    RideHUDPresetPanel presetHead;
    QList<RideHUDPreset> presetRows;
    QList<RideHUDViewSection> sections;
    double scale = 1.0;
    QString elapsedClock, remainingClock;
    std::optional<double> scrubbing;
    std::optional<std::string> climbsCourse;
    std::vector<Climb> climbs;
    RideHUDClimbCard climb;
    RideHUDClimbTop topped;
    RideHUDCourseCard course;
    RideHUDStepsCard stepsCard;
    QVariant routeValue;
    double stepFill = 0;
    bool assistive = false;
    bool keyboard = false;
    EmoteLink emotes;
    QRectF cardRowFrame, nearbyFrame;
    RideHUDScrubReadout scrubReadout;
    double marker = 0;
};

template<typename T>
void RideHUDModel::assign(T& field, T value, void (RideHUDModel::*signal)())
{
    if (field == value)
        return;
    field = std::move(value);
    emit(this->*signal)();
}

} // namespace tarvik
