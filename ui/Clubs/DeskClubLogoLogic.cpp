#include "DeskClubLogoLogic.h"

#include "ClubBadge/DeskLogoPixels.h"
#include "Design/DeskChooserFolder.h"

#include "foundation/StringTable.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include <algorithm>

namespace tarvik {

DeskClubLogoLogic::DeskClubLogoLogic(QObject* parent) : QObject(parent) {}

DeskClubLogoLogic::~DeskClubLogoLogic() = default;

void DeskClubLogoLogic::setClubs(DesktopClubsLogic* value)
{
    if (clubsLogic == value)
        return;
    clubsLogic = value;
    editor.hasLogo = value && !value->club().logo.isEmpty();
    emit clubsChanged();
    emit changed();
}

double DeskClubLogoLogic::maximumZoom() const
{
    if (!editor.crop)
        return 1;
    return std::min(editor.crop->width, editor.crop->height) / DeskLogoCrop::minimumSide;
}

void DeskClubLogoLogic::choose()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QUrl file = QFileDialog::getOpenFileUrl(nullptr, QString::fromStdString(StringTable::lookup("Club logo")),
                                                  DeskChooserFolder::startURL(DeskChooserFolder::Kind::image, QStringLiteral("club logo")),
                                                  QStringLiteral("Images (*.png *.jpg *.jpeg *.heic *.PNG *.JPG *.JPEG *.HEIC)"));
    if (file.isEmpty())
        return;
    DeskChooserFolder::remember(QStringLiteral("club logo"), file);
    open(file);
}

void DeskClubLogoLogic::open(const QUrl& file)
{
    if (file.isEmpty())
        return;
    try {
        QFile source(file.isLocalFile() ? file.toLocalFile() : file.toString());
        if (!source.open(QIODevice::ReadOnly))
            throw DeskLogoCrop::Problem::unreadable();
        // The weight is known before anything is read into memory.
        if (source.size() > DeskLogoCrop::maximumBytes)
            throw DeskLogoCrop::Problem::tooLarge();
        const QImage decoded = DeskLogoPixels::image(source.readAll());
        if (decoded.width() < DeskLogoCrop::minimumSide || decoded.height() < DeskLogoCrop::minimumSide)
            throw DeskLogoCrop::Problem::tooSmall(decoded.width(), decoded.height());
        picture = decoded;
        editor.crop = DeskLogoCrop::opening(decoded.width(), decoded.height());
        editor.removing = false;
        trouble.clear();
    } catch (const DeskLogoCrop::Problem& problem) {
        trouble = QString::fromStdString(problem.description());
    }
    emit changed();
}

void DeskClubLogoLogic::drag(double dx, double dy)
{
    if (!editor.crop)
        return;
    DeskLogoCrop& crop = *editor.crop;
    if (!dragStart)
        dragStart = crop.center;
    const double side = std::min(crop.width, crop.height) / crop.zoom;
    const double perPoint = side / frameSide;
    // The picture follows the pointer, so the crop's centre goes the other way.
    crop.center.x = std::clamp(dragStart->x - perPoint * dx, side / 2, crop.width - side / 2);
    crop.center.y = std::clamp(dragStart->y - perPoint * dy, side / 2, crop.height - side / 2);
    emit changed();
}

void DeskClubLogoLogic::pinch(double scale)
{
    if (!editor.crop)
        return;
    if (!zoomStart)
        zoomStart = editor.crop->zoom;
    zoomTo(*zoomStart * scale);
}

void DeskClubLogoLogic::setZoom(double value)
{
    if (editor.crop)
        zoomTo(value);
}

void DeskClubLogoLogic::zoomTo(double value)
{
    DeskLogoCrop& crop = *editor.crop;
    crop.zoom = std::min(maximumZoom(), std::max(1.0, value));
    // The square stays inside the picture at every zoom.
    const double half = std::min(crop.width, crop.height) / crop.zoom / 2;
    crop.center.x = std::clamp(crop.center.x, half, crop.width - half);
    crop.center.y = std::clamp(crop.center.y, half, crop.height - half);
    emit changed();
}

void DeskClubLogoLogic::remove()
{
    picture = QImage();
    editor.crop.reset();
    editor.removing = editor.hasLogo;
    emit changed();
}

bool DeskClubLogoLogic::save()
{
    bool saved = true;
    if (editor.crop && !picture.isNull()) {
        const auto png = DeskLogoPixels::png(*editor.crop, picture);
        saved = png && clubsLogic && clubsLogic->saveLogo(*png);
    } else if (editor.removing) {
        saved = clubsLogic && clubsLogic->saveLogo(std::nullopt);
    }
    if (!saved) {
        trouble = QString::fromStdString(StringTable::lookup("Couldn't save the logo. Try again."));
        emit changed();
    }
    return saved;
}

} // namespace tarvik
