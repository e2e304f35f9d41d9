#pragma once

#include "LogFont.h"

#include <QCoreApplication>

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// "&Font...": the font picker on a copy of a bar's font description, with
// the face and size shown beside the button.
class CFontButton : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(CFontButton)

public:
    CFontButton(const LogFont& font, int largestSize, QWidget* parent);

    const LogFont& GetFont() const { return m_font; }
    void SetChangedHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }
    QPushButton* Button() const { return m_button; }
    // Opens the picker with sizes from 8 to the largest; true on OK.
    bool Browse();

private:
    void ShowFont();

    LogFont m_font;
    int m_nLargestSize;
    QPushButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    std::function<void()> m_onChanged;
};
