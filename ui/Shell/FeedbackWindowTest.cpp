/*
 * Drives the feedback window through the real shell, from typing and sending to cancelling and
 * closing. The plain tests open a window for a rider of their own; the delivery fixture adds a
 * crash reporter with a queue on disk and an uploader that talks to a local backend, so a report
 * can be followed from the form through the queue to the received request body. The helpers find
 * items by object name and let events settle after each action. The submit function and the
 * pending request are shared by the whole process, so tests that change them have to put them
 * back.
 */
#include "Feedback/FeedbackWindowLogic.h"
#include "tests/ShellFixture.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "diagnostics/CrashReporter.h"
#include "diagnostics/FeedbackError.h"
#include "diagnostics/live/CrashReportUploader.h"
#include "diagnostics/live/FeedbackWindowRequest.h"
#include "localbackend/LocalSupport.h"

#include <QQmlExpression>
#include <QTest>

#include <functional>

#include <QDir>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::ShellWindow;
using testing::TestAccounts;

// Calls the shell window's own `openWindow` function, as the app would. The cast gives null when
// the call fails or returns something other than a window, so callers check the result first.
QQuickWindow* openFeedback(ShellWindow& main)
{
    QVariant opened;
    QMetaObject::invokeMethod(main.window(), "openWindow", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, "feedback"));
    main.settle();
    return qvariant_cast<QQuickWindow*>(opened);
}

// Searches depth first, beginning with the item itself, and returns the first match whether it is
// visible or not. With several items of one name, the later ones are never found.
QQuickItem* find(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = find(child, name))
            return found;
    }
    return nullptr;
}

// The text of a shown item of that name; empty when there is none.
QString textOf(QQuickWindow* window, const char* name)
{
    QQuickItem* item = find(window->contentItem(), QString::fromLatin1(name));
    return item && item->isVisible() ? item->property("text").toString() : QString();
}

// The shown item of that name; null when there is none.
QQuickItem* shownItem(QQuickWindow* window, const char* name)
{
    QQuickItem* item = find(window->contentItem(), QString::fromLatin1(name));
    // An item inside a hidden parent does not count as shown, so the walk goes up to the root.
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->isVisible())
            return nullptr;
    }
    return item;
}

