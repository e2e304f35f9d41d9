#include "DateTime.h"
#include "Fixtures.h"

#include <cctype>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>

namespace
{

struct Ymdhms
{
    int year, month, day, hour, minute, second;
};

// Parses a copy that ends exactly where the text ends, with no terminator,
// so that the sanitizer catches any read past the end.
DateTime ParseExact(std::string_view text)
{
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.data(), text.size());
    DateTime dt;
    dt.SetStatus(DateTime::null);
    const bool ok = dt.ParseDateTime(std::string_view(copy.get(), text.size()));
    EXPECT_EQ(ok, dt.IsValid()) << text;
    return dt;
}

void ExpectParsed(std::string_view text, const Ymdhms& t)
{
    SCOPED_TRACE("\"" + std::string(text) + "\"");
    const DateTime dt = ParseExact(text);
    ASSERT_EQ(dt.GetStatus(), DateTime::valid);
    EXPECT_EQ(dt.GetYear(), t.year);
    EXPECT_EQ(dt.GetMonth(), t.month);
    EXPECT_EQ(dt.GetDay(), t.day);
    EXPECT_EQ(dt.GetHour(), t.hour);
    EXPECT_EQ(dt.GetMinute(), t.minute);
    EXPECT_EQ(dt.GetSecond(), t.second);
}

void ExpectRejected(std::string_view text)
{
    EXPECT_EQ(ParseExact(text).GetStatus(), DateTime::invalid) << "\"" << text << "\"";
}

// Every test leaves LC_TIME as the test program set it.
class DateTimeParse : public ::testing::Test
{
protected:
    void TearDown() override { std::setlocale(LC_TIME, "C"); }
};

} // namespace

