/*
 * Exercises the check for a newer release from end to end. A PAD file is fetched over HTTP from a
 * local demo site, its version is compared with the running one as text, and the outcome shows up
 * as prompts, an address opened in the browser and a stored date. The fixture swaps the
 * process-wide prompter, browser launcher, clock and current folder for ones the tests control,
 * and points the program's settings at the site. Its tests then serve or break a PAD file, run the
 * check and look at those traces. The tests of pure text rules need none of this and call static
 * functions directly.
 */
#include "CBrowserLauncher.h"
#include "CClock.h"
#include "CDemoSite.h"
#include "CHttpSession.h"
#include "CProductTable.h"
#include "CProgramSettings.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CTempHome.h"
#include "CVersionCheck.h"
#include "DateTime.h"
#include "Fixtures.h"
#include "SettingsKeyAccess.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{

using Answer = CPrompter::Answer;
using Buttons = CPrompter::Buttons;

constexpr int kLotwick = CProductTable::lotwickIndex;
const char* const kLatestText = "You are running the latest version of Lotwick.";

// A PAD file of the program announcing version and notes.
std::string Pad(const std::string& version, const std::string& notes)
{
    // The arguments go in unescaped, so they must be valid as XML text. An empty version still
    // gives a version element, which is a different case from a file without one.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<XML_DIZ_INFO>\r\n"
           "<MASTER_PAD_VERSION_INFO><MASTER_PAD_VERSION>3.11</MASTER_PAD_VERSION>"
           "</MASTER_PAD_VERSION_INFO>\r\n"
           "<Program_Info>\r\n<Program_Name>Lotwick</Program_Name>\r\n<Program_Version>" +
           version + "</Program_Version>\r\n<Program_Change_Info>" + notes +
           "</Program_Change_Info>\r\n</Program_Info>\r\n</XML_DIZ_INFO>\r\n";
}

// What an interactive check says when the fetch failed, whether nothing arrived or what arrived is
// not readable XML.
std::string ErrorReadingText(const std::string& pad)
{
    return "Error reading " + pad +
           ".  Either you are not connected to the internet, or the file is not available.  "
           "Check your connection and/or try again later.";
}

// Said when the file was read as XML but gave no version, because the element is missing, empty or
// in the wrong place.
std::string NoVersionText(const std::string& pad)
{
    return "Could not determine the latest version number.  " + pad + " may not be available.";
}

// The download's message when a server did answer, but with an error status such as 404.
std::string UnreachableText(const std::string& address)
{
    return "Unable to open " + address +
           ".  Internet connection may not exist, or web site is unavailable.  Check "
           "connection or try again later.";
}

// Only the start of the message: the network library's own description follows, so tests compare
// this part and merely check that more comes after it.
std::string NetworkErrorStart(const std::string& address)
{
    return "ERROR - Unable to open " + address +
           ", internet connection may not exist, or web site is unavailable.  Check connection "
           "or try again later.\n\n";
}

// A loopback port on which nobody listens, held for the socket's life.
class CClosedPort
{
public:
    CClosedPort()
    {
        // The socket is bound but listen() is not called, so connections are refused, and while it
        // stays open the system does not give the port to another program.
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in address is still zero, which lets the system pick a free one; getsockname()
        // then reads back which. If any step fails, Port() stays 0, and a test can assert on that.
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~CClosedPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

class VersionCheckTest : public ::testing::Test
{
protected:
    // The order matters: the work folder lies inside the temporary home, and the site is started
    // before its addresses are written to the settings.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
        m_browser = std::make_shared<CRecordingBrowserLauncher>();
        CBrowserLauncher::Install(m_browser);
        // Freeze() takes milliseconds. The cast comes before the multiplication because the
        // product, about 1.26 million million, does not fit in 32 bits. With the clock standing
        // still, a stored date can be compared with DateTime::Now() for exact equality.
        CClock::Freeze(static_cast<std::int64_t>(DateTime(2009, 11, 2, 9, 30, 0).ToUnixTime()) *
                       1000);
        // The PAD file is downloaded into the current folder.
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(WorkDir()));
        ASSERT_TRUE(QDir::setCurrent(WorkDir()));
        CDemoSite::Options options;
        options.sampleItems = false;
        ASSERT_TRUE(m_site.Start(options));
        ASSERT_TRUE(m_site.WriteHostSettings());
    }
    void TearDown() override
    {
        // One test routes requests through the demo site as a proxy. Left set, the variable would
        // send later tests' requests to a site that has stopped.
        unsetenv("http_proxy");
        m_site.Stop();
        // Leaves the work folder before m_home, a member and so destroyed after TearDown, takes
        // the folder away.
        QDir::setCurrent(m_previousDir);
        CBrowserLauncher::Install(nullptr);
        CClock::UseSystem();
    }

