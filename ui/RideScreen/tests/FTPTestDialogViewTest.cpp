/*
 * Loads the FTP test dialog in a small QML host and checks its texts, layout, keys and answers to
 * a save. The host stands in for the app: it passes in a result line and the current FTP, records
 * each requested save, replies with the next entry of `outcomes` and counts closes without
 * removing the dialog. Tests drive it through clicks, keys and expressions run on the root, then
 * read the items' properties and the host's records. Outcomes have to be queued before the save
 * they answer.
 */
#include "RideScreenFixture.h"

#include <QQmlExpression>

namespace tarvik::testing {
namespace {

// The host answers saves from a list of outcomes ("" stores the FTP) and closes on `close`.
const char* dialogBody = R"(Item {
    id: host
    width: 700; height: 720
    property var outcomes: []
    property var saved: []
    property int closes: 0
    property deskFTPTestLine result: DeskFTPTestText.line("ramp", 321.4, 241)
    property int current: 229
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.4) }
    DesktopFTPTestDialog {
        anchors.centerIn: parent
        result: host.result
        currentFTP: host.current
        onSaveRequested: (watts) => { host.saved = host.saved.concat([watts]); saved(host.outcomes.shift() || "") }
        onClose: host.closes++
    }
})";

// A missing item gives a marker text, so a comparison fails with a readable message instead of
// crashing on a null item.
std::string text(RideView& view, const char* name)
{
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString().toStdString() : "<missing>";
}

// The root is the expression's scope object, so a bare name such as `result` or `outcomes` in the
// expression refers to the host's own property.
void run(QQuickItem* root, const char* expression)
{
    QQmlExpression(qmlContext(root), root, QString::fromLatin1(expression)).evaluate();
}

TEST(DesktopFTPTestDialogView, ShowsTheSuggestionAgainstTheCurrentFTP)
{
    for (const char* scheme : {"light", "dark"}) {
        RideView view;
        view.appearance().setChoice(QString::fromLatin1(scheme));
        QQuickItem* root = view.loadRide(QString::fromLatin1(dialogBody), {700, 720});
        ASSERT_TRUE(root);
        EXPECT_EQ(text(view, "ftpMethodTitle"), "RAMP TEST RESULT");
        EXPECT_EQ(text(view, "ftpSuggested"), "241");
        EXPECT_EQ(text(view, "ftpCurrent"), "Current 229 W");
        // 241 - 229 = 12 W, and 12 / 229 is 5.24 %, shown with one decimal.
        EXPECT_EQ(text(view, "ftpChange"), "+12 W (+5.2%)");
        // The measured 321.4 W is shown as 321; 75 % of it is 241.05, in line with the 241 W
        // passed in.
        EXPECT_EQ(text(view, "ftpExplanation"),
                  "Your best continuous minute during the ramp averaged 321 W. Taking 75% of that measured power gives an "
                  "estimated FTP of 241 W.");
        EXPECT_EQ(view.find("ftpKeep")->property("title").toString(), "Keep 229 W");
        EXPECT_EQ(view.find("ftpUse")->property("title").toString(), "Use 241 W");
        EXPECT_EQ(view.find("ftpClose")->property("label").toString(), "Keep current FTP");
        EXPECT_FALSE(view.find("ftpError")->isVisible());
        EXPECT_DOUBLE_EQ(view.find("ftpTestDialog")->width(), 560);
        // The number row stands on one baseline: the current FTP beside the big number, the
        // change below it.
        const auto baseline = [&](const char* name) {
            // `baselineOffset` is relative to the item's own top, so it is mapped to the scene to
            // compare texts of different sizes and parents.
            QQuickItem* item = view.find(name);
            return item->mapToScene({0, item->baselineOffset()}).y();
        };
        EXPECT_NEAR(baseline("ftpCurrent"), baseline("ftpSuggested"), 0.5);
        EXPECT_GT(baseline("ftpChange"), baseline("ftpSuggested") + 10);
        view.keepPicture(QStringLiteral("ftp-test-") + QLatin1String(scheme));
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    }
}

TEST(DesktopFTPTestDialogView, MatchingResultAndTwentyMinuteTitle)
{
    RideView view;
    QQuickItem* root = view.loadRide(QString::fromLatin1(dialogBody), {700, 720});
    ASSERT_TRUE(root);
    // The suggestion equals the host's current 229 W, so the change line says so in words instead
    // of showing a zero difference, and both buttons name the same number.
    run(root, "result = DeskFTPTestText.line(\"twentyMinute\", 241, 229)");
    view.settle();
    EXPECT_EQ(text(view, "ftpMethodTitle"), "20-MINUTE TEST RESULT");
    EXPECT_EQ(text(view, "ftpChange"), "Matches your current FTP");
    EXPECT_EQ(view.find("ftpKeep")->property("title").toString(), "Keep 229 W");
    EXPECT_EQ(view.find("ftpUse")->property("title").toString(), "Use 229 W");
}

TEST(DesktopFTPTestDialogView, KeysAnswerAndAFailedSaveStaysOpenWithTheLatestFailure)
{
    RideView view;
    QQuickItem* root = view.loadRide(QString::fromLatin1(dialogBody), {700, 720});
    ASSERT_TRUE(root);
    view.key(Qt::Key_Escape);
    // Escape and the close button each ask to close once. The dialog stays loaded because the host
    // only counts, so the later counts build on these two.
    EXPECT_EQ(root->property("closes").toInt(), 1);
    view.click(view.find("ftpClose"));
    EXPECT_EQ(root->property("closes").toInt(), 2);

    // Each save takes the first entry off this list. Two saves fail with these texts; the third
    // finds the list empty, gets "" and counts as stored.
    run(root, "outcomes = [\"The disk is full.\", \"The store is locked.\"]");
    view.key(Qt::Key_Return);
    // A failed save must not close the dialog, so the count stays at two.
    EXPECT_EQ(root->property("closes").toInt(), 2);
    EXPECT_TRUE(view.find("ftpError")->isVisible());
    EXPECT_EQ(text(view, "ftpError"), "Could not update FTP: The disk is full.");
    view.click(view.find("ftpUse"));
    // The second failure replaces the first message and isn't added to it.
    EXPECT_EQ(text(view, "ftpError"), "Could not update FTP: The store is locked.");
    view.keepPicture(QStringLiteral("ftp-test-failed"));
    view.key(Qt::Key_Return);
    // Return works again after two failures, and the stored FTP closes the dialog: the third
    // close, after Escape and the button.
    EXPECT_EQ(root->property("closes").toInt(), 3);
    const QVariantList saved = root->property("saved").toList();
    // The host records a request before it answers, so the two failed saves are in the list too.
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].toInt(), 241);
}

} // namespace
} // namespace tarvik::testing
