// ColladaDom: reference resolution and warnings for the COLLADA import.
#include "model/ColladaDom.h"

#include <dae.h>
#include <dae/daeURI.h>

#include <cstdio>

namespace model {

daeElement* resolveInDocument(daeElement& base, const std::string& ref, int wantedType) {
    if (ref.empty()) return nullptr;
    daeURI uri(base, ref);
    daeElementRef found = uri.getElement();
    if (!found || found->getDocument() != base.getDocument()) return nullptr;
    if (found->typeID() != wantedType) return nullptr;
    return found.cast();
}

void warnAsset(const daeElement& inDocument, const std::string& what) {
    std::string name = "COLLADA document";
    if (const daeURI* uri = inDocument.getDocumentURI()) name = uri->pathFile();
    std::fprintf(stderr, "w> %s: %s\n", name.c_str(), what.c_str());
}

std::string describeId(daeElement& element) {
    std::string id = element.getAttribute("id");
    return id.empty() ? std::string("(no id)") : id;
}

}  // namespace model
