/*
 * Gathers digests of the earlier rides that a ride's insights need, then assembles the insights.
 * The history store is asked for summaries and file locations first; one background job reads the
 * files, and its digests go into the shared cache after the await. Rides still missing there are
 * digested from the store's own records. Each failure is logged and the load goes on with what it
 * has.
 */
#include "ride/analysis/qt/RideInsightsTask.h"

#include "diagnostics/SupportLog.h"
#include "foundation/Error.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "ride/recording/RideRecorder.h"

#include <QThread>
#include <QThreadPool>

#include <exception>
#include <filesystem>
#include <utility>

namespace tarvik {

namespace {

// Carries the job's results back. Failures travel as text so that logging happens after the await,
// not on the pool thread.
struct Digested {
    std::vector<std::pair<std::string, RideInsightsLoader::Digest>> digests;
    std::vector<std::string> failures; // descriptions of recordings that could not be read
};

} // namespace

BackgroundRunner RideInsightsTask::utilityRunner()
{
    return [](std::function<void()> job) {
        QThreadPool::globalInstance()->start([job = std::move(job)] {
            QThread* thread = QThread::currentThread();
            // Pool threads are reused, so the old priority has to be put back for the next job.
            const auto before = thread->priority();
            thread->setPriority(QThread::LowestPriority);
            job();
            // Qt doesn't accept InheritPriority in setPriority, so it is replaced by normal.
            thread->setPriority(before == QThread::InheritPriority ? QThread::NormalPriority : before);
        });
    };
}

QCoro::Task<RideInsights> RideInsightsTask::load(std::shared_ptr<const CompletedRide> shared, RideAnalysis analysis,
                                                 std::shared_ptr<RideHistoryRepository> history, Options options)
{
    // Stays valid across the await because the coroutine holds its own shared pointer.
    const CompletedRide& ride = *shared;
    const BackgroundRunner runner = options.runner ? options.runner : utilityRunner();
    const Log log = options.log ? options.log : Log([](const std::string& line) {
        SupportLog::shared().note(SupportLog::Area::ride, line);
    });
    const Calendar calendar = options.calendar ? *options.calendar : RideAnalysisLocale::calendar();
    const auto failed = [&](const char* step, const std::string& description) {
        log(std::string(step) + " failed: " + description);
    };

    std::vector<RideSummary> summaries;
    // Without a history, or when listing fails, the summaries stay empty and the load still ends
    // in assemble.
    if (history) {
        try {
            summaries = history->listSummaries();
        } catch (const std::exception& error) {
            failed("insights: list history", describe(error));
        }
    }
    const auto selection = RideInsightsLoader::select(ride.summary, analysis.ftp, summaries);

    std::vector<std::pair<std::string, std::filesystem::path>> locations;
    if (history) {
        for (const auto& id : selection.needed) {
            try {
                if (auto url = history->dataURL(id))
                    locations.emplace_back(id, std::move(*url));
            } catch (const std::exception& error) {
                failed("insights: recording url", describe(error));
            }
        }
    }

    if (!locations.empty()) {
        const std::optional<int> ftp = analysis.ftp;
        // The job captures copies of the locations and FTP only, so it touches neither the history
        // store nor this coroutine's variables.
        auto reading = inBackground(runner, [locations, ftp] {
            Digested out;
            for (const auto& [id, url] : locations) {
                // Caught per recording, so one unreadable file doesn't cost the others their
                // digests.
                try {
                    const auto contents = RideRecorder::read(url);
                    out.digests.emplace_back(id, RideInsightsLoader::digest(contents.records, ftp));
                } catch (const std::exception& error) {
                    out.failures.push_back(describe(error));
                }
            }
            return out;
        });
        Digested digested;
        try {
            // Catches a failure of the job as a whole; no digests arrive then, and the pass over
            // the store below still runs.
            digested = co_await reading;
        } catch (const std::exception& error) {
            digested.failures.push_back(describe(error));
        }
        for (const auto& description : digested.failures)
            failed("insights: read recording", description);
        // The key includes the FTP because the digest is computed with it: the same ride under
        // another FTP needs its own entry.
        for (auto& [id, digest] : digested.digests)
            RideInsightsLoader::store(RideInsightsLoader::digestKey(id, analysis.ftp), std::move(digest));
    }

    if (history) {
        for (const auto& id : selection.needed) {
            const auto key = RideInsightsLoader::digestKey(id, analysis.ftp);
            // Only rides without a digest so far go on to the store. If three are needed, one has
            // no file and one file fails to read, those two are tried here.
            if (RideInsightsLoader::cached(key))
                continue;
            try {
                if (const auto stored = history->ride(id))
                    RideInsightsLoader::store(key, RideInsightsLoader::digest(stored->records, analysis.ftp));
            } catch (const std::exception& error) {
                failed("insights: read ride", describe(error));
            }
        }
    }
    co_return RideInsightsLoader::assemble(ride, analysis, selection, calendar);
}

} // namespace tarvik
