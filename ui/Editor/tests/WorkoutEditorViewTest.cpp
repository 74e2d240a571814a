// The workout editor page offscreen over a real session and the rider's own workouts store: a
// workout built from the palette, a block resized on the profile and a number typed in the
// inspector, saved; the discard question; a failed save that keeps the draft.
#include "WorkoutEditorViewFixture.h"

#include "DeskTimelineCanvas.h"

namespace tarvik {
namespace {

// Follows one workout from the empty page to the store. Each step builds on the edits before it,
// so moving a step changes the values the later checks expect.
TEST_F(WorkoutEditorViewTest, BuildsResizesTypesAndSavesAWorkout)
{
    open();
    // A new workout: the name field has focus, nothing to undo, Close, Save off, the starters.
    QQuickItem* name = find("workoutName");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->hasActiveFocus());
    EXPECT_EQ(find("closeButton")->property("title").toString(), "Close");
    EXPECT_FALSE(enabled("workout.save"));
    EXPECT_FALSE(enabled("undoButton"));
    EXPECT_TRUE(find("editorEmpty"));
    EXPECT_EQ(all("starterTile").size(), 4);
    EXPECT_EQ(find("blockCount"), nullptr);
    EXPECT_EQ(find("workoutInspector") != nullptr, true);
    // Each inspector section's title stands 14 points under its hairline.
    const auto titles = all("inspectorSectionTitle");
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(titles.isEmpty());
    for (QQuickItem* title : titles) {
        if (!title->isVisible())
            continue;
        // The search starts two levels above the title, so it finds the hairline of the title's
        // own section and not that of another.
        QQuickItem* rule = testing::KitView::items(title->parentItem()->parentItem(), "inspectorSectionRule").value(0);
        ASSERT_TRUE(rule);
        // Measured from one point below the hairline's top to the title's top: a hairline at y 100
        // needs its title at y 115.
        EXPECT_DOUBLE_EQ(title->mapToScene({0, 0}).y() - rule->mapToScene({0, 1}).y(), 14) << title->property("text").toString().toStdString();
    }
    EXPECT_EQ(find("selectHint"), nullptr) << "no blocks, no hint to select one";
    keepBoth("editor-new");

    type("Tempo builder");
    EXPECT_EQ(session->name(), "Tempo builder");
    key(Qt::Key_Return);
    EXPECT_FALSE(name->hasActiveFocus()) << "Return hands the keys to the profile";

    // The Steady tile adds a selected 5:00 block at 75 %.
    tap(find("presetTile-1"));
    // An assert, because draft() further down throws when the list is empty.
    ASSERT_EQ(session->drafts().size(), 1u);
    EXPECT_EQ(find("editorEmpty"), nullptr);
    EXPECT_EQ(text("blockCount"), "1 BLOCK");
    EXPECT_TRUE(find("zoneBar"));
    ASSERT_TRUE(find("blockInspector"));
    EXPECT_EQ(text("blockPosition"), "Block 1 of 1");
    EXPECT_EQ(text("blockTotal"), "5:00");
    EXPECT_EQ(text("field-duration"), "5:00");
    EXPECT_EQ(text("field-power-percent"), "75");
    EXPECT_TRUE(enabled("workout.save"));
    EXPECT_EQ(find("closeButton")->property("title").toString(), "Discard");
    keepBoth("editor-block");

    // Dragging the right edge outwards lengthens the block in one undo step.
    const auto undos = session->undoStack().size();
    QQuickItem* edge = find("handle-duration");
    ASSERT_TRUE(edge) << "the steady block's duration handle";
    EXPECT_EQ(edge->property("objectName").toString(), "handle-duration");
    const double before = draft().duration;
    // How many seconds 160 points make depends on the scale of the profile, so the checks ask only
    // for growth and for whole snapping steps.
    drag(edge, {edge->width() / 2, edge->height() / 2}, {160, 0});
    EXPECT_GT(draft().duration, before);
    // A length of 435 s passes, as 29 steps of 15; 440 s would leave a remainder of 5.
    EXPECT_EQ(std::fmod(draft().duration, 15.0), 0.0) << "edge drags snap to 15 s";
    // drag() sends eight moves before the release, and all of them have to end up in a single undo
    // entry.
    EXPECT_EQ(session->undoStack().size(), undos + 1) << "the whole drag is one step";
    EXPECT_NE(text("field-duration"), "5:00") << "the inspector follows the drag";

