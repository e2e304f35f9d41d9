/*
 * Tests the font picker from its static conversions up to the complete dialog, driven by simulated
 * mouse and key events. The fixture's Open builds a dialog from a LogFont and waits until its
 * window is active, since keys go to the focus widget. Tests then find controls by object name,
 * operate them, and compare the edited record from Font() with the preview font and the shown
 * texts. The expected heights hold for 96 dots per inch, which one test asserts. Browse runs its
 * own modal loop, so its test queues the clicks before calling it.
 */
#include "CFontPickerDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
// Cuts the name to one byte less than the field and leaves the remaining fields at LogFont's
// initial values.
LogFont MakeRecord(int height, int weight, const char* face)
{
    LogFont record;
    record.height = height;
    record.weight = weight;
    std::strncpy(record.faceName, face, sizeof record.faceName - 1);
    return record;
}

// Every field the picker must leave alone, set to something unusual.
LogFont MakeRecordWithOddFields()
{
    LogFont record = MakeRecord(-13, 400, "Liberation Sans");
    record.width = 7;
    record.escapement = 900;
    // Opposite in sign to the escapement, so the two fields cannot be swapped without a test
    // noticing.
    record.orientation = -900;
    record.charSet = 238;
    record.outPrecision = 3;
    record.clipPrecision = 2;
    record.quality = 5;
    record.pitchAndFamily = 0x22;
    return record;
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items.append(box->itemText(index));
    return items;
}

// Turns a list into one string, so a single comparison checks entries, order and count and a
// failure prints readably. An empty list gives an empty string.
std::string Joined(const QStringList& list)
{
    return list.join(u',').toStdString();
}

// Pixels of the sample that are not background.
int Ink(const QImage& image, QRgb background)
{
    // Compares exact colours, so the blended pixels at smoothed glyph edges count as ink too.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    return ink;
}

