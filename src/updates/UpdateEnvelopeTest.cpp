/*
 * Exercises envelope reading, size limits, the signed message, signature counting and payload
 * decoding, plus the key ID format. Helpers turn an expected exception into a value that can be
 * compared, and build key tables from test keys. Keys come from fixed seeds, so a test can create
 * the same signer again by its number. The signature tests first build a valid case and then alter
 * one thing, so that an empty result can be put down to that change.
 */
#include "updates/UpdateEnvelope.h"

#include "updates/testing/UpdateTestFeed.h"
#include "updates/testing/UpdateTestKey.h"

#include <gtest/gtest.h>

namespace tarvik {

// Failures read as their case names.
static void PrintTo(const UpdateTrustError& error, std::ostream* out)
{
    *out << error.description();
}

namespace {

using Kind = UpdateTrustError::Kind;
using Purpose = UpdateEnvelope::Purpose;

// Spelled out instead of taken from purposeText, so a changed text there makes these tests fail.
const std::string keysetPurpose = "tarvik.update.keyset";

// Returns the error that decode throws. If nothing is thrown, it records a failure and returns
// unreadableState, a kind no caller expects, so the caller's comparison fails too.
UpdateTrustError decodeError(std::string_view bytes)
{
    try {
        UpdateEnvelope::decode(bytes);
    } catch (const UpdateTrustError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded: " << bytes.substr(0, 200);
    return UpdateTrustError(Kind::unreadableState);
}

// The empty key table is enough because purpose and schema are checked before any key is looked
// up.
UpdateTrustError countError(const UpdateEnvelope& envelope, Purpose purpose)
{
    try {
        envelope.verifiedKeyIDs(purpose, {});
    } catch (const UpdateTrustError& error) {
        return error;
    }
    ADD_FAILURE() << "counted signatures of " << envelope.purpose << " schema " << envelope.schema;
    return UpdateTrustError(Kind::unreadableState);
}

// Pointers let the list name existing keys without copying them; they are used only during the
// call.
std::map<std::string, UpdatePublicKey> table(std::initializer_list<const UpdateTestKey*> keys)
{
    std::map<std::string, UpdatePublicKey> entries;
    for (const auto* key : keys)
        entries.emplace(key->keyID(), key->publicKey());
    return entries;
}

TEST(UpdateEnvelope, ReadsAndWritesItsFourKeys)
{
    // The payload is Base64 for the seven bytes {"a":1}, and "AAEC" stands for the bytes 0, 1, 2.
    // A three-byte signature still reads, since length matters only when verifying.
    const auto text = R"({"purpose":"tarvik.update.keyset","schema":1,"payload":"eyJhIjoxfQ==",)"
                      R"("signatures":[{"keyID":"ed25519:00","signature":"AAEC"}],"extra":{"ignored":true}})";
    const auto envelope = UpdateEnvelope::decode(std::string_view(text));
    EXPECT_EQ(envelope.purpose, keysetPurpose);
    EXPECT_EQ(envelope.schema, 1);
    EXPECT_EQ(envelope.payload, (Data {'{', '"', 'a', '"', ':', '1', '}'}));
    ASSERT_EQ(envelope.signatures.size(), 1u);
    EXPECT_EQ(envelope.signatures[0].keyID, "ed25519:00");
    EXPECT_EQ(envelope.signatures[0].signature, (Data {0, 1, 2}));

    const auto written = envelope.encode();
    EXPECT_EQ(written.find("extra"), std::string::npos);
    // A missing "payload" would give npos and fail here; a missing "purpose" would pass this line
    // but fail the round trip below.
    EXPECT_LT(written.find("\"payload\""), written.find("\"purpose\""));
    EXPECT_EQ(UpdateEnvelope::decode(written), envelope);
}

TEST(UpdateEnvelope, RefusesMalformedEnvelopes)
{
    // The cases run from texts that are no object, through missing keys, nulls, wrong types and
    // numbers that do not fit (9223372036854775808 is one above the 64-bit maximum), to strict
    // Base64: no missing padding, white space, '-' or leading '='. In the raw strings \n is a JSON
    // escape, so the line break appears only once the string is parsed. The last case is not a raw
    // string because it needs the real byte 0xC3, a UTF-8 lead byte with no continuation.
    const char* cases[] = {
        "",
        "null",
        "[]",
        "{",
        R"({"schema":1,"payload":"","signatures":[]})",
        R"({"purpose":"p","payload":"","signatures":[]})",
        R"({"purpose":"p","schema":1,"signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":""})",
        R"({"purpose":null,"schema":1,"payload":"","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":null})",
        R"({"purpose":1,"schema":1,"payload":"","signatures":[]})",
        R"({"purpose":"p","schema":"1","payload":"","signatures":[]})",
        R"({"purpose":"p","schema":1.5,"payload":"","signatures":[]})",
        R"({"purpose":"p","schema":1e400,"payload":"","signatures":[]})",
        R"({"purpose":"p","schema":9223372036854775808,"payload":"","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"eyJhIjoxfQ","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"eyJhIjox\nfQ==","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"eyJhIjox fQ==","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"eyJh-IjoxfQ==","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"=eyJhIjoxfQ=","signatures":[]})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":{}})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":[{"keyID":"k"}]})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":[{"signature":""}]})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":[{"keyID":"k","signature":"AAE"}]})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":[7]})",
        R"({"purpose":"p","schema":1,"payload":"","signatures":[]} trailing)",
        "{\"purpose\":\"\xC3\",\"schema\":1,\"payload\":\"\",\"signatures\":[]}",
    };
    for (const char* text : cases)
        EXPECT_EQ(decodeError(text), UpdateTrustError::malformed("envelope")) << text;
}

