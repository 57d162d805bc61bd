#pragma once
/// A fresh folder of its own under the system's temporary folder, for a
/// store nobody keeps (tools, tests, benchmarks). Never a fallback to some
/// other folder: when none can be made, the caller is told why.
#include <string>

namespace zk {

/// Makes `$TMPDIR/<prefix>-XXXXXX` (/tmp without TMPDIR); its path, or empty
/// with `error` set ("the temporary folder /nonexistent cannot be used: ...").
std::string makeTemporaryDir(const std::string& prefix, std::string& error);

}  // namespace zk
