#pragma once

#include "diagnostics/FeedbackOrigin.h"

#include <QObject>

#include <optional>

namespace tarvik {

// The hand-off between what asks for the feedback window and the window: an opener that reports
// a specific problem leaves its origin here, counts the request and asks for the window, which
// applies the origin and clears it when it goes away. One per process; main thread only.
class FeedbackWindowRequest final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static FeedbackWindowRequest& shared();

    const std::optional<FeedbackOrigin>& origin() const { return pending; }
    void setOrigin(std::optional<FeedbackOrigin> value);
    int count() const { return requests; }
    void clear() { setOrigin(std::nullopt); }

    // Sets the origin (none for a plain request), counts the request and asks for the window.
    void request(std::optional<FeedbackOrigin> value);

signals:
    void originChanged();
    void countChanged();
    // Open (or bring forward) the window with the id "feedback".
    void openRequested();

private:
    std::optional<FeedbackOrigin> pending;
    int requests = 0;
};

} // namespace tarvik
