/*
 * Drives the support request form through its real widgets and checks what comes out: prompts,
 * stored contact details and the mail that reaches a loopback SMTP server. A fixture gives the
 * tests a temporary home as current folder and a scripted prompter that records messages. A
 * sending test runs in a set order: start the server, write its address to the settings with
 * Configure, then Open, Fill and ClickSend, and last compare the prompter's texts, the stored
 * fields and the server's lines. Two tests instead go through CKivoControls::SupportRequest, which
 * blocks, so they queue a timer beforehand to operate the dialog.
 */
#include "CDialogUnits.h"
#include "CProductTable.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSmtpClient.h"
#include "CSmtpTestServer.h"
#include "CSupportRequestDlg.h"
#include "CTempHome.h"
#include "Cp1252.h"
#include "KivoControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Field = CSupportRequestDlg::ContactField;
using Fields = CSupportRequestDlg::ContactFields;

// The two addresses differ so that a mix-up shows: the mailbox must appear in RCPT TO, the contact
// only in texts shown to the user.
const char* const kMailbox = "support-inbox@marrowfen.test";
const char* const kContact = "helpdesk@marrowfen.test";
// Compared character for character, double spaces included. The address is written out here and in
// the next text, so a change to kContact has to be repeated in both.
const char* const kSentText = "Message Sent.  You should receive an automated reply shortly.  If "
                              "you do not, please contact us at: helpdesk@marrowfen.test";
const char* const kSendFailedText =
    "Send Failed.  Please contact support via email at: helpdesk@marrowfen.test.";
const char* const kNoConnectionText = "Send Failed.  Please check your internet connection.";

// A form that passes each check once a subject is chosen. Tests copy it and spoil or fill single
// fields, so it has to stay valid.
Fields CompleteFields()
{
    return {"Ada",
            "Lovelace",
            "Analytical Engines",
            "12 St James's Square",
            "",
            "",
            "England",
            "+44 20 7946 0000",
            "",
            "ada@example.org"};
}

class SupportRequestDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its temporary home.
        ASSERT_TRUE(m_home.isValid());
        // Installed before a dialog exists, so that its messages are recorded by m_prompter and
        // can be read back through Texts().
        CPrompter::Install(m_prompter);
        // The dump file is written into the current folder.
        m_previousDir = QDir::currentPath();
        // From here on relative paths such as RegistryDump.reg resolve inside the temporary home,
        // both for the dialog and for the tests' own file checks.
        ASSERT_TRUE(QDir::setCurrent(m_home.path()));
    }
    void TearDown() override
    {
        // The dialog goes first, while the folder it worked in is still current. The folder is
        // then switched back before the fixture's members, m_home among them, are destroyed.
        m_dialog.reset();
        QDir::setCurrent(m_previousDir);
    }

    // The maker's endpoints on loopback; the mail server is "host:port".
    static void Configure(const std::string& mailServer)
    {
        // These values also appear in the settings dump that goes into the mail, so a new or
        // renamed value here changes the text expected in SendsTheRequestWithTheSettingsDump.
        // Calling this again overwrites the address, which lets a loop start a new server for each
        // case.
        auto key = CSettingsKey::Create(CSettingsKey::MachineHive, CProductTable::hostsKeyPath);
        ASSERT_TRUE(key);
        key->SetText("Maker.MailServer", mailServer);
        key->SetText("Maker.SupportMailbox", kMailbox);
        key->SetText("Maker.SupportContact", kContact);
    }

    // Shows a new dialog in place of the previous one. The new one is constructed before the
    // assignment destroys the old, so a test that wants the old one gone first must reset m_dialog
    // itself. A subject of -1 selects none.
    void Open(int productIndex = CProductTable::lotwickIndex, int subject = -1)
    {
        m_dialog = std::make_unique<CSupportRequestDlg>(ProductDescriptor{productIndex}, subject);
        m_dialog->show();
        m_dialog->activateWindow();
        // Focus checks depend on this wait: QApplication::focusWidget() is null while no window of
        // the application is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    // The edit's object name is the same string as the name of its stored value, so one table
    // serves for finding the widget and for reading the settings. Renaming an entry affects both.
    // The result is null if no such edit exists.
    QLineEdit* Edit(int field) const
    {
        return m_dialog->findChild<QLineEdit*>(
            QString::fromLatin1(CSupportRequestDlg::contactValueNames[field]));
    }
    QComboBox* List(const char* name) const
    {
        return m_dialog->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QPlainTextEdit* Message() const
    {
        return m_dialog->findChild<QPlainTextEdit*>(QStringLiteral("message"));
    }

    // Sets the texts directly instead of typing them, so that line breaks in a value arrive in the
    // edits; the line break checks rely on this. The strings are Windows-1252 bytes and are
    // converted for Qt. A subject of -1 clears the selection.
    void Fill(const Fields& fields, int subject, const std::string& message = std::string())
    {
        for (int field = 0; field < CSupportRequestDlg::contactFieldCount; ++field)
            Edit(field)->setText(FromCp1252(fields[field]));
        List("subjectList")->setCurrentIndex(subject);
        Message()->setPlainText(FromCp1252(message));
    }

    // QTest delivers the click synchronously, so the dialog's handler has finished when this
    // returns and the callers can check prompts and results at once.
    void ClickSend() { QTest::mouseClick(Button("sendButton"), Qt::LeftButton); }

    // Reads the contact details straight from the settings, not through a dialog, so that storing
    // is tested apart from loading. Along the way it checks the type and the ending of each value.
    static Fields StoredFields()
    {
        Fields fields;
        auto key =
            CSettingsKey::Open(CSettingsKey::UserHive, CSupportRequestDlg::contactKeyPath, false);
        // An absent key gives all fields empty, just like a key full of empty values. A test that
        // must tell the two apart has to open the key itself, as CancelStoresNothing does.
        if (!key)
            return fields;
        for (int field = 0; field < CSupportRequestDlg::contactFieldCount; ++field)
        {
            std::string bytes;
            EXPECT_TRUE(key->QueryRaw(CSupportRequestDlg::contactValueNames[field], bytes));
            EXPECT_EQ(key->QueryType(CSupportRequestDlg::contactValueNames[field]),
                      CSettingsKey::TextValue);
            // Stored with the terminating zero.
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes.back(), '\0');
            // Cuts at the first zero, so the stored bytes "Ada\0" compare equal to the typed
            // "Ada".
            fields[field] = bytes.substr(0, bytes.find('\0'));
        }
        return fields;
    }

    // The message lines the server received between the header's empty line
    // and the end marker.
    static std::vector<std::string> ReceivedBody(const CSmtpTestServer& server)
    {
        const std::vector<std::string> lines = server.Lines();
        std::vector<std::string> body;
        bool inBody = false;
        for (const std::string& line : lines)
        {
            // Only the end marker matches here. A message line that is a lone "." arrives doubled
            // as ".." and therefore doesn't end the body early.
            if (line == ".")
                break;
            // Tested before the empty line check, so only the first empty line acts as separator
            // and later ones are kept. For example "Cc: ", "", "a", "", "." gives the two lines
            // "a" and "".
            if (inBody)
                body.push_back(line);
            else if (line.empty())
                inBody = true;
        }
        return body;
    }

    // Declared first and so destroyed last, after the dialog and the prompter.
    CTempHome m_home;
    // Shared with the installed prompter, so the tests read the very object that the dialog's
    // messages go to.
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
    std::unique_ptr<CSupportRequestDlg> m_dialog;
    QString m_previousDir;
};

