#pragma once

#include "RideShareArtwork.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

// The state of the ride share sheet and what it does with the picture: the chosen format, the
// rider's photo (decoded off the main thread to at most 1920 pixels on its longer side, the
// latest pick winning), dark lettering, and the three ways a Linux desktop shares a picture:
// save as PNG where the rider chooses, copy it to the clipboard, open it in the default viewer.
class RideShareSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY changed)
    Q_PROPERTY(bool darkInk READ darkInk WRITE setDarkInk NOTIFY changed)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY changed)
    Q_PROPERTY(bool loadingPhoto READ loadingPhoto NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The last result of saving, copying or opening ("Saved to …", a failure), for the sheet.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString rideName READ rideName NOTIFY changed)
    Q_PROPERTY(QString suggestedFileName READ suggestedFileName NOTIFY changed)

public:
    explicit RideShareSheet(QObject* parent = nullptr);
    ~RideShareSheet() override;

    void setRide(CompletedRide ride);
    // The finished ride of a ride screen (a RideExecutionModel); false when it has none.
    Q_INVOKABLE bool showRideOf(QObject* screen);
    const RideShareArtwork& artwork() const { return art; }

    QString format() const { return QString::fromLatin1(toString(art.format)); }
    void setFormat(const QString& format);
    bool darkInk() const { return art.darkInk; }
    void setDarkInk(bool dark);
    bool hasPhoto() const { return !art.photo.isNull(); }
    bool loadingPhoto() const { return loading; }
    QString error() const { return errorText; }
    QString notice() const { return noticeText; }
    QString rideName() const { return QString::fromStdString(art.ride.summary.name); }
    // "tarvik-Story.png", "tarvik-Post.png", "tarvik-Overlay.png".
    QString suggestedFileName() const;

    // Starts decoding the photo at `file`; a later pick replaces one still loading.
    Q_INVOKABLE void loadPhoto(const QUrl& file);
    Q_INVOKABLE void removePhoto();
    // Asks for a photo with the desktop's file dialog, then loads it.
    Q_INVOKABLE void choosePhoto();

    // The PNG of the picture at three times its size; throws RideShareExportError.
    QByteArray png() const;
    // Writes the PNG to `file` (replacing it whole or not at all); "" or the failure.
    Q_INVOKABLE QString savePng(const QUrl& file);
    // Asks where with the desktop's save dialog, then saves.
    Q_INVOKABLE void chooseSaveFile();
    Q_INVOKABLE bool copyImage();
    // Writes the PNG into the app's own share folder and opens it with the default viewer.
    Q_INVOKABLE QString openInViewer();

signals:
    void changed();
    void photoLoaded();

private:
    void setNotice(const QString& text);

    RideShareArtwork art;
    bool loading = false;
    int generation = 0;
    QString errorText;
    QString noticeText;
    std::shared_ptr<bool> alive;
};

} // namespace tarvik
