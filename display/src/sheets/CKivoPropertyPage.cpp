/*
 * Stores a page's modified flag; setting it calls the handler, clearing it doesn't.
 */
#include "CKivoPropertyPage.h"

CKivoPropertyPage::CKivoPropertyPage(const QString& title) : m_strTitle(title) {}

void CKivoPropertyPage::SetModified(bool modified)
{
    m_bModified = modified;
    if (modified && m_onModified)
        m_onModified();
}
