/*
 * Drives the end-ride layer and the discard alert inside small QML hosts, using keys, clicks and a
 * simulated controller. The host owns the prompt: the layer asks for a new one through
 * promptEdited and reports answers through save and discard, which the host counts. Tests set the
 * prompt by evaluating an expression on the host, then read the prompt's kind and the counters.
 * One fixture checks settled states, while the other steps a manual clock to stop in the middle of
 * a fade. Controller tests also use a manual scheduler, so no test waits for real time.
 */
#include "ManualAnimationClock.h"
#include "RideScreenFixture.h"

#include "Controller/DesktopControllerNavigator.h"
#include "ride/start/DeskEndRideQuestion.h"
#include "testing/ManualScheduler.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"

#include <QQmlExpression>
#include <QQmlProperty>
#include <QSignalSpy>

#include <cmath>
#include <memory>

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

// Runs the expression with the item as scope, so a bare "prompt = ..." writes the host's property
// and names such as DeskEndRide resolve as they do in its QML. A script error yields an invalid
// variant, not a failed test.
QVariant evaluate(QQuickItem* item, const QString& expression)
{
    return QQmlExpression(qmlContext(item), item, expression).evaluate();
}

// Null is checked first because converting a variant of another type gives a default-made
// question, whose kind would hide that there is no prompt.
std::string promptKind(QQuickItem* root)
{
    const QVariant prompt = root->property("prompt");
    return prompt.isNull() ? "none" : prompt.value<DeskEndRideQuestion>().kind().toStdString();
}

// Each test calls show() first; until then root is null and there are no items to find.
class EndRideLayerView : public ::testing::Test {
protected:
    // Loads the host with no prompt and sets it afterwards, so the layer goes through the change
    // from nothing to a question as it does in use. The argument is QML source, so "null" is valid
    // too.
    QQuickItem* show(const char* prompt)
    {
        root = view.loadRide(QString::fromLatin1(endLayerHostBody), {700, 600});
        if (!root)
            return nullptr;
        evaluate(root, QString::fromLatin1("prompt = %1").arg(QLatin1String(prompt)));
        view.settle();
        return root;
    }
    // A missing item gives a marker instead of an empty string, which tells "not there" from
    // "there but blank" in a failure.
    std::string text(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item ? item->property("text").toString().toStdString() : "<missing>";
    }
    // A missing item counts as not visible, so a false result does not prove that the item exists.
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
    // The first argument is seconds ridden, so 59 must read as 0:59, with the minute's zero kept.
    // False means a real ride, which brings the wording about connected apps.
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
    // 54 is the button's height of 44 plus a gap of 10.
    EXPECT_NEAR(keepAt.y() - saveAt.y(), 54, 0.5);
    EXPECT_GT(askAt.y(), keepAt.y() + 44);
    // The card is 400 wide and 64 of that goes to its side margins, so the button fills the
    // remaining 336.
    EXPECT_NEAR(save->width(), 400 - 64, 0.5);
    const auto labels = KitView::items(save, "endRideLabelText");
    // The label is indexed next, so a button with no label has to stop the test here.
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
    // The host copies its prompt when save arrives. The copy starts as "unset", so null proves
    // both that the handler ran and that the prompt was cleared before the signal.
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
    // The navigator gets a function that returns the window, and all its timed work goes through
    // the manual scheduler.
    DesktopControllerNavigator navigator(scheduler, [window] { return window; });
    // One button press: deliver it, run what is due at once, move manual time on by 0.05 s, then
    // let the view catch up. Reading the focus before these steps could show the previous choice.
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
    // The first press wakes the navigator; where the ring lands is left open as long as it is one
    // of the dialog's choices.
    press(ControllerNavigation::down);
    ASSERT_TRUE(navigator.isActive());
    const std::set<std::string> choices {"endRideChoice_save", "endRideChoice_keepRiding", "endRideChoice_askDiscard"};
    EXPECT_TRUE(choices.count(focused())) << focused();
    // However far the rider pushes, the ring stays on the dialog's choices, never the stage.
    for (int i = 0; i < 4; ++i) {
        press(ControllerNavigation::down);
        EXPECT_TRUE(choices.count(focused())) << focused();
    }
    // Three choices are at most two steps apart, so four presses up reach the top from any of
    // them, provided the ring stops there and does not wrap round.
    for (int i = 0; i < 4; ++i)
        press(ControllerNavigation::up);
    EXPECT_EQ(focused(), "endRideChoice_save");
    press(ControllerNavigation::select);
    // Gives any work that select scheduled for later time to run before the counters are read.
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
    // The counters only go up, so a sum of zero means that neither answer was given.
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
    // 700 seconds is 11 minutes and 40 seconds, and true marks a simulated ride, which changes the
    // second sentence of the message.
    evaluate(root, "prompt = DeskEndRide.end(700, true)");
    view.settle();
    EXPECT_EQ(text("endRideMessage"), "11:40 ridden. Simulated rides are saved to History only.");
}

