#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLabel;
class QPushButton;

// Help > About Kivo Timer: the icon, the program's name and version and
// what it is for, and OK.
class CKivoTimerAboutDlg : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CKivoTimerAboutDlg)

public:
    explicit CKivoTimerAboutDlg(QWidget* parent = nullptr);

    // "Kivo Timer 5.26".
    static QString TitleText();

    QLabel* TitleLine() const { return m_title; }
    QLabel* DescriptionLine() const { return m_description; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_ok = nullptr;
};
