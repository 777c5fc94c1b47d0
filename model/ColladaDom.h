// ColladaDom: small helpers over the COLLADA DOM shared by the import steps (not a public API).
#pragma once
#include <string>

class daeElement;

namespace model {

// The element that the URI reference ref ("#id") names, resolved relative to base and kept
// only when it lies in base's own document and has the DOM type id wantedType; else null.
// A reference into another document or URL is never opened.
daeElement* resolveInDocument(daeElement& base, const std::string& ref, int wantedType);

// True when the file at path is well-formed XML (read without network access). The COLLADA
// library does not stop on some malformed documents, so the import asks this first. A file that
// opens but is not well-formed gets one "w> " line with the parser's first complaint.
bool isWellFormedXml(const std::string& path);

// Writes "w> <document file>: <what>" as one line on standard error.
void warnAsset(const daeElement& inDocument, const std::string& what);

// The element's id attribute, or "(no id)" when it has none; for messages.
std::string describeId(daeElement& element);

}  // namespace model
