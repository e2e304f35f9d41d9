#include "CColorsDlg.h"

#include "CItemDelegate.h"
#include "CItemList.h"
#include "DialogButtons.h"
#include "HelpContexts.h"
#include "KivoControls.h"
#include "ProgramIcon.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
const char* const channelNames[] = {QT_TRANSLATE_NOOP("CColorsDlg", "Red"),
                                    QT_TRANSLATE_NOOP("CColorsDlg", "Green"),
                                    QT_TRANSLATE_NOOP("CColorsDlg", "Blue")};

// A box of the three channel buttons, ids 0-2. An index outside 0-2 checks
// none of them.
QGroupBox* MakeChannelBox(const QString& title, const QString& namePrefix, std::uint32_t index,
                          QButtonGroup*& group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    group->setExclusive(true);
    for (int channel = 0; channel < 3; ++channel)
    {
        auto* button =
            new QRadioButton(QCoreApplication::translate("CColorsDlg", channelNames[channel]), box);
        button->setObjectName(namePrefix + QString::fromLatin1(channelNames[channel]));
        button->setChecked(index == static_cast<std::uint32_t>(channel));
        group->addButton(button, channel);
        layout->addWidget(button);
    }
    return box;
}
} // namespace

CColorsDlg::CColorsDlg(const LogFont& font, const std::uint32_t (&colors)[5], QWidget* parent)
    : QDialog(parent), m_lfFont(font), m_lfChosen(font),
      m_dialogHelp(*this, WindowHelpContext(IDD_COLORS))
{
    std::copy(std::begin(colors), std::end(colors), std::begin(m_colors));
    for (int which = 0; which < swatchCount; ++which)
        m_crChosen[which] = colors[CItemList::BackgroundColor + which];

    setObjectName(QStringLiteral("colorsDlg"));
    setWindowTitle(tr("Colors"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_COLORS));

    auto* shortBox = MakeChannelBox(tr("Short Time Color"), QStringLiteral("short"),
                                    colors[CItemList::ShortChannel], m_shortGroup, this);
    auto* longBox = MakeChannelBox(tr("Long Time Color"), QStringLiteral("long"),
                                   colors[CItemList::LongChannel], m_longGroup, this);
    auto* channels = new QHBoxLayout;
    channels->addWidget(shortBox);
    channels->addWidget(longBox);

    const QString colorTexts[swatchCount] = {tr("&Background..."), tr("&Expired..."),
                                             tr("&Updating...")};
    const QString colorNames[swatchCount] = {QStringLiteral("backgroundButton"),
                                             QStringLiteral("expiredButton"),
                                             QStringLiteral("updatingButton")};
    // The swatches are painted by the dialog itself into empty cells of the
    // grid's second column, which touches the buttons.
    auto* colorGrid = new QGridLayout;
    colorGrid->setHorizontalSpacing(0);
    for (int which = 0; which < swatchCount; ++which)
    {
        m_colorButtons[which] = new QPushButton(colorTexts[which], this);
        m_colorButtons[which]->setObjectName(colorNames[which]);
        m_colorButtons[which]->setAutoDefault(false);
        const int side = m_colorButtons[which]->sizeHint().height();
        colorGrid->addWidget(m_colorButtons[which], which, 0);
        colorGrid->addItem(new QSpacerItem(side, side, QSizePolicy::Fixed, QSizePolicy::Fixed),
                           which, 1);
        connect(m_colorButtons[which], &QPushButton::clicked, this,
                [this, which] { OnColor(which); });
    }
    m_fontButton = new QPushButton(tr("&Font..."), this);
    m_fontButton->setObjectName(QStringLiteral("fontButton"));
    m_fontButton->setAutoDefault(false);
    colorGrid->addWidget(m_fontButton, swatchCount, 0);
    // Spare width goes beyond the swatches, not into the buttons.
    colorGrid->setColumnStretch(2, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(channels);
    left->addLayout(colorGrid);
    left->addStretch(1);

    m_ok = MakeDialogButton(this, tr("OK"), QStringLiteral("okButton"), true);
    m_cancel = MakeDialogButton(this, tr("Cancel"), QStringLiteral("cancelButton"));
    m_helpButton = MakeDialogButton(this, tr("&Help..."), QStringLiteral("helpButton"));
    QVBoxLayout* buttons = StackButtons({m_ok, m_cancel, m_helpButton});

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_fontButton, &QPushButton::clicked, this, &CColorsDlg::OnFont);
    connect(m_ok, &QPushButton::clicked, this, &CColorsDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CColorsDlg::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &CColorsDlg::OnHelp);
}

CColorsDlg::~CColorsDlg() = default;

const LogFont& CColorsDlg::GetFont() const
{
    return m_lfFont;
}

void CColorsDlg::GetColors(std::uint32_t (&colors)[5]) const
{
    std::copy(std::begin(m_colors), std::end(m_colors), std::begin(colors));
}