TEST(UpdateEnvelope, BoundsTheSizeBeforeParsing)
{
    std::string text = R"({"purpose":"p","schema":1,"payload":"","signatures":[]})";
    // Padding with spaces keeps the JSON valid, so the length is the only thing that differs
    // between the accepted text and the refused one.
    text.resize(UpdateEnvelope::maximumSize, ' ');
    EXPECT_NO_THROW(UpdateEnvelope::decode(text));
    text += ' ';
    EXPECT_EQ(decodeError(text), UpdateTrustError(Kind::tooLarge));
    // This text is broken JSON as well, so getting tooLarge and not malformed shows that the size
    // is checked first.
    EXPECT_EQ(decodeError(std::string(8 * UpdateEnvelope::maximumSize, '{')), UpdateTrustError(Kind::tooLarge));
}

TEST(UpdateEnvelope, SurvivesTruncatedAndDeeplyNestedInput)
{
    const auto key = UpdateTestKey::fromSeed(1);
    const auto whole = UpdateTestFeed::bytes(UpdateTestFeed::envelope(keysetPurpose, {'{', '}'}, {&key}));
    const std::string text(whole.begin(), whole.end());
    // Cuts the text at every length, starting with the empty prefix.
    for (std::size_t length = 0; length < text.size(); ++length) {
        // Trailing white space is the only cut that still reads.
        if (text.find_first_not_of(" \n", length) == std::string::npos)
            continue;
        EXPECT_EQ(decodeError(std::string_view(text).substr(0, length)), UpdateTrustError::malformed("envelope")) << length;
    }
    // At 200000 bytes this is below maximumSize, so it does reach the parser, which has to end in
    // an ordinary error and not exhaust the stack.
    EXPECT_EQ(decodeError(std::string(100000, '[') + std::string(100000, ']')), UpdateTrustError::malformed("envelope"));
}

TEST(UpdateEnvelope, SignedMessageIsPrefixPurposeSchemaAndPayload)
{
    EXPECT_EQ(UpdateEnvelope::message("tarvik.update.release", 1, {'{', '}'}),
              std::string("tarvik-update-signature-v1\ntarvik.update.release\n1\n{}"));
    // message checks neither argument: an empty purpose simply leaves an empty line.
    EXPECT_EQ(UpdateEnvelope::message("", 12, {}), std::string("tarvik-update-signature-v1\n\n12\n"));
    const Data binary {0, '\n', 0xFF};
    // The length is given because the literal holds a zero byte, where a plain C string would end.
    // It is 27 bytes of prefix, 2 each for "p\n" and "1\n", and 3 of payload: 34.
    EXPECT_EQ(UpdateEnvelope::message("p", 1, binary), std::string("tarvik-update-signature-v1\np\n1\n\0\n\xFF", 34));
}

