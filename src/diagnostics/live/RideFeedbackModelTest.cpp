/*
 * Runs the form model with a submit function and a diagnostics provider faked by a fixture, and
 * compares what the rider reads with what is submitted. The fakes look at the fixture's fields on
 * each call, so a test can change the outcome while the model is alive. Between them the tests
 * cover the message limits, the redaction of origin texts, the effect of the two choices on the
 * attachments, and failure followed by a retry. The last test leaves the model aside and checks
 * how a sender is put together.
 */
#include "diagnostics/live/RideFeedbackModel.h"

#include "diagnostics/FeedbackError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

const FeedbackSender ana {"ana@example.com", "Ana Lopez"};
// In order: the summary, which is sent in both settings, then the device section and the log,
// which go only with diagnostics on.
const FeedbackDiagnostics diagnostics {"install_id=x\nversion=1.0", "[devices]\ntrainer_link=connected", "[summary]\nlog lines"};

// The model's functions hold this fixture's address, so it must outlive the model and must not be
// moved; the tests declare it first, which destroys it last.
struct Fixture {
    std::vector<RideFeedback> submitted;
    std::optional<FeedbackDiagnostics> provided = diagnostics;
    bool failing = false;

    std::unique_ptr<RideFeedbackModel> model(std::optional<FeedbackSender> sender = ana)
    {
        return std::make_unique<RideFeedbackModel>(
            sender,
            [this](const RideFeedback& feedback) {
                // Throws before recording, so submitted holds only the reports that went through.
                if (failing)
                    throw FeedbackError(FeedbackError::Kind::unavailable);
                submitted.push_back(feedback);
            },
            [this] { return provided; });
    }
};

TEST(RideFeedbackModelTest, ValidatesTheTrimmedMessageInUserPerceivedCharacters)
{
    Fixture f;
    auto model = f.model();
    // Whitespace alone counts as empty: there is no validation text while typing, but the form
    // cannot be sent, and an attempt names the problem.
    model->setMessage(" \n\t ");
    EXPECT_FALSE(model->validationMessage());
    EXPECT_FALSE(model->canSubmit());
    model->send();
    EXPECT_EQ(model->errorMessage(), std::optional<std::string>("Please enter a message."));

    // 5,000 characters, each an e with a combining accent (two code points, three bytes).
    std::string accented;
    // Makes 10,000 code points in 15,000 bytes, so a limit counted in either of those would refuse
    // a message that is exactly at the limit.
    for (int i = 0; i < 5000; ++i)
        accented += "e\xCC\x81";
    // The six outer characters would take the message past 5,000 if they were counted before
    // trimming.
    model->setMessage("\n  " + accented + "  \n");
    EXPECT_FALSE(model->validationMessage());
    EXPECT_TRUE(model->canSubmit());
    // One character more, 5,001 in all, crosses the limit.
    model->setMessage(accented + "x");
    EXPECT_EQ(model->validationMessage(), std::optional<std::string>("Please keep your message to 5,000 characters or fewer."));
    EXPECT_FALSE(model->canSubmit());

    model->setMessage("\n  The KICKR drops out.  \n");
    model->send();
    ASSERT_EQ(f.submitted.size(), 1u);
    EXPECT_EQ(f.submitted[0].message, "The KICKR drops out.");
    EXPECT_EQ(f.submitted[0].sender, ana);
    // The error left by the empty attempt above is cleared by the successful send.
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(model->isQueued());
    EXPECT_FALSE(model->canSubmit());
    model->send(); // once queued, nothing more goes
    EXPECT_EQ(f.submitted.size(), 1u);
}

// A trainer error's text goes in the summary with diagnostics on or off, so it is redacted as the
// log is; what names nobody stays as the rider read it.
TEST(RideFeedbackModelTest, ATrainerErrorsTextGoesRedactedWithDiagnosticsOnOrOff)
{
    struct Case {
        const char* name;
        std::string detail;
        // The fragment expected in the submitted diagnostics, with the origin's key in front of
        // the redacted text.
        std::string line;
    };
    const Case cases[] = {
        {"a mail address", "Could not reach ana@example.com", "opened_from=trainer_error: Could not reach <email>"},
        {"a hardware address", "KICKR AA:BB:CC:11:22:33 lost", "opened_from=trainer_error: KICKR <mac> lost"},
        {"a home folder", "no /home/ana/.config/x", "opened_from=trainer_error: no /home/<user>/.config/x"},
        {"a line feed", "first\nname=Ana", "opened_from=trainer_error: first\nname=<text>"},
        {"plain words stay", "Trainer not found", "opened_from=trainer_error: Trainer not found"},
    };
    // The origin line is part of the summary, so turning diagnostics off does not hold it back and
    // redaction has to work in both settings.
    for (const bool diagnosticsOn : {true, false}) {
        for (const Case& c : cases) {
            // Names the case and the setting in a failure message, since the loops share the same
            // checks.
            SCOPED_TRACE(std::string(c.name) + (diagnosticsOn ? " with diagnostics" : " without"));
            Fixture f;
            auto model = f.model();
            model->setIncludeDiagnostics(diagnosticsOn);
            model->setOrigin(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, c.detail});
            model->setMessage("hello");
            model->send();
            ASSERT_EQ(f.submitted.size(), 1u);
            // Stops the test here if the diagnostics are missing, because the next line
            // dereferences them.
            ASSERT_TRUE(f.submitted[0].diagnostics);
            EXPECT_NE(f.submitted[0].diagnostics->find(c.line), std::string::npos) << *f.submitted[0].diagnostics;
        }
    }
}

