#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace tarvik {

class RideOverlayCoordinator;

// The app's item in the desktop's tray, there while the process runs. Its title is the ride's
// status ("Riding at 212 W") during a ride and "tarvik" otherwise; its menu shows the ride's
// readings, switches the overlay between corner, top bar and off, sets the card's style,
// click-through, size, opacity and display, resets its position, goes back to the ride, and
// quits. A desktop without a tray gets no item; nothing fails and nothing is shown instead.
class RideMenuBarExtra : public QObject {
    Q_OBJECT
    friend struct RideMenuBarExtraInternals;

public:
    // Without an overlay the menu only opens the app, the feedback window, or quits.
    explicit RideMenuBarExtra(RideOverlayCoordinator* overlay = nullptr, QObject* parent = nullptr);
    ~RideMenuBarExtra() override;

    // Puts the item into the tray when the desktop has one; true when it did.
    bool show();
    // The title next to the mark: the ride's status, or "tarvik" with no ride.
    QString title() const;
    QMenu* menu() const { return items.get(); }

    // The 18 × 18 mark of the tray item.
    static QIcon mark();

signals:
    void openMainRequested();
    void openFeedbackRequested();
    void quitRequested();

private:
    void rebuild();
    void scheduleRebuild();
    void updateReadings();
    QAction* addChoice(QMenu* menu, const QString& text, bool checked);

    QPointer<RideOverlayCoordinator> overlay;
    std::unique_ptr<QMenu> items;
    std::unique_ptr<QSystemTrayIcon> tray;
    bool builtWithRide = false;
    bool rebuildPending = false;
    QAction* statusLine = nullptr;
    QAction* titleLine = nullptr;
    QAction* powerLine = nullptr;
    QAction* heartRateLine = nullptr;
    QAction* cadenceLine = nullptr;
};

} // namespace tarvik
