#include "CSupportRequestDlg.h"

#include "CDialogUnits.h"
#include "CPrompter.h"
#include "CRegistryDump.h"
#include "CSettingsKey.h"
#include "CSmtpClient.h"
#include "Cp1252.h"
#include "SettingsKeyAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace
{
// In dialog units, like every rectangle below; CDialogUnits turns them into pixels for the
// dialog's font.
constexpr int kDialogWidth = 357;
constexpr int kDialogHeight = 250;

// Values longer than this (with their terminating zero) are not read back.
constexpr std::size_t kContactBufferSize = 256;
// The dump file is read back in pieces of at most this many characters.
constexpr int kDumpPieceSize = 254;

struct Placed
{
    // MakeLabel reads this as Latin-1, so the text has to stay within that character set.
    const char* text;
    QRect units;
};

// Layout in dialog units: the contact details down the left with their
// labels, Send and Cancel at the top right, product and subject under the
// contact details, the message across the width, the notes at the bottom.
const QRect kContactUnits[CSupportRequestDlg::contactFieldCount] = {
    {70, 7, 108, 12},    // first name
    {182, 7, 108, 12},   // last name
    {70, 23, 220, 12},   // company
    {70, 39, 220, 12},   // address line 1
    {70, 54, 220, 12},   // address line 2
    {70, 70, 220, 12},   // city, state, zip
    {70, 86, 220, 12},   // country
    {70, 102, 100, 12},  // phone
    {190, 102, 100, 12}, // fax
    {70, 118, 220, 12},  // e-mail
};
const Placed kLabels[] = {
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "*Name:"), {7, 9, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "Company:"), {7, 25, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "Address:"), {7, 41, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "City, State, Zip:"), {7, 72, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "Country:"), {7, 88, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "Phone:"), {7, 104, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "Fax:"), {174, 104, 15, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "*Email:"), {7, 120, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "*Product:"), {7, 138, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "*Subject:"), {7, 154, 60, 8}},
    {QT_TRANSLATE_NOOP("CSupportRequestDlg", "Message:"), {7, 170, 60, 8}},
};
const QRect kProductUnits(70, 136, 220, 12);
const QRect kSubjectUnits(70, 152, 220, 12);
const QRect kMessageUnits(7, 180, 343, 44);
const QRect kSendUnits(296, 7, 54, 14);
const QRect kCancelUnits(296, 24, 54, 14);
const Placed kRequiredNote = {QT_TRANSLATE_NOOP("CSupportRequestDlg", "* Required Fields"),
                              {7, 228, 100, 8}};
const Placed kPrivacyNote = {QT_TRANSLATE_NOOP("CSupportRequestDlg",
                                               "Any information entered is not distributed "
                                               "outside Marrowfen Software, and is not used for "
                                               "solicitation."),
                             {7, 238, 343, 8}};

// A lone CR counts as much as a lone LF, since a receiver may take either for a line end.
bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

QLabel* MakeLabel(QWidget* parent, const CDialogUnits& units, const Placed& placed)
{
    auto* label =
        new QLabel(QCoreApplication::translate("CSupportRequestDlg", placed.text), parent);
    label->setGeometry(units.Rect(placed.units));
    return label;
}

// The multi-line edit's text with the line ends a mail body uses.
std::string WithCrLf(const std::string& text)
{
    // Expects bare line feeds, as QPlainTextEdit::toPlainText delivers them. A CR already in front
    // of a line feed would end up doubled.
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
} // namespace

// Shown translated; the mail's subject line carries them as they stand.
const char* const CSupportRequestDlg::subjectNames[subjectCount] = {
    QT_TRANSLATE_NOOP("CSupportRequestDlg", "Report bug"),
    QT_TRANSLATE_NOOP("CSupportRequestDlg", "Suggest new feature"),
    QT_TRANSLATE_NOOP("CSupportRequestDlg", "Need technical assistance"),
    QT_TRANSLATE_NOOP("CSupportRequestDlg", "Need sales information"),
    QT_TRANSLATE_NOOP("CSupportRequestDlg", "Other")};