    QString WorkDir() const { return m_home.path() + QStringLiteral("/work"); }
    std::string PadAddress() const
    {
        return m_site.BaseUrl(CDemoSite::UnitedStates) + CDemoSite::padPath;
    }
    std::string DownloadAddress() const
    {
        return m_site.BaseUrl(CDemoSite::UnitedStates) + CDemoSite::downloadPath;
    }

    // Covers the PAD file the demo site publishes at the same path, until RemoveStaticFile()
    // uncovers it again.
    void ServePad(const std::string& body)
    {
        m_site.AddStaticFile(CDemoSite::UnitedStates, CDemoSite::padPath, "text/xml", body);
    }
    void ServeFixture(const std::string& relative)
    {
        // The bytes are served as they are on disk, so a fixture's own encoding reaches the
        // parser.
        ServePad(ReadFileBytes(FixturePath(relative)));
    }
    // Points the program's PAD address somewhere else.
    static void SetPadAddress(const std::string& address)
    {
        // The value name below is written out and not built from kLotwick, so it must belong to
        // the same product row; otherwise the checks would go on using the demo site's address. A
        // failed ASSERT here leaves this helper only, and the calling test runs on.
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CProductTable::hostsKeyPath);
        ASSERT_TRUE(key);
        key->SetText("Product8.Pad", address);
    }

    // No value is kept apart from a stored zero: a missing key or value gives nullopt, while zero
    // comes back as 0.0. The date is the raw double of DateTime::m_dt.
    static std::optional<double> StoredDate()
    {
        auto key = OpenSettingsKey(CProductTable::KeyPath(kLotwick));
        double date = 0.0;
        if (!key || !key->QueryBinary(CVersionCheck::dateValueName, &date, sizeof date))
            return std::nullopt;
        return date;
    }
    static void StoreDate(double date)
    {
        auto key = CreateSettingsKey(CProductTable::KeyPath(kLotwick));
        ASSERT_TRUE(key);
        key->SetBinary(CVersionCheck::dateValueName, &date, sizeof date);
    }
    static void ForgetDate()
    {
        // Removes the value and not the key, which leaves the state of a program that has not
        // checked yet.
        if (auto key = CreateSettingsKey(CProductTable::KeyPath(kLotwick)))
            key->DeleteValue(CVersionCheck::dateValueName);
    }

    QStringList FilesLeft() const
    {
        // Hidden files are included so that a temporary file with a leading dot is noticed too;
        // "." and ".." are left out so that a clean folder gives an empty list.
        return QDir(WorkDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Declared first, so it is destroyed last, after the site and the recorders.
    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
    std::shared_ptr<CRecordingBrowserLauncher> m_browser;
    CDemoSite m_site;
    QString m_previousDir;
};

// The first differing byte decides, and if one text is the start of the other, the longer one is
// greater. Only a strictly greater text is newer. So "5.3" beats "5.26" because '3' is above '2',
// and "10.0" loses because '1' is below '5'.
TEST(VersionCheckRules, ComparesTheTextsByteByByte)
{
    struct Case
    {
        const char* latest;
        const char* running;
        bool newer;
    };
    const Case cases[] = {
        {"5.26", "5.26", false},     {"5.3", "5.26", true}, // the third byte decides
        {"10.0", "5.26", false},                            // smaller as text
        {"5.26a", "5.26", true},                            // longer with the same start
        {"5.2", "5.26", false},                             // a prefix is the smaller
        {"5.25", "5.26", false},     {"5.27", "5.26", true},
        {"", "5.26", false},         {"\xe9", "5.26", true}, // bytes compare as unsigned
        {"5.26", "5.26\x80", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVersionCheck::IsNewer(c.latest, c.running), c.newer)
            << c.latest << " against " << c.running;
}

// A full stop followed by a space is the separator: the stop stays and that one space becomes CR
// LF. The search goes on after each replacement, so "A. . B" gives three lines, the middle one a
// lone full stop.
TEST(VersionCheckRules, CutsTheChangeNotesIntoLines)
{
    struct Case
    {
        const char* notes;
        const char* lines;
    };
    const Case cases[] = {
        {"Faster start. New icons. Fixes", "Faster start.\r\nNew icons.\r\nFixes"},
        {"One change", "One change"},
        {"Ends on a full stop. ", "Ends on a full stop.\r\n"},
        {"Ends on a full stop.", "Ends on a full stop."},
        {"Version 5.3.1 fixes", "Version 5.3.1 fixes"},     // no space after the dots
        {"Two.  Spaces", "Two.\r\n Spaces"},                // only one space goes
        {"A. . B", "A.\r\n.\r\nB"},                         // every separator counts
        {"Line one.\r\nLine two", "Line one.\r\nLine two"}, // existing breaks stay
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVersionCheck::ChangeNoteLines(c.notes), c.lines) << c.notes;
}

// The notes are passed as the PAD file has them, and OfferText() cuts them into lines itself.
// Without notes the heading and the blank lines go too, and the question follows on the same line
// after two spaces.
TEST(VersionCheckRules, OfferTextWithAndWithoutChangeNotes)
{
    EXPECT_EQ(CVersionCheck::OfferText("Lotwick", "5.26", "5.3", ""),
              "You are currently running Lotwick, version 5.26.  Version 5.3 is available for "
              "download.  Do you want to download it?");
    EXPECT_EQ(CVersionCheck::OfferText("Lotwick", "5.26", "5.3", "Faster start. New icons. Fixes"),
              "You are currently running Lotwick, version 5.26.  Version 5.3 is available for "
              "download.\r\n\r\nChanges in version 5.3...\r\nFaster start.\r\nNew icons.\r\n"
              "Fixes\r\n\r\nDo you want to download it?");
}

// The other tests spell out "Lotwick" and "5.26" in their expected texts and choose their served
// versions around 5.26. When the table's version changes, those have to change with it.
TEST(VersionCheckRules, TheProgramsRow)
{
    EXPECT_EQ(CProductTable::DisplayName(kLotwick), "Lotwick");
    EXPECT_EQ(CProductTable::VersionText(kLotwick), "5.26");
    EXPECT_EQ(CProductTable::KeyPath(kLotwick), "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0");
}

// Every outcome of a check, interactive and at start-up: what is shown, what
// opens, and that the attempt is recorded and no file is left behind.
TEST_F(VersionCheckTest, OutcomesOfACheck)
{
    const std::string offer53 =
        CVersionCheck::OfferText("Lotwick", "5.26", "5.3", "Faster start. New icons. Fixes");
    // The 3 MB of filler stand after the version but before the closing tags. The download stops
    // at its limit, the tags are lost and the rest is no longer well-formed XML, so the check
    // reports a reading error although the version had already arrived.
    std::string hugePad = Pad("5.40", "Big");
    hugePad.insert(hugePad.find("</Program_Info>"),
                   "<Program_Description>" + std::string(3u << 20, 'x') + "</Program_Description>");

    // Lives until the end of the test, so the port stays refused for the cases that use it in the
    // loop below.
    CClosedPort closed;
    ASSERT_GT(closed.Port(), 0);
    const std::string closedAddress =
        "http://127.0.0.1:" + std::to_string(closed.Port()) + "/pad/lotwick.xml";

    // The defaults describe the plain case, one OK button and an exact text, so most rows need to
    // give the text alone.
    struct Expected
    {
        std::string text; // "{pad}" stands for the PAD address in use
        Buttons buttons = CPrompter::Ok;
        bool prefix = false; // the rest is the network library's own description
    };
    struct Case
    {
        const char* name;
        // Run inside the loop after the common reset, so that what it serves or redirects is not
        // wiped out again.
        std::function<void()> setUp;
        int interactive;
        // Queued before the check runs; a case that expects a question needs its answer here.
        std::vector<Answer> answers;
        // In the order they are shown: the download's own error comes before the check's verdict.
        std::vector<Expected> messages;
        bool opensDownload;
    };
    // These helpers return functions to be run later. The body is captured by value because the
    // string passed in is gone by then; the fixture names are literals, so a pointer is enough for
    // them.
    const auto pad = [this](const std::string& body) { return [this, body] { ServePad(body); }; };
    const auto fixture = [this](const char* name)
    { return [this, name] { ServeFixture(std::string("pad/") + name); }; };
    const auto misbehave = [this](CDemoSite::Misbehaviour mode)
    {
        return [this, mode]
        { m_site.SetMisbehaviour(CDemoSite::UnitedStates, CDemoSite::padPath, mode); };
    };
    // The address is filled in during the loop because some cases move it, and a message must name
    // the one in use.
    const Expected errorReading{ErrorReadingText("{pad}")};
    const Expected noVersion{NoVersionText("{pad}")};
    const Expected unreachable{UnreachableText("{pad}")};
    const Expected networkError{NetworkErrorStart("{pad}"), CPrompter::Ok, true};

    // At start-up only an offer for a newer version speaks up; the other outcomes pass in silence.
    // When asked, a failed download gives two messages, the cause and then the reading error,
    // while a file that arrived broken gives just the second.
    const Case cases[] = {
        {"same version, asked", pad(Pad("5.26", "Notes")), 1, {}, {{kLatestText}}, false},
        {"same version, at start-up", pad(Pad("5.26", "Notes")), 0, {}, {}, false},
        {"5.3, asked, declined",
         pad(Pad("5.3", "Faster start. New icons. Fixes")),
         1,
         {CPrompter::AnswerNo},
         {{offer53, CPrompter::YesNo}},
         false},
        {"5.3, at start-up, accepted",
         pad(Pad("5.3", "Faster start. New icons. Fixes")),
         0,
         {CPrompter::AnswerYes},
         {{offer53, CPrompter::YesNo}},
         true},
        {"10.0 is older as text, asked", pad(Pad("10.0", "")), 1, {}, {{kLatestText}}, false},
        {"10.0 is older as text, at start-up", pad(Pad("10.0", "")), 0, {}, {}, false},
        {"5.26a without notes, at start-up",
         pad(Pad("5.26a", "")),
         0,
         {CPrompter::AnswerYes},
         {{CVersionCheck::OfferText("Lotwick", "5.26", "5.26a", ""), CPrompter::YesNo}},
         true},
        {"Windows-1252 notes",
         fixture("windows-1252.xml"),
         0,
         {CPrompter::AnswerNo},
         {{"You are currently running Lotwick, version 5.26.  Version 5.31 is available for "
           "download.\r\n\r\nChanges in version 5.31...\r\nCaf\xe9 prices read again.\r\n\x80 "
           "amounts on the Irish pages\r\n\r\nDo you want to download it?",
           CPrompter::YesNo}},
         false},
        {"no version element, asked", fixture("no-version.xml"), 1, {}, {noVersion}, false},
        {"no version element, at start-up", fixture("no-version.xml"), 0, {}, {}, false},
        {"empty version element", pad(Pad("", "Notes")), 1, {}, {noVersion}, false},
        {"the first Program_Info decides",
         fixture("second-program-info.xml"),
         1,
         {},
         {noVersion},
         false},
        {"fields one level too high",
         fixture("version-outside-program-info.xml"),
         1,
         {},
         {noVersion},
         false},
        {"another top element", fixture("other-top-element.xml"), 1, {}, {noVersion}, false},
        {"not XML, asked", fixture("not-xml.html"), 1, {}, {errorReading}, false},
        {"not XML, at start-up", fixture("not-xml.html"), 0, {}, {}, false},
        {"huge, cut off", pad(hugePad), 1, {}, {errorReading}, false},
        {"huge, at start-up", pad(hugePad), 0, {}, {}, false},
        {"empty body", misbehave(CDemoSite::Misbehaviour::Empty), 1, {}, {errorReading}, false},
        {"not found, asked",
         [this] { SetPadAddress(m_site.BaseUrl(CDemoSite::UnitedStates) + "/pad/gone.xml"); },
         1,
         {},
         {unreachable, errorReading},
         false},
        {"not found, at start-up",
         [this] { SetPadAddress(m_site.BaseUrl(CDemoSite::UnitedStates) + "/pad/gone.xml"); },
         0,
         {},
         {},
         false},
        {"server error",
         misbehave(CDemoSite::Misbehaviour::ServerError),
         1,
         {},
         {unreachable, errorReading},
         false},
        {"nobody listening, asked",
         [closedAddress] { SetPadAddress(closedAddress); },
         1,
         {},
         {networkError, errorReading},
         false},
        {"nobody listening, at start-up",
         [closedAddress] { SetPadAddress(closedAddress); },
         0,
         {},
         {},
         false},
        {"connection reset",
         misbehave(CDemoSite::Misbehaviour::Reset),
         1,
         {},
         {networkError, errorReading},
         false},
        {"redirect loop",
         misbehave(CDemoSite::Misbehaviour::Loop),
         1,
         {},
         {networkError, errorReading},
         false},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_prompter->Clear();
        m_browser->Clear();
        // Without this, a date left by the round before could hide a check that stores none.
        ForgetDate();
        // Takes back what the previous case did: its served file, its misbehaviour and, through
        // WriteHostSettings(), a PAD address pointing elsewhere.
        m_site.RemoveStaticFile(CDemoSite::allSites, CDemoSite::padPath);
        m_site.SetMisbehaviour(CDemoSite::UnitedStates, CDemoSite::padPath,
                               CDemoSite::Misbehaviour::None);
        ASSERT_TRUE(m_site.WriteHostSettings());
        // One day in milliseconds, so each round has a date of its own to record.
        CClock::Advance(86'400'000);
        c.setUp();
        for (const Answer answer : c.answers)
            m_prompter->QueueAnswer(answer);

        // Read after setUp(), which may have changed it.
        const std::string padAddress = CProductTable::PadAddress(kLotwick);
        CVersionCheck(kLotwick).RunCheck(c.interactive);

        const auto messages = m_prompter->Messages();
        // The loop below indexes c.messages by the position in messages, so unequal counts must
        // stop the test here.
        ASSERT_EQ(messages.size(), c.messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i)
        {
            std::string expected = c.messages[i].text;
            // Five is the length of "{pad}". The loop ends because the address put in does not
            // contain the mark itself.
            for (std::size_t at; (at = expected.find("{pad}")) != std::string::npos;)
                expected.replace(at, 5, padAddress);
            if (c.messages[i].prefix)
            {
                EXPECT_EQ(messages[i].text.substr(0, expected.size()), expected);
                EXPECT_GT(messages[i].text.size(), expected.size());
                // The library's description is kept to at most 254 bytes, so the message box stays
                // small whatever the error says.
                EXPECT_LE(messages[i].text.size(), expected.size() + 254);
            }
            else
                EXPECT_EQ(messages[i].text, expected);
            EXPECT_EQ(messages[i].buttons, c.messages[i].buttons);
        }
        // A declined offer must open nothing, just like a check that made no offer.
        EXPECT_EQ(m_browser->Urls(), c.opensDownload ? std::vector<std::string>{DownloadAddress()}
                                                     : std::vector<std::string>{});
        // Recorded even when the check failed.
        EXPECT_EQ(StoredDate(), DateTime::Now().m_dt);
        // The PAD file is fetched into this folder, so the check has to delete it on failure as
        // well as on success.
        EXPECT_TRUE(FilesLeft().isEmpty()) << FilesLeft().join(QStringLiteral(", ")).toStdString();
    }
}

// What the demo site publishes: a newer release with change notes, and a
// download page for the offer to open.
TEST_F(VersionCheckTest, TheDemoSitesPadOffersItsRelease)
{
    m_prompter->QueueAnswer(CPrompter::AnswerYes);
    // Even the start-up form asks here, since there is something newer to offer.
    CVersionCheck(kLotwick).RunCheck(0);
    ASSERT_EQ(m_prompter->Messages().size(), 1u);
    EXPECT_EQ(m_prompter->Messages()[0].text,
              "You are currently running Lotwick, version 5.26.  Version 5.30 is available for "
              "download.\r\n\r\nChanges in version 5.30...\r\nFaster start.\r\nNew icons.\r\n"
              "Fixes for the Australian site\r\n\r\nDo you want to download it?");
    EXPECT_EQ(m_prompter->Messages()[0].icon, CPrompter::Question);
    EXPECT_EQ(m_browser->Urls(), std::vector<std::string>{DownloadAddress()});

    // One fresh GET of the PAD file, as the program asks for every fetch.
    const auto requests = m_site.Requests(CDemoSite::UnitedStates);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, CDemoSite::padPath);
    EXPECT_EQ(requests[0].userAgent, "Lotwick/5.26");

    // The page the offer opens must exist and name the same release as the PAD file. This request
    // comes after the list above was copied and so does not count in it; 1u << 16 limits the body
    // to 65,536 bytes.
    const CHttpResult page = CHttpSession().Get(DownloadAddress(), 1u << 16);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(CDemoSite::padVersion), std::string::npos);
}

