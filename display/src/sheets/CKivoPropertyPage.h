#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// One tab of a property sheet. A page edits copies of its object's values in
// its widgets and writes them back only in OnApply; it calls SetModified when
// the user changes something so that the sheet offers Apply.
class CKivoPropertyPage : public QWidget
{
public:
    explicit CKivoPropertyPage(const QString& title);

    const QString& GetTitle() const { return m_strTitle; }

    // Writes the widgets' values into the object.
    virtual void OnApply() = 0;

    void SetModified(bool modified = true);
    bool IsModified() const { return m_bModified; }
    // Told by the sheet what to call when the page becomes modified.
    void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }

private:
    QString m_strTitle;
    bool m_bModified = false;
    std::function<void()> m_onModified;
};
