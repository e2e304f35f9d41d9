#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBar;
class CColorButton;
class CFileField;
class CFontButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// One tab of a property sheet. A page edits copies of its object's values in
// its widgets and writes them back only in OnApply; it calls SetModified when
// the user changes something so that the sheet offers Apply.
//
// A page declares each value once with a binding helper: the helper makes
// the widget showing the value, marks the page modified when the user
// changes it, and records how OnApply writes it back.
class CKivoPropertyPage : public QWidget
{
public:
    explicit CKivoPropertyPage(const QString& title);

    const QString& GetTitle() const { return m_strTitle; }

    // Writes the widgets' values into the object: the recorded bindings in
    // the order they were made, then Applied. (Pages not yet declared with
    // bindings override it whole.)
    virtual void OnApply();

    void SetModified(bool modified = true);
    bool IsModified() const { return m_bModified; }
    // Told by the sheet what to call when the page becomes modified.
    void SetModifiedHandler(std::function<void()> handler) { m_onModified = std::move(handler); }

    // A check box with its object name; OnApply stores 1 or 0 in the flag.
    QCheckBox* BindCheck(const QString& text, const QString& objectName, int& flag);
    QCheckBox* BindCheck(const QString& text, const QString& objectName, bool& flag);
    // A colour button (0x00BBGGRR) with its object name.
    CColorButton* BindColor(const QString& text, const QString& objectName, std::uint32_t& color);
    // A spin box with its object name over the range.
    QSpinBox* BindSpin(const QString& objectName, int minimum, int maximum, int& value);
    // A combo box with its object name and items, showing the item at
    // shown; OnApply stores the chosen item's place in value.
    QComboBox* BindCombo(const QString& objectName, const QStringList& items, int shown,
                         int& value);
    // A line edit with its object name for Windows-1252 text.
    QLineEdit* BindText(const QString& objectName, std::string& text);
    // A path field with its object name and its "..." chooser over the filter.
    CFileField* BindFile(const QString& objectName, const QString& filter, std::string& path);
    // The bar's font: "&Font..." with the face and size beside it.
    CFontButton* BindFont(CBar& bar);
    // Further writing back for OnApply, after the bindings made before it.
    void OnApplyDo(std::function<void()> store) { m_bindings.push_back(std::move(store)); }
    // Marks the page modified whenever the widget sends the signal.
    template <class Widget, class Signal> void ModifiedOn(Widget* widget, Signal signal)
    {
        connect(widget, signal, this, [this] { SetModified(); });
    }

protected:
    // The page's own work once the bindings have written their values back.
    virtual void Applied() {}

private:
    QString m_strTitle;
    bool m_bModified = false;
    std::function<void()> m_onModified;
    std::vector<std::function<void()>> m_bindings;
};
