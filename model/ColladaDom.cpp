// ColladaDom: reference resolution and warnings for the COLLADA import.
#include "model/ColladaDom.h"

#include <dae.h>
#include <dae/daeDatabase.h>
#include <dae/daeURI.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdio>
#include <string>

#include "core/Console.h"

namespace model {

daeElement* resolveInDocument(daeElement& base, const std::string& ref, int wantedType) {
    daeDocument* document = base.getDocument();
    const daeURI* documentUri = base.getDocumentURI();
    if (ref.empty() || !document || !documentUri) return nullptr;
    // Looked up by id in base's own document: the library would open any other document (or URL)
    // a reference names, only for us to refuse its elements afterwards.
    const daeURI uri(base, ref);
    const std::string& whole = uri.str();
    if (uri.fragment().empty() || whole.compare(0, whole.find('#'), documentUri->str()) != 0) return nullptr;
    daeElement* found = document->getDatabase()->idLookup(uri.fragment(), document);
    return found && found->typeID() == wantedType ? found : nullptr;
}

bool isWellFormedXml(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        return false;  // nothing to say beyond the import's own failure
    xmlResetLastError();
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc) {
        xmlFreeDoc(doc);
        return true;
    }
    const xmlError* e = xmlGetLastError();
    std::string why = e && e->message ? e->message : "unreadable";
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    core::warn("%s: not well-formed XML (line %d: %s)", path.c_str(), e ? e->line : 0, why.c_str());
    return false;
}

void warnAsset(const daeElement& inDocument, const std::string& what) {
    std::string name = "COLLADA document";
    if (const daeURI* uri = inDocument.getDocumentURI()) name = uri->pathFile();
    core::warn("%s: %s", name.c_str(), what.c_str());
}

std::string describeId(daeElement& element) {
    std::string id = element.getAttribute("id");
    return id.empty() ? std::string("(no id)") : id;
}

}  // namespace model
