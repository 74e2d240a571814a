#pragma once

#include <QIcon>
#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace tarvik {

// The app's item in the desktop's tray, always there while the process runs: its mark, the
// title "tarvik" and a menu that opens the main window, the feedback window or quits. A desktop
// without a tray simply gets no item; nothing fails and nothing is shown instead.
class RideMenuBarExtra : public QObject {
    Q_OBJECT

public:
    explicit RideMenuBarExtra(QObject* parent = nullptr);
    ~RideMenuBarExtra() override;

    // Puts the item into the tray when the desktop has one; true when it did.
    bool show();
    bool isShown() const;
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
    std::unique_ptr<QMenu> items;
    std::unique_ptr<QSystemTrayIcon> tray;
};

} // namespace tarvik
