#pragma once

#include "CTalkTimer.h"

#include <QCoreApplication>
#include <QDialog>

class QCheckBox;
class QLineEdit;

// File > New Talk Timer... and Display > Talk Timer...: a talk timer in a
// few typed fields. OK takes them only when they make a talk; otherwise it
// says what is wrong and the dialog stays.
class CTalkTimerDlg : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CTalkTimerDlg)

public:
    explicit CTalkTimerDlg(const CTalkTimer& talk, QWidget* parent = nullptr);

    // The talk as accepted.
    const CTalkTimer& Talk() const { return m_talk; }

    QLineEdit* TitleField() const { return m_title; }
    QLineEdit* DurationField() const { return m_duration; }
    QLineEdit* WrapUpField() const { return m_wrapUp; }
    QLineEdit* FinalField() const { return m_final; }
    QCheckBox* CountOnBox() const { return m_countOn; }
    QCheckBox* FullScreenBox() const { return m_fullScreen; }

    void accept() override;

private:
    CTalkTimer m_talk;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_wrapUp = nullptr;
    QLineEdit* m_final = nullptr;
    QCheckBox* m_countOn = nullptr;
    QCheckBox* m_fullScreen = nullptr;
};
