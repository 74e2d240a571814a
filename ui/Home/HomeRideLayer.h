#pragma once

#include "onboarding/RideWarmUp.h"
#include "onboarding/RideWarmUpStage.h"
#include "ride/start/RideExecutionModel.h"
// After the ride screen's header: moc reads the test result's standard headers after Qt's.
#include "ride/controller/DeskFTPTestLine.h"
#include "ride/controller/FTPTestOffer.h"
#include "training/CatalogWorkout.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

class AppModel;
class DeskSocial;
class DesktopShellModel;
struct DeskEvent;

// The ride as the home shows it: whether the ride layer is up or put away, the workout the
// rider asked to ride, and the ride screen itself, which lives as long as the layer does, so a
// ride put away keeps running and comes back as it was.
// Main thread only; lives with the home page.
class HomeRideLayer final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home's logic")
    Q_PROPERTY(bool showingActiveRide READ showingActiveRide WRITE setShowingActiveRide NOTIFY showingChanged)
    // The layer exists: shown, or a ride is busy behind the pages.
    Q_PROPERTY(bool hasLayer READ hasLayer NOTIFY layerChanged)
    Q_PROPERTY(tarvik::RideExecutionModel* rideScreen READ rideScreen NOTIFY layerChanged)
    Q_PROPERTY(QString openingText READ openingText NOTIFY layerChanged)
    Q_PROPERTY(QString courseStepName READ courseStepName NOTIFY courseChanged)
    Q_PROPERTY(int ftp READ currentFTP NOTIFY layerChanged)
    // The FTP a finished test ride suggests, while the home offers it: {method ("ramp",
    // "twentyMinute"), effortWatts, watts}; empty when nothing is offered.
    Q_PROPERTY(tarvik::DeskFTPTestLine ftpTestResult READ ftpTestResult NOTIFY ftpTestChanged)
    Q_PROPERTY(bool offersFTPTest READ offersFTPTest NOTIFY ftpTestChanged)
    // The FTP the offer is set against: the last of the rider's FTP history, 200 without one.
    Q_PROPERTY(int currentFTP READ currentFTP NOTIFY ftpTestChanged)
    // The first-ride warm-up (RideWarmUp) that the first ride's stage carries on, or null.
    Q_PROPERTY(QObject* warmUp READ warmUpObject WRITE setWarmUpObject NOTIFY warmUpChanged)
    // The warm-up's ride opened over the home: the pages beneath are not drawn meanwhile.
    Q_PROPERTY(bool coversHome READ coversHome NOTIFY showingChanged)

public:
    HomeRideLayer(std::shared_ptr<AppModel> app, DesktopShellModel& shell, QObject* parent = nullptr);
    ~HomeRideLayer() override;

    bool showingActiveRide() const { return showing; }
    void setShowingActiveRide(bool value);
    bool hasLayer() const;
    RideExecutionModel* rideScreen() const { return screen.get(); }
    QString openingText() const;
    int currentFTP() const;
    QObject* warmUpObject() const { return warm.data(); }
    // A warm-up that comes or goes once the home is there opens (or leaves) its ride at once.
    void setWarmUpObject(QObject* object);
    bool coversHome() const { return firstRideCovers; }

    // The course step's start: the shell agrees, the workout is asked for and the layer shows.
    bool startDesktopRide(const CatalogWorkout& workout);
    // The sign-up button of an event's start pen: the shell's join decides; the event's ride
    // then opens in the layer (riding it already brings the ride back).
    void joinPen(const DeskEvent& event, const DeskSocial& lists);
    // The top bar's way back and the overlay's: shown while a ride is busy.
    Q_INVOKABLE void returnToRide();
    // The home came on screen: a ride that is active, saving or complete shows at once, a
    // warm-up's ride opens over the home, and the way the rider left the first-ride onboarding
    // is acted on.
    Q_INVOKABLE void appear();
    // With a warm-up and no ride busy: the layer shows the warm-up's ride, whose screen carries
    // the warm-up's world on behind the onboarding until the warm-up hands the ride over.
    void openWarmUp();
    // Takes the app model's first-ride exit (clearing it): `ride` starts the first ride unless a
    // ride is already under way or asked for; `search` and `library` go to the library.
    void openFirstRideExit();

    QString courseStepName() const;
    Q_INVOKABLE bool startCourseStep();

    // Looks at the last finished ride once: a test ride's result is offered to the rider.
    void suggestFTP();
    // Offers `result` over the home until the rider keeps or uses it.
    void offerFTPTest(const FTPTestResult& result);
    bool offersFTPTest() const { return ftpTest.has_value(); }
    DeskFTPTestLine ftpTestResult() const;
    // The offer's "Use": stores the FTP; "" when stored, else the failure's description (the
    // offer stays so the rider can try again or keep the current FTP).
    Q_INVOKABLE QString saveFTP(int watts);
    // Either answer ends the offer.
    Q_INVOKABLE void closeFTPTest();

    // Where the ride screen's preset settings go.
    std::function<void(const std::string& pane)> openSettings;
    // Where the first ride's `search` exit asks for the library's search field.
    std::function<void()> focusLibrarySearch;

signals:
    void showingChanged();
    void layerChanged();
    void courseChanged();
    void ftpTestChanged();
    void warmUpChanged();

private:
    void statusChanged();
    // A ride the shell agreed to begin rides `workout` in the layer.
    void openRide(const CatalogWorkout& workout);
    void refreshLayer();
    // The screen out of the layer, its warm-up taken back; letGo deletes it once the views
    // have been told.
    std::unique_ptr<RideExecutionModel> takeScreen();
    static void letGo(std::unique_ptr<RideExecutionModel> gone);
    void makeScreen();
    // The warm-up's choice of ride is the one asked for, while no ride is busy.
    void followWarmUpRide();

    std::shared_ptr<AppModel> app;
    DesktopShellModel& shell;
    bool showing = false;
    bool firstRideCovers = false;
    bool appeared = false;
    std::optional<CatalogWorkout> request;
    std::unique_ptr<RideExecutionModel> screen;
    QPointer<RideWarmUp> warm;
    // The warm-up as the stage reads it; dropped with the warm-up or once its world is handed on.
    std::unique_ptr<RideWarmUpStage> warmLink;
    bool hasLayerNotified = false;
    bool refreshing = false;
    QString openingNotified;
    FTPTestOffer offer;
    std::optional<FTPTestResult> ftpTest;
};

} // namespace tarvik
