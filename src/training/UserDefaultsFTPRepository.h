#pragma once

#include "foundation/KeyValueStore.h"
#include "training/FTPRepository.h"

#include <memory>
#include <string_view>
#include <utility>

namespace tarvik {

// The FTP history in the rider's settings suite, as JSON text under "ftp_history_v1".
// The settings suite here is the rider's KeyValueStore (a durable key-value file), handed in.
class UserDefaultsFTPRepository final : public FTPRepository {
public:
    static constexpr std::string_view historyKey = "ftp_history_v1";
    // The last unreadable history, set aside when a new FTP was recorded over it.
    static constexpr std::string_view corruptBackupKey = "ftp_history_v1.corruptBackup";

    explicit UserDefaultsFTPRepository(std::shared_ptr<KeyValueStore> defaults) : defaults(std::move(defaults)) {}

    // The empty history when nothing (or the empty text) is stored; FTPRepositoryError
    // corruptHistory when the text does not read as a history or holds watts of 0 or less.
    FTPHistory load() override;
    // A corrupt stored history is moved to the backup key and the new history starts empty.
    FTPHistory record(int watts, Date at) override;
    void replace(const FTPHistory& history) override;
    // The stored text goes to the backup key and the history key is cleared.
    void setAsideUnreadable() override;

    const std::shared_ptr<KeyValueStore> defaults;
};

} // namespace tarvik
