#include "RideScreenFixture.h"

#include "Controller/DesktopControllerNavigator.h"
#include "ride/start/DeskEndRideQuestion.h"
#include "testing/ManualScheduler.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"

#include <QQmlExpression>
#include <QSignalSpy>

#include <set>

namespace tarvik::testing {
namespace {

// A host that owns the prompt as the ride screen does and counts what the layer asked of it.
const char* endLayerHostBody = R"(Item {
    id: host
    width: 700; height: 600
    property var prompt: null
    property int saves: 0
    property int discards: 0
    property var promptAtSave: "unset"
    Rectangle { anchors.fill: parent; color: "#3a6" }
    MouseArea {
        objectName: "stage"; anchors.fill: parent; hoverEnabled: true
        property int clicks: 0
        onClicked: clicks++
    }
    DeskEndRideLayer {
        anchors.fill: parent
        prompt: host.prompt
        onPromptEdited: next => host.prompt = next
        onSave: { host.saves++; host.promptAtSave = host.prompt }
        onDiscard: host.discards++
    }
})";

QVariant evaluate(QQuickItem* item, const QString& expression)
{
    return QQmlExpression(qmlContext(item), item, expression).evaluate();
}

std::string promptKind(QQuickItem* root)
{
    const QVariant prompt = root->property("prompt");
    return prompt.isNull() ? "none" : prompt.value<DeskEndRideQuestion>().kind().toStdString();
}

class EndRideLayerView : public ::testing::Test {
protected:
    QQuickItem* show(const char* prompt)
    {
        root = view.loadRide(QString::fromLatin1(endLayerHostBody), {700, 600});
        if (!root)
            return nullptr;
        evaluate(root, QString::fromLatin1("prompt = %1").arg(QLatin1String(prompt)));
        view.settle();
        return root;
    }
    std::string text(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item ? item->property("text").toString().toStdString() : "<missing>";
    }
    bool visibleItem(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item && item->isVisible();
    }

    RideView view;
    QQuickItem* root = nullptr;
};

