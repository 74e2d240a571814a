// The events views load from the module's own QML and the modules it imports, each a static
// plugin.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_EventsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_HomePlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_ClubBadgePlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_CoursesPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideScreenPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_LinksPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)
