// Clicks on the popups of the home (a filter's picker, a card's menu, the workout sheet) over
// the real app model, offscreen, with real mouse events through the window: a click on a row
// of a popup, or beside a modal one, reaches nothing of the library beneath it.

#include "Home/DesktopHomeLogic.h"
#include "ShellFixture.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "foundation/SystemClock.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "training/UserDefaultsFTPRepository.h"

#include <QQuickWindow>
#include <QTest>

namespace tarvik::testing {
namespace {

class PopupClickJourneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend.get<localbackend::LocalAccounts>().adopt("t-ana", "ana", "ana@example.com");
        accounts.backend = testing_support::directClient(backend);
        // Ana, onboarded and signed in, with rows of her own workouts in the library.
        auto store = std::make_shared<InMemoryKeyValueStore>();
        store->write(AppModel::onboardingCompletedKey, "true");
        UserDefaultsFTPRepository(store).replace(FTPHistory::empty.recording(230, Date(790000000)));
        LocalUserWorkoutsRepository workouts(store, std::make_shared<SystemClock>());
        for (int i = 0; i < 12; ++i) {
            Workout tempo;
            tempo.name = "Tempo builder " + std::to_string(i + 1);
            tempo.blocks = {WorkoutBlock::steady(300, 0.55), WorkoutBlock::steady(300 + 60 * i, 0.6 + 0.02 * i, 90),
                            WorkoutBlock::steady(300, 0.5)};
            workouts.save(tempo, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(790000000 + i));
        }
        accounts.stores["ana"] = store;
        auto& riders = accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"t-ana", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(riders);
        main->settle();
        ASSERT_TRUE(shows("desktopLibraryView"));
        ASSERT_FALSE(libraryCards().isEmpty());
    }
    void TearDown() override { main.reset(); }

    bool shows(const char* name) const { return main->visibleItem(name) != nullptr; }
    void clickAt(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(main->window(), button, Qt::NoModifier, at.toPoint());
        main->settle();
    }
    static QPointF centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    void closeSheet()
    {
        QTest::keyClick(main->window(), Qt::Key_Escape);
        main->settle();
    }
    // The items on show whose name starts so, in tree order.
    QList<QQuickItem*> shownNamed(const QString& prefix) const
    {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> collect = [&found, &collect, &prefix](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (!child->isVisible() || child->opacity() <= 0)
                    continue;
                if (child->objectName().startsWith(prefix))
                    found << child;
                collect(child);
            }
        };
        collect(main->window()->contentItem());
        return found;
    }
    // The popup's own item (in the window's overlay) that shows that item.
    static QQuickItem* popupItemOf(QQuickItem* item)
    {
        for (QQuickItem* at = item; at && at->parentItem(); at = at->parentItem()) {
            if (at->parentItem()->inherits("QQuickOverlay"))
                return at;
        }
        return nullptr;
    }
    // The library's workout cards on show.
    QList<QQuickItem*> libraryCards() const
    {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> collect = [&found, &collect](QQuickItem* under) {
            for (auto* child : under->childItems()) {
                if (child->objectName().startsWith(QStringLiteral("workoutCard.")) && child->isVisible())
                    found << child;
                collect(child);
            }
        };
        if (QQuickItem* library = main->item("desktopLibraryView"))
            collect(library);
        return found;
    }
    // The workout card under that point of the window, if any.
    QQuickItem* cardAt(QPointF at) const
    {
        for (auto* card : libraryCards()) {
            if (card->contains(card->mapFromScene(at)))
                return card;
        }
        return nullptr;
    }

    localbackend::LocalBackend backend;
    TestAccounts accounts;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
};

