// The integration pages load from the module's own QML and the modules it imports, each a static
// plugin.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_IntegrationsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_LinksPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RidePagePlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideScreenPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_FriendsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_ClubBadgePlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_CoursesPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)
