// ColladaImport: reads the selected top-level nodes of a COLLADA 1.4 document into model nodes.
#pragma once
#include <string>
#include <vector>

#include "model/Node.h"

class daeElement;

namespace model {

// True when id begins with one of prefixes (exact, case-sensitive); an empty id never matches.
bool idMatches(const std::string& id, const std::vector<std::string>& prefixes);

// A new node from a <node> element: the mesh of its first <instance_geometry> when that names
// a <geometry> of the same document, and its <translate>, <rotate> and <scale> children in
// document order (other children ignored; one with a value that is not a finite float is skipped
// with a warning). The caller owns the node.
Node* buildNode(daeElement& node);

// Opens the COLLADA document at path and appends to out, in document order, a new node for each
// direct <node> child of its visual scene whose id begins with one of idPrefixes; the caller
// owns them (see unloadNodes). Returns false, appending nothing, when the document cannot be
// opened or is not well-formed XML (with a warning). A document without a visual scene imports
// no nodes and succeeds, with a warning.
bool importNodes(const std::string& path, const std::vector<std::string>& idPrefixes,
                 std::vector<Node*>& out);

// Destroys the nodes (with their meshes) and empties the list.
void unloadNodes(std::vector<Node*>& nodes);

}  // namespace model
