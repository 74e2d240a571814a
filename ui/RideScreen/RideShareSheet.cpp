/*
 * Holds the state of one share picture and turns the rider's actions into changes to it or exports
 * of it. Setters write into the artwork and emit the one changed signal that serves all the
 * properties. Photos are decoded on the global thread pool and handed back through the application
 * object, where a generation number settles which result counts. Saving and opening go through
 * savePng and png, copying renders directly, and each reports through the notice text.
 */
#include "RideShareSheet.h"

#include "Design/DeskChooserFolder.h"

#include "ride/start/RideExecutionModel.h"

#include "RideShareExportError.h"
#include "RideSharePhoto.h"

#include "diagnostics/AppInfo.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMetaObject>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

namespace tarvik {

// The flag is shared with decode jobs that may outlive the sheet; clearing it in the destructor
// tells a late result to leave the sheet alone.
RideShareSheet::RideShareSheet(QObject* parent) : QObject(parent), alive(std::make_shared<bool>(true)) {}

RideShareSheet::~RideShareSheet()
{
    *alive = false;
}

bool RideShareSheet::showRideOf(QObject* screen)
{
    // The cast gives null for a null screen or one of another type, so both return false and keep
    // the current ride.
    const auto* execution = qobject_cast<RideExecutionModel*>(screen);
    if (!execution || !execution->completedRide())
        return false;
    setRide(*execution->completedRide());
    return true;
}

void RideShareSheet::setRide(CompletedRide ride)
{
    art.ride = std::move(ride);
    emit changed();
}

void RideShareSheet::setFormat(const QString& format)
{
    const auto f = rideShareFormat(format.toStdString());
    if (!f || *f == art.format)
        return;
    art.format = *f;
    emit changed();
}

void RideShareSheet::setDarkInk(bool dark)
{
    if (dark == art.darkInk)
        return;
    art.darkInk = dark;
    emit changed();
}

QString RideShareSheet::suggestedFileName() const
{
    return QStringLiteral("tarvik-") + format() + QStringLiteral(".png");
}

void RideShareSheet::loadPhoto(const QUrl& file)
{
    if (file.isEmpty())
        return;
    // Each pick takes a new number: if pick 1 finishes after pick 2 has started, it carries 1
    // against a generation of 2 and is dropped.
    const int mine = ++generation;
    loading = true;
    emit changed();
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    QPointer<RideShareSheet> self(this);
    // The job works from copies and leaves the sheet's state alone while decoding; that is touched
    // only in the queued call, on the application object's thread.
    QThreadPool::globalInstance()->start([self, path, mine, alive = alive] {
        QImage image = RideSharePhoto::thumbnail(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, mine, alive, image = std::move(image)]() mutable {
                if (!*alive || !self || mine != self->generation)
                    return; // the sheet is gone, or a later pick replaced this one
                self->loading = false;
                if (image.isNull()) {
                    // A failed decode leaves an earlier photo in place.
                    self->errorText = QStringLiteral("Could not load that photo. Please choose another.");
                } else {
                    self->art.photo = std::move(image);
                    self->errorText.clear();
                }
                emit self->changed();
                // Sent after a failure too; the error text tells the two apart.
                emit self->photoLoaded();
            },
            Qt::QueuedConnection);
    });
}

void RideShareSheet::removePhoto()
{
    // Outdates a decode still running, so it can't bring a photo back. Its result is then dropped
    // before it could reset loading, hence the reset here.
    ++generation;
    loading = false;
    art.photo = QImage();
    emit changed();
}

void RideShareSheet::choosePhoto()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Add your photo"),
                                                      DeskChooserFolder::start(DeskChooserFolder::Kind::image, QStringLiteral("photo")),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg *.heic *.PNG *.JPG *.JPEG *.HEIC)"));
    if (path.isEmpty())
        return;
    DeskChooserFolder::remember(QStringLiteral("photo"), QUrl::fromLocalFile(path));
    loadPhoto(QUrl::fromLocalFile(path));
}

QByteArray RideShareSheet::png() const
{
    // Three pixels per point: a 360 × 640 story becomes 1080 × 1920, a 360 × 450 post 1080 × 1350.
    const QImage image = art.render(3);
    if (image.isNull())
        throw RideShareExportError();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw RideShareExportError();
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw RideShareExportError();
    return bytes;
}

QString RideShareSheet::savePng(const QUrl& file)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    try {
        const QByteArray bytes = png();
        QSaveFile out(path);
        // QSaveFile writes to a temporary file that commit moves into place, so a failed open,
        // short write or failed commit leaves an existing file as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw RideShareExportError();
    } catch (const Error& error) {
        // Also reached when png throws, since its error derives from Error.
        const QString failure = QString::fromStdString(error.description());
        setNotice(failure);
        return failure;
    }
    setNotice(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(path)));
    return {};
}

void RideShareSheet::chooseSaveFile()
{
    const QString folder = DeskChooserFolder::start(DeskChooserFolder::Kind::image, QStringLiteral("share image"));
    const QString path = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save image"),
                                                      QDir(folder).filePath(suggestedFileName()), QStringLiteral("PNG image (*.png)"));
    if (path.isEmpty())
        return;
    DeskChooserFolder::remember(QStringLiteral("share image"), QUrl::fromLocalFile(path));
    savePng(QUrl::fromLocalFile(path));
}

bool RideShareSheet::copyImage()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage image = art.render(3);
    if (!clipboard || image.isNull()) {
        setNotice(QString::fromStdString(RideShareExportError().description()));
        return false;
    }
    clipboard->setImage(image);
    setNotice(QStringLiteral("Image copied"));
    return true;
}

QString RideShareSheet::openInViewer()
{
    const QString folder = QString::fromStdString((AppInfo::dataDirectory() / "Shared images").string());
    if (!QDir().mkpath(folder)) {
        const QString failure = QString::fromStdString(RideShareExportError().description());
        setNotice(failure);
        return failure;
    }
    // The name depends only on the format, so opening the same format again replaces the earlier
    // file.
    const QString path = QDir(folder).filePath(suggestedFileName());
    // savePng has already set the notice, so a failure is just passed on.
    if (QString failure = savePng(QUrl::fromLocalFile(path)); !failure.isEmpty())
        return failure;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return {};
}

void RideShareSheet::setNotice(const QString& text)
{
    noticeText = text;
    emit changed();
}

} // namespace tarvik
