/*
 * Lets the user mix a colour with three sliders or take one of sixteen drawn swatches. The slider
 * positions are the working colour: SetColor moves them and MixedColor reads them back, while
 * m_nColor keeps the starting colour for "Reset" until accept replaces it. Layout works out the
 * swatch grid and the preview rectangle once, in the constructor. RenderImage draws the grid from
 * those fields and SwatchAt tests mouse positions against them, so a change to the grid must be
 * made in both.
 */
#include "CColorPickerDlg.h"

#include "CDialogUnits.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace
{
struct Rgb
{
    int red;
    int green;
    int blue;
};

// Two rows of eight: light colours above, their darker partners below.
constexpr Rgb swatchPalette[CColorPickerDlg::swatchCount] = {
    {255, 255, 255}, {192, 192, 192}, {255, 0, 0},   {0, 0, 255},   {0, 255, 0}, {255, 0, 255},
    {255, 255, 0},   {0, 255, 255},   {0, 0, 0},     {64, 64, 64},  {128, 0, 0}, {0, 0, 128},
    {0, 128, 0},     {128, 0, 128},   {128, 128, 0}, {0, 128, 128},
};

QColor ToQColor(std::uint32_t color)
{
    // Red sits in the lowest byte: 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(color & 255, (color >> 8) & 255, (color >> 16) & 255);
}

// A square or rectangle filled with a colour inside a one-pixel black edge.
void FillFramed(QPainter& painter, const QRect& rect, const QColor& color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.fillRect(rect, Qt::black);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), color);
}

// One past the last row, as the window system counts a bottom edge.
int BottomOf(const QWidget* widget)
{
    return widget->y() + widget->height();
}
} // namespace

