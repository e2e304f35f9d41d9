#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <cstdint>

class QLabel;
class QPushButton;
class QSlider;

// "Create color": red, green and blue sliders, sixteen fixed swatches and a
// preview of the mixed colour. Colours are 0x00BBGGRR.
class CColorPickerDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CColorPickerDlg(std::uint32_t color, QWidget* parent = nullptr);

    // Opens the picker on *color over the active window: 1 and the mixed
    // colour on OK, 0 and *color untouched otherwise.
    static int Browse(std::uint32_t* color);

    // The starting colour while the dialog is open, the result after OK.
    std::uint32_t Color() const { return m_nColor; }
    // The colour of the three slider positions.
    std::uint32_t MixedColor() const;

    static constexpr int swatchCount = 16;
    static std::uint32_t SwatchColor(int index);
    // Index of the swatch at a client position, -1 for none.
    int SwatchAt(QPoint position) const;

    int CellSize() const { return m_nCell; }
    int SwatchTop() const { return m_nTop; }
    int SwatchLeft() const { return m_nLeft; }
    QRect PreviewRect() const { return m_rcPreview; }

    // The drawn parts of the client area: swatches and preview.
    QImage RenderImage() const;

public Q_SLOTS:
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Layout();
    void SetColor(std::uint32_t color);
    void UpdateLabels();

    int m_nSwatch = -1;
    int m_nCell = 0;
    int m_nTop = 0;
    int m_nLeft = 0;
    QRect m_rcPreview;
    std::uint32_t m_nColor;
    QSlider* m_pRed = nullptr;
    QSlider* m_pGreen = nullptr;
    QSlider* m_pBlue = nullptr;
    QLabel* m_pRedLabel = nullptr;
    QLabel* m_pGreenLabel = nullptr;
    QLabel* m_pBlueLabel = nullptr;
    QPushButton* m_pReset = nullptr;
};