void settle()
{
    // One event often posts another, hence several rounds. Deferred deletes are sent by hand
    // because `processEvents()` leaves them waiting when no event loop is running.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A click in the middle of the item, as the rider makes it.
void click(QQuickWindow* window, QQuickItem* item)
{
    // The assertion returns from this helper only; the test that called it is marked as failed but
    // goes on.
    ASSERT_NE(item, nullptr);
    // A frame runs the polish pass first, so positioners have placed the item where it is drawn.
    if (window->isExposed())
        window->grabWindow();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

// The message field holds `text`, as typed.
void typeMessage(QQuickWindow* window, const QString& text)
{
    QQuickItem* field = find(window->contentItem(), QStringLiteral("feedback.message"));
    ASSERT_NE(field, nullptr);
    // Sets the whole text at once, replacing what was there. No key events are sent, so this says
    // nothing about keyboard input.
    field->setProperty("text", text);
    settle();
}

void save(QQuickWindow* window, const QString& name)
{
    // Pictures go to the folder named in the environment, or else to the working directory. They
    // are for looking at: the test checks only that there was something to grab.
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    const QImage shot = window->grabWindow();
    EXPECT_FALSE(shot.isNull());
    shot.save(folder + QLatin1Char('/') + name);
}

TEST(FeedbackWindow, AReportRequestShowsItsOriginAndSendsItWithTheRidersDiagnostics)
{
    std::vector<RideFeedback> sent;
    // The function outlives this test but holds a reference to the local `sent`, so it has to be
    // replaced before the test ends.
    FeedbackWindowLogic::submit() = [&sent](const RideFeedback& report) { sent.push_back(report); };
    TestAccounts accounts;
    RiderProfile ana = testing::rider("ana");
    ana.signedIn = true; // a signed-in rider row gives the sender without a live session
    ShellWindow main(accounts.make({ana}));
    // Requested before the window opens, because the model takes the pending origin when it is
    // made.
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "The trainer did not answer."});
    QQuickWindow* window = openFeedback(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(window, "feedbackTitle"), QStringLiteral("Submit feedback"));
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QStringLiteral("Trainer problem"));
    save(window, QStringLiteral("feedback-window-light.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    save(window, QStringLiteral("feedback-window-dark.png"));
    main.appearanceSettings().setChoice(QStringLiteral("light"));

    // From here the test works on the model behind the window, to read the report's parts without
    // a delivery.
    auto* logic = qobject_cast<FeedbackWindowLogic*>(window->property("logic").value<QObject*>());
    ASSERT_NE(logic, nullptr);
    RideFeedbackModel* model = logic->model();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->sender());
    EXPECT_EQ(model->sender()->email, ana.email);
    // The spaces at both ends are there to be trimmed: the report below must carry the bare
    // sentence.
    model->setMessage("  It stops mid-interval.  ");
    model->send();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(model->isQueued());
    EXPECT_EQ(sent[0].message, "It stops mid-interval.");
    ASSERT_TRUE(sent[0].diagnostics);
    EXPECT_NE(sent[0].diagnostics->find("install_id="), std::string::npos);
    EXPECT_NE(sent[0].diagnostics->find("[devices]\ntrainer_link="), std::string::npos);
    // The leading newline in the search text ties the key to the start of a line.
    EXPECT_NE(sent[0].diagnostics->find("\nopened_from=trainer_error: The trainer did not answer."), std::string::npos);
    ASSERT_TRUE(sent[0].log);
    // A reverse search from position 0 can match only at the very start, so 0 means that the log
    // begins with its summary.
    EXPECT_EQ(sent[0].log->rfind("[summary]\n", 0), 0u);

    // A later request while the window is shown moves it to the new origin (the queued window
    // shows only its thanks, so the model says it); closing spends it.
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
    main.settle();
    ASSERT_TRUE(model->origin());
    EXPECT_EQ(model->origin()->title(), "About your last ride");
    EXPECT_NE(shownItem(window, "feedback.thanks"), nullptr);
    window->close();
    main.settle();
    EXPECT_FALSE(FeedbackWindowRequest::shared().origin());
    // Lets go of the reference to `sent`. A later test that sends has to set its own function
    // first.
    FeedbackWindowLogic::submit() = {};
}