// One object makes all three fetches, so a value surviving from an earlier file would show up in
// the later expectations.
TEST_F(VersionCheckTest, FetchReadsBothFieldsAndClearsThemFirst)
{
    ServeFixture("pad/windows-1252.xml");
    CVersionCheck check(kLotwick);
    EXPECT_TRUE(check.LatestVersion().empty());
    ASSERT_TRUE(check.FetchPad(1));
    EXPECT_EQ(check.LatestVersion(), "5.31");
    // The notes are stored uncut, with ". " still between the sentences, and in Windows-1252
    // bytes: \xe9 is an accented e and \x80 the euro sign.
    EXPECT_EQ(check.ChangeNotes(), "Caf\xe9 prices read again. \x80 amounts on the Irish pages");

    ServeFixture("pad/not-xml.html");
    // The fields are emptied although the fetch fails; the 5.31 from before must not pass for this
    // file's version.
    EXPECT_FALSE(check.FetchPad(1));
    EXPECT_EQ(check.LatestVersion(), "");
    EXPECT_EQ(check.ChangeNotes(), "");
    // A file that arrived but is no XML is the caller's to report.
    EXPECT_TRUE(m_prompter->Texts().empty());

    ServeFixture("pad/no-version.xml");
    // Success means that the XML was read, not that it holds a version. A caller has to test
    // LatestVersion() for empty, which is the case RunCheck() answers with its own message.
    EXPECT_TRUE(check.FetchPad(1));
    EXPECT_EQ(check.LatestVersion(), "");
    EXPECT_EQ(check.ChangeNotes(), "The version element was left out.");
    EXPECT_TRUE(FilesLeft().isEmpty());
}

