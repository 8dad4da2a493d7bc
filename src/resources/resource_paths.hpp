#pragma once
// Relative paths from scripts and content are joined to a root (document folder, package); they
// must stay below it. Lookups and reads treat a path that would leave its root as not found;
// writes refuse it.
#include <string>
#include <string_view>

namespace zt::resources {

// Not empty, not absolute ("/" or "\" first, or a drive such as "C:"), no ".." segment (between
// "/" or "\"), no NUL byte.
bool StaysBelowRoot(std::string_view relPath);
// The error line of a read refused by StaysBelowRoot.
void LogOutsideRoot(std::string_view relPath);

// `root` followed by `relPath`, built in one allocation (paths are joined on every bundle load).
std::string JoinPath(std::string_view root, std::string_view relPath);

// The document file `relPath` for writing: DocumentPath + relPath. Throws PathOutsideRootError
// naming `operation` when the path would leave the document folder.
std::string DocumentPathForWrite(std::string_view relPath, std::string_view operation);

}  // namespace zt::resources