// The signed-in rider's window over a crash reporter whose reports go to the local backend.
class FeedbackDeliveryTest : public ::testing::Test {
protected:
    // Builds the chain from its far end: reporter, uploader, submit function, then accounts and
    // window. The window comes last because its accounts must already know the local backend.
    void SetUp() override
    {
        folder = std::filesystem::path(::testing::TempDir()) / (std::string("FeedbackDeliveryTest-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run could still hold queued reports, which would upset the
        // counts of pending ones.
        std::filesystem::remove_all(folder);
        reporter = std::make_unique<CrashReporter>(folder, [](const std::filesystem::path&) {});
        CrashReporterOptions options;
        // The reporter's target is built from the port the local backend got for this run.
        options.dsn = QStringLiteral("https://projectkey@127.0.0.1:%1/42").arg(backend.baseURL().port()).toStdString();
        options.environment = "production";
        reporter->start(options);
        // The loader is given the local backend's own certificate authority, which the system's
        // list would not contain.
        loader = std::make_shared<NetworkDataLoader>(NetworkDataLoader::certificates(QString::fromStdString(backend.caFile().string())));
        uploader = std::make_unique<CrashReportUploader>(*reporter, loader, "1.0 (1)");
        FeedbackWindowLogic::submit() = [this](const RideFeedback& report) {
            // Read at each send, so a test can let the first try fail and the next go through. The
            // throw comes before anything is queued.
            if (handOverFails)
                throw FeedbackError(FeedbackError::Kind::unavailable);
            reporter->queueFeedback(report);
        };
        RiderProfile ana = testing::rider("ana", std::nullopt, "Ana Berg");
        ana.signedIn = true;
        // The rider's app talks to the same local backend, never to the product's servers.
        accounts.backend = testing_support::directClient(backend);
        main = std::make_unique<ShellWindow>(accounts.make({ana}));
    }
    void TearDown() override
    {
        if (window)
            window->close();
        // Closing leaves events and deferred deletes behind. They run here, while the reporter and
        // the accounts still exist.
        settle();
        // The function captured this fixture, which is about to go away.
        FeedbackWindowLogic::submit() = {};
        // A request left pending would show up as the origin in the next test's window.
        FeedbackWindowRequest::shared().clear();
    }
    // Remembers the window so that `TearDown()` can close it, also when the test stops early at a
    // failed assertion.
    QQuickWindow* open()
    {
        window = openFeedback(*main);
        return window;
    }
    localbackend::LocalSupport& support() { return backend.get<localbackend::LocalSupport>(); }

    // The application comes first: a server made before it has no event loop to accept on.
    QApplication& application = testing::shellApplication();
    // Members are destroyed in reverse order: the shell window goes first, the uploader before the
    // reporter it refers to, and the backend after all of them.
    localbackend::LocalBackend backend;
    std::filesystem::path folder;
    std::unique_ptr<CrashReporter> reporter;
    std::shared_ptr<NetworkDataLoader> loader;
    std::unique_ptr<CrashReportUploader> uploader;
    bool handOverFails = false;
    TestAccounts accounts;
    std::unique_ptr<ShellWindow> main;
    // Null when there is no window left for `TearDown()` to close.
    QQuickWindow* window = nullptr;
};

// Follows one report all the way: typed in the form, queued on submit, refused once by the server,
// then delivered and read back from the backend.
TEST_F(FeedbackDeliveryTest, TheFormReachesTheSupportEndpointAndARefusedDeliveryKeepsTheReportForTheNextTry)
{
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "The trainer did not answer."});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(textOf(window, "feedbackOriginDetail"), QStringLiteral("The trainer did not answer."));
    EXPECT_EQ(textOf(window, "feedback.sender"), QStringLiteral("Ana Berg (") + QString::fromStdString(testing::rider("ana").email) + ")");
    EXPECT_FALSE(shownItem(window, "feedback.submit")->isEnabled()) << "nothing typed yet";
    typeMessage(window, QStringLiteral("  It stops mid-interval.  "));
    // The counter shows the text as typed: 22 characters of message and two spaces at each end
    // make 26.
    EXPECT_EQ(textOf(window, "feedback.counter"), QStringLiteral("26 / 5000"));
    ASSERT_TRUE(shownItem(window, "feedback.submit")->isEnabled());
    save(window, QStringLiteral("feedback-form-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    save(window, QStringLiteral("feedback-form-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    main->settle();

    click(window, shownItem(window, "feedback.submit"));
    ASSERT_NE(shownItem(window, "feedback.thanks"), nullptr);
    ASSERT_NE(shownItem(window, "feedbackThanksSymbol"), nullptr);
    EXPECT_TRUE(shownItem(window, "feedbackThanksSymbol")->property("known").toBool()) << "the thanks line's check is drawn";
    EXPECT_EQ(shownItem(window, "feedback.submit"), nullptr);
    EXPECT_EQ(shownItem(window, "feedback.cancel")->property("title").toString(), QStringLiteral("Done"));
    save(window, QStringLiteral("feedback-queued-light.png"));
    // Submit only puts the report in the queue. It reaches the backend when the test calls
    // `sendPending()` below.
    ASSERT_EQ(reporter->pendingReports().size(), 1u);

    // The server refuses once: the report stays queued and goes with the next delivery.
    localbackend::LocalFault once;
    once.status = 500;
    // The fault answers a single request, so the second delivery meets a working endpoint.
    once.times = 1;
    backend.fail("POST", "api/{project}/feedback", once);
    // The result counts the reports delivered: 0 while the server refuses, then 1.
    EXPECT_EQ(testing_support::await(uploader->sendPending()), 0);
    EXPECT_EQ(reporter->pendingReports().size(), 1u);
    EXPECT_TRUE(support().feedback().empty());
    EXPECT_EQ(testing_support::await(uploader->sendPending()), 1);
    EXPECT_TRUE(reporter->pendingReports().empty());
    ASSERT_EQ(support().feedback().size(), 1u);
    const Json& body = support().feedback()[0]["body"];
    EXPECT_EQ(body["message"], "It stops mid-interval.");
    EXPECT_EQ(body["email"], testing::rider("ana").email);
    ASSERT_GE(body["attachments"].size(), 1u);
    EXPECT_EQ(body["attachments"][0]["filename"], "diagnostics.txt");
    const std::string diagnostics = body["attachments"][0]["text"];
    EXPECT_NE(diagnostics.find("opened_from=trainer_error: The trainer did not answer."), std::string::npos);
    // The diagnostics must be attached, while the log may be absent; its name and start are
    // checked when it is there.
    if (body["attachments"].size() > 1) {
        EXPECT_EQ(body["attachments"][1]["filename"], "support-log.txt");
        EXPECT_EQ(std::string(body["attachments"][1]["text"]).rfind("[summary]\n", 0), 0u) << "the log goes through the export";
    }
}

// Here the hand-over to the queue fails, one step before any delivery. The form must show the
// reason and keep the text.
TEST_F(FeedbackDeliveryTest, AFailedHandOverSaysWhyAndKeepsTheDraftUntilARetryGoesThrough)
{
    handOverFails = true;
    ASSERT_NE(open(), nullptr);
    typeMessage(window, QStringLiteral("Gears slip on climbs."));
    click(window, shownItem(window, "feedback.submit"));
    ASSERT_NE(shownItem(window, "feedback.error"), nullptr);
    EXPECT_EQ(textOf(window, "feedback.error").toStdString(), FeedbackError(FeedbackError::Kind::unavailable).description());
    EXPECT_EQ(textOf(window, "feedback.message"), QStringLiteral("Gears slip on climbs."));
    EXPECT_EQ(shownItem(window, "feedback.thanks"), nullptr);
    // The failed try must leave nothing behind, or the retry would make two reports of one
    // message.
    EXPECT_TRUE(reporter->pendingReports().empty());
    save(window, QStringLiteral("feedback-failed-light.png"));

    // The second click sends the same draft without typing it again.
    handOverFails = false;
    click(window, shownItem(window, "feedback.submit"));
    EXPECT_NE(shownItem(window, "feedback.thanks"), nullptr);
    EXPECT_EQ(shownItem(window, "feedback.error"), nullptr);
    EXPECT_EQ(reporter->pendingReports().size(), 1u);
}

TEST_F(FeedbackDeliveryTest, ATooLongMessageIsRefusedUncutAndCancelAsksBeforeDroppingADraft)
{
    ASSERT_NE(open(), nullptr);
    // One character over the limit. The field must keep all 5001 and not cut the message silently.
    typeMessage(window, QString(5001, QLatin1Char('a')));
    EXPECT_EQ(textOf(window, "feedback.counter"), QStringLiteral("5001 / 5000"));
    EXPECT_EQ(textOf(window, "feedback.error"), QStringLiteral("Please keep your message to 5,000 characters or fewer."));
    EXPECT_FALSE(shownItem(window, "feedback.submit")->isEnabled());
    // The counter includes the leading space and says 5001, but the limit applies to the trimmed
    // text, which is exactly 5000 and may be sent.
    typeMessage(window, QStringLiteral(" ") + QString(5000, QLatin1Char('a')));
    EXPECT_EQ(textOf(window, "feedback.counter"), QStringLiteral("5001 / 5000"));
    EXPECT_TRUE(shownItem(window, "feedback.submit")->isEnabled()) << "the trimmed message counts";
    EXPECT_EQ(shownItem(window, "feedback.error"), nullptr);

    // Spaces alone trim to an empty message, yet closing the window would still lose something
    // typed.
    typeMessage(window, QStringLiteral("   "));
    click(window, shownItem(window, "feedback.cancel"));
    ASSERT_NE(shownItem(window, "feedback.discard"), nullptr) << "a message of spaces is still a draft";
    click(window, shownItem(window, "feedback.keepEditing"));
    EXPECT_EQ(shownItem(window, "feedback.discard"), nullptr);
    EXPECT_TRUE(window->isVisible());
    // Keeping the draft must not use up the question: a second Cancel asks again, and this time
    // the draft is dropped.
    click(window, shownItem(window, "feedback.cancel"));
    click(window, shownItem(window, "feedback.discardConfirm"));
    EXPECT_FALSE(window->isVisible());
    // The window is closed already, so `TearDown()` must not touch it again.
    window = nullptr;
}

// "Discard your feedback?" shows in the window's modal layer over the whole window, its bar
// included: Submit cannot send behind it, and Tab goes round the question's own buttons.
TEST_F(FeedbackDeliveryTest, WhileTheDiscardQuestionShowsNothingBehindItAnswers)
{
    ASSERT_NE(open(), nullptr);
    typeMessage(window, QStringLiteral("It stops mid-interval."));
    // Looked up while nothing covers it; the last step clicks at its place through the modal
    // layer.
    QQuickItem* submit = shownItem(window, "feedback.submit");
    ASSERT_TRUE(submit && submit->isEnabled());
    click(window, shownItem(window, "feedback.cancel"));
    QQuickItem* question = shownItem(window, "feedback.discard");
    ASSERT_NE(question, nullptr);
    QQuickItem* layer = shownItem(window, "deskModalLayer");
    ASSERT_NE(layer, nullptr);
    // Being inside the layer is what puts the question above the page and its bar.
    EXPECT_TRUE(layer->isAncestorOf(question));
    save(window, QStringLiteral("feedback-discard-light.png"));
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    settle();
    save(window, QStringLiteral("feedback-discard-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
    settle();
    // Focus is checked after each press, as one Tab could stay inside by chance. It may rest on
    // the question itself or on an item within it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        settle();
        QQuickItem* held = window->activeFocusItem();
        EXPECT_TRUE(held && (held == question || question->isAncestorOf(held)))
            << "Tab " << i + 1 << " reached " << (held ? held->objectName().toStdString() : "nothing");
    }
    // A click on Submit lands on the backdrop: it puts the question away and sends nothing.
    click(window, submit);
    EXPECT_EQ(shownItem(window, "feedback.discard"), nullptr);
    // An empty queue shows that the click did not get through to Submit.
    EXPECT_TRUE(reporter->pendingReports().empty());
    EXPECT_NE(shownItem(window, "feedback.submit"), nullptr) << "the message is still there to send";
}

// The preview lists what goes along with the message. It must leave out the rider's own words,
// even with a draft in the field.
TEST_F(FeedbackDeliveryTest, SeeWhatsSentListsTheAttachmentsWithoutTheMessage)
{
    ASSERT_NE(open(), nullptr);
    typeMessage(window, QStringLiteral("Private words"));
    click(window, shownItem(window, "feedback.preview"));
    ASSERT_NE(shownItem(window, "feedback.previewSheet"), nullptr);
    const QString text = textOf(window, "feedback.previewText");
    EXPECT_TRUE(text.startsWith(QStringLiteral("diagnostics.txt\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Private words")));
    click(window, shownItem(window, "feedback.previewDone"));
    EXPECT_EQ(shownItem(window, "feedback.previewSheet"), nullptr);
}

TEST_F(FeedbackDeliveryTest, AnonymousFeedbackGoesWithoutNameAndEmailButWithItsDiagnostics)
{
    ASSERT_NE(open(), nullptr);
    typeMessage(window, QStringLiteral("Quiet report"));
    click(window, shownItem(window, "feedback.anonymous.switch"));
    // The sender stays in view but struck out, so the rider sees what is being withheld.
    EXPECT_TRUE(shownItem(window, "feedback.sender")->property("font").value<QFont>().strikeOut());
    bool footer = false;
    // Footers are matched by name and by text, since `find()` would stop at the first item of that
    // name. The lambda calls itself, which is why it is held in a `std::function`.
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
        if (at->objectName() == QLatin1String("settingsSectionFooter") && at->isVisible() && at->property("text").toString().startsWith(QStringLiteral("Sent without your name or email")))
            footer = true;
        for (QQuickItem* child : at->childItems())
            look(child);
    };
    look(window->contentItem());
    EXPECT_TRUE(footer) << "the footer says the reply cannot come";
    click(window, shownItem(window, "feedback.submit"));
    ASSERT_NE(shownItem(window, "feedback.thanks"), nullptr);
    EXPECT_EQ(testing_support::await(uploader->sendPending()), 1);
    ASSERT_EQ(support().feedback().size(), 1u);
    const Json& body = support().feedback()[0]["body"];
    EXPECT_EQ(body["message"], "Quiet report");
    // No address may arrive, but the form of its absence is left open: a missing key, null and an
    // empty string all pass.
    EXPECT_TRUE(!body.contains("email") || body["email"].is_null() || body["email"] == "");
    EXPECT_NE(std::string(body["attachments"][0]["text"]).find("install_id="), std::string::npos);
}

TEST_F(FeedbackDeliveryTest, AReportWithTheWindowOpenReplacesTheOriginAndKeepsTheMessage)
{
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "No signal"});
    ASSERT_NE(open(), nullptr);
    typeMessage(window, QStringLiteral("Half written"));
    // This origin has no detail, so the first one's "No signal" has to disappear with its title.
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
    settle();
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QStringLiteral("About your last ride"));
    EXPECT_EQ(textOf(window, "feedbackOriginDetail"), QString());
    EXPECT_EQ(textOf(window, "feedback.message"), QStringLiteral("Half written"));
    // Asking again for the origin already shown must leave it in place.
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
    settle();
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QStringLiteral("About your last ride"));
}

