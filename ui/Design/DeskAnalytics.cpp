#include "DeskAnalytics.h"

#include <cstdint>

namespace tarvik {
namespace {

struct Installed {
    DeskAnalytics::TapSink sink;
    std::uint64_t generation = 0;
};

Installed& installed()
{
    static Installed current;
    return current;
}

} // namespace

void DeskAnalytics::setTapSink(TapSink newSink)
{
    installed().sink = std::move(newSink);
    ++installed().generation;
}

std::shared_ptr<void> DeskAnalytics::installTapSink(TapSink sink)
{
    setTapSink(std::move(sink));
    const std::uint64_t mine = installed().generation;
    return std::shared_ptr<void>(nullptr, [mine](void*) {
        if (installed().generation == mine)
            setTapSink(nullptr);
    });
}

void DeskAnalytics::tap(const QString& identifier)
{
    // A copy: the sink may install another.
    const TapSink sink = installed().sink;
    if (identifier.isEmpty() || !sink)
        return;
    // Analytics never stops a button's action.
    try {
        sink(identifier.toStdString());
    } catch (...) {
        // noting: a failing tap sink is analytics' own business.
    }
}

} // namespace tarvik