TEST_F(EndRideLayerView, DiscardTakesAConfirmationAndEscapeGoesBackToEnd)
{
    ASSERT_TRUE(show("DeskEndRide.end(125, true)"));
    view.click(view.find("endRideChoice_askDiscard"));
    // Asking to discard only swaps the prompt for one of another kind; the discard signal has to
    // wait for the confirmation.
    EXPECT_EQ(promptKind(root), "discard");
    EXPECT_EQ(root->property("discards").toInt(), 0);
    EXPECT_EQ(text("confirmTitle"), "Discard this ride?");
    // 125 seconds reads as 2:05, with the seconds padded to two digits. The apostrophe is outside
    // ASCII and toStdString() returns UTF-8, so the literal must be compiled as UTF-8 to match.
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
    // The discard question has to carry the ridden time and the simulation flag, because the end
    // question is rebuilt from them when the rider goes back.
    const DeskEndRideQuestion back = root->property("prompt").value<DeskEndRideQuestion>();
    EXPECT_EQ(back.kind().toStdString(), "end");
    EXPECT_DOUBLE_EQ(back.ridden(), 125);
    EXPECT_TRUE(back.isSimulation());
    EXPECT_TRUE(visibleItem("endRideChoice_save"));
    EXPECT_TRUE(visibleItem("endRideChoiceColumn"));

    view.click(view.find("endRideChoice_askDiscard"));
    // Return now confirms the discard, while in the end question the same key saves.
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
    // The stage tracks hover, so the layer must hold back pointer movement as well as clicks.
    EXPECT_FALSE(stage->property("containsMouse").toBool());
    // The position is given in the stage's coordinates, but the click goes to whatever lies on top
    // there, which is the backdrop.
    view.click(stage, {20, 20});
    // Unlike Escape, which steps back to the end question, a backdrop click drops the prompt
    // altogether.
    EXPECT_EQ(promptKind(root), "none");
    EXPECT_EQ(stage->property("clicks").toInt(), 0);
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
    // Once hidden the stage takes clicks again.
    view.click(stage, {20, 20});
    // The total is one, so the earlier click was not merely delayed, and the hidden layer no
    // longer covers the stage.
    EXPECT_EQ(stage->property("clicks").toInt(), 1);
}