// Owns the dialog under test. The control lookups search the current dialog on each call, so a
// pointer kept from before another Open refers to a destroyed dialog.
class FontPickerTest : public ::testing::Test
{
protected:
    // May be called repeatedly within a test: each call replaces the previous dialog. A failed
    // assertion here leaves Open, not the calling test. The default limits of 4 and 40 are those
    // the clamping tests rely on.
    void Open(const LogFont& record, int smallest = 4, int largest = 40)
    {
        m_dialog = std::make_unique<CFontPickerDlg>(record, smallest, largest);
        m_dialog->show();
        m_dialog->activateWindow();
        // Without an active window there would be no focus widget to receive the keys sent later.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    QComboBox* FaceList() const
    {
        return m_dialog->findChild<QComboBox*>(QStringLiteral("faceList"));
    }
    QComboBox* SizeList() const
    {
        return m_dialog->findChild<QComboBox*>(QStringLiteral("sizeList"));
    }
    QCheckBox* Box(const char* name) const
    {
        return m_dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Clicks into the size box, replaces its text by typing, then leaves it with Tab.
    void TypeSize(const QString& text, bool leave = true)
    {
        QLineEdit* edit = SizeList()->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        // The line edit of an editable combo box passes its focus on to the combo box, so keys are
        // sent to whichever widget holds the focus, not to the edit.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Selects the existing text so that the typed characters replace it instead of being
        // inserted.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, text);
        // Leaving the box is what applies the text. With leave set to false the typed size stays
        // pending for the caller to examine.
        if (leave)
            QTest::keyClick(focus, Qt::Key_Tab);
    }

    // Closing hides the dialog but m_dialog still owns it, so Font() and result() can be read
    // afterwards.
    void ClickOk() { QTest::mouseClick(Button("okButton"), Qt::LeftButton); }

    std::unique_ptr<CFontPickerDlg> m_dialog;
};
} // namespace

TEST(FontPickerSizesTest, ListHoldsTheStandardSizesBetweenSmallestAndLargest)
{
    // Both limits are inclusive, as 8 to 12 and 72 to 72 show. The list is empty when the limits
    // are reversed or when no standard size lies between them, as with 4 to 7.
    const struct
    {
        int smallest;
        int largest;
        const char* expected;
    } cases[] = {
        {4, 40, "8,9,10,11,12,14,16,18,20,22,24,26,28,36"},
        {8, 12, "8,9,10,11,12"},
        {0, 9999, "8,9,10,11,12,14,16,18,20,22,24,26,28,36,48,72"},
        {13, 15, "14"},
        {72, 72, "72"},
        {9, 8, ""},
        {4, 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(CFontPickerDlg::SizeList(c.smallest, c.largest)), c.expected)
            << c.smallest << "-" << c.largest;
}

TEST(FontPickerSizesTest, HeightAndPointSizeConvertWithTheirRounding)
{
    // Point size from height: truncated, one more when the fraction is above one half.
    const struct
    {
        // The exact value is -height * 72 / dpi. Height -53 at 96 gives 39.75 and so 40, while -14
        // gives exactly 10.5 and stays at 10.
        int height;
        int dpi;
        int points;
    } toPoints[] = {
        {-13, 96, 10},                                              // 9.75
        {-15, 96, 11},                                              // 11.25
        {-12, 96, 9},   {-14, 96, 10},                              // 10.5 is not above one half
        {-16, 96, 12},  {-11, 96, 8},  {-53, 96, 40}, {-1, 144, 0}, // 0.5
        {-26, 192, 10}, {0, 96, 0},
    };
    for (const auto& c : toPoints)
        EXPECT_EQ(CFontPickerDlg::PointSizeFromHeight(c.height, c.dpi), c.points)
            << c.height << " at " << c.dpi;

    // The reverse is points * dpi / 72 with the same rule for fractions, then negated: 40 at 96
    // gives 53.33 and so -53. The two are not exact inverses: height -14 shows as 10 points, and
    // 10 points gives -13.
    const struct
    {
        int points;
        int dpi;
        int height;
    } toHeight[] = {
        {11, 96, -15},                 // 14.67
        {9, 96, -12},   {10, 96, -13}, // 13.33
        {8, 96, -11},   {12, 96, -16}, {40, 96, -53},
        {72, 96, -96},  {1, 108, -1}, // 1.5 is not above one half
        {10, 120, -17}, {0, 96, 0},
    };
    for (const auto& c : toHeight)
        EXPECT_EQ(CFontPickerDlg::HeightFromPointSize(c.points, c.dpi), c.height)
            << c.points << " at " << c.dpi;
}

TEST(FontPickerFacesTest, FaceListHoldsEachTypefaceOnceInOrder)
{
    const QStringList faces = CFontPickerDlg::FaceNames();
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_TRUE(faces.contains(QStringLiteral("Liberation Sans"))) << Joined(faces);
    // Requiring each name to be strictly less than the next, ignoring case, checks the order and
    // also rules out duplicates that differ in case alone.
    for (qsizetype i = 1; i < faces.size(); ++i)
        EXPECT_LT(faces[i - 1].compare(faces[i], Qt::CaseInsensitive), 0)
            << faces[i - 1].toStdString() << " before " << faces[i].toStdString();
    // Generic names stand for another typeface and would list it twice.
    EXPECT_FALSE(faces.contains(QStringLiteral("Sans Serif"), Qt::CaseInsensitive));
    EXPECT_FALSE(faces.contains(QStringLiteral("Monospace"), Qt::CaseInsensitive));
}

TEST_F(FontPickerTest, OpensWithTheRecordShown)
{
    // The lower-case name has to match an installed face regardless of case and be shown in the
    // installed spelling.
    Open(MakeRecord(-13, 400, "liberation sans"));
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Select Font Attributes"));
    // Stops here on another resolution, because the point sizes and heights expected in the dialog
    // tests are worked out for 96.
    ASSERT_EQ(m_dialog->DotsPerInch(), 96);
    EXPECT_EQ(FaceList()->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Items(FaceList()), CFontPickerDlg::FaceNames());
    EXPECT_EQ(Joined(Items(SizeList())), "8,9,10,11,12,14,16,18,20,22,24,26,28,36");
    EXPECT_EQ(SizeList()->currentText(), QStringLiteral("10"));
    for (const char* name : {"boldBox", "italicBox", "underlineBox", "strikeOutBox"})
        EXPECT_FALSE(Box(name)->isChecked()) << name;
    EXPECT_EQ(Box("boldBox")->text(), QStringLiteral("Bold"));
    EXPECT_EQ(Box("italicBox")->text(), QStringLiteral("Italic"));
    EXPECT_EQ(Box("underlineBox")->text(), QStringLiteral("Underline"));
    EXPECT_EQ(Box("strikeOutBox")->text(), QStringLiteral("Strikeout"));
    EXPECT_EQ(m_dialog->PreviewFont().pixelSize(), 13);
}

TEST_F(FontPickerTest, SizeBoxShowsPointsOfHeightsOffTheList)
{
    // Opening shows the true size without clamping it: with limits of 4 and 40, height -4 shows as
    // 3 and -100 as 75. Height -53 gives 40, which is within the limits but not a list entry.
    const struct
    {
        int height;
        const char* shown;
    } cases[] = {
        {-53, "40"},
        {-4, "3"},
        {-100, "75"},
        {-14, "10"},
    };
    for (const auto& c : cases)
    {
        Open(MakeRecord(c.height, 400, "Liberation Sans"));
        EXPECT_EQ(SizeList()->currentText().toStdString(), c.shown) << c.height;
    }
}

TEST_F(FontPickerTest, ChoosingSizesFromTheListSetsTheHeight)
{
    Open(MakeRecord(-13, 400, "Liberation Sans"));
    QTest::mouseClick(SizeList()->lineEdit(), Qt::LeftButton);
    // The list goes 9, 10, 11 around the opening size, so Down reaches 11 and two Ups reach 9.
    // Each step changes the record at once, without the box losing focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(SizeList()->currentText(), QStringLiteral("11"));
    EXPECT_EQ(m_dialog->Font().height, -15);
    EXPECT_EQ(m_dialog->PreviewFont().pixelSize(), 15);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(SizeList()->currentText(), QStringLiteral("9"));
    EXPECT_EQ(m_dialog->Font().height, -12);

    // The same through the drop-down list and the mouse.
    QComboBox* sizes = SizeList();
    sizes->showPopup();
    QAbstractItemView* view = sizes->view();
    const QModelIndex entry = view->model()->index(sizes->findText(QStringLiteral("36")), 0);
    // The row must be scrolled into view first, or its rectangle could lie outside the viewport
    // and the click would miss it.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    EXPECT_EQ(sizes->currentText(), QStringLiteral("36"));
    // 36 points at 96 dots per inch is exactly 48 pixels.
    EXPECT_EQ(m_dialog->Font().height, -48);
}

TEST_F(FontPickerTest, TypedSizeIsClampedWhenTheBoxLosesTheFocus)
{
    // A number outside 4 to 40 is replaced in the box by the nearest limit: 100 becomes 40, and 2
    // becomes 4, whose 5.33 pixels give -5. Text with a leading number in range is used but stays
    // as typed, so 12pt gives -16.
    const struct
    {
        const char* typed;
        const char* shown;
        int height;
    } cases[] = {
        {"100", "40", -53},    {"20", "20", -27},
        {"2", "4", -5},        {"abc", "4", -5}, // not a number reads as 0
        {"12pt", "12pt", -16}, {"-7", "4", -5},
    };
    for (const auto& c : cases)
    {
        Open(MakeRecord(-13, 400, "Liberation Sans"));
        TypeSize(QString::fromLatin1(c.typed), false);
        // Still in the box: nothing applied yet.
        EXPECT_EQ(m_dialog->Font().height, -13) << c.typed;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Shows that Tab really moved the focus, which the following checks depend on.
        EXPECT_NE(QApplication::focusWidget(), SizeList()) << c.typed;
        EXPECT_EQ(SizeList()->currentText().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(m_dialog->Font().height, c.height) << c.typed;
        // Typed sizes are not added to the list.
        EXPECT_EQ(SizeList()->count(), 14) << c.typed;
    }
}

TEST_F(FontPickerTest, TypedSizeConfirmedWithEnterIsTakenOnClosing)
{
    Open(MakeRecord(-13, 400, "Liberation Sans"));
    TypeSize(QStringLiteral("100"), false);
    // Enter closes the dialog while the text is still in the box, so the pending size must be
    // taken and clamped on the way out: 100 becomes 40 points, height -53.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->Font().height, -53);
}

TEST_F(FontPickerTest, PassingThroughTheSizeBoxKeepsAnOddHeight)
{
    // -14 shows as 10, which would give -13 if it were read back.
    LogFont record = MakeRecord(-14, 400, "Liberation Sans");
    Open(record);
    // The focus enters and leaves the box with no typing between. Losing focus alone must not
    // convert the shown text back into a height.
    QTest::mouseClick(SizeList()->lineEdit(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ClickOk();
    EXPECT_EQ(m_dialog->Font().height, -14);
}

TEST_F(FontPickerTest, BoldFollowsTheWeightThresholdAndSetsFixedWeights)
{
    // The box is checked from 550 upwards, but showing it does not alter the weight: 549 or 900
    // comes back as it was unless the box is clicked.
    const struct
    {
        int weight;
        bool bold;
    } opening[] = {{0, false}, {400, false}, {549, false}, {550, true}, {600, true}, {900, true}};
    for (const auto& c : opening)
    {
        Open(MakeRecord(-13, c.weight, "Liberation Sans"));
        EXPECT_EQ(Box("boldBox")->isChecked(), c.bold) << c.weight;
        ClickOk();
        EXPECT_EQ(m_dialog->Font().weight, c.weight) << "unchanged " << c.weight;
        EXPECT_EQ(m_dialog->Bold(), c.bold) << c.weight;
    }

    // The original 600 is not remembered. Clearing the box writes 400 and checking it again writes
    // 700.
    Open(MakeRecord(-13, 600, "Liberation Sans"));
    QTest::mouseClick(Box("boldBox"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->Font().weight, 400);
    EXPECT_EQ(m_dialog->PreviewFont().weight(), QFont::Normal);
    QTest::mouseClick(Box("boldBox"), Qt::LeftButton);
    EXPECT_EQ(m_dialog->Font().weight, 700);
    EXPECT_EQ(m_dialog->PreviewFont().weight(), QFont::Bold);
}

TEST_F(FontPickerTest, FlagBoxesSetOneOrZero)
{
    // Each row ties a check box to its record field and the matching QFont getter through member
    // pointers, so one loop body serves the three flags.
    const struct
    {
        const char* box;
        std::uint8_t LogFont::*flag;
        bool (QFont::*preview)() const;
    } cases[] = {
        {"italicBox", &LogFont::italic, &QFont::italic},
        {"underlineBox", &LogFont::underline, &QFont::underline},
        {"strikeOutBox", &LogFont::strikeOut, &QFont::strikeOut},
    };
    for (const auto& c : cases)
    {
        LogFont record = MakeRecord(-13, 400, "Liberation Sans");
        // Any nonzero value opens as checked. After being cleared and set again the field holds 1,
        // not the 5 it began with.
        record.*c.flag = 5;
        Open(record);
        EXPECT_TRUE(Box(c.box)->isChecked()) << c.box;
        QTest::mouseClick(Box(c.box), Qt::LeftButton);
        EXPECT_EQ(m_dialog->Font().*c.flag, 0) << c.box;
        EXPECT_FALSE((m_dialog->PreviewFont().*c.preview)()) << c.box;
        // The second toggle goes through the keyboard, so both ways of operating the box are
        // covered.
        QTest::keyClick(Box(c.box), Qt::Key_Space);
        EXPECT_EQ(m_dialog->Font().*c.flag, 1) << c.box;
        EXPECT_TRUE((m_dialog->PreviewFont().*c.preview)()) << c.box;
    }
}

TEST_F(FontPickerTest, FaceNotInstalledIsKeptUnlessOneIsChosen)
{
    Open(MakeRecord(-13, 400, "No Such Face"));
    // With -1 no entry is selected, so the list does not pretend that some installed face is in
    // use.
    EXPECT_EQ(FaceList()->currentIndex(), -1);
    // Changing another field must not cause the empty selection to be written as the face name.
    QTest::mouseClick(Box("italicBox"), Qt::LeftButton);
    ClickOk();
    EXPECT_STREQ(m_dialog->Font().faceName, "No Such Face");

    Open(MakeRecord(-13, 400, "No Such Face"));
    QTest::mouseClick(FaceList(), Qt::LeftButton);
    QComboBox* faces = FaceList();
    // The click may open the drop-down list. It is closed again so that the Down key reaches the
    // combo box itself.
    if (faces->view()->isVisible())
        QTest::keyClick(faces->view(), Qt::Key_Escape);
    // With nothing selected, Down moves to an entry of the list, and only then does the name in
    // the record change.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_GE(faces->currentIndex(), 0);
    EXPECT_EQ(QString::fromLatin1(m_dialog->Font().faceName), faces->currentText());
    EXPECT_EQ(m_dialog->PreviewFont().family(), faces->currentText());
}

TEST_F(FontPickerTest, ChoosingAFaceWritesItsNameIntoTheRecord)
{
    Open(MakeRecord(-13, 400, "Liberation Sans"));
    QComboBox* faces = FaceList();
    const int serif = faces->findText(QStringLiteral("Liberation Serif"));
    // findText returns -1 for a missing face, which would give an invalid row to click on.
    ASSERT_GE(serif, 0);
    faces->showPopup();
    QAbstractItemView* view = faces->view();
    const QModelIndex entry = view->model()->index(serif, 0);
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    EXPECT_STREQ(m_dialog->Font().faceName, "Liberation Serif");
    // QFont::family() merely repeats the requested name; QFontInfo tells which typeface was
    // actually resolved.
    EXPECT_EQ(QFontInfo(m_dialog->PreviewFont()).family(), QStringLiteral("Liberation Serif"));
}

// Operates every control once and then compares the record field by field: height, weight, three
// flags and face name change, and the other eight fields must equal the original.
TEST_F(FontPickerTest, OnlyTheSixEditedFieldsEverChange)
{
    const LogFont original = MakeRecordWithOddFields();
    Open(original);
    TypeSize(QStringLiteral("20"));
    QTest::mouseClick(Box("boldBox"), Qt::LeftButton);
    QTest::mouseClick(Box("italicBox"), Qt::LeftButton);
    QTest::mouseClick(Box("underlineBox"), Qt::LeftButton);
    QTest::mouseClick(Box("strikeOutBox"), Qt::LeftButton);
    QTest::mouseClick(FaceList(), Qt::LeftButton);
    if (FaceList()->view()->isVisible())
        QTest::keyClick(FaceList()->view(), Qt::Key_Escape);
    // Moves on from Liberation Sans to the next face. Liberation Serif sorts after it, so with
    // that face installed there is an entry to move to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ClickOk();

    const LogFont& edited = m_dialog->Font();
    // 20 points is 26.67 pixels at 96 dots per inch, rounded to 27.
    EXPECT_EQ(edited.height, -27);
    EXPECT_EQ(edited.weight, 700);
    EXPECT_EQ(edited.italic, 1);
    EXPECT_EQ(edited.underline, 1);
    EXPECT_EQ(edited.strikeOut, 1);
    EXPECT_STRNE(edited.faceName, original.faceName);
    EXPECT_EQ(edited.width, original.width);
    EXPECT_EQ(edited.escapement, original.escapement);
    EXPECT_EQ(edited.orientation, original.orientation);
    EXPECT_EQ(edited.charSet, original.charSet);
    EXPECT_EQ(edited.outPrecision, original.outPrecision);
    EXPECT_EQ(edited.clipPrecision, original.clipPrecision);
    EXPECT_EQ(edited.quality, original.quality);
    EXPECT_EQ(edited.pitchAndFamily, original.pitchAndFamily);
}

TEST_F(FontPickerTest, OkWithoutChangesReturnsTheRecordByteForByte)
{
    LogFont original = MakeRecordWithOddFields();
    // Each of these three values would change if the controls were read back on OK: height -14
    // would become -13, weight 600 would become 700, and the italic flag 3 would become 1.
    original.height = -14;
    original.weight = 600;
    original.italic = 3;
    Open(original);
    ClickOk();
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&m_dialog->Font(), &original, sizeof original), 0);
}

TEST_F(FontPickerTest, SampleIsDrawnBelowItsLabelWithThePreviewFont)
{
    Open(MakeRecord(-16, 400, "Liberation Sans"));
    const QLabel* label = nullptr;
    for (const QLabel* candidate : m_dialog->findChildren<QLabel*>())
        if (candidate->text() == QStringLiteral("Sample:"))
            label = candidate;
    ASSERT_NE(label, nullptr);
    const QRect area = m_dialog->SampleRect();
    EXPECT_EQ(area.topLeft(), QPoint(label->x(), label->y() + label->height()));
    // The bottom right corner of a QRect lies inside it, hence the width and height less one.
    EXPECT_EQ(area.bottomRight(), QPoint(m_dialog->width() - 1, m_dialog->height() - 1));

    // rgb() gives an opaque colour, the form in which QImage::pixel() returns the background of an
    // opaque image, so the two can be compared directly.
    const QRgb background = m_dialog->palette().color(QPalette::Window).rgb();
    const QImage plain = m_dialog->RenderSample();
    ASSERT_EQ(plain.size(), area.size());
    const int plainInk = Ink(plain, background);
    EXPECT_GT(plainInk, 0);
    // The text starts at the corner: ink in the first rows and columns, none below the line.
    const QRect inked = [&]
    {
        // Starts as a null rectangle, which a union ignores, and grows by each inked pixel to the
        // bounding box of the text.
        QRect box;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != background)
                    box |= QRect(x, y, 1, 1);
        return box;
    }();
    // The limits leave a little room for the space around the glyphs of a 16 pixel font, yet would
    // catch text that is centred, indented or wrapped to a second line.
    EXPECT_LE(inked.left(), 2);
    EXPECT_LE(inked.top(), 6);
    EXPECT_LT(inked.bottom(), 20);

    QTest::mouseClick(Box("boldBox"), Qt::LeftButton);
    const int boldInk = Ink(m_dialog->RenderSample(), background);
    EXPECT_GT(boldInk, plainInk);
    QTest::mouseClick(Box("underlineBox"), Qt::LeftButton);
    // Bold is still on, so the underline has to add ink to the bold sample, not just to the plain
    // one.
    EXPECT_GT(Ink(m_dialog->RenderSample(), background), boldInk);

    // A large size runs into the right edge of the area and is cut off there.
    TypeSize(QStringLiteral("40"));
    const QImage large = m_dialog->RenderSample();
    ASSERT_EQ(large.size(), area.size());
    // Examines the last column alone. Ink there shows that the text reaches the edge, while the
    // unchanged image size shows that the area did not grow with it.
    EXPECT_GT(Ink(large.copy(large.width() - 1, 0, 1, large.height()), background), 0);
}

TEST(FontPickerBrowseTest, OkWritesTheRecordBackAndCancelLeavesItUntouched)
{
    for (const char* button : {"okButton", "cancelButton"})
    {
        bool pressed = false;
        // Browse blocks until its dialog closes, so the clicks are queued beforehand and run
        // inside its event loop. The captured locals are still alive then, since this iteration is
        // waiting in Browse.
        QTimer::singleShot(
            0,
            [&]
            {
                auto* dialog = qobject_cast<CFontPickerDlg*>(QApplication::activeModalWidget());
                // Without the expected dialog this ends the event loop, so the test fails on the
                // pressed flag instead of waiting forever.
                if (dialog == nullptr)
                    return QCoreApplication::exit();
                // Bold is toggled before either button, so Cancel has a real change to discard.
                QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("boldBox")),
                                  Qt::LeftButton);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)),
                                  Qt::LeftButton);
                pressed = true;
            });
        LogFont record = MakeRecordWithOddFields();
        const LogFont original = record;
        const int result = CFontPickerDlg::Browse(&record, 4, 40);
        ASSERT_TRUE(pressed) << button;
        // Converted to std::string so that the text is compared and not the two pointers.
        if (std::string(button) == "okButton")
        {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(record.weight, 700);
        }
        else
        {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(std::memcmp(&record, &original, sizeof record), 0);
        }
    }
    // No clicks are queued for this call, so a null record must return 0 without opening a dialog
    // that nobody would close.
    EXPECT_EQ(CFontPickerDlg::Browse(nullptr, 4, 40), 0);
}
