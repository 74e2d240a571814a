#pragma once
// The static QML plugins of the shell and the feature modules it shows. Their types are C++ as well
// as QML, so each program that opens the shell pulls them in by name: include this in exactly one
// source file of the program.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Tarvik_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_UpdatesPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_FriendsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_LinksPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_IntegrationsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_HelpPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_HistoryPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_CalendarPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_HomePlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_ClubBadgePlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_EventsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_ClubsPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_HostingPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RidersPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_FeedbackPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideScreenPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_DevicesPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_CoursesPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_LibraryPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_EditorPlugin)
