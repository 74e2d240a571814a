// The coach widgets of the ride summary page (debrief, getting fitter, FTP suggestion) for a
// workout ride, a free ride and an FTP test, offscreen: what the rider reads, what pointing at
// a claim lights on the page, and what the suggestion's buttons do; grabbed in both looks.

#include "RideSummaryLook.h"

#include "DeskAnalytics.h"
#include "ride/page/qt/RidePageFocus.h"

namespace tarvik::testing {
namespace {

// Builds a history of one ride a week that ends on the date the fixture gives its own ride. Entry
// i is dated 7 × 86400 × (size − 1 − i) seconds before 1,700,000,000, so four heart rates land 21,
// 14, 7 and 0 days back and have to be passed oldest first.
RideRepeats repeatsOf(const std::vector<int>& bpm, int target = 250)
{
    RideRepeats r;
    r.targetWatts = target;
    for (std::size_t i = 0; i < bpm.size(); ++i)
        r.repeats.push_back({"ride-" + std::to_string(i), Date::fromUnix(1'700'000'000 - 7 * 86400.0 * static_cast<double>(bpm.size() - 1 - i)), bpm[i]});
    return r;
}

// Feeds hand-made insights to a real page host, so a test decides exactly what the coach has to
// say. A test calls summarise(), then setInsights(), then settle() before it looks anything up.
// FTP saves and button taps are collected in saved and taps for the test to compare.
class RideCoachViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        // Dates become short labels that do not depend on locale or time zone: the day number
        // since 1970, modulo 100. The stored ride at 1,700,000,000 falls on day 19675 and would
        // read "day 75".
        RideDebrief::setDateTextProvider([](Date d) { return "day " + std::to_string(static_cast<long long>(d.unixSeconds()) / 86400 % 100); });
        DeskAnalytics::setTapSink([this](const std::string& id) { taps.push_back(id); });
    }
    void TearDown() override
    {
        // Both hooks are static and the tap sink captures this fixture, so they are reset here; a
        // tap reported later would otherwise write into a destroyed vector.
        DeskAnalytics::setTapSink(nullptr);
        RideDebrief::setDateTextProvider({});
    }

    // Stores the ride (unless it is stored already) and opens its summary page on a new host.
    void summarise(const std::string& file, const std::string& name, bool store = true)
    {
        if (store)
            folder.store(name, ride_page_fixture::recorded(file, Date::fromUnix(1'700'000'000)), false);
        RidePageHost::Services s;
        // The history folder and the settings belong to the fixture, not to the host, so a second
        // host opened in the same test works on what the first one left there.
        s.history = folder.history;
        s.settings = settings;
        s.powerZones = TrainingZoneSet::power(280, Date(0));
        s.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
        s.weightKG = 72.5;
        s.beta = true;
        s.saveFTP = [this](int watts) { saved.push_back(watts); };
        auto next = std::make_unique<RidePageHost>(s);
        // A failed ASSERT returns from summarise() only, not from the calling test, and leaves the
        // previous host in place.
        ASSERT_TRUE(next->open(QString::fromStdString(name)));
        next->setStatus(true);
        // The context property has to exist before load(), because the QML binds its host to
        // pageHost while the page is being created.
        view.engine().rootContext()->setContextProperty("pageHost", next.get());
        view.load(QStringLiteral("import Tarvik.RidePage\nDesktopRideSummary { width: 1500; height: 1400; host: pageHost;"
                                 " isSaved: true; isSimulation: false }"),
                  {1500, 1400});
        // The page that was shown before goes only once the view no longer draws from it.
        host = std::move(next);
        view.settle();
    }
    // What the ride's history adds: three repeats, an FTP suggestion and a three-claim debrief
    // over the ride's own intervals.
    RideInsights insights() const
    {
        // Reads the intervals from the open host, so summarise() must have run before this is
        // called.
        RideInsights in;
        in.repeats = repeatsOf({150, 146, 143, 141});
        in.ftp = RideFTPSuggestion {250, 257, repeatsOf({152, 147, 141}), 3.25};
        RideDebrief d;
        d.basis = "From 4 repeats of this workout";
        d.claims.push_back({1, "Same 250 W reps at 141 bpm,", "9 bpm lower than on day 0", ".", *in.repeats});
        const auto intervals = host->ctx()->analysis.intervals();
        if (!intervals.empty())
            d.claims.push_back({2, "", "Interval 1 faded", "in its last minute.", RideDebrief::Fade {intervals.front(), 270, 88}});
        // The number follows the claims already added: 3 when the ride has intervals and the fade
        // claim went in, 2 when it has none. The tests that look for card 3 rely on the first
        // case.
        d.claims.push_back({static_cast<int>(d.claims.size()) + 1, "Heart rate", "drifted 4.3%", "against power.", 4.25});
        in.debrief = d;
        return in;
    }
    QQuickItem* shown(const char* name) const { return look.shown(name); }
    QString text(const char* name) const { return look.text(name); }
    QStringList texts(const char* name) const { return look.texts(name); }
    void scrollTo(QQuickItem* item) { look.scrollTo(item, 12); }
    void grabBoth(const QString& name) { look.grabBoth(name); }
    void hover(QQuickItem* item)
    {
        // The pointer is sent to the item's centre in scene coordinates, so the item has to lie
        // inside the window, scrolled there if need be.
        QTest::mouseMove(view.window(), item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        view.settle();
    }

    ride_page_fixture::HistoryFolder folder;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    // Members are destroyed in reverse order, so the view declared further down goes before this
    // host and its QML does not outlive the object it is bound to.
    std::unique_ptr<RidePageHost> host;
    std::vector<int> saved;
    std::vector<std::string> taps;
    KitView view;
    RideSummaryLook look {view};
};

TEST_F(RideCoachViewTest, AWorkoutRideShowsTheCoachOnceItsHistoryArrives)
{
    summarise("threshold-5x5.csv", "threshold");
    // Before the insights load there is nothing to coach on.
    EXPECT_EQ(shown("ride.debrief"), nullptr);
    EXPECT_EQ(shown("ride.gettingFitter"), nullptr);
    EXPECT_EQ(shown("ride.ftpSuggestion"), nullptr);

    host->setInsights(insights());
    view.settle();
    ASSERT_NE(shown("ride.debrief"), nullptr);
    EXPECT_EQ(text("ride.debriefBasis"), "From 4 repeats of this workout");
    EXPECT_EQ(text("ride.debriefFootnote"), "Read by rules from your power, heart rate and cadence.");
    // The linked phrase is drawn word by word, so its first text is the "9" of "9 bpm lower than
    // on day 0".
    EXPECT_EQ(texts("ride.debriefLink").first(), "9");
    // The last word of the phrase carries the claim number and the closing full stop with it: "0",
    // then claim 1, then "." gives "01.".
    EXPECT_TRUE(texts("ride.debriefLink").contains("01."));
    EXPECT_NE(shown("ride.debriefCard.1"), nullptr);
    EXPECT_NE(shown("ride.debriefCard.3"), nullptr);
    // The drift value 4.25 lies exactly between two tenths and is expected rounded up, which
    // agrees with the 4.3% written in the claim.
    EXPECT_TRUE(texts("ride.debriefFigure").contains("Pw:HR 4.3%"));
    EXPECT_TRUE(texts("ride.debriefFigure").contains("150 \u2192 141 bpm"));
    EXPECT_NE(shown("ride.trendSpark"), nullptr);

    ASSERT_NE(shown("ride.gettingFitter"), nullptr);
    EXPECT_EQ(text("ride.fitterRepeats"), "This workout, last 4 repeats");
    // The change runs from the first repeat to the last, 141 − 150 = −9, written with the true
    // minus sign U+2212 and not a hyphen.
    EXPECT_EQ(shown("ride.fitterChange")->property("number").toString(), "\u22129");
    EXPECT_EQ(texts("ride.fitterDay").last(), "Today");
    EXPECT_EQ(texts("ride.fitterValue"), (QStringList {"150", "146", "143", "141"}));
    // The steps between the repeats are −4, −3 and −2 bpm, so heart rate still falls but by less
    // each time; the sentence quotes the last step, 143 to 141.
    EXPECT_TRUE(text("ride.fitterPace").startsWith("The drop has slowed: \u22122 bpm since "));

    ASSERT_NE(shown("ride.ftpSuggestion"), nullptr);
    EXPECT_EQ(text("ride.ftpCurrent"), "250");
    EXPECT_EQ(shown("ride.ftpProposal")->property("number").toString(), "257");
    EXPECT_EQ(shown("ride.ftpAccept")->property("title").toString(), "Accept 257 W");
    EXPECT_NE(shown("ride.ftpDecoupling"), nullptr);
    EXPECT_EQ(shown("ride.ftpClosing"), nullptr); // the workout page keeps it small
    // The three coach widgets are still being finished: each header wears the Beta tag.
    for (const char* name : {"ride.debrief", "ride.gettingFitter", "ride.ftpSuggestion"}) {
        QQuickItem* tag = nullptr;
        // Tags are searched inside the widget's own header and count only when visible, so a
        // hidden tag item does not pass for a shown one.
        for (auto* header : KitView::items(shown(name), "ride.widgetHeader"))
            for (auto* found : KitView::items(header, "ride.betaTag"))
                if (found->isVisible())
                    tag = found;
        EXPECT_NE(tag, nullptr) << name;
    }

    scrollTo(shown("ride.debrief"));
    grabBoth("summary-coach-workout");

    // Pointing at the trend phrase lights every interval; at the drift card, nothing; leaving
    // clears the page's highlight.
    auto* focus = host->focus();
    hover(shown("ride.debriefLink"));
    ASSERT_TRUE(focus->highlight().has_value());
    EXPECT_EQ(focus->highlight()->size(), host->ctx()->analysis.intervals().size());
    hover(shown("ride.debriefCard.3"));
    EXPECT_FALSE(focus->highlight().has_value());
    hover(shown("ride.debriefCard.2"));
    ASSERT_TRUE(focus->highlight().has_value());
    EXPECT_EQ(focus->highlight()->size(), 1u);
    hover(shown("ride.debriefFootnote"));
    EXPECT_FALSE(focus->highlight().has_value());
}

TEST_F(RideCoachViewTest, AcceptingTheSuggestionSavesTheFTPAndPutsItAway)
{
    summarise("threshold-5x5.csv", "threshold");
    host->setInsights(insights());
    view.settle();
    auto* accept = shown("ride.ftpAccept");
    ASSERT_NE(accept, nullptr);
    scrollTo(accept);
    view.click(accept);
    view.settle();
    // Comparing the whole vectors also proves that one click saves once and reports one tap.
    EXPECT_EQ(saved, (std::vector<int> {257}));
    EXPECT_EQ(taps, (std::vector<std::string> {"coach.accept"}));
    EXPECT_EQ(shown("ride.ftpSuggestion"), nullptr);

    // The same ride opened again keeps it away.
    summarise("threshold-5x5.csv", "threshold", false);
    // The same suggestion is offered again, so its absence comes from the earlier answer and not
    // from missing data. The getting fitter card below shows that the insights did arrive.
    host->setInsights(insights());
    view.settle();
    EXPECT_EQ(shown("ride.ftpSuggestion"), nullptr);
    EXPECT_NE(shown("ride.gettingFitter"), nullptr);
}

TEST_F(RideCoachViewTest, NotNowPutsTheSuggestionAwayWithoutTheFTP)
{
    summarise("threshold-5x5.csv", "threshold");
    host->setInsights(insights());
    view.settle();
    auto* later = shown("ride.ftpNotNow");
    ASSERT_NE(later, nullptr);
    scrollTo(later);
    view.click(later);
    view.settle();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(taps, (std::vector<std::string> {"coach.not_now"}));
    EXPECT_EQ(shown("ride.ftpSuggestion"), nullptr);
}

TEST_F(RideCoachViewTest, AFreeRideShowsTheDebriefOnly)
{
    summarise("free-ride.csv", "free");
    // Neither repeats nor an FTP suggestion are set, and the debrief has no basis text, so the
    // widgets and the line that need them have to stay hidden.
    RideInsights in;
    RideDebrief d;
    d.claims.push_back({1, "Heart rate", "drifted 4.3%", "against power.", 4.25});
    in.debrief = d;
    host->setInsights(in);
    view.settle();
    ASSERT_NE(shown("ride.debrief"), nullptr);
    EXPECT_EQ(shown("ride.debriefBasis"), nullptr);
    // With no full stop directly behind the phrase, the last word carries just the claim number:
    // "4.3%" and claim 1 give "4.3%1".
    EXPECT_EQ(texts("ride.debriefLink"), (QStringList {"drifted", "4.3%1"}));
    EXPECT_EQ(texts("ride.debriefCaption"), (QStringList {"First half of the ride to the second"}));
    EXPECT_EQ(shown("ride.gettingFitter"), nullptr);
    EXPECT_EQ(shown("ride.ftpSuggestion"), nullptr);
    scrollTo(shown("ride.debrief"));
    grabBoth("summary-coach-free");
}

TEST_F(RideCoachViewTest, AnFTPTestShowsTheSuggestionWithItsClosingSentence)
{
    summarise("ramp-test.csv", "ramp");
    host->select("ftpTest");
    RideInsights in;
    // The repeats are at 200 W here, and the missing decoupling value is what keeps the decoupling
    // line off the page.
    in.ftp = RideFTPSuggestion {250, 257, repeatsOf({152, 147, 141}, 200), std::nullopt};
    host->setInsights(in);
    view.settle();
    ASSERT_NE(shown("ride.ftpSuggestion"), nullptr);
    EXPECT_EQ(shown("ride.ftpDecoupling"), nullptr);
    EXPECT_TRUE(text("ride.ftpHeartRate").startsWith("Heart rate on the 200 W reps: 152 \u2192 141 bpm since "));
    // The 206 W scales the reps by the proposed FTP over the current one: 200 × 257 / 250 = 205.6,
    // rounded to 206.
    EXPECT_EQ(text("ride.ftpClosing"),
              "From heart rate at steady power, not a max effort. A ramp test confirms it. Your 200 W reps would be 206 W.");
    scrollTo(shown("ride.ftpSuggestion"));
    grabBoth("summary-coach-ftp-test");
}

} // namespace
} // namespace tarvik::testing
