#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

// A colour button of the pages: the button opens the colour picker and the
// square beside it shows the current colour (0x00BBGGRR).
class CColorButton : public QWidget
{
public:
    CColorButton(const QString& text, const QString& objectName, std::uint32_t color,
                 QWidget* parent);

    std::uint32_t GetColor() const { return m_crColor; }
    void SetColor(std::uint32_t color);
    // Called after the picker changed the colour.
    void SetChangedHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }

    QPushButton* Button() const { return m_button; }
    // Browses with the picker; true when a colour was chosen.
    bool Browse();

private:
    std::uint32_t m_crColor;
    QPushButton* m_button = nullptr;
    QLabel* m_swatch = nullptr;
    std::function<void()> m_onChanged;
};
