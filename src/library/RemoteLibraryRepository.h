#pragma once

#include "account/client/UrlDataLoading.h"
#include "foundation/Json.h"
#include "library/RemoteLibraryProviding.h"
#include "library/RemoteLibraryWriting.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The client of the shared workout library service: reads page by page without credentials,
// writes signed with the header "X-Velmora-Install". Without a base URL reads give nothing and
// writes fail as unconfigured.
class RemoteLibraryRepository final : public RemoteLibraryProviding, public RemoteLibraryWriting {
public:
    RemoteLibraryRepository(std::optional<QUrl> baseURL, std::shared_ptr<UrlDataLoading> loader)
        : base(std::move(baseURL)), loader(std::move(loader))
    {
    }

    // The build setting's address, kept only when, trimmed, it is an https address with a host.
    static std::optional<QUrl> acceptedBaseURL(const std::optional<std::string>& setting);

    const std::optional<QUrl>& baseURL() const { return base; }

    bool isConfigured() const override { return base.has_value(); }
    QCoro::Task<std::vector<RemoteWorkoutRow>> fetchRows(std::optional<std::string> author,
                                                         std::optional<WorkoutFilter> filter, std::optional<int> limit,
                                                         std::optional<int> offset) override;

    QCoro::Task<std::set<std::string>> likedWorkoutIDs(std::string ownerID) override;
    QCoro::Task<RemoteWorkoutLikeState> setLike(std::string workoutID, bool liked, std::string ownerID) override;
    QCoro::Task<std::string> publish(Workout workout, WorkoutVisibility visibility, std::string ownerID) override;
    QCoro::Task<> update(std::string workoutID, Workout workout, WorkoutVisibility visibility,
                         std::string ownerID) override;
    QCoro::Task<> reportStart(std::string workoutID, std::string ownerID) override;

    // The JSON body of a publish (`isNew`: with the author, "You" without one) or an update.
    static Json payload(const Workout& workout, WorkoutVisibility visibility, bool isNew);

private:
    // A signed write: checks the owner id and every path component, then sends; returns the body
    // of an answer with exactly `success` as its status.
    QCoro::Task<HttpReply> write(QByteArray method, std::vector<std::string> components, std::string ownerID,
                                 std::optional<Json> body, int success) const;

    std::optional<QUrl> base;
    std::shared_ptr<UrlDataLoading> loader;
};

} // namespace tarvik
