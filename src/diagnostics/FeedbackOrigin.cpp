#include "diagnostics/FeedbackOrigin.h"

namespace tarvik {

std::string FeedbackOrigin::title() const
{
    return kind == Kind::trainerError ? "Trainer problem" : "About your last ride";
}

std::string FeedbackOrigin::openedFromLine() const
{
    return kind == Kind::trainerError ? "opened_from=trainer_error: " + detail : "opened_from=ride_summary";
}

} // namespace tarvik
