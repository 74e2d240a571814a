#pragma once

#include "desktop/DeskModalCenter.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/HomeNavigation.h"
#include "desktop/HomeReadiness.h"
#include "editor/host/DeskEditorHost.h"
#include "HomeRideLayer.h"
#include "library/page/DeskLibraryHost.h"
#include "events/DeskHostDraft.h"
#include "events/store/DeskSocial.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class AppModel;
class DesktopAppDelegate;
class RiderAccounts;

// The opened rider's home page: its shell model, ride navigation and modal centre, made once
// with the page for the rider's app model, and the faces of the top bar and the quit dialog.
class DesktopHomeLogic : public QObject, public QQmlParserStatus {
    Q_OBJECT
    friend struct DesktopHomeLogicInternals;
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY modelChanged)
    Q_PROPERTY(QObject* accounts READ accountsObject WRITE setAccountsObject NOTIFY accountsChanged)
    Q_PROPERTY(tarvik::DesktopShellModel* shell READ shell NOTIFY modelChanged)
    Q_PROPERTY(tarvik::HomeNavigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(tarvik::HomeRideLayer* rideLayer READ rideLayer NOTIFY modelChanged)
    // The library section's page and what it keeps while the rider is on other sections.
    Q_PROPERTY(tarvik::DeskLibraryHost* library READ library NOTIFY modelChanged)
    // The workout editor's session and questions, kept while the rider is on other sections.
    Q_PROPERTY(tarvik::DeskEditorHost* editor READ editor NOTIFY modelChanged)
    Q_PROPERTY(tarvik::DeskModalCenter* modal READ modal CONSTANT)
    // The events and clubs lists the events and clubs pages share.
    Q_PROPERTY(tarvik::DeskSocial* social READ social CONSTANT)
    // The sample lists a closed section's page is previewed over, never the rider's own.
    Q_PROPERTY(tarvik::DeskSocial* comingSoonPreview READ comingSoonPreview NOTIFY modelChanged)
    Q_PROPERTY(QStringList sections READ sections CONSTANT)
    Q_PROPERTY(QString riderName READ riderName NOTIFY accountsChanged)
    Q_PROPERTY(QString riderInitials READ riderInitials NOTIFY accountsChanged)
    // The app delegate's "Done for today?" question (`confirmingQuit`).
    Q_PROPERTY(bool confirmingQuit READ confirmingQuit NOTIFY confirmingQuitChanged)
    Q_PROPERTY(bool hasActiveRide READ hasActiveRide NOTIFY rideChanged)
    // The active ride's rail status, for the top bar's "Return to ride".
    Q_PROPERTY(QString rideStatus READ rideStatus NOTIFY rideChanged)
    Q_PROPERTY(QString quitMessage READ quitMessage NOTIFY rideChanged)
    // The editor holds unsaved changes: the top bar's draft dot follows it.
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
    // The launch cover may lift: the library's first answer and a warm history, or the time limit.
    Q_PROPERTY(bool appReady READ appReady NOTIFY appReadyChanged)
    // The home lies beneath another screen (the first-ride onboarding): it is no shell on screen,
    // so a quit asks no question the rider could not see.
    Q_PROPERTY(bool beneath READ beneath WRITE setBeneath NOTIFY beneathChanged)

public:
    explicit DesktopHomeLogic(QObject* parent = nullptr);
    ~DesktopHomeLogic() override;

    // Where the views find the delegate when none is given: the engine's "appDelegate".
    void classBegin() override {}
    void componentComplete() override;
    void setDelegate(DesktopAppDelegate* value);
    bool beneath() const { return isBeneath; }
    void setBeneath(bool value);

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    QObject* accountsObject() const;
    void setAccountsObject(QObject* value);
    DesktopShellModel* shell() const { return shellModel.get(); }
    HomeRideLayer* rideLayer() const { return ride.get(); }
    DeskLibraryHost* library() const { return libraryHost.get(); }
    DeskEditorHost* editor() const { return editorHost.get(); }
    HomeNavigation* navigation() { return &homeNavigation; }
    DeskModalCenter* modal() { return &modalCenter; }
    DeskSocial* social() { return &socialLists; }
    DeskSocial* comingSoonPreview();
    // Links the shell's event ride to the rider's ride and this home's join, and takes up again
    // an event the restored ride was riding once the lists have loaded.
    void connectEventRide();
    QStringList sections() const;
    QString riderName() const;
    QString riderInitials() const;
    bool confirmingQuit() const;
    bool hasActiveRide() const;
    QString rideStatus() const;
    QString quitMessage() const;
    bool hasDraft() const;
    bool appReady() const { return readiness && readiness->ready(); }

    Q_INVOKABLE bool isLit(const QString& item) const;
    Q_INVOKABLE bool showsDraft(const QString& item) const;
    Q_INVOKABLE QString itemStatus(const QString& item) const;
    // "Keep riding" and the dimmed cover: the question goes away, nothing else changes.
    Q_INVOKABLE void cancelQuit();
    // "Quit": confirmed, then the app is asked to quit again.
    Q_INVOKABLE void quit();
    // The friends card's and the events pages' way to a club: that club is chosen first (none:
    // the clubs page keeps its choice), then the clubs section shows.
    Q_INVOKABLE void openClub(const QString& clubID);
    // The editor page's ends ("Save", "Close", the back arrow), handed to the editor host once
    // the page's own handlers are done: the host may let the page go.
    Q_INVOKABLE void editorPageSaved();
    Q_INVOKABLE void editorPageClosed();
    Q_INVOKABLE void editorPageBack();
    // The quit icon of the top bar: the same question as the window's close.
    Q_INVOKABLE void askQuit();
    // The top bar's Ctrl+F and Ctrl+2: the library shows with its search field focused.
    Q_INVOKABLE void focusLibrarySearch();

signals:
    void modelChanged();
    void accountsChanged();
    void confirmingQuitChanged();
    void beneathChanged();
    void rideChanged();
    void appReadyChanged();
    void draftChanged();

private:
    void followWorkoutFile();
    // Counts this home among the delegate's shells while it has one and lies beneath nothing.
    void countShell();

    std::shared_ptr<AppModel> model;
    QPointer<RiderAccounts> riderAccounts;
    QPointer<DesktopAppDelegate> delegate;
    std::unique_ptr<DesktopShellModel> shellModel;
    std::unique_ptr<HomeRideLayer> ride;
    std::unique_ptr<DeskEditorHost> editorHost;
    std::unique_ptr<DeskLibraryHost> libraryHost;
    std::unique_ptr<HomeReadiness> readiness;
    // The kit buttons' taps go to this rider's usage analytics while the home lives.
    std::shared_ptr<void> tapSink;
    HomeNavigation homeNavigation;
    DeskModalCenter modalCenter;
    DeskSocial socialLists;
    // The reminders last handed to the reminder centre, and the rider (account id) they are of.
    std::optional<std::vector<DeskEventReminder>> remindersSynced;
    std::optional<std::string> reminderRider;
    bool counted = false;
    bool isBeneath = false;
    bool listening = false;

    // A ride about to be hosted, from the events and clubs pages: the host-a-ride sheet shows
    // while it is set.
    Q_PROPERTY(bool hasHostDraft READ hasHostDraft NOTIFY hostDraftChanged)

public:
    const std::optional<DeskHostDraft>& hostDraft() const { return draft; }
    bool hasHostDraft() const { return draft.has_value(); }
    void setHostDraft(std::optional<DeskHostDraft> value);
    Q_INVOKABLE void closeHostDraft() { setHostDraft(std::nullopt); }

signals:
    void hostDraftChanged();

private:
    std::optional<DeskHostDraft> draft;
};

} // namespace tarvik
