/*
 * Searches sibling elements by name, resuming after a given one, for a node's children and for
 * CXMLTree's top-level elements alike.
 */
#include "KivoXML.h"

#include <algorithm>

CXMLNode::~CXMLNode() = default;

const CXMLNode* CXMLNode::GetNextChild(const CXMLNode* previous, const QString& name) const
{
    return FindNext(m_children, previous, name);
}

const CXMLNode* CXMLNode::FindNext(const NodeList& nodes, const CXMLNode* previous,
                                   const QString& name)
{
    auto from = nodes.begin();
    if (previous)
    {
        from = std::find_if(nodes.begin(), nodes.end(),
                            [previous](const auto& node) { return node.get() == previous; });
        if (from == nodes.end())
            return nullptr;
        // Without this step, a loop passing each result back as previous would find the same
        // element forever.
        ++from;
    }
    const auto found = std::find_if(from, nodes.end(),
                                    [&name](const auto& node) { return node->m_strName == name; });
    return found == nodes.end() ? nullptr : found->get();
}