TEST_F(SupportRequestDlgTest, OpensWithEveryControl)
{
    Open();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Support Request"));
    const CDialogUnits units(CDialogUnits::DialogFont());
    // The expected size is given in dialog units and converted with the dialog font, so the check
    // doesn't depend on the pixel size of the font on the test machine.
    EXPECT_EQ(m_dialog->size(), units.Size(357, 250));

    QStringList labels;
    // Collects the labels without regard to order. The check below is for presence only, so
    // further labels on the form would not fail it.
    for (const QLabel* label : m_dialog->findChildren<QLabel*>())
        labels.append(label->text());
    for (const char* text :
         {"*Name:", "Company:", "Address:", "City, State, Zip:", "Country:", "Phone:", "Fax:",
          "*Email:", "*Product:", "*Subject:", "Message:", "* Required Fields",
          "Any information entered is not distributed outside Marrowfen Software, and is not "
          "used for solicitation."})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;

    for (int field = 0; field < CSupportRequestDlg::contactFieldCount; ++field)
    {
        ASSERT_NE(Edit(field), nullptr) << field;
        EXPECT_TRUE(Edit(field)->text().isEmpty());
    }

    QStringList products;
    for (int row = 0; row < List("productList")->count(); ++row)
        products.append(List("productList")->itemText(row));
    // Comparing with the table proves that the list follows it row by row, but would still pass if
    // the table itself changed. The fixed count and the name in row 8 below catch that.
    QStringList table;
    for (int row = 0; row < CProductTable::productCount; ++row)
        table.append(QString::fromStdString(CProductTable::DisplayName(row)));
    EXPECT_EQ(products, table);
    EXPECT_EQ(products.size(), 13);
    EXPECT_EQ(products[8], QStringLiteral("Lotwick"));

    QStringList subjects;
    for (int row = 0; row < List("subjectList")->count(); ++row)
        subjects.append(List("subjectList")->itemText(row));
    EXPECT_EQ(subjects,
              (QStringList{QStringLiteral("Report bug"), QStringLiteral("Suggest new feature"),
                           QStringLiteral("Need technical assistance"),
                           QStringLiteral("Need sales information"), QStringLiteral("Other")}));

    EXPECT_EQ(Button("sendButton")->text(), QStringLiteral("Send"));
    EXPECT_TRUE(Button("sendButton")->isDefault());
    EXPECT_EQ(Button("cancelButton")->text(), QStringLiteral("Cancel"));
    ASSERT_NE(Message(), nullptr);
}

TEST_F(SupportRequestDlgTest, ProductAndSubjectPreselection)
{
    struct Case
    {
        int product;
        int subject;
        int productShown;
        int subjectShown;
    };
    // The lists have 13 and 5 rows, so 12 and 4 are the last valid indexes and 13 and 5 the first
    // ones beyond. An index outside a list, on either side, must leave it without a selection
    // instead of picking a neighbouring row.
    const Case cases[] = {
        {8, -1, 8, -1}, {0, 4, 0, 4}, {12, 0, 12, 0}, {-1, 2, -1, 2}, {13, 5, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.product) + "/" + std::to_string(c.subject));
        Open(c.product, c.subject);
        EXPECT_EQ(List("productList")->currentIndex(), c.productShown);
        EXPECT_EQ(List("subjectList")->currentIndex(), c.subjectShown);
    }
}

TEST_F(SupportRequestDlgTest, StoredContactDetailsComeBack)
{
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSupportRequestDlg::contactKeyPath);
        ASSERT_TRUE(key);
        key->SetText("FirstName", "Grace");
        key->SetText("LastName", "Hopper");
        key->SetText("Company", std::string(255, 'c'));  // fills the 256-byte buffer exactly
        // With the terminating zero this takes 257 bytes, whereas the 255 characters above take
        // exactly 256. The value that doesn't fit has to come back empty, not shortened.
        key->SetText("Address1", std::string(256, 'a')); // one byte too many
        key->SetText("City State Zip", "Arlington, VA 22201");
        key->SetText("Country", "Caf\xe9 country");
        key->SetText("Email", "grace@example.org");
        // Address2, Phone and Fax are missing.
    }
    Open();
    // Absent values read as empty too, and the byte 0xE9 must survive the way from the settings
    // through the Qt edit and back to Windows-1252.
    EXPECT_EQ(m_dialog->Fields(),
              (Fields{"Grace", "Hopper", std::string(255, 'c'), "", "", "Arlington, VA 22201",
                      "Caf\xe9 country", "", "", "grace@example.org"}));
}

