#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CDisplayMgr;
class QLineEdit;

// "Display": the display's name and its minimum width in pixels (40-1000).
class CDisplayPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CDisplayPage)

public:
    static constexpr int minWidth = 40;
    static constexpr int maxWidth = 1000;

    explicit CDisplayPage(CDisplayMgr& display);

    // Puts the width field's value into 40-1000, as when the field is left.
    void ClampWidth();

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* WidthEdit() const { return m_width; }

protected:
    void Applied() override;

private:
    CDisplayMgr& m_display;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_width = nullptr;
};
