/*
 * Runs the system's open dialog for one workout file and turns the outcome into a pick holding a
 * file, a failure text or neither.
 */
#include "DeskLibraryImport.h"

#include "Design/DeskChooserFolder.h"
#include "training/WorkoutFileFormat.h"

#include <QApplication>
#include <QFileDialog>

namespace tarvik {

DeskLibraryImportPick DeskLibraryImport::choose()
{
    return chooseOnDesktop();
}

QString DeskLibraryImport::nameFilter()
{
    return QStringLiteral("Workout files (%1)").arg(QString::fromStdString(workoutFileNamePatterns()));
}

DeskLibraryImport::Pick DeskLibraryImport::chooseOnDesktop()
{
    // QFileDialog is a widget and needs a QApplication; a plain QGuiApplication fails this cast.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {{}, QStringLiteral("the file chooser is not available")};
    const QUrl file = QFileDialog::getOpenFileUrl(nullptr, QStringLiteral("Import workout file"),
                                                  DeskChooserFolder::startURL(DeskChooserFolder::Kind::download, QStringLiteral("workout")),
                                                  nameFilter());
    // A cancelled dialog gives an empty URL, which passes this check and comes back with both
    // fields empty.
    if (!file.isEmpty() && !file.isLocalFile())
        return {{}, QStringLiteral("only files on this computer can be imported")};
    DeskChooserFolder::remember(QStringLiteral("workout"), file);
    return {file, {}};
}

} // namespace tarvik
