// The Font & Colors and the Sounds dialogs.
#include "CColorsDlg.h"
#include "CSoundsDlg.h"

#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "HelpContexts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The cast is unchecked, so a CScriptedPrompter must already be the current prompter when the
// fixtures' SetUp runs.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Background, expired and updating chosen so that none is black like the
// outline.
const std::uint32_t startColors[5] = {0, 1, 0x00302010, 0x00C0C0C0, 0x00606060};

// Tests call this both to fill a dialog and to build the expected record, so two calls have to
// give byte-for-byte equal results for SameFont to hold.
LogFont StartFont()
{
    LogFont font;
    font.height = -13;
    font.weight = 400;
    std::strcpy(font.faceName, "Liberation Sans");
    return font;
}

// Compares the whole record, including the bytes behind the face name's terminator. Expected
// records are therefore built from StartFont() by the same steps the dialog's copy went through.
bool SameFont(const LogFont& a, const LogFont& b)
{
    return std::memcmp(&a, &b, sizeof(LogFont)) == 0;
}

// Returns a vector so that EXPECT_EQ compares all five values at once and prints them on failure.
// Index 0 is the short time channel, 1 the long time channel, and swatch n sits at 2 + n.
std::vector<std::uint32_t> ColorsOf(const CColorsDlg& dialog)
{
    std::uint32_t colors[5] = {};
    dialog.GetColors(colors);
    return std::vector<std::uint32_t>(std::begin(colors), std::end(colors));
}

// 0x00BBGGRR of a pixel.
std::uint32_t ColorRefAt(const QImage& image, QPoint at)
{
    // QRgb keeps red in the high colour byte, the reverse of the order wanted here. Red 0xF0,
    // green 0xA0 and blue 0x30 give 0xF0 | 0xA000 | 0x300000 = 0x0030A0F0. Alpha is dropped, so
    // the top byte is 0 and the result compares directly with the dialog's colours.
    const QRgb rgb = image.pixel(at);
    return static_cast<std::uint32_t>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

// The swatch of the grabbed dialog: every pixel of its border black, every
// pixel inside it the colour.
void ExpectSwatch(const QImage& image, const QRect& swatch, std::uint32_t color, const char* what)
{
    // Below 3 pixels there is no inside, and the colour check would pass without looking at a
    // pixel. A failing ASSERT leaves this helper only; the calling test goes on.
    ASSERT_GE(swatch.width(), 3) << what;
    // Wrong pixels are counted and checked after the loop, so a bad swatch gives one failure for
    // the border and one for the inside instead of one per pixel.
    int wrongBorder = 0;
    int wrongInside = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = swatch.top(); y <= swatch.bottom(); ++y)
        for (int x = swatch.left(); x <= swatch.right(); ++x)
        {
            const bool border = x == swatch.left() || x == swatch.right() || y == swatch.top() ||
                                y == swatch.bottom();
            const std::uint32_t pixel = ColorRefAt(image, QPoint(x, y));
            if (border && pixel != 0)
                ++wrongBorder;
            if (!border && pixel != color)
                ++wrongInside;
        }
    EXPECT_EQ(wrongBorder, 0) << what;
    EXPECT_EQ(wrongInside, 0) << what;
}

// Collects the areas the widget is asked to paint.
class PaintWatch : public QObject
{
public:
    // Installing a filter does not pass ownership. Declare the watch after the dialog, so that it
    // goes first; QObject's destructor then takes it off the widget.
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }

    // QRegion::contains with a rectangle is true as soon as the two overlap. This tells that the
    // area was touched by a paint event, not that all of it was covered.
    bool Painted(const QRect& area) const { return m_painted.contains(area); }
    void Clear() { m_painted = QRegion(); }

    // Watches without interfering: the base class returns false, so the event still reaches the
    // widget and the painting takes place.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    // Union of the regions of the paint events seen since construction or the last Clear().
    QRegion m_painted;
};

class ColorsDlgTest : public ::testing::Test
{
protected:
    // The prompter outlives a single test. Clearing it here makes a later check that Texts() is
    // empty speak for the running test alone.
    void SetUp() override { Prompter().Clear(); }

    // A click on the button's circle: a radio button takes clicks on its
    // circle and its text only.
    static void ClickRadio(QRadioButton* button)
    {
        // The style works out the circle from the button's current size and state, so call this
        // after show(), when the layout has placed the button. The resulting centre is in the
        // button's own coordinates, as mouseClick expects.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect circle =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, circle.center());
    }