TEST(UpdateEnvelope, ChecksPurposeBeforeSchema)
{
    UpdateEnvelope envelope {keysetPurpose, 1, {}, {}};
    EXPECT_EQ(countError(envelope, Purpose::release), UpdateTrustError(Kind::wrongPurpose));
    envelope.schema = 2;
    // Both fields are wrong now, and the purpose is the one reported.
    EXPECT_EQ(countError(envelope, Purpose::release), UpdateTrustError(Kind::wrongPurpose));
    EXPECT_EQ(countError(envelope, Purpose::keyset), UpdateTrustError(Kind::unsupportedSchema));
    envelope.schema = 0;
    EXPECT_EQ(countError(envelope, Purpose::keyset), UpdateTrustError(Kind::unsupportedSchema));
    // The comparison is exact, so one capital letter is a different purpose. The schema is still 0
    // here, which again must not be reported first.
    envelope.purpose = "Tarvik.update.keyset";
    EXPECT_EQ(countError(envelope, Purpose::keyset), UpdateTrustError(Kind::wrongPurpose));
}

TEST(UpdateEnvelope, CountsEachKeyWhoseSignatureVerifiesOnce)
{
    const auto a = UpdateTestKey::fromSeed(1);
    const auto b = UpdateTestKey::fromSeed(2);
    const auto stranger = UpdateTestKey::fromSeed(3);
    const Data payload {'{', '}'};
    const auto message = UpdateEnvelope::message(keysetPurpose, 1, payload);
    const auto good = [&](const UpdateTestKey& key) { return UpdateEnvelope::Signature {key.keyID(), key.sign(message)}; };
    auto bad = good(a);
    // Flips a single bit and keeps the length at 64, so this signature fails on its content,
    // unlike the two below, which have the wrong length.
    bad.signature[10] ^= 0x01;
    auto shortSignature = good(a);
    shortSignature.signature.pop_back();
    auto longSignature = good(a);
    longSignature.signature.push_back(0);
    // The key is looked up by the ID in the signature, so b's signature gets checked against a's
    // key and fails, even with b in the table.
    UpdateEnvelope::Signature signedByOther {a.keyID(), b.sign(message)};

    // Both malformed keys are filed under a's ID. The lookup therefore succeeds, and it is the key
    // itself that has to turn the signature down.
    std::map<std::string, UpdatePublicKey> shortKey {{a.keyID(), UpdatePublicKey {Data(31, 7)}}};
    std::map<std::string, UpdatePublicKey> longKey {{a.keyID(), UpdatePublicKey {Data(33, 7)}}};

    struct Case {
        const char* name;
        std::vector<UpdateEnvelope::Signature> signatures;
        std::map<std::string, UpdatePublicKey> keys;
        std::set<std::string> expected;
    };
    // "same key twice" must yield one ID, so repeating a signature cannot raise the count.
    // "invalid then valid" must still yield the ID, so a bad entry does not rule its key out.
    const Case cases[] = {
        {"no signatures", {}, table({&a, &b}), {}},
        {"one valid", {good(a)}, table({&a, &b}), {a.keyID()}},
        {"two keys", {good(a), good(b)}, table({&a, &b}), {a.keyID(), b.keyID()}},
        {"same key twice", {good(a), good(a)}, table({&a}), {a.keyID()}},
        {"invalid then valid", {bad, good(a)}, table({&a}), {a.keyID()}},
        {"invalid only", {bad}, table({&a}), {}},
        {"63 bytes", {shortSignature}, table({&a}), {}},
        {"65 bytes", {longSignature}, table({&a}), {}},
        {"unknown key ID", {good(stranger)}, table({&a, &b}), {}},
        {"made by another key", {signedByOther}, table({&a, &b}), {}},
        {"31-byte key", {good(a)}, shortKey, {}},
        {"33-byte key", {good(a)}, longKey, {}},
        {"empty table", {good(a)}, {}, {}},
    };
    for (const auto& c : cases) {
        // Purpose, schema and payload match the message signed above; only the signatures and the
        // key table vary.
        const UpdateEnvelope envelope {keysetPurpose, 1, payload, c.signatures};
        EXPECT_EQ(envelope.verifiedKeyIDs(Purpose::keyset, c.keys), c.expected) << c.name;
    }
}

