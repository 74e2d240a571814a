#pragma once

#include <QObject>

#include <optional>
#include <string>

namespace tarvik {

// Where feedback was started from; the devices page starts it from a trainer failure, whose
// text goes along, and the ride summary page from its "Report a problem".
struct FeedbackOrigin {
    enum class Kind { menu, trainerError, rideSummary };
    Kind kind = Kind::menu;
    std::string detail;
    bool operator==(const FeedbackOrigin&) const = default;
};

// The shared feedback window request: a "Report" button leaves its origin here and asks for the
// feedback window, which the program opens. The least body until the feedback screens arrive:
// their form will read (and take) the pending origin. Main thread only.
class FeedbackRequest : public QObject {
    Q_OBJECT

public:
    static FeedbackRequest& shared();

    void request(FeedbackOrigin origin);
    const std::optional<FeedbackOrigin>& pending() const { return origin; }
    std::optional<FeedbackOrigin> take();

signals:
    // Open the window with the id "feedback".
    void openRequested();

private:
    std::optional<FeedbackOrigin> origin;
};

} // namespace tarvik
