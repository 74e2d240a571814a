#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "foundation/KeyValueStore.h"
#include "foundation/qt/BackgroundWork.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/DeskRideGridLayout.h"
#include "ride/page/qt/RidePageGridRow.h"
#include "ride/page/qt/RidePageWidgetContent.h"
#include "ride/page/qt/RidePageBarInset.h"
#include "ride/page/qt/RidePageFieldGroup.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageGalleryPreset.h"
#include "ride/page/qt/RidePageGallerySection.h"
#include "ride/page/qt/RidePageHeroStatus.h"
#include "ride/page/qt/RidePageMenuItem.h"
#include "ride/page/qt/RidePageModel.h"
#include "ride/page/qt/RidePageTab.h"
#include "ride/page/qt/RidePageUndoButton.h"
#include "ride/page/qt/RidePageWidget.h"
#include "ride/page/qt/StravaRideDescriptionModel.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"
#include "events/DeskRiddenEvent.h"
#include "events/store/DeskSocial.h"
#include "training/CatalogWorkout.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

// The ride page of one finished ride: it loads the ride from the history, analyses it at the
// rider's FTP, makes the page's focus, plan and context and one page model, and gives the views
// the tabs, the grid for a width, each widget's content and every edit the rider makes. The
// completion screen and the history open a ride through `open(rideID)`. Main thread only.
class RidePageHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY loadedChanged)
    Q_PROPERTY(QString rideName READ rideName NOTIFY loadedChanged)
    Q_PROPERTY(QString heroDate READ heroDate NOTIFY loadedChanged)
    Q_PROPERTY(int revision READ revision NOTIFY pageChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY pageChanged)
    Q_PROPERTY(bool customizes READ customizes NOTIFY pageChanged)
    Q_PROPERTY(QString inspected READ inspected NOTIFY pageChanged)
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY pageChanged)
    Q_PROPERTY(QString editorEyebrow READ editorEyebrow NOTIFY pageChanged)
    Q_PROPERTY(QString editorName READ editorName NOTIFY pageChanged)
    Q_PROPERTY(QList<tarvik::RidePageTab> presets READ presets NOTIFY pageChanged)
    Q_PROPERTY(tarvik::RidePageFocus* focus READ focusObject NOTIFY loadedChanged)
    // The page bar's compact title line: "Tue 14 Nov, 18:13".
    Q_PROPERTY(QString startText READ startText NOTIFY loadedChanged)
    Q_PROPERTY(bool editingBuiltIn READ editingBuiltIn NOTIFY pageChanged)
    Q_PROPERTY(bool nameAccepted READ nameAccepted NOTIFY pageChanged)
    // The editing row's undo button: {title, help, enabled}.
    Q_PROPERTY(tarvik::RidePageUndoButton undoButton READ undoButton NOTIFY pageChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY loadedChanged)
    Q_PROPERTY(QString exportName READ exportName NOTIFY loadedChanged)
    // The hero's status line; not shown when the page shows none.
    Q_PROPERTY(tarvik::RidePageHeroStatus heroStatus READ heroStatus NOTIFY statusChanged)
    // The ride's Strava description choice and Strava state; null without an account sync.
    Q_PROPERTY(tarvik::StravaRideDescriptionModel* stravaDescription READ stravaDescriptionObject NOTIFY loadedChanged)
    Q_PROPERTY(bool hasRiddenEvent READ hasRiddenEvent NOTIFY riddenEventChanged)

