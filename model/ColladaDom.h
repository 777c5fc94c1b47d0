// ColladaDom: small helpers over the COLLADA DOM shared by the import steps (not a public API).
#pragma once
#include <string>

class daeElement;

namespace model {

// The element that the URI reference ref ("#id") names, resolved relative to base and kept
// only when it lies in base's own document and has the DOM type id wantedType; else null.
daeElement* resolveInDocument(daeElement& base, const std::string& ref, int wantedType);

// Writes "w> <document file>: <what>" as one line on standard error.
void warnAsset(const daeElement& inDocument, const std::string& what);

// The element's id attribute, or "(no id)" when it has none; for messages.
std::string describeId(daeElement& element);

}  // namespace model
