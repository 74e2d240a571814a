/*
 * Asks for a path and has the page write its FIT file there. save() and choose() both ask through
 * one replaceable function shared by the whole process, so setChooser() affects both. save() stops
 * quietly without a loaded page or a path, and only a failed write raises a signal.
 */
#include "DeskFITExport.h"

#include "Design/DeskChooserFolder.h"
#include "ride/page/qt/RidePageHost.h"

#include <QDir>
#include <QFileDialog>

namespace tarvik {

namespace {

QString dialog(const QString& proposed)
{
    const QString folder = DeskChooserFolder::start(DeskChooserFolder::Kind::document, QStringLiteral("fit"));
    const QString path = QFileDialog::getSaveFileName(nullptr, QObject::tr("Export FIT"), QDir(folder).filePath(proposed),
                                                      QObject::tr("FIT activity (*.fit)"));
    // A cancelled dialog gives an empty path, which must not be remembered as a folder.
    if (!path.isEmpty())
        DeskChooserFolder::remember(QStringLiteral("fit"), QUrl::fromLocalFile(path));
    return path;
}

DeskFITExport::Chooser& chooser()
{
    static DeskFITExport::Chooser current = dialog;
    return current;
}

} // namespace

void DeskFITExport::setChooser(Chooser next)
{
    // An empty function brings the desktop dialog back; calling an empty std::function would
    // throw.
    chooser() = next ? std::move(next) : Chooser(dialog);
}

QString DeskFITExport::choose(const QString& proposed)
{
    return chooser()(proposed);
}

void DeskFITExport::save(QObject* host)
{
    auto* page = qobject_cast<RidePageHost*>(host);
    if (!page || !page->loaded())
        return;
    const QString path = chooser()(page->exportName());
    if (path.isEmpty())
        return;
    const QString failure = page->exportFIT(path);
    if (!failure.isEmpty())
        emit failed(tr("Could not export the FIT file"), failure);
}

} // namespace tarvik