// Indexed by ContactField, so both lists must keep the same order. The names are value names in
// the settings as well as object names of the edits; renaming one leaves what was stored under the
// former name unread.
const char* const CSupportRequestDlg::contactValueNames[contactFieldCount] = {
    "FirstName",      "LastName", "Company", "Address1", "Address2",
    "City State Zip", "Country",  "Phone",   "Fax",      "Email"};

CSupportRequestDlg::CSupportRequestDlg(const ProductDescriptor& product, int initialSubject,
                                       QWidget* parent)
    : QDialog(parent), m_product(product)
{
    setWindowTitle(tr("Support Request"));
    setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(font());
    setFixedSize(units.Size(kDialogWidth, kDialogHeight));

    for (const Placed& placed : kLabels)
        MakeLabel(this, units, placed);
    MakeLabel(this, units, kRequiredNote);
    MakeLabel(this, units, kPrivacyNote);

    // Created in tab order.
    for (int field = 0; field < contactFieldCount; ++field)
    {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(contactValueNames[field]));
        edit->setGeometry(units.Rect(kContactUnits[field]));
        m_pContact[field] = edit;
    }

    m_pProductList = new QComboBox(this);
    m_pProductList->setObjectName(QStringLiteral("productList"));
    m_pProductList->setGeometry(units.Rect(kProductUnits));
    for (int index = 0; index < CProductTable::productCount; ++index)
        m_pProductList->addItem(FromCp1252(CProductTable::DisplayName(index)));
    m_pProductList->setCurrentIndex(
        CProductTable::IsValidIndex(product.nProductIndex) ? product.nProductIndex : -1);

    m_pSubjectList = new QComboBox(this);
    m_pSubjectList->setObjectName(QStringLiteral("subjectList"));
    m_pSubjectList->setGeometry(units.Rect(kSubjectUnits));
    for (const char* subject : subjectNames)
        m_pSubjectList->addItem(tr(subject));
    m_pSubjectList->setCurrentIndex(
        initialSubject >= 0 && initialSubject < subjectCount ? initialSubject : -1);

    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setObjectName(QStringLiteral("message"));
    m_pMessage->setGeometry(units.Rect(kMessageUnits));
    m_pMessage->setTabChangesFocus(true);

    m_pSend = new QPushButton(tr("Send"), this);
    m_pSend->setObjectName(QStringLiteral("sendButton"));
    m_pSend->setGeometry(units.Rect(kSendUnits));
    m_pSend->setDefault(true);

    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("cancelButton"));
    m_pCancel->setGeometry(units.Rect(kCancelUnits));
    m_pCancel->setAutoDefault(false);

    connect(m_pSend, &QPushButton::clicked, this, &CSupportRequestDlg::OnSend);
    connect(m_pCancel, &QPushButton::clicked, this, &CSupportRequestDlg::reject);

    LoadContactFields();
    m_pContact[FirstName]->setFocus();
}

CSupportRequestDlg::~CSupportRequestDlg() = default;

// Everything behind the widgets (settings, mail header, body) works on these Cp1252 bytes;
// LoadContactFields makes the opposite conversion.
CSupportRequestDlg::ContactFields CSupportRequestDlg::Fields() const
{
    ContactFields fields;
    for (int field = 0; field < contactFieldCount; ++field)
        fields[field] = ToCp1252(m_pContact[field]->text());
    return fields;
}

void CSupportRequestDlg::LoadContactFields()
{
    const std::unique_ptr<CSettingsKey> key =
        CSettingsKey::Open(CSettingsKey::UserHive, contactKeyPath, false);
    // Without a stored key, as before a first request, the edits simply stay empty.
    if (!key)
        return;
    for (int field = 0; field < contactFieldCount; ++field)
    {
        std::string bytes;
        // A missing or overlong value skips only its own field; the others are still loaded.
        if (!key->QueryRaw(contactValueNames[field], bytes) || bytes.size() > kContactBufferSize)
            continue;
        // Cuts at the first zero byte, so a stored terminator does not reach the edit. Without
        // one, find gives npos and the whole value is taken.
        m_pContact[field]->setText(FromCp1252(bytes.substr(0, bytes.find('\0'))));
    }
}

