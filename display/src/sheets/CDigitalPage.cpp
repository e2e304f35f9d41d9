/*
 * Edits the geometry and colours of a digital time bar. The five sizes depend on each other in the
 * order of the Value enum: each one's upper bound comes from those before it, so a change is
 * passed down the chain by Clamp. SetValues loads a whole set at once for the constructor, the
 * default button and the maximize button. The colours and check boxes are bound to the bar, while
 * the sizes reach it in Applied, which also rebuilds the digit bitmaps.
 */
#include "CDigitalPage.h"

#include "CBarTimeDigital.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// In the order of the Value enum. The macro only marks the texts for translation; Clamp calls tr
// and puts the current bounds in place of %1 and %2.
const char* const labelPatterns[CDigitalPage::valueCount] = {
    QT_TRANSLATE_NOOP("CDigitalPage", "&Height (%1-%2):"),
    QT_TRANSLATE_NOOP("CDigitalPage", "&Width (%1-%2):"),
    QT_TRANSLATE_NOOP("CDigitalPage", "B&order (%1-%2):"),
    QT_TRANSLATE_NOOP("CDigitalPage", "W&eight (%1-%2):"),
    QT_TRANSLATE_NOOP("CDigitalPage", "&Gap (%1-%2)")};
const char* const spinNames[CDigitalPage::valueCount] = {"heightSpin", "widthSpin", "borderSpin",
                                                         "weightSpin", "gapSpin"};
} // namespace

CDigitalPage::CDigitalPage(CBarTimeDigital& bar)
    : CKivoPropertyPage(tr("Digital Display")), m_bar(bar)
{
    setObjectName(QStringLiteral("digitalPage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;

    auto* grid = new QGridLayout;
    for (int value = 0; value < valueCount; ++value)
    {
        m_spins[value] = new QSpinBox(this);
        m_spins[value]->setObjectName(QString::fromLatin1(spinNames[value]));
        m_labels[value] = new QLabel(this);
        m_labels[value]->setBuddy(m_spins[value]);
        grid->addWidget(m_labels[value], value, 0);
        grid->addWidget(m_spins[value], value, 1);
        connect(m_spins[value], &QSpinBox::valueChanged, this,
                [this, value]
                {
                    // Changes made by SetValues and Clamp arrive here too. Without this check each
                    // would start another clamping pass and mark the page as modified.
                    if (m_bClamping)
                        return;
                    Clamp(value);
                    SetModified();
                });
    }
    // Must follow the order of the Value enum, as SetValues assigns by index.
    const int values[valueCount] = {bar.m_nDigitHeight, bar.m_nDigitWidth, bar.m_nBorder,
                                    bar.m_nSegmentWeight, bar.m_nSegmentGap};
    SetValues(values);

    auto* defaults = new QPushButton(tr("De&fault"), this);
    defaults->setObjectName(QStringLiteral("defaultButton"));
    auto* maximize = new QPushButton(tr("&Maximize"), this);
    maximize->setObjectName(QStringLiteral("maximizeButton"));
    // Inside a dialog a push button is auto-default, so Enter could otherwise trigger one of these
    // two.
    for (QPushButton* button : {defaults, maximize})
        button->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefault(); });
    connect(maximize, &QPushButton::clicked, this, [this] { OnMaximize(); });

    const QString texts[3] = {tr("&Bright..."), tr("&Dim..."), tr("Bac&kground...")};
    const QString names[3] = {QStringLiteral("brightButton"), QStringLiteral("dimButton"),
                              QStringLiteral("backgroundButton")};
    std::uint32_t* colors[3] = {&bar.m_crBright, &bar.m_crDim, &bar.m_crBackground};
    auto* colorColumn = new QVBoxLayout;
    for (int i = 0; i < 3; ++i)
    {
        m_colors[i] = BindColor(texts[i], names[i], *colors[i]);
        colorColumn->addWidget(m_colors[i]);
    }
    m_transparent =
        BindCheck(tr("&Transparent"), QStringLiteral("transparentBox"), bar.m_bTransparent);
    m_thresholdColors = BindCheck(tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                                  bar.m_bUseThresholdColors);
    m_thresholdColors->setVisible(thresholds);
    colorColumn->addWidget(m_transparent);
    colorColumn->addWidget(m_thresholdColors);
    colorColumn->addStretch(1);

    auto* sizeButtons = new QHBoxLayout;
    sizeButtons->addWidget(defaults);
    sizeButtons->addWidget(maximize);
    sizeButtons->addStretch(1);
    auto* sizeColumn = new QVBoxLayout;
    sizeColumn->addLayout(grid);
    sizeColumn->addLayout(sizeButtons);
    sizeColumn->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(sizeColumn);
    layout->addSpacing(16);
    layout->addLayout(colorColumn, 1);
}

