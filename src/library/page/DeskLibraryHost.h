#pragma once

#include "library/TodaysPlansModel.h"
#include "library/WorkoutLibraryViewModel.h"
#include "library/page/DeskLibraryPageModel.h"
#include "library/page/DeskLibraryState.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace tarvik {

class AppModel;
class RiderAccounts;

// What the home keeps for the library page of one opened rider: the library feed (100 workouts
// a page, first-run cache sync on, bootstrapped at once), the page state, so the query survives
// leaving the page, today's plans, and the page model over them. A started workout goes to
// `onStartRide`, the shell's course step; the bar's "Resume draft" to `onResumeDraft`. Main
// thread; lives with the home.
class DeskLibraryHost final : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::DeskLibraryPageModel* page READ page CONSTANT)

public:
    DeskLibraryHost(std::shared_ptr<AppModel> app, std::function<void(const CatalogWorkout&)> onStartRide,
                    std::function<void(const WorkoutEditorRequest&)> onOpenEditor,
                    std::function<void()> onResumeDraft = {}, QObject* parent = nullptr);
    ~DeskLibraryHost() override;

    DeskLibraryPageModel* page() const { return pageModel.get(); }
    const std::shared_ptr<WorkoutLibraryViewModel>& library() const { return feed; }
    // Reads the rider's own workouts again (after the editor saved one); `done` runs after.
    void reloadLocal(std::function<void()> done);
    // The accounts whose opened workout files this rider's library takes: each one once, while
    // the page is on screen and this host's rider is the open one.
    void setRiders(RiderAccounts* riders);

private:
    void takeOpenedFile();

    std::shared_ptr<AppModel> app;
    QPointer<RiderAccounts> riders;
    std::shared_ptr<WorkoutLibraryViewModel> feed;
    DeskLibraryState state;
    TodaysPlansModel todayPlans;
    std::unique_ptr<DeskLibraryPageModel> pageModel;
    std::optional<TaskHandle<>> bootstrap;
    std::optional<TaskHandle<>> reloading;
};

} // namespace tarvik
