#include "KivoXML.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

CXMLTree::CXMLTree() = default;

CXMLTree::~CXMLTree() = default;

int CXMLTree::Load(const QString& path)
{
    m_topLevel.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Read in blocks up to one byte past the limit rather than trusting the
    // size (a pipe or a device reports none), so that memory grows with the
    // file and not with the limit.
    QByteArray bytes;
    char block[64 * 1024];
    for (;;)
    {
        const qint64 got = file.read(block, sizeof block);
        if (got < 0)
            return 0;
        if (got == 0)
            break;
        bytes.append(block, static_cast<qsizetype>(got));
        if (bytes.size() > static_cast<qsizetype>(maxFileBytes))
            return 0;
    }
    file.close();

    // The reader resolves the document's own entities (within its expansion
    // limit) and never fetches external ones.
    QXmlStreamReader reader(bytes);
    CXMLNode::NodeList topLevel;
    std::vector<CXMLNode*> open;
    while (!reader.atEnd())
    {
        switch (reader.readNext())
        {
        case QXmlStreamReader::StartElement:
        {
            if (open.size() >= static_cast<std::size_t>(maxDepth))
                return 0;
            auto node = std::unique_ptr<CXMLNode>(new CXMLNode(reader.name().toString()));
            CXMLNode* added = node.get();
            (open.empty() ? topLevel : open.back()->m_children).push_back(std::move(node));
            open.push_back(added);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->m_data.m_strText += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return 0;
    m_topLevel = std::move(topLevel);
    return 1;
}

const CXMLNode* CXMLTree::GetNextChild(const CXMLNode* previous, const QString& name) const
{
    return CXMLNode::FindNext(m_topLevel, previous, name);
}
