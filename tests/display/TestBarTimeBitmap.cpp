/*
 * Checks how a clock bar takes its digit pictures from an image strip, and what it shows when the
 * strip cannot be used. The tests write small BMP strips to a temporary folder, hand the path to a
 * bar, and compare its digit images, the painted display and the messages raised. The clock and
 * the prompter are shared by the whole process, so the fixture replaces both before a test and
 * puts them back afterwards. Two tests store a bar and read it again, to show that the path and
 * the choice of pictures survive.
 */
#include "CArchive.h"
#include "CClock.h"
#include "CScriptedPrompter.h"
#include "DisplayTestSupport.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
constexpr std::uint32_t backdrop = 0x00503010;

// A colour of its own for each of the 14 cells.
QColor CellColor(int cell)
{
    // Up to cell 13, which is (231, 83, 79), the parts stay within 0 to 255, and none of the
    // colours is white, so a cell can be told from its corner dot.
    return QColor(10 + cell * 17, 200 - cell * 9, 40 + cell * 3);
}

class DisplayBarTimeBitmapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        FreezeClock();
        AdvanceTickTo(0, 1000);
        manager.Initialize(&host, 10);
        manager.SetMode(CW_MODE_COUNTDOWN);
        manager.GetBackground().m_crColor = backdrop;
        // That is 13512.5 seconds; the tests expect the text 03:45:12, with the half second
        // dropped.
        SetCountdownLeft(manager, 3 * 3600 + 45 * 60 + 12.5);
        m_previousPrompter = CPrompter::Current();
        CPrompter::Install(prompter);
    }
    void TearDown() override
    {
        CPrompter::Install(m_previousPrompter);
        CClock::UseSystem();
    }

    // A strip of 14 cells, each filled with its colour, with a white dot at
    // its top-left corner and an extra column that belongs to no cell.
    std::string MakeStrip(int cellWidth, int height, const char* name)
    {
        // The 3 extra columns are too few to widen a cell: with 20-pixel cells the strip is 283
        // wide, and 283 / 14 is still 20.
        QImage strip(cellWidth * 14 + 3, height, QImage::Format_RGB32);
        strip.fill(Qt::white);
        for (int cell = 0; cell < 14; ++cell)
        {
            QPainter p(&strip);
            p.fillRect(cell * cellWidth, 0, cellWidth, height, CellColor(cell));
            p.fillRect(cell * cellWidth, 0, 1, 1, Qt::white);
        }
        const QString path = folder.filePath(QString::fromUtf8(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a string.
        EXPECT_TRUE(strip.save(path, "BMP"));
        return path.toStdString();
    }

    CBarTimeBitmap* AddBitmapBar(const std::string& file, int useInternal,
                                 CDisplayMgr* owner = nullptr)
    {
        // The path and the choice are set before Initialize, and callers expect the digit images
        // and any message as soon as this returns. The display manager then owns the bar, so the
        // returned pointer is good until DeleteBar or the manager's end.
        auto bar = std::make_unique<CBarTimeBitmap>();
        bar->m_strDigitBitmapFile = file;
        bar->m_bUseInternalDigitBitmaps = useInternal;
        CDisplayMgr* target = owner != nullptr ? owner : &manager;
        bar->Initialize(target);
        return static_cast<CBarTimeBitmap*>(target->AppendBar(std::move(bar)));
    }

    QImage Show(const char* name) { return UpdateAndPaint(manager, name); }

    QTemporaryDir folder;
    std::shared_ptr<CScriptedPrompter> prompter = std::make_shared<CScriptedPrompter>();
    std::shared_ptr<CPrompter> m_previousPrompter;
    RecordingHost host;
    // Declared after host, and so destroyed before it, because it is initialised with a pointer to
    // host.
    RecordingDisplayMgr manager;
};
} // namespace

TEST_F(DisplayBarTimeBitmapTest, BuiltInPicturesWhenAskedForOrWithoutAFile)
{
    const std::string strip = MakeStrip(20, 30, "strip.bmp");
    // Two ways to the built-in pictures: no file at all, and a usable file overruled by the flag.
    // The file's cells are 20 by 30, so 24 by 41 shows that it was not used.
    for (const auto& [file, internal] : {std::pair<std::string, int>{"", 0}, {strip, 1}})
    {
        CBarTimeBitmap* bar = AddBitmapBar(file, internal);
        EXPECT_EQ(bar->m_nDigitWidth, 24);
        EXPECT_EQ(bar->m_nDigitHeight, 41);
        EXPECT_EQ(bar->GetSize(nullptr), QSize(10 * 24, 41));
        // Seven segments: '8' lights more of them than '1', the blank none.
        const QRgb lit = bar->GetDigitImage(8).pixel(12, 5);
        const auto litPixels = [&](int i)
        {
            const QImage& image = bar->GetDigitImage(i);
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == lit ? 1 : 0;
            return count;
        };
        EXPECT_GT(litPixels(8), 2 * litPixels(1));
        EXPECT_EQ(litPixels(CBarTime::imageBlank), 0);
        EXPECT_GT(litPixels(CBarTime::imageMinus), 0);
        EXPECT_GT(litPixels(CBarTime::imageColon), litPixels(CBarTime::imagePoint));
        manager.DeleteBar(bar);
    }
    EXPECT_TRUE(prompter->Texts().empty());

    AddBitmapBar("", 1);
    Show("lotwick-bitmap-builtin.png");
}

