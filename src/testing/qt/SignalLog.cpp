/*
 * Attaches one spy to each signal found through the meta-object and turns their counts into a
 * sorted list of names.
 */
#include "testing/qt/SignalLog.h"

#include <QMetaMethod>

#include <algorithm>

namespace tarvik::testing {

SignalLog::SignalLog(const QObject* model)
{
    const QMetaObject* meta = model->metaObject();
    // Starting at methodOffset() leaves out inherited methods.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.emplace_back(method.name().toStdString(), std::make_unique<QSignalSpy>(model, method));
    }
}

std::vector<std::string> SignalLog::take()
{
    std::vector<std::string> fired;
    for (auto& [name, spy] : spies) {
        for (qsizetype i = 0; i < spy->count(); ++i)
            fired.push_back(name);
        spy->clear();
    }
    // Separate spies keep no common order, so sorting makes results comparable.
    std::sort(fired.begin(), fired.end());
    return fired;
}

std::vector<std::string> SignalLog::during(const std::function<void()>& work)
{
    // Drops whatever fired before the step.
    take();
    work();
    return take();
}

} // namespace tarvik::testing
