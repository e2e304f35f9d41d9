#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

// A time shown read-only, set through "..." with the keypad time picker.
class CTimeField : public QWidget
{
public:
    using Formatter = std::function<std::string(double seconds)>;

    CTimeField(const QString& objectName, double seconds, bool allowNegative, Formatter format,
               QWidget* parent);

    double GetTime() const { return m_dTime; }
    void SetTime(double seconds);
    void SetChangedHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }

    QLineEdit* Edit() const { return m_edit; }
    QPushButton* BrowseButton() const { return m_browse; }
    // Opens the picker; true when a time was entered.
    bool Browse();

private:
    double m_dTime;
    bool m_bAllowNegative;
    Formatter m_format;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_browse = nullptr;
    std::function<void()> m_onChanged;
};
