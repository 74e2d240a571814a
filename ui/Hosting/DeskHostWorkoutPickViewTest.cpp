// The workout pick of the hosting wizard as the host sees it: the invitation, the picker over the
// hostable workouts of the library with its search focused, a pick reported with the ride length
// it gives and closing the picker, the chosen workout shown with "Change", and the picker's empty
// texts. Offscreen, grabbed in both looks.

#include "DeskHostWorkoutPickerLogic.h"
#include "KitFixture.h"
#include "Testing/TestAccounts.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

const char* pickBody = R"(
import QtQuick.Controls
import Tarvik.Hosting
Rectangle {
    id: root
    property string name: ""
    property string line: ""
    property string zwo: ""
    property string pickedID: ""
    property int minutes: 0
    width: 640; height: 540
    color: Desk.dayCard
    DeskHostWorkoutPick {
        id: pick
        objectName: "pick"
        x: 20; y: 20
        width: 600
        ftp: 250
        workoutName: root.name
        workoutLine: root.line
        workoutZwo: root.zwo
        onPicked: (id, name, minutes) => {
            const shown = pick.picker.box(id)
            root.pickedID = id
            root.minutes = minutes
            root.name = shown.name
            root.line = shown.line
            root.zwo = shown.zwo
        }
    }
})";

CatalogWorkout item(std::string id, std::string name, double seconds, double power = 0.85)
{
    return CatalogWorkout::builtIn(std::move(id), Workout {std::move(name), std::nullopt, std::nullopt, {WorkoutBlock::steady(600, 0.55), WorkoutBlock::steady(seconds - 900, power), WorkoutBlock::steady(300, 0.5)}});
}

