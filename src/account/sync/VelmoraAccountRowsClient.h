#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Clock.h"
#include "training/AccountRowsClient.h"

#include <memory>

namespace tarvik {

// The account rows client of the training stores over the backend client, bound to one session:
// each operation runs as a main-thread task and reports through its completion when it ends.
class VelmoraAccountRowsClient final : public AccountRowsClient {
public:
    VelmoraAccountRowsClient(std::shared_ptr<VelmoraClient> client, VelmoraSession session,
                             std::shared_ptr<const Clock> clock);

    void pushRows(std::string path, std::string editsKey, std::shared_ptr<KeyValueStore> store,
                  std::vector<std::string> localIDs, RowBody body, PushCompletion completion) override;
    void optionalGet(std::string path, GetCompletion completion) override;

private:
    std::shared_ptr<VelmoraClient> client;
    VelmoraSession session;
    std::shared_ptr<const Clock> clock;
};

} // namespace tarvik