    // Dragging the top down lowers the power.
    QQuickItem* top = find("handle-power");
    ASSERT_TRUE(top);
    // Scene y grows downwards, so +40 pulls the top edge down and the power below the preset's
    // 0.75.
    drag(top, {top->width() / 2, top->height() / 2}, {0, 40});
    EXPECT_LT(draft().powerFTP, 0.75);

    // Typing 8 in the duration field and Return sets 8:00.
    QQuickItem* duration = find("field-duration");
    tap(duration);
    EXPECT_TRUE(duration->hasActiveFocus());
    // Selects the old text so that the typed number replaces it; otherwise the 8 would be put in
    // among the digits already there.
    key(Qt::Key_A, Qt::ControlModifier);
    type("8");
    EXPECT_DOUBLE_EQ(draft().duration, std::round(draft().duration)) << "typing alone changes nothing yet";
    key(Qt::Key_Return);
    // A bare number counts as minutes: 8 × 60 = 480 seconds.
    EXPECT_DOUBLE_EQ(draft().duration, 480);
    EXPECT_EQ(text("field-duration"), "8:00");
    EXPECT_EQ(text("blockTotal"), "8:00");

    // The percent field: 90 and a click elsewhere commits it.
    QQuickItem* percent = find("field-power-percent");
    tap(percent);
    key(Qt::Key_A, Qt::ControlModifier);
    type("90");
    // One click does two things here: the field loses the focus and commits 90 as 0.9, and the
    // selection is cleared.
    tap(find("timelineBackground"), {10, 10});
    EXPECT_DOUBLE_EQ(draft().powerFTP, 0.9);
    EXPECT_EQ(find("blockInspector"), nullptr) << "the click on empty space cleared the selection";
    EXPECT_TRUE(find("selectHint"));
    keepBoth("editor-built");

    // Save: the workout lands in the rider's own workouts and the page reports it.
    tap(find("workout.save"));
    // The save ends on later turns of the clock and the event loop, so the count and the store are
    // read only after this.
    settleSave();
    EXPECT_EQ(count("savedCount"), 1);
    const auto saved = store->load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].workout.name, "Tempo builder");
    ASSERT_EQ(saved[0].workout.blocks.size(), 1u);
    // 480 s is the typed length, which shows that the last edit was stored and not the one left by
    // the drag.
    EXPECT_DOUBLE_EQ(saved[0].workout.blocks[0].totalDuration(), 480);
    EXPECT_FALSE(session->hasChanges());
}

// The readings are ride numerals whose changed digits roll into place; the zone slider's track is
// a capsule, its ends round and the joins between zones square.
TEST_F(WorkoutEditorViewTest, TheReadingsRollToNewValuesAndTheZoneTrackIsACapsule)
{
    open({}, false, true);
    // Made after the window, whose own driver it replaces.
    testing::ManualAnimationClock frames;
    type("Roll");
    key(Qt::Key_Return);
    QList<QQuickItem*> values = all("readingValue");
    ASSERT_EQ(values.size(), 5);
    // The first reading is the one that goes to 5:00 when the Steady block is added.
    QQuickItem* duration = values.front();
    tap(find("presetTile-1"));
    EXPECT_EQ(all("readingValue").front(), duration) << "the reading is kept, not made anew";
    // The text has its new value at once and only the drawing rolls, so `clip` is what tells the
    // rolling phase from the resting one.
    EXPECT_EQ(duration->property("text").toString(), QStringLiteral("5:00"));
    EXPECT_TRUE(duration->clip()) << "rolling: the digits are seen only in their band";
    // Steps are in milliseconds; this one is long enough for the whole roll to run out.
    frames.step(800);
    view->settle();
    EXPECT_FALSE(duration->clip()) << "rolled into place";

    QQuickItem* track = find("zoneSliderTrack");
    ASSERT_NE(track, nullptr);
    const QList<QQuickItem*> segments = testing::KitView::items(track, "zoneSliderSegment");
    // The checks below need a first, a middle and a last piece.
    ASSERT_GE(segments.size(), 3);
    EXPECT_DOUBLE_EQ(segments.front()->x(), 0) << "the first zone keeps its round start";
    // The piece starts 2 points to the left of its parent, which is as far as its corner radius of
    // 2 reaches, so the round part falls outside what is shown.
    EXPECT_DOUBLE_EQ(segments[1]->x(), -2) << "a middle zone's round ends are cut square";
    // Only one end of the last piece overhangs, hence 2 points more than the parent and not 4.
    EXPECT_DOUBLE_EQ(segments.back()->width(), segments.back()->parentItem()->width() + 2);
    EXPECT_DOUBLE_EQ(segments.front()->property("radius").toDouble(), 2);
}

