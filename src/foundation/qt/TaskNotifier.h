#pragma once

#include <QObject>

namespace tarvik {

// The finished signal of a TaskHandle, for Qt code that connects rather than awaits. Lives on the
// thread that started the task and emits there, once.
class TaskNotifier final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void finished();
};

} // namespace tarvik