// The sort picker drops over the first cards: each of its rows takes its click (the pill then
// names that order) and the card beneath the row does not open its sheet.
TEST_F(PopupClickJourneyTest, ARowOfAPickerReachesNothingBeneathIt)
{
    ASSERT_TRUE(shows("sortPill"));
    main->click(main->visibleItem("sortPill"));
    const int count = static_cast<int>(shownNamed("sortRow.").size());
    ASSERT_GE(count, 2) << "the sort picker shows no rows";

    // Each row over a card twice: once to choose its order (the cards then sort afresh), once
    // more as the order chosen (the cards stay).
    int overCards = 0;
    for (int i = count - 1; i >= 0; --i) {
        for (int time = 0; time < 2; ++time) {
            if (!main->visibleItem("sortPill")->property("isOpen").toBool())
                main->click(main->visibleItem("sortPill"));
            const QList<QQuickItem*> rows = shownNamed("sortRow.");
            ASSERT_EQ(rows.size(), count);
            const QPointF at = centre(rows[i]);
            if (!cardAt(at))
                break;
            overCards += time;
            const QString title = rows[i]->property("title").toString();
            clickAt(at);
            EXPECT_FALSE(shows("workoutSheet")) << "the card beneath \"" << title.toStdString() << "\" opened its sheet";
            EXPECT_EQ(main->visibleItem("sortPill")->property("value").toString(), title) << "the row took no click";
            if (shows("workoutSheet"))
                closeSheet();
        }
    }
    EXPECT_GE(overCards, 2) << "too few rows of the picker stand over a card";

    // A press on the pill closes its menu; a press beside the menu, over a card, only closes it.
    if (!main->visibleItem("sortPill")->property("isOpen").toBool())
        main->click(main->visibleItem("sortPill"));
    ASSERT_TRUE(main->visibleItem("sortPill")->property("isOpen").toBool());
    main->click(main->visibleItem("sortPill"));
    EXPECT_FALSE(main->visibleItem("sortPill")->property("isOpen").toBool()) << "the pill did not close its menu";
    main->click(main->visibleItem("sortPill"));
    ASSERT_TRUE(main->visibleItem("sortPill")->property("isOpen").toBool());
    const QList<QQuickItem*> cards = libraryCards();
    clickAt(centre(cards.front()));
    EXPECT_FALSE(main->visibleItem("sortPill")->property("isOpen").toBool()) << "a click beside the menu left it open";
    EXPECT_FALSE(shows("workoutSheet")) << "a click beside the menu opened the card beneath";
}

// A card's menu, opened with the secondary button: a click beside it closes it and opens no
// card beneath; its "Delete" takes the click (the question comes) and the card beneath the row
// does not open its sheet; a click beside that modal question closes it and opens no card either.
TEST_F(PopupClickJourneyTest, AMenuAndItsQuestionLetNoClickThrough)
{
    const QList<QQuickItem*> cards = libraryCards();
    ASSERT_GE(cards.size(), 5);
    QQuickItem* card = cards.front();
    const QPointF menuAt = card->mapToScene(QPointF(card->width() / 2, 12));
    clickAt(menuAt, Qt::RightButton);
    QQuickItem* remove = main->visibleItem("cardDelete");
    ASSERT_NE(remove, nullptr) << "the card's menu did not open";

    // Beside the menu, over another card.
    QQuickItem* menu = popupItemOf(remove);
    ASSERT_NE(menu, nullptr);
    std::optional<QPointF> beside;
    for (auto* under : libraryCards()) {
        const QPointF at = centre(under);
        if (under != card && !menu->contains(menu->mapFromScene(at))) {
            beside = at;
            break;
        }
    }
    ASSERT_TRUE(beside.has_value());
    clickAt(*beside);
    EXPECT_FALSE(shows("cardDelete")) << "a click beside the menu left it open";
    EXPECT_FALSE(shows("workoutSheet")) << "a click beside the menu opened the card beneath";
    if (shows("workoutSheet"))
        closeSheet();

    clickAt(menuAt, Qt::RightButton);
    remove = main->visibleItem("cardDelete");
    ASSERT_NE(remove, nullptr) << "the card's menu did not open again";
    const QPointF onRow = centre(remove);
    ASSERT_NE(cardAt(onRow), nullptr) << "the menu's Delete stands over no card";
    clickAt(onRow);
    EXPECT_FALSE(shows("workoutSheet")) << "the card beneath the menu opened its sheet";
    ASSERT_TRUE(shows("libraryDeleteContent")) << "Delete took no click";

    // Beside the question, over a card.
    QQuickItem* question = main->visibleItem("libraryDeleteContent");
    beside.reset();
    for (auto* under : libraryCards()) {
        const QPointF at = centre(under);
        const QPointF local = question->mapFromScene(at);
        if (local.x() < -40 || local.x() > question->width() + 40 || local.y() < -40 || local.y() > question->height() + 40) {
            beside = at;
            break;
        }
    }
    ASSERT_TRUE(beside.has_value());
    const int before = static_cast<int>(libraryCards().size());
    clickAt(*beside);
    EXPECT_FALSE(shows("libraryDeleteContent")) << "a click beside the question left it open";
    EXPECT_FALSE(shows("workoutSheet")) << "a click beside the question opened the card beneath";
    EXPECT_EQ(libraryCards().size(), before) << "a workout was deleted";
}

