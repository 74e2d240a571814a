#include "testing/qt/SignalLog.h"

#include <QMetaMethod>

namespace tarvik::testing {

SignalLog::SignalLog(const QObject* model)
{
    const QMetaObject* meta = model->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.emplace_back(QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(model, method));
    }
}

QStringList SignalLog::take()
{
    QStringList fired;
    for (auto& [name, spy] : spies) {
        for (qsizetype i = 0; i < spy->count(); ++i)
            fired.append(name);
        spy->clear();
    }
    fired.sort();
    return fired;
}

QStringList SignalLog::during(const std::function<void()>& work)
{
    take();
    work();
    return take();
}

} // namespace tarvik::testing
