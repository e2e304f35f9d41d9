/*
 * Checks the XML tree on documents written as raw bytes into a temporary folder, so that encodings
 * and broken input reach the parser as they would from any file. Load() gives 0 on failure, and
 * the tests take any other value as success. A test may load one tree many times, so a load has to
 * replace what the last one left, and node pointers are used only until the next load. Lookups go
 * one level at a time: GetNextChild() takes the child to search after, or null to begin at the
 * first, and a name.
 */
#include "Fixtures.h"

#include <KivoXML.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>

namespace
{

// Gives a missing node a text of its own, so that a failed lookup cannot pass for an empty
// element.
QString Text(const CXMLNode* node)
{
    return node ? node->GetData().GetString() : QStringLiteral("(no node)");
}

// The test framework makes a new fixture object for each test, so each begins with its own folder
// and a tree that has loaded nothing.
class XmlTest : public ::testing::Test
{
protected:
    // Fatal, because without the folder no document could be written; the test body is then not
    // run.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // With the default name each LoadBytes() of a test writes to the same doc.xml.
    std::string FilePath(const char* name = "doc.xml") const
    {
        return QDir(m_dir.path()).filePath(QString::fromLatin1(name)).toStdString();
    }

    // Writes the bytes into a file of the temporary folder and loads it.
    int LoadBytes(const std::string& bytes)
    {
        WriteFileBytes(FilePath(), bytes);
        return m_tree.Load(QString::fromStdString(FilePath()));
    }