TEST_F(VersionCheckTest, FetchShowsTheDownloadsErrorOnlyWhenAsked)
{
    SetPadAddress(m_site.BaseUrl(CDemoSite::UnitedStates) + "/pad/gone.xml");
    CVersionCheck check(kLotwick);
    // The argument changes what is shown, not the result: both fetches fail, and the silent one
    // tells its caller so through the return value alone.
    EXPECT_FALSE(check.FetchPad(0));
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_FALSE(check.FetchPad(1));
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{UnreachableText(
                                       m_site.BaseUrl(CDemoSite::UnitedStates) + "/pad/gone.xml")});
    EXPECT_TRUE(FilesLeft().isEmpty());
}

// Without a usable current folder there is no temporary file: the fetch
// gives up without a word and without asking the server.
TEST_F(VersionCheckTest, NoTemporaryFileNoFetch)
{
    const QString gone = m_home.path() + QStringLiteral("/gone");
    ASSERT_TRUE(QDir().mkpath(gone));
    // The folder is entered first and removed afterwards. Linux lets a process stay in a deleted
    // folder, but no file can be created there.
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    CVersionCheck check(kLotwick);
    // Silent even with 1 passed, unlike a failed download.
    EXPECT_FALSE(check.FetchPad(1));
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedStates, CDemoSite::padPath), 0);

    // The full check does speak: it reports the reading error once, and it records the date
    // although no request was made.
    check.RunCheck(1);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{ErrorReadingText(PadAddress())});
    EXPECT_EQ(StoredDate(), DateTime::Now().m_dt);
}

