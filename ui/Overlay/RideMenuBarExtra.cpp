#include "RideMenuBarExtra.h"

#include "Design/KitColor.h"
#include "design/VelmoraPalette.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace tarvik {

RideMenuBarExtra::RideMenuBarExtra(QObject* parent) : QObject(parent), items(std::make_unique<QMenu>())
{
    items->addAction(QStringLiteral("Open tarvik"), this, &RideMenuBarExtra::openMainRequested);
    items->addAction(QStringLiteral("Submit Feedback…"), this, &RideMenuBarExtra::openFeedbackRequested);
    items->addSeparator();
    items->addAction(QStringLiteral("Quit tarvik"), this, &RideMenuBarExtra::quitRequested);
}

RideMenuBarExtra::~RideMenuBarExtra() = default;

bool RideMenuBarExtra::show()
{
    if (tray)
        return true;
    // Without a tray there is nowhere to put the item; the windows work as before.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    tray = std::make_unique<QSystemTrayIcon>(mark());
    tray->setToolTip(title());
    tray->setContextMenu(items.get());
    connect(tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit openMainRequested();
    });
    tray->show();
    return true;
}

bool RideMenuBarExtra::isShown() const
{
    return tray && tray->isVisible();
}

QString RideMenuBarExtra::title() const
{
    return QStringLiteral("tarvik");
}

QIcon RideMenuBarExtra::mark()
{
    // Drawn rather than read from a file, so the item never lacks its image: the brand disc
    // with the word mark's "t".
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(VelmoraPalette::brand, false));
    painter.drawEllipse(QRectF(1, 1, 16, 16));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(1, 0, 16, 17), Qt::AlignCenter, QStringLiteral("t"));
    painter.end();
    return QIcon(pixmap);
}

} // namespace tarvik