TEST_F(SupportRequestDlgTest, ChecksInOrderWithTheirFocus)
{
    struct Case
    {
        const char* what;
        Fields fields;
        int subject;
        const char* message;
        int focusField; // -1 for the subject list
    };
    // Gives a copy of the complete fields with one of them replaced, so that a case fails for that
    // reason alone.
    auto with = [](int field, const std::string& value)
    {
        Fields fields = CompleteFields();
        fields[field] = value;
        return fields;
    };
    const char* const lineBreak = "Please enter your name on one line, without line breaks.";
    // Cases with more than one fault pin the order of the checks: with everything empty the name
    // is reported, an empty e-mail comes before an unselected subject, and so does a line break in
    // the last name. The values with CR LF would add a mail command or header if they were let
    // through.
    const Case cases[] = {
        {"everything empty", Fields{}, -1, "Please enter your name.", Field::FirstName},
        {"no first name", with(Field::FirstName, ""), 0, "Please enter your name.",
         Field::FirstName},
        {"no last name", with(Field::LastName, ""), 0, "Please enter your name.", Field::LastName},
        {"no e-mail, no subject", with(Field::Email, ""), -1, "Please enter your email address.",
         Field::Email},
        {"space in the e-mail", with(Field::Email, "ada lovelace@example.org"), 0,
         "Invalid email address, please fix it.", Field::Email},
        {"no at sign", with(Field::Email, "ada.example.org"), 0,
         "Invalid email address, please fix it.", Field::Email},
        {"line break in the e-mail", with(Field::Email, "ada@example.org\r\nRCPT TO:<x@y.test>"), 0,
         "Invalid email address, please fix it.", Field::Email},
        {"line break in the first name", with(Field::FirstName, "Ada\r\nBcc: x@y.test"), 0,
         lineBreak, Field::FirstName},
        {"line feed in the last name", with(Field::LastName, "Love\nlace"), -1, lineBreak,
         Field::LastName},
        {"no subject", CompleteFields(), -1, "Please select a subject.", -1},
    };
    // One server listens through all cases, so that the final count of zero connections proves
    // that refused input never gets as far as the network.
    CSmtpTestServer server;
    Configure(server.Address());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The prompter outlives the dialogs, so without this the texts of earlier cases would add
        // up. The comparison below demands exactly one message per case.
        m_prompter->Clear();
        Open();
        Fill(c.fields, c.subject);
        // Something else has the focus before the click.
        Message()->setFocus();
        ClickSend();
        EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{c.message});
        // The cast gives both branches a common type; a QComboBox pointer and a QLineEdit pointer
        // have none of their own.
        QWidget* expected =
            c.focusField < 0 ? static_cast<QWidget*>(List("subjectList")) : Edit(c.focusField);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_TRUE(m_dialog->isVisible());
        // Rejected is also the value a QDialog starts with, so together with the visible window
        // this says that the form was not accepted.
        EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
        // Stored before the checks, exactly as typed.
        EXPECT_EQ(StoredFields(), c.fields);
        EXPECT_EQ(m_dialog->Fields(), c.fields);
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(SupportRequestDlgTest, RefusedDetailsAreKeptForNextTime)
{
    Fields fields = CompleteFields();
    fields[Field::Email] = "ada-at-example.org";
    fields[Field::Address2] = "Westminster";
    Open();
    Fill(fields, 1);
    ClickSend();
    EXPECT_EQ(m_prompter->Texts(),
              std::vector<std::string>{"Invalid email address, please fix it."});
    // Destroys the first dialog before the next is opened, so the fields can only come from the
    // settings.
    m_dialog.reset();

    Open();
    EXPECT_EQ(m_dialog->Fields(), fields);
}