TEST_F(DisplayBarTimeBitmapTest, FileCutIntoFourteenCells)
{
    const std::string strip = MakeStrip(20, 30, "strip.bmp");
    CBarTimeBitmap* bar = AddBitmapBar(strip, 0);
    EXPECT_TRUE(prompter->Texts().empty());
    EXPECT_EQ(bar->m_nDigitWidth, 20);
    EXPECT_EQ(bar->m_nDigitHeight, 30);
    // (1, 0) lies right beside the dot and (19, 29) is the cell's last pixel, so a cut that is off
    // by one column would be noticed.
    for (int cell = 0; cell < 14; ++cell)
    {
        const QImage& image = bar->GetDigitImage(cell);
        ASSERT_EQ(image.size(), QSize(20, 30)) << cell;
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << cell;
        EXPECT_EQ(image.pixelColor(1, 0), CellColor(cell)) << cell;
        EXPECT_EQ(image.pixelColor(19, 29), CellColor(cell)) << cell;
    }
    const QImage shown = Show("lotwick-bitmap-file.png");
    EXPECT_EQ(bar->GetText(), "  03:45:12");
    // The '3' occurs once in the text and its cell has 600 pixels, 599 without the dot, so more
    // than 590 means that it was painted at its own size.
    EXPECT_GT(CountPixels(shown, PixelRef(bar->GetDigitImage(3), 5, 5)), 20 * 30 - 10);
}

TEST_F(DisplayBarTimeBitmapTest, CellsLimitedToTheProfilesDigitSize)
{
    CDisplayMgr small;
    small.Initialize(&host, 0); // digits at most 37 wide and 50 high
    const std::string strip = MakeStrip(60, 70, "large.bmp");
    CBarTimeBitmap* bar = AddBitmapBar(strip, 0, &small);
    EXPECT_EQ(bar->m_nDigitWidth, 37);
    EXPECT_EQ(bar->m_nDigitHeight, 50);
    for (int cell = 0; cell < 14; ++cell)
    {
        // The top-left part of each cell, not a scaled copy.
        const QImage& image = bar->GetDigitImage(cell);
        ASSERT_EQ(image.size(), QSize(37, 50));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << cell;
        EXPECT_EQ(image.pixelColor(36, 49), CellColor(cell)) << cell;
    }
}

TEST_F(DisplayBarTimeBitmapTest, UnreadableFileFallsBackToTheBuiltInPictures)
{
    const QString narrow = folder.filePath(QStringLiteral("narrow.bmp"));
    // Thirteen columns cannot give 14 cells even one pixel each: 13 / 14 is 0.
    QImage tooNarrow(13, 20, QImage::Format_RGB32);
    tooNarrow.fill(Qt::red);
    ASSERT_TRUE(tooNarrow.save(narrow, "BMP"));
    const QString text = folder.filePath(QStringLiteral("text.bmp"));
    {
        // The inner block closes the file, so that its text is on disk before a bar tries to load
        // it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    for (const std::string& file : {folder.filePath(QStringLiteral("missing.bmp")).toStdString(),
                                    narrow.toStdString(), text.toStdString()})
    {
        prompter->Clear();
        CBarTimeBitmap* bar = AddBitmapBar(file, 0);
        ASSERT_EQ(prompter->Texts().size(), 1u) << file;
        EXPECT_EQ(prompter->Texts()[0],
                  "Unable to load digit bitmaps from " + file + ", using default digit bitmaps.");
        // The user's choice stays as stored: the file may be back next time.
        EXPECT_EQ(bar->m_bUseInternalDigitBitmaps, 0);
        EXPECT_EQ(bar->m_strDigitBitmapFile, file) << "the path stays for the page";
        EXPECT_EQ(bar->GetDigitImage(0).size(), QSize(24, 41));
        // Threshold changes make the images again without asking again.
        bar->GenerateDigitBitmaps(nullptr);
        EXPECT_EQ(prompter->Texts().size(), 1u);
        manager.DeleteBar(bar);
    }
}

