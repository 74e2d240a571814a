// The rider views load from the module's own QML and the modules it imports, each a static plugin.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_RidersPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)