class DeskHostWorkoutPickView : public ::testing::Test {
protected:
    void SetUp() override { testAccountsApplication(); }
    void open(std::vector<CatalogWorkout> library, bool dark = false)
    {
        view.reset();
        view = std::make_unique<KitView>();
        view->appearance().setChoice(dark ? "dark" : "light");
        ASSERT_TRUE(view->load(pickBody, {640, 540}));
        logic()->setWorkouts(std::move(library));
        view->settle();
    }
    DeskHostWorkoutPickerLogic* logic() const
    {
        return view->item("pick")->property("picker").value<DeskHostWorkoutPickerLogic*>();
    }
    // Items of the open popup live in the window's overlay, outside the view's root.
    QQuickItem* shown(const char* name) const
    {
        for (QQuickItem* item : KitView::items(view->window()->contentItem(), name)) {
            bool visible = true;
            for (QQuickItem* at = item; at; at = at->parentItem())
                visible = visible && at->isVisible();
            if (visible)
                return item;
        }
        return nullptr;
    }
    QStringList rows() const
    {
        QStringList out;
        for (QQuickItem* item : KitView::items(view->window()->contentItem(), "hostWorkoutRowName"))
            if (item->isVisible())
                out << item->property("text").toString();
        return out;
    }
    // Keeps a picture of the window (the open picker included) in the test output.
    void keep(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
        QDir().mkpath(folder);
        view->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    QString text(const char* name) const
    {
        QQuickItem* item = shown(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }

    std::unique_ptr<KitView> view;
    const std::vector<CatalogWorkout> library {
        item("ss", "Sweet Spot Builder", 3600),
        item("vo2", "VO2 Ladders", 45 * 60 + 1, 1.1),
        item("tiny", "Sweet Spot Tiny", 14 * 60),
        item("twin", "Sweet Spot Builder", 5400, 0.8),
        item("tempo", "Tempo Hour", 3900, 0.78),
    };
};

TEST_F(DeskHostWorkoutPickView, TheHostChoosesAWorkoutFromTheSearchablePicker)
{
    for (const bool dark : {false, true}) {
        open(library, dark);
        EXPECT_EQ(text("hostWorkoutPickInvite"), "Pick the workout everyone rides, each in ERG at their own FTP.");
        ASSERT_TRUE(shown("hostWorkoutChoose"));
        EXPECT_FALSE(shown("hostWorkoutChange"));
        keep(dark ? "host-workout-pick-empty-dark" : "host-workout-pick-empty-light");

        view->click(shown("hostWorkoutChoose"));
        view->settle();
        ASSERT_TRUE(shown("hostWorkoutPicker"));
        EXPECT_TRUE(view->item("pick")->property("choosing").toBool());
        // Hostable workouts in library order; the 14-minute one is not offered.
        EXPECT_EQ(rows(), (QStringList {"Sweet Spot Builder", "VO2 Ladders", "Sweet Spot Builder", "Tempo Hour"}));
        EXPECT_TRUE(text("hostWorkoutRowMeta").startsWith(QString::fromUtf8("1h 00m  ·  "))) << text("hostWorkoutRowMeta").toStdString();
        EXPECT_TRUE(text("hostWorkoutRowMeta").endsWith(" TSS"));
        // The search field has the focus: typing narrows the list at once.
        EXPECT_TRUE(shown("hostWorkoutSearch")->property("focused").toBool());
        for (const char c : std::string("spot"))
            QTest::keyClick(view->window(), c);
        view->settle();
        EXPECT_EQ(logic()->query(), "spot");
        EXPECT_EQ(rows(), (QStringList {"Sweet Spot Builder", "Sweet Spot Builder"}));
        keep(dark ? "host-workout-picker-dark" : "host-workout-picker-light");

        // A pick reports the workout and the length it gives, and closes the picker.
        view->click(shown("hostWorkoutRow.twin"));
        view->settle();
        EXPECT_EQ(view->root()->property("pickedID").toString(), "twin");
        EXPECT_EQ(view->root()->property("minutes").toInt(), 90);
        EXPECT_FALSE(view->item("pick")->property("choosing").toBool());
        EXPECT_FALSE(shown("hostWorkoutPicker"));
        // The box shows the chosen workout with "Change".
        EXPECT_EQ(text("hostWorkoutPickName"), "Sweet Spot Builder");
        EXPECT_EQ(text("hostWorkoutPickLine"), QString::fromUtf8("1h 30m · Everyone in ERG at their own FTP, kept together"));
        ASSERT_TRUE(shown("hostWorkoutChange"));
        EXPECT_FALSE(shown("hostWorkoutChoose"));
        EXPECT_TRUE(shown("hostWorkoutPickProfile")->property("valid").toBool());
        keep(dark ? "host-workout-pick-chosen-dark" : "host-workout-pick-chosen-light");

        // Opening again starts with an empty search; both workouts of that name show as chosen.
        view->click(shown("hostWorkoutChange"));
        view->settle();
        EXPECT_EQ(logic()->query(), "");
        EXPECT_EQ(rows().size(), 4);
        int filled = 0;
        for (QQuickItem* row : KitView::items(view->window()->contentItem(), "hostWorkoutRow.ss") +
                                   KitView::items(view->window()->contentItem(), "hostWorkoutRow.twin"))
            filled += row->property("color").value<QColor>().alpha() > 0 ? 1 : 0;
        EXPECT_EQ(filled, 2);
        EXPECT_EQ(shown("hostWorkoutRow.vo2")->property("color").value<QColor>().alpha(), 0);
        // Escape closes it and changes nothing.
        view->key(Qt::Key_Escape);
        view->settle();
        EXPECT_FALSE(shown("hostWorkoutPicker"));
        EXPECT_EQ(view->root()->property("pickedID").toString(), "twin");
        EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
    }
}

TEST_F(DeskHostWorkoutPickView, AnEmptyPickerSaysWhetherTheLibraryIsLoadingOrNothingMatches)
{
    open({});
    view->click(shown("hostWorkoutChoose"));
    view->settle();
    EXPECT_EQ(text("hostWorkoutEmpty"), "Your library is still loading.");
    EXPECT_FALSE(shown("hostWorkoutList"));
    logic()->setQuery(QStringLiteral("anything"));
    view->settle();
    EXPECT_EQ(text("hostWorkoutEmpty"), "Your library is still loading.");

    logic()->setWorkouts(library);
    view->settle();
    EXPECT_EQ(text("hostWorkoutEmpty"), "No workout matches.");
    logic()->setQuery(QStringLiteral("tiny"));
    view->settle();
    EXPECT_EQ(text("hostWorkoutEmpty"), "No workout matches.");
    logic()->setQuery(QString());
    view->settle();
    EXPECT_FALSE(shown("hostWorkoutEmpty"));
    EXPECT_EQ(rows().size(), 4);
}

} // namespace
} // namespace tarvik::testing