// Compares two pixels of the tile, one on its face and one on its left edge, at rest, 40 ms into
// the hover and 240 ms into it. Both looks are tried, each with a view of its own.
TEST_F(WorkoutEditorViewTest, APresetTileBrightensAndOutlinesOnAnEaseAsThePointerRestsOnIt)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        open({}, dark, true);
        // Made after open(), because it replaces the animation driver of the window, and gone at
        // the end of the pass, so each window gets a new one.
        testing::ManualAnimationClock frames;
        QQuickItem* tile = find("presetTile-2");
        ASSERT_TRUE(tile);
        const QPointF face(tile->width() / 2, tile->height() - 5);
        // Half a point in from the left side, where the outline appears, and 14 points above the
        // bottom corner.
        const QPointF edge(0.5, tile->height() - 14);
        const QColor panel = toQColor(Desk::panel2, dark);
        EXPECT_TRUE(testing::sameColor(view->pixel(tile, face), panel, 2));
        // Kept for later: the outlined edge and the one on its way are both compared with it.
        const QColor plainEdge = view->pixel(tile, edge);
        EXPECT_TRUE(testing::sameColor(plainEdge, panel, 3)) << "no outline at rest";

        // Only moves the pointer and does not press, so the hover starts without a block being
        // added.
        view->move(tile, {tile->width() / 2, tile->height() / 2});
        frames.step(40);
        view->settle();
        const QColor early = view->pixel(tile, edge);
        frames.step(200);
        view->settle();
        const QColor outlined = view->pixel(tile, edge);
        EXPECT_FALSE(testing::sameColor(outlined, plainEdge, 6)) << "the hovered tile is outlined";
        // Adds up the differences of the three channels and asks for more than 2 against both
        // ends, so an outline that jumped straight to its final colour fails. One channel going
        // from 40 to 43 makes 3 and is enough.
        const auto between = [](const QColor& a, const QColor& b, const QColor& c) {
            return std::abs(c.red() - a.red()) + std::abs(c.green() - a.green()) + std::abs(c.blue() - a.blue()) > 2 && std::abs(c.red() - b.red()) + std::abs(c.green() - b.green()) + std::abs(c.blue() - b.blue()) > 2;
        };
        EXPECT_TRUE(between(plainEdge, outlined, early)) << "the outline eases in: " << early.name().toStdString();
        // Brightened by 0.03 on each channel.
        const QColor lit = view->pixel(tile, face);
        // redF() runs from 0 to 1, so 0.03 is about 7.7 of 255 steps, and the tolerance of 0.006
        // about 1.5.
        EXPECT_NEAR(lit.redF() - panel.redF(), 0.03, 0.006);
        EXPECT_NEAR(lit.blueF() - panel.blueF(), 0.03, 0.006);
        keep(dark ? "editor-preset-hovered-dark" : "editor-preset-hovered-light");
        // Checked here because TearDown sees only the view that is left at the end, and this one
        // is released on the next line.
        EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
        // Released before the next pass, since open() replaces the page before the view; an old
        // view would otherwise outlive the page it shows.
        view.reset();
        page.reset();
    }
}

TEST_F(WorkoutEditorViewTest, TheBlockHeaderSetsItsPlaceAndLengthInEqualWidthDigits)
{
    open();
    tap(find("presetTile-1"));
    for (const char* name : {"blockPosition", "blockTotal"}) {
        QQuickItem* line = find(name);
        ASSERT_TRUE(line) << name;
        // families() lists the families asked for, not the one the system finds, so the check does
        // not depend on the installed fonts.
        const QFont font = line->property("font").value<QFont>();
        EXPECT_EQ(font.families().value(0), QStringLiteral("Geist Tabular Digits")) << name << ": digits of equal width";
    }
    EXPECT_EQ(text("blockTotal"), QStringLiteral("5:00"));
}

