#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateVersion.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// "journal.json" in the helper's state folder: how far one install transaction got, so that an
// interrupted one is settled at the helper's next run.
struct InstallJournal {
    // In the order a transaction moves through them; the last three are finished.
    enum class Phase { preparing,
                       swapping,
                       swapped,
                       relaunching,
                       installed,
                       committed,
                       rolledBack,
                       abandoned };

    // Lower-case UUID text; also the suffix of the work folder's name.
    std::string transactionID;
    std::string nonce;
    // The installed app bundle being replaced, and the transaction's work folder beside it.
    std::string targetPath;
    std::string workPath;
    UpdateVersion fromVersion;
    UpdateVersion toVersion;
    Phase phase = Phase::preparing;
    // Absent before the exchange; then left out of the JSON rather than written as null.
    std::optional<Date> swappedAt;
    bool relaunchAttempted = false;
    Date startedAt;

    // committed, rolledBack or abandoned.
    bool isFinished() const;

    Json toJson() const;
    static InstallJournal fromJson(const Json& json);

    friend bool operator==(const InstallJournal&, const InstallJournal&) = default;
};

// The phase's value name, as written in JSON.
std::string_view toString(InstallJournal::Phase phase);
// Exactly a value name (case-sensitive); false for any other text.
bool parse(std::string_view raw, InstallJournal::Phase* phase);

} // namespace tarvik