// The workout sheet is modal: a click beside it closes it and opens no other card's sheet.
TEST_F(PopupClickJourneyTest, AClickBesideTheWorkoutSheetClosesItAndReachesNothingBeneath)
{
    const QList<QQuickItem*> cards = libraryCards();
    ASSERT_GE(cards.size(), 5);
    main->click(cards[2]);
    QQuickItem* sheet = main->visibleItem("workoutSheet");
    ASSERT_NE(sheet, nullptr);
    std::optional<QPointF> beside;
    for (auto* under : libraryCards()) {
        for (double fx : {0.1, 0.3, 0.5}) {
            const QPointF at = under->mapToScene(QPointF(under->width() * fx, under->height() / 2));
            if (!sheet->contains(sheet->mapFromScene(at)) && at.x() >= 0 && at.y() >= 0 && at.x() < main->window()->width() && at.y() < main->window()->height()) {
                beside = at;
                break;
            }
        }
        if (beside)
            break;
    }
    ASSERT_TRUE(beside.has_value()) << "no card shows beside the sheet";
    clickAt(*beside);
    EXPECT_FALSE(shows("workoutSheet")) << "the sheet stayed, or the card beside it opened its own";
}

// Escape closes a popover of the page or the top bar whatever held the keyboard before it
// opened, and the next click then reaches what it lands on: a card opens its sheet.
TEST_F(PopupClickJourneyTest, AfterEscapeClosesAPopoverTheNextClickLands)
{
    const auto pillOpen = [this](const char* pill) { return [this, pill] { return main->visibleItem(pill)->property("isOpen").toBool(); }; };
    const struct {
        const char* name;
        const char* opener;
        std::function<bool()> open;
    } popovers[] = {
        {"sort picker", "sortPill", pillOpen("sortPill")},
        {"length picker", "lengthPill", pillOpen("lengthPill")},
        {"friends dropdown", "friendsChip", [this] { return shows("friendsCard"); }},
    };
    for (const auto& popover : popovers) {
        SCOPED_TRACE(popover.name);
        ASSERT_TRUE(shows(popover.opener));
        main->click(main->visibleItem(popover.opener));
        ASSERT_TRUE(popover.open()) << "it did not open";
        closeSheet();
        EXPECT_FALSE(popover.open()) << "Escape left it open";
        const QList<QQuickItem*> cards = libraryCards();
        ASSERT_GE(cards.size(), 3);
        clickAt(centre(cards[2]));
        EXPECT_TRUE(shows("workoutSheet")) << "the click after Escape was swallowed";
        if (shows("workoutSheet"))
            closeSheet();
        ASSERT_FALSE(shows("workoutSheet"));
        ASSERT_FALSE(popover.open());
    }
}

} // namespace
} // namespace tarvik::testing