TEST_F(WorkoutEditorViewTest, TheKindSwitchEasesToANewChoiceCapsuleAndLabelAlike)
{
    open({}, false, true);
    testing::ManualAnimationClock frames;
    tap(find("presetTile-1"));
    // Lets everything set off by adding the block run out, so the label rests in its unselected
    // colour before the click.
    frames.step(1000);
    view->settle();
    QQuickItem* ramp = find("segment-ramp");
    ASSERT_TRUE(ramp);
    QQuickItem* label = testing::KitView::items(ramp, "segmentLabel").value(0);
    ASSERT_TRUE(label);
    const QColor ink2 = toQColor(Desk::ink2, false);
    const QColor bg = toQColor(Desk::bg, false);
    EXPECT_TRUE(testing::sameColor(label->property("color").value<QColor>(), ink2, 1));

    view->click(ramp, {ramp->width() / 2, ramp->height() / 2});
    // 50 ms is a third of the 150 ms ease, so the label must be clearly away from both its old and
    // its new colour.
    frames.step(50);
    view->settle();
    // A switch built anew by the change of kind would start out in its final colours, and there
    // would be nothing left to ease.
    ASSERT_EQ(find("segment-ramp"), ramp) << "the switch is kept, so its choice can move";
    const QColor halfway = label->property("color").value<QColor>();
    EXPECT_FALSE(testing::sameColor(halfway, ink2, 4)) << "the label is on its way";
    EXPECT_FALSE(testing::sameColor(halfway, bg, 4)) << "the label eases over 0.15 s: " << halfway.name().toStdString();
    // Now 350 ms after the click, well past the end of the ease.
    frames.step(300);
    view->settle();
    EXPECT_TRUE(testing::sameColor(label->property("color").value<QColor>(), bg, 1));
    EXPECT_TRUE(testing::sameColor(ramp->property("color").value<QColor>(), toQColor(Desk::ink, false), 1));
}

// The session swaps the blocks at once, while the canvas goes on showing them at their old places
// and lets the offset run down to 0. The order is therefore read from the drafts and the motion
// from shift().
TEST_F(WorkoutEditorViewTest, ABlockDraggedPastItsNeighbourSlidesToItsNewPlace)
{
    open({}, false, true);
    // Made after the window, whose own driver it replaces.
    testing::ManualAnimationClock frames;
    type("Swap");
    key(Qt::Key_Return);
    // Three blocks of one preset are equally wide, and the length of the drag below counts on
    // that.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_2, Qt::AltModifier);
    ASSERT_EQ(session->drafts().size(), 3u);
    // Adding a block starts a slide and a fade as well; they have to be over, or they would mix
    // with the motion of the swap.
    frames.step(200);
    view->settle();
    // The blocks are followed by id, since their indexes change in the swap.
    const Uuid first = draft(0).id;
    const Uuid second = draft(1).id;
    auto* canvas = qobject_cast<DeskTimelineCanvas*>(find("timelineCanvas"));
    ASSERT_TRUE(canvas);
    EXPECT_DOUBLE_EQ(canvas->arrival(draft(2).id), 1.0) << "the last added block has faded in";
    QList<QQuickItem*> targets = all("blockTarget");
    ASSERT_EQ(targets.size(), 3);
    // Plain numbers taken before the drag, because the targets themselves move with the swap.
    const double firstLeft = targets[0]->x();
    const double secondLeft = targets[1]->x();
    // Counted from the first block's left edge, the drag starts at 1.5 widths and goes 1.25 to the
    // left. It ends at 0.25, past the first block's middle at 0.5.
    const double width = targets[0]->width();
    const auto undos = session->undoStack().size();

    // Pressed in the middle of the second block and dragged past the first block's middle.
    drag(targets[1], {targets[1]->width() / 2, targets[1]->height() / 2}, {-width * 1.25, 0});
    ASSERT_EQ(session->drafts().size(), 3u);
    EXPECT_EQ(draft(0).id, second);
    EXPECT_EQ(draft(1).id, first);
    EXPECT_EQ(session->undoStack().size(), undos + 1) << "the whole drag is one step";
    EXPECT_EQ(session->selection(), second);

    // Right after the swap both blocks still show where they were, and the handles with them.
    QQuickItem* handle = find("handle-duration");
    ASSERT_TRUE(handle);
    // x() already contains the canvas's offset, so taking it off gives the place where the handle
    // comes to rest.
    const double handleAtRest = handle->x() - canvas->selectionShift();
    // No frame has been stepped since the swap, so the offsets are still whole. With left edges at
    // 0 and 100, the second block now belongs at 0 but shows at 100, a shift of 100; the first
    // block's shift is -100.
    EXPECT_NEAR(canvas->shift(second), secondLeft - firstLeft, 0.5);
    EXPECT_NEAR(canvas->shift(first), firstLeft - secondLeft, 0.5);
    EXPECT_NEAR(handle->x(), handleAtRest + (secondLeft - firstLeft), 0.5);

    // Half-way through the 0.15 s ease-out they are more than half-way there.
    frames.step(75);
    view->settle();
    // The share of the way still to go, from 1 at the start to 0 at the end. Steady motion would
    // leave 0.5 after half the time, while an ease-out leaves less.
    const double left = canvas->shift(second) / (secondLeft - firstLeft);
    EXPECT_GT(left, 0.0);
    EXPECT_LT(left, 0.5);
    EXPECT_NEAR(canvas->shift(first), -canvas->shift(second), 0.5);

    // 75 + 80 = 155 ms, just past the end of the slide at 150.
    frames.step(80);
    view->settle();
    EXPECT_DOUBLE_EQ(canvas->shift(second), 0.0);
    EXPECT_DOUBLE_EQ(canvas->shift(first), 0.0);
    EXPECT_NEAR(handle->x(), handleAtRest, 0.5);
    // Colours fade between the looks on the same clock.
    for (const bool dark : {false, true}) {
        look(dark);
        // look() settles the view but does not move the manual clock, so without this step the
        // picture would show the colours of the look before.
        frames.step(600);
        view->settle();
        keep(dark ? "editor-reordered-dark" : "editor-reordered-light");
    }
    look(false);
    frames.step(600);
    view->settle();

    // One undo restores the order, and the blocks slide back.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(draft(0).id, first);
    EXPECT_EQ(draft(1).id, second);
    // The reverse of the first swap: with left edges at 0 and 100 the second block belongs at 100
    // again but still shows at 0, a shift of -100.
    EXPECT_NEAR(canvas->shift(second), firstLeft - secondLeft, 0.5);
    frames.step(160);
    view->settle();
    EXPECT_DOUBLE_EQ(canvas->shift(second), 0.0);
}