public:
    struct Services {
        std::shared_ptr<RideHistoryRepository> history;
        std::shared_ptr<KeyValueStore> settings; // the rider's settings, where presets are kept
        // The install's settings, where Strava's full mark and the ridden-events history are
        // kept; none: never full, and no ride shows its event.
        std::shared_ptr<KeyValueStore> standardSettings;
        // The events and clubs store, asked for a ride's event that this install never joined
        // (a ride joined on another computer); none: only the install's history answers.
        QPointer<DeskSocial> social;
        TrainingZoneSet powerZones;
        std::optional<TrainingZoneSet> heartRateZones;
        std::optional<double> weightKG;
        bool beta = false; // the rider's "Beta features" setting
        // Calls `apply` with the Beta setting each time the rider changes it, while `receiver`
        // lives; none: the page keeps the setting it was made with.
        std::function<void(QObject* receiver, std::function<void(bool)> apply)> followBeta;
        std::shared_ptr<VelmoraRideSync> sync;
        // The backend the Strava description choice is read from and committed to; none: hidden.
        std::shared_ptr<VelmoraClient> client;
        std::shared_ptr<RideUploadCoordinating> intervals;
        std::optional<CatalogWorkout> candidate; // the library workout the ride may have followed
        std::optional<Workout> plan;             // the plan the ride followed, when the opener knows it
        bool drawsPlan = false;                  // draw `plan` when the records carry no targets
        // Stores an accepted FTP suggestion; none hides the suggestion only.
        std::function<void(int watts)> saveFTP;
        // Loads a ride's course by id (throws when missing); the course catalogue by default.
        std::function<Route(const std::string&)> routeLoader;
        // Where the insights load reads earlier recordings; none: the thread pool, low priority.
        BackgroundRunner insightsRunner;
    };

    explicit RidePageHost(Services services, QObject* parent = nullptr);
    ~RidePageHost() override;

    // Reads the ride from the history and builds the page; false (with `errorText`) when the
    // history fails or has no such ride.
    Q_INVOKABLE bool open(const QString& rideID);
    // Builds the page for a ride at hand.
    void show(CompletedRide ride);
    // The library workout the ride may have followed, known anew while the page shows: when the
    // plan it gives differs, the blocks take the new plan's names, and a page that draws the plan
    // lays it out again.
    void followCandidate(std::optional<CatalogWorkout> candidate);

    bool loaded() const { return context != nullptr; }
    QString errorText() const { return QString::fromStdString(failure.value_or("")); }
    QString rideName() const;
    QString heroDate() const;
    int revision() const { return changes; }
    bool editing() const { return model && model->isEditing(); }
    bool customizes() const { return model && model->customizes(); }
    QString inspected() const;
    QString selectedID() const;
    QString editorEyebrow() const;
    QString editorName() const;
    QList<RidePageTab> presets() const;
    RidePageFocus* focusObject() const { return pageFocus.get(); }
    QString startText() const;
    bool editingBuiltIn() const;
    bool nameAccepted() const;
    RidePageUndoButton undoButton() const;
    bool canExport() const { return context && !context->ride.records.empty(); }
    QString exportName() const;
    RidePageHeroStatus heroStatus() const;
    // The hero's status line: none hides it, else saved ("Ride saved", or "Simulation, not
    // uploaded") or still saving ("Saving…").
    void setStatus(std::optional<bool> saved);

    const DeskRideContext* ctx() const { return context.get(); }
    const std::optional<DeskRiddenEvent>& riddenEvent() const { return event; }
    bool hasRiddenEvent() const { return event.has_value(); }
    StravaRideDescriptionModel* stravaDescription() const { return description.get(); }
    StravaRideDescriptionModel* stravaDescriptionObject() const { return description.get(); }
    const Services& pageServices() const { return services; }
    RidePageModel* page() const { return model.get(); }
    RidePageFocus* focus() const { return pageFocus.get(); }
    // The preset the grid lays out: the edited one while customising.
    RidePagePreset shownPreset() const;
    DeskRideGridLayout layout(double width) const;
    bool appsEmpty() const;
    bool ftpDismissed() const;
    void setBeta(bool beta);
    // The insights loaded with the ride (fitness, the 90-day power curve, repeats) once they arrive.
    void setInsights(RideInsights insights);
    // Reads what the history adds to the ride (fitness, the 90-day curve, repeats, the FTP
    // suggestion and the debrief) in the background and hands it to the page; a later ride or
    // the page going away drops the result.
    void loadInsights();
    // The widget of the edited (or shown) preset with that id.
    std::optional<RideWidget> widgetRecord(const std::string& id) const { return findWidget(id); }

    // The grid for a width: rows of cells ({id, kind, title, span, width, placeholder, size, ...}),
    // side rows with lanes, and the drop slots while editing.
    Q_INVOKABLE QList<tarvik::RidePageGridRow> rows(double width) const;
    Q_INVOKABLE tarvik::RidePageGridSlot endSlot(double width) const;
    // What the widget shows for now: its kind's title and a few lines of its numbers.
    Q_INVOKABLE tarvik::RidePageWidgetContent content(const QString& widgetID) const;
    // The widget of the edited (or shown) preset with that id, as the settings read it.
    Q_INVOKABLE tarvik::RidePageWidget widget(const QString& widgetID) const;
    // The page the widget gallery draws its previews on: this ride and its analysis with a focus
    // of its own, which nothing writes, so the page's hover, pin and selection show nothing in
    // the previews. Follows this page's ride, insights and Beta setting; none before the ride
    // has loaded.
    Q_INVOKABLE tarvik::RidePageHost* previewHost();

    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void startEditing(bool asNew);
    Q_INVOKABLE void finishEditing();
    Q_INVOKABLE void cancelEditing();
    // A drop of `text` (a widget id, or "new:" and a kind) before the widget `before` ("" for the
    // end of the page); false without an editor.
    Q_INVOKABLE bool drop(const QString& text, const QString& before);
    Q_INVOKABLE void clickWidget(const QString& id);
    Q_INVOKABLE void removeWidget(const QString& id);
    Q_INVOKABLE void resizeWidget(const QString& id, const QString& size);
    Q_INVOKABLE void inspect(const QString& id);
    Q_INVOKABLE void setBanner(const QString& id, const QString& banner);
    Q_INVOKABLE void setStepsStyle(const QString& id, const QString& style);
    Q_INVOKABLE void setTools(const QString& id, bool tools);
    Q_INVOKABLE void toggleField(const QString& id, const QString& field);
    Q_INVOKABLE void moveField(const QString& id, int from, int to);
    // Drops a dragged field (its raw value) on the chosen-numbers row `row`.
    Q_INVOKABLE bool dropField(const QString& id, const QString& field, int row);
    // The gallery's sections for a search text and a category ("" for all).
    Q_INVOKABLE QList<tarvik::RidePageGallerySection> gallery(const QString& query, const QString& category) const;
    Q_INVOKABLE void add(const QString& kind, const QString& size);
    // The page bar: its insets for a width, a tab's context menu and what its items do.
    Q_INVOKABLE tarvik::RidePageBarInset barInset(double width, bool hasBack) const;
    Q_INVOKABLE QList<tarvik::RidePageMenuItem> tabMenu(const QString& id) const;
    // Selects the preset and starts customising it.
    Q_INVOKABLE void customize(const QString& id);
    Q_INVOKABLE void removeTab(const QString& id);
    Q_INVOKABLE void deletePreset(const QString& id);
    Q_INVOKABLE void resetPreset(const QString& id);
    // The new-preset gallery: the copy row's title and the built-in presets it offers
    // `copySelected` starts a new preset from the shown one.
    Q_INVOKABLE QString copyTitle() const;
    Q_INVOKABLE QList<tarvik::RidePageGalleryPreset> galleryPresets() const;
    Q_INVOKABLE void copySelected();
    // The editing row: the edited preset's name and the undo button's action.
    Q_INVOKABLE void setEditorName(const QString& name);
    Q_INVOKABLE void undoEdit();
    // Writes the ride as a FIT file; the failure's text, or "" when it was written.
    Q_INVOKABLE QString exportFIT(const QString& path) const;
    // The FTP suggestion: accepting stores the watts (when the page can) and hides it for this
    // ride, as dismissing does.
    Q_INVOKABLE void acceptFTP(int watts);
    Q_INVOKABLE void dismissFTP();
    // The field picker's groups for a widget.
    Q_INVOKABLE QList<tarvik::RidePageFieldGroup> fieldGroups(const QString& widgetID) const;