TEST_F(VersionCheckTest, DownloadToFileWritesExactlyWhatCame)
{
    const std::string url = m_site.BaseUrl(CDemoSite::UnitedStates) + "/files/body.bin";
    const QString dir = m_home.path() + QStringLiteral("/downloads");
    ASSERT_TRUE(QDir().mkpath(dir));
    const std::string file = (dir + QStringLiteral("/body.bin")).toStdString();

    struct Case
    {
        const char* name;
        std::string body;
        std::string before; // the file's earlier contents; empty: no file
        // Smaller than the body only where the download limit cuts it off.
        std::size_t kept;   // bytes expected in the file
    };
    std::string blocks(40000, '\0');
    // The cast keeps the low byte: 3, 10, 17 and so on. As 7 and 256 have no common factor, any
    // 256 bytes in a row hold every value once, zero and line ends included, so a text-mode or
    // string-based copy would be caught.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = static_cast<char>(i * 7 + 3);
    // An empty body still counts as a download and empties the old file. Reaching the limit is no
    // failure either: the call returns true with a shortened file, and it is left to the XML
    // reader to refuse it.
    const Case cases[] = {
        {"bytes of every value", blocks, "", blocks.size()},
        {"a round size", blocks.substr(0, 16384), "", 16384},
        {"longer old contents go", "short", std::string(50000, 'o'), 5},
        {"empty body", "", "old", 0},
        {"cut off at the limit", std::string(CVersionCheck::maxPadBytes + 5000, 'h'), "",
         CVersionCheck::maxPadBytes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round starts without the file, so that an empty before really means there was none.
        QFile::remove(QString::fromStdString(file));
        if (!c.before.empty())
            WriteFileBytes(file, c.before);
        m_site.AddStaticFile(CDemoSite::UnitedStates, "/files/body.bin", "application/octet-stream",
                             c.body);
        // A successful download leaves the caller's string alone, so its contents say nothing
        // about success; the return value does.
        std::string error = "untouched";
        ASSERT_TRUE(CVersionCheck::DownloadToFile(url, file, error));
        EXPECT_EQ(error, "untouched");
        EXPECT_EQ(ReadFileBytes(file), c.body.substr(0, c.kept));
    }
}

TEST_F(VersionCheckTest, DownloadToFileNamesWhatWentWrong)
{
    const std::string url = m_site.BaseUrl(CDemoSite::UnitedStates) + "/files/pad.xml";
    // This file can be fetched, so the first three cases can fail only on the local side.
    m_site.AddStaticFile(CDemoSite::UnitedStates, "/files/pad.xml", "text/xml", Pad("5.30", ""));
    const std::string dir = m_home.Path() + "/downloads";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    const std::string protectedFile = dir + "/protected.txt";
    WriteFileBytes(protectedFile, "keep me");
    const std::string link = dir + "/link.xml";
    // The link points at an ordinary writable file. Writing through it would change that file, so
    // the download must refuse the link; the contents are checked at the end.
    ASSERT_TRUE(QFile::link(QString::fromStdString(protectedFile), QString::fromStdString(link)));
    CClosedPort closed;
    const std::string closedUrl = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/pad.xml";

    struct Case
    {
        const char* name;
        std::string address;
        std::string file;
        std::string error;
        // Set where the network library adds its own words after the expected text.
        bool prefix;
    };
    // A local file that cannot be opened gets the read-only wording, an error status the
    // unreachable wording, and a failure without any answer the network wording. An address that
    // is not HTTP falls in the last group.
    const Case cases[] = {
        {"file name is a folder", url, dir,
         "Unable to open " + dir + ".  Read-only file may already exist.", false},
        {"folder missing", url, dir + "/missing/pad.xml",
         "Unable to open " + dir + "/missing/pad.xml.  Read-only file may already exist.", false},
        {"a link in its place", url, link,
         "Unable to open " + link + ".  Read-only file may already exist.", false},
        {"not found", m_site.BaseUrl(CDemoSite::UnitedStates) + "/files/none.xml", dir + "/a.xml",
         UnreachableText(m_site.BaseUrl(CDemoSite::UnitedStates) + "/files/none.xml"), false},
        {"nobody listening", closedUrl, dir + "/b.xml", NetworkErrorStart(closedUrl), true},
        {"not a web address", "ftp://127.0.0.1/pad.xml", dir + "/c.xml",
         NetworkErrorStart("ftp://127.0.0.1/pad.xml"), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(CVersionCheck::DownloadToFile(c.address, c.file, error));
        if (c.prefix)
        {
            EXPECT_EQ(error.substr(0, c.error.size()), c.error);
            EXPECT_GT(error.size(), c.error.size());
        }
        else
            EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(ReadFileBytes(protectedFile), "keep me");
    // The folder is writable here, so a file could have been created; an error status must not
    // leave one, not even empty.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/a.xml")));
}

// Neither hive takes the date: that is said even at start-up, and the check
// goes on. Without a writable store the compiled-in PAD address is used; a
// proxy on loopback (the demo site) answers for the maker's server.
TEST_F(VersionCheckTest, RefusedDateIsSaidAndTheCheckGoesOn)
{
    const std::string blocker = m_home.Path() + "/blocker";
    // A plain file where a parent folder is needed: no folder can be made beneath it, so both
    // settings stores fail. Permission bits would not do this for a test run as root.
    WriteFileBytes(blocker, "x");
    setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (blocker + "/machine").c_str(), 1);
    const std::string proxy = m_site.BaseUrl(CDemoSite::UnitedStates);
    setenv("http_proxy", proxy.c_str(), 1);
    // These list hosts that bypass the proxy; an inherited entry could send the request out to the
    // real network.
    for (const char* name : {"no_proxy", "NO_PROXY"})
        unsetenv(name);

    const std::string address = CProductTable::Row(kLotwick)->padAddress;
    EXPECT_EQ(CProductTable::PadAddress(kLotwick), address);
    // The whole address serves as the path because a client talking to a proxy puts the full URL
    // in its request line.
    m_site.AddStaticFile(CDemoSite::UnitedStates, address, "text/xml", Pad("5.27", ""));
    m_prompter->QueueAnswer(CPrompter::AnswerNo);

    CVersionCheck(kLotwick).RunCheck(0);

    // The order shows that the date is written before the offer is made, so the check counts as
    // done whatever the user answers.
    EXPECT_EQ(m_prompter->Texts(),
              (std::vector<std::string>{"Unable to write configuration data to the Registry",
                                        CVersionCheck::OfferText("Lotwick", "5.26", "5.27", "")}));
    EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedStates, address), 1);
}

