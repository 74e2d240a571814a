#include "DeskLibraryImport.h"

#include <QApplication>
#include <QFileDialog>

namespace tarvik {

QUrl DeskLibraryImport::choose()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    return QFileDialog::getOpenFileUrl(nullptr, QStringLiteral("Import workout file"), QUrl(),
                                       QStringLiteral("Workout files (*.zwo *.erg *.mrc *.fit *.ZWO *.ERG *.MRC *.FIT)"));
}

} // namespace tarvik