TEST_F(SupportRequestDlgTest, CancelStoresNothing)
{
    int result = -1;
    // Must be queued before SupportRequest, which doesn't return until the dialog closes. The
    // timer fires in the dialog's own event loop, where the form is the active modal widget.
    QTimer::singleShot(
        0,
        [&]
        {
            auto* dialog = qobject_cast<CSupportRequestDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("FirstName"))
                ->setText(QStringLiteral("Ada"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                              Qt::LeftButton);
        });
    CKivoControls controls;
    result = controls.SupportRequest(ProductDescriptor{CProductTable::lotwickIndex}, -1);
    EXPECT_EQ(result, 0);
    // Checks for the key itself, since empty stored fields would look the same through
    // StoredFields. The typed first name must leave no trace.
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::UserHive, CSupportRequestDlg::contactKeyPath, false),
              nullptr);
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(SupportRequestDlgTest, UnreachableServerKeepsTheFormOpen)
{
    // A port without a listener makes the connection itself fail, which has its own text,
    // different from that for a server that refuses the mail.
    Configure("127.0.0.1:" + std::to_string(CSmtpTestServer::ClosedPort()));
    Open();
    Fill(CompleteFields(), 0, "Hello");
    ClickSend();
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{kNoConnectionText});
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->Fields(), CompleteFields());
    EXPECT_EQ(StoredFields(), CompleteFields());
    // A null override cursor means that each cursor set during the attempt was also restored, here
    // on the failure path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SupportRequestDlgTest, SendsTheRequestWithTheSettingsDump)
{
    struct Case
    {
        const char* what;
        std::string address2;
        std::string city;
        std::string extraLines; // what address line 2 and the city add to the body
    };
    const Case cases[] = {
        {"without address line 2 and city", "", "", ""},
        {"with both", "Westminster", "London SW1Y 4LE",
         "Address: Westminster\r\nCity, State Zip: London SW1Y 4LE\r\n"},
        {"city only", "", "London", "City, State Zip: London\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_prompter->Clear();
        // Each case has its own server, so Lines() holds one session only. Its address also
        // appears in the dump, which is why the expected text is built inside the loop.
        CSmtpTestServer server;
        Configure(server.Address());
        Fields fields = CompleteFields();
        fields[Field::Address2] = c.address2;
        fields[Field::CityStateZip] = c.city;
        Open();
        // The middle line is a lone ".", which SMTP would take for the end of the message. It
        // tests that the dot is doubled on the wire but stays single in LastBody.
        Fill(fields, 0, "It stopped.\n.\nTwice.");
        ClickSend();

        EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{kSentText});
        ASSERT_EQ(m_prompter->Messages().size(), 1u);
        EXPECT_EQ(m_prompter->Messages()[0].icon, CPrompter::Information);
        EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The dump file is only a step on the way to the mail and must be gone after sending.
        EXPECT_FALSE(QFile::exists(QStringLiteral("RegistryDump.reg")));

        // Asks a second client for this machine's address and name, as they differ from one
        // machine to the next.
        CSmtpClient local;
        // The dump has bare line feeds while the rest of the body has CR LF; LastBody keeps this
        // mixture. The values stand in alphabetical order, not in the order in which Configure
        // writes them.
        const std::string dump = "REGEDIT4\n"
                                 "\n[SOFTWARE\\Marrowfen Software]\n"
                                 "\n[SOFTWARE\\Marrowfen Software\\Lotwick]\n"
                                 "\n[SOFTWARE\\Marrowfen Software\\Lotwick\\5.0]\n"
                                 "\n[SOFTWARE\\Marrowfen Software\\Lotwick\\5.0\\Hosts]\n"
                                 "\"Maker.MailServer\"=\"" +
                                 server.Address() +
                                 "\"\n"
                                 "\"Maker.SupportContact\"=\"helpdesk@marrowfen.test\"\n"
                                 "\"Maker.SupportMailbox\"=\"support-inbox@marrowfen.test\"\n";
        const std::string expected = "Local Host IP: " + local.GetLocalAddress() +
                                     "\r\n"
                                     "Local Host Name: " +
                                     local.GetLocalHostName() +
                                     "\r\n\r\n"
                                     "Product: Lotwick (v5.26)\r\n"
                                     "Name: Ada Lovelace\r\n"
                                     "Company: Analytical Engines\r\n"
                                     "Address: 12 St James's Square\r\n" +
                                     c.extraLines +
                                     "Country: England\r\n"
                                     "Phone: +44 20 7946 0000\r\n"
                                     "Fax: \r\n"
                                     "Email: ada@example.org\r\n\r\n"
                                     "Product: Lotwick\r\n"
                                     "Subject: Report bug\r\n\r\n"
                                     "It stopped.\r\n.\r\nTwice.\r\n\r\n\r\n\r\n" +
                                     dump;
        EXPECT_EQ(m_dialog->LastBody(), expected);

        const std::vector<std::string> lines = server.Lines();
        ASSERT_GE(lines.size(), 9u);
        EXPECT_EQ(lines[0], "HELO 127.0.0.1");
        EXPECT_EQ(lines[1], "MAIL FROM: <ada@example.org>");
        EXPECT_EQ(lines[2], "RCPT TO: <support-inbox@marrowfen.test>");
        EXPECT_EQ(lines[3], "DATA");
        EXPECT_EQ(lines[5], "FROM: Ada Lovelace <ada@example.org>");
        EXPECT_EQ(lines[6], "To: <support-inbox@marrowfen.test>");
        EXPECT_EQ(lines[7], "Cc: ");
        EXPECT_EQ(lines[8], "Subject: Support Request - Lotwick - Report bug");
        EXPECT_EQ(lines.back(), "QUIT");

        // On the wire every line ends in CR LF and the lone "." is doubled.
        const std::vector<std::string> body = ReceivedBody(server);
        const auto dot = std::find(body.begin(), body.end(), "It stopped.");
        ASSERT_NE(dot, body.end());
        EXPECT_EQ(*(dot + 1), "..");
        // The dump's last line end and the end marker's own make an empty line.
        ASSERT_GE(body.size(), 2u);
        EXPECT_EQ(body[body.size() - 2],
                  "\"Maker.SupportMailbox\"=\"support-inbox@marrowfen.test\"");
        EXPECT_EQ(body.back(), "");
        // The dump contains empty lines made of two bare line feeds, so any part of it sent
        // without conversion to CR LF would show up here.
        EXPECT_EQ(server.Raw().find("\n\n"), std::string::npos);
    }
}

