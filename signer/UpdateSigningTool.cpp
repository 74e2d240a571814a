/*
 * Runs the command line of a signing tool: the first argument picks a command, Command::parse
 * sorts the rest into options and one target, and the command's function returns the exit status.
 * The keys form a chain: the anchor key signs a certificate for a team's public key, the team key
 * signs an app with that certificate attached, and the anchor may notarize the app. Verifying
 * needs just the anchor's public key. Commands share no state in memory; they pass keys and
 * certificates on through files and printed Base64. Failures travel as exceptions to main, except
 * a failed verification, which is a returned status.
 */
#include "UpdateSigningTool.h"

#include "foundation/Base64.h"
#include "foundation/Error.h"
#include "foundation/Json.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateRoots.h"
#include "updates/UpdateSigningKey.h"
#include "updates/install/SignedManifest.h"
#include "updates/install/ManifestSigner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace tarvik::UpdateSigningTool {

namespace fs = std::filesystem;

namespace {

constexpr const char* usage = "usage: tarvik-sign keygen KEY\n"
                              "       tarvik-sign public-key KEY\n"
                              "       tarvik-sign certify --anchor-key KEY --team TEAM --team-public-key BASE64 CERTIFICATE\n"
                              "       tarvik-sign sign --team-key KEY --certificate CERTIFICATE [--identifier ID] [--notarize-key KEY] APP\n"
                              "       tarvik-sign notarize --anchor-key KEY APP\n"
                              "       tarvik-sign verify --anchor-public-key BASE64 APP\n";

// A mistake in the command line itself. It has its own type so that main can add the usage text
// and exit with 2 instead of 1.
class UsageError : public MessageError {
public:
    using MessageError::MessageError;
};

// "--name value" options and the one plain argument after the command.
struct Command {
    // Keyed without the leading dashes. A repeated option keeps its last value.
    std::map<std::string, std::string> options;
    std::vector<std::string> plain;

    // Splits what follows the command name, which is why the loop starts at 1. "sign --team-key k
    // --certificate c App" gives options team-key = k and certificate = c, and plain = {App}.
    // Options and the target may come in any order.
    static Command parse(const std::vector<std::string>& arguments, const std::vector<std::string>& known)
    {
        Command command;
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (!argument.starts_with("--")) {
                command.plain.push_back(argument);
                continue;
            }
            const std::string name = argument.substr(2);
            // Each option takes a value, so one standing last is refused like an unknown one.
            if (std::find(known.begin(), known.end(), name) == known.end() || i + 1 >= arguments.size())
                throw UsageError("unknown or incomplete option " + argument);
            // The next argument is taken as it stands, even when it begins with "--", and the loop
            // then steps past it.
            command.options[name] = arguments[++i];
        }
        // Exactly one plain argument is what lets target() call front() without a test of its own.
        if (command.plain.size() != 1)
            throw UsageError("one file or folder is expected");
        return command;
    }

    // The reference points into this Command. main passes the parsed Command as a temporary, which
    // lives until the command function has returned.
    const std::string& required(const std::string& name) const
    {
        const auto found = options.find(name);
        if (found == options.end())
            throw UsageError("--" + name + " is needed");
        return found->second;
    }

    std::optional<std::string> optional(const std::string& name) const
    {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }

    const std::string& target() const { return plain.front(); }
};

