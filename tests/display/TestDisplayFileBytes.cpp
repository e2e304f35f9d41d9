#include "CArchive.h"
#include "CClock.h"
#include "DisplayTestSupport.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

// The bytes of a small display file spelt out value by value, without the
// archive: what Save writes must be exactly this.
namespace
{
// Little-endian values, texts with a one-byte length, and object tags, laid
// down by hand.
class Bytes
{
public:
    Bytes& I32(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += static_cast<char>((bits >> shift) & 0xFF);
        return *this;
    }
    Bytes& U16(std::uint16_t value)
    {
        m_bytes += static_cast<char>(value & 0xFF);
        m_bytes += static_cast<char>(value >> 8);
        return *this;
    }
    Bytes& U8(std::uint8_t value)
    {
        m_bytes += static_cast<char>(value);
        return *this;
    }
    Bytes& Double(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            m_bytes += static_cast<char>((bits >> shift) & 0xFF);
        return *this;
    }
    Bytes& Text(const std::string& text)
    {
        EXPECT_LT(text.size(), 255u);
        U8(static_cast<std::uint8_t>(text.size()));
        m_bytes += text;
        return *this;
    }
    // Tag 0xFFFF, then the class record: schema, name length, name.
    Bytes& NewClass(const std::string& name, std::uint16_t schema)
    {
        U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size()));
        m_bytes += name;
        return *this;
    }
    // The 60-byte font description.
    Bytes& Font(std::int32_t height, std::int32_t weight, std::uint8_t italic,
                const std::string& face)
    {
        I32(height).I32(0).I32(0).I32(0).I32(weight);
        U8(italic).U8(0).U8(0).U8(0).U8(3).U8(2).U8(1).U8(0x22);
        std::string name = face;
        name.resize(32, '\0');
        m_bytes += name;
        return *this;
    }
    Bytes& Raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The CBar part: schema 2, type, 24-hour, visible, background, bright, dim,
// transparent, use threshold colours, clock offset (the font follows).
void BarPart(Bytes& b, int type, int hours24, int visible, std::uint32_t background,
             std::uint32_t bright, std::uint32_t dim, int transparent, int useThreshold, int offset)
{
    b.I32(2).I32(type).I32(hours24).I32(visible);
    b.I32(static_cast<std::int32_t>(background)).I32(static_cast<std::int32_t>(bright));
    b.I32(static_cast<std::int32_t>(dim));
    b.I32(transparent).I32(useThreshold).I32(offset);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The offset of the first byte where the two differ, for the failure text.
std::size_t FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}
} // namespace

