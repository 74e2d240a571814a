#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace tarvik {

// The file calls of the ride recorder, behind a seam so tests can make any one of them fail.
// Every call throws RideFileSystemError with the system's error; handles are POSIX descriptors.
class RideFileIO {
public:
    virtual ~RideFileIO() = default;

    // Creates the file empty for writing; fails when it exists already.
    virtual int createNew(const std::filesystem::path& file) = 0;
    virtual int openForWriting(const std::filesystem::path& file) = 0;
    // Writes all of `bytes` at the current position.
    virtual void write(int handle, std::span<const std::uint8_t> bytes) = 0;
    // Forces the file's data and size to stable storage.
    virtual void sync(int handle) = 0;
    virtual std::int64_t offset(int handle) = 0;
    virtual std::int64_t seekToEnd(int handle) = 0;
    virtual void seek(int handle, std::int64_t offset) = 0;
    virtual void truncate(int handle, std::int64_t length) = 0;
    virtual void close(int handle) = 0;
    // Forces a folder's entries to stable storage, so a newly made file survives a power cut.
    virtual void syncFolder(const std::filesystem::path& folder) = 0;

    // The real calls (open, write, fsync, ftruncate, lseek, close).
    static std::shared_ptr<RideFileIO> posix();
};

} // namespace tarvik