UpdatePublicKey publicKeyFrom(const std::string& text)
{
    const auto key = UpdateRoots::keyFromText(text);
    if (!key)
        throw MessageError("not a public key (Base64 of 32 raw Ed25519 bytes): " + text);
    return *key;
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw MessageError("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeNewText(const fs::path& file, const std::string& text)
{
    // symlink_status looks at the link itself, so a link to a missing file also counts as
    // existing. Following it would report nothing there, and the stream would then create the
    // link's target.
    if (fs::exists(fs::symlink_status(file)))
        throw MessageError(file.string() + " exists already");
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Without the flush, a failed write could still sit in the buffer and go unnoticed by the test
    // below.
    out.flush();
    if (!out)
        throw MessageError("cannot write " + file.string());
}

// The anchor's certificate of one team key.
struct Certificate {
    std::string team;
    UpdatePublicKey teamKey;
    // The anchor's signature over the message built from team and teamKey together; changing
    // either one calls for a new certificate. It is stored under the key "certificate".
    Data signature;

    // The three key names must stay the same as in read, which loads the file certify writes.
    Json toJson() const
    {
        Json j = Json::object();
        json::put(j, "team", team);
        json::put(j, "teamKey", teamKey.rawRepresentation);
        json::put(j, "certificate", signature);
        return j;
    }

    // Takes the fields from the file without checking the signature, as no anchor key is at hand
    // here; verify is the command that is given one.
    static Certificate read(const fs::path& file)
    {
        try {
            const Json j = UpdateJSON::decode(readText(file));
            return {json::get<std::string>(j, "team"), UpdatePublicKey {json::get<Data>(j, "teamKey")}, json::get<Data>(j, "certificate")};
        } catch (const MessageError&) {
            // Passed on unchanged, so "cannot read" from readText is not reworded as a malformed
            // certificate.
            throw;
        } catch (const std::exception& error) {
            throw MessageError(file.string() + " is not a team certificate: " + error.what());
        }
    }
};

// Decodes the app's Info.plist with the same UpdateJSON::decode as a certificate, and puts the
// file's path into the error when that or the lookup fails.
std::string bundleIdentifier(const fs::path& app)
{
    try {
        const Json info = UpdateJSON::decode(readText(app / "Contents" / "Info.plist"));
        return json::get<std::string>(info, "CFBundleIdentifier");
    } catch (const std::exception& error) {
        throw MessageError("no identifier in " + (app / "Contents" / "Info.plist").string() + ": " + error.what());
    }
}

// A status without wording here is shown by its number, so a new one still gives a usable message.
std::string statusName(std::int32_t status)
{
    switch (status) {
    case SignedManifest::statusUnsigned:
        return "not signed";
    case SignedManifest::statusSignatureFailed:
        return "the certificate or the signature does not verify";
    case SignedManifest::statusResourceModified:
        return "an item was changed, added or removed since signing";
    default:
        return "status " + std::to_string(status);
    }
}

// The key file is written before anything is printed, so no public key is shown for a key that
// could not be saved. The printed Base64 is the form that certify and verify take as their public
// key options.
int keygen(const Command& command, std::ostream& out)
{
    const UpdateSigningKey key = UpdateSigningKey::generate();
    key.write(command.target());
    out << "public key: " << base64::encode(key.publicKey().rawRepresentation) << "\n";
    return 0;
}

int publicKey(const Command& command, std::ostream& out)
{
    out << base64::encode(UpdateSigningKey::read(command.target()).publicKey().rawRepresentation) << "\n";
    return 0;
}

// Needs the team's public key only, so the team's private key can stay with its holder. The team
// name is tested before the anchor key is read or anything is signed, and an existing certificate
// file is refused, not replaced.
int certify(const Command& command, std::ostream& out)
{
    const std::string& team = command.required("team");
    if (!SignedManifest::isPlainToken(team))
        throw MessageError("a team is ASCII letters, digits, \".\" and \"-\": " + team);
    const UpdateSigningKey anchor = UpdateSigningKey::read(command.required("anchor-key"));
    const UpdatePublicKey teamKey = publicKeyFrom(command.required("team-public-key"));
    const Certificate certificate {team, teamKey, anchor.sign(SignedManifest::teamCertificateMessage(team, teamKey))};
    writeNewText(command.target(), UpdateJSON::encode(certificate.toJson()));
    out << "certified team " << team << " under anchor " << base64::encode(anchor.publicKey().rawRepresentation) << "\n";
    return 0;
}

// Reads every key and the certificate and makes its checks before signer.sign is given the app, so
// a wrong key or name is reported before signing starts.
int sign(const Command& command, std::ostream& out)
{
    const fs::path app = command.target();
    const UpdateSigningKey teamKey = UpdateSigningKey::read(command.required("team-key"));
    const Certificate certificate = Certificate::read(command.required("certificate"));
    // Compares the public half of the private key at hand with the certified one. Otherwise the
    // app would be signed by a key that its certificate does not name.
    if (!(certificate.teamKey == teamKey.publicKey()))
        throw MessageError("the certificate is for another team key");
    const std::string identifier = command.optional("identifier").value_or(bundleIdentifier(app));
    // certify tested the team when it made the certificate, but this one was read from a file that
    // may have come about in another way.
    if (!SignedManifest::isPlainToken(identifier) || !SignedManifest::isPlainToken(certificate.team))
        throw MessageError("identifier and team are ASCII letters, digits, \".\" and \"-\"");
    // Declared before the signer and kept to the end of the function, because the callback below
    // refers to it.
    std::optional<UpdateSigningKey> notary;
    if (const auto file = command.optional("notarize-key"))
        notary = UpdateSigningKey::read(*file);

    ManifestSigner signer;
    signer.identifier = identifier;
    signer.team = certificate.team;
    signer.teamKey = certificate.teamKey;
    signer.teamCertificate = certificate.signature;
    // The callbacks let the signer have messages signed without holding a private key itself. They
    // capture by reference, so they may be called only while this function runs.
    signer.signWithTeamKey = [&teamKey](std::string_view message) { return teamKey.sign(message); };
    // Without --notarize-key this callback stays unset and the closing line leaves out ",
    // notarized"; the notarize command can be run on the app separately.
    if (notary)
        signer.notarizeWithAnchor = [&notary](std::string_view message) { return notary->sign(message); };
    signer.sign(app);
    out << "signed " << app.string() << " as " << identifier << " for team " << certificate.team << (notary ? ", notarized" : "")
        << "\n";
    return 0;
}

// Takes the anchor's key alone, so whoever holds it needs neither the team's key nor its
// certificate file.
int notarize(const Command& command, std::ostream& out)
{
    const UpdateSigningKey anchor = UpdateSigningKey::read(command.required("anchor-key"));
    ManifestSigner::notarize(command.target(), [&anchor](std::string_view message) { return anchor.sign(message); });
    out << "notarized " << command.target() << "\n";
    return 0;
}

// An app that does not verify is a result, not an exception: the reason goes to err and the status
// is 1. The signer's details are printed only after statusOK.
int verify(const Command& command, std::ostream& out, std::ostream& err)
{
    const UpdatePublicKey anchor = publicKeyFrom(command.required("anchor-public-key"));
    SignedManifest::Signer signer;
    const std::int32_t status = SignedManifest::check(command.target(), anchor, &signer);
    if (status != SignedManifest::statusOK) {
        err << "tarvik-sign: " << command.target() << ": " << statusName(status) << "\n";
        return 1;
    }
    out << "valid: identifier " << signer.identifier << ", team " << signer.team << ", notarized "
        << (signer.notarized ? "yes" : "no") << "\n";
    return 0;
}

} // namespace

// Expects the arguments without the program's name, so the first one is the command. Returns 0 for
// success, 1 when the work or a verification fails, and 2 when the command line is wrong.
int main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << usage;
        return 2;
    }
    const std::string& name = arguments.front();
    try {
        // Each command passes the option names it knows, so one that belongs to another command is
        // refused: "verify --team x App" is a usage error, not silently ignored.
        if (name == "keygen")
            return keygen(Command::parse(arguments, {}), out);
        if (name == "public-key")
            return publicKey(Command::parse(arguments, {}), out);
        if (name == "certify")
            return certify(Command::parse(arguments, {"anchor-key", "team", "team-public-key"}), out);
        if (name == "sign")
            return sign(Command::parse(arguments, {"team-key", "certificate", "identifier", "notarize-key"}), out);
        if (name == "notarize")
            return notarize(Command::parse(arguments, {"anchor-key"}), out);
        if (name == "verify")
            return verify(Command::parse(arguments, {"anchor-public-key"}), out, err);
        err << usage;
        return 2;
    } catch (const UsageError& error) {
        // This handler stands before the more general ones so that a usage error keeps its own
        // exit status. The two below print the message alone and fall through to the final return
        // of 1.
        err << "tarvik-sign: " << error.description() << "\n"
            << usage;
        return 2;
    } catch (const Error& error) {
        err << "tarvik-sign: " << error.description() << "\n";
    } catch (const std::exception& error) {
        err << "tarvik-sign: " << error.what() << "\n";
    }
    return 1;
}

} // namespace tarvik::UpdateSigningTool
