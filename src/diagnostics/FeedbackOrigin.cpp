#include "diagnostics/FeedbackOrigin.h"

#include "diagnostics/DiagnosticsRedactor.h"

namespace tarvik {

std::string FeedbackOrigin::title() const
{
    return kind == Kind::trainerError ? "Trainer problem" : "About your last ride";
}

std::string FeedbackOrigin::openedFromLine() const
{
    // The error's text leaves the computer in the summary, with diagnostics on or off: redacted
    // as every log text that leaves it is.
    return kind == Kind::trainerError ? DiagnosticsRedactor::redact("opened_from=trainer_error: " + detail) : "opened_from=ride_summary";
}

} // namespace tarvik