TEST_F(EndRideLayerView, EndPromptShowsItsTextsAndThreeStackedChoices)
{
    ASSERT_TRUE(show("DeskEndRide.end(59, false)"));
    EXPECT_TRUE(view.find("endRideLayer")->isVisible());
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    EXPECT_EQ(text("endRideTitle"), "End ride?");
    EXPECT_EQ(text("endRideMessage"), "0:59 ridden. Saved rides go to History and your connected apps.");
    QQuickItem* save = view.find("endRideChoice_save");
    QQuickItem* keep = view.find("endRideChoice_keepRiding");
    QQuickItem* ask = view.find("endRideChoice_askDiscard");
    ASSERT_TRUE(save && keep && ask);
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(ask->isVisible());
    EXPECT_EQ(save->property("kind").toString().toStdString(), "primary");
    EXPECT_EQ(keep->property("kind").toString().toStdString(), "glass");
    EXPECT_EQ(ask->property("kind").toString().toStdString(), "ghost");
    EXPECT_EQ(ask->property("tap").toString().toStdString(), "ride.discard");
    EXPECT_DOUBLE_EQ(save->height(), 44);
    // Stacked: save above keep above the low-key discard, save as wide as the card's content.
    const QPointF saveAt = save->mapToScene({0, 0});
    const QPointF keepAt = keep->mapToScene({0, 0});
    const QPointF askAt = ask->mapToScene({0, 0});
    EXPECT_NEAR(saveAt.x(), keepAt.x(), 0.5);
    EXPECT_NEAR(keepAt.y() - saveAt.y(), 54, 0.5);
    EXPECT_GT(askAt.y(), keepAt.y() + 44);
    EXPECT_NEAR(save->width(), 400 - 64, 0.5);
    const auto labels = KitView::items(save, "endRideLabelText");
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->property("text").toString().toStdString(), "Save ride");
    EXPECT_EQ(view.find("endRideDialog")->width(), 400);
    view.keepPicture(QStringLiteral("end-ride-end-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.keepPicture(QStringLiteral("end-ride-end-dark"));
}

TEST_F(EndRideLayerView, ReturnSavesAfterClearingThePrompt)
{
    ASSERT_TRUE(show("DeskEndRide.end(600, false)"));
    view.key(Qt::Key_Return);
    EXPECT_EQ(root->property("saves").toInt(), 1);
    EXPECT_TRUE(root->property("promptAtSave").isNull());
    EXPECT_EQ(root->property("discards").toInt(), 0);
    EXPECT_EQ(promptKind(root), "none");
    EXPECT_FALSE(view.find("endRideLayer")->isVisible());
}

// A rider on the bike answers with the trainer's buttons: the dialog is the only layer the
// controller reaches, the ring starts on a choice of the dialog, and select presses it.
TEST_F(EndRideLayerView, TheControllerMovesAmongTheDialogsChoicesOnlyAndSelectAnswers)
{
    ASSERT_TRUE(show("DeskEndRide.end(600, false)"));
    auto scheduler = std::make_shared<ManualScheduler>();
    QQuickWindow* window = view.window();
    DesktopControllerNavigator navigator(scheduler, [window] { return window; });
    const auto press = [&](ControllerNavigation button) {
        navigator.receive(button);
        scheduler->runDue();
        scheduler->advance(0.05);
        view.settle();
    };
    const auto focused = [&] {
        QQuickItem* item = DesktopControllerNavigatorInternals::focusedItem(navigator);
        return item ? item->objectName().toStdString() : std::string("none");
    };
    press(ControllerNavigation::down);
    ASSERT_TRUE(navigator.isActive());
    const std::set<std::string> choices {"endRideChoice_save", "endRideChoice_keepRiding", "endRideChoice_askDiscard"};
    EXPECT_TRUE(choices.count(focused())) << focused();
    // However far the rider pushes, the ring stays on the dialog's choices, never the stage.
    for (int i = 0; i < 4; ++i) {
        press(ControllerNavigation::down);
        EXPECT_TRUE(choices.count(focused())) << focused();
    }
    for (int i = 0; i < 4; ++i)
        press(ControllerNavigation::up);
    EXPECT_EQ(focused(), "endRideChoice_save");
    press(ControllerNavigation::select);
    scheduler->advance(0.5);
    view.settle();
    EXPECT_EQ(root->property("saves").toInt(), 1);
    EXPECT_EQ(view.find("stage")->property("clicks").toInt(), 0);
    EXPECT_EQ(promptKind(root), "none");
}

TEST_F(EndRideLayerView, EscapeKeepsRidingAndANewPromptComesBack)
{
    ASSERT_TRUE(show("DeskEndRide.end(600, false)"));
    view.key(Qt::Key_Escape);
    EXPECT_EQ(promptKind(root), "none");
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
    evaluate(root, "prompt = DeskEndRide.end(700, true)");
    view.settle();
    EXPECT_EQ(text("endRideMessage"), "11:40 ridden. Simulated rides are saved to History only.");
}

TEST_F(EndRideLayerView, DiscardTakesAConfirmationAndEscapeGoesBackToEnd)
{
    ASSERT_TRUE(show("DeskEndRide.end(125, true)"));
    view.click(view.find("endRideChoice_askDiscard"));
    EXPECT_EQ(promptKind(root), "discard");
    EXPECT_EQ(root->property("discards").toInt(), 0);
    EXPECT_EQ(text("confirmTitle"), "Discard this ride?");
    EXPECT_EQ(text("confirmMessage"), "2:05 of riding is deleted and never uploaded. This can\u2019t be undone.");
    QQuickItem* cancel = view.find("confirmKeep");
    QQuickItem* confirm = view.find("confirmConfirm");
    ASSERT_TRUE(cancel && confirm);
    EXPECT_EQ(confirm->property("kind").toString().toStdString(), "danger");
    EXPECT_EQ(cancel->property("kind").toString().toStdString(), "glass");
    // Side by side, Cancel first.
    EXPECT_NEAR(cancel->mapToScene({0, 0}).y(), confirm->mapToScene({0, 0}).y(), 0.5);
    EXPECT_LT(cancel->mapToScene({0, 0}).x(), confirm->mapToScene({0, 0}).x());
    view.keepPicture(QStringLiteral("end-ride-discard-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.keepPicture(QStringLiteral("end-ride-discard-dark"));

    view.key(Qt::Key_Escape);
    const DeskEndRideQuestion back = root->property("prompt").value<DeskEndRideQuestion>();
    EXPECT_EQ(back.kind().toStdString(), "end");
    EXPECT_DOUBLE_EQ(back.ridden(), 125);
    EXPECT_TRUE(back.isSimulation());
    EXPECT_TRUE(visibleItem("endRideChoice_save"));
    EXPECT_TRUE(visibleItem("endRideChoiceColumn"));

    view.click(view.find("endRideChoice_askDiscard"));
    view.key(Qt::Key_Return);
    EXPECT_EQ(root->property("discards").toInt(), 1);
    EXPECT_EQ(root->property("saves").toInt(), 0);
    EXPECT_EQ(promptKind(root), "none");
}

TEST_F(EndRideLayerView, BackdropClickClosesEvenTheConfirmationAndReachesNothingBeneath)
{
    ASSERT_TRUE(show("DeskEndRide.end(125, false)"));
    view.click(view.find("endRideChoice_askDiscard"));
    ASSERT_EQ(promptKind(root), "discard");
    QQuickItem* stage = view.find("stage");
    view.move(stage, {20, 20});
    EXPECT_FALSE(stage->property("containsMouse").toBool());
    view.click(stage, {20, 20});
    EXPECT_EQ(promptKind(root), "none");
    EXPECT_EQ(stage->property("clicks").toInt(), 0);
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
    // Once hidden the stage takes clicks again.
    view.click(stage, {20, 20});
    EXPECT_EQ(stage->property("clicks").toInt(), 1);
}

TEST_F(EndRideLayerView, EmptyPromptEndsWithReturnThroughDiscardWithoutConfirmation)
{
    ASSERT_TRUE(show("DeskEndRide.empty()"));
    EXPECT_EQ(text("endRideTitle"), "End ride?");
    EXPECT_EQ(text("endRideMessage"), "Nothing has been recorded yet, so there is nothing to save.");
    QQuickItem* keep = view.find("endRideChoice_keepRiding");
    QQuickItem* end = view.find("endRideChoice_discard");
    ASSERT_TRUE(keep && end);
    EXPECT_TRUE(visibleItem("endRideChoiceRow"));
    EXPECT_NEAR(keep->mapToScene({0, 0}).y(), end->mapToScene({0, 0}).y(), 0.5);
    EXPECT_LT(keep->mapToScene({0, 0}).x(), end->mapToScene({0, 0}).x());
    EXPECT_EQ(end->property("kind").toString().toStdString(), "danger");
    EXPECT_EQ(KitView::items(end, "endRideLabelText").value(0)->property("text").toString().toStdString(), "End ride");
    EXPECT_FALSE(view.find("endRideChoice_save"));
    view.keepPicture(QStringLiteral("end-ride-empty-light"));
    view.key(Qt::Key_Return);
    EXPECT_EQ(root->property("discards").toInt(), 1);
    EXPECT_EQ(promptKind(root), "none");
}

TEST_F(EndRideLayerView, KeysDoNothingWithoutAPrompt)
{
    ASSERT_TRUE(show("null"));
    EXPECT_FALSE(view.find("endRideLayer")->isVisible());
    view.key(Qt::Key_Return);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
