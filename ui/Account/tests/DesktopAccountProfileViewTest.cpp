// The profile dialog's editors: the names saved as it closes, the birthday boxes, the country
// list and typing that a stored change does not overwrite.

#include "DesktopAccountViewFixture.h"

namespace tarvik::testing {
namespace {

// The names are read from the model only after Done has closed the dialog. The last name comes
// from the fixture's stored details and must survive an edit that touches only the first name and
// the sex.
TEST_F(DesktopAccountViewTest, TheProfileDialogSavesNamesWhenItCloses)
{
    open();
    click(shown("editProfile"));
    ASSERT_NE(shown("accountEditDialog"), nullptr);
    grab("account-edit-profile");
    QQuickItem* first = child(shown("firstNameField"), "commitInput");
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus();
    // The surrounding spaces must be gone from the stored name: "  Eva " becomes "Eva".
    first->setProperty("text", "  Eva ");
    click(shown("segment-female"));
    click(shown("editProfileDone"));
    EXPECT_EQ(shown("accountEditDialog"), nullptr);
    EXPECT_EQ(model->riderDetails().firstName, "Eva");
    EXPECT_EQ(model->riderDetails().sex, RiderSex::female);
    EXPECT_EQ(textOf(shown("profileName")), "Eva Berg");
}

TEST_F(DesktopAccountViewTest, BirthdayBoxesMoveOnWhenFullAndCommitTheDateAtOnce)
{
    open();
    click(shown("editProfile"));
    ASSERT_NE(shown("birthDay"), nullptr);
    click(shown("birthDay"));
    // Only the day box was clicked, so the boxes themselves must pass the keyboard on: 05 fills
    // the day, 03 the month, and 199 starts the year. The final 0 completes 1990-03-05.
    for (const char* digit : {"0", "5", "0", "3", "1", "9", "9"}) {
        type(QString::fromLatin1(digit));
        settle(1);
    }
    EXPECT_EQ(model->riderDetails().dateOfBirth, std::nullopt); // three year digits read as no date
    type(QStringLiteral("0"));
    settle();
    EXPECT_EQ(model->riderDetails().dateOfBirth, "1990-03-05");
    // Letters never reach a box.
    type(QStringLiteral("x"));
    settle();
    QQuickItem* year = nullptr;
    // Keeps the last match, hidden ones included; the walk below looks inside it for the actual
    // text input.
    for (QQuickItem* item : all("birthYear"))
        year = item;
    ASSERT_NE(year, nullptr);
    bool sawYear = false;
    std::vector<QQuickItem*> stack {year};
    while (!stack.empty()) {
        QQuickItem* at = stack.back();
        stack.pop_back();
        // Matched by class name, because Qt has no public header for this type.
        if (at->inherits("QQuickTextInput")) {
            EXPECT_EQ(at->property("text").toString(), "1990");
            sawYear = true;
        }
        for (QQuickItem* c : at->childItems())
            stack.push_back(c);
    }
    // Without this flag the test would also pass if the walk met no text input at all.
    EXPECT_TRUE(sawYear);
}

TEST_F(DesktopAccountViewTest, TheCountryListFiltersByNameAndAPickIsSaved)
{
    open();
    click(shown("editProfile"));
    click(shown("countryButton"));
    ASSERT_NE(shown("countryList"), nullptr);
    // Typed without clicking a field first, so opening the list must have put the keyboard in its
    // search.
    type(QStringLiteral("sloven"));
    settle();
    QQuickItem* slovenia = shown("country-SI");
    ASSERT_NE(slovenia, nullptr);
    EXPECT_EQ(shown("country-DE"), nullptr);
    grab("account-country-list");
    click(slovenia);
    // The model stores the country's code, while the page shows its name.
    EXPECT_EQ(model->riderDetails().country, "SI");
    EXPECT_EQ(shown("countryList"), nullptr);
    EXPECT_EQ(textOf(shown("countryName")), "Slovenia");
}

TEST_F(DesktopAccountViewTest, TheCountryListInAShortWindowStaysInsideItScrollsAndClosesOnEscape)
{
    open();
    // Short enough that the list, under its field, would run past the bottom.
    window->resize(1600, 800);
    root->setSize(window->size());
    settle();
    click(shown("editProfile"));
    click(shown("countryButton"));
    QQuickItem* list = shown("countryList");
    QQuickItem* rows = shown("countryRows");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(rows, nullptr);
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    EXPECT_GE(sceneRect(list).top(), 0);
    EXPECT_LE(sceneRect(list).bottom(), window->height()) << "the list ends inside the window";
    EXPECT_LE(sceneRect(rows).bottom(), window->height());
    EXPECT_GT(rows->height(), 100) << "the list keeps room for its rows";
    ASSERT_GT(rows->property("contentHeight").toDouble(), rows->height()) << "the rows scroll";
    grab("account-country-list-window");

    // Scrolled to its end, the last country shows inside the list; the search still has the keyboard.
    const double contentHeight = rows->property("contentHeight").toDouble();
    rows->setProperty("contentY", contentHeight - rows->height());
    settle();
    QQuickItem* last = nullptr;
    // Runs after the scroll has settled, because scene positions move with `contentY`. The order
    // of child items need not be the order on screen, so the lowest visible row is found by
    // comparing positions.
    for (QQuickItem* row : rows->property("contentItem").value<QQuickItem*>()->childItems())
        if (row->objectName().startsWith(QLatin1String("country-")) && row->isVisible() &&
            (!last || row->mapToScene(QPointF()).y() > last->mapToScene(QPointF()).y()))
            last = row;
    ASSERT_NE(last, nullptr);
    EXPECT_LE(sceneRect(last).bottom(), sceneRect(rows).bottom() + 0.5) << "the last country scrolls into the list";
    EXPECT_LE(sceneRect(last).bottom(), window->height());
    // `type` settles after each key, so the filtered rows can be looked up at once.
    type(QStringLiteral("sloven"));
    EXPECT_NE(shown("country-SI"), nullptr);

    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("countryList"), nullptr);
    EXPECT_NE(shown("countryButton"), nullptr) << "Escape closes the list, not the dialog";
}

// The values in turn: 240 is stored, 255 typed, 230 stored from outside. The field must keep 255,
// and leaving it must make 255 the newest history entry, although 230 was stored after the typing
// began.
TEST_F(DesktopAccountViewTest, TypingIsNotOverwrittenByAStoredChangeAndIsCommittedWhenFocusLeaves)
{
    model->saveFTP(240);
    open();
    click(shown("ftpCell"));
    QQuickItem* input = child(shown("ftpField"), "commitInput");
    ASSERT_NE(input, nullptr);
    click(input);
    input->setProperty("text", "255");
    model->saveFTP(230); // a change from elsewhere while the rider types
    settle();
    EXPECT_EQ(input->property("text").toString(), "255");
    // This closes the FTP editor, so `input` must not be used from here on.
    click(shown("weightCell")); // the FTP editor goes, its field commits what it holds
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 255);
}

} // namespace
} // namespace tarvik::testing