    // As a fixture member it is built before SetUp and destroyed after the test body, so it
    // outlives the dialogs made in the test.
    CTempHome m_home;
};

class SoundsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { Prompter().Clear(); }

    // Replaces a field's text as typing over a selection does (QTest types
    // ASCII only).
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        // insert() first deletes the selection, so an empty text empties the field.
        // OkGivesBackEmptiedFieldsAsEmptyPaths relies on that.
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
    }

    CTempHome m_home;
};
} // namespace

TEST_F(ColorsDlgTest, ShowsItsTexts)
{
    // The dialog is never shown here: titles, captions and the default flag can be read without a
    // layout.
    CColorsDlg dialog(StartFont(), startColors);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Colors"));
    QStringList boxes;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        boxes << box->title();
    // Sorted so that the order in which the dialog creates its boxes does not matter.
    boxes.sort();
    EXPECT_EQ(boxes,
              (QStringList{QStringLiteral("Long Time Color"), QStringLiteral("Short Time Color")}));
    const QString channels[] = {QStringLiteral("Red"), QStringLiteral("Green"),
                                QStringLiteral("Blue")};
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(dialog.ShortButton(index)->text(), channels[index]);
        EXPECT_EQ(dialog.LongButton(index)->text(), channels[index]);
    }
    // text() returns the caption with its ampersand, so the mnemonic letter is checked along with
    // the words.
    EXPECT_EQ(dialog.ColorButton(CColorsDlg::BackgroundSwatch)->text(),
              QStringLiteral("&Background..."));
    EXPECT_EQ(dialog.ColorButton(CColorsDlg::ExpiredSwatch)->text(), QStringLiteral("&Expired..."));
    EXPECT_EQ(dialog.ColorButton(CColorsDlg::UpdatingSwatch)->text(),
              QStringLiteral("&Updating..."));
    EXPECT_EQ(dialog.FontButton()->text(), QStringLiteral("&Font..."));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.HelpButton()->text(), QStringLiteral("&Help..."));
    EXPECT_TRUE(dialog.OkButton()->isDefault());
}

// Each pair goes through a fresh dialog that is accepted without touching a radio button, so what
// comes back is what the constructor was given.
TEST_F(ColorsDlgTest, RadioGroupsShowTheStoredIndicesAndOkGivesThemBack)
{
    // An index outside 0-2 (a damaged setting) checks nothing and, left
    // alone, comes back as it was.
    const struct
    {
        std::uint32_t shortIndex;
        std::uint32_t longIndex;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {0, 0}, {3, 1}, {2, 0xFFFFFFFF}, {7, 255}};
    for (const auto& c : cases)
    {
        std::uint32_t colors[5] = {c.shortIndex, c.longIndex, 0x00302010, 0x00C0C0C0, 0x00606060};
        CColorsDlg dialog(StartFont(), colors);
        dialog.show();
        for (int index = 0; index < 3; ++index)
        {
            // The button number is cast to unsigned to match the stored index. For {2, 0xFFFFFFFF}
            // the third short button is checked, while no long button matches and all three must
            // be off.
            EXPECT_EQ(dialog.ShortButton(index)->isChecked(), c.shortIndex == std::uint32_t(index))
                << c.shortIndex << " " << index;
            EXPECT_EQ(dialog.LongButton(index)->isChecked(), c.longIndex == std::uint32_t(index))
                << c.longIndex << " " << index;
        }
        // The dialog is open through show(), not exec(), so the click returns here and the result
        // can be read at once.
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(ColorsOf(dialog),
                  std::vector<std::uint32_t>(std::begin(colors), std::end(colors)))
            << c.shortIndex << " " << c.longIndex;
    }
}

