// The account page loads from the module's own QML and the modules it imports, each a static
// plugin.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RidersPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideScreenPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)
