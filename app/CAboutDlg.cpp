#include "CAboutDlg.h"

#include "CHyperlink.h"
#include "CProductTable.h"
#include "Cp1252.h"
#include "HelpContexts.h"
#include "ProgramIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDlg"));
    setWindowTitle(tr("About Lotwick"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_ABOUTBOX));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_title = new QLabel(TitleText(), this);
    m_title->setObjectName(QStringLiteral("aboutTitle"));
    m_title->setTextFormat(Qt::PlainText);

    m_notice = new QLabel(NoticeText(), this);
    m_notice->setObjectName(QStringLiteral("aboutNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setMinimumWidth(320);

    const QString mail = FromCp1252(MailAddress());
    m_mailLink = new CHyperlink(mail, QStringLiteral("mailto:%1").arg(mail), this);
    m_mailLink->setObjectName(QStringLiteral("aboutMailLink"));
    const QString home = FromCp1252(HomeAddress());
    m_homeLink = new CHyperlink(home, home, this);
    m_homeLink->setObjectName(QStringLiteral("aboutHomeLink"));

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(m_title);
    texts->addWidget(m_notice);
    texts->addSpacing(4);
    texts->addWidget(m_mailLink, 0, Qt::AlignLeft);
    texts->addWidget(m_homeLink, 0, Qt::AlignLeft);
    texts->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(14);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::Run(QWidget* parent)
{
    CAboutDlg dialog(parent);
    // exec() returns only once the box is closed, so the dialog can live on the stack. Its result
    // is ignored because there is nothing to commit.
    dialog.exec();
}

QString CAboutDlg::TitleText()
{
    const int self = CProductTable::lotwickIndex;
    return FromCp1252(CProductTable::DisplayName(self) + " v" + CProductTable::VersionText(self));
}

QString CAboutDlg::NoticeText()
{
    return tr("Lotwick keeps watch over the eBay auctions you follow and counts down to the end of "
              "each one.") +
           QStringLiteral("\n\n") + tr("Copyright \u00A9 Marrowfen Software. All rights reserved.");
}

std::string CAboutDlg::HomeAddress()
{
    return CProductTable::Configured(homeValueName, defaultHomeAddress);
}

std::string CAboutDlg::MailAddress()
{
    return CProductTable::Configured(mailValueName, defaultMailAddress);
}