// The cases cover moving both choices, clicking a button that is already checked (long 1 in the
// second case), and choosing from a group where nothing was checked (9 and 5).
TEST_F(ColorsDlgTest, ClickedChannelsAreReturnedAfterOk)
{
    const struct
    {
        std::uint32_t storedShort;
        std::uint32_t storedLong;
        int clickShort;
        int clickLong;
    } cases[] = {{0, 1, 2, 0}, {0, 1, 1, 1}, {2, 2, 0, 2}, {9, 5, 1, 2}};
    for (const auto& c : cases)
    {
        std::uint32_t colors[5] = {c.storedShort, c.storedLong, 0x00302010, 0x00C0C0C0, 0x00606060};
        CColorsDlg dialog(StartFont(), colors);
        dialog.show();
        ClickRadio(dialog.ShortButton(c.clickShort));
        ClickRadio(dialog.LongButton(c.clickLong));
        // Looks at all six buttons after both clicks: a click must uncheck its neighbours and
        // leave the other group alone. With clicks 2 and 0, only Blue is on in the short group and
        // only Red in the long one.
        for (int index = 0; index < 3; ++index)
        {
            EXPECT_EQ(dialog.ShortButton(index)->isChecked(), index == c.clickShort);
            EXPECT_EQ(dialog.LongButton(index)->isChecked(), index == c.clickLong);
        }
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        const std::vector<std::uint32_t> expected = {std::uint32_t(c.clickShort),
                                                     std::uint32_t(c.clickLong), 0x00302010,
                                                     0x00C0C0C0, 0x00606060};
        EXPECT_EQ(ColorsOf(dialog), expected) << c.clickShort << " " << c.clickLong;
    }
}

TEST_F(ColorsDlgTest, SwatchesAreSquaresAsHighAsTheirButtonsRightBesideThem)
{
    CColorsDlg dialog(StartFont(), startColors);
    dialog.show();
    for (int which = 0; which < CColorsDlg::swatchCount; ++which)
    {
        // geometry() is relative to the button's parent while the swatch is in dialog coordinates.
        // Comparing them works as long as the buttons are placed directly in the dialog.
        const QRect button = dialog.ColorButton(which)->geometry();
        const QRect swatch = dialog.SwatchRect(which);
        // right() is the last column of the button, so + 1 is the first one after it: a button at
        // 10 that is 80 wide ends at 89 and its swatch starts at 90.
        EXPECT_EQ(swatch.left(), button.right() + 1) << which;
        EXPECT_EQ(swatch.top(), button.top()) << which;
        EXPECT_EQ(swatch.height(), button.height()) << which;
        EXPECT_EQ(swatch.width(), swatch.height()) << which;
        EXPECT_TRUE(dialog.rect().contains(swatch)) << which;
        // No widget covers the painted square.
        for (const QPoint& at : {swatch.topLeft(), swatch.center(), swatch.bottomRight()})
            EXPECT_EQ(dialog.childAt(at), nullptr) << which;
    }
    const QImage image = dialog.grab().toImage();
    for (int which = 0; which < CColorsDlg::swatchCount; ++which)
        ExpectSwatch(image, dialog.SwatchRect(which), startColors[2 + which], "as given");
}

// Two picks are made in one dialog. The first shows that the colour is taken and painted, the
// second that the picker is offered the new colour and that the last pick wins.
TEST_F(ColorsDlgTest, PickedColourIsReturnedAndItsSwatchRepainted)
{
    const struct
    {
        // The pure red and pure blue cases would come out exchanged if the dialog mixed up the
        // byte order of 0x00BBGGRR.
        int which;
        std::uint32_t picked;
        std::uint32_t picked2;
    } cases[] = {{CColorsDlg::BackgroundSwatch, 0x0030A0F0, 0x00FFFFFF},
                 {CColorsDlg::ExpiredSwatch, 0x000000FF, 0x00FF0000},
                 {CColorsDlg::UpdatingSwatch, 0x0000FF00, 0x00010203}};
    for (const auto& c : cases)
    {
        CColorsDlg dialog(StartFont(), startColors);
        std::vector<std::uint32_t> offered;
        std::vector<std::uint32_t> answers = {c.picked, c.picked2};
        dialog.SetColorPicker(
            [&](std::uint32_t* color)
            {
                // The offered colour is recorded before it is overwritten. The push also selects
                // the answer: after the first call the size is 1, giving answers[0], after the
                // second answers[1]. There are two answers, so the picker may be called twice at
                // most.
                offered.push_back(*color);
                *color = answers[offered.size() - 1];
                // Nonzero tells the dialog that the colour was accepted; 0 stands for a cancelled
                // picker.
                return 1;
            });
        dialog.show();
        PaintWatch paints(dialog);
        // Delivers the paint events caused by show(). Clearing afterwards leaves only those that
        // follow the click.
        QCoreApplication::processEvents();
        paints.Clear();

        QTest::mouseClick(dialog.ColorButton(c.which), Qt::LeftButton);
        EXPECT_EQ(dialog.CurrentColor(c.which), c.picked);
        // The window itself repaints the swatch, not only a fresh grab.
        QCoreApplication::processEvents();
        EXPECT_TRUE(paints.Painted(dialog.SwatchRect(c.which))) << c.which;
        // Must stay below the check of the watch: grab() makes the dialog paint too, and those
        // events would also pass through the filter.
        QImage image = dialog.grab().toImage();
        ExpectSwatch(image, dialog.SwatchRect(c.which), c.picked, "first pick");
        // The other swatches stay as they were.
        for (int other = 0; other < CColorsDlg::swatchCount; ++other)
            if (other != c.which)
                ExpectSwatch(image, dialog.SwatchRect(other), startColors[2 + other], "other");

        // The picker opens on the colour picked last.
        QTest::mouseClick(dialog.ColorButton(c.which), Qt::LeftButton);
        ExpectSwatch(dialog.grab().toImage(), dialog.SwatchRect(c.which), c.picked2, "second pick");
        // For the background the picker must have seen 0x00302010, then 0x0030A0F0. The second
        // answer is never offered, because there is no third click.
        EXPECT_EQ(offered, (std::vector<std::uint32_t>{startColors[2 + c.which], c.picked}));

        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        std::vector<std::uint32_t> expected(std::begin(startColors), std::end(startColors));
        expected[2 + c.which] = c.picked2;
        EXPECT_EQ(ColorsOf(dialog), expected) << c.which;
        // Picking colours must not disturb the font record.
        EXPECT_TRUE(SameFont(dialog.GetFont(), StartFont()));
    }
}