TEST_F(EndRideLayerView, EmptyPromptEndsWithReturnThroughDiscardWithoutConfirmation)
{
    ASSERT_TRUE(show("DeskEndRide.empty()"));
    EXPECT_EQ(text("endRideTitle"), "End ride?");
    EXPECT_EQ(text("endRideMessage"), "Nothing has been recorded yet, so there is nothing to save.");
    QQuickItem* keep = view.find("endRideChoice_keepRiding");
    // With nothing to save, the button that ends the ride is the discard choice under another
    // label, which is why Return counts as a discard below.
    QQuickItem* end = view.find("endRideChoice_discard");
    ASSERT_TRUE(keep && end);
    EXPECT_TRUE(visibleItem("endRideChoiceRow"));
    EXPECT_NEAR(keep->mapToScene({0, 0}).y(), end->mapToScene({0, 0}).y(), 0.5);
    EXPECT_LT(keep->mapToScene({0, 0}).x(), end->mapToScene({0, 0}).x());
    EXPECT_EQ(end->property("kind").toString().toStdString(), "danger");
    EXPECT_EQ(KitView::items(end, "endRideLabelText").value(0)->property("text").toString().toStdString(), "End ride");
    // The save choice is not created at all for this prompt, as opposed to being hidden.
    EXPECT_FALSE(view.find("endRideChoice_save"));
    view.keepPicture(QStringLiteral("end-ride-empty-light"));
    view.key(Qt::Key_Return);
    EXPECT_EQ(root->property("discards").toInt(), 1);
    EXPECT_EQ(promptKind(root), "none");
}

