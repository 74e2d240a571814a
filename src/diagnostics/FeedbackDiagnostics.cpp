/*
 * Joins the summary with the devices and then the services block; `log` is not part of this text.
 */
#include "diagnostics/FeedbackDiagnostics.h"

namespace tarvik {

std::string FeedbackDiagnostics::text(bool including) const
{
    std::string text = summary;
    if (!including)
        return text;
    for (const auto& block : {devices, services})
        if (block && !block->empty())
            text += "\n\n" + *block;
    return text;
}

} // namespace tarvik