TEST_F(ColorsDlgTest, CancelledColourPickerLeavesColourAndSwatch)
{
    for (int which = 0; which < CColorsDlg::swatchCount; ++which)
    {
        CColorsDlg dialog(StartFont(), startColors);
        int calls = 0;
        dialog.SetColorPicker(
            [&](std::uint32_t* color)
            {
                ++calls;
                *color = 0x00123456; // whatever a cancelled picker leaves, it is not taken
                return 0;
            });
        dialog.show();
        const QRect swatch = dialog.SwatchRect(which);
        // Only the swatch is cut out and compared, since the click may change how the rest of the
        // dialog looks, for example by moving the focus.
        const QImage before = dialog.grab().toImage().copy(swatch);
        QTest::mouseClick(dialog.ColorButton(which), Qt::LeftButton);
        // Without a call to the picker, the unchanged colour below would prove nothing.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(dialog.CurrentColor(which), startColors[2 + which]);
        EXPECT_EQ(dialog.grab().toImage().copy(swatch), before) << which;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(ColorsOf(dialog),
                  std::vector<std::uint32_t>(std::begin(startColors), std::end(startColors)));
    }
}

// Three clicks are answered with accept, cancel, accept. The height goes from -13 to -16, the
// cancelled call's -19 is dropped, and the third call starts from -16 again and ends at -19.
TEST_F(ColorsDlgTest, FontPickerGetsTheRecordAndSizes4To40AndItsChoiceIsKept)
{
    CColorsDlg dialog(StartFont(), startColors);
    struct Call
    {
        // A copy, because the picker changes the dialog's record right after storing it here.
        LogFont font;
        int smallest;
        int largest;
    };
    std::vector<Call> calls;
    // Captured by reference, so changing it between clicks changes what the same picker returns.
    int answer = 1;
    dialog.SetFontPicker(
        [&](LogFont* font, int smallest, int largest)
        {
            calls.push_back({*font, smallest, largest});
            // A cancelled picker may have changed the record: that is not taken.
            font->height -= 3;
            font->weight = 700;
            std::strcpy(font->faceName, "Liberation Serif");
            return answer;
        });
    dialog.show();

    QTest::mouseClick(dialog.FontButton(), Qt::LeftButton);
    answer = 0;
    QTest::mouseClick(dialog.FontButton(), Qt::LeftButton);
    answer = 1;
    QTest::mouseClick(dialog.FontButton(), Qt::LeftButton);

    // An ASSERT, because the lines below index the three calls.
    ASSERT_EQ(calls.size(), 3u);
    LogFont once = StartFont();
    once.height = -16;
    once.weight = 700;
    std::strcpy(once.faceName, "Liberation Serif");
    EXPECT_TRUE(SameFont(calls[0].font, StartFont()));
    EXPECT_TRUE(SameFont(calls[1].font, once));
    EXPECT_TRUE(SameFont(calls[2].font, once)); // the cancelled pick changed nothing
    for (const Call& call : calls)
    {
        EXPECT_EQ(call.smallest, 4);
        EXPECT_EQ(call.largest, 40);
    }
    // Nothing is handed back before OK.
    EXPECT_TRUE(SameFont(dialog.GetFont(), StartFont()));

    // OK is what makes the picked font visible through GetFont().
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    LogFont twice = once;
    twice.height = -19;
    EXPECT_TRUE(SameFont(dialog.GetFont(), twice));
    EXPECT_STREQ(dialog.GetFont().faceName, "Liberation Serif");
}

