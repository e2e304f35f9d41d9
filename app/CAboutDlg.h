#pragma once

#include <QDialog>
#include <QString>
#include <string>

class CHyperlink;
class QLabel;
class QPushButton;

// "About Lotwick": the program's icon, its name and version, the notice
// text, a link to the maker's support mail address and one to the program's
// web site, and OK.
//
// Both addresses are configuration values: a non-empty text value under the
// Hosts key of the program's settings overrides the compiled-in default,
// read each time the box opens:
//   "Maker.Home"  the program's web site
//   "Maker.Mail"  the support mail address (the link opens "mailto:" it)
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* defaultHomeAddress = "http://www.marrowfen.example/lotwick/";
    static constexpr const char* defaultMailAddress = "support@marrowfen.example";
    static constexpr const char* homeValueName = "Maker.Home";
    static constexpr const char* mailValueName = "Maker.Mail";

    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // Shows the box modally.
    static void Run(QWidget* parent);

    // The name and version of this program's row in the product table:
    // "Lotwick v5.26".
    static QString TitleText();
    static QString NoticeText();
    static std::string HomeAddress();
    static std::string MailAddress();

    QLabel* TitleLine() const { return m_title; }
    QLabel* Notice() const { return m_notice; }
    CHyperlink* MailLink() const { return m_mailLink; }
    CHyperlink* HomeLink() const { return m_homeLink; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_notice = nullptr;
    CHyperlink* m_mailLink = nullptr;
    CHyperlink* m_homeLink = nullptr;
    QPushButton* m_ok = nullptr;
};
