#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "foundation/KeyValueStore.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// The edit ledger of one kind of account rows, stored as JSON under the rows' key followed by
// ".edits": which rows were changed locally and still have to reach the account, and which stay
// local. The row push of the account client empties it as the backend takes the edits.
struct AccountEdits {
    struct Edit {
        Date at;
        // An earlier push of this edit failed and it was queued again.
        bool queued = false;

        Json toJson() const;
        static Edit fromJson(const Json& j);
        friend bool operator==(const Edit&, const Edit&) = default;
    };

    // The account the ledger belongs to; none before the first push.
    std::optional<std::string> account;
    std::map<std::string, Edit> edits;
    std::set<std::string> localOnly;

    // The ids with an edit or a local-only mark.
    std::set<std::string> pendingIDs() const;

    // Records a local edit of row `id` at `now` in the ledger under `key`: not queued, no longer
    // local-only. An absent ledger starts empty; one that cannot be read is left alone, and a
    // failing write is ignored, so this never fails.
    static void note(std::string_view id, std::string_view key, KeyValueStore& store, Date now);

    // The server rows whose id is not pending, in server order, then the local rows whose id is
    // pending, in local order. Rows pending nowhere and absent from the server are dropped.
    template<class Row>
    std::vector<std::pair<std::string, Row>> merge(const std::vector<std::pair<std::string, Row>>& local,
                                                   const std::vector<std::pair<std::string, Row>>& server) const
    {
        const std::set<std::string> pending = pendingIDs();
        std::vector<std::pair<std::string, Row>> result;
        for (const auto& row : server)
            if (!pending.contains(row.first))
                result.push_back(row);
        for (const auto& row : local)
            if (pending.contains(row.first))
                result.push_back(row);
        return result;
    }

    Json toJson() const;
    static AccountEdits fromJson(const Json& j);
    friend bool operator==(const AccountEdits&, const AccountEdits&) = default;
};

} // namespace tarvik