// Every value is changed first, so anything that slipped through on dismissal would show. The
// three ways out must then all give back the constructor's colours and font.
TEST_F(ColorsDlgTest, DismissedDialogGivesBackWhatItWasFilledWith)
{
    const struct
    {
        const char* what;
        // The Escape case sends its key to a radio button, which does not use it; the event climbs
        // to the dialog, and QDialog rejects on it.
        std::function<void(CColorsDlg&)> dismiss;
    } cases[] = {
        {"Cancel", [](CColorsDlg& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](CColorsDlg& d) { QTest::keyClick(d.ShortButton(0), Qt::Key_Escape); }},
        {"close box", [](CColorsDlg& d) { d.close(); }},
    };
    for (const auto& c : cases)
    {
        CColorsDlg dialog(StartFont(), startColors);
        dialog.SetColorPicker(
            [](std::uint32_t* color)
            {
                *color = 0x00FFFFFF;
                return 1;
            });
        dialog.SetFontPicker(
            [](LogFont* font, int, int)
            {
                font->height = -30;
                return 1;
            });
        dialog.show();
        // Start values are short 0 and long 1, so both of these clicks select something new.
        ClickRadio(dialog.ShortButton(2));
        ClickRadio(dialog.LongButton(0));
        for (int which = 0; which < CColorsDlg::swatchCount; ++which)
            QTest::mouseClick(dialog.ColorButton(which), Qt::LeftButton);
        QTest::mouseClick(dialog.FontButton(), Qt::LeftButton);

        c.dismiss(dialog);
        // Rejected is also the result of a dialog that was never closed, so the visibility check
        // is what shows that the dismissal worked.
        EXPECT_FALSE(dialog.isVisible()) << c.what;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what;
        EXPECT_EQ(ColorsOf(dialog),
                  std::vector<std::uint32_t>(std::begin(startColors), std::end(startColors)))
            << c.what;
        EXPECT_TRUE(SameFont(dialog.GetFont(), StartFont())) << c.what;
    }
}

TEST_F(ColorsDlgTest, HelpButtonAndF1AskForTheDialogsTopic)
{
    CColorsDlg dialog(StartFont(), startColors);
    std::vector<int> contexts;
    dialog.SetHelpHandler([&](int context) { contexts.push_back(context); });
    dialog.show();
    QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
    // The key goes to a child control, not to the dialog, so F1 is tested the way a user with the
    // focus in a group would press it.
    QTest::keyClick(dialog.ShortButton(1), Qt::Key_F1);
    EXPECT_EQ(contexts,
              (std::vector<int>{WindowHelpContext(IDD_COLORS), WindowHelpContext(IDD_COLORS)}));
    // Asking for help must neither close the dialog nor bring up a prompt; the prompter's empty
    // text list below checks the latter.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(HelpTopicOf(contexts.front()), QStringLiteral("colors.html"));
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(SoundsDlgTest, ShowsItsTextsAndTheThreePaths)
{
    // Windows-1252 bytes in, shown as text.
    CSoundsDlg dialog("/home/ann/Sounds/caf\xE9.wav", "", "/tmp/exists.wav");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sounds"));
    const QString labels[] = {QStringLiteral("&Successful URL paste:"),
                              QStringLiteral("&Unsuccessful URL paste:"),
                              QStringLiteral("&Existing URL paste:")};
    // Byte 0xE9 is e with acute in Windows-1252 and must appear as U+00E9. The empty path must
    // give an empty field.
    const QString texts[] = {QStringLiteral("/home/ann/Sounds/caf\u00E9.wav"), QString(),
                             QStringLiteral("/tmp/exists.wav")};
    for (int field = 0; field < CSoundsDlg::fieldCount; ++field)
    {
        EXPECT_EQ(dialog.Edit(field)->text(), texts[field]) << field;
        EXPECT_EQ(dialog.BrowseButton(field)->text(), QStringLiteral("...")) << field;
        // The label's mnemonic leads to its field.
        bool found = false;
        // Labels are found by their text, as the dialog is asked for no label directly. The flag
        // makes a missing label fail instead of skipping the buddy check.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == labels[field])
            {
                found = true;
                EXPECT_EQ(label->buddy(), dialog.Edit(field)) << field;
            }
        EXPECT_TRUE(found) << field;
    }
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.HelpButton()->text(), QStringLiteral("&Help..."));
    EXPECT_TRUE(dialog.OkButton()->isDefault());
}

