#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <string>
#include <vector>

class CKivoPropertyPage;
class QPushButton;
class QTabWidget;

// A modal sheet of pages with OK, Cancel and Apply. OK and Apply write the
// changed pages back; Apply is offered while a page has changes. When a
// settings key and a value name are set, the sheet opens where it was last
// closed (a 16-byte rectangle: left, top, right, bottom as little-endian
// int32, of the sheet's own area without the window manager's frame) and
// stores its rectangle again whenever it closes.
class CKivoPropertySheet : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CKivoPropertySheet)

public:
    explicit CKivoPropertySheet(const QString& title, QWidget* parent = nullptr);
    ~CKivoPropertySheet() override;

    void SetPositionKey(const std::string& keyPath, const std::string& valueName);

    // The sheet takes the page.
    void AddPage(CKivoPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CKivoPropertyPage* GetPage(int index) const { return m_pages.at(index); }
    // The page with this title, or null.
    CKivoPropertyPage* FindPage(const QString& title) const;
    void SetActivePage(CKivoPropertyPage* page);

    // Applies every changed page; Apply is then offered no more.
    void ApplyChanges();

    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* ApplyButton() const { return m_apply; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RestorePosition();
    // The open page's first field takes the keyboard.
    void FocusFirstField();
    void SavePosition();

    std::string m_strKeyPath;
    std::string m_strValueName;
    bool m_bPositioned = false;
    std::vector<CKivoPropertyPage*> m_pages;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
};
