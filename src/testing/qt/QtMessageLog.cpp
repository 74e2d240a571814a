/*
 * Installs a process-wide Qt message handler that stores each message and forwards it to the
 * handler before it. Qt takes a plain function, so the list and the forwarding target are
 * file-level state shared by all instances and guarded by one mutex.
 */
#include "testing/qt/QtMessageLog.h"

#include <cstdio>
#include <mutex>

namespace tarvik::testing {

namespace {

std::mutex lock;
QStringList kept;
QtMessageHandler passOn = nullptr;

} // namespace

QtMessageLog::QtMessageLog()
{
    const std::lock_guard guard(lock);
    kept.clear();
    // The lock is held across the installation, so a message from another thread waits until
    // passOn is set.
    previous = qInstallMessageHandler(&QtMessageLog::handle);
    passOn = previous;
}

QtMessageLog::~QtMessageLog()
{
    qInstallMessageHandler(previous);
    const std::lock_guard guard(lock);
    passOn = nullptr;
    kept.clear();
}

QStringList QtMessageLog::messages() const
{
    const std::lock_guard guard(lock);
    return kept;
}

int QtMessageLog::count(const QString& text) const
{
    const std::lock_guard guard(lock);
    int found = 0;
    for (const QString& message : kept)
        found += message.contains(text) ? 1 : 0;
    return found;
}

void QtMessageLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler next = nullptr;
    {
        const std::lock_guard guard(lock);
        const QString category = context.category && qstrcmp(context.category, "default") != 0
                                     ? QString::fromUtf8(context.category) + QStringLiteral(": ")
                                     : QString();
        kept.append(category + message);
        next = passOn;
    }
    // Called after the lock is released: the mutex is not recursive, so a handler that reads this
    // log would otherwise deadlock.
    if (next)
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

} // namespace tarvik::testing