TEST_F(SoundsDlgTest, FieldsAreWideEnoughForATypicalPath)
{
    CSoundsDlg dialog("", "", "");
    // Shown first, so that the layout has given the fields and buttons their real sizes.
    dialog.show();
    const QString path = QStringLiteral("/home/someone/.local/share/sounds/paste-good.wav");
    for (int field = 0; field < CSoundsDlg::fieldCount; ++field)
    {
        QLineEdit* edit = dialog.Edit(field);
        // The text has to fit with more than 12 pixels to spare: in a field 400 wide it must
        // measure less than 388.
        EXPECT_LT(edit->fontMetrics().horizontalAdvance(path), edit->width() - 12) << field;
        // The "..." button sits beside its field, not below it.
        const QRect button = dialog.BrowseButton(field)->geometry();
        // The button starts right of the field and their rows overlap. With a field from 20 to 44,
        // a button from 18 to 46 passes, but one starting at 50, in the next row, fails.
        EXPECT_GT(button.left(), edit->geometry().right()) << field;
        EXPECT_LT(button.top(), edit->geometry().bottom()) << field;
        EXPECT_GT(button.bottom(), edit->geometry().top()) << field;
    }
}

TEST_F(SoundsDlgTest, ChosenPathLandsInItsFieldAndTheOthersKeepWhatWasTyped)
{
    const QString typed[] = {QStringLiteral("typed good.wav"), QStringLiteral("typed bad.wav"),
                             QStringLiteral("typed caf\u00E9.wav")};
    // The same texts as the getters must return them: in Windows-1252, so the accented letter is
    // the single byte 0xE9 and not two bytes of UTF-8.
    const std::string typedBytes[] = {"typed good.wav", "typed bad.wav", "typed caf\xE9.wav"};
    const QString chosen = QStringLiteral("/usr/share/sounds/ding.wav");
    for (int field = 0; field < CSoundsDlg::fieldCount; ++field)
    {
        CSoundsDlg dialog("/old/good.wav", "/old/bad.wav", "/old/exist.wav");
        std::vector<QString> filters;
        dialog.SetFileChooser(
            [&](const QString& filter)
            {
                filters.push_back(filter);
                return chosen;
            });
        dialog.show();
        // All three fields are typed into, also the one to be browsed for, so the chosen path has
        // to replace typed text and not just the path given at the start.
        for (int other = 0; other < CSoundsDlg::fieldCount; ++other)
            TypeInto(dialog.Edit(other), typed[other]);

        QTest::mouseClick(dialog.BrowseButton(field), Qt::LeftButton);
        // Compares the whole list, which also checks that one click opens the chooser exactly
        // once.
        EXPECT_EQ(filters, std::vector<QString>{QStringLiteral("WAV (*.wav);;All Files (*)")});
        for (int other = 0; other < CSoundsDlg::fieldCount; ++other)
            EXPECT_EQ(dialog.Edit(other)->text(), other == field ? chosen : typed[other])
                << field << " " << other;
        // Nothing is handed back before OK.
        EXPECT_EQ(dialog.GetGood(), "/old/good.wav");

        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // In field order, so that an index into the fields also picks the matching getter.
        const std::string results[] = {dialog.GetGood(), dialog.GetBad(), dialog.GetExist()};
        // The chosen path is plain ASCII, so toStdString(), which gives UTF-8, yields the same
        // bytes as Windows-1252.
        for (int other = 0; other < CSoundsDlg::fieldCount; ++other)
            EXPECT_EQ(results[other], other == field ? chosen.toStdString() : typedBytes[other])
                << field << " " << other;
    }
}