TEST(DisplayFileBytes, SaveWritesEachItemInItsPlace)
{
    FreezeClock();
    RecordingHost host;
    CDisplayMgr manager;
    manager.Initialize(&host, 10);
    manager.SetMode(CW_MODE_STOPWATCH);

    auto* digital = static_cast<CBarTimeDigital*>(manager.AddBar(barTimeDigital));
    ASSERT_NE(digital, nullptr);
    digital->m_b24Hour = 1;
    digital->m_crBackground = 0x000102;
    digital->m_crBright = 0x00FF00;
    digital->m_crDim = 0x003000;
    digital->m_nClockOffset = -3;
    digital->m_bBlinkOnNegative = 1;
    digital->m_bLeadingZeros = 1;
    digital->m_nCharCount = 9;
    digital->m_nFormat = 8;
    digital->m_nDecimalPlaces = 3;
    digital->m_dTaxiRate = 12.5;
    digital->m_nTaxiUnit = 1;
    digital->m_nTicksPerSecond = 100;
    digital->m_nDigitHeight = 40;
    digital->m_nDigitWidth = 24;
    digital->m_crMask = 0x010203;
    digital->m_nBorder = 3;
    digital->m_nSegmentGap = 2;
    digital->m_nSegmentWeight = 4;

    auto* analog = static_cast<CBarTimeAnalog*>(manager.AddBar(barTimeAnalog));
    ASSERT_NE(analog, nullptr);
    analog->m_nFormat = 13;
    analog->m_nCharCount = 8;
    analog->m_nDiameter = 220;
    analog->m_hour = {5, 45, 0x0000FF};
    analog->m_minute = {4, 65, 0x00FF00};
    analog->m_second = {2, 85, 0xFF0000};
    analog->m_bBorder = 0;
    analog->m_bHashmarks = 1;
    analog->m_bNumbers = 0;
    analog->m_bFace = 1;
    analog->m_bDial = 0;
    analog->m_crHashmarks = 0x101010;
    analog->m_crDial = 0x202020;

    auto* fontBar = static_cast<CBarTimeFont*>(manager.AddBar(barTimeFont));
    ASSERT_NE(fontBar, nullptr);
    LogFont digitsFont;
    digitsFont.height = -30;
    digitsFont.weight = 400;
    digitsFont.outPrecision = 3;
    digitsFont.clipPrecision = 2;
    digitsFont.quality = 1;
    digitsFont.pitchAndFamily = 0x22;
    std::strcpy(digitsFont.faceName, "Arial");
    fontBar->SetFont(&digitsFont);
    fontBar->GenerateDigitBitmaps(nullptr);
    fontBar->m_bTaxiMode = 1;
    const int fontCellHeight = fontBar->m_nDigitHeight;
    const int fontCellWidth = fontBar->m_nDigitWidth;

    auto* bitmap = static_cast<CBarTimeBitmap*>(manager.AddBar(barTimeBitmap));
    ASSERT_NE(bitmap, nullptr);
    bitmap->m_strDigitBitmapFile = "digits.bmp";
    bitmap->m_bUseInternalDigitBitmaps = 1;
    bitmap->m_crMask = 0xFF00FF;
    const int bitmapCellHeight = bitmap->m_nDigitHeight;
    const int bitmapCellWidth = bitmap->m_nDigitWidth;

    auto* caption = static_cast<CBarCaption*>(manager.AddBar(barCaption));
    ASSERT_NE(caption, nullptr);
    LogFont font;
    font.height = -20;
    font.weight = 700;
    font.italic = 1;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x22;
    std::strcpy(font.faceName, "Liberation Sans");
    caption->SetFont(&font);
    caption->m_bVisible = 0;
    caption->m_bTransparent = 1;
    caption->m_bUseThresholdColors = 1;
    caption->SetCaptionText("Hello");
    caption->m_nScrollSpeed = 25;
    caption->m_bShowThresholdMessages = 1;
    caption->m_bScrollOneOnly = 0;

    auto* dayDate = static_cast<CBarDayDate*>(manager.AddBar(barDayDate));
    ASSERT_NE(dayDate, nullptr);
    dayDate->m_nDateFormat = 9;
    dayDate->m_nDayFormat = 2;
    dayDate->m_bShowDayOfYear = 1;

    auto* indicators = static_cast<CBarIndicators*>(manager.AddBar(barIndicators));
    ASSERT_NE(indicators, nullptr);
    // Every other flag flipped from its default, so that no two neighbours
    // agree.
    indicators->m_bAmPm = 0;
    indicators->m_bCurrentUser = 1;
    indicators->m_bLap = 0;
    indicators->m_bLog = 1;
    indicators->m_bLogAccount = 0;
    indicators->m_bLogCost = 1;
    indicators->m_bLogTime = 0;
    indicators->m_bTime = 1;
    indicators->m_bTimeLoggedToday = 0;
    indicators->m_bTotalAccountUnbilledLogCost = 1;
    indicators->m_bTotalAccountLogTime = 0;
    indicators->m_bTransparentDim = 1;

    auto* scoreboard = static_cast<CBarScoreboard*>(manager.AddBar(barScoreboard));
    ASSERT_NE(scoreboard, nullptr);
    scoreboard->m_strName = {"Ann", "Bob", "", "Dee"};
    scoreboard->m_nScore = {3, -2, 0, 7};
    scoreboard->m_crColor = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};

    auto* buttons = static_cast<CBarButtons*>(manager.AddBar(barButtons));
    ASSERT_NE(buttons, nullptr);
    buttons->m_crBackground = 0xC0C0C0;
    buttons->SetUsedButtons(
        {CBarButtons::buttonStart, CBarButtons::buttonReset, CBarButtons::buttonClockMode});
    buttons->m_strLogBitmapFile = "log.bmp";
    buttons->m_strModeBitmapFile = "";
    buttons->m_strStopwatchBitmapFile = "watch.bmp";

    auto* message = static_cast<CBarMessage*>(manager.AddBar(barMessage));
    ASSERT_NE(message, nullptr);
    message->SetMessage("Back soon", 0x00FFFF, 0x400000);
    message->m_nLines = 3;

    manager.m_nMinDisplayWidth = 321;
    manager.m_nReserved = 7;
    manager.m_strButtonDownSound = "down.wav";
    manager.m_strButtonUpSound = "up.wav";
    manager.m_bStartOnLap = 1;
    manager.m_hardwareMap.AddInput("usb-pad-1", 2, CHardwareTrigger::actionLap);
    manager.m_nStartStopMode = 1;
    manager.m_strDisplayName = "Test display";

    CBackground& background = manager.GetBackground();
    background.m_crColor = 0x112233;
    background.m_nMode = CBackground::modeStretch;
    background.m_strBitmapPath = "back.bmp";
    background.m_bTransparent = 1;

    auto threshold = std::make_unique<CThreshold>(90.0, 0x00FFFF, 0x003030, 0x000011);
    threshold->SetMessage("Soon", 1);
    threshold->SetSoundPath("beep.wav", 1);
    threshold->SetBlink(1);
    threshold->GetOutputs().AddOutput("led-1", 1, CHardwareTrigger::outputOn);
    // Left as it is: not stored.
    threshold->GetOutputs().AddOutput("led-1", 2, CHardwareTrigger::outputNoChange);
    manager.m_arThresholds.Add(std::move(threshold));

    // The engine's record is the engine's own layout; it stands in its place.
    std::string engineRecord;
    {
        CArchive ar(engineRecord);
        manager.GetClockWorks().Serialize(ar);
        ar.Close();
    }

    // Indexes: classes and objects share one counter from 1.
    Bytes b;
    b.I32(10); // bars

    // 1 CBarTimeDigital (class 1, object 2).
    b.NewClass("CBarTimeDigital", 1);
    BarPart(b, 0, 1, 1, 0x000102, 0x00FF00, 0x003000, 0, 0, -3);
    b.Font(-16, 400, 0, "Arial");
    // CBarTime part: schema, blink on negative, taxi, leading zeros, count,
    // format, decimals, rate, unit, ticks, height, width, mask.
    b.I32(1).I32(1).I32(0).I32(1).I32(9).I32(8).I32(3).Double(12.5).I32(1).I32(100);
    b.I32(40).I32(24).I32(0x010203);
    b.I32(1).I32(3).I32(2).I32(4); // schema, border, gap, weight

    // 2 CBarTimeAnalog (class 3, object 4): the time part, then schema,
    // diameter, the hands' widths and lengths, the five flags, the marks'
    // and dial's colours, the hands' colours.
    b.NewClass("CBarTimeAnalog", 1);
    BarPart(b, 1, 0, 1, 0xFFFFFF, 0, 0x808080, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(1).I32(0).I32(0).I32(0).I32(8).I32(13).I32(2).Double(10.0).I32(0).I32(1000);
    b.I32(0).I32(0).I32(0);
    b.I32(1).I32(220).I32(5).I32(45).I32(4).I32(65).I32(2).I32(85);
    b.I32(0).I32(1).I32(0).I32(1).I32(0); // border, hashmarks, numbers, face, dial
    b.I32(0x101010).I32(0x202020).I32(0x0000FF).I32(0x00FF00).I32(0xFF0000);

    // 3 CBarTimeFont (class 5, object 6): the time part, then its schema.
    b.NewClass("CBarTimeFont", 1);
    BarPart(b, 2, 0, 1, 0, 255, 64, 0, 0, 0);
    b.Font(-30, 400, 0, "Arial");
    b.I32(1).I32(0).I32(1).I32(0).I32(11).I32(11).I32(2).Double(10.0).I32(0).I32(1000);
    b.I32(fontCellHeight).I32(fontCellWidth).I32(0);
    b.I32(1);

    // 4 CBarTimeBitmap (class 7, object 8): the time part, then schema, file,
    // use internal pictures.
    b.NewClass("CBarTimeBitmap", 1);
    BarPart(b, 3, 0, 1, 0, 255, 64, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(1).I32(0).I32(0).I32(0).I32(11).I32(11).I32(2).Double(10.0).I32(0).I32(1000);
    b.I32(bitmapCellHeight).I32(bitmapCellWidth).I32(0xFF00FF);
    b.I32(1).Text("digits.bmp").I32(1);

    // 5 CBarCaption (class 9, object 10), hidden.
    b.NewClass("CBarCaption", 1);
    BarPart(b, 4, 0, 0, 0, 255, 64, 1, 1, 0);
    b.Font(-20, 700, 1, "Liberation Sans");
    b.I32(1).Text("Hello").I32(25).I32(1).I32(0);

    // 6 CBarDayDate (class 11, object 12): schema 2, date format, day format,
    // day of the year.
    b.NewClass("CBarDayDate", 1);
    BarPart(b, 5, 0, 1, 0, 255, 64, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(2).I32(9).I32(2).I32(1);

    // 7 CBarIndicators (class 13, object 14): schema, then am/pm, current
    // user, lap, log, log account, log cost, log time, time, time logged
    // today, unbilled cost, account log time, transparent dim.
    b.NewClass("CBarIndicators", 1);
    BarPart(b, 6, 0, 1, 0, 255, 64, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(1).I32(0).I32(1).I32(0).I32(1).I32(0).I32(1).I32(0).I32(1).I32(0).I32(1).I32(0).I32(1);

    // 8 CBarScoreboard (class 15, object 16).
    b.NewClass("CBarScoreboard", 1);
    BarPart(b, 8, 0, 1, 0, 255, 64, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(2);
    b.Text("Ann").I32(3).I32(0x0000FF);
    b.Text("Bob").I32(-2).I32(0x00FF00);
    b.Text("").I32(0).I32(0xFF0000);
    b.Text("Dee").I32(7).I32(0xFFFFFF);
    b.I32(3).I32(0); // its legacy hardware-map block

    // 9 CBarButtons (class 17, object 18).
    b.NewClass("CBarButtons", 1);
    BarPart(b, 7, 0, 1, 0xC0C0C0, 255, 64, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(1).Text("log.bmp").Text("").Text("watch.bmp");
    b.I32(0).I32(3).I32(4);
    for (int i = 0; i < 8; ++i)
        b.I32(11);

    // 10 CBarMessage (class 19, object 20): schema, message, lines.
    b.NewClass("CBarMessage", 1);
    BarPart(b, 9, 0, 1, 0x400000, 0x00FFFF, 64, 0, 0, 0);
    b.Font(-16, 400, 0, "Arial");
    b.I32(1).Text("Back soon").I32(3);

    // The display's record, schema 5; its input map is an object list
    // (16-bit count) holding one CHardwareTrigger (class 21, object 22).
    b.I32(5).I32(321).I32(7).Text("down.wav").Text("up.wav").I32(1);
    b.U16(1).NewClass("CHardwareTrigger", 1);
    b.I32(1).I32(3).I32(1).I32(2).Text("usb-pad-1");
    b.I32(1).Text("Test display");

    // The background's record.
    b.I32(1).I32(0x112233).I32(2).Text("back.bmp").I32(1);

    b.Raw(engineRecord);

    // The legacy hardware-map block.
    b.I32(3).I32(0);

    // The threshold list: one CThreshold (class 23, object 24) of schema 4,
    // flags background, hi, lo, blink, message and sound; its one stored
    // output refers back to class 21 (object 25).
    b.I32(1).I32(1);
    b.NewClass("CThreshold", 1);
    b.I32(4).I32(0x000011).I32(0x00FFFF).I32(0x003030).Double(90.0);
    b.Text("Soon").Text("beep.wav").I32(1 | 2 | 4 | 8 | 32 | 64);
    b.U16(1).U16(0x8000 + 21);
    b.I32(1).I32(1).I32(0).I32(1).Text("led-1");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("bytes.kdp")).toStdString();
    ASSERT_TRUE(manager.Save(path.c_str()));
    const std::string written = ReadFile(path);
    EXPECT_EQ(written.size(), b.str().size());
    EXPECT_TRUE(written == b.str())
        << "first difference at byte " << FirstDifference(written, b.str());

    // The same bytes read back and written again stay the same.
    CDisplayMgr loaded;
    loaded.Initialize(&host, 10);
    ASSERT_TRUE(loaded.Load(path.c_str()));
    const std::string again = dir.filePath(QStringLiteral("again.kdp")).toStdString();
    ASSERT_TRUE(loaded.Save(again.c_str()));
    EXPECT_TRUE(ReadFile(again) == b.str())
        << "first difference at byte " << FirstDifference(ReadFile(again), b.str());
    CClock::UseSystem();
}
