#include "diagnostics/DiagnosticsRedactor.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <functional>
#include <limits>

#include <string>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

const std::string stamp = "2026-03-04T05:06:07.890Z";

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(DiagnosticsRedactorTest, ReplacesEachKindOfPersonalDataByItsPlaceholder)
{
    const std::vector<Case> cases = {
        {"email", stamp + " app sign in for ana.lopez+bike@example.co.uk done", stamp + " app sign in for <email> done"},
        {"url with user and query", "GET https://bob:pw@api.example.com/v1/me?token=abc#frag now",
         "GET https://api.example.com/v1/me?<redacted> now"},
        {"url with user, no query", "open wss://bob@relay.example.com/live ok", "open wss://relay.example.com/live ok"},
        {"bearer", "header Authorization: Bearer abc.DEF_12-3", "header Authorization: <redacted> <token>"},
        {"bearer alone", "sent bearer abc.DEF_12-3", "sent Bearer <token>"},
        {"web token", "jwt eyJhbGci.eyJzdWIi.c2lnbmF0dXJl end", "jwt <token> end"},
        {"secret pair", "password=hunter2, next", "password=<redacted>, next"},
        {"quoted secret", "api_key: \"two words\" rest", "api_key: <redacted> rest"},
        {"secret ends at ampersand", "token=abc&x=1", "token=<redacted>&x=1"},
        {"free text", "saved name=Ana note=hi", "saved name=<text> note=<text>"},
        {"username", "username=ana", "username=<text>"},
        {"serial pair", "trainer serial: 12AB-34 linked", "trainer serial: <serial> linked"},
        {"coordinates", "at lat=46.0512 lon=-14.5051", "at lat=<gps> lon=<gps>"},
        {"coordinate pair", "pos 46.05123, 14.50512 ok", "pos <gps> ok"},
        {"uuid", "ride 123e4567-e89b-12d3-a456-426614174000 saved", "ride <id> saved"},
        {"mac", "device AA:BB:CC:11:22:33 seen", "device <mac> seen"},
        {"ant id", "paired ant:12345:120 hr", "paired ant:<id> hr"},
        {"31 letters stay", "w " + std::string(31, 'a'), "w " + std::string(31, 'a')},
        {"32 letters go", "w " + std::string(32, 'a'), "w <token>"},
        {"home folder", "read /home/ana/.local/share/x", "read /home/<user>/.local/share/x"},
        {"straight quotes", "workout \"Ana's climb\" loaded", "workout \"<text>\" loaded"},
        {"curly quotes", "workout \u201CSecret\u201D loaded", "workout \u201C<text>\u201D loaded"},
        {"possessive", "opened Ana\u2019s plan", "opened <name>'s plan"},
        {"hex serial", "KICKR 4F2A91 ready", "KICKR <serial> ready"},
        {"hex letters only stay", "KICKR ABCDEF ready", "KICKR ABCDEF ready"},
        {"lower-case hex stays", "KICKR 4f2a91 ready", "KICKR 4f2a91 ready"},
        {"long number", "unit 1234567 ok", "unit <serial> ok"},
        {"long number at end", "unit 1234567", "unit <serial>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsRedactor::redact(c.input), c.expected) << c.name;
}

// Lines that once went out with something personal in them, and lines that must stay as written.
TEST(DiagnosticsRedactorTest, CredentialsAppLinksEncodedMailAndIPAddressesGo)
{
    const std::vector<Case> cases = {
        {"basic credential", "header Authorization: Basic YW5hOmh1bnRlcjI=", "header Authorization: <redacted> <token>"},
        {"digest credential", "proxy-authorization=Digest username-ana", "proxy-authorization=<redacted> <token>"},
        {"key after a space", "intervals key 4f8eAc91x refused", "intervals key <redacted> refused"},
        {"api key after a space", "api_key \"two words\" sent", "api_key <redacted> sent"},
        {"password after a space", "login password Hunter2! failed", "login password <redacted> failed"},
        {"key as a word stays", "the key pressed was space", "the key pressed was space"},
        {"token at a sentence's end stays", "no token needed.", "no token needed."},
        {"app link query", "opened tarvik://auth/callback?code=abc123&state=xyz done", "opened tarvik://auth/callback?<redacted> done"},
        {"app link fragment", "link tarvik://ride#from=ana", "link tarvik://ride?<redacted>"},
        {"app link without query stays", "link tarvik://library/workouts", "link tarvik://library/workouts"},
        {"percent-encoded mail", "lookup ana.lopez%40example.com failed", "lookup <email> failed"},
        {"encoded mail in a path", "GET https://api.example.com/v1/users/ana%40example.com/rides",
         "GET https://api.example.com/v1/users/<email>/rides"},
        {"international mail", "invite sent to ana@b\u00FCcher.de and \u0430\u043D\u043D\u0430@\u043F\u0440\u0438\u043C\u0435\u0440.\u0440\u0444",
         "invite sent to <email> and <email>"},
        {"ipv4", "connect 192.168.1.20:8443 refused", "connect <ip>:8443 refused"},
        {"ipv4 in a link", "GET https://10.0.0.7/v1/me ok", "GET https://<ip>/v1/me ok"},
        {"ipv6 full", "peer 2001:0db8:85a3:0000:0000:8a2e:0370:7334 left", "peer <ip> left"},
        {"ipv6 short", "bound [::1]:8080 and fe80::1%eth0 and 2001:db8::8a2e:370:7334", "bound [<ip>]:8080 and <ip> and <ip>"},
        {"a version stays", "firmware 4.2.1 on 2026.1.2.3.4", "firmware 4.2.1 on 2026.1.2.3.4"},
        {"a time stays", "resumed at 12:30:45", "resumed at 12:30:45"},
        {"a C++ name stays", "std::runtime_error in tarvik::RideRecorder", "std::runtime_error in tarvik::RideRecorder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsRedactor::redact(c.input), c.expected) << c.name;
}

// Lines that still went out with something personal in them, and the app's own words beside them
// that support reads and must stay.
TEST(DiagnosticsRedactorTest, LocalMailTwiceEncodedMailAnyUserInfoBareCodesSingleQuotesAndMountedHomesGo)
{
    const std::vector<Case> cases = {
        {"mail on a host without a dot", "invite anna@localhost sent", "invite <email> sent"},
        {"mail encoded twice", "lookup anna%2540example.com failed", "lookup <email> failed"},
        {"ftp user and password", "fetch ftp://anna:hunter2@files.example.com/plan.zwo", "fetch ftp://files.example.com/plan.zwo"},
        {"app link without slashes", "opened tarvik:auth/callback?code=abc123&state=xyz done", "opened tarvik:auth/callback?<redacted> done"},
        {"app link without slashes or path", "opened TARVIK:?code=abc123", "opened TARVIK:?<redacted>"},
        {"bare code", "callback code=4/0AbCdEf9 received", "callback code=<redacted> received"},
        {"bare state", "callback state=Zx81-qq_J3 received", "callback state=<redacted> received"},
        {"bare session id", "relay sid=7f3c2a joined", "relay sid=<redacted> joined"},
        {"review code", "review code=482913 sent", "review code=<redacted> sent"},
        {"single-quoted values", "answer {'name': 'Anna Novak', 'email': 'x'}", "answer {'name': '<text>', 'email': '<text>'}"},
        {"single-quoted value with an apostrophe", "saved {'title': 'Anna's hills'}", "saved {'title': '<text>'}"},
        {"single-quoted secret", "sent password='two words' ok", "sent password=<redacted> ok"},
        {"mounted home", "import /media/anna/STICK/plan.zwo", "import /media/<user>/STICK/plan.zwo"},
        {"server home", "read /srv/users/anna/rides", "read /srv/users/<user>/rides"},
        {"an error code stays", "trainer ftms failed stage=connect code=connect_timeout: lost", "trainer ftms failed stage=connect code=connect_timeout: lost"},
        {"a numbered code stays", "trainer connect failed stage=discover code=14: gone", "trainer connect failed stage=discover code=14: gone"},
        {"a state word stays", "bluetooth state=on", "bluetooth state=on"},
        {"an apostrophe in prose stays", "the rider's plan isn't there", "the rider's plan isn't there"},
        {"the app's own stderr word stays", "tarvik: the main window could not be loaded", "tarvik: the main window could not be loaded"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsRedactor::redact(c.input), c.expected) << c.name;
}

// Addresses, codes, cookies and home folders in the forms that once went out as they were, and
// the app's own words beside them that must stay.
TEST(DiagnosticsRedactorTest, AddressesInEveryFormColonCodesSessionCookiesAndEveryHomeGo)
{
    const std::vector<Case> cases = {
        {"host after a dot", "invite anna@.example.com sent", "invite <email> sent"},
        {"host after a hyphen", "invite anna@-example.com sent", "invite <email> sent"},
        {"host after an underscore", "invite anna@_example.com sent", "invite <email> sent"},
        {"underscore in the host", "invite anna@exa_mple.com sent", "invite <email> sent"},
        {"mail encoded three times", "lookup anna%252540example.com failed", "lookup <email> failed"},
        {"full-width at sign", "invite anna\uFF20example.com sent", "invite <email> sent"},
        {"small at sign", "invite anna\uFE6Bexample.com sent", "invite <email> sent"},
        {"HTML character reference", "page anna&#64;example.com shown", "page <email> shown"},
        {"HTML hex and named references", "page anna&#x40;example.com and bo&commat;example.org", "page <email> and <email>"},
        {"an address right after another", "sent anna@example.com-@example.org", "sent <email><email>"},
        {"a sentence's stop after the host stays", "sent to anna@example.com.", "sent to <email>."},
        {"code after a colon", "callback code: X", "callback code: <redacted>"},
        {"state after a colon", "callback state: Zx81-qq_J3 received", "callback state: <redacted> received"},
        {"session id", "relay session_id=7f3c2a9b joined", "relay session_id=<redacted> joined"},
        {"session id with a hyphen", "header x-session-id: 7f3c2a9b", "header x-session-id: <redacted>"},
        {"Java session cookie", "cookie JSESSIONID=1A2B3C4D; path=/", "cookie JSESSIONID=<redacted>; path=/"},
        {"root's home", "read /root/.local/share/tarvik/x", "read /<user>/.local/share/tarvik/x"},
        {"a home written with a tilde", "import ~anna/plans/hills.zwo", "import ~<user>/plans/hills.zwo"},
        {"a numbered home root", "read /home2/anna/rides", "read /home2/<user>/rides"},
        {"a home under /var", "read /var/home/anna/rides", "read /var/home/<user>/rides"},
        {"the rider's own tilde stays", "wrote ~/.config/tarvik", "wrote ~/.config/tarvik"},
        {"a folder named root stays", "read /srv/root/x and /rootfs/y", "read /srv/root/x and /rootfs/y"},
        {"a link inside a link's path", "GET https://web.archive.org/web/2020/https://example.com/x?token=1 ok",
         "GET https://web.archive.org/web/2020/https://example.com/x?<redacted> ok"},
        {"an app link after another", "opened tarvik:a/tarvik:auth?code=1", "opened tarvik:a/tarvik:auth?<redacted>"},
        {"an error state after a colon stays", "could not save ride recovery state: No space left", "could not save ride recovery state: No space left"},
        {"an error code after a colon stays", "upload failed code: 503", "upload failed code: 503"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsRedactor::redact(c.input), c.expected) << c.name;
}

// What still went out as it was, and the app's own words beside it that must stay as written.
TEST(DiagnosticsRedactorTest, CookiesCodesOneTimePasswordsPositionsDottedAddressesAndEscapedMailGo)
{
    const std::vector<Case> cases = {
        {"cookie header", "request cookie: tk=abc123; theme=dark", "request cookie: <redacted>"},
        {"set-cookie header", "answer Set-Cookie: sid=7f3c; Path=/", "answer Set-Cookie: <redacted>"},
        {"camel-cased review code", "sent reviewCode=482913 ok", "sent reviewCode=<redacted> ok"},
        {"snake-cased code", "sent invite_code=K7PQ2XZA ok", "sent invite_code=<redacted> ok"},
        {"one-time password", "check otp=123456 failed", "check otp=<redacted> failed"},
        {"single-quoted secret after a space", "login secret 'hunter two' refused", "login secret <redacted> refused"},
        {"short password name", "login pass=hunter2 refused", "login pass=<redacted> refused"},
        {"position after blanks", "ride at lat 59.4 lon 24.7 now", "ride at lat <gps> lon <gps> now"},
        {"hardware address in dotted pairs", "device aa.bb.cc.dd.ee.ff seen", "device <mac> seen"},
        {"hardware address in groups of four", "device aabb.ccdd.eeff seen", "device <mac> seen"},
        {"escaped at sign", "json anna\\u0040example.com sent", "json <email> sent"},
        {"query after a long scheme", "open abcdefghijabcdefghijabcdefghijabcdefg://host/x?token=1 ok",
         "open <token>://host/x?<redacted> ok"},
        {"percent-encoded pair", "link ?next=a%26name%3DAnna", "link ?next=a%26name%3D<text>"},
        {"invite code after a blank", "invite code K7PQ2XZA sent", "invite code <redacted> sent"},
        {"an error code after a blank stays", "upload failed error code 503", "upload failed error code 503"},
        {"a code word stays", "the code path changed", "the code path changed"},
        {"an error code in camel case stays", "request failed errorCode=503", "request failed errorCode=503"},
        {"an encoding stays", "read encode=utf8 file", "read encode=utf8 file"},
        {"a word holding pass stays", "compass=north bypass ok", "compass=north bypass ok"},
        {"latency stays", "latency 12 ms lateness 3", "latency 12 ms lateness 3"},
        {"a version with dots stays", "firmware 4.2.1 on 2026.1.2.3.4", "firmware 4.2.1 on 2026.1.2.3.4"},
        {"a cookie word stays", "cookies accepted", "cookies accepted"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsRedactor::redact(c.input), c.expected) << c.name;
}

// A line past the limit goes out as its redacted head: cut at a blank and before a quoted text it
// would leave open, so that no piece of a word, an address or a quote goes out unredacted.
// Forms that went out whole before, each kind in its own table beside what must stay as written.
void expectEach(const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsRedactor::redact(c.input), c.expected) << c.name;
}

TEST(DiagnosticsRedactorTest, SecretsNamedInCamelCaseAndPinsGo)
{
    expectEach({
        {"reset token", "mail resetToken=q8Zr2 sent", "mail resetToken=<redacted> sent"},
        {"id token", "got idToken=abc.def", "got idToken=<redacted>"},
        {"auth token", "authToken: zz9 next", "authToken: <redacted> next"},
        {"api secret", "apiSecret=s3cr3t&x=1", "apiSecret=<redacted>&x=1"},
        {"access token", "accessToken=\"two words\" rest", "accessToken=<redacted> rest"},
        {"pin", "rider pin=4821 set", "rider pin=<redacted> set"},
        {"pin with a colon", "pin: 0000", "pin: <redacted>"},
        {"a count of tokens stays", "tokenCount=3 tokens=4", "tokenCount=3 tokens=4"},
        {"pinned stays", "pinned=true spin=2 spinCount=3", "pinned=true spin=2 spinCount=3"},
        {"a key pressed stays", "keyPressed=1 keyboard=us", "keyPressed=1 keyboard=us"},
    });
}

TEST(DiagnosticsRedactorTest, TheLoginNameOfTheEnvironmentGoes)
{
    expectEach({
        {"logname", "env LOGNAME=anna HOME2=x", "env LOGNAME=<text> HOME2=x"},
        {"lower case", "logname=anna", "logname=<text>"},
        {"log level stays", "LOG_LEVEL=debug LOGFILE=x.log", "LOG_LEVEL=debug LOGFILE=x.log"},
    });
}

TEST(DiagnosticsRedactorTest, BareCoordinatePairsGo)
{
    expectEach({
        {"longitude first", "at -122.419416, 37.774929 now", "at <gps> now"},
        {"a semicolon between", "at 46.05123;14.50512 now", "at <gps> now"},
        {"a blank between", "at 46.051234 14.505123 now", "at <gps> now"},
        {"a version stays", "app 1.2.3 on 6.1.0", "app 1.2.3 on 6.1.0"},
        {"two readings stay", "gain 1.005 0.998", "gain 1.005 0.998"},
        {"a single number stays", "took 12.3456 s", "took 12.3456 s"},
    });
}

TEST(DiagnosticsRedactorTest, AHardwareAddressWithoutSeparatorsGoes)
{
    expectEach({
        {"upper case", "device A4C138F2E5D1 seen", "device <mac> seen"},
        {"lower case", "mac=a4c138f2e5d1", "mac=<mac>"},
        {"eleven hex digits stay", "build 0a1b2c3d4e5 ok", "build 0a1b2c3d4e5 ok"},
        {"a longer hash stays whole", "commit 0123456789abcdef0123 built", "commit 0123456789abcdef0123 built"},
        {"a word of hex letters stays", "cafe facade deadbeefcafe", "cafe facade deadbeefcafe"},
    });
}

TEST(DiagnosticsRedactorTest, MailEncodedAsPercentUOrAnEscapedReferenceGoes)
{
    expectEach({
        {"percent u", "to ana%u0040example.com ok", "to <email> ok"},
        {"escaped decimal reference", "to ana&amp;#64;example.com ok", "to <email> ok"},
        {"escaped hexadecimal reference", "to ana&amp;#x40;example.com ok", "to <email> ok"},
        {"an escaped ampersand stays", "a &amp; b &amp;#65; c", "a &amp; b &amp;#65; c"},
    });
}

TEST(DiagnosticsRedactorTest, WebTokensAfterAPrefixGo)
{
    expectEach({
        {"after x-", "sent x-eyJhbGci.eyJzdWIi.c2ln end", "sent <token> end"},
        {"after an underscore", "sent _eyJhbGci.eyJzdWIi.c2ln end", "sent <token> end"},
        {"after a word and an underscore", "jwt_eyJhbGci.eyJzdWIi.c2ln", "<token>"},
        {"eyJ alone stays", "x-eyJ and _eyJ", "x-eyJ and _eyJ"},
    });
}

TEST(DiagnosticsRedactorTest, ALongLineGoesAsItsRedactedHeadWithNoPieceOfAWordOrQuote)
{
    const std::size_t limit = DiagnosticsRedactor::lineLimit;
    const auto filler = [](std::size_t length) {
        std::string text;
        while (text.size() < length)
            text += "ok ";
        text.resize(length);
        return text;
    };
    const auto leftOut = [](std::size_t bytes) { return " -- " + std::to_string(bytes) + " bytes left out --"; };
    // What follows `head` in the redacted line, or "(head changed)".
    const auto after = [](const std::string& redacted, const std::string& head) {
        return redacted.compare(0, head.size(), head) == 0 ? redacted.substr(head.size()) : std::string("(head changed)");
    };
    // At the limit the line is whole.
    const std::string head = filler(limit - 18) + ' ';
    EXPECT_EQ(after(DiagnosticsRedactor::redact(head + "anna@example.com"), head), "<email>");

    struct Long {
        const char* name;
        std::string across; // the text the limit falls in, where `secret` begins
        const char* secret;
        std::string kept; // what of `across` the head keeps
    };
    const std::vector<Long> cases = {
        {"an address", " mail anna.lopez@example.com", "lopez", " mail"},
        {"a token", " w " + std::string(40, 'a'), "aaaa", " w"},
        {"straight quotes", " saved \"Anna Novak rides\" ok", "Novak", " saved"},
        {"curly quotes", " saved \u201CAnna Novak rides\u201D ok", "Novak", " saved"},
        {"a single-quoted value", " answer {'name': 'Anna Novak rides'}", "Novak", " answer {'name':"},
        {"a pair of coordinates", " pos 46.05123, 14.50512", "14", " pos"},
    };
    for (const auto& c : cases) {
        // The limit falls two bytes into the secret.
        const std::string start = filler(limit - c.across.find(c.secret) - 2);
        const std::string line = start + c.across + filler(5000);
        EXPECT_EQ(after(DiagnosticsRedactor::redact(line), start), c.kept + leftOut(line.size() - start.size() - c.kept.size())) << c.name;
    }
    // A timestamp stays in front of the head, and a body of one word goes whole.
    EXPECT_EQ(DiagnosticsRedactor::redact(stamp + " app " + std::string(limit + 10, 'a')), stamp + " app" + leftOut(limit + 11));
    EXPECT_EQ(DiagnosticsRedactor::redact(std::string(100000, '@')), leftOut(100000));
}

TEST(DiagnosticsRedactorTest, KeepsTheTimestampAndTheLineStructure)
{
    // Only the log's own timestamp and its blank stay as they are: a first word that merely begins
    // like one is redacted with the rest, and cut with it.
    EXPECT_EQ(DiagnosticsRedactor::redact(stamp + std::string(40, 'a') + " app " + std::string(40, 'b')),
              "2026-03-04T05:06:07.<token> app <token>");
    EXPECT_EQ(DiagnosticsRedactor::redact("2027-01-02T09:00:00.123Z,anna@example.com,password=hunter2"),
              "2027-01-02T09:00:00.123Z,<email>,password=<redacted>");
    EXPECT_EQ(DiagnosticsRedactor::redact("2027-01-02T09:00:00Z anna@example.com"), "2027-01-02T09:00:00Z <email>");
    const std::string longFirstWord = stamp + std::string(20031, 'a');
    EXPECT_LE(DiagnosticsRedactor::redact(longFirstWord).size(), DiagnosticsRedactor::lineLimit + 40);
    EXPECT_EQ(DiagnosticsRedactor::keptPrefix(stamp + " app x"), stamp);
    EXPECT_EQ(DiagnosticsRedactor::keptPrefix(stamp + ",x"), "");
    EXPECT_EQ(DiagnosticsRedactor::keptPrefix(stamp), "");
    EXPECT_EQ(DiagnosticsRedactor::keptPrefix("2026-13-04T05:06:07.890Z app"), "");
    EXPECT_EQ(DiagnosticsRedactor::keptPrefix("2026-03-04T05:06:07.8901 app"), "");
    EXPECT_EQ(DiagnosticsRedactor::redact(stamp + " sensor power silent 3.1s while connected"),
              stamp + " sensor power silent 3.1s while connected");
    EXPECT_EQ(DiagnosticsRedactor::redact("first a@b.io\n\n" + stamp + " app x"), "first <email>\n\n" + stamp + " app x");
    EXPECT_EQ(DiagnosticsRedactor::redact("\n"), "\n");
    // A line whose first word is no timestamp is redacted as a whole.
    EXPECT_EQ(DiagnosticsRedactor::redact("12345678 app x"), "12345678 app x");
    EXPECT_EQ(DiagnosticsRedactor::redact("x 12345678 app"), "x <serial> app");
}

TEST(DiagnosticsRedactorTest, NoSecretOfALogFullOfThemSurvives)
{
    const std::vector<std::string> secrets = {
        "rider@example.com",
        "s3cr3tP4ss",
        "abcdefabcdefabcdefabcdefabcdef0123456789",
        "eyJhbGciOi.eyJzdWIiOi.sigpart",
        "refreshXYZ",
        "ana",
        "46.0512",
        "0A1B2C",
        "/home/ana",
        "9876543210",
    };
    const std::string log = stamp + " app login rider@example.com password=s3cr3tP4ss\n" + stamp + " app GET https://api.example.com/v1/me?access_token=refreshXYZ\n" + stamp + " app header Authorization: Bearer abcdefabcdefabcdefabcdefabcdef0123456789\n" + stamp + " app cookie eyJhbGciOi.eyJzdWIiOi.sigpart\n" + stamp + " app refresh_token=refreshXYZ user=ana\n" + stamp + " ride start ride lat=46.0512 lon=14.1\n" + stamp + " trainer KICKR 0A1B2C connected\n" + stamp + " app crash file /home/ana/core\n" + stamp + " sensor hr strap 9876543210";
    const std::string redacted = DiagnosticsRedactor::redact(log);
    for (const auto& secret : secrets)
        EXPECT_EQ(redacted.find(secret), std::string::npos) << secret << " survived in\n"
                                                            << redacted;
    EXPECT_EQ(std::count(redacted.begin(), redacted.end(), '\n'), 8);
}

// The processor time this thread spent on `work`, the least of several runs: other work on the
// computer stretches wall time and some runs, never the least of the thread's own time by much.
double leastThreadSeconds(const std::function<void()>& work, int runs)
{
    double least = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        timespec start {};
        timespec end {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        least = std::min(least, double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return least;
}

// Every rule takes a line in time that grows with its length, not its square: for each shape that
// once made a rule walk the rest of the line from every place in it, a line of 8 KiB takes at most
// three times what one of 4 KiB takes (a square would take four).
TEST(DiagnosticsRedactorTest, ALineTwiceAsLongTakesAtMostThreeTimesAsLong)
{
    const std::vector<std::pair<const char*, std::string>> shapes = {
        {"web token starts", "eyJ-"},
        {"opening curly quotes", "\u201C"},
        {"address starts", "a@"},
        {"scheme separators", "a://"},
        {"links", "http://a/"},
        {"dotted words", "a."},
        {"single quotes", ":'a"},
        {"straight quotes", "\"a"},
        {"hexadecimal words", "A 1F"},
        {"digits", "1 "},
        {"percent signs", "%25"},
        {"name pairs", "name="},
        {"tildes", "~a"},
        {"colons", "a:"},
        {"code words", "code "},
    };
    const auto lineOf = [](const std::string& unit, std::size_t bytes) {
        std::string line = "x ";
        while (line.size() + unit.size() <= bytes)
            line += unit;
        return line;
    };
    for (const auto& [name, unit] : shapes) {
        const std::string half = lineOf(unit, 4000);
        const std::string whole = lineOf(unit, 8000);
        // A slow measure is taken again; a square fails every time.
        double ratio = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double shorter = leastThreadSeconds([&] { DiagnosticsRedactor::redact(half); }, 7);
            const double longer = leastThreadSeconds([&] { DiagnosticsRedactor::redact(whole); }, 7);
            ratio = longer / std::max(shorter, 1e-9);
            if (ratio <= 3)
                break;
        }
        EXPECT_LE(ratio, 3.0) << name;
    }
}

TEST(DiagnosticsRedactorTest, RedactsFromSeveralThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = DiagnosticsRedactor::redact("mail a" + std::to_string(i) + "@b.io"); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, "mail <email>");
}

} // namespace
} // namespace tarvik
