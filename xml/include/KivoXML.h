#pragma once

#include "Kivo5XMLExport.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CXMLTree;

// The character data of one element.
class KIVO5XML_EXPORT CXMLData
{
public:
    // The element's own text: every piece of character data directly inside
    // it (CDATA sections included, entities resolved), joined in document
    // order; the text of child elements is not part of it.
    const QString& GetString() const { return m_strText; }

private:
    friend class CXMLTree;
    QString m_strText;
};

// One element of a loaded document. Nodes belong to their tree.
class KIVO5XML_EXPORT CXMLNode
{
public:
    CXMLNode(const CXMLNode&) = delete;
    CXMLNode& operator=(const CXMLNode&) = delete;
    ~CXMLNode();

    // The first child element named name after previous (null: from the
    // first child); null when there is none or previous is not a child here.
    const CXMLNode* GetNextChild(const CXMLNode* previous, const QString& name) const;
    const CXMLData& GetData() const { return m_data; }

private:
    friend class CXMLTree;
    using NodeList = std::vector<std::unique_ptr<CXMLNode>>;

    explicit CXMLNode(QString name) : m_strName(std::move(name)) {}
    static const CXMLNode* FindNext(const NodeList& nodes, const CXMLNode* previous,
                                    const QString& name);

    QString m_strName;
    CXMLData m_data;
    NodeList m_children;
};

// A whole XML document read into memory. Created empty; Load fills it.
class KIVO5XML_EXPORT CXMLTree
{
public:
    // Larger files are not read, and deeper nesting is refused, so that a
    // damaged or hostile file cannot exhaust memory or the stack.
    static constexpr std::size_t maxFileBytes = 16u << 20;
    static constexpr int maxDepth = 256;

    CXMLTree();
    CXMLTree(const CXMLTree&) = delete;
    CXMLTree& operator=(const CXMLTree&) = delete;
    ~CXMLTree();

    // Reads the file; nonzero when it is a well-formed XML document. On
    // failure the tree is left empty.
    int Load(const QString& path);

    // The first top-level element named name after previous (null: from the
    // start); null when there is none.
    const CXMLNode* GetNextChild(const CXMLNode* previous, const QString& name) const;

private:
    std::vector<std::unique_ptr<CXMLNode>> m_topLevel;
};
