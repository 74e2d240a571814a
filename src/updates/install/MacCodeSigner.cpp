#include "updates/install/MacCodeSigner.h"

#include "foundation/Json.h"
#include "updates/UpdateDigest.h"
#include "updates/install/MacCodeSignature.h"

#include <fstream>
#include <stdexcept>

namespace tarvik {

namespace fs = std::filesystem;

void MacCodeSigner::sign(const fs::path& bundle) const
{
    const fs::path manifestFile = bundle / MacCodeSignature::manifestPath;
    fs::create_directories(manifestFile.parent_path());
    Json manifest = Json::object();
    manifest["identifier"] = identifier;
    manifest["team"] = team;
    json::put(manifest, "teamKey", teamKey.rawRepresentation);
    json::put(manifest, "teamCertificate", teamCertificate);
    manifest["files"] = MacCodeSignature::describeItems(bundle);
    const std::string text = MacCodeSignature::signedText(manifest);
    json::put(manifest, "signature", signWithTeamKey(text));
    if (notarizeWithAnchor)
        json::put(manifest, "notarization", notarizeWithAnchor(MacCodeSignature::notarizationMessage(UpdateDigest::sha256Hex(std::string_view(text)))));
    std::ofstream out(manifestFile, std::ios::binary | std::ios::trunc);
    out << json::encodeSortedPretty(manifest);
    out.flush();
    if (!out)
        throw fs::filesystem_error("write", manifestFile, std::make_error_code(std::errc::io_error));
}

} // namespace tarvik
