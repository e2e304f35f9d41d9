/*
 * Drives a CColorPickerDlg with simulated mouse and key input and checks its geometry, its painted
 * pixels and the colour it hands back. The fixture owns one dialog at a time; Open() must run
 * before the helpers that find child controls or compute click points from the dialog's geometry.
 * Two values run through the tests: MixedColor() follows the swatches and sliders at once, while
 * Color() takes over the mix on OK and keeps the starting colour on Cancel or Escape. The last
 * test uses the blocking Browse() instead, so its input is queued before the call.
 */
#include "CColorPickerDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
// Colours are packed with red in the low byte: 0xFF is red, 0x80 shifted by 8 is green, and blue
// sits at bit 16.
constexpr std::uint32_t orange = 0x000080FF; // red 255, green 128, blue 0

// Holds the dialog under test. The helpers dereference m_dialog unchecked, so they need a
// preceding Open().
class ColorPickerTest : public ::testing::Test
{
protected:
    // Assigning to m_dialog destroys the previous dialog, which lets a test call this in a loop
    // and start each case fresh. The ASSERT leaves only this function, not the calling test.
    void Open(std::uint32_t color)
    {
        m_dialog = std::make_unique<CColorPickerDlg>(color);
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // Looks the slider up by its Qt object name; an unknown name gives null, so the names here
    // must match those the dialog sets.
    QSlider* Slider(const char* name) const
    {
        return m_dialog->findChild<QSlider*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Collects the text of every label, whatever its place in the dialog. Tests look for a text in
    // the list and so don't depend on the labels' order.
    QStringList LabelTexts() const
    {
        QStringList texts;
        for (const QLabel* label : m_dialog->findChildren<QLabel*>())
            texts.append(label->text());
        return texts;
    }

    // Swatches are numbered row by row, eight to a row. Index 12 is column 4, row 1: with a cell
    // size of 40 its centre lies 4 * 40 + 20 = 180 right of SwatchLeft() and 60 below SwatchTop().
    QPoint SwatchCentre(int index) const
    {
        const int cell = m_dialog->CellSize();
        return QPoint(m_dialog->SwatchLeft() + (index % 8) * cell + cell / 2,
                      m_dialog->SwatchTop() + (index / 8) * cell + cell / 2);
    }

    // Sends press and release as separate events so that they can land on different points; a
    // single click call could not express that.
    void PressAndRelease(QPoint press, QPoint release)
    {
        QTest::mousePress(m_dialog.get(), Qt::LeftButton, {}, press);
        QTest::mouseRelease(m_dialog.get(), Qt::LeftButton, {}, release);
    }

    std::unique_ptr<CColorPickerDlg> m_dialog;
};

// Converts Qt's pixel layout, which has red at bit 16, to the dialog's layout with red in the low
// byte, and drops alpha. qRgb(0x99, 0x66, 0x33) becomes 0x00336699.
std::uint32_t FromQColor(QRgb rgb)
{
    return static_cast<std::uint32_t>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}
} // namespace

TEST_F(ColorPickerTest, OpensOnTheStartingColourAndOkReturnsIt)
{
    Open(orange);
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Create color"));
    EXPECT_EQ(Slider("redSlider")->value(), 255);
    EXPECT_EQ(Slider("greenSlider")->value(), 128);
    EXPECT_EQ(Slider("blueSlider")->value(), 0);
    for (const char* name : {"redSlider", "greenSlider", "blueSlider"})
    {
        EXPECT_EQ(Slider(name)->minimum(), 0) << name;
        EXPECT_EQ(Slider(name)->maximum(), 255) << name;
    }
    const QStringList labels = LabelTexts();
    EXPECT_TRUE(labels.contains(QStringLiteral("Red: 255"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Green: 128")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Blue: 0")));
    EXPECT_EQ(Button("resetButton")->text(), QStringLiteral("Reset"));

    QTest::mouseClick(Button("okButton"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    // OK without any input must return the starting value bit for bit.
    EXPECT_EQ(m_dialog->Color(), orange);
}

TEST_F(ColorPickerTest, SwatchAreaAndPreviewFollowTheClientArea)
{
    Open(orange);
    const int width = m_dialog->width();
    // The width is shared by eight columns and the remainder is split between both sides: at 325
    // pixels a cell is 40 wide, 5 pixels remain and the swatches start at 2.
    EXPECT_EQ(m_dialog->CellSize(), width / 8);
    EXPECT_EQ(m_dialog->SwatchLeft(), (width % 8) / 2);
    const QSlider* blue = Slider("blueSlider");
    EXPECT_EQ(m_dialog->SwatchTop(), blue->y() + blue->height() + 5);

    const QPushButton* reset = Button("resetButton");
    const QRect preview = m_dialog->PreviewRect();
    EXPECT_EQ(preview.left(), 5);
    // QRect::right() is the last column inside the rectangle, so one is added to get the edge
    // before comparing it with the 5-pixel gap.
    EXPECT_EQ(preview.right() + 1, reset->x() - 5);
    EXPECT_EQ(preview.top(), reset->y());
    EXPECT_EQ(preview.height(), reset->height());
    // The swatches end above the row of buttons.
    EXPECT_LT(m_dialog->SwatchTop() + 2 * m_dialog->CellSize(), reset->y());
}

// Horizontally the area is half open, so x = left + 8 * cell is already outside. Vertically a
// boundary belongs to the row above it: y = top + cell is still row 0, and one pixel lower is row
// 1, which turns column 1 into swatch 1 + 8 = 9. The bottom edge at column 3 therefore still gives
// 8 + 3 = 11.
TEST_F(ColorPickerTest, HitTestCountsTheBottomEdgeButNotTheRightEdge)
{
    Open(orange);
    const int top = m_dialog->SwatchTop();
    const int left = m_dialog->SwatchLeft();
    const int cell = m_dialog->CellSize();
    const struct
    {
        const char* where;
        QPoint point;
        int swatch;
    } cases[] = {
        {"top-left corner", {left, top}, 0},
        {"last pixel of the first row", {left + 8 * cell - 1, top}, 7},
        {"right edge", {left + 8 * cell, top + 1}, -1},
        {"left of the area", {left - 1, top + 1}, -1},
        {"above the area", {left + 1, top - 1}, -1},
        {"row boundary still row 0", {left + cell, top + cell}, 1},
        {"just below the row boundary", {left + cell, top + cell + 1}, 9},
        {"bottom edge", {left + 3 * cell, top + 2 * cell}, 11},
        {"below the bottom edge", {left + 3 * cell, top + 2 * cell + 1}, -1},
        {"second column starts", {left + cell, top + 1}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_dialog->SwatchAt(c.point), c.swatch) << c.where;
}

// A release on another swatch cancels the pick, both for a neighbour in the same row (3 and 4) and
// for the swatch directly below (0 and 8). The expected colours are the palette entries at the
// pressed index.
TEST_F(ColorPickerTest, SwatchTakesEffectOnlyWhenPressAndReleaseMeetOnIt)
{
    const struct
    {
        const char* what;
        int press;
        int release;
        std::uint32_t expected;
    } cases[] = {
        {"press 3, release 4", 3, 4, orange},         {"press and release 3", 3, 3, 0x00FF0000},
        {"press and release 12", 12, 12, 0x00008000}, {"press and release 9", 9, 9, 0x00404040},
        {"press 0, release 8", 0, 8, orange},
    };
    for (const auto& c : cases)
    {
        Open(orange);
        PressAndRelease(SwatchCentre(c.press), SwatchCentre(c.release));
        EXPECT_EQ(m_dialog->MixedColor(), c.expected) << c.what;
        // The mix reaches Color() through OK, so the second check covers the hand-over and not
        // just the pick.
        QTest::mouseClick(Button("okButton"), Qt::LeftButton);
        EXPECT_EQ(m_dialog->Color(), c.expected) << c.what;
    }
}

TEST_F(ColorPickerTest, PressOnTheRightEdgeOfTheSwatchAreaHitsNothing)
{
    Open(orange);
    const int edge = m_dialog->SwatchLeft() + 8 * m_dialog->CellSize();
    const int y = m_dialog->SwatchTop() + m_dialog->CellSize() / 2;
    // When the width divides by 8 the edge is the first column past the client area,
    // which a press held in the window can still report.
    PressAndRelease(QPoint(edge, y), QPoint(edge, y));
    EXPECT_EQ(m_dialog->MixedColor(), orange);
    // One pixel further in is the cyan swatch.
    PressAndRelease(QPoint(edge - 1, y), QPoint(edge - 1, y));
    EXPECT_EQ(m_dialog->MixedColor(), 0x00FFFF00u);
}

TEST_F(ColorPickerTest, RightButtonAndPressesOutsideTheSwatchesChangeNothing)
{
    // Swatch 2 is pure red and differs from the starting orange, so a wrongly accepted pick would
    // show in the mix.
    Open(orange);
    // The right button is not a pick.
    QTest::mousePress(m_dialog.get(), Qt::RightButton, {}, SwatchCentre(2));
    QTest::mouseRelease(m_dialog.get(), Qt::RightButton, {}, SwatchCentre(2));
    EXPECT_EQ(m_dialog->MixedColor(), orange);
    // Pressed outside, released on a swatch.
    PressAndRelease(QPoint(m_dialog->SwatchLeft() + 2, m_dialog->SwatchTop() - 3), SwatchCentre(2));
    EXPECT_EQ(m_dialog->MixedColor(), orange);
}

TEST_F(ColorPickerTest, SlidersDriveLabelsAndPreviewAndResetReturnsToTheStart)
{
    Open(orange);
    QSlider* red = Slider("redSlider");
    QSlider* green = Slider("greenSlider");
    QSlider* blue = Slider("blueSlider");
    // Home takes red from 255 to 0, Left steps green from 128 to 127 and End takes blue from 0 to
    // 255, which packs to 0x00FF7F00.
    QTest::keyClick(red, Qt::Key_Home);
    QTest::keyClick(green, Qt::Key_Left);
    QTest::keyClick(blue, Qt::Key_End);
    EXPECT_EQ(m_dialog->MixedColor(), 0x00FF7F00u);
    const QStringList labels = LabelTexts();
    EXPECT_TRUE(labels.contains(QStringLiteral("Red: 0"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Green: 127")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Blue: 255")));
    const QRect preview = m_dialog->PreviewRect();
    // The centre is sampled because the preview's outermost pixels belong to its black frame.
    EXPECT_EQ(FromQColor(m_dialog->RenderImage().pixel(preview.center())), 0x00FF7F00u);

    QTest::mouseClick(Button("resetButton"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->MixedColor(), orange);
    EXPECT_TRUE(LabelTexts().contains(QStringLiteral("Red: 255")));
    EXPECT_EQ(FromQColor(m_dialog->RenderImage().pixel(preview.center())), orange);

    // Reset goes back to the starting colour even after a swatch was taken.
    PressAndRelease(SwatchCentre(8), SwatchCentre(8));
    // Swatch 8 opens the second row and is black, hence a mix of 0.
    EXPECT_EQ(m_dialog->MixedColor(), 0u);
    QTest::mouseClick(Button("resetButton"), Qt::LeftButton);
    QTest::mouseClick(Button("okButton"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->Color(), orange);
}

TEST_F(ColorPickerTest, PaintsFramedSwatchesAndPreview)
{
    // This colour is not in the palette, so the preview cannot pass by showing a swatch's colour.
    Open(0x00336699);
    const QImage image = m_dialog->RenderImage();
    // Equal widths mean image pixels and dialog coordinates match one to one, which the sampling
    // below relies on.
    ASSERT_EQ(image.width(), m_dialog->width());
    const QRgb background = m_dialog->palette().color(QPalette::Window).rgb();
    const int cell = m_dialog->CellSize();
    for (int index = 0; index < CColorPickerDlg::swatchCount; ++index)
    {
        const int x = m_dialog->SwatchLeft() + (index % 8) * cell;
        const int y = m_dialog->SwatchTop() + (index / 8) * cell;
        const std::string where = "swatch " + std::to_string(index);
        // From the cell's left edge inwards: pixel 0 is background, pixel 1 is the black frame,
        // and the fill starts at pixel 2. On the far side the frame is at cell - 2 and the fill
        // ends at cell - 3.
        EXPECT_EQ(image.pixel(x, y + cell / 2), background) << where;
        EXPECT_EQ(image.pixel(x + 1, y + cell / 2), qRgb(0, 0, 0)) << where;
        EXPECT_EQ(image.pixel(x + cell - 2, y + cell / 2), qRgb(0, 0, 0)) << where;
        EXPECT_EQ(image.pixel(x + cell / 2, y + 1), qRgb(0, 0, 0)) << where;
        EXPECT_EQ(image.pixel(x + cell / 2, y + cell - 2), qRgb(0, 0, 0)) << where;
        EXPECT_EQ(FromQColor(image.pixel(x + 2, y + 2)), CColorPickerDlg::SwatchColor(index))
            << where;
        EXPECT_EQ(FromQColor(image.pixel(x + cell - 3, y + cell - 3)),
                  CColorPickerDlg::SwatchColor(index))
            << where;
    }
    const QRect preview = m_dialog->PreviewRect();
    EXPECT_EQ(image.pixel(preview.topLeft()), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(preview.bottomRight()), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(preview.right() + 1, preview.center().y()), background);
    // The preview's frame is one pixel wide and lies on its edge, so the fill begins one pixel in.
    EXPECT_EQ(FromQColor(image.pixel(preview.left() + 1, preview.top() + 1)), 0x00336699u);
}

TEST_F(ColorPickerTest, PaletteHoldsTheSixteenColours)
{
    // Listed in swatch order with red in the low byte: entry 2, 0x0000FF, is red and entry 3,
    // 0xFF0000, is blue. The click tests above depend on this order.
    const std::uint32_t expected[CColorPickerDlg::swatchCount] = {
        0xFFFFFF, 0xC0C0C0, 0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0x00FFFF, 0xFFFF00,
        0x000000, 0x404040, 0x000080, 0x800000, 0x008000, 0x800080, 0x008080, 0x808000,
    };
    for (int index = 0; index < CColorPickerDlg::swatchCount; ++index)
        EXPECT_EQ(CColorPickerDlg::SwatchColor(index), expected[index]) << index;
}

TEST_F(ColorPickerTest, CancelAndEscapeRejectWithoutTakingTheMix)
{
    for (const bool escape : {false, true})
    {
        Open(orange);
        // Swatch 4 makes the mix differ from orange first; otherwise an unchanged Color() would
        // prove nothing.
        PressAndRelease(SwatchCentre(4), SwatchCentre(4));
        if (escape)
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(Button("cancelButton"), Qt::LeftButton);
        EXPECT_EQ(m_dialog->result(), QDialog::Rejected) << escape;
        EXPECT_EQ(m_dialog->Color(), orange) << escape;
    }
}

// Browse runs the dialog modally; a zero timer presses a button once it is up.
TEST(ColorPickerBrowseTest, OkWritesTheMixAndCancelLeavesTheValueUntouched)
{
    for (const char* button : {"okButton", "cancelButton"})
    {
        bool pressed = false;
        // The timer must be armed before Browse() blocks; it then fires inside the dialog's own
        // event loop. Capturing locals by reference works because Browse() returns before they go
        // out of scope.
        QTimer::singleShot(
            0,
            [&]
            {
                auto* dialog = qobject_cast<CColorPickerDlg*>(QApplication::activeModalWidget());
                // With no picker up, the event loops are told to quit and pressed stays false, so
                // the test fails at the ASSERT below.
                if (dialog == nullptr)
                    return QCoreApplication::exit();
                // End raises blue from 0 to 255, turning 0x000080FF into 0x00FF80FF. It happens in
                // the Cancel case too, so there is a change to discard.
                QTest::keyClick(dialog->findChild<QSlider*>(QStringLiteral("blueSlider")),
                                Qt::Key_End);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                                  Qt::LeftButton);
                pressed = true;
            });
        std::uint32_t color = orange;
        const int result = CColorPickerDlg::Browse(&color);
        ASSERT_TRUE(pressed) << button;
        if (std::string(button) == "okButton")
        {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(color, 0x00FF80FFu);
        }
        else
        {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(color, orange);
        }
    }
    // No timer is armed here: a null target has to return 0 without opening a dialog, since
    // nothing would close it.
    EXPECT_EQ(CColorPickerDlg::Browse(nullptr), 0);
}
