#pragma once

#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik::testing {

// Compares what a test made with its golden file, testdata/<relativePath>. With
// TARVIK_UPDATE_GOLDEN=1 (and not under CI, where a missing file must fail) the file is written
// anew instead and the test passes: look at the difference before committing it.
void expectMatchesGolden(const std::string& text, const std::string& relativePath);
// The value as sorted, indented JSON with a final newline, so a golden file diffs line by line.
void expectMatchesGolden(const Json& value, const std::string& relativePath);

} // namespace tarvik::testing