signals:
    void loadedChanged();
    void pageChanged();
    void statusChanged();
    void riddenEventChanged();

private:
    Services services;
    std::optional<std::string> failure;
    // Shared with the previews and a running insights load, so a long ride's rows are held once.
    std::shared_ptr<DeskRideContext> context;
    std::unique_ptr<RidePageModel> model;
    std::shared_ptr<RidePageFocus> pageFocus;
    int changes = 0;
    std::optional<bool> status;
    std::optional<TaskHandle<>> insightsTask;
    std::optional<DeskRiddenEvent> event;
    // The store's answer for an event the install's history lacks; cancelled with the ride.
    std::optional<TaskHandle<>> eventWork;
    std::unique_ptr<StravaRideDescriptionModel> description;
    // The description's load and its watch of the ride's export; cancelled with the model.
    std::optional<TaskHandle<>> descriptionWork;

    // The previews' page, once asked for; a child of this one, so the views that are handed it
    // never own it.
    RidePageHost* previews = nullptr;

    void bump();
    // The previews' page takes this page's ride as it stands now.
    void followPreviews();
    // As a page of previews: the page's context with a focus of its own.
    void adopt(std::shared_ptr<DeskRideContext> ctx, const RidePageFocus& focus);
    std::optional<RideWidget> findWidget(const std::string& id) const;
};

} // namespace tarvik