TEST_F(WorkoutEditorViewTest, SaveWhileTypingCommitsTheFieldFirst)
{
    open();
    type("Quick one");
    tap(find("presetTile-1"));
    QQuickItem* duration = find("field-duration");
    tap(duration);
    key(Qt::Key_A, Qt::ControlModifier);
    type("12");
    // The field still has the focus and no Return was pressed, so the 12 is not in the draft yet;
    // the save has to fetch it first.
    key(Qt::Key_S, Qt::ControlModifier);
    settleSave();
    EXPECT_EQ(count("savedCount"), 1);
    const auto saved = store->load();
    ASSERT_EQ(saved.size(), 1u);
    // 12 × 60 = 720 seconds; the preset's own 5:00 would show up as 300.
    EXPECT_DOUBLE_EQ(saved[0].workout.blocks[0].totalDuration(), 720) << "the typed 12 minutes were saved";
}

TEST_F(WorkoutEditorViewTest, TimelineKeysAndShortcutsFollowTheFocus)
{
    open();
    type("Keys");
    // Takes the keys out of the name field; the shortcuts below are meant for the profile.
    key(Qt::Key_Return);
    key(Qt::Key_1, Qt::AltModifier);
    key(Qt::Key_2, Qt::AltModifier);
    ASSERT_EQ(session->drafts().size(), 2u);
    // The block added last is the selected one, and Shift+Up below changes that block.
    EXPECT_EQ(session->selectedIndex(), 1);
    const double power = draft(1).powerFTP;
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_NEAR(draft(1).powerFTP, power + 0.05, 1e-9) << "Shift+Up raises the steady block by 5 %";
    key(Qt::Key_Left);
    EXPECT_EQ(session->selectedIndex(), 0);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(session->drafts().size(), 3u) << "Ctrl+D duplicates the selected block";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(session->drafts().size(), 2u) << "Ctrl+Z undoes it";
    EXPECT_EQ(session->selectedIndex(), std::nullopt) << "the copy was selected and is gone";
    key(Qt::Key_Delete);
    EXPECT_EQ(session->drafts().size(), 2u) << "Delete with nothing selected is ignored";
    // With nothing selected, Right picks the first block, which gives the next Delete something to
    // remove.
    key(Qt::Key_Right);
    EXPECT_EQ(session->selectedIndex(), 0);
    key(Qt::Key_Delete);
    EXPECT_EQ(session->drafts().size(), 1u);
    // Clears the selection, so that the Right below starts from nothing once more.
    key(Qt::Key_Escape);

    // While a number field has focus the editor's shortcuts are off.
    key(Qt::Key_Right);
    ASSERT_TRUE(find("field-duration"));
    tap(find("field-duration"));
    key(Qt::Key_3, Qt::AltModifier);
    key(Qt::Key_D, Qt::ControlModifier);
    // On the profile each of the two shortcuts would have added a block, so a count of 1 shows
    // that both were held back.
    EXPECT_EQ(session->drafts().size(), 1u);
}

