/*
 * Turns the history view model's ride summaries into rows of a Qt list model and into the
 * page-level properties beside them. The view model holds the summaries and profiles, and data()
 * reads them on each call. Views therefore stay current only because the constructor translates
 * the view model's signals into a model reset, a dataChanged or a stateChanged. load() and
 * loadMore() are passed on to the view model, while requestProfile() asks for one row's trace,
 * which the view learns of through profilesChanged. Row numbers come from outside and are checked
 * against count() before they index the summaries.
 */
#include "ride/history/RideHistoryList.h"

#include "foundation/StringTable.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/page/RideHistoryTexts.h"
#include "ride/page/RidePlan.h"
#include "ride/page/qt/RideDateLabels.h"
#include "ride/page/qt/RideMiniProfileData.h"

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

RideHistoryList::RideHistoryList(Services services, QObject* parent)
    : QAbstractListModel(parent), given(std::move(services)), viewModel(given.history, given.sync)
{
    // A new list of rides is a new model; a new profile or review mark changes its rows only.
    connect(&viewModel, &RideHistoryViewModel::summariesChanged, this, [this] {
        beginResetModel();
        endResetModel();
        emit stateChanged();
    });
    // These four touch page-level properties and no row, so stateChanged is enough and the view
    // keeps its scroll position. The braced list deduces a single pointer type, so a signal added
    // here must have the same signature.
    for (auto signal : {&RideHistoryViewModel::errorChanged, &RideHistoryViewModel::loadingChanged,
                        &RideHistoryViewModel::loadingMoreChanged, &RideHistoryViewModel::hasMoreChanged,
                        &RideHistoryViewModel::remoteErrorChanged})
        connect(&viewModel, signal, this, &RideHistoryList::stateChanged);
    connect(&viewModel, &RideHistoryViewModel::profilesChanged, this, [this] {
        // Without rows the last index would be index(-1), which is invalid, so an empty list
        // announces nothing.
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {ProfileRole, HasProfileRole});
    });
    if (given.activeRide)
        connect(given.activeRide, &ActiveRideController::pendingReviewIDsChanged, this, [this] {
            if (rowCount() > 0)
                emit dataChanged(index(0), index(rowCount() - 1), {BadgeRole, BadgeTextRole, AccessibleRole});
        });
}

int RideHistoryList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

bool RideHistoryList::needsReview(const std::string& id) const
{
    return given.activeRide && given.activeRide->pendingReviewIDs().contains(id);
}

int RideHistoryList::ftpOf(const RideSummary& ride) const
{
    // The ride's own FTP keeps an old ride's zones as they were when the rider's FTP changes
    // later. The fallback is called unchecked, so Services::ftp must hold a callable.
    return ride.ftp ? *ride.ftp : given.ftp();
}

TrainingZoneSet RideHistoryList::zonesOf(const RideSummary& ride) const
{
    const int ftp = ftpOf(ride);
    return given.zones ? given.zones->power(ftp) : TrainingZoneSet::power(ftp, Date(0));
}

QVariant RideHistoryList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const RideSummary& ride = viewModel.summaries()[static_cast<std::size_t>(index.row())];
    const bool review = needsReview(ride.id);
    switch (role) {
    case RideIDRole: return q(ride.id);
    case NameRole: return q(ride.name);
    case DateRole: return q(rideDateLabel(ride.startTime));
    // Review wins over simulation: a simulated ride that waits for review gives "review".
    // BadgeTextRole has to keep the same order, or the key and the text would disagree.
    case BadgeRole: return review ? QStringLiteral("review") : ride.isSimulation ? QStringLiteral("simulation")
                                                                                 : QString();
    case BadgeTextRole:
        return review ? q(StringTable::lookup("Needs review")) : ride.isSimulation ? q(StringTable::lookup("Simulation"))
                                                                                   : QString();
    case StatsRole: {
        QList<RideHistoryStat> out;
        for (const auto& [value, label] : RideHistoryTexts::stats(ride))
            out.push_back({q(value), q(label)});
        return QVariant::fromValue(out);
    }
    case AccessibleRole: return q(RideHistoryTexts::rowLabel(ride, rideDateLabel(ride.startTime), review));
    case ProfileRole: {
        RideMiniProfileData profile;
        // A row without a loaded profile still gets its zones; only the trace keeps its default.
        const auto found = viewModel.profiles().find(ride.id);
        if (found != viewModel.profiles().end())
            profile.trace = found->second;
        profile.zones = zonesOf(ride);
        return QVariant::fromValue(profile);
    }
    case HasProfileRole: return viewModel.profiles().contains(ride.id);
    default: return {};
    }
}

QHash<int, QByteArray> RideHistoryList::roleNames() const
{
    return {{RideIDRole, "rideID"}, {NameRole, "name"}, {DateRole, "dateText"}, {BadgeRole, "badge"}, {BadgeTextRole, "badgeText"}, {StatsRole, "stats"}, {AccessibleRole, "spoken"}, {ProfileRole, "profile"}, {HasProfileRole, "hasProfile"}};
}

QString RideHistoryList::state() const
{
    // An error hides rows that are already loaded, while loading counts only when there are none:
    // a reload over 12 rides stays "list".
    if (given.storageError || viewModel.error())
        return QStringLiteral("error");
    if (viewModel.summaries().empty())
        return viewModel.loading() ? QStringLiteral("loading") : QStringLiteral("empty");
    return QStringLiteral("list");
}

QString RideHistoryList::errorText() const
{
    if (given.storageError)
        return q(*given.storageError);
    return q(viewModel.error().value_or(""));
}

QString RideHistoryList::emptyMessage() const
{
    // With no rows, the account's failure takes the place of the usual hint, so a failed fetch
    // does not read as having no rides.
    const auto notice = viewModel.remoteNotice();
    return notice ? q(*notice) : q(StringTable::lookup("Completed rides will appear here."));
}

QString RideHistoryList::remoteNotice() const
{
    return q(viewModel.remoteNotice().value_or(""));
}

QString RideHistoryList::loadMoreTitle() const
{
    return q(RideHistoryViewModel::loadMoreTitle(viewModel.loadingMore()));
}

void RideHistoryList::load()
{
    viewModel.load();
}

void RideHistoryList::loadMore()
{
    // Repeated calls while a page is being fetched are dropped here.
    if (!viewModel.loadingMore())
        viewModel.loadMore();
}

void RideHistoryList::requestProfile(int row)
{
    if (row < 0 || row >= count())
        return;
    const RideSummary& ride = viewModel.summaries()[static_cast<std::size_t>(row)];
    // A profile already held is not asked for again, so scrolling back over a row costs one
    // lookup.
    if (viewModel.profiles().contains(ride.id))
        return;
    const auto candidate = given.rerunTarget ? given.rerunTarget(ride) : std::nullopt;
    const auto plan = ridePlan(ride, candidate);
    // The plan is paired with the FTP that zonesOf() uses for the same row; without a plan the
    // profile is requested with none.
    viewModel.loadProfile(ride.id, plan ? std::optional(std::pair(*plan, ftpOf(ride))) : std::nullopt);
}

std::optional<RideSummary> RideHistoryList::summary(const std::string& id) const
{
    // Linear search that returns a copy, so the result stays valid after the summaries are
    // replaced. RideHistoryScreen::open keeps one in a callback.
    for (const auto& s : viewModel.summaries())
        if (s.id == id)
            return s;
    return std::nullopt;
}

} // namespace tarvik
