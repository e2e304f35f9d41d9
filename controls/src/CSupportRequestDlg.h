#pragma once

#include "CProductTable.h"

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The support request form: contact details, product, subject and a
// message, mailed straight to the maker's support mailbox on "Send". The
// contact details are kept in the user's settings for the next request.
class CSupportRequestDlg : public QDialog
{
    Q_OBJECT

public:
    static inline const std::string contactKeyPath = "SOFTWARE\\Marrowfen Software\\SupportRequest";
    static inline const std::string dumpKeyPath = "SOFTWARE\\Marrowfen Software";
    static constexpr const char* dumpFileName = "RegistryDump.reg";
    static constexpr int subjectCount = 5;
    static const char* const subjectNames[subjectCount];

    // The contact details in the order they are stored.
    enum ContactField
    {
        FirstName,
        LastName,
        Company,
        Address1,
        Address2,
        CityStateZip,
        Country,
        Phone,
        Fax,
        Email,
        contactFieldCount
    };
    static const char* const contactValueNames[contactFieldCount];
    using ContactFields = std::array<std::string, contactFieldCount>;

    // What the message carries besides the contact details.
    struct MessageParts
    {
        std::string localAddress;
        std::string localHostName;
        int productIndex = -1;
        std::string productText;
        std::string subjectText;
        std::string message;
        std::string dumpText;
    };

    CSupportRequestDlg(const ProductDescriptor& product, int initialSubject,
                       QWidget* parent = nullptr);
    ~CSupportRequestDlg() override;

    // The message text as it is mailed.
    static std::string ComposeBody(const ContactFields& fields, const MessageParts& parts);
    // The machine-wide settings under the maker's key as REGEDIT4 text, read
    // back with single line feeds; empty when the dump file could not be
    // written. The file is deleted after reading.
    static std::string SettingsDumpText();
    // A mail server setting "host" or "host:port"; port 0 when none is given.
    static void SplitServer(const std::string& server, std::string& host, unsigned short& port);

    ContactFields Fields() const;
    // The body of the last message composed by Send.
    const std::string& LastBody() const { return m_strLastBody; }

    void OnSend();

private:
    void LoadContactFields();
    void StoreContactFields(const ContactFields& fields) const;
    // Shows the first failed check's message and moves the focus there.
    bool CheckFields(const ContactFields& fields);
    void Refuse(const QString& message, QWidget* focus);

    ProductDescriptor m_product;
    std::string m_strLastBody;

    std::array<QLineEdit*, contactFieldCount> m_pContact{};
    QComboBox* m_pProductList = nullptr;
    QComboBox* m_pSubjectList = nullptr;
    QPlainTextEdit* m_pMessage = nullptr;
    QPushButton* m_pSend = nullptr;
    QPushButton* m_pCancel = nullptr;
};