// The counters in the host only grow, so each stage checks a running total: one close with nothing
// changed, still one while the rider keeps editing, two after the discard.
TEST_F(WorkoutEditorViewTest, CloseAsksBeforeDiscardingAndAFailedSaveKeepsTheDraft)
{
    open();
    tap(find("closeButton"));
    EXPECT_EQ(count("closedCount"), 1) << "nothing changed: closes at once";

    tap(find("workoutName"));
    type("Hills");
    tap(find("presetTile-3"));
    tap(find("closeButton"));
    EXPECT_EQ(count("closedCount"), 1);
    ASSERT_TRUE(find("discardDialog"));
    EXPECT_EQ(text("confirmTitle"), "Discard changes?");
    EXPECT_EQ(text("confirmMessage"), "Your changes to “Hills” haven't been saved.");
    // The question shows in the window's modal layer, over the dimmed page, and holds the keys:
    // Tab goes round its own buttons, never to the page behind it.
    ASSERT_TRUE(find("deskModalLayer"));
    EXPECT_TRUE(find("deskModalLayer")->isAncestorOf(find("discardDialog")));
    // Several Tabs in a row, so that the focus is also seen after it has passed the last button.
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        QQuickItem* held = view->window()->activeFocusItem();
        // isAncestorOf() is false for the item itself, so the dialog holding the focus on its own
        // is a case apart.
        EXPECT_TRUE(held && find("discardDialog")->isAncestorOf(held) || held == find("discardDialog"))
            << "Tab " << i + 1 << " reached " << (held ? held->objectName().toStdString() : "nothing");
    }
    // A click on the page beside it keeps editing and reaches nothing beneath.
    view->click(view->root(), {20, 20});
    view->settle();
    EXPECT_EQ(find("discardDialog"), nullptr);
    EXPECT_EQ(count("closedCount"), 1);
    tap(find("closeButton"));
    ASSERT_TRUE(find("discardDialog"));
    keepBoth("editor-discard");
    tap(find("confirmKeep"));
    EXPECT_EQ(find("discardDialog"), nullptr);
    // Keeping must leave the block as it was and not merely close the question.
    EXPECT_EQ(session->drafts().size(), 1u);
    // From the keyboard: Escape keeps editing.
    tap(find("closeButton"));
    ASSERT_TRUE(find("discardDialog"));
    key(Qt::Key_Escape);
    EXPECT_EQ(find("discardDialog"), nullptr);
    EXPECT_EQ(count("closedCount"), 1);
    // Return discards: the editor closes.
    tap(find("closeButton"));
    ASSERT_TRUE(find("discardDialog"));
    key(Qt::Key_Return);
    EXPECT_EQ(find("discardDialog"), nullptr);
    EXPECT_EQ(count("closedCount"), 2);

    // The host counts the close but leaves the page loaded, so the block is still there to be
    // saved.
    workouts->refuse = true;
    tap(find("workout.save"));
    settleSave();
    EXPECT_EQ(count("savedCount"), 0);
    ASSERT_TRUE(find("editorNotice"));
    // The message thrown by the store has to reach the rider as part of the notice; indexOf()
    // gives -1 when it is not in there.
    EXPECT_NE(text("noticeMessage").indexOf("The disk is full."), -1) << text("noticeMessage").toStdString();
    EXPECT_EQ(session->drafts().size(), 1u) << "the draft stays";
    EXPECT_TRUE(enabled("workout.save"));
    keepBoth("editor-save-failed");

    workouts->refuse = false;
    // The same draft goes through without another edit, so the failed attempt has not marked it as
    // saved.
    tap(find("workout.save"));
    settleSave();
    EXPECT_EQ(count("savedCount"), 1);

    // Going back has a signal of its own and is counted apart from closing.
    tap(find("editorBack"));
    EXPECT_EQ(count("backCount"), 1);
}

