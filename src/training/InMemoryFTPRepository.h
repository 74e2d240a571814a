#pragma once

#include "training/FTPRepository.h"

#include <utility>

namespace tarvik {

// An FTP history that lives as long as the object: the training model's repository without a store.
class InMemoryFTPRepository final : public FTPRepository {
public:
    explicit InMemoryFTPRepository(FTPHistory history = FTPHistory::empty) : history(std::move(history)) {}

    FTPHistory load() override { return history; }
    FTPHistory record(int watts, Date at) override;
    void replace(const FTPHistory& replacement) override { history = replacement; }

    FTPHistory history;
};

} // namespace tarvik