// The start-up check as the settings load runs it: due when no date is
// stored or the last check is 14 or more whole days old.
TEST_F(VersionCheckTest, StartupCheckEveryFourteenDays)
{
    // A missing date and a stored zero are separate states in the settings, but both mean that a
    // check is due.
    enum Stored
    {
        NoDate,
        ZeroDate,
        DateAgo
    };
    struct Case
    {
        const char* name;
        Stored stored;
        // Used with DateAgo only; the other rows leave it empty.
        DateTimeSpan ago;
        bool runs;
    };
    // Only whole days count: 13 days 23:59:59 is still 13, and one second more makes the check
    // due.
    const Case cases[] = {
        {"never checked", NoDate, {}, true},
        {"a stored zero", ZeroDate, {}, true},
        {"13 days 23 hours", DateAgo, DateTimeSpan(13, 23, 0, 0), false},
        {"13 days 23:59:59", DateAgo, DateTimeSpan(13, 23, 59, 59), false},
        {"14 days", DateAgo, DateTimeSpan(14, 0, 0, 0), true},
        {"a month", DateAgo, DateTimeSpan(30, 0, 0, 0), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_prompter->Clear();
        m_site.ResetCounters();
        // Thirty-one days, more than the longest span in the table, so the dates of one round lie
        // after those of the round before.
        CClock::Advance(31 * 86'400'000LL);
        {
            auto key = CreateSettingsKey();
            ASSERT_TRUE(key);
            const std::int32_t site = 0;
            const double offset = 0.0;
            key->SetBinary("eBaySite", &site, sizeof site);
            key->SetBinary("TimeOffset", &offset, sizeof offset);
        }
        // The subtraction uses the frozen time, so the span is exact and the limit can be tested
        // to the second.
        const double before = c.stored == DateAgo ? (DateTime::Now() - c.ago).m_dt : 0.0;
        if (c.stored == NoDate)
            ForgetDate();
        else
            StoreDate(before);

        m_prompter->QueueAnswer(CPrompter::AnswerNo);
        CProgramSettings settings;
        CProgramSettings::LoadHooks hooks;
        // The check reaches LoadSettings() as a function pointer in the hooks, so it must be set
        // before the load.
        hooks.versionCheck = &CVersionCheck::RunStartupCheck;
        settings.LoadSettings(hooks);

        EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedStates, CDemoSite::padPath), c.runs ? 1 : 0);
        if (c.runs)
        {
            EXPECT_EQ(StoredDate(), DateTime::Now().m_dt);
            // The demo site's release is newer, so even the silent check asks.
            ASSERT_EQ(m_prompter->Messages().size(), 1u);
            EXPECT_EQ(m_prompter->Messages()[0].buttons, CPrompter::YesNo);
        }
        else
        {
            // A check that is not due must leave the date alone; renewing it at each start would
            // put off the next check for ever.
            EXPECT_EQ(StoredDate(), before);
            EXPECT_TRUE(m_prompter->Texts().empty());
        }
        EXPECT_TRUE(m_browser->Urls().empty());
    }
}

