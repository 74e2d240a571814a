// A rider without a mouse picks a library workout through the filter menus in the real main
// window over the local backend: Tab, Space, Return and the arrows alone, or the assistive press
// alone, from the library's pills to the workout's preview and on to its ride.

#include "JourneyFixture.h"

#include "Testing/PressReach.h"
#include "library/page/DeskLibraryPageModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <algorithm>
#include <QTest>

#include <functional>

namespace tarvik::testing {
namespace {

class KeyboardLibraryJourney : public LocalBackendHomeTest {
protected:
    // Ana's own workouts hold a 40-minute tempo and an hour's endurance ride as her window opens.
    void SetUp() override
    {
        accounts.adjustEnvironment = [](AppEnvironment& environment) {
            Workout tempo;
            tempo.name = "Tempo forty";
            tempo.blocks = {WorkoutBlock::steady(2400, 0.8)};
            Workout endurance;
            endurance.name = "Endurance hour";
            endurance.blocks = {WorkoutBlock::steady(3600, 0.65)};
            environment.userWorkouts->save(tempo, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(800000000));
            environment.userWorkouts->save(endurance, std::nullopt, WorkoutVisibility::private_, std::nullopt, Date(800000060));
        };
        LocalBackendHomeTest::SetUp();
    }
    QQuickWindow* window() const { return main->window(); }
    QQuickItem* focused() const { return window()->activeFocusItem(); }
    // The shown item of that name anywhere in the window, menus included (names in any letters).
    QQuickItem* named(const QString& name) const
    {
        QQuickItem* found = nullptr;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            if (!at->isVisible())
                return;
            if (!found && at->objectName() == name)
                found = at;
            for (QQuickItem* child : at->childItems())
                look(child);
        };
        look(window()->contentItem());
        return found;
    }
    // Whether the keys stand on the named item or a control inside it (a kit button's frame).
    bool keyedOn(const QString& name) const
    {
        QQuickItem* item = named(name);
        return item && focused() && (item == focused() || item->isAncestorOf(focused()));
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), static_cast<Qt::Key>(code), modifiers);
        main->settle();
    }
    bool stepTo(const QString& name, int code)
    {
        for (int i = 0; i < 150 && !keyedOn(name); ++i)
            key(code);
        return keyedOn(name);
    }
    // The control that takes the press: the item or the first control inside it.
    static QQuickItem* control(QQuickItem* item)
    {
        if (!item || item->inherits("QQuickAbstractButton"))
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* inner = control(child))
                return inner;
        return nullptr;
    }
    void press(const QString& name)
    {
        QQuickItem* item = control(named(name));
        ASSERT_NE(item, nullptr) << name.toStdString();
        ASSERT_TRUE(PressReach::press(item)) << name.toStdString();
        main->settle();
    }
    // The first card the library shows of a workout the filters leave (the Today row shows others).
    QString firstCard(const DeskLibraryPageModel& page) const
    {
        QStringList left;
        for (const auto& match : page.matches())
            left << QString::fromStdString(match.item().id);
        QString card;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            if (!at->isVisible())
                return;
            const QString name = at->objectName();
            if (card.isEmpty() && name.startsWith(u"workoutCard.") && at->inherits("QQuickAbstractButton") && std::any_of(left.begin(), left.end(), [&](const QString& id) { return name.endsWith(id); }))
                card = name;
            for (QQuickItem* child : at->childItems())
                look(child);
        };
        look(window()->contentItem());
        return card;
    }
};

TEST_F(KeyboardLibraryJourney, AWorkoutIsPickedThroughTheFilterMenusByTheKeysOrByAssistivePresses)
{
    DeskLibraryPageModel& page = *logic->library()->page();
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "assistive");
        page.setLength(0, 180);
        page.clearEfforts();
        main->settle();
        if (keys) {
            window()->requestActivate();
            ASSERT_TRUE(stepTo(QStringLiteral("lengthPill"), Qt::Key_Tab));
            key(Qt::Key_Space);
            ASSERT_EQ(page.menu(), QStringLiteral("length"));
            ASSERT_TRUE(stepTo(QStringLiteral("lengthRow.30\u201345 min"), Qt::Key_Down));
            key(Qt::Key_Return);
            EXPECT_TRUE(keyedOn(QStringLiteral("lengthPill"))) << "the pill has the keys back";
            ASSERT_TRUE(stepTo(QStringLiteral("effortPill"), Qt::Key_Tab));
            key(Qt::Key_Return);
            ASSERT_EQ(page.menu(), QStringLiteral("effort"));
            ASSERT_TRUE(stepTo(QStringLiteral("effortRow.moderate"), Qt::Key_Down));
            key(Qt::Key_Space);
            key(Qt::Key_Escape);
        } else {
            press(QStringLiteral("lengthPill"));
            ASSERT_EQ(page.menu(), QStringLiteral("length"));
            press(QStringLiteral("lengthRow.30\u201345 min"));
            press(QStringLiteral("effortPill"));
            ASSERT_EQ(page.menu(), QStringLiteral("effort"));
            press(QStringLiteral("effortRow.moderate"));
            page.setMenu(QString());
            main->settle();
        }
        EXPECT_EQ(page.menu(), QString());
        EXPECT_EQ(page.lengthValue(), QStringLiteral("30\u201345 min"));
        EXPECT_TRUE(page.effortSet());

        const QString card = firstCard(page);
        ASSERT_FALSE(card.isEmpty()) << "a workout is left to pick";
        if (keys) {
            ASSERT_TRUE(stepTo(card, Qt::Key_Tab));
            key(Qt::Key_Return);
        } else {
            press(card);
        }
        ASSERT_TRUE(page.previewOpen());
        EXPECT_EQ(QStringLiteral("workoutCard.") + page.preview().id, card);
        if (keys) {
            ASSERT_TRUE(stepTo(QStringLiteral("sheetStart"), Qt::Key_Tab));
            grabBoth(QStringLiteral("keyboard-library-sheet"));
            key(Qt::Key_Return);
        } else {
            press(QStringLiteral("sheetStart"));
        }
        EXPECT_TRUE(logic->shell()->hasCourseStep()) << "the picked workout goes on to its course";
        logic->shell()->select(DesktopSection::library);
        main->settle();
    }
}

} // namespace
} // namespace tarvik::testing