void CSupportRequestDlg::StoreContactFields(const ContactFields& fields) const
{
    const std::unique_ptr<CSettingsKey> key =
        CSettingsKey::Create(CSettingsKey::UserHive, contactKeyPath);
    // Storing is a convenience: a key that cannot be created is passed over silently and the send
    // goes on.
    if (!key)
        return;
    // Empty fields are written too, so that clearing an edit also replaces its earlier stored
    // value.
    for (int field = 0; field < contactFieldCount; ++field)
        key->SetText(contactValueNames[field], fields[field]);
    CommitSettingsKey(*key, false);
}

void CSupportRequestDlg::Refuse(const QString& message, QWidget* focus)
{
    Prompt(ToCp1252(message), CPrompter::Ok, CPrompter::Warning);
    focus->setFocus();
}

bool CSupportRequestDlg::CheckFields(const ContactFields& fields)
{
    // A line break in a field that reaches the mail header or the SMTP
    // commands would let it add lines of its own.
    const QString noLineBreaks = tr("Please enter your name on one line, without line breaks.");
    if (fields[FirstName].empty())
        Refuse(tr("Please enter your name."), m_pContact[FirstName]);
    else if (fields[LastName].empty())
        Refuse(tr("Please enter your name."), m_pContact[LastName]);
    else if (HasLineBreak(fields[FirstName]))
        Refuse(noLineBreaks, m_pContact[FirstName]);
    else if (HasLineBreak(fields[LastName]))
        Refuse(noLineBreaks, m_pContact[LastName]);
    else if (fields[Email].empty())
        Refuse(tr("Please enter your email address."), m_pContact[Email]);
    else if (fields[Email].find_first_of(" \r\n") != std::string::npos ||
             fields[Email].find('@') == std::string::npos)
        Refuse(tr("Invalid email address, please fix it."), m_pContact[Email]);
    else if (m_pSubjectList->currentIndex() < 0)
        Refuse(tr("Please select a subject."), m_pSubjectList);
    else
        return true;
    return false;
}

void CSupportRequestDlg::OnSend()
{
    CSmtpClient client;
    const ContactFields fields = Fields();
    const std::string message = WithCrLf(ToCp1252(m_pMessage->toPlainText()));
    StoreContactFields(fields);
    const std::string productText = ToCp1252(m_pProductList->currentText());
    const int subject = m_pSubjectList->currentIndex();
    const std::string subjectText = subject >= 0 && subject < subjectCount
                                        ? std::string(subjectNames[subject])
                                        : ToCp1252(m_pSubjectList->currentText());
    if (!CheckFields(fields))
        return;

    std::string host;
    unsigned short port = 0;
    SplitServer(CProductTable::MailServer(), host, port);
    // Connecting now waits for the server's greeting, so the cursor says
    // busy from here on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!client.Connect(host, port))
    {
        QApplication::restoreOverrideCursor();
        Prompt(ToCp1252(tr("Send Failed.  Please check your internet connection.")), CPrompter::Ok,
               CPrompter::Warning);
        return;
    }

    client.SetSenderName(fields[FirstName] + " " + fields[LastName]);
    client.SetSenderAddress(fields[Email]);
    client.SetSubject("Support Request - " + productText + " - " + subjectText);
    client.AddRecipient(CProductTable::SupportMailbox(), std::string());

    MessageParts parts;
    parts.localAddress = client.GetLocalAddress();
    parts.localHostName = client.GetLocalHostName();
    parts.productIndex = m_product.nProductIndex;
    parts.productText = productText;
    parts.subjectText = subjectText;
    parts.message = message;
    parts.dumpText = SettingsDumpText();
    m_strLastBody = ComposeBody(fields, parts);
    client.SetBody(m_strLastBody);

    bool sent = false;
    if (client.IsConnected())
    {
        sent = client.SendMail();
        client.Quit();
    }
    QApplication::restoreOverrideCursor();

    const std::string contact = CProductTable::SupportContact();
    if (sent)
    {
        //: %1 is the support mail address
        Prompt(ToCp1252(tr("Message Sent.  You should receive an automated reply shortly.  If "
                           "you do not, please contact us at: %1")
                            .arg(FromCp1252(contact))),
               CPrompter::Ok, CPrompter::Information);
        accept();
        return;
    }
    //: %1 is the support mail address
    Prompt(
        ToCp1252(
            tr("Send Failed.  Please contact support via email at: %1.").arg(FromCp1252(contact))),
        CPrompter::Ok, CPrompter::Warning);
}

