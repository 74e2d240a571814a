#pragma once

#include <QObject>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {

// Listens to every signal a model's own class declares (not its bases'), so a test can say which
// of them a step fired: none for a set to the same value, only its aspect's for a change.
class SignalLog {
public:
    explicit SignalLog(const QObject* model);

    // The signals fired since the log began or was last taken, one name per emission, sorted.
    std::vector<std::string> take();
    // The signals `work` fires, as take() lists them.
    std::vector<std::string> during(const std::function<void()>& work);

private:
    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies;
};

} // namespace tarvik::testing
