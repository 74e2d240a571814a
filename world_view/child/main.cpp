// The world child: draws one world for the app in a process of its own (WorldChildServer). Its
// only input is the socket the app started it with; it ends with the app.

#include "WorldChildServer.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <csignal>
#include <cstring>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

QLoggingCategory::CategoryFilter rules = nullptr;

// The app announces each frame it takes from the child, on its own clock; the child's own frame
// lines would count every frame twice in one log.
void withoutFrameLines(QLoggingCategory* category)
{
    if (rules)
        rules(category);
    if (std::strcmp(category->categoryName(), "tarvik.world.frames") == 0)
        category->setEnabled(QtDebugMsg, false);
}

} // namespace

int main(int argc, char** argv)
{
    // Descriptor 3 is the socket; nothing else is taken from the command line.
    if (argc != 3 || std::strcmp(argv[1], "--world-socket") != 0 || std::strcmp(argv[2], "3") != 0)
        return 2;
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return 1; // the app went before the signal was set
    rules = QLoggingCategory::installFilter(withoutFrameLines);
    QCoreApplication application(argc, argv);
    tarvik::WorldChildServer server(3);
    const int code = application.exec();
    return code;
}