// Uses only its arguments. The first Product line comes from the product index, the later one from
// the text chosen in the list, so the two can differ. The second address line and the city line
// are left out when empty, while the other fields keep their label with nothing after it.
std::string CSupportRequestDlg::ComposeBody(const ContactFields& fields, const MessageParts& parts)
{
    std::string body;
    body += "Local Host IP: " + parts.localAddress + "\r\n";
    body += "Local Host Name: " + parts.localHostName + "\r\n\r\n";
    body += "Product: " + CProductTable::DisplayName(parts.productIndex) + " (v" +
            CProductTable::VersionText(parts.productIndex) + ")\r\n";
    body += "Name: " + fields[FirstName] + " " + fields[LastName] + "\r\n";
    body += "Company: " + fields[Company] + "\r\n";
    body += "Address: " + fields[Address1] + "\r\n";
    if (!fields[Address2].empty())
        body += "Address: " + fields[Address2] + "\r\n";
    if (!fields[CityStateZip].empty())
        body += "City, State Zip: " + fields[CityStateZip] + "\r\n";
    body += "Country: " + fields[Country] + "\r\n";
    body += "Phone: " + fields[Phone] + "\r\n";
    body += "Fax: " + fields[Fax] + "\r\n";
    body += "Email: " + fields[Email] + "\r\n\r\n";
    body += "Product: " + parts.productText + "\r\n";
    body += "Subject: " + parts.subjectText + "\r\n\r\n";
    body += parts.message + "\r\n\r\n\r\n\r\n";
    // The dump has single line feeds while the lines above end in CR LF.
    body += parts.dumpText;
    return body;
}

std::string CSupportRequestDlg::SettingsDumpText()
{
    CRegistryDump dump;
    // The file name is relative, so the dump is written to and read from the current directory.
    if (!dump.Dump(dumpFileName, CRegistryDump::HiveOf(dumpKeyPath), dumpKeyPath))
        return std::string();

    std::string text;
    if (std::FILE* file = std::fopen(dumpFileName, "rb"))
    {
        // One more than the piece size because fgets stores a terminating zero. A longer line
        // arrives in several pieces, which the loop joins again.
        char piece[kDumpPieceSize + 1];
        while (std::fgets(piece, sizeof piece, file))
            text += piece;
        std::fclose(file);
    }
    // Runs even when the file could not be opened for reading, so the dump is not left behind.
    std::remove(dumpFileName);

    // Read as text, the file's CR LF line ends arrive as single line feeds.
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Drops a CR only when a line feed follows; a lone CR stays in the text. The binary mode
        // above makes this step necessary on every platform.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lines += text[i];
    }
    return lines;
}

void CSupportRequestDlg::SplitServer(const std::string& server, std::string& host,
                                     unsigned short& port)
{
    // Preset for each early return below: whatever is not a valid "host:port" is taken whole as
    // the host, with port 0.
    host = server;
    port = 0;
    const std::size_t colon = server.rfind(':');
    // Splits at the last colon and wants one to five digits after it. The limit of five keeps the
    // number within the range of long.
    if (colon == std::string::npos || colon + 1 >= server.size() ||
        server.find_first_not_of("0123456789", colon + 1) != std::string::npos ||
        server.size() - colon - 1 > 5)
        return;
    const long number = std::strtol(server.c_str() + colon + 1, nullptr, 10);
    // Five digits can still be too large: "mail:70000" stays whole with port 0, while "mail:2525"
    // gives "mail" and 2525.
    if (number < 1 || number > 65535)
        return;
    host = server.substr(0, colon);
    port = static_cast<unsigned short>(number);
}
