#pragma once
// A bundle in the documents whose data is damaged would fail on every start, and a check that
// finds the installed version current would never replace it. It is moved aside and forgotten
// by the document version list, so the next update fetches it again.
#include <string>

namespace zt::resources {

// Renames `fullPath` to `fullPath` + ".broken" (replacing an older one) and drops `relPath`
// (relative to the document folder, "Bundles/<platform>/<name>") from the document version
// list through the hooks. A rename that fails is logged with its reason; the entry goes anyway.
void SetAsideDamagedDocumentBundle(const std::string& fullPath, const std::string& relPath);

}  // namespace zt::resources
