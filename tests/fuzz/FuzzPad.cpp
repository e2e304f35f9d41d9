// The PAD reader with the version comparison: the input is the PAD file;
// its version is compared with the running one and the offer is composed,
// whose change notes stay within their few lines.
#include "CFuzzHome.h"
#include "CVersionCheck.h"
#include "Cp1252.h"

#include <KivoXML.h>

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// A null parent and a missing child both give an empty string, so the lookups below can be chained
// without a check after each one.
std::string ChildText(const CXMLNode* parent, const char* name)
{
    const CXMLNode* node =
        parent ? parent->GetNextChild(nullptr, QString::fromLatin1(name)) : nullptr;
    return node ? ToCp1252(node->GetData().GetString()) : std::string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = CFuzzHome::Get().Path() + "/pad.xml";
    CFuzzHome::WriteBytes(path, data, size);

    CXMLTree tree;
    // The path goes through decodeName because the loader takes a QString while the folder's path
    // is kept as bytes. Input that does not load as XML ends the run here, so the checks below see
    // parsed trees only.
    if (!tree.Load(QFile::decodeName(QByteArray::fromStdString(path))))
        return 0;
    const CXMLNode* top = tree.GetNextChild(nullptr, QStringLiteral("XML_DIZ_INFO"));
    const CXMLNode* info =
        top ? top->GetNextChild(nullptr, QStringLiteral("Program_Info")) : nullptr;
    const std::string latest = ChildText(info, "Program_Version");
    const std::string notes = ChildText(info, "Program_Change_Info");

    // The order must be one-way: if the file's version is newer than 5.26, then 5.26 may not also
    // be newer than it. An empty version, from a file without that element, goes through the same
    // checks.
    const bool newer = CVersionCheck::IsNewer(latest, "5.26");
    if (newer && CVersionCheck::IsNewer("5.26", latest))
        FuzzFailure("each version newer than the other");
    if (CVersionCheck::IsNewer(latest, latest))
        FuzzFailure("a version newer than itself");

    // The offer gets the full notes, while the shortened ones are built separately here so that
    // their limits can be measured on their own.
    const std::string offer = CVersionCheck::OfferText("Lotwick", "5.26", latest, notes);
    const std::string shown =
        CVersionCheck::ShortenNoteLines(CVersionCheck::ChangeNoteLines(notes));
    if (shown.size() > CVersionCheck::maxNoteChars + 3)
        FuzzFailure("change notes longer than the question shows");
    // Line feeds are counted, not lines, so a text with exactly maxNoteLines of them still passes,
    // even if more text follows the last one.
    std::size_t lines = 0;
    for (const char c : shown)
        lines += c == '\n';
    if (lines > static_cast<std::size_t>(CVersionCheck::maxNoteLines))
        FuzzFailure("more change note lines than the question shows");
    // The bound leaves room for the version three times and 400 characters of fixed wording: with
    // 50 characters of notes and a 10-character version, the offer may have 480.
    if (offer.size() > shown.size() + 3 * latest.size() + 400)
        FuzzFailure("an offer longer than its parts");
    return 0;
}
