#pragma once

#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik::testing {

// Compares what a test made with its golden file, testdata/<relativePath>. On a difference the
// test fails with a unified diff of the golden file against what it made, which is written in
// full to actualGoldenPath(relativePath) in the build to look at or copy; a match removes that
// file again. With TARVIK_UPDATE_GOLDEN=1 (and not under CI, where a missing file must fail) the
// golden file is written anew instead and the test passes: look at the difference before
// committing it.
void expectMatchesGolden(const std::string& text, const std::string& relativePath);
// The value as sorted, indented JSON with a final newline, so a golden file diffs line by line.
void expectMatchesGolden(const Json& value, const std::string& relativePath);

// Where a differing text for testdata/<relativePath> goes: the same path under the build's
// TARVIK_GOLDEN_ACTUAL_DIR, ".actual" before the extension (shell/cards.actual.json).
std::string actualGoldenPath(const std::string& relativePath);

} // namespace tarvik::testing