TEST_F(DateTimeParse, ReadsTheSiteFormsAndTheirVariants)
{
    struct Case
    {
        const char* text;
        Ymdhms expected;
    };
    const Ymdhms june{2009, 6, 14, 19, 30, 0};
    const Case cases[] = {
        // As the item pages and the official time page print them.
        {"Jun-14-09 19:30:00", june},
        {"Jun 14, 2009 19:30:00", june},
        {"June 14, 2009 19:30:00", june},
        {"14-Jun-09 19:30:00", june},
        {"14 Jun 2009 19:30:00", june},
        {"Jun-14-2009 07:30:00 PM", june},
        {"Dec-15-10 07:42:16", {2010, 12, 15, 7, 42, 16}},
        {"Sunday, June 14, 2009 19:30:00", june},
        {"14 June 2009 19:30:00", june},
        {"14 June, 2009 19:30:00", june},
        // White space around the text, and the non-breaking space of &nbsp;.
        {"  Dec-15-10 07:42:16", {2010, 12, 15, 7, 42, 16}},
        {"\tJun-14-09 19:30:00 \r\n", june},
        {"Jun-14-09\xA0"
         "19:30:00",
         june},
        // Weekdays.
        {"Sun, Jun 14, 2009 07:30:00 PM", june},
        {"Sun Jun 14 2009 19:30", june},
        {"Sun. Jun 14 2009 19:30", june},
        {"Tues, Jun 16, 2009", {2009, 6, 16, 0, 0, 0}},
        {"THURSDAY, June 18, 2009 19:30:00", {2009, 6, 18, 19, 30, 0}},
        // The weekday is not checked against the date.
        {"Monday, June 14, 2009 19:30:00", june},
        // Month names in any case, full or short.
        {"JUNE 14, 2009 19:30:00", june},
        {"jUn-14-09 19:30:00", june},
        {"Sept 14, 2009", {2009, 9, 14, 0, 0, 0}},
        {"Sep 14, 2009", {2009, 9, 14, 0, 0, 0}},
        {"September 14, 2009", {2009, 9, 14, 0, 0, 0}},
        {"Sept. 14, 2009 1:05 am", {2009, 9, 14, 1, 5, 0}},
        {"Jan/2/2009", {2009, 1, 2, 0, 0, 0}},
        {"Feb 3,2009", {2009, 2, 3, 0, 0, 0}},
        {"2009-Jun-14 19:30", june},
        {"2009 June 14 19:30:00", june},
        // Dates alone, times without seconds, a comma before the time.
        {"Jun 14, 2009", {2009, 6, 14, 0, 0, 0}},
        {"Jun 14 2009 19:30", june},
        {"Jun 14, 2009, 19:30:00", june},
        {"Jun 14, 2009 9:05", {2009, 6, 14, 9, 5, 0}},
        // The 12-hour clock.
        {"Jun 14, 2009 7:30 pm", june},
        {"Jun 14, 2009 7:30PM", june},
        {"Jun 14, 2009 12:00 AM", {2009, 6, 14, 0, 0, 0}},
        {"Jun 14, 2009 12:59:59 am", {2009, 6, 14, 0, 59, 59}},
        {"Jun 14, 2009 12:00 PM", {2009, 6, 14, 12, 0, 0}},
        {"Jun 14, 2009 1:00 A.M.", {2009, 6, 14, 1, 0, 0}},
        {"Jun 14, 2009 11:00 p.m.", {2009, 6, 14, 23, 0, 0}},
        {"Jun 14, 2009 11:00 P.M", {2009, 6, 14, 23, 0, 0}},
        // All-numeric, month first in the C locale; year first always.
        {"6/14/2009", {2009, 6, 14, 0, 0, 0}},
        {"6/14/09 19:30", june},
        {"06-14-2009 19:30:00", june},
        {"06.14.09", {2009, 6, 14, 0, 0, 0}},
        {"2009-06-14", {2009, 6, 14, 0, 0, 0}},
        {"2009/6/14 19:30:00", june},
        {"2009.06.14", {2009, 6, 14, 0, 0, 0}},
        // Two-digit years.
        {"Jun-14-00", {2000, 6, 14, 0, 0, 0}},
        {"Jun-14-29", {2029, 6, 14, 0, 0, 0}},
        {"Jun-14-30", {1930, 6, 14, 0, 0, 0}},
        {"Jun-14-99", {1999, 6, 14, 0, 0, 0}},
        // The edges of the calendar.
        {"Feb 29, 2008 23:59:59", {2008, 2, 29, 23, 59, 59}},
        {"Feb 29, 2000", {2000, 2, 29, 0, 0, 0}},
        {"Dec 31, 9999 23:59:59", {9999, 12, 31, 23, 59, 59}},
        {"Jan 1, 0100", {100, 1, 1, 0, 0, 0}},
        {"Dec 29, 1899 06:00", {1899, 12, 29, 6, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectParsed(c.text, c.expected);
}

TEST_F(DateTimeParse, RejectsEverythingElse)
{
    const char* const cases[] = {
        "",
        "   ",
        // Trailing text; the caller cuts the zone name off before parsing.
        "Jun-14-09 19:30:00 xyz",
        "Jun-14-09 19:30:00 PST",
        "Jun 14, 2009 PM",
        "Jun 14, 2009,",
        "Jun 14, 2009 19:30:00:00",
        "Jun 14, 2009 19:30:00.5",
        "Jun 14, 2009 19:30 XM",
        "Jun 14, 2009 7:30 P",
        "Jun 14, 2009T19:30:00",
        "-Jun 14, 2009",
        // Days and months out of range.
        "Jun-32-09",
        "Jun 31, 2009",
        "Feb 30, 2009",
        "Feb 29, 2009",
        "Feb 29, 1900",
        "Jun 0, 2009",
        "Jun 123, 2009",
        "13/14/2009",
        "0/14/2009",
        "2009-13-01",
        "2009-06-31",
        "0099-06-14",
        // Times out of range.
        "Jun 14, 2009 25:00:00",
        "Jun 14, 2009 24:00",
        "Jun 14, 2009 19:60",
        "Jun 14, 2009 19:30:60",
        "Jun 14, 2009 13:00 PM",
        "Jun 14, 2009 0:30 AM",
        "Jun 14, 2009 19:30:00 PM",
        // Cut short or run together.
        "Jun 14, 2009 19:3",
        "Jun 14, 2009 19:",
        "Jun 14, 2009 19",
        "Jun 14, 2009 123:00",
        "Jun 14, 200919:30:00",
        "Jun 14, 209",
        "Jun 14, 20090",
        "Jun 14, 1",
        "Jun14, 2009",
        // No year.
        "Jun 14",
        "Jun-14 19:30",
        "Oct-08 03:46",
        "Sun, Jun 14 07:30:00 PM",
        // Not a month or a weekday.
        "Jux 14, 2009",
        "Ju 14, 2009",
        "Junee 14, 2009",
        "Funday, June 14, 2009",
        "Sunday",
        "Sunday,",
        "Sunday,, June 14, 2009",
        "SundayJune 14, 2009",
        // Malformed numeric dates.
        "2009/06-14",
        "6/14/2009/1",
        "6 / 14 / 2009",
        "6/14",
        "6/14/209",
        "123/4/2009",
        "6/014/2009",
        // A time alone.
        "19:30:00",
        "7:30 PM",
    };
    for (const char* text : cases)
        ExpectRejected(text);
}

TEST_F(DateTimeParse, StopsAtTheEndOfTheView)
{
    const std::string_view whole = "Jun-14-09 19:30:00 xyz";
    ExpectParsed(whole.substr(0, 18), {2009, 6, 14, 19, 30, 0});
    ExpectRejected(whole);
    // A cut in the middle of the minutes or of the year.
    ExpectRejected(whole.substr(0, 14));
    ExpectRejected(std::string_view("Jun-14-2009").substr(0, 10));
    // A zero byte is just another character that does not belong.
    ExpectRejected(std::string_view("Jun 14, 2009\0 19:30", 19));
}

TEST_F(DateTimeParse, StatusFollowsTheLastParse)
{
    DateTime dt(2009, 6, 14, 19, 30, 0);
    EXPECT_FALSE(dt.ParseDateTime("not a date"));
    EXPECT_EQ(dt.GetStatus(), DateTime::invalid);
    EXPECT_TRUE(dt.ParseDateTime("Dec-15-10 07:42:16"));
    EXPECT_EQ(dt.GetStatus(), DateTime::valid);
    EXPECT_EQ(dt, DateTime(2010, 12, 15, 7, 42, 16));
    EXPECT_EQ(DateTime::Parse("Jun 14, 2009 19:30:00"), DateTime(2009, 6, 14, 19, 30, 0));
    EXPECT_EQ(DateTime::Parse("Jun 14, 2009 19:30:61").GetStatus(), DateTime::invalid);
}

TEST_F(DateTimeParse, ReadsWhatFormatWrites)
{
    const Ymdhms values[] = {
        {2009, 6, 14, 19, 30, 0}, {2010, 12, 15, 7, 42, 16}, {2000, 1, 1, 0, 0, 0},
        {2029, 12, 31, 12, 0, 0}, {1930, 2, 28, 0, 59, 59},  {2008, 2, 29, 23, 59, 59},
        {1999, 9, 9, 9, 9, 9},    {2011, 3, 15, 12, 26, 35},
    };
    const char* const pictures[] = {
        "%b %d, %Y %I:%M:%S %p",
        "%A, %B %d, %Y %H:%M:%S",
        "%b-%d-%y %H:%M:%S",
        "%d-%b-%y %H:%M:%S",
        "%d %b %Y %H:%M:%S",
        "%Y-%m-%d %H:%M:%S",
        "%m/%d/%Y %#I:%M:%S %p",
        "%a %b %#d %Y %X",
        "%#c",
        "%c",
    };
    for (const Ymdhms& v : values)
    {
        const DateTime dt(v.year, v.month, v.day, v.hour, v.minute, v.second);
        for (const char* picture : pictures)
        {
            const std::string text = dt.Format(picture);
            EXPECT_EQ(ParseExact(text), dt) << picture << ": \"" << text << "\"";
        }
    }
}

// ---------------------------------------------------------------- locales

namespace
{

struct LocaleCase
{
    const char* locale;
    bool dayFirst;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.locale;
}

class DateTimeParseLocale : public ::testing::TestWithParam<LocaleCase>
{
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_TIME, GetParam().locale) == nullptr)
            GTEST_SKIP() << "locale " << GetParam().locale
                         << " is not available (LOCPATH points at the compiled test locales)";
    }
    void TearDown() override { std::setlocale(LC_TIME, "C"); }
};

} // namespace

