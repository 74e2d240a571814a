// The events page with 1,500 rides ahead, in the real main window offscreen on virtual time: the
// rider opening the section (the shelves built and the cards made), and one tick of the page's
// clock while it shows (what the page does each second when nothing but the clock moves).
#include "Home/DesktopHomeLogic.h"
#include "ShellFixture.h"

#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "events/DeskEvent.h"
#include "events/store/DeskSocial.h"
#include "foundation/InMemoryKeyValueStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

constexpr int rides = 1500;

// Ana, onboarded and signed in, with the home on screen and the lists holding `rides` group rides,
// one every ten minutes from an hour ahead, the first two she goes to.
class EventsPage {
public:
    EventsPage()
    {
        auto store = std::make_shared<InMemoryKeyValueStore>();
        store->write(AppModel::onboardingCompletedKey, "true");
        accounts.stores["ana"] = store;
        auto& riders = accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(riders);
        main->settle();
        // The launch's own due work first, so that moving the clock later runs only the page's.
        accounts.scheduler->runDue();
        model = accounts.model();
        model->setPhase(AppModelPhase::ready);
        main->settle();
        home = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
        std::vector<DeskEvent> events;
        for (int i = 0; i < rides; ++i) {
            DeskEvent e;
            e.id = "e" + std::to_string(i);
            e.title = "Harbour Loop " + e.id;
            e.kind = i % 3 == 0 ? DeskEvent::Kind::workoutTogether : DeskEvent::Kind::groupRide;
            e.startsAt = accounts.scheduler->now().addingSeconds(3600 + i * 600.0);
            e.minutes = 45;
            e.routeID = DeskCourses::defaultRouteID;
            e.host = DeskEvent::Host::rider("Lena Voss", "LV");
            e.going = 12;
            e.isGoing = i < 2;
            e.about = "Easy first hour, then **tempo** to the harbour.";
            events.push_back(std::move(e));
        }
        home->social()->fill(events, {});
        main->settle();
    }
    void show(DesktopSection section)
    {
        home->shell()->select(section);
        main->settle();
    }

    TestAccounts accounts;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopHomeLogic* home = nullptr;
};

// Made once and never torn down: the application object outlives the benchmarks, not the
// process's static objects.
EventsPage& page()
{
    static EventsPage* made = new EventsPage;
    return *made;
}

void BM_OpenEventsPage(benchmark::State& state)
{
    EventsPage& events = page();
    for (auto _ : state) {
        events.show(DesktopSection::events);
        state.PauseTiming();
        events.show(DesktopSection::history);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEventsPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EventsPageTick(benchmark::State& state)
{
    EventsPage& events = page();
    events.show(DesktopSection::events);
    for (auto _ : state) {
        events.accounts.scheduler->advance(1.0);
        events.main->settle();
    }
    events.show(DesktopSection::history);
}
BENCHMARK(BM_EventsPageTick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace tarvik::testing

int main(int argc, char** argv)
{
    // Offscreen, with the app's test stand-ins and folders of its own, as the view tests run.
    static QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("TARVIK_TEST_RUN", "1");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("TARVIK_INFO_JSON", TARVIK_BENCH_INFO_JSON);
    tarvik::testing::shellApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
