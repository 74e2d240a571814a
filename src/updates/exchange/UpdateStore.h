#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "updates/UpdateTrustState.h"
#include "updates/exchange/UpdateInstallResult.h"
#include "updates/exchange/UpdateReadyRecord.h"
#include "updates/exchange/UpdateRejection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The app's update folder: its trust state, the staged archive and its record, partial downloads,
// recent rejections and the records passed to and from the helper. It knows every path in the
// folder; it does no network access and checks no signatures. Each operation works on whole files
// (atomic writes, whole reads), so it keeps no state of its own and has no lock.
class UpdateStore {
public:
    explicit UpdateStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return rootPath; }
    std::filesystem::path downloadsDirectory() const { return rootPath / "downloads"; }
    std::filesystem::path readyDirectory() const { return rootPath / "ready"; }
    std::filesystem::path installRequestURL() const { return rootPath / "install-request.json"; }
    std::filesystem::path installResultURL() const { return rootPath / "install-result.json"; }
    std::filesystem::path launchMarkerURL() const { return rootPath / "launch.json"; }
    // The path of an app folder the helper refused to install into, as text.
    std::filesystem::path refusedLocationURL() const { return rootPath / "refused-location.txt"; }
    // The nonce of the install result that marker was left for: one refusal marks one folder.
    std::filesystem::path refusedResultURL() const { return rootPath / "refused-location-result.txt"; }

    // Creates the folder, "downloads" and "ready". Throws std::filesystem::filesystem_error.
    void prepare() const;

    // The empty state only when "trust.json" is provably absent; anything else that keeps it from
    // being used throws UpdateTrustError::unreadableState.
    UpdateTrustState loadTrustState() const;
    void saveTrustState(const UpdateTrustState& state) const;

    // None for a missing or undecodable record, and for one whose file name is not its own
    // digest with ".zip" or ".msix" (the name becomes a path component).
    std::optional<UpdateReadyRecord> loadReadyRecord() const;
    void saveReadyRecord(const UpdateReadyRecord& record) const;
    void forgetReadyRecord() const;
    // The ready record, the staged archive and all partial downloads; never fails.
    void clearReady() const;
    std::filesystem::path readyArtifactURL(const UpdateReadyRecord& record) const { return readyDirectory() / record.fileName; }
    // Removes every entry of "ready" and "downloads" whose name does not begin with `prefix`
    // (everything without one); never fails.
    void prune(const std::optional<std::string>& prefix) const;

    // The first current entry for `sha256`: rejected less than `lifetime` seconds before `now`
    // (or dated after it).
    std::optional<UpdateRejection> rejection(std::string_view sha256, Date now, double lifetime) const;
    // Records a rejection, replacing an earlier one of the same digest; keeps the last 20. Never
    // fails.
    void reject(std::string_view sha256, std::string_view problem, Date at) const;

    // None for a missing, unreadable, undecodable or oversized (65,536 bytes or more) file.
    std::optional<UpdateInstallResult> loadInstallResult() const;
    void saveInstallResult(const UpdateInstallResult& result) const;
    void clearInstallResult() const;

    // The app folder path "refused-location.txt" holds; none when it is absent or unreadable.
    std::optional<std::string> loadRefusedLocation() const;
    // Throws std::filesystem::filesystem_error.
    void saveRefusedLocation(std::string_view path) const { write(path, refusedLocationURL()); }
    // The nonce "refused-location-result.txt" holds; none when it is absent or unreadable.
    std::optional<std::string> loadRefusedResult() const;

    // The install result when its nonce is not the one last reported.
    std::optional<UpdateInstallResult> unreportedInstallResult() const;
    // Records the result's nonce as reported; a failure only means it is reported again.
    void markInstallResultReported(const UpdateInstallResult& result) const;

    // Creates the parent folder, then replaces the file in one step (a flushed temporary renamed
    // over it). Throws std::filesystem::filesystem_error.
    void write(const Data& bytes, const std::filesystem::path& to) const;
    void write(std::string_view bytes, const std::filesystem::path& to) const;

    // "tarvik Updates" in the app's private data folder: the app passes AppInfo::dataDirectory();
    // the helper, which has no Qt, uses the no-argument form, which finds the same folder from
    // $XDG_DATA_HOME or ~/.local/share (the temporary folder when there is no home).
    static std::filesystem::path defaultRoot(const std::filesystem::path& dataDirectory) { return dataDirectory / "tarvik Updates"; }
    static std::filesystem::path defaultRoot();
    // True when the file does not exist; false when it exists or a folder above it cannot be
    // listed, so an unreadable file is never taken for a missing one.
    static bool isAbsent(const std::filesystem::path& file);
    // `sha256` is a well-formed digest and the name is it followed by ".zip" or ".msix".
    static bool isArtifactFileName(std::string_view name, std::string_view sha256);

    static constexpr std::size_t installResultLimit = 65535;

private:
    std::filesystem::path trustStateURL() const { return rootPath / "trust.json"; }
    std::filesystem::path readyRecordURL() const { return rootPath / "ready.json"; }
    std::filesystem::path rejectionsURL() const { return rootPath / "rejected.json"; }
    std::filesystem::path reportedResultURL() const { return rootPath / "install-result-reported.txt"; }

    std::filesystem::path rootPath;
};

} // namespace tarvik