CColorPickerDlg::CColorPickerDlg(std::uint32_t color, QWidget* parent)
    : QDialog(parent), m_nColor(color)
{
    setWindowTitle(tr("Create color"));
    setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(font());

    // The connected handler reads all three sliders and labels, so no slider's value may change
    // until the three rows exist.
    const auto addRow =
        [&](const QString& caption, int y, QLabel*& label, QSlider*& slider, const QString& name)
    {
        label = new QLabel(caption, this);
        label->setGeometry(units.Rect(7, y, 130, 8));
        slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(name);
        slider->setRange(0, 255);
        slider->setPageStep(16);
        slider->setGeometry(units.Rect(7, y + 9, 130, 15));
        connect(slider, &QSlider::valueChanged, this,
                [this]
                {
                    UpdateLabels();
                    update();
                });
    };
    addRow(tr("Red:"), 7, m_pRedLabel, m_pRed, QStringLiteral("redSlider"));
    addRow(tr("Green:"), 35, m_pGreenLabel, m_pGreen, QStringLiteral("greenSlider"));
    addRow(tr("Blue:"), 63, m_pBlueLabel, m_pBlue, QStringLiteral("blueSlider"));

    m_pReset = new QPushButton(tr("Reset"), this);
    m_pReset->setObjectName(QStringLiteral("resetButton"));
    m_pReset->setGeometry(units.Rect(43, 137, 30, 14));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(units.Rect(75, 137, 30, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(units.Rect(107, 137, 30, 14));
    connect(m_pReset, &QPushButton::clicked, this, [this] { SetColor(m_nColor); });
    connect(ok, &QPushButton::clicked, this, &CColorPickerDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CColorPickerDlg::reject);

    setFixedSize(units.Size(144, 158));
    // Layout reads the dialog's width and the places of the blue slider and "Reset", so it comes
    // after all of them are set.
    Layout();
    SetColor(m_nColor);
}

int CColorPickerDlg::Browse(std::uint32_t* color)
{
    if (color == nullptr)
        return 0;
    CColorPickerDlg dialog(*color, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    *color = dialog.Color();
    return 1;
}

std::uint32_t CColorPickerDlg::MixedColor() const
{
    // Sliders at 255, 128 and 0 give 255 + 128 * 256 = 33023, which is 0x000080FF.
    return static_cast<std::uint32_t>(m_pRed->value() + m_pGreen->value() * 256 +
                                      m_pBlue->value() * 65536);
}

std::uint32_t CColorPickerDlg::SwatchColor(int index)
{
    // An index out of range gives black, the same value as swatch 8.
    if (index < 0 || index >= swatchCount)
        return 0;
    const Rgb& rgb = swatchPalette[index];
    return static_cast<std::uint32_t>(rgb.red + rgb.green * 256 + rgb.blue * 65536);
}

int CColorPickerDlg::SwatchAt(QPoint position) const
{
    const int x = position.x();
    const int y = position.y();
    // Without a cell size there is no grid to hit, and the division below would be by zero.
    if (m_nCell <= 0)
        return -1;
    // The bottom edge counts as inside, the right edge does not.
    if (y < m_nTop || y > m_nTop + 2 * m_nCell)
        return -1;
    if (x < m_nLeft || x >= m_nLeft + 8 * m_nCell)
        return -1;
    const int column = (x - m_nLeft) / m_nCell;
    // With the top at 100 and cells of 30, y = 130 still belongs to row 0, and 131 to 160 are row
    // 1.
    const int row = y > m_nTop + m_nCell ? 1 : 0;
    return row * 8 + column;
}

QImage CColorPickerDlg::RenderImage() const
{
    // The image holds physical pixels, while its device pixel ratio lets the painter below use the
    // widget's own coordinates. On a scaled screen the drawing thus stays sharp.
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    for (int index = 0; index < swatchCount; ++index)
    {
        const int column = index % 8;
        const int row = index / 8;
        // One pixel stays free on each side of a cell, so neighbouring swatches stand two pixels
        // apart. Index 10 falls in column 2 of row 1.
        const QRect square(m_nLeft + column * m_nCell + 1, m_nTop + row * m_nCell + 1, m_nCell - 2,
                           m_nCell - 2);
        FillFramed(painter, square, ToQColor(SwatchColor(index)));
    }
    FillFramed(painter, m_rcPreview, ToQColor(MixedColor()));
    return image;
}

void CColorPickerDlg::accept()
{
    // Color() returns m_nColor and not the slider positions, so the mix is stored before the
    // dialog closes and Browse reads it.
    m_nColor = MixedColor();
    QDialog::accept();
}

void CColorPickerDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, RenderImage());
}

void CColorPickerDlg::mousePressEvent(QMouseEvent* event)
{
    // A press beside the swatches stores -1, which makes the release do nothing.
    if (event->button() == Qt::LeftButton)
        m_nSwatch = SwatchAt(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CColorPickerDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Counts as a click only when the button goes up over the swatch it went down on; moving
        // off before letting go cancels it.
        if (m_nSwatch >= 0 && SwatchAt(event->position().toPoint()) == m_nSwatch)
            SetColor(SwatchColor(m_nSwatch));
        m_nSwatch = -1;
    }
    QDialog::mouseReleaseEvent(event);
}

void CColorPickerDlg::Layout()
{
    const int width = this->width();
    // The pixels left over by the division are split between the two sides: a width of 323 gives
    // cells of 40 and a left edge at 1.
    m_nCell = width / 8;
    m_nLeft = (width % 8) / 2;
    m_nTop = BottomOf(m_pBlue) + 5;
    // From x = 5 to 5 pixels short of "Reset", as tall as the button.
    m_rcPreview = QRect(5, m_pReset->y(), m_pReset->x() - 10, m_pReset->height());
}

void CColorPickerDlg::SetColor(std::uint32_t color)
{
    m_pRed->setValue(color & 255);
    m_pGreen->setValue((color >> 8) & 255);
    m_pBlue->setValue((color >> 16) & 255);
    // A slider already at its new value emits no signal, so the labels and the picture are
    // refreshed here as well. The constructor needs this for a black starting colour, where no
    // slider moves.
    UpdateLabels();
    update();
}

void CColorPickerDlg::UpdateLabels()
{
    m_pRedLabel->setText(tr("Red: %1").arg(m_pRed->value()));
    m_pGreenLabel->setText(tr("Green: %1").arg(m_pGreen->value()));
    m_pBlueLabel->setText(tr("Blue: %1").arg(m_pBlue->value()));
}
