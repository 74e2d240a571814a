#include "diagnostics/FeedbackDiagnostics.h"

namespace tarvik {

std::string FeedbackDiagnostics::text(bool including) const
{
    if (including && devices && !devices->empty())
        return summary + "\n\n" + *devices;
    return summary;
}

} // namespace tarvik