TEST_F(SupportRequestDlgTest, RefusedRecipientIsASendFailure)
{
    CSmtpTestServer::Options options;
    // Only the reply to RCPT is replaced, so the session gets past the connection and the sender
    // before it fails.
    options.replies["RCPT"] = "550 5.1.1 Mailbox unavailable";
    CSmtpTestServer server(options);
    Configure(server.Address());
    Open();
    Fill(CompleteFields(), 2, "Help");
    // Capturing starts right before the click and ends right after it, so that the comparison sees
    // the output of this one send.
    testing::internal::CaptureStdout();
    ClickSend();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Server refused RCPT TO: 550 5.1.1 Mailbox unavailable\r\n");
    // The server was reached, so the general failure text is expected and not the one about the
    // internet connection.
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{kSendFailedText});
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    // The client has to end the session properly even after a refusal.
    EXPECT_EQ(server.Lines().back(), "QUIT");
    EXPECT_FALSE(QFile::exists(QStringLiteral("RegistryDump.reg")));
}

TEST_F(SupportRequestDlgTest, SupportRequestGivesOneWhenSent)
{
    CSmtpTestServer server;
    Configure(server.Address());
    QTimer::singleShot(
        0,
        [&]
        {
            auto* dialog = qobject_cast<CSupportRequestDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            const Fields fields = CompleteFields();
            // Fills the edits by hand because the dialog belongs to SupportRequest here; m_dialog
            // is null, so Fill and Edit can't be used.
            for (int field = 0; field < CSupportRequestDlg::contactFieldCount; ++field)
                dialog
                    ->findChild<QLineEdit*>(
                        QString::fromLatin1(CSupportRequestDlg::contactValueNames[field]))
                    ->setText(FromCp1252(fields[field]));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("sendButton")),
                              Qt::LeftButton);
        });
    CKivoControls controls;
    // Subject 3 is preselected by this call, which is why the timer's code chooses none. The
    // result is 1 for a sent request, against 0 after Cancel.
    EXPECT_EQ(controls.SupportRequest(ProductDescriptor{CProductTable::lotwickIndex}, 3), 1);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{kSentText});
    const std::vector<std::string> lines = server.Lines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[8], "Subject: Support Request - Lotwick - Need sales information");
}

TEST_F(SupportRequestDlgTest, UnwritableDumpFileLeavesTheDumpOut)
{
    CSmtpTestServer server;
    Configure(server.Address());
    // A folder with the name of the dump file makes opening that file for writing fail, whatever
    // rights the test runs with.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("RegistryDump.reg")));
    Open();
    Fill(CompleteFields(), 4, "No dump");
    ClickSend();
    // The order matters: the failed dump is reported first, then the mail is sent all the same.
    EXPECT_EQ(m_prompter->Texts(),
              (std::vector<std::string>{"Unable to open RegistryDump.reg.  File may be read only.",
                                        kSentText}));
    const std::string body = m_dialog->LastBody();
    // The body stops after the blank lines that would otherwise precede the dump.
    const std::string tail = "Subject: Other\r\n\r\nNo dump\r\n\r\n\r\n\r\n";
    // Keeps the subtraction below from wrapping around, as both sizes are unsigned.
    ASSERT_GE(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    // The clean-up of the dump file must not have removed the folder.
    EXPECT_TRUE(QFileInfo(QStringLiteral("RegistryDump.reg")).isDir());
}

TEST_F(SupportRequestDlgTest, ProductOutsideTheTableLeavesItsLinesEmpty)
{
    CSmtpTestServer server;
    Configure(server.Address());
    // 13 is one past the last row of the table. Name and version are then empty, but the text
    // around them stays, hence the two spaces in "Product:  (v)" below. Sending still succeeds.
    Open(13, 0);
    Fill(CompleteFields(), 0);
    ClickSend();
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{kSentText});
    const std::string body = m_dialog->LastBody();
    EXPECT_NE(body.find("\r\n\r\nProduct:  (v)\r\nName: Ada Lovelace\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\n\r\nProduct: \r\nSubject: Report bug\r\n"), std::string::npos);
    EXPECT_EQ(server.Lines()[8], "Subject: Support Request -  - Report bug");
}