TEST_P(DateTimeParseLocale, NumericDatesFollowTheLocaleOrder)
{
    struct Case
    {
        const char* text;
        std::optional<Ymdhms> monthFirst;
        std::optional<Ymdhms> dayFirst;
    };
    const Ymdhms june{2009, 6, 14, 0, 0, 0};
    const Case cases[] = {
        {"6/14/2009", june, std::nullopt},
        {"14/06/09", std::nullopt, june},
        {"14/6/2009", std::nullopt, june},
        {"06/07/2009 19:30", Ymdhms{2009, 6, 7, 19, 30, 0}, Ymdhms{2009, 7, 6, 19, 30, 0}},
        {"1.2.30", Ymdhms{1930, 1, 2, 0, 0, 0}, Ymdhms{1930, 2, 1, 0, 0, 0}},
        {"12-31-99", Ymdhms{1999, 12, 31, 0, 0, 0}, std::nullopt},
        {"31-12-1999 23:59:59", std::nullopt, Ymdhms{1999, 12, 31, 23, 59, 59}},
        {"29/02/2009", std::nullopt, std::nullopt},
        {"13/13/2009", std::nullopt, std::nullopt},
        // A four-digit year first is always year, month, day.
        {"2009-06-14", june, june},
        {"2009/14/06", std::nullopt, std::nullopt},
        // Month names do not depend on the locale.
        {"Jun-14-09 19:30:00", Ymdhms{2009, 6, 14, 19, 30, 0}, Ymdhms{2009, 6, 14, 19, 30, 0}},
        {"14-Jun-09 19:30:00", Ymdhms{2009, 6, 14, 19, 30, 0}, Ymdhms{2009, 6, 14, 19, 30, 0}},
    };
    for (const Case& c : cases)
    {
        const std::optional<Ymdhms>& expected = GetParam().dayFirst ? c.dayFirst : c.monthFirst;
        if (expected)
            ExpectParsed(c.text, *expected);
        else
            ExpectRejected(c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DateTimeParseLocale,
                         ::testing::Values(LocaleCase{"C", false}, LocaleCase{"en_US.UTF-8", false},
                                           LocaleCase{"en_GB.UTF-8", true},
                                           LocaleCase{"en_AU.UTF-8", true}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info)
                         {
                             std::string name = info.param.locale;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// ---------------------------------------------------------------- real texts

TEST_F(DateTimeParse, ReadsTheEndTimesTheSitePrinted)
{
    REQUIRE_SHARED_FIXTURES();
    const std::string notes = ReadFileBytes(SharedFixturePath("dates.md"));

    // Each shape of end time found in the notes, how to find it, how the
    // program cuts it out, and the picture that writes it back unchanged.
    struct Shape
    {
        const char* name;
        std::regex pattern;
        const char* picture;
    };
    const Shape shapes[] = {
        // Item page titles: the text between "end time " and ")", cut before
        // its last space as the page reader does, which keeps the second
        // space after "end time" in front.
        {"title", std::regex(R"(end time (\s*[A-Z][a-z]{2}-\d\d-\d\d \d\d:\d\d:\d\d) [A-Z]{3}\))"),
         "%b-%d-%y %H:%M:%S"},
        {"time-left cell", std::regex(R"(\(([A-Z][a-z]{2} \d\d, \d{4} \d\d:\d\d:\d\d) P[SD]T\))"),
         "%b %d, %Y %H:%M:%S"},
        {"ended", std::regex(R"(Ended: ([A-Z][a-z]{2} \d\d, \d{4} \d\d:\d\d:\d\d) P[SD]T)"),
         "%b %d, %Y %H:%M:%S"},
        {"e-mail", std::regex(R"(`([A-Z][a-z]{2}-\d\d-\d\d \d\d:\d\d:\d\d) P[SD]T`)"),
         "%b-%d-%y %H:%M:%S"},
    };
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.name);
        int found = 0;
        for (std::sregex_iterator it(notes.begin(), notes.end(), shape.pattern), end; it != end;
             ++it)
        {
            ++found;
            const std::string text = (*it)[1].str();
            const DateTime dt = ParseExact(text);
            ASSERT_TRUE(dt.IsValid()) << "\"" << text << "\"";
            std::string trimmed = text;
            trimmed.erase(0, trimmed.find_first_not_of(' '));
            EXPECT_EQ(dt.Format(shape.picture), trimmed);
        }
        EXPECT_GT(found, 0) << "the notes no longer hold this shape";
    }

    // The 2007 item page wrote &nbsp; between date and time; decoded, that
    // is the non-breaking space of Windows-1252.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        notes, m, std::regex(R"(([A-Z][a-z]{2}-\d\d-\d\d)&nbsp;(\d\d:\d\d:\d\d) P[SD]T)")));
    const DateTime nbsp = ParseExact(m[1].str() + "\xA0" + m[2].str());
    ASSERT_TRUE(nbsp.IsValid());
    EXPECT_EQ(nbsp.Format("%b-%d-%y %H:%M:%S"), m[1].str() + " " + m[2].str());

    // The German site writes numeric dates day first, as en_GB does.
    if (std::setlocale(LC_TIME, "en_GB.UTF-8") == nullptr)
        GTEST_SKIP() << "locale en_GB.UTF-8 is not available";
    ASSERT_TRUE(std::regex_search(notes, m,
                                  std::regex(R"(endet\s+(\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d) MEZ)")));
    const DateTime german = ParseExact(m[1].str());
    ASSERT_TRUE(german.IsValid()) << m[1].str();
    EXPECT_EQ(german.Format("%d.%m.%y %H:%M:%S"), m[1].str());
}