// Loads all five values before any limit applies. The wide range keeps the bounds left from the
// previous set from cutting a new value; Clamp then works out the real ranges from the height
// down.
void CDigitalPage::SetValues(const int values[valueCount])
{
    m_bClamping = true;
    for (int value = 0; value < valueCount; ++value)
    {
        m_spins[value]->setRange(-100000, 100000);
        m_spins[value]->setValue(values[value]);
    }
    m_bClamping = false;
    Clamp(height);
}

// Recomputes the range of each value from the given one down; setRange itself moves a value that
// falls outside. With a maximum height of 100, the values 50, 60, 30, 40, 50 become height 50,
// width 50, border 23, weight 1 and gap 1.
void CDigitalPage::Clamp(int from)
{
    const int maxHeight = m_bar.GetMaxDigitHeight();
    m_bClamping = true;
    for (int value = from; value < valueCount; ++value)
    {
        // Read afresh on each pass, so a value clamped in the previous pass already counts for the
        // next one.
        const int h = m_spins[height]->value();
        const int w = m_spins[width]->value();
        const int b = m_spins[border]->value();
        int low = 0;
        int high = 0;
        switch (value)
        {
        case height:
            low = 10;
            high = maxHeight;
            break;
        case width:
            low = 3;
            high = std::min(h, maxHeight * 3 / 4);
            break;
        case border:
            // Two borders leave at least 3 pixels of the width, which keeps the upper bound of the
            // weight at 1 or more.
            high = (w - 3) / 2;
            break;
        case weight:
            low = 1;
            high = (w - 2 * b - 1) / 2;
            break;
        default:
            high = m_spins[weight]->value();
            break;
        }
        // Keeps the range from turning upside down: with a maximum height of 8 the height gets
        // 10-10.
        high = std::max(low, high);
        m_spins[value]->setRange(low, high);
        m_labels[value]->setText(tr(labelPatterns[value]).arg(low).arg(high));
    }
    m_bClamping = false;
}

void CDigitalPage::OnDefault()
{
    const int values[valueCount] = {
        CBarTimeDigital::defaultDigitHeight, CBarTimeDigital::defaultDigitWidth,
        CBarTimeDigital::defaultBorder, CBarTimeDigital::defaultSegmentWeight,
        CBarTimeDigital::defaultSegmentGap};
    SetValues(values);
    m_colors[0]->SetColor(255);
    m_colors[1]->SetColor(0);
    m_colors[2]->SetColor(0);
    // SetValues suppresses the handlers of the spin boxes, so the page has to be marked here.
    SetModified();
}

void CDigitalPage::OnMaximize()
{
    const QScreen* screen =
        this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->geometry().width() : 640;
    // Leaves 20 pixels of the screen free and shares the rest among the characters; the lower
    // limit of 1 prevents a division by zero.
    const int w = (screenWidth - 20) / std::max(1, m_bar.m_nCharCount);
    // Digits are 5 high to 3 wide. On a 1920-pixel screen with 8 characters, w is 237 and h is
    // 395, or less if the bar's maximum is lower.
    const int h = std::min(5 * w / 3, m_bar.GetMaxDigitHeight());
    // The width is derived again from the height, so the proportion also holds when the height was
    // limited. For h = 395 this gives cell 237, k 47 and b 7; for h = 100 it gives 60, 12 and 2.
    const int cell = 3 * h / 5;
    const int k = std::max(1, cell / 5);
    const int b = std::max(1, k / 6);
    const int values[valueCount] = {h, cell, b, k, b};
    SetValues(values);
    SetModified();
}

void CDigitalPage::Applied()
{
    m_bar.m_nDigitHeight = m_spins[height]->value();
    m_bar.m_nDigitWidth = m_spins[width]->value();
    m_bar.m_nBorder = m_spins[border]->value();
    m_bar.m_nSegmentWeight = m_spins[weight]->value();
    m_bar.m_nSegmentGap = m_spins[gap]->value();
    // The sizes are stored first, then the bitmaps are generated, and the parent hears of the new
    // layout last.
    m_bar.GenerateDigitBitmaps(m_bar.GetLastThreshold());
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
