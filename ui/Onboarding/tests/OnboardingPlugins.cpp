// The onboarding rows load from the module's own QML and the modules it imports, each a static
// plugin; the design kit's comes with its test fixture.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_CoursesPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideScreenPlugin)
