/*
 * Connects widgets to the values they edit. Each Bind helper starts its widget from the value,
 * connects changes to SetModified and records a store that OnApply runs later. The stores hold
 * references, so the bound objects must outlive the last OnApply.
 */
#include "CKivoPropertyPage.h"

#include "CBar.h"
#include "CColorButton.h"
#include "CFileField.h"
#include "CFontButton.h"
#include "Cp1252.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

CKivoPropertyPage::CKivoPropertyPage(const QString& title) : m_strTitle(title) {}

void CKivoPropertyPage::OnApply()
{
    // The stores are kept, so Apply can run repeatedly. Clearing the modified mark is left to the
    // caller.
    for (const auto& store : m_bindings)
        store();
    Applied();
}

void CKivoPropertyPage::SetModified(bool modified)
{
    m_bModified = modified;
    // Clearing the mark calls nobody; setting it calls the handler each time, even if the page was
    // already modified.
    if (modified && m_onModified)
        m_onModified();
}

QCheckBox* CKivoPropertyPage::BindCheck(const QString& text, const QString& objectName, int& flag)
{
    QCheckBox* box = MakeCheckBox(this, text, objectName, flag != 0);
    ModifiedOn(box, &QCheckBox::toggled);
    // Any non-zero flag shows as checked and is stored as 1, so a 2 becomes 1 on Apply.
    OnApplyDo([box, &flag] { flag = box->isChecked() ? 1 : 0; });
    return box;
}

QCheckBox* CKivoPropertyPage::BindCheck(const QString& text, const QString& objectName, bool& flag)
{
    QCheckBox* box = MakeCheckBox(this, text, objectName, flag);
    ModifiedOn(box, &QCheckBox::toggled);
    OnApplyDo([box, &flag] { flag = box->isChecked(); });
    return box;
}

QLineEdit* CKivoPropertyPage::BindText(const QString& objectName, std::string& text)
{
    auto* edit = new QLineEdit(FromCp1252(text), this);
    edit->setObjectName(objectName);
    // Unlike textChanged, textEdited is sent only for the user's typing, not for setText.
    ModifiedOn(edit, &QLineEdit::textEdited);
    OnApplyDo([edit, &text] { text = ToCp1252(edit->text()); });
    return edit;
}

CFileField* CKivoPropertyPage::BindFile(const QString& objectName, const QString& filter,
                                        std::string& path)
{
    auto* field = new CFileField(objectName, filter, path, this);
    field->SetChangedHandler([this] { SetModified(); });
    OnApplyDo([field, &path] { path = field->GetPath(); });
    return field;
}

CColorButton* CKivoPropertyPage::BindColor(const QString& text, const QString& objectName,
                                           std::uint32_t& color)
{
    auto* button = new CColorButton(text, objectName, color, this);
    button->SetChangedHandler([this] { SetModified(); });
    OnApplyDo([button, &color] { color = button->GetColor(); });
    return button;
}

QSpinBox* CKivoPropertyPage::BindSpin(const QString& objectName, int minimum, int maximum,
                                      int& value)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(objectName);
    // The range must come before the value: a new spin box stops at 99, so 250 would be cut to 99
    // even with a maximum of 500. A value outside the range is shown, and stored on Apply, as the
    // nearest limit.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    ModifiedOn(spin, &QSpinBox::valueChanged);
    OnApplyDo([spin, &value] { value = spin->value(); });
    return spin;
}

QComboBox* CKivoPropertyPage::BindCombo(const QString& objectName, const QStringList& items,
                                        int shown, int& value)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->addItems(items);
    combo->setCurrentIndex(shown);
    // Connected after the items and the index are set, since both change the current index and
    // would mark a fresh page modified.
    ModifiedOn(combo, &QComboBox::currentIndexChanged);
    OnApplyDo([combo, &value] { value = combo->currentIndex(); });
    return combo;
}

CFontButton* CKivoPropertyPage::BindFont(CBar& bar)
{
    auto* font = new CFontButton(bar.GetLogFont(), bar.GetMaxFontPitch(), this);
    font->SetChangedHandler([this] { SetModified(); });
    OnApplyDo([font, &bar] { bar.SetFont(&font->GetFont()); });
    return font;
}