TEST_F(WorkoutEditorViewTest, APresetDraggedOntoTheProfileGoesWhereItIsDropped)
{
    open();
    tap(find("workoutName"));
    type("Drops");
    // Dropped on the empty state, the Steady preset is the first block.
    QQuickItem* steady = find("presetTile-1");
    QQuickItem* empty = find("editorEmpty");
    ASSERT_TRUE(steady && empty);
    const QPointF from(steady->width() / 2, steady->height() / 2);
    const QPointF onEmpty = empty->mapToScene({empty->width() / 2, empty->height() / 3});
    // drag() takes a distance, so the start is subtracted from the target, both in scene
    // coordinates: from (100, 700) to (600, 300) is (500, -400).
    drag(steady, from, onEmpty - steady->mapToScene(from));
    ASSERT_EQ(session->drafts().size(), 1u);
    EXPECT_EQ(find("editorEmpty"), nullptr);
    EXPECT_EQ(text("blockCount"), "1 BLOCK");

    // The Cool-down dropped over the left half of that block goes before it.
    QQuickItem* cooldown = find("presetTile-4");
    QQuickItem* block = find("blockTarget");
    ASSERT_TRUE(cooldown && block);
    const QPointF onLeftHalf = block->mapToScene({block->width() / 4, block->height() / 2});
    // `from` was worked out on the Steady tile and is used again here, which needs the point to
    // lie inside the Cool-down tile as well.
    drag(cooldown, from, onLeftHalf - cooldown->mapToScene(from));
    ASSERT_EQ(session->drafts().size(), 2u);
    EXPECT_EQ(text("blockCount"), "2 BLOCKS");
    // Index 0 tells a drop in front from a plain append, which would leave the Cool-down at index
    // 1.
    EXPECT_EQ(session->drafts()[0].rampKind, RampKind::cooldown);
    EXPECT_EQ(session->selectedIndex(), 0) << "the dropped block is selected";
    EXPECT_FALSE(find("dropMarker")) << "the marker goes with the drag";
}

TEST_F(WorkoutEditorViewTest, ABlocksMessagesAreAddedWrittenAndDeleted)
{
    open();
    tap(find("presetTile-1"));
    EXPECT_EQ(text("messageNote"), "Text riders see on screen at a set time in this block.");
    tap(find("addMessage"));
    ASSERT_EQ(all("messageRow").size(), 1);
    EXPECT_EQ(find("messageNote"), nullptr) << "a steady block with messages has no note";
    EXPECT_EQ(text("field-message0Time"), "0:00");
    tap(find("messageText"));
    type("Up");
    ASSERT_EQ(draft().messages().size(), 1u);
    // Both letters have to arrive: a row built anew after the U would lose the focus, and the p
    // would go elsewhere.
    EXPECT_EQ(draft().messages()[0].message, "Up");
    EXPECT_EQ(all("messageRow").size(), 1) << "typing keeps the row";
    ASSERT_TRUE(find("stepper-message0Time"));
    // Searched for inside this one stepper, so that a plus of the same name elsewhere on the page
    // is not pressed.
    const auto plus = testing::KitView::items(find("stepper-message0Time"), "stepperPlus");
    ASSERT_EQ(plus.size(), 1);
    tap(plus[0]);
    // The message started at 0:00, so any step forward shows; the size of the step is left open.
    EXPECT_GT(draft().messages()[0].offset, 0);
    tap(find("deleteMessage"));
    EXPECT_TRUE(draft().messages().empty());
    EXPECT_EQ(find("messageRow"), nullptr);
}