TEST_F(VersionCheckTest, PublishedPadFiles)
{
    REQUIRE_SHARED_FIXTURES();
    struct Case
    {
        const char* file;
        const char* version;
        // Only the beginning is compared, and an empty text here accepts any notes.
        const char* notesStart;
    };
    const Case cases[] = {
        {"pascal-adlib_CMFPlay_pad_file.xml", "", ""},
        {"TunnelEx_2.4.5.0_pad.xml", "2.4.5.0",
         "Fixed several problems with the SSL and active mode FTPS."},
        {"DVDStyler_3.0.3_pad.xml", "3.0.3", ""},
        // Letters outside the code page become '?'.
        {"dnGrep_2.7.1_pad.xml", "2.7.1",
         "Updated UI (including Windows 8 styling), brought back \"context lines\", ?mproved"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ServePad(ReadFileBytes(SharedFixturePath(std::string("pad/") + c.file)));
        CVersionCheck check(kLotwick);
        ASSERT_TRUE(check.FetchPad(1));
        // An empty version in the table stands for a file whose version element is empty; the
        // fetch itself still succeeds.
        EXPECT_EQ(check.LatestVersion(), c.version);
        EXPECT_EQ(check.ChangeNotes().substr(0, std::string(c.notesStart).size()), c.notesStart);
    }

    // An empty version element: the number cannot be told.
    m_prompter->Clear();
    ServePad(ReadFileBytes(SharedFixturePath("pad/pascal-adlib_CMFPlay_pad_file.xml")));
    CVersionCheck(kLotwick).RunCheck(1);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{NoVersionText(PadAddress())});
    // Every published version here is older than 5.26 as text.
    m_prompter->Clear();
    ServePad(ReadFileBytes(SharedFixturePath("pad/TunnelEx_2.4.5.0_pad.xml")));
    CVersionCheck(kLotwick).RunCheck(1);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{kLatestText});
}