TEST_F(DisplayBarTimeBitmapTest, MaskColourIsSeeThroughWhenTransparent)
{
    const std::string strip = MakeStrip(20, 30, "strip.bmp");
    // Built by hand, since AddBitmapBar would call Initialize before the transparency and the mask
    // colour are set.
    auto bar = std::make_unique<CBarTimeBitmap>();
    bar->m_strDigitBitmapFile = strip;
    bar->m_bUseInternalDigitBitmaps = 0;
    bar->m_bTransparent = 1;
    bar->m_crMask = 0xFFFFFF; // the white corner dots
    bar->Initialize(&manager);
    CBarTimeBitmap* shown = static_cast<CBarTimeBitmap*>(manager.AppendBar(std::move(bar)));
    EXPECT_FALSE(shown->GetDigitMask(0).isNull());
    const QImage image = Show("lotwick-bitmap-transparent.png");
    EXPECT_EQ(CountPixels(image, Colors::white), 0);
    // One cell: the corner shows the display, the rest the cell's colour.
    ASSERT_EQ(shown->GetText(), "  03:45:12");
    // The ten cells of 20 pixels are centred in the picture. The '3' is at index 3 of the text,
    // after two blanks and the '0', so its cell starts 60 pixels further right.
    const int left = (image.width() - 10 * 20) / 2;
    EXPECT_EQ(PixelRef(image, left + 20 * 3, 0), backdrop) << "the '3' cell's corner";
    EXPECT_EQ(image.pixelColor(left + 20 * 3 + 1, 0), CellColor(3));

    // Opaque, the same file paints its white corners.
    shown->m_bTransparent = 0;
    shown->GenerateDigitBitmaps(nullptr);
    EXPECT_GT(CountPixels(Show("lotwick-bitmap-opaque.png"), Colors::white), 0);
}

TEST(DisplayBarArchive, BitmapTimeParts)
{
    CBarTimeBitmap bar;
    bar.m_strDigitBitmapFile = "/home/user/digits.bmp";
    bar.m_bUseInternalDigitBitmaps = 0;
    bar.m_crMask = 0x00FF00;
    bar.m_nCharCount = 12;
    const std::string bytes = StoreBarObject(bar);
    std::string tail;
    {
        CArchive ar(tail);
        // Starts at the character count; height 41 is stored before width 24, then the mask
        // colour.
        ar << std::int32_t{12} << std::int32_t{11} << std::int32_t{2} << 10.0 << std::int32_t{0}
           << std::int32_t{1000} << std::int32_t{41} << std::int32_t{24} << std::uint32_t{0x00FF00};
        ar << std::int32_t{1} << std::string("/home/user/digits.bmp") << std::int32_t{0};
        ar.Close();
    }
    ASSERT_GE(bytes.size(), tail.size());
    // Just the end is compared here, because other parts of the object come before it. The round
    // trip below covers all the bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    const std::unique_ptr<CBar> read = LoadBarObject(bytes);
    auto* time = dynamic_cast<CBarTimeBitmap*>(read.get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->m_strDigitBitmapFile, "/home/user/digits.bmp");
    EXPECT_EQ(time->m_bUseInternalDigitBitmaps, 0);
    EXPECT_EQ(time->m_crMask, 0x00FF00u);
    EXPECT_EQ(time->m_nCharCount, 12);
    EXPECT_EQ(StoreBarObject(*time), bytes) << "written again, byte for byte";
}

// A file missing for a while (an unmounted disk) costs nothing of the bar's
// settings: once it is back, the bar draws its pictures again.
TEST_F(DisplayBarTimeBitmapTest, MissingFileThatComesBackIsUsedAgain)
{
    const std::string path = folder.filePath(QStringLiteral("later.bmp")).toStdString();
    CBarTimeBitmap* bar = AddBitmapBar(path, 0);
    EXPECT_EQ(prompter->Texts().size(), 1u);
    EXPECT_EQ(bar->GetDigitImage(0).size(), QSize(24, 41));
    std::string stored;
    {
        // Stored while the bar shows the built-in pictures, to prove that the fallback does not
        // get into the saved settings.
        CArchive ar(stored);
        manager.WriteDisplay(ar);
        ar.Close();
    }

    // The same folder and name as before, so the stored path now leads to a real strip.
    MakeStrip(20, 30, "later.bmp");
    RecordingDisplayMgr reopened;
    reopened.Initialize(&host, 10);
    CArchive in{std::string_view(stored)};
    reopened.ReadDisplay(in);
    auto* again = dynamic_cast<CBarTimeBitmap*>(reopened.GetBar(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_bUseInternalDigitBitmaps, 0);
    EXPECT_EQ(again->m_strDigitBitmapFile, path);
    EXPECT_EQ(again->GetDigitImage(0).size(), QSize(20, 30));
    EXPECT_EQ(again->GetDigitImage(3).pixelColor(1, 0), CellColor(3));
}