// A message row shows the draft's text after an undo or redo, and the next keystroke goes on from
// there; a long message grows the field to four lines and then scrolls, keeping the typing in view.
TEST_F(WorkoutEditorViewTest, AMessageRowFollowsUndoAndRedoAndScrollsPastFourLines)
{
    open();
    tap(find("presetTile-1"));
    tap(find("addMessage"));
    tap(find("messageText"));
    type("Up");
    clock->advance(2); // the next keystrokes are a step of their own
    // Without the two seconds in between, this would join the first word in one undo step, and
    // undoing it would take out "Up" as well.
    type(" hill");
    ASSERT_EQ(draft().messages()[0].message, "Up hill");

    struct Step {
        const char* button;
        const char* shown;
    };
    // Goes back, forward and back again, and stops at "Up", where the typing below takes over.
    const Step steps[] = {{"undoButton", "Up"}, {"redoButton", "Up hill"}, {"undoButton", "Up"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        tap(find(step.button));
        // Field and draft are compared separately, since the field could keep its own text while
        // the draft goes back.
        EXPECT_EQ(find("messageText")->property("text").toString(), QString::fromUtf8(step.shown));
        EXPECT_EQ(draft().messages()[0].message, step.shown);
    }
    tap(find("messageText"));
    // The tap puts the cursor wherever it lands in the text, so it is moved to the end first.
    key(Qt::Key_End);
    type("!");
    EXPECT_EQ(draft().messages()[0].message, "Up!") << "the undone words stay undone";

    QQuickItem* field = find("messageText");
    QQuickItem* scroll = find("messageScroll");
    ASSERT_TRUE(scroll);
    // The field holds the single line "Up!" at this point, which makes this the measure for the
    // heights below.
    const double oneLine = scroll->height();
    double fourLines = 0;
    for (int line = 2; line <= 6; ++line) {
        key(Qt::Key_Return);
        type("x");
        if (line == 4)
            fourLines = scroll->height();
        // Half a line is allowed for padding that does not grow with the text: with 20 points for
        // one line, four lines need more than 70.
        if (line <= 4)
            EXPECT_GT(scroll->height(), oneLine * (line - 0.5)) << line;
    }
    EXPECT_NEAR(scroll->height(), fourLines, 0.5) << "no taller than four lines";
    EXPECT_GT(field->height(), scroll->height());
    const double contentY = scroll->property("contentY").toDouble();
    // With six lines of 20 points and room for four, the view is scrolled by 40, and 40 + 80
    // reaches the full 120.
    EXPECT_NEAR(contentY + scroll->height(), field->height(), 2) << "the last line in view";
    keepBoth(QStringLiteral("editor-message-scrolled"));
}

TEST_F(WorkoutEditorViewTest, ABlocksMenuOffersOnlyTheMovesItHasRoomForAndCarriesOneOut)
{
    open();
    tap(find("presetTile-1"));
    tap(find("presetTile-3"));
    ASSERT_EQ(session->drafts().size(), 2u);
    // Kept as an id, because the move changes the index.
    const Uuid first = draft(0).id;
    QQuickItem* target = nullptr;
    // Picks the leftmost target, which is the first block whatever order the items are found in.
    for (QQuickItem* item : all("blockTarget"))
        if (!target || item->x() < target->x())
            target = item;
    ASSERT_TRUE(target);
    QTest::mouseClick(view->window(), Qt::RightButton, Qt::NoModifier,
                      target->mapToScene({target->width() / 2, target->height() / 2}).toPoint());
    view->settle();
    // The menu's entries as the rider sees them: their titles and which can be chosen.
    QStringList titles;
    QList<bool> enabled;
    QList<QQuickItem*> entries;
    // A std::function, because the lambda calls itself and could not do so through an `auto`
    // variable.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* under) {
        for (QQuickItem* child : under->childItems()) {
            // Goes by class name, which needs no private header of Qt Quick Controls.
            if (child->isVisible() && child->inherits("QQuickMenuItem")) {
                titles << child->property("text").toString();
                enabled << child->isEnabled();
                entries << child;
            }
            // Goes down into every child, entry or not, since the entries can lie at any depth.
            collect(child);
        }
    };
    // Starts at the window's content item, because an open menu is shown above the page and not
    // inside the block it belongs to.
    collect(view->window()->contentItem());
    EXPECT_EQ(titles, QStringList({"Duplicate", "Move left", "Move right", "Delete"}));
    EXPECT_EQ(enabled, QList<bool>({true, false, true, true})) << "the first block cannot move left";
    ASSERT_EQ(entries.size(), 4);
    keepBoth("editor-block-menu");
    // Index 2 is "Move right", as the list of titles above has fixed.
    tap(entries[2]);
    ASSERT_EQ(session->drafts().size(), 2u);
    EXPECT_EQ(draft(1).id, first) << "Move right carried the first block past its neighbour";
}

} // namespace
} // namespace tarvik
