// The editor's draft outlives a trip to the library; a request that would replace it while it has
// unsaved changes asks the draft's own question first, in the home's window. "New Workout" (Ctrl+N)
// replaces the editor's session with a blank workout, over the course step too.

#include "tests/HomeFixture.h"

#include "library/UserWorkoutsRepository.h"

#include <QTest>

namespace tarvik::testing {
namespace {

class EditorDraftQuestionTest : public HomeTest {
protected:
    // A workout of Ana's own in the library, with its id.
    std::string ownWorkout()
    {
        Workout workout;
        workout.name = "Sweet spot";
        workout.blocks = {WorkoutBlock::steady(1200, 0.9)};
        const std::string id = model->environment().userWorkouts->save(workout, std::nullopt, WorkoutVisibility::private_,
                                                                       std::nullopt, Date(800000000));
        bool reloaded = false;
        logic->library()->reloadLocal([&reloaded] { reloaded = true; });
        for (int i = 0; i < 20 && !reloaded; ++i)
            accounts.advance(0.05);
        main->settle();
        return id;
    }
    void newWorkoutKeys()
    {
        QTest::keyClick(main->window(), Qt::Key_N, Qt::ControlModifier);
        main->settle();
    }
};

// "New Workout" with a session open: a new workout's draft is shown again as it is; a copy of a
// workout, which has unsaved changes, asks the draft's question before a blank workout replaces it.
TEST_F(EditorDraftQuestionTest, NewWorkoutOverAnOpenSessionOpensTheEditorOnANewWorkout)
{
    const std::string id = ownWorkout();
    const auto preview = [&] {
        logic->shell()->select(DesktopSection::library);
        main->settle();
        logic->library()->page()->openPreview(QString::fromStdString(id));
        main->settle();
    };
    struct Case {
        const char* name;
        // The session is a copy of Ana's workout rather than a new workout.
        bool copy;
        // The rider is on the workout's course step when asking, else on the library.
        bool fromCourseStep;
        // Return answers the question: the draft is discarded.
        bool asks;
        QString nameAfter;
    };
    const Case cases[] = {
        {"a new workout's draft, from the course step", false, true, false, QStringLiteral("Tempo")},
        {"a copy's draft, from the library", true, false, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.copy) {
            preview();
            main->click(main->visibleItem("sheetDuplicate"));
        } else {
            logic->shell()->select(DesktopSection::library);
            main->settle();
            main->click(main->visibleItem("libraryCreate"));
        }
        main->settle();
        ASSERT_EQ(logic->shell()->section(), DesktopSection::editor);
        if (!c.copy) {
            main->click(main->visibleItem("workoutName"));
            main->type(QStringLiteral("Tempo"));
            main->key(Qt::Key_Return);
        }
        ASSERT_TRUE(logic->editor()->hasDraft());
        const WorkoutEditorSession* before = logic->editor()->session().get();
        main->click(main->visibleItem("editorBack"));
        main->settle();
        if (c.fromCourseStep) {
            preview();
            main->click(main->visibleItem("sheetStart"));
            main->settle();
            ASSERT_TRUE(logic->shell()->hasCourseStep());
        }
        ASSERT_NE(logic->shell()->section(), DesktopSection::editor);

        newWorkoutKeys();
        EXPECT_FALSE(logic->shell()->hasCourseStep());
        if (c.asks) {
            ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
            EXPECT_EQ(main->text("confirmTitle"), QStringLiteral("Discard your draft?"));
            main->key(Qt::Key_Return);
            main->settle();
        }
        EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
        EXPECT_EQ(logic->shell()->section(), DesktopSection::editor);
        EXPECT_EQ(logic->editor()->session().get() == before, !c.asks);
        EXPECT_EQ(main->text("workoutName"), c.nameAfter);
        // Leave the editor empty for the next case.
        if (logic->editor()->hasDraft()) {
            logic->editor()->session()->setName("");
            main->settle();
        }
        main->click(main->visibleItem("editorBack"));
        main->settle();
        ASSERT_FALSE(logic->editor()->hasSession());
    }
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
}

TEST_F(EditorDraftQuestionTest, DuplicatingAWorkoutOverAnUnsavedDraftAsksWhetherToDiscardIt)
{
    const std::string id = ownWorkout();

    main->click(main->visibleItem("libraryCreate"));
    main->settle();
    ASSERT_EQ(logic->shell()->section(), DesktopSection::editor);
    QQuickItem* name = main->visibleItem("workoutName");
    ASSERT_NE(name, nullptr);
    main->click(name);
    main->type(QStringLiteral("Tempo"));
    main->key(Qt::Key_Return);
    main->click(main->visibleItem("editorBack"));
    main->settle();
    ASSERT_EQ(logic->shell()->section(), DesktopSection::library);
    ASSERT_TRUE(logic->editor()->hasDraft());

    // The workout's sheet offers a copy of it in the editor, which would replace the draft.
    logic->library()->page()->openPreview(QString::fromStdString(id));
    main->settle();
    ASSERT_NE(main->visibleItem("sheetDuplicate"), nullptr);
    main->click(main->visibleItem("sheetDuplicate"));
    main->settle();
    ASSERT_NE(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(main->text("confirmTitle"), QStringLiteral("Discard your draft?"));
    EXPECT_EQ(main->text("confirmMessage"), QStringLiteral("\u201CTempo\u201D has unsaved changes."));
    EXPECT_EQ(main->visibleItem("confirmKeep")->property("contentItem").value<QQuickItem*>()->property("title").toString(), QStringLiteral("Keep draft"));
    main->saveImage(QStringLiteral("editor-discard-draft.png"));

    // Keep: back to the draft as it was.
    main->click(main->visibleItem("confirmKeep"));
    main->settle();
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::editor);
    EXPECT_EQ(main->text("workoutName"), QStringLiteral("Tempo"));

    // From the keyboard: Escape keeps the draft, Return discards it for the copy.
    main->click(main->visibleItem("editorBack"));
    main->settle();
    const auto askAgain = [&] {
        logic->library()->page()->openPreview(QString::fromStdString(id));
        main->settle();
        main->click(main->visibleItem("sheetDuplicate"));
        main->settle();
        return main->visibleItem("editorQuestion") != nullptr;
    };
    ASSERT_TRUE(askAgain());
    main->key(Qt::Key_Escape);
    main->settle();
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(main->text("workoutName"), QStringLiteral("Tempo"));
    main->click(main->visibleItem("editorBack"));
    main->settle();
    ASSERT_TRUE(askAgain());
    main->key(Qt::Key_Return);
    main->settle();
    EXPECT_EQ(main->visibleItem("editorQuestion"), nullptr);
    EXPECT_EQ(logic->shell()->section(), DesktopSection::editor);
    EXPECT_NE(main->text("workoutName"), QStringLiteral("Tempo")) << "the draft gave way to the copy";
    EXPECT_TRUE(main->warnings.isEmpty()) << main->warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
