#pragma once

#include "training/FTPRepository.h"
#include "training/FTPRepositoryError.h"

#include <utility>

namespace tarvik {

// An FTP history that lives as long as the object, for the tests.
class InMemoryFTPRepository final : public FTPRepository {
public:
    explicit InMemoryFTPRepository(FTPHistory history = FTPHistory::empty) : history(std::move(history)) {}

    FTPHistory load() override { return history; }
    FTPHistory record(int watts, Date at) override
    {
        if (watts < 20 || watts > 700)
            throw FTPRepositoryError(FTPRepositoryError::Kind::invalidWatts);
        history = history.recording(watts, at);
        return history;
    }
    void replace(const FTPHistory& replacement) override { history = replacement; }

    FTPHistory history;
};

} // namespace tarvik
