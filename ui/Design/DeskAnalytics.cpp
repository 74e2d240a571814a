#include "DeskAnalytics.h"

namespace tarvik {
namespace {

DeskAnalytics::TapSink& sink()
{
    static DeskAnalytics::TapSink installed;
    return installed;
}

} // namespace

void DeskAnalytics::setTapSink(TapSink newSink)
{
    sink() = std::move(newSink);
}

void DeskAnalytics::tap(const QString& identifier)
{
    if (identifier.isEmpty() || !sink())
        return;
    // Analytics never stops a button's action.
    try {
        sink()(identifier.toStdString());
    } catch (...) {
    }
}

} // namespace tarvik
