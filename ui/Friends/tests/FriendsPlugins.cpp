// The friends views load from the module's own QML and the design kit's, both static plugins.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_FriendsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_ClubBadgePlugin)
