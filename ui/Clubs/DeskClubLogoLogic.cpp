/*
 * Holds the state of a logo edit: a chosen file is read and decoded through the runner, its result
 * is queued back to the application's thread, and a good picture opens with a fresh crop. Drags
 * and zooms then move that crop within the picture, and nothing reaches the club until the save,
 * which cuts the PNG or clears the logo. A refused file or a failed save leaves its reason in
 * `trouble`.
 */
#include "DeskClubLogoLogic.h"

#include "ClubBadge/DeskLogoPixels.h"
#include "Design/DeskChooserFolder.h"

#include "foundation/RegularFile.h"
#include "foundation/StringTable.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMetaObject>

#include <filesystem>
#include <new>
#include <system_error>

#include <algorithm>

namespace tarvik {

DeskClubLogoLogic::DeskClubLogoLogic(QObject* parent) : QObject(parent), runner(threadPoolRunner()) {}

// A read still under way need not be waited for: its reply finds the QPointer null and stops.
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

// The zoom at which the crop's side is down to `minimumSide` source pixels. Pictures with a
// shorter side are refused on opening, so this is at least 1.
double DeskClubLogoLogic::maximumZoom() const
{
    if (!editor.crop)
        return 1;
    return std::min(editor.crop->width, editor.crop->height) / DeskLogoCrop::minimumSide;
}

void DeskClubLogoLogic::choose()
{
    // QFileDialog is a widget and needs a QApplication; under a plainer application object nothing
    // opens.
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
    // Each opening takes a new number, so when two files are chosen quickly only the later one's
    // reply is used, whichever finishes first.
    const int mine = ++opening;
    const std::filesystem::path path(QFile::encodeName(file.isLocalFile() ? file.toLocalFile() : file.toString()).toStdString());
    QPointer<DeskClubLogoLogic> self(this);
    // Off the window's thread, as the badges read theirs: only a regular file is opened (a pipe
    // in its place would hold the window for ever), its weight bounded before it is read.
    runner([self, path, mine] {
        QImage decoded;
        std::optional<DeskLogoCrop::Problem> problem;
        try {
            std::error_code error;
            const std::optional<std::string> bytes = RegularFile::read(path, std::size_t(DeskLogoCrop::maximumBytes), error);
            if (!bytes)
                throw error == std::errc::file_too_large ? DeskLogoCrop::Problem::tooLarge() : DeskLogoCrop::Problem::unreadable();
            decoded = DeskLogoPixels::image(QByteArray(bytes->data(), qsizetype(bytes->size())));
            if (decoded.width() < DeskLogoCrop::minimumSide || decoded.height() < DeskLogoCrop::minimumSide)
                throw DeskLogoCrop::Problem::tooSmall(decoded.width(), decoded.height());
        } catch (const DeskLogoCrop::Problem& refused) {
            problem = refused;
        } catch (const std::bad_alloc&) {
            // Caught here so that running out of memory ends as a refusal and does not escape the
            // runner's task.
            problem = DeskLogoCrop::Problem::unreadable();
        }
        // The application object is the context, so the reply runs on its thread, where `self` and
        // `opening` can be read without a lock.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, mine, decoded, problem] {
                if (!self || mine != self->opening)
                    return; // the sheet is gone, or a later file replaced this one
                self->opened(decoded, problem);
            },
            Qt::QueuedConnection);
    });
}

void DeskClubLogoLogic::opened(const QImage& decoded, const std::optional<DeskLogoCrop::Problem>& problem)
{
    // A refused file leaves the earlier picture and crop as they were; only the message changes.
    if (problem) {
        trouble = QString::fromStdString(problem->description());
    } else {
        picture = decoded;
        editor.crop = DeskLogoCrop::opening(decoded.width(), decoded.height());
        editor.removing = false;
        trouble.clear();
    }
    emit changed();
}

void DeskClubLogoLogic::drag(double dx, double dy)
{
    if (!editor.crop)
        return;
    DeskLogoCrop& crop = *editor.crop;
    // The centre is kept from the first move, so `dx` and `dy` count from the drag's start, not
    // from the last call.
    if (!dragStart)
        dragStart = crop.center;
    const double side = std::min(crop.width, crop.height) / crop.zoom;
    // Source pixels per point of the frame: the closer the zoom, the less a drag moves the crop.
    const double perPoint = side / frameSide;
    // The picture follows the pointer, so the crop's centre goes the other way.
    crop.center.x = std::clamp(dragStart->x - perPoint * dx, side / 2, crop.width - side / 2);
    // At zoom 1 a 1000 × 600 picture has a side of 600: x can run from 300 to 700, while y stays
    // at 300.
    crop.center.y = std::clamp(dragStart->y - perPoint * dy, side / 2, crop.height - side / 2);
    emit changed();
}

void DeskClubLogoLogic::pinch(double scale)
{
    if (!editor.crop)
        return;
    // `scale` is likewise relative to the zoom at the pinch's start, so repeated calls don't
    // compound.
    if (!zoomStart)
        zoomStart = editor.crop->zoom;
    zoomTo(*zoomStart * scale);
}

void DeskClubLogoLogic::setZoom(double value)
{
    if (editor.crop)
        zoomTo(value);
}

// Needs a crop: both callers check for one first.
void DeskClubLogoLogic::zoomTo(double value)
{
    DeskLogoCrop& crop = *editor.crop;
    // Zoom never drops below 1, which keeps `half` within half the shorter side and the clamps'
    // bounds in order. For 2000 × 1200 at zoom 2, `half` is 300 and x stays within 300 to 1700.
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
    // Only a club that has a logo gets a removal to save; otherwise this just drops the chosen
    // picture.
    editor.removing = editor.hasLogo;
    emit changed();
}

bool DeskClubLogoLogic::save()
{
    // Stays true when there is neither a crop nor a removal: nothing to save counts as success.
    bool saved = true;
    if (editor.crop && !picture.isNull()) {
        const auto png = DeskLogoPixels::png(*editor.crop, picture);
        // An empty PNG or no clubs logic fails before anything is stored.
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