TEST_F(EndRideLayerView, KeysDoNothingWithoutAPrompt)
{
    // show() still returns the host here, since only the prompt is null.
    ASSERT_TRUE(show("null"));
    EXPECT_FALSE(view.find("endRideLayer")->isVisible());
    view.key(Qt::Key_Return);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
    // Bindings that read the prompt must cope with null; one that did not would leave a warning
    // here.
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

// With motion on: the dialogs come and go scaling from 0.98 as they fade over 0.15 s, the end
// question and its confirmation cross-fading, and a dialog on its way out answers no click.
class EndRideLayerMotion : public ::testing::Test {
protected:
    // Opens the host with its prompt and returns once the dialog has finished fading in, so every
    // test starts from a dialog at rest.
    bool open(const char* prompt)
    {
        // The argument is what sets this view apart from the ones above, and the half-faded states
        // checked below need it.
        view = std::make_unique<RideView>(false);
        // A running animation keeps the animation timer going on the test's clock.
        QString body = QString::fromLatin1(endLayerHostBody);
        // The endless animation is added by replacing the host's Rectangle line. The search text
        // must match that line exactly, because replace() leaves the body unchanged without
        // complaint when it finds nothing.
        body.replace(QLatin1String("Rectangle { anchors.fill: parent; color: \"#3a6\" }"),
                     QLatin1String("Rectangle { anchors.fill: parent; color: \"#3a6\" }\n    Item { NumberAnimation on opacity { "
                                   "from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }"));
        root = view->loadRide(body, {700, 600});
        if (!root)
            return false;
        // The clock takes over before the prompt is set, so the opening fade already runs on
        // manual time.
        frames = std::make_unique<ManualAnimationClock>();
        evaluate(root, QString::fromLatin1("prompt = %1").arg(QLatin1String(prompt)));
        // Half a second is well past the 0.15 s fade.
        run(0.5);
        return true;
    }
    // Settling first lets pending changes start their animations before time moves; settling again
    // applies the values reached.
    void run(double seconds)
    {
        view->settle();
        // Rounding keeps a product that falls just below a whole number, as fractions of a second
        // can, from losing a millisecond.
        frames->step(static_cast<qint64>(std::lround(seconds * 1000)));
        view->settle();
    }
    // Missing or hidden gives 0 whatever the item's own opacity is, so a finished fade-out reads
    // the same whether the dialog was hidden or removed.
    double opacity(const char* name) const
    {
        QQuickItem* item = view->find(name);
        return item && item->isVisible() ? item->opacity() : 0;
    }

    // Held by pointer because the view is made in open(). Members are destroyed in reverse order,
    // so the clock goes before the view.
    std::unique_ptr<RideView> view;
    std::unique_ptr<ManualAnimationClock> frames;
    QQuickItem* root = nullptr;
};

TEST_F(EndRideLayerMotion, TheQuestionAndItsConfirmationCrossFadeBothWays)
{
    ASSERT_TRUE(open("DeskEndRide.end(125, false)"));
    EXPECT_DOUBLE_EQ(opacity("endRideDialog"), 1);
    EXPECT_DOUBLE_EQ(view->find("endRideDialog")->scale(), 1);
    EXPECT_DOUBLE_EQ(opacity("endRideConfirmation"), 0);

    view->click(view->find("endRideChoice_askDiscard"));
    // 60 ms is 40 % of the 150 ms fade, so neither dialog can be at an end. The wide bounds below
    // leave the easing curve free to change.
    run(0.06);
    ASSERT_TRUE(view->find("endRideConfirmation"));
    // Half-way: the question leaves as the confirmation comes, each scaled between 0.98 and 1.
    const double leaving = opacity("endRideDialog");
    const double coming = opacity("endRideConfirmation");
    EXPECT_GT(leaving, 0.05);
    EXPECT_LT(leaving, 0.95);
    EXPECT_GT(coming, 0.05);
    EXPECT_LT(coming, 0.95);
    EXPECT_GT(view->find("endRideDialog")->scale(), 0.98);
    EXPECT_LT(view->find("endRideDialog")->scale(), 1);
    EXPECT_GT(view->find("endRideConfirmation")->scale(), 0.98);
    EXPECT_LT(view->find("endRideConfirmation")->scale(), 1);
    // Each card fades as one picture, so its pieces never show their seams.
    const auto cardLayered = [&](const char* frame) {
        // Both dialogs contain a card of this name, so the search starts from the given frame. A
        // missing card counts as not layered.
        QQuickItem* card = KitView::items(view->find(frame), "endRideDialogCard").value(0);
        // The flag sits inside a grouped property, which QObject::property() cannot reach by a
        // dotted name.
        return card && QQmlProperty::read(card, QStringLiteral("layer.enabled")).toBool();
    };
    EXPECT_TRUE(cardLayered("endRideDialog"));
    EXPECT_TRUE(cardLayered("endRideConfirmation"));
    // The leaving question keeps its own texts while it fades.
    EXPECT_EQ(view->find("endRideTitle")->property("text").toString().toStdString(), "End ride?");
    view->keepPicture(QStringLiteral("end-ride-crossfade-light"));
    view->appearance().setChoice(QStringLiteral("dark"));
    view->keepPicture(QStringLiteral("end-ride-crossfade-dark"));
    // Together with the first 60 ms this makes 360 ms, more than twice the length of the fade.
    run(0.3);
    EXPECT_DOUBLE_EQ(opacity("endRideDialog"), 0);
    EXPECT_DOUBLE_EQ(opacity("endRideConfirmation"), 1);
    EXPECT_DOUBLE_EQ(view->find("endRideConfirmation")->scale(), 1);
    EXPECT_FALSE(cardLayered("endRideConfirmation")) << "a card at rest is drawn as it is";

    // Escape ("Cancel") brings the question back the same way.
    view->key(Qt::Key_Escape);
    // Stops part-way again, since a switch back without any fade would pass if only the end state
    // were checked.
    run(0.06);
    EXPECT_GT(opacity("endRideDialog"), 0.05);
    EXPECT_LT(opacity("endRideConfirmation"), 0.95);
    EXPECT_GT(opacity("endRideConfirmation"), 0.05);
    run(0.3);
    EXPECT_DOUBLE_EQ(opacity("endRideDialog"), 1);
    EXPECT_DOUBLE_EQ(opacity("endRideConfirmation"), 0);
    EXPECT_EQ(promptKind(root), "end");
    EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
}

TEST_F(EndRideLayerMotion, AChoiceClickedWhileTheDialogFadesOutAnswersNothing)
{
    ASSERT_TRUE(open("DeskEndRide.end(600, false)"));
    view->key(Qt::Key_Escape);
    ASSERT_EQ(promptKind(root), "none");
    // 50 ms is a third of the fade, so the prompt is already gone while the dialog can still be
    // seen.
    run(0.05);
    QQuickItem* save = view->find("endRideChoice_save");
    // Without a visible button the click would hit nothing and the zero below would prove nothing.
    ASSERT_TRUE(save && save->isVisible());
    view->click(save);
    EXPECT_EQ(root->property("saves").toInt(), 0);
    EXPECT_EQ(promptKind(root), "none");
    run(0.3);
    // Once the fade is over the layer hides itself, 350 ms after Escape.
    EXPECT_FALSE(view->find("endRideLayer")->isVisible());
}

TEST_F(EndRideLayerMotion, TheFirstClickOnTheRideAfterTheDialogGoesReachesItWhileTheBackdropFades)
{
    ASSERT_TRUE(open("DeskEndRide.end(600, false)"));
    view->key(Qt::Key_Escape);
    ASSERT_EQ(promptKind(root), "none");
    run(0.05);
    ASSERT_TRUE(view->find("endRideLayer")->isVisible()) << "the backdrop is still fading";
    QQuickItem* stage = view->find("stage");
    view->click(stage, {20, 20});
    // The layer must let clicks through as soon as the prompt is null, not when it becomes
    // invisible; otherwise the rider's first click would be lost.
    EXPECT_EQ(stage->property("clicks").toInt(), 1);
    EXPECT_EQ(root->property("saves").toInt() + root->property("discards").toInt(), 0);
}

// A discard that failed says why until the rider closes it, with the button, a key or the controller.
const char* discardAlertHostBody = R"(Item {
    id: host
    width: 700; height: 600
    property bool failed: true
    property int closes: 0
    DeskButton { objectName: "beneath"; x: 20; y: 20; title: "Beneath" }
    DeskDiscardAlert {
        shown: host.failed
        message: "Could not discard ride: the disk is full"
        onClosed: { host.closes++; host.failed = false }
    }
})";

