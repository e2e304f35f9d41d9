/*
 * Builds a small dialog of fixed size in code: an icon beside a bold title and a wrapped
 * description, with OK below. The constructor does all the work and keeps pointers to the parts
 * that the accessors hand out. Qt's parent ownership deletes them with the dialog.
 */
#include "CKivoTimerAboutDlg.h"

#include "KivoTimerIcon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CKivoTimerAboutDlg::CKivoTimerAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kivoTimerAboutDlg"));
    setWindowTitle(tr("About Kivo Timer"));
    setWindowIcon(KivoTimerIcon());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(KivoTimerIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_title = new QLabel(TitleText(), this);
    m_title->setObjectName(QStringLiteral("aboutTitle"));
    // Stops QLabel from guessing at rich text, so the characters show as written.
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    m_title->setFont(bold);

    m_description = new QLabel(
        tr("A clock, stopwatch, timer or countdown on a screen, for a talk, a match or an exam."),
        this);
    m_description->setObjectName(QStringLiteral("aboutDescription"));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    // A wrapped label could otherwise be laid out as a narrow, tall column.
    m_description->setMinimumWidth(300);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    // Takes up spare height, so the texts stay at the top, level with the icon.
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(icon);
    top->addLayout(texts, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Holds the dialog at its size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CKivoTimerAboutDlg::TitleText()
{
    // KIVOTIMER_VERSION must be a string literal, because it is joined to the text at compile
    // time.
    return QStringLiteral("Kivo Timer " KIVOTIMER_VERSION);
}