TEST(FeedbackWindow, SignedOutTheFormCannotBeTypedOrSent)
{
    TestAccounts accounts;
    // Unlike in the other tests that fill in the form, this rider is not marked as signed in.
    ShellWindow main(accounts.make({testing::rider("ana")}));
    QQuickWindow* window = openFeedback(main);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(shownItem(window, "feedback.signedOut"), nullptr);
    EXPECT_EQ(shownItem(window, "feedback.sender"), nullptr);
    EXPECT_FALSE(shownItem(window, "feedback.message")->isEnabled());
    EXPECT_FALSE(shownItem(window, "feedback.submit")->isEnabled());
    // What would be sent can be looked at without an account.
    EXPECT_TRUE(shownItem(window, "feedback.preview")->isEnabled());
    save(window, QStringLiteral("feedback-signed-out-dark.png"));
    window->close();
}

// The message field shows seven lines empty, grows line by line with the message up to twelve,
// then scrolls.
TEST(FeedbackWindow, TheMessageGrowsFromSevenToTwelveLinesThenScrolls)
{
    TestAccounts accounts;
    RiderProfile ana = testing::rider("ana", std::nullopt, "Ana Lopes");
    ana.signedIn = true;
    ShellWindow main(accounts.make({ana}));
    QQuickWindow* window = openFeedback(main);
    ASSERT_NE(window, nullptr);
    QQuickItem* scroll = shownItem(window, "feedback.messageScroll");
    QQuickItem* field = shownItem(window, "feedback.message");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(field, nullptr);
    // Puts that many lines in the field and returns the height of the scroll area around it, so
    // the checks below compare heights by line count. A count of 0 empties the field.
    const auto typed = [&](int count) {
        QStringList text;
        for (int i = 0; i < count; ++i)
            text << QStringLiteral("line %1").arg(i + 1);
        typeMessage(window, text.join(QLatin1Char('\n')));
        return scroll->height();
    };
    const qreal empty = typed(0);
    // The window is as high as its content, and grows with it (the page lays out at a frame).
    window->grabWindow();
    const qreal emptyWindow = window->height();
    // The empty field already has room for seven lines, so filling them must not change its
    // height.
    EXPECT_EQ(typed(7), empty) << "seven lines at least";
    const qreal nine = typed(9);
    EXPECT_GT(nine, empty);
    // The content fits when it is no taller than the area; half a pixel is allowed for fractional
    // line heights.
    EXPECT_LE(field->implicitHeight(), scroll->height() + 0.5) << "nine lines show whole";
    const qreal twelve = typed(12);
    // Nine lines add two to the empty height and twelve add five, so the growth must be 5/2 as
    // large. With 20 px lines that is 40 and 100.
    EXPECT_NEAR(twelve - empty, 5 * (nine - empty) / 2, 1) << "it grows a line at a time";
    // The window follows its content only after a frame has laid it out, so there are two frames
    // with the events between them handled.
    window->grabWindow();
    QCoreApplication::processEvents();
    window->grabWindow();
    EXPECT_NEAR(window->height() - emptyWindow, twelve - empty, 1) << "the window grows with the field";
    EXPECT_LE(field->implicitHeight(), scroll->height() + 0.5) << "twelve lines show whole";
    // Eight more lines leave the area at its twelve-line height, while the content inside becomes
    // taller than the area.
    EXPECT_EQ(typed(20), twelve) << "beyond twelve lines it scrolls";
    EXPECT_GT(field->implicitHeight(), scroll->height());
    save(window, QStringLiteral("feedback-message-twelve-lines-dark.png"));
    window->close();
}

// With no request pending, the origin line must be hidden or empty; `textOf()` returns an empty
// string for both.
TEST(FeedbackWindow, APlainOpeningShowsNoOrigin)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({testing::rider("ana")}));
    QQuickWindow* window = openFeedback(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QString());
    window->close();
}

} // namespace
} // namespace tarvik