TEST(DiscardAlertView, ReturnEscapeAndTheControllerCloseItAndNothingBeneathIsReached)
{
    // Closing clears the host's failed flag, so each way of closing gets a fresh view with the
    // alert open.
    for (const char* how : {"Return", "Escape", "controller"}) {
        SCOPED_TRACE(how);
        RideView view;
        QQuickItem* root = view.loadRide(QString::fromLatin1(discardAlertHostBody), {700, 600});
        ASSERT_NE(root, nullptr);
        view.settle();
        ASSERT_TRUE(view.find("discardAlert")->isVisible());
        EXPECT_EQ(view.find("discardAlertMessage")->property("text").toString(), "Could not discard ride: the disk is full");
        // Turned into a std::string because comparing two char pointers would compare addresses,
        // not letters.
        if (std::string(how) == "controller") {
            auto scheduler = std::make_shared<ManualScheduler>();
            QQuickWindow* window = view.window();
            DesktopControllerNavigator navigator(scheduler, [window] { return window; });
            const auto press = [&](ControllerNavigation button) {
                navigator.receive(button);
                scheduler->runDue();
                scheduler->advance(0.05);
                view.settle();
            };
            // The button beneath can also take focus, so every direction has to leave the ring on
            // the alert's single button.
            for (auto button : {ControllerNavigation::down, ControllerNavigation::up, ControllerNavigation::left}) {
                press(button);
                QQuickItem* item = DesktopControllerNavigatorInternals::focusedItem(navigator);
                EXPECT_EQ(item ? item->objectName().toStdString() : "none", "discardAlertOK");
            }
            press(ControllerNavigation::select);
            scheduler->advance(0.5);
            view.settle();
        } else {
            view.key(std::string(how) == "Return" ? Qt::Key_Return : Qt::Key_Escape);
        }
        // Exactly one close: a key or select that also reached the button a second time would
        // count two.
        EXPECT_EQ(root->property("closes").toInt(), 1);
        EXPECT_FALSE(view.find("discardAlert")->isVisible());
    }
}

} // namespace
} // namespace tarvik::testing