TEST(UpdateEnvelope, AnyChangeToTheSignedBytesInvalidatesEverySignature)
{
    const auto a = UpdateTestKey::fromSeed(1);
    const auto b = UpdateTestKey::fromSeed(2);
    const auto keys = table({&a, &b});
    const auto envelope = UpdateTestFeed::envelope(keysetPurpose, {'{', '"', 'v', '"', ':', '1', '}'}, {&a, &b});
    // Both signatures must count before anything is altered, otherwise the empty results below
    // would prove nothing.
    ASSERT_EQ(envelope.verifiedKeyIDs(Purpose::keyset, keys).size(), 2u);

    for (std::size_t i = 0; i < envelope.payload.size(); ++i) {
        auto changed = envelope;
        // The flip always gives a different byte, for example '{' (0x7B) becomes '[' (0x5B).
        // Whether the result is still JSON does not matter, as verifying never parses the payload.
        changed.payload[i] ^= 0x20;
        EXPECT_TRUE(changed.verifiedKeyIDs(Purpose::keyset, keys).empty()) << "payload byte " << i;
    }
    auto longer = envelope;
    // Trailing space leaves the JSON meaning as it was, but signatures cover bytes, not meaning.
    longer.payload.push_back(' ');
    EXPECT_TRUE(longer.verifiedKeyIDs(Purpose::keyset, keys).empty());

    // A signature over another purpose text, or another domain prefix, does not count here.
    const auto otherPurpose = UpdateEnvelope::message("tarvik.update.release", 1, envelope.payload);
    auto message = UpdateEnvelope::message(keysetPurpose, 1, envelope.payload);
    message[0] = 'T';
    for (const auto& wrongMessage : {otherPurpose, message}) {
        auto resigned = envelope;
        // The key is genuine and listed in the table, and the envelope is unchanged; only the
        // message that was signed differs.
        resigned.signatures = {{a.keyID(), a.sign(wrongMessage)}};
        EXPECT_TRUE(resigned.verifiedKeyIDs(Purpose::keyset, keys).empty());
    }
}

TEST(UpdateEnvelope, DecodesPayloadsIntoRecordsOrNamesTheRecord)
{
    const auto key = UpdateTestKey::fromSeed(1);
    UpdateTestFeed feed(Date::fromUnix(1796126400)); // 2026-12-01T12:00:00Z
    const auto keyset = feed.keyset();
    const auto envelope = UpdateTestFeed::envelope(keysetPurpose, UpdateTestFeed::payload(keyset.toJson()), {&key});
    EXPECT_EQ(envelope.decodePayload<UpdateKeyset>(), keyset);

    try {
        envelope.decodePayload<UpdateReleaseManifest>();
        // Reached only if decodePayload does not throw; it fails the test and leaves it.
        FAIL() << "a keyset was read as a manifest";
    } catch (const UpdateTrustError& error) {
        EXPECT_EQ(error, UpdateTrustError::malformed("UpdateReleaseManifest"));
        EXPECT_EQ(error.description(), "malformed(\"UpdateReleaseManifest\")");
    }
    // The payload "{x" is not JSON at all, whereas the case above was valid JSON of the wrong
    // record. Both end as malformed with the requested type's name. No signatures are needed,
    // because decodePayload does not look at them.
    const UpdateEnvelope notJson {keysetPurpose, 1, {'{', 'x'}, {}};
    EXPECT_THROW(
        {
            try {
                notJson.decodePayload<UpdateKeyset>();
            } catch (const UpdateTrustError& error) {
                EXPECT_EQ(error, UpdateTrustError::malformed("UpdateKeyset"));
                // Rethrown so that EXPECT_THROW sees the exception after its value has been
                // compared.
                throw;
            }
        },
        UpdateTrustError);
}

TEST(UpdatePublicKey, KeyIDIsPrefixedTruncatedDigest)
{
    for (std::uint8_t seed : {1, 2, 3, 200}) {
        const auto id = UpdateTestKey::fromSeed(seed).keyID();
        // 8 characters of prefix and 32 hex digits for 16 bytes make 40. The digit search below
        // starts at 8 to skip the prefix.
        ASSERT_EQ(id.size(), 40u);
        EXPECT_TRUE(id.starts_with("ed25519:"));
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 8), std::string::npos) << id;
    }
    // The first 16 bytes of SHA-256 of 32 zero bytes.
    EXPECT_EQ(UpdatePublicKey {Data(32, 0)}.keyID(), "ed25519:66687aadf862bd776c8fc18b8e9f8e20");
    EXPECT_TRUE(UpdateTestKey::fromSeed(1).publicKey().isUsable());
    EXPECT_FALSE(UpdatePublicKey {Data(31, 1)}.isUsable());
    EXPECT_FALSE(UpdatePublicKey {}.isUsable());
}

} // namespace
} // namespace tarvik
