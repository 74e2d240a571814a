#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tarvik {

// Where the desktop's file choosers open, as a Linux rider expects: the last folder a file of the
// same kind came from, while it is still there, else the kind's own folder of the desktop
// (Pictures for an image, Downloads for a file from the web), else the home folder. Never the
// folder the process happened to start in, where a chooser given no folder opens. A folder that
// does not exist is passed over (a chooser given one opens in the working folder too), and so is
// one the app cannot read and list (a chooser opens there empty); neither is remembered. The
// folders used are kept for the life of the process. Main thread only.
namespace DeskChooserFolder {

enum class Kind { image,
                  download,
                  document };

// The folder to open for a file of `kind`, kept under `purpose` ("gpx", "workout", ...).
QString start(Kind kind, const QString& purpose);
// The same folder as a URL, for the choosers that take one.
QUrl startURL(Kind kind, const QString& purpose);
// The rider chose `file` for `purpose`: the next chooser for it opens in its folder.
void remember(const QString& purpose, const QUrl& file);
// The first of `candidates` that is a folder the app can read and list, else the home folder.
QString firstFolder(const QStringList& candidates);

} // namespace DeskChooserFolder

} // namespace tarvik
