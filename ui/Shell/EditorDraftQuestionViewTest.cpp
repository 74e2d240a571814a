// The editor's draft outlives a trip to the library; a request that would replace it while it has
// unsaved changes asks the draft's own question first, in the home's window.

#include "tests/HomeFixture.h"

#include "library/UserWorkoutsRepository.h"

#include <QTest>

namespace tarvik::testing {
namespace {

class EditorDraftQuestionTest : public HomeTest {};

TEST_F(EditorDraftQuestionTest, DuplicatingAWorkoutOverAnUnsavedDraftAsksWhetherToDiscardIt)
{
    // A workout of Ana's own in the library.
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