TEST(RideFeedbackModelTest, AttachesTheLogAndDevicesOnlyWithDiagnosticsOn)
{
    Fixture f;
    auto model = f.model();
    model->setOrigin(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "Trainer not found"});
    // The origin line ends the summary and so comes before the device section; the two file
    // headings belong to the preview alone.
    EXPECT_EQ(model->preview(), "diagnostics.txt\ninstall_id=x\nversion=1.0\nopened_from=trainer_error: Trainer not found\n\n"
                                "[devices]\ntrainer_link=connected\n\nsupport-log.txt\n[summary]\nlog lines");
    model->setMessage("hello");
    model->send();
    ASSERT_EQ(f.submitted.size(), 1u);
    // The same text as in the preview but without the headings, and with the log in a field of its
    // own.
    EXPECT_EQ(f.submitted[0].diagnostics,
              std::optional<std::string>("install_id=x\nversion=1.0\nopened_from=trainer_error: Trainer not found\n\n[devices]\n"
                                         "trainer_link=connected"));
    EXPECT_EQ(f.submitted[0].log, diagnostics.log);

    Fixture off;
    auto plain = off.model();
    plain->setIncludeDiagnostics(false);
    plain->setAnonymous(true);
    // With no detail the line ends after the origin's name, without a colon.
    plain->setOrigin(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
    EXPECT_EQ(plain->preview(), "diagnostics.txt\ninstall_id=x\nversion=1.0\nopened_from=ride_summary");
    plain->setMessage("hello");
    plain->send();
    ASSERT_EQ(off.submitted.size(), 1u);
    EXPECT_EQ(off.submitted[0].diagnostics, std::optional<std::string>("install_id=x\nversion=1.0\nopened_from=ride_summary"));
    EXPECT_FALSE(off.submitted[0].log);
    EXPECT_FALSE(off.submitted[0].sender); // anonymous: no name or e-mail

    Fixture bare;
    // A provider that returns nothing still gives a preview: the heading and a dash.
    bare.provided = std::nullopt;
    EXPECT_EQ(bare.model()->preview(), "diagnostics.txt\n\u2014");
    // With no device section and an empty log, neither a blank part nor a log heading is added.
    bare.provided = FeedbackDiagnostics {"install_id=x", std::nullopt, ""};
    EXPECT_EQ(bare.model()->preview(), "diagnostics.txt\ninstall_id=x");
}

TEST(RideFeedbackModelTest, FooterAndFailuresAreWhatTheRiderReads)
{
    Fixture f;
    auto model = f.model();
    EXPECT_EQ(*model->footer(), std::string("Your name and email are included so we can reply. Your message, basic app and device "
                                            "information, and the diagnostics are shared with tarvik through ") +
                                    RideFeedbackModel::reporterName + ". No ride files or screenshots are attached.");
    model->setAnonymous(true);
    model->setIncludeDiagnostics(false);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this phrase. The checks below use the same form.
    EXPECT_EQ(model->footer()->rfind("Sent without your name or email, so we can\u2019t reply. Your message and basic app and device", 0), 0u);

    f.failing = true;
    model->setMessage("hello");
    model->send();
    // The submit function's own error text reaches the rider, and the form stays unqueued.
    EXPECT_EQ(model->errorMessage()->rfind("Feedback is unavailable in this build. You can email ", 0), 0u);
    EXPECT_FALSE(model->isQueued());
    f.failing = false;
    // The message is still in the model, so the retry needs no new input; its success also removes
    // the error.
    model->send();
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(model->isQueued());

    // Without a sender a valid message is not enough: there is no footer, and send() gives the
    // sign-in text without calling the submit function.
    Fixture signedOut;
    auto nobody = signedOut.model(std::nullopt);
    nobody->setMessage("hello");
    EXPECT_FALSE(nobody->footer());
    EXPECT_FALSE(nobody->canSubmit());
    nobody->send();
    EXPECT_EQ(nobody->errorMessage()->rfind("Sign in to send feedback, or email ", 0), 0u);
    EXPECT_TRUE(signedOut.submitted.empty());
}

TEST(FeedbackSenderTest, ComesFromTheSessionOrASignedInRiderRow)
{
    // Outer whitespace is trimmed from the address, and a blank name becomes no name instead of an
    // empty one.
    EXPECT_EQ(FeedbackSender::make("  ana@example.com\n", " \n"), (FeedbackSender {"ana@example.com", std::nullopt}));
    // A name alone makes no sender; an address is required.
    EXPECT_FALSE(FeedbackSender::make(" \n", "Ana"));
    EXPECT_FALSE(FeedbackSender::make(std::nullopt, "Ana"));
    const FeedbackSender::RiderRow row {"row@example.com", "Row Name", true};
    // The session's address and names win over the rider row when both are there.
    EXPECT_EQ(FeedbackSender::ofRider("s@example.com", "Ana", "Lopez", row), (FeedbackSender {"s@example.com", "Ana Lopez"}));
    // Each part falls back by itself: blank names take the row's name while the session's address
    // stays.
    EXPECT_EQ(FeedbackSender::ofRider("s@example.com", "", " ", row), (FeedbackSender {"s@example.com", "Row Name"}));
    EXPECT_EQ(FeedbackSender::ofRider(std::nullopt, "", "", row), (FeedbackSender {"row@example.com", "Row Name"}));
    // The row's last field is false here, so its address is not used and no sender results.
    EXPECT_FALSE(FeedbackSender::ofRider(std::nullopt, "Ana", "", FeedbackSender::RiderRow {"row@example.com", std::nullopt, false}));
}

} // namespace
} // namespace tarvik