TEST_F(SupportRequestDlgTest, EnterInTheMessageStartsANewLine)
{
    Open();
    Message()->setFocus();
    QTest::keyClicks(Message(), QStringLiteral("one"));
    // Send is the default button, so Enter could trigger it from elsewhere in the form. Here the
    // message has to take the key; otherwise the empty form would raise the name prompt, which the
    // check for no texts would catch.
    QTest::keyClick(Message(), Qt::Key_Return);
    QTest::keyClicks(Message(), QStringLiteral("two"));
    EXPECT_EQ(Message()->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(m_prompter->Texts().empty());
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(SupportRequestDlgTest, MailServerSetting)
{
    struct Case
    {
        const char* setting;
        const char* host;
        unsigned short port;
    };
    // Only a port from 1 to 65535 made of digits alone is split off. Otherwise the whole setting
    // stays the host, colon included, and the port is 0: "smtp.test:65535" is split,
    // "smtp.test:65536" is not.
    const Case cases[] = {
        {"mail.marrowfen.example", "mail.marrowfen.example", 0},
        {"127.0.0.1:2525", "127.0.0.1", 2525},
        {"smtp.test:65535", "smtp.test", 65535},
        {"smtp.test:0", "smtp.test:0", 0},
        {"smtp.test:65536", "smtp.test:65536", 0},
        {"smtp.test:", "smtp.test:", 0},
        {"smtp.test:25x", "smtp.test:25x", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        std::string host;
        // Starts at 1, which no case expects, so a port of 0 must have been written by
        // SplitServer.
        unsigned short port = 1;
        CSupportRequestDlg::SplitServer(c.setting, host, port);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

TEST_F(SupportRequestDlgTest, EndpointsDefaultAndOverride)
{
    // The defaults have to be checked before Configure, which writes the values that override
    // them.
    EXPECT_EQ(CProductTable::MailServer(), CProductTable::defaultMailServer);
    EXPECT_EQ(CProductTable::SupportMailbox(), CProductTable::defaultSupportMailbox);
    EXPECT_EQ(CProductTable::SupportContact(), CProductTable::defaultSupportContact);
    Configure("127.0.0.1:2525");
    EXPECT_EQ(CProductTable::MailServer(), "127.0.0.1:2525");
    EXPECT_EQ(CProductTable::SupportMailbox(), kMailbox);
    EXPECT_EQ(CProductTable::SupportContact(), kContact);
}

TEST_F(SupportRequestDlgTest, RendersToPng)
{
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSupportRequestDlg::contactKeyPath);
        key->SetText("FirstName", "Ada");
        key->SetText("LastName", "Lovelace");
        key->SetText("Email", "ada@example.org");
    }
    Open(CProductTable::lotwickIndex, 0);
    Message()->setPlainText(QStringLiteral("The countdown stopped at 00:00:05."));
    const QImage image = m_dialog->grab().toImage();
    // The grabbed image is measured in device pixels, the dialog in logical ones. At a ratio of 2
    // a dialog 500 wide gives an image 1000 wide.
    EXPECT_EQ(image.size(), m_dialog->size() * image.devicePixelRatio());
    // The picture is saved only if the variable is set and not empty; the size check runs in
    // either case. A relative folder would end up in the temporary home, which is the current
    // folder during the test.
    if (const char* dir = std::getenv("LOTWICK_TEST_PNG_DIR"); dir && *dir)
    {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        EXPECT_TRUE(
            image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/support-request-form.png")));
    }
}

} // namespace