TEST_F(SoundsDlgTest, CancelledChooserKeepsTheField)
{
    for (int field = 0; field < CSoundsDlg::fieldCount; ++field)
    {
        CSoundsDlg dialog("/a/good.wav", "/a/bad.wav", "/a/exist.wav");
        int calls = 0;
        dialog.SetFileChooser(
            [&](const QString&)
            {
                ++calls;
                // A null string is the chooser's way of saying that nothing was chosen; the dialog
                // must not put it into the field.
                return QString();
            });
        dialog.show();
        TypeInto(dialog.Edit(field), QStringLiteral("/b/typed.wav"));
        QTest::mouseClick(dialog.BrowseButton(field), Qt::LeftButton);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(dialog.Edit(field)->text(), QStringLiteral("/b/typed.wav")) << field;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        const std::string results[] = {dialog.GetGood(), dialog.GetBad(), dialog.GetExist()};
        const std::string given[] = {"/a/good.wav", "/a/bad.wav", "/a/exist.wav"};
        // The typed path survives the cancelled chooser and is returned on OK, while the two
        // untouched fields give their original paths.
        for (int other = 0; other < CSoundsDlg::fieldCount; ++other)
            EXPECT_EQ(results[other], other == field ? "/b/typed.wav" : given[other]) << field;
    }
}

// An empty text from the user is a real value, unlike an empty answer from the chooser: it
// replaces the old path instead of keeping it.
TEST_F(SoundsDlgTest, OkGivesBackEmptiedFieldsAsEmptyPaths)
{
    CSoundsDlg dialog("/a/good.wav", "/a/bad.wav", "/a/exist.wav");
    dialog.show();
    TypeInto(dialog.Edit(CSoundsDlg::BadField), QString());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.GetGood(), "/a/good.wav");
    EXPECT_EQ(dialog.GetBad(), "");
    EXPECT_EQ(dialog.GetExist(), "/a/exist.wav");
}

// One field is changed through the chooser, one by typing and one left alone, so both ways of
// editing are shown to be discarded.
TEST_F(SoundsDlgTest, DismissedDialogGivesBackWhatItWasFilledWith)
{
    const struct
    {
        const char* what;
        std::function<void(CSoundsDlg&)> dismiss;
    } cases[] = {
        {"Cancel", [](CSoundsDlg& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](CSoundsDlg& d) { QTest::keyClick(d.Edit(0), Qt::Key_Escape); }},
        {"close box", [](CSoundsDlg& d) { d.close(); }},
    };
    for (const auto& c : cases)
    {
        // The middle path holds a non-ASCII byte and must come back as the same single byte; the
        // last is empty and gets a chosen path before the dismissal.
        CSoundsDlg dialog("/a/good.wav", "caf\xE9.wav", "");
        dialog.SetFileChooser([](const QString&) { return QStringLiteral("/chosen.wav"); });
        dialog.show();
        QTest::mouseClick(dialog.BrowseButton(CSoundsDlg::ExistField), Qt::LeftButton);
        TypeInto(dialog.Edit(CSoundsDlg::GoodField), QStringLiteral("/typed.wav"));
        c.dismiss(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.what;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what;
        EXPECT_EQ(dialog.GetGood(), "/a/good.wav") << c.what;
        EXPECT_EQ(dialog.GetBad(), "caf\xE9.wav") << c.what;
        EXPECT_EQ(dialog.GetExist(), "") << c.what;
    }
}

TEST_F(SoundsDlgTest, HelpButtonAndF1AskForTheDialogsTopic)
{
    CSoundsDlg dialog("", "", "");
    std::vector<int> contexts;
    dialog.SetHelpHandler([&](int context) { contexts.push_back(context); });
    dialog.show();
    QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
    // Sent to a text field, which has no use for F1 and lets it climb to the dialog.
    QTest::keyClick(dialog.Edit(CSoundsDlg::BadField), Qt::Key_F1);
    EXPECT_EQ(contexts,
              (std::vector<int>{WindowHelpContext(IDD_SOUNDS), WindowHelpContext(IDD_SOUNDS)}));
    EXPECT_TRUE(dialog.isVisible());
    // Ties the number passed to the handler to the help page it stands for, so a context that
    // leads to another page is noticed too.
    EXPECT_EQ(HelpTopicOf(contexts.front()), QStringLiteral("sounds.html"));
    EXPECT_TRUE(Prompter().Texts().empty());
}
