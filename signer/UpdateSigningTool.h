#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tarvik {

// The signing tool "tarvik-sign": makes the keys of the code-signing chain, has the anchor key
// certify a team key, signs an installed app folder with the team key (the manifest of every item
// that the helper and the app check) and, with the anchor key, notarizes it. Its commands:
//
//   keygen KEY                                   a new Ed25519 key (mode 0600); prints its public key
//   public-key KEY                               prints the public key of a key file
//   certify --anchor-key KEY --team TEAM --team-public-key BASE64 CERTIFICATE
//                                                the anchor's certificate of a team key
//   sign --team-key KEY --certificate CERTIFICATE [--identifier ID] [--notarize-key KEY] APP
//                                                signs APP ("tarvik.app"); the identifier is read
//                                                from its "Contents/Info.plist" when not given
//   notarize --anchor-key KEY APP                adds the anchor's ticket to a signed APP
//   verify --anchor-public-key BASE64 APP        checks APP as the helper does
//
// Public keys are written as Base64 of the raw 32 bytes, the form the build setting
// TARVIK_CODE_SIGNING_ANCHOR_KEY takes. Private keys never leave their files.
namespace UpdateSigningTool {

// Runs one command (the program's arguments without its name); 0 on success, 1 when the command
// failed, 2 for a usage error.
int main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace UpdateSigningTool
} // namespace tarvik
