// Fuzz target: the records the app and the update helper hand each other through the update
// folder, which either side (or anything else running as the rider) may have left half-written.
// The first byte picks the record: the install request, the ready record, the swap record, the
// install result, the journal, the launch marker and a rejection must each write text that reads
// back to the same text; the last choice puts the text in an update folder as each file the store
// reads in turn (ready record, install result, rejections, trust state) and, with the first byte's
// high bit, reports the install result as the next launch would. The store answers nothing or a
// record, never fails.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "RecordRoundTrip.h"
#include "updates/InstallJournal.h"
#include "updates/InstallRequest.h"
#include "updates/LaunchMarker.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateTrustError.h"
#include "updates/exchange/SwapRecord.h"
#include "updates/exchange/UpdateInstallReport.h"
#include "updates/exchange/UpdateInstallResult.h"
#include "updates/exchange/UpdateReadyRecord.h"
#include "updates/exchange/UpdateRejection.h"
#include "updates/exchange/UpdateStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace tarvik;
namespace fs = std::filesystem;

struct UpdateDialect {
    static Json decode(std::string_view text) { return UpdateJSON::decode(text); }
    static std::string encode(const Json& value) { return UpdateJSON::encode(value); }
};

// One update folder for the whole run.
const UpdateStore& store()
{
    static const fuzz::ScratchFolder scratch("fuzz_update_exchange");
    static const UpdateStore folder = [] {
        UpdateStore made(scratch.path());
        made.prepare();
        return made;
    }();
    return folder;
}

class CountingSink final : public UpdateInstallEventSink {
public:
    bool isEnabled() const override { return true; }
    void capture(const UpdateInstallEvent& event) override
    {
        if (event.message.empty())
            fuzz::fail("an install report without a message");
    }
};

// Plain writes: the store's own flush to disk would make each run a hundred times slower.
void put(const fs::path& file, std::string_view text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void throughStore(std::string_view text, bool report)
{
    const UpdateStore& folder = store();
    const Date now = Date::fromUnix(1.8e9);
    put(folder.root() / "ready.json", text);
    (void)folder.loadReadyRecord();
    put(folder.installResultURL(), text);
    (void)folder.loadInstallResult();
    (void)folder.unreportedInstallResult();
    if (report) {
        // Marking the result reported flushes a file to disk: only when the high bit asks.
        CountingSink sink;
        reportLastInstall(folder, sink, UpdateVersion::parse("1.0.0+1"), UpdateVersion::parse("1.1.0+2"), "none", now);
        folder.clearInstallResult();
    }
    put(folder.root() / "rejected.json", text);
    (void)folder.rejection("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", now, 86400);
    put(folder.root() / "trust.json", text);
    try {
        (void)folder.loadTrustState();
    } catch (const UpdateTrustError&) {
        // fallback: an unreadable trust state is refused as such
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::uint8_t which = input.byte();
    const std::string_view text = fuzz::FuzzInput::text(input.rest());
    switch (which % 8) {
    case 0: fuzz::roundTrip<InstallRequest, UpdateDialect>(text); break;
    case 1: fuzz::roundTrip<UpdateReadyRecord, UpdateDialect>(text); break;
    case 2: fuzz::roundTrip<SwapRecord, UpdateDialect>(text); break;
    case 3: fuzz::roundTrip<UpdateInstallResult, UpdateDialect>(text); break;
    case 4: fuzz::roundTrip<InstallJournal, UpdateDialect>(text); break;
    case 5: fuzz::roundTrip<LaunchMarker, UpdateDialect>(text); break;
    case 6: fuzz::roundTrip<UpdateRejection, UpdateDialect>(text); break;
    case 7: throughStore(text, which & 0x80); break;
    }
    return 0;
}