TEST_F(VersionCheckTest, AnIndexOutsideTheTableChecksNothing)
{
    // One below the first row and one past the last. Even an interactive check must then do
    // nothing at all: no message, no request and no date.
    for (const int index : {-1, CProductTable::productCount})
    {
        CVersionCheck(index).RunCheck(1);
        EXPECT_TRUE(m_prompter->Texts().empty());
    }
    EXPECT_EQ(m_site.TotalRequests(), 0);
    EXPECT_EQ(StoredDate(), std::nullopt);
}

} // namespace

// Long change notes would make the question taller than any screen: the
// question shows the first lines and ends them with "...".
TEST(VersionCheckRules, LongChangeNotesAreCutToAFewLines)
{
    // Thirty sentences, each ending in a full stop and a space, become thirty lines, ten more than
    // are kept.
    std::string manyLines;
    for (int i = 1; i <= 30; ++i)
        manyLines += "Change " + std::to_string(i) + ". ";
    const std::string cut =
        CVersionCheck::ShortenNoteLines(CVersionCheck::ChangeNoteLines(manyLines));
    std::string twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += "Change " + std::to_string(i) + ".\r\n";
    // The line break after the twentieth line stays, so the dots stand on a line of their own.
    EXPECT_EQ(cut, twenty + "...");

    // One megabyte without a sentence end: 2,000 characters and the dots.
    const std::string huge(1 << 20, 'x');
    // There is no line break to stop at, so the character limit applies: 2,000 of the 1,048,576
    // characters stay.
    EXPECT_EQ(CVersionCheck::ShortenNoteLines(huge), std::string(2000, 'x') + "...");
    const std::string offer = CVersionCheck::OfferText("Lotwick", "5.26", "5.3", huge);
    // The cut notes take 2,003 characters and the sentences around them about 150, so the bound
    // fails if OfferText() forgets to shorten.
    EXPECT_LT(offer.size(), 2200u);
    EXPECT_NE(offer.find(std::string(2000, 'x') + "...\r\n\r\nDo you want to download it?"),
              std::string::npos);

    // Notes within both limits are shown whole; a cut never splits a CR LF.
    EXPECT_EQ(CVersionCheck::ShortenNoteLines("Faster start.\r\nFixes"), "Faster start.\r\nFixes");
    // The CR is character 2,000 and the LF character 2,001, so a plain cut at the limit would part
    // them. The cut moves back before the CR, leaving 1,999 letters and the dots.
    std::string atBreak(1999, 'y');
    atBreak += "\r\nmore";
    EXPECT_EQ(CVersionCheck::ShortenNoteLines(atBreak), std::string(1999, 'y') + "...");
}
