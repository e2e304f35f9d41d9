#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CDisplayMgr;
class CFileField;

// "Sounds": the WAV files played as a control button goes down and up.
class CSoundsPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CSoundsPage)

public:
    explicit CSoundsPage(CDisplayMgr& display);

    CFileField* DownField() const { return m_down; }
    CFileField* UpField() const { return m_up; }

private:
    CFileField* m_down = nullptr;
    CFileField* m_up = nullptr;
};
