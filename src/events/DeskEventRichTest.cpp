#include "events/DeskEventFormat.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

QString body(const QString& rich)
{
    const QString head = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    EXPECT_TRUE(rich.startsWith(head)) << rich.toStdString();
    return rich.mid(head.size(), rich.size() - head.size() - 7);
}

TEST(DeskEventRich, InlineMarksBecomeStyledAndEverythingElseStaysLiteral)
{
    struct Case {
        const char* markdown;
        const char* html;
    };
    const Case cases[] = {
        {"Easy **recovery** spin", "Easy <b>recovery</b> spin"},
        {"Stay under *2.0 W/kg* and _chat_", "Stay under <i>2.0 W/kg</i> and <i>chat</i>"},
        {"~~hammer~~ `erg on`", "<s>hammer</s> <code>erg on</code>"},
        {"More on [tarvik.app](https://tarvik.app).", "More on <a href=\"https://tarvik.app\">tarvik.app</a>."},
        // Block marks and white space as written.
        {"# Heading\n- Bring a fan\n\n  two spaces", "# Heading\n- Bring a fan\n\n  two spaces"},
        // Marks without their end, and a snake_case word, stay as they are.
        {"a **b and *c and 2 * 3", "a **b and *c and 2 * 3"},
        {"ride_id_here", "ride_id_here"},
        // What the host writes is never markup of its own.
        {"<img src=x> & <b>", "&lt;img src=x&gt; &amp; &lt;b&gt;"},
        // Only web and mail links become links.
        {"[run](javascript:alert(1)) [mail](mailto:ana@example.com)", "run) <a href=\"mailto:ana@example.com\">mail</a>"},
        {"[x](file:///etc/passwd)", "x"},
        {"\\*not em\\*", "*not em*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(body(DeskEventFormat::rich(c.markdown)).toStdString(), c.html) << c.markdown;
}

// Marks that never close, by the million, as a hostile server could send them: each stays literal,
// and the text is formatted in one pass (a rescan of the rest of the text for each mark would run
// for hours, far past the test's time limit).
TEST(DeskEventRich, MarksThatNeverCloseStayLiteralInAnyNumber)
{
    struct Case {
        const char* unit;
        int times;
    };
    const Case cases[] = {
        {"[", 4000000},
        {"[x](", 2000000},
        {"[](", 2000000},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.times; ++i)
            text += c.unit;
        const QString html = body(DeskEventFormat::rich(text));
        EXPECT_EQ(html.size(), static_cast<qsizetype>(text.size())) << c.unit;
        EXPECT_EQ(html.toStdString(), text) << c.unit;
    }
}

// Many marks that do close, each around a word, keep their styling all the way through.
TEST(DeskEventRich, ManyClosedMarksAreEachStyled)
{
    std::string text;
    std::string html;
    for (int i = 0; i < 50000; ++i) {
        text += "**a** [b](https://b.example) ";
        html += "<b>a</b> <a href=\"https://b.example\">b</a> ";
    }
    EXPECT_EQ(body(DeskEventFormat::rich(text)).toStdString(), html);
}

} // namespace
} // namespace tarvik
