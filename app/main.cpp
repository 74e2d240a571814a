#include "VelmoraRideApp.h"

#include "Design/Appearance.h"
#include "Design/ColorSchemePortal.h"
#include "app/storage/UserDefaultsKeyValueStore.h"

#include "diagnostics/ReviewFlags.h"
#include "app/AppEnvironmentShared.h"

#include <QApplication>
#include <QDBusConnection>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <optional>

// The design kit has C++ types, so its static plugin must be pulled in by name.
Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)

namespace {

bool hasArgument(int argc, char** argv, const char* wanted)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == wanted)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tarvik;
    ReviewFlags::setProcessArguments(argc, argv);
    const bool selfTest = hasArgument(argc, argv, "--self-test");
    AppEnvironmentShared::setDemoDevicesRequested(selfTest || ReviewFlags::current().hasOption("demo-devices"));

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvik"));
    QApplication::setOrganizationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("tarvik"));

    VelmoraRideApp app;

    // Made before the engine so they outlive the views that read them.
    std::optional<Appearance> appearance;
    std::optional<ColorSchemePortal> colorScheme;
    QQmlApplicationEngine engine;
    bool qmlFailed = false;
    QObject::connect(&engine, &QQmlApplicationEngine::warnings, [&](const QList<QQmlError>& warnings) {
        for (const auto& warning : warnings)
            std::fprintf(stderr, "qml: %s\n", qPrintable(warning.toString()));
        if (selfTest && !warnings.isEmpty())
            qmlFailed = true;
    });
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const bool kitGallery = ReviewFlags::current().hasUITest("kit-gallery");
    if (!kitGallery)
        engine.setInitialProperties({{QStringLiteral("accounts"), QVariant::fromValue<QObject*>(&app.accounts())}});
    // Light or dark from the desktop unless the rider chose one; in place before any view is built.
    appearance.emplace(UserDefaultsKeyValueStore::standard());
    Appearance::install(&*appearance);
    colorScheme.emplace(QDBusConnection::sessionBus());
    colorScheme->follow(*appearance);
    colorScheme->start();
    engine.load(QUrl(kitGallery ? QStringLiteral("qrc:/qt/qml/Tarvik/Design/KitGallery.qml")
                                : QStringLiteral("qrc:/qt/qml/Tarvik/Shell/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "tarvik: the main window could not be loaded\n");
        return 1;
    }

    if (selfTest) {
        // Quit once the registry has been read and a few frames have gone by; a machine under
        // load may need a while for the keychain warm-up, so only a registry that never loads fails.
        auto& accounts = app.accounts();
        const auto finish = [&] {
            QTimer::singleShot(300, &application, [&] { QApplication::exit(qmlFailed ? 3 : 0); });
        };
        if (!accounts.loading())
            finish();
        else
            QObject::connect(&accounts, &RiderAccounts::loadingChanged, &application, [&accounts, finish] {
                if (!accounts.loading())
                    finish();
            }, Qt::SingleShotConnection);
        QTimer::singleShot(30000, &application, [&] {
            std::fprintf(stderr, "self-test: the rider registry never loaded\n");
            QApplication::exit(2);
        });
    }
    return QApplication::exec();
}