    // Removes the folder and its files when the fixture is destroyed.
    QTemporaryDir m_dir;
    CXMLTree m_tree;
};

TEST_F(XmlTest, FindsTheFirstElementOfANameAtEachLevel)
{
    // The three items differ on purpose: one has plain text, one has text on both sides of a
    // child, and one is empty. The other element between them tests that a search passes over
    // names it is not looking for.
    ASSERT_NE(LoadBytes("<?xml version=\"1.0\"?>\n"
                        "<!-- a comment before the top element -->\n"
                        "<root>\n"
                        "  <item>one</item>\n"
                        "  <other>x</other>\n"
                        "  <item>two<sub>inner</sub> tail</item>\n"
                        "  <item/>\n"
                        "</root>\n"),
              0);

    const CXMLNode* root = m_tree.GetNextChild(nullptr, QStringLiteral("root"));
    ASSERT_NE(root, nullptr);
    // Only top-level elements are the tree's children, and there is one.
    EXPECT_EQ(m_tree.GetNextChild(nullptr, QStringLiteral("item")), nullptr);
    // The search begins after the given node, so the root does not find itself.
    EXPECT_EQ(m_tree.GetNextChild(root, QStringLiteral("root")), nullptr);

    const CXMLNode* first = root->GetNextChild(nullptr, QStringLiteral("item"));
    EXPECT_EQ(Text(first), QStringLiteral("one"));
    const CXMLNode* second = root->GetNextChild(first, QStringLiteral("item"));
    // The element's own text, without that of its children.
    EXPECT_EQ(Text(second), QStringLiteral("two tail"));
    EXPECT_EQ(Text(second->GetNextChild(nullptr, QStringLiteral("sub"))), QStringLiteral("inner"));
    const CXMLNode* third = root->GetNextChild(second, QStringLiteral("item"));
    ASSERT_NE(third, nullptr);
    // Qt compares a null and an empty string as equal, so this accepts either; a missing node
    // would give "(no node)".
    EXPECT_EQ(Text(third), QString());
    EXPECT_EQ(root->GetNextChild(third, QStringLiteral("item")), nullptr);

    // The search after an element of another name goes on from there.
    const CXMLNode* other = root->GetNextChild(nullptr, QStringLiteral("other"));
    // Compares pointers, not texts: the same element has to come back as the same node, whichever
    // sibling the search began from.
    EXPECT_EQ(root->GetNextChild(other, QStringLiteral("item")), second);

    // Names are matched with their case.
    EXPECT_EQ(root->GetNextChild(nullptr, QStringLiteral("Item")), nullptr);
    EXPECT_EQ(root->GetNextChild(nullptr, QStringLiteral("missing")), nullptr);
    // A grandchild is no child, neither as a result nor as a starting point.
    EXPECT_EQ(root->GetNextChild(nullptr, QStringLiteral("sub")), nullptr);
    const CXMLNode* sub = second->GetNextChild(nullptr, QStringLiteral("sub"));
    // The node sub is a child of second, so from the root it marks no place to go on from and the
    // result is null, not the first item.
    EXPECT_EQ(root->GetNextChild(sub, QStringLiteral("item")), nullptr);
}

TEST_F(XmlTest, ElementTextAsTheDocumentMeansIt)
{
    struct Case
    {
        const char* name;
        std::string document;
        QString text;
    };
    // Text is expected after markup has been resolved and the pieces joined. In the CDATA case x,
    // the literal <b>&amp; and y become one text, and the &amp; inside stays as written, while in
    // the entity case it turns into a single &.
    const Case cases[] = {
        {"entity", "<a>AT&amp;T &lt;x&gt;</a>", QStringLiteral("AT&T <x>")},
        {"character reference", "<a>&#252;ber &#x20AC;</a>", QStringLiteral("\u00fcber \u20ac")},
        {"CDATA", "<a>x<![CDATA[<b>&amp;]]>y</a>", QStringLiteral("x<b>&amp;y")},
        {"spaces kept", "<a>  5.30 </a>", QStringLiteral("  5.30 ")},
        {"line ends normalised", "<a>one\r\ntwo</a>", QStringLiteral("one\ntwo")},
        {"comment between pieces", "<a>one<!-- c -->two</a>", QStringLiteral("onetwo")},
        {"internal entity", "<!DOCTYPE a [<!ENTITY v \"5.30\">]><a>&v;</a>",
         QStringLiteral("5.30")},
        {"empty element", "<a/>", QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A document that does not load ends the whole test here, with the trace naming the case;
        // a wrong text lets the next cases run.
        ASSERT_NE(LoadBytes(c.document), 0);
        EXPECT_EQ(Text(m_tree.GetNextChild(nullptr, QStringLiteral("a"))), c.text);
    }
}

TEST_F(XmlTest, ReadsTheEncodingTheDocumentDeclares)
{
    struct Case
    {
        const char* name;
        std::string document;
    };
    // Each document spells the same text, so one expected value serves for all. The euro sign is
    // the byte 0x80 in Windows-1252, but has to be a character reference in ISO-8859-1. The UTF-16
    // case gives its length because it contains zero bytes: 2 for the mark and 13 characters of 2
    // bytes make 28.
    const Case cases[] = {
        {"Windows-1252", "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><a>caf\xe9 \x80</a>"},
        {"ISO-8859-1 has no euro sign",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9 &#x20AC;</a>"},
        {"UTF-8 without a declaration", "<a>caf\xc3\xa9 \xe2\x82\xac</a>"},
        {"UTF-8 with a byte order mark",
         "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>caf\xc3\xa9 \xe2\x82\xac</a>"},
        {"UTF-16 with a byte order mark",
         std::string("\xff\xfe<\0a\0>\0c\0a\0f\0\xe9\0 \0\xac\x20<\0/\0a\0>\0", 28)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(LoadBytes(c.document), 0);
        EXPECT_EQ(Text(m_tree.GetNextChild(nullptr, QStringLiteral("a"))),
                  QStringLiteral("caf\u00e9 \u20ac"));
    }
}

TEST_F(XmlTest, RefusesWhatIsNoWellFormedDocument)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The HTML page fails on its unclosed <br>. The last case is refused for its growth: a has 10
    // characters and each further entity is ten times the one before, so e has 100,000 and its
    // four uses would give 400,000.
    const Case cases[] = {
        {"empty file", ""},
        {"plain text", "Program_Version 5.30"},
        {"HTML error page", "<html><head><title>404 Not Found</title></head>\n"
                            "<body><p>Not found<br></body></html>\n"},
        {"cut off", "<XML_DIZ_INFO><Program_Info><Program_Version>5.3"},
        {"two top elements", "<XML_DIZ_INFO/><XML_DIZ_INFO/>"},
        {"mismatched end tag", "<XML_DIZ_INFO><Program_Info></XML_DIZ_INFO></Program_Info>"},
        {"undeclared entity", "<XML_DIZ_INFO>&nbsp;</XML_DIZ_INFO>"},
        {"bad UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><XML_DIZ_INFO>\xff\xfe"
                      "</XML_DIZ_INFO>"},
        {"entities that expand without end",
         "<!DOCTYPE XML_DIZ_INFO [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
         "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e "
         "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
         "]><XML_DIZ_INFO>&e;&e;&e;&e;</XML_DIZ_INFO>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A good document first, so that a failed load is seen to empty the tree.
        ASSERT_NE(LoadBytes("<XML_DIZ_INFO/>"), 0);
        EXPECT_EQ(LoadBytes(c.bytes), 0);
        // The bad documents are looked up under the name of the good one, so a node left over from
        // the first load would be found.
        EXPECT_EQ(m_tree.GetNextChild(nullptr, QStringLiteral("XML_DIZ_INFO")), nullptr);
    }
}

TEST_F(XmlTest, RefusesFilesThatCannotBeRead)
{
    // A missing file, a folder and an empty name all have to end in the ordinary failure value.
    EXPECT_EQ(m_tree.Load(QDir(m_dir.path()).filePath(QStringLiteral("missing.xml"))), 0);
    EXPECT_EQ(m_tree.Load(m_dir.path()), 0);
    EXPECT_EQ(m_tree.Load(QString()), 0);
}

TEST_F(XmlTest, NestingUpToTheLimit)
{
    // A depth of 2 gives <n><n>deep</n></n>: the text lies in the innermost element only.
    const auto nested = [](int depth)
    {
        std::string doc;
        for (int i = 0; i < depth; ++i)
            doc += "<n>";
        doc += "deep";
        for (int i = 0; i < depth; ++i)
            doc += "</n>";
        return doc;
    };

    // The limit itself is still allowed; one level more is refused below.
    ASSERT_NE(LoadBytes(nested(CXMLTree::maxDepth)), 0);
    const CXMLNode* node = m_tree.GetNextChild(nullptr, QStringLiteral("n"));
    // Starts at 1 because the lookup above has already reached the first level, so maxDepth - 1
    // steps lead to the innermost element. If a level is missing, the loop stops at null and
    // Text() shows it.
    for (int level = 1; node && level < CXMLTree::maxDepth; ++level)
        node = node->GetNextChild(nullptr, QStringLiteral("n"));
    EXPECT_EQ(Text(node), QStringLiteral("deep"));

    EXPECT_EQ(LoadBytes(nested(CXMLTree::maxDepth + 1)), 0);
    // Far deeper than any stack would take element by element.
    EXPECT_EQ(LoadBytes(nested(200000)), 0);
}

TEST_F(XmlTest, FilesUpToTheSizeLimit)
{
    // Pads the text with spaces to reach the exact size. The tags and the x take 8 bytes, so a
    // size of 100 gets 92 spaces; a size below 8 would wrap round in the unsigned subtraction.
    const auto ofSize = [](std::size_t size)
    {
        const std::string open = "<a>x";
        const std::string close = "</a>";
        return open + std::string(size - open.size() - close.size(), ' ') + close;
    };
    // As with the depth, the limit is inclusive: a file of exactly this size loads and one byte
    // more does not.
    ASSERT_NE(LoadBytes(ofSize(CXMLTree::maxFileBytes)), 0);
    EXPECT_NE(m_tree.GetNextChild(nullptr, QStringLiteral("a")), nullptr);
    EXPECT_EQ(LoadBytes(ofSize(CXMLTree::maxFileBytes + 1)), 0);
}

TEST_F(XmlTest, ReadsPublishedPadFiles)
{
    REQUIRE_SHARED_FIXTURES();
    struct Case
    {
        const char* file;
        QString version;
        QString changes;
    };
    // An empty expected text also proves that the element is there, since Text() gives "(no node)"
    // for one that is missing.
    const Case cases[] = {
        {"pascal-adlib_CMFPlay_pad_file.xml", QString(), QString()},
        {"TunnelEx_2.4.4.0_pad.xml", QStringLiteral("2.4.4.0"),
         QStringLiteral("Fixed several problems with the SSL and FTPS connections.")},
        {"TunnelEx_2.4.5.0_pad.xml", QStringLiteral("2.4.5.0"),
         QStringLiteral("Fixed several problems with the SSL and active mode FTPS.")},
        {"DVDStyler_3.0.3_pad.xml", QStringLiteral("3.0.3"), QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_NE(
            m_tree.Load(QString::fromStdString(SharedFixturePath(std::string("pad/") + c.file))),
            0);
        const CXMLNode* top = m_tree.GetNextChild(nullptr, QStringLiteral("XML_DIZ_INFO"));
        // Fatal, because the next lookup goes through this node.
        ASSERT_NE(top, nullptr);
        const CXMLNode* info = top->GetNextChild(nullptr, QStringLiteral("Program_Info"));
        ASSERT_NE(info, nullptr);
        // Present but empty elements are found and read as the empty text.
        EXPECT_EQ(Text(info->GetNextChild(nullptr, QStringLiteral("Program_Version"))), c.version);
        EXPECT_EQ(Text(info->GetNextChild(nullptr, QStringLiteral("Program_Change_Info"))),
                  c.changes);
    }

    ASSERT_NE(m_tree.Load(QString::fromStdString(SharedFixturePath("pad/dnGrep_2.7.1_pad.xml"))),
              0);
    const CXMLNode* info = m_tree.GetNextChild(nullptr, QStringLiteral("XML_DIZ_INFO"))
                               ->GetNextChild(nullptr, QStringLiteral("Program_Info"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Text(info->GetNextChild(nullptr, QStringLiteral("Program_Version"))),
              QStringLiteral("2.7.1"));
    // UTF-8 text outside Latin-1 comes through as it is.
    EXPECT_TRUE(Text(info->GetNextChild(nullptr, QStringLiteral("Program_Change_Info")))
                    .contains(QStringLiteral("\u0438mproved memory usage")));
}

} // namespace
