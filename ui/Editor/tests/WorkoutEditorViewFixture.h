/*
 * Loads the editor page into a test window over an in-memory store and drives it with simulated
 * input. open() builds the session, then the page model, then the view, and TearDown releases the
 * view before the model it shows. Saves pass from the session through a wrapper that can be made
 * to fail and end in the store that the tests read back. The input helpers settle the view before
 * they return, so a test can check the result at once; a save also needs settleSave(), which runs
 * the manual clock.
 */
#pragma once

// The workout editor page offscreen over a real session and the rider's own workouts store, with
// the keys, the mouse and pictures of it.

#include "Design/KitColor.h"
#include "KitFixture.h"
#include "ManualAnimationClock.h"

#include "design/Desk.h"
#include "editor/page/DeskEditorPageModel.h"
#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "library/LocalUserWorkoutsRepository.h"

#include <QDir>
#include <functional>
#include <QSignalSpy>
#include <QTest>

namespace tarvik {

// The Loader stays inactive until `page` is set, so the editor is not built over a null page. The
// modal layer comes after it and is therefore stacked above it.
inline const char* const hostBody = R"(
import Tarvik.Editor
import Tarvik.RideScreen
Item {
    id: host
    objectName: "editorHost"
    property QtObject page: null
    property int savedCount: 0
    property int closedCount: 0
    property int backCount: 0
    width: 1512
    height: 900
    Loader {
        anchors.fill: parent
        active: host.page !== null
        sourceComponent: DesktopWorkoutEditor {
            page: host.page
            modal: centre
            onSaved: host.savedCount += 1
            onClosed: host.closedCount += 1
            onBack: host.backCount += 1
        }
    }
    DeskModalCenter { id: centre }
    DeskModalLayer { anchors.fill: parent; center: centre }
}
)";

// The rider's store of created workouts, made to refuse saves on demand.
class RefusingWorkouts final : public UserWorkoutsRepository {
public:
    explicit RefusingWorkouts(std::shared_ptr<UserWorkoutsRepository> store) : store(std::move(store)) {}
    std::vector<CatalogWorkout> load() const override { return store->load(); }
    std::string save(const Workout& workout, std::optional<std::string> id, WorkoutVisibility visibility,
                     std::optional<std::string> remoteId, Date now) const override
    {
        // Thrown before the wrapped store is called, so a refused save leaves nothing behind in
        // it.
        if (refuse)
            throw MessageError("The disk is full.");
        return store->save(workout, std::move(id), visibility, std::move(remoteId), now);
    }
    void remove(const std::string& id) const override { store->remove(id); }
    bool refuse = false;

private:
    std::shared_ptr<UserWorkoutsRepository> store;
};

class WorkoutEditorViewTest : public ::testing::Test {
protected:
    void SetUp() override { testing::kitApplication(); }
    void TearDown() override
    {
        // A test that resets the view itself has to check the warnings first, since they go with
        // it.
        if (view) {
            EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
        }
        view.reset();
        page.reset();
    }
    // Tests that step animation frames pass `motion`; KitView takes the opposite flag.
    void open(WorkoutEditorRequest request = {}, bool dark = false, bool motion = false)
    {
        session = std::make_shared<WorkoutEditorSession>(workouts, nullptr, std::nullopt, request, clock);
        page = std::make_unique<DeskEditorPageModel>(session, 250, TrainingZoneSet::power(250, Date()));
        view = std::make_unique<testing::KitView>(!motion);
        view->appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view->load(QString::fromUtf8(hostBody), {1512, 900});
        ASSERT_TRUE(root);
        // The host declares `page` as QtObject, so the variant carries a plain QObject pointer.
        // Setting it switches the Loader on.
        root->setProperty("page", QVariant::fromValue(static_cast<QObject*>(page.get())));
        view->settle();
    }
    void look(bool dark)
    {
        view->appearance().setChoice(dark ? "dark" : "light");
        view->settle();
    }
    // Null means absent or merely hidden; the two are not told apart.
    QQuickItem* find(const char* name) const
    {
        for (QQuickItem* item : testing::KitView::items(view->window()->contentItem(), name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    QList<QQuickItem*> all(const char* name) const
    {
        QList<QQuickItem*> shown;
        for (QQuickItem* item : testing::KitView::items(view->window()->contentItem(), name))
            if (item->isVisible())
                shown.append(item);
        return shown;
    }
    QString text(const char* name) const
    {
        QQuickItem* item = find(name);
        // The marker keeps a missing item from passing for one whose text is empty.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    bool enabled(const char* name) const
    {
        QQuickItem* item = find(name);
        return item && item->isEnabled();
    }
    int count(const char* name) const { return view->root()->property(name).toInt(); }
    void keep(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Ends in the light look whichever look was set before.
    void keepBoth(const QString& name)
    {
        look(false);
        keep(name + "-light");
        look(true);
        keep(name + "-dark");
        look(false);
    }
    void tap(QQuickItem* item, QPointF at = {-1, -1})
    {
        ASSERT_TRUE(item);
        const QPointF point = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        // The pointer arrives before it presses: for a click at (20, 10) it first moves to (19,
        // 9).
        view->move(item, point - QPointF(1, 1));
        view->click(item, point);
        view->settle();
    }
    void type(const QString& text)
    {
        // toLatin1() gives 0 for a character outside Latin-1, so the text has to stay within that
        // set.
        for (const QChar c : text)
            QTest::keyClick(view->window(), c.toLatin1());
        view->settle();
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        view->key(k, modifiers);
        view->settle();
    }
    // A press-drag-release of the mouse from one point of an item by (dx, dy) in small steps.
    void drag(QQuickItem* item, QPointF from, QPointF by)
    {
        ASSERT_TRUE(item);
        // Fixed in scene coordinates, so the path stays straight even when the dragged item moves
        // along.
        const QPointF start = item->mapToScene(from);
        view->move(view->window()->contentItem(), start - QPointF(1, 0));
        view->press(view->window()->contentItem(), start);
        // A drag by 160 points goes 20 at a time, so the page sees a movement and not one jump.
        for (int step = 1; step <= 8; ++step)
            view->move(view->window()->contentItem(), start + by * (step / 8.0));
        view->release(view->window()->contentItem(), start + by);
        view->settle();
    }
    // Lets a started save run to its end (its awaits resume on the event loop).
    void settleSave()
    {
        // Work that resumes in settle() can put more work on the clock, hence several rounds.
        for (int i = 0; i < 5; ++i) {
            clock->runDue();
            view->settle();
        }
    }
    // Throws for an index that has no block, so tests assert the size first.
    const BlockDraft& draft(int i = 0) const { return session->drafts().at(static_cast<std::size_t>(i)); }

    // Declared before the store, which takes it in its initialiser.
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<LocalUserWorkoutsRepository> store =
        std::make_shared<LocalUserWorkoutsRepository>(std::make_shared<InMemoryKeyValueStore>(), clock);
    std::shared_ptr<RefusingWorkouts> workouts = std::make_shared<RefusingWorkouts>(store);
    std::shared_ptr<WorkoutEditorSession> session;
    std::unique_ptr<DeskEditorPageModel> page;
    // Declared after the page, so it is also destroyed first if TearDown has not released it.
    std::unique_ptr<testing::KitView> view;
};

} // namespace tarvik
