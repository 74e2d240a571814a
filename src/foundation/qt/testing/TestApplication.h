#pragma once

#include <QCoreApplication>

namespace tarvik {

// For test programs: the one QCoreApplication, made on first use and kept until the program
// ends (never destroyed, so no static destructor runs after Qt's own globals are gone).
inline QCoreApplication& testApplication()
{
    if (auto* existing = QCoreApplication::instance())
        return *existing;
    static int argc = 1;
    static char name[] = "tarvik-tests";
    static char* argv[] = {name, nullptr};
    return *new QCoreApplication(argc, argv);
}

} // namespace tarvik