void CColorsDlg::SetColorPicker(std::function<int(std::uint32_t* color)> pick)
{
    // An empty function is allowed and brings back the default picker, because OnColor tests
    // m_pickColor before each use.
    m_pickColor = std::move(pick);
}

void CColorsDlg::SetFontPicker(std::function<int(LogFont* font, int smallest, int largest)> pick)
{
    m_pickFont = std::move(pick);
}

void CColorsDlg::SetHelpHandler(std::function<void(int context)> help)
{
    m_dialogHelp.SetHandler(std::move(help));
}

void CColorsDlg::OnColor(int which)
{
    if (!IsSwatch(which))
        return;
    // The picker works on a copy, so that a cancelled one cannot touch the
    // colour whatever it wrote.
    std::uint32_t color = m_crChosen[which];
    const int picked = m_pickColor ? m_pickColor(&color) : CKivoControls().BrowseColor(&color);
    if (!picked)
        return;
    m_crChosen[which] = color;
    // Only this swatch is invalidated. The repaint comes later through paintEvent, so the new
    // colour has to be stored first.
    update(SwatchRect(which));
}

void CColorsDlg::OnFont()
{
    // The copy protects m_lfChosen from a cancelled picker, as in OnColor. Nothing is repainted
    // because the dialog does not preview the font.
    LogFont font = m_lfChosen;
    const int picked = m_pickFont
                           ? m_pickFont(&font, smallestFontSize, largestFontSize)
                           : CKivoControls().BrowseFont(&font, smallestFontSize, largestFontSize);
    if (picked)
        m_lfChosen = font;
}

// Copies the edits into the members behind the getters, then closes. accept() must come last,
// since anything reacting to it may read GetColors and GetFont at once.
void CColorsDlg::OnOK()
{
    // With no button checked (a damaged setting left alone) the index stays.
    if (m_shortGroup->checkedId() >= 0)
        m_colors[CItemList::ShortChannel] = static_cast<std::uint32_t>(m_shortGroup->checkedId());
    if (m_longGroup->checkedId() >= 0)
        m_colors[CItemList::LongChannel] = static_cast<std::uint32_t>(m_longGroup->checkedId());
    for (int which = 0; which < swatchCount; ++which)
        m_colors[CItemList::BackgroundColor + which] = m_crChosen[which];
    m_lfFont = m_lfChosen;
    accept();
}

void CColorsDlg::OnHelp()
{
    m_dialogHelp.Show();
}

std::uint32_t CColorsDlg::CurrentColor(int which) const
{
    // The 0 for an index out of range equals black, so a caller cannot tell the two apart by the
    // value.
    return IsSwatch(which) ? m_crChosen[which] : 0;
}

QRect CColorsDlg::SwatchRect(int which) const
{
    if (!IsSwatch(which))
        return QRect();
    const QRect button = m_colorButtons[which]->geometry();
    // x + width is used because QRect::right() lies one pixel further left. A button at x 10, 90
    // wide and 24 high, gives a 24 by 24 square starting at x 100.
    return QRect(button.x() + button.width(), button.y(), button.height(), button.height());
}

QImage CColorsDlg::RenderSwatch(int which) const
{
    const QRect area = SwatchRect(which);
    // An index out of range yields an empty rectangle, so this return also keeps m_crChosen from
    // being read outside its bounds.
    if (area.isEmpty())
        return QImage();
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and then told its ratio, so the drawing below stays in
    // logical units. At a ratio of 1.5 a 24 by 24 swatch becomes 36 by 36 pixels and is still
    // sharp.
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect square(QPoint(0, 0), area.size());
    painter.fillRect(square, Qt::black);
    // Filling a square one unit smaller on each side leaves the black below visible as the
    // outline: 22 by 22 of colour inside 24 by 24.
    painter.fillRect(square.adjusted(1, 1, -1, -1), CItemDelegate::FromColorRef(m_crChosen[which]));
    return image;
}

QRadioButton* CColorsDlg::ShortButton(int index) const
{
    // For an id without a button the group returns null, and the cast passes that on.
    return qobject_cast<QRadioButton*>(m_shortGroup->button(index));
}

QRadioButton* CColorsDlg::LongButton(int index) const
{
    return qobject_cast<QRadioButton*>(m_longGroup->button(index));
}

QPushButton* CColorsDlg::ColorButton(int which) const
{
    return IsSwatch(which) ? m_colorButtons[which] : nullptr;
}

void CColorsDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // All the swatches are drawn on each paint event. Qt clips to the region being updated, so a
    // single changed swatch touches only its own square.
    for (int which = 0; which < swatchCount; ++which)
        painter.drawImage(SwatchRect(which), RenderSwatch(which));
}

void CColorsDlg::keyPressEvent(QKeyEvent* event)
{
    // Only a bare F1 is taken here. Other keys must reach QDialog, which handles Escape and Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
