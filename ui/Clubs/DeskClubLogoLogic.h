#pragma once

#include "DesktopClubsLogic.h"

#include "events/DeskLogoEditor.h"
#include "foundation/qt/BackgroundWork.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvik {

// The club logo sheet of the shown club: the chosen image and its square crop, moved by dragging
// and zoomed; the logo's removal; and the save that hands the store the rendered logo. Everything
// runs in the action that asks for it. Main thread only.
class DeskClubLogoLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The clubs page it edits the shown club of; set once, as the sheet opens.
    Q_PROPERTY(tarvik::DesktopClubsLogic* clubs READ clubs WRITE setClubs NOTIFY clubsChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(bool removing READ removing NOTIFY changed)
    Q_PROPERTY(bool hasLogo READ hasLogo NOTIFY changed)
    // The crop's zoom (1 without a crop), its largest, and whether the zoom can move at all.
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY changed)
    Q_PROPERTY(double maximumZoom READ maximumZoom NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // The crop's centre in picture pixels; (0, 0) without a crop.
    Q_PROPERTY(QPointF center READ center NOTIFY changed)
    // What went wrong with the last file or save; empty for nothing.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    // Side of the crop square on the canvas, in points.
    static constexpr double frameSide = 240;

    explicit DeskClubLogoLogic(QObject* parent = nullptr);
    ~DeskClubLogoLogic() override;

    DesktopClubsLogic* clubs() const { return clubsLogic.data(); }
    void setClubs(DesktopClubsLogic* value);
    bool hasImage() const { return !picture.isNull(); }
    bool removing() const { return editor.removing; }
    bool hasLogo() const { return editor.hasLogo; }
    double zoom() const { return editor.crop ? editor.crop->zoom : 1; }
    void setZoom(double value);
    double maximumZoom() const;
    bool canSave() const { return editor.crop.has_value() || editor.removing; }
    QPointF center() const { return editor.crop ? QPointF(editor.crop->center.x, editor.crop->center.y) : QPointF(); }
    QString problem() const { return trouble; }
    const DeskLogoEditor& state() const { return editor; }
    const QImage& image() const { return picture; }

    // The system file chooser for PNG, JPEG and HEIC; a chosen file is opened.
    Q_INVOKABLE void choose();
    // A file from the chooser or a drop, read and decoded off the main thread: the new image at
    // zoom 1, centred, or why not, at a later turn of the event loop (a later file wins).
    Q_INVOKABLE void open(const QUrl& file);
    // A drag on the canvas moved by (dx, dy) points from where it began; `end` finishes it.
    Q_INVOKABLE void drag(double dx, double dy);
    Q_INVOKABLE void endDrag() { dragStart.reset(); }
    // A pinch at `scale` times the zoom it began at; `end` finishes it.
    Q_INVOKABLE void pinch(double scale);
    Q_INVOKABLE void endPinch() { zoomStart.reset(); }
    // "Remove": drops the chosen image, and the club's logo when it has one.
    Q_INVOKABLE void remove();
    // "Save": true when done and the sheet may close.
    Q_INVOKABLE bool save();

signals:
    void clubsChanged();
    void changed();

private:
    friend struct DeskClubLogoLogicInternals;

    void zoomTo(double value);
    void opened(const QImage& decoded, const std::optional<DeskLogoCrop::Problem>& problem);

    QPointer<DesktopClubsLogic> clubsLogic;
    QImage picture;
    DeskLogoEditor editor;
    QString trouble;
    std::optional<DeskLogoCrop::Point> dragStart;
    std::optional<double> zoomStart;
    BackgroundRunner runner;
    int opening = 0;
};

} // namespace tarvik
