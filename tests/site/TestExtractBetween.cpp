/*
 * Pins down the two text primitives of CPageReader with tables of cases: ExtractBetween, which
 * cuts a value out from between markers, and DecodeEntities, which turns a few encoded characters
 * into single bytes. Each table row becomes one run of a parameterized test, and single tests
 * below cover chained calls, zero bytes and cut-off views. A successful extraction returns the
 * position just past the end marker, while a failed one returns the position it was given and
 * empties the output. Callers can therefore feed each result into the next call.
 */
#include "CPageReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{

// One call of ExtractBetween with its expected results. An empty anchor means the search starts at
// pos itself, and an empty start marker means the value begins right there or right after the
// anchor.
struct ExtractCase
{
    const char* name;
    std::string text;
    std::size_t pos;
    std::string anchor;
    std::string start;
    std::string end;
    // Zero means no limit. Otherwise a longer value makes the whole extraction fail instead of
    // being shortened.
    std::size_t maxLength;
    // The value after three steps in this order: cut to 256 bytes, white space removed from both
    // ends, then control bytes removed from the end. No step is repeated, so a space uncovered by
    // the last one stays: space, 0x01, space, 0x1F, tab first loses its outer space and tab, then
    // the 0x1F, and ends as 0x01 and a space.
    std::string expectedOut;
    // On success an index counted from the start of the text, not from pos; on failure pos itself.
    std::size_t expectedNext;
};

std::string Spaces(std::size_t n)
{
    return std::string(n, ' ');
}

// The text "A" + gap + "S" + "v" + "E", for distances measured from the
// anchor's end.
std::string Gapped(std::size_t gap)
{
    // With a gap of 509 the anchor ends at 3, the start marker is at 512 and the value begins at
    // 515, which is 512 bytes past the anchor and still in reach. One more byte of gap makes it
    // 513 and the extraction fails.
    return "<A>" + std::string(gap, '.') + "<S>v<E>";
}

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. It makes a failure show the case's name in place of a dump of the struct.
void PrintTo(const ExtractCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtractBetweenTest : public ::testing::TestWithParam<ExtractCase>
{
};

TEST_P(ExtractBetweenTest, ValueAndNextPosition)
{
    const ExtractCase& c = GetParam();
    // Filled beforehand so that a failing case proves the output is cleared and not merely left
    // alone.
    std::string out = "stale";
    const std::size_t next =
        CPageReader::ExtractBetween(c.text, c.pos, c.anchor, c.start, c.end, out, c.maxLength);
    EXPECT_EQ(out, c.expectedOut);
    EXPECT_EQ(next, c.expectedNext);
}

// It is 28 bytes long, which makes the starting point of the distance visible: a value 512 bytes
// past its end lies 540 bytes past its beginning and would be out of reach if measured from there.
const std::string longAnchor = "<span class=\"a long anchor\">";

// Positions: "xx<A>yy<S>value<E>zz" has <A> at 2, <S> at 7, the value at 10
// and <E> at 15, so a success returns 18.
const std::string basic = "xx<A>yy<S>value<E>zz";

// The marker rules when everything is found. The end marker may follow the start marker at once:
// "<S><E>" gives an empty value but returns 6, so an empty output alone does not mean failure;
// only an unchanged position does. With an anchor, a start marker in front of it is passed over:
// the "a" in "<S>a<E><A><S>b<E>" is skipped and "b" is taken.
INSTANTIATE_TEST_SUITE_P(
    Markers, ExtractBetweenTest,
    ::testing::Values(
        ExtractCase{"AnchorStartEnd", basic, 0, "<A>", "<S>", "<E>", 0, "value", 18},
        ExtractCase{"NoAnchorSearchesFromPosition", basic, 0, "", "<S>", "<E>", 0, "value", 18},
        ExtractCase{"EmptyStartBeginsAfterAnchor", basic, 0, "<A>", "", "<E>", 0, "yy<S>value", 18},
        ExtractCase{"EmptyStartWithoutAnchorBeginsAtPosition", basic, 7, "", "", "<E>", 0,
                    "<S>value", 18},
        ExtractCase{"SearchStartsAtPosition", "<S>old<E> <S>new<E>", 1, "", "<S>", "<E>", 0, "new",
                    19},
        ExtractCase{"FirstStartAfterAnchorCounts", "<S>a<E><A><S>b<E><S>c<E>", 0, "<A>", "<S>",
                    "<E>", 0, "b", 17},
        ExtractCase{"FirstEndAfterValueCounts", "<S>a<E>b<E>", 0, "", "<S>", "<E>", 0, "a", 7},
        ExtractCase{"SearchIsCaseSensitive", "<s>lower<e><S>upper<E>", 0, "", "<S>", "<E>", 0,
                    "upper", 22},
        ExtractCase{"EndMayFollowStartAtOnce", "<S><E>", 0, "", "<S>", "<E>", 0, "", 6},
        ExtractCase{"MarkersAtTheVeryEnd", "<A><S>v<E>", 0, "<A>", "<S>", "<E>", 0, "v", 10}));

// Each failure returns pos as given, even a 9 that lies beyond a text of 7 bytes. The end marker
// is looked for only after the whole start marker: in "<S>E" the end "S>E" would have to share two
// bytes with the start, so it is not found.
INSTANTIATE_TEST_SUITE_P(
    Failures, ExtractBetweenTest,
    ::testing::Values(
        ExtractCase{"AnchorMissing", basic, 4, "<B>", "<S>", "<E>", 0, "", 4},
        ExtractCase{"AnchorOnlyBeforePosition", basic, 4, "<A>", "<S>", "<E>", 0, "", 4},
        ExtractCase{"StartMissing", basic, 1, "<A>", "<T>", "<E>", 0, "", 1},
        ExtractCase{"StartOnlyBeforeAnchor", "<S>v<E><A>", 0, "<A>", "<S>", "<E>", 0, "", 0},
        ExtractCase{"EndMissing", basic, 2, "<A>", "<S>", "<F>", 0, "", 2},
        ExtractCase{"EndOverlapsStart", "<S>E", 0, "", "<S>", "S>E", 0, "", 0},
        ExtractCase{"AnchorCutOffByTextEnd", "<A", 0, "<A>", "", ">", 0, "", 0},
        ExtractCase{"PositionBeyondText", "<S>v<E>", 9, "", "<S>", "<E>", 0, "", 9},
        ExtractCase{"EmptyText", "", 0, "", "<S>", "<E>", 0, "", 0}));

// The value begins V bytes after the anchor's end: 512 is the farthest it may be.
INSTANTIATE_TEST_SUITE_P(
    Reach, ExtractBetweenTest,
    ::testing::Values(
        ExtractCase{"ValueBegins512AfterAnchorEnd", Gapped(509), 0, "<A>", "<S>", "<E>", 0, "v",
                    3 + 509 + 3 + 1 + 3},
        ExtractCase{"ValueBegins513AfterAnchorEnd", Gapped(510), 0, "<A>", "<S>", "<E>", 0, "", 0},
        ExtractCase{"StartMarker600AfterAnchor", Gapped(600), 0, "<A>", "<S>", "<E>", 0, "", 0},
        ExtractCase{"LongAnchorMeasuredFromItsEnd", longAnchor + std::string(509, '.') + "<S>v<E>",
                    0, longAnchor, "<S>", "<E>", 0, "v", longAnchor.size() + 509 + 7},
        ExtractCase{"EmptyStartAtAnchorEndIsInReach", "<A>v<E>", 0, "<A>", "", "<E>", 0, "v", 7},
        ExtractCase{"NoAnchorMeasuredFromPosition", "xx" + std::string(509, '.') + "<S>v<E>", 2, "",
                    "<S>", "<E>", 0, "v", 2 + 509 + 7},
        ExtractCase{"NoAnchorBeyondReachOfPosition", "x" + std::string(510, '.') + "<S>v<E>", 1, "",
                    "<S>", "<E>", 0, "", 1},
        ExtractCase{"OnlyFirstAnchorIsTried", "<A>" + std::string(600, '.') + "<A><S>v<E>", 0,
                    "<A>", "<S>", "<E>", 0, "", 0},
        ExtractCase{"ValueItselfMayBeLong", "<A><S>" + std::string(200, 'v') + Spaces(700) + "<E>",
                    0, "<A>", "<S>", "<E>", 0, std::string(200, 'v'), 3 + 3 + 900 + 3}));

// The limit is checked against the raw length, before the value is cut or trimmed. " 12345678 "
// has 10 bytes and fails a limit of 9 although 8 would remain after trimming; 300 bytes fail a
// limit of 299 although only 256 would be kept. Under a limit of 300 the output is cut to 256, yet
// the returned position is 306, just past the real end marker.
INSTANTIATE_TEST_SUITE_P(
    MaxLength, ExtractBetweenTest,
    ::testing::Values(ExtractCase{"ValueOfMaxLength", "<S>0123456789<E>", 0, "", "<S>", "<E>", 10,
                                  "0123456789", 16},
                      ExtractCase{"ValueOneOverMaxLength", "<S>0123456789A<E>", 0, "", "<S>", "<E>",
                                  10, "", 0},
                      ExtractCase{"LengthCountsUntrimmedValue", "<S> 12345678 <E>", 0, "", "<S>",
                                  "<E>", 9, "", 0},
                      ExtractCase{"ZeroMeansNoLimit", "<S>" + std::string(300, 'v') + "<E>", 0, "",
                                  "<S>", "<E>", 0, std::string(256, 'v'), 306},
                      ExtractCase{"LimitAppliesBeforeTheCut", "<S>" + std::string(300, 'v') + "<E>",
                                  0, "", "<S>", "<E>", 299, "", 0},
                      ExtractCase{"LimitAboveTheCut", "<S>" + std::string(300, 'v') + "<E>", 0, "",
                                  "<S>", "<E>", 300, std::string(256, 'v'), 306}));

// 256 bytes are kept before the value is trimmed, so leading white space uses
// up part of them.
INSTANTIATE_TEST_SUITE_P(
    CutAndTrim, ExtractBetweenTest,
    ::testing::Values(ExtractCase{"CutTo256", "<S>" + std::string(256, 'a') + "b<E>", 0, "", "<S>",
                                  "<E>", 0, std::string(256, 'a'), 263},
                      ExtractCase{"CutBeforeTrimming",
                                  "<S>" + Spaces(10) + std::string(290, 'x') + "<E>", 0, "", "<S>",
                                  "<E>", 0, std::string(246, 'x'), 306},
                      ExtractCase{"CutLeavesTrailingSpacesToTrim",
                                  "<S>" + std::string(250, 'a') + Spaces(10) + "b<E>", 0, "", "<S>",
                                  "<E>", 0, std::string(250, 'a'), 267},
                      ExtractCase{"WhiteSpaceBothEnds", "<S> \t\n\v\f\rvalue \t\n\v\f\r<E>", 0, "",
                                  "<S>", "<E>", 0, "value", 23},
                      ExtractCase{"InnerWhiteSpaceStays", "<S>two  words\tand\ttabs<E>", 0, "",
                                  "<S>", "<E>", 0, "two  words\tand\ttabs", 25},
                      ExtractCase{"TrailingControlsGoSpaceBeforeThemStays",
                                  "<S>value \x01\x1F\x7F<E>", 0, "", "<S>", "<E>", 0, "value ", 15},
                      ExtractCase{"ControlsAfterTrailingSpacesGoNotTheSpaces",
                                  "<S>value  \x02\t\r\n<E>", 0, "", "<S>", "<E>", 0, "value  ", 17},
                      ExtractCase{"LeadingControlStays", "<S>\x01value<E>", 0, "", "<S>", "<E>", 0,
                                  "\x01value", 12},
                      ExtractCase{"InnerControlStays",
                                  "<S>a\x01\x7F"
                                  "b<E>",
                                  0, "", "<S>", "<E>", 0,
                                  "a\x01\x7F"
                                  "b",
                                  10},
                      ExtractCase{"OnlyControlsBecomesEmpty", "<S>\x01\x02\x7F<E>", 0, "", "<S>",
                                  "<E>", 0, "", 9},
                      ExtractCase{"SpaceBetweenControlsStays", "<S> \x01 \x1F\t<E>", 0, "", "<S>",
                                  "<E>", 0, "\x01 ", 11},
                      ExtractCase{"HighBytesArePrintable", "<S>caf\xE9 12.50\xA3\x80\xFF<E>", 0, "",
                                  "<S>", "<E>", 0, "caf\xE9 12.50\xA3\x80\xFF", 19},
                      ExtractCase{"NoBreakSpaceIsNotWhiteSpace", "<S>\xA0value\xA0<E>", 0, "",
                                  "<S>", "<E>", 0, "\xA0value\xA0", 13}));

TEST(ExtractBetween, FailureLeavesEarlierOutputEmpty)
{
    std::string out = "left over from before";
    EXPECT_EQ(CPageReader::ExtractBetween("no markers", 3, "<A>", "<S>", "<E>", out), 3u);
    EXPECT_TRUE(out.empty());
}

TEST(ExtractBetween, ChainedAttemptsMoveOnlyWhenTheySucceed)
{
    const std::string text = "<S>one<E> <A><S>two<E> <S>three<E>";
    std::string out;
    // The first value ends at 9. The failed try for "<B>" keeps that 9, so the next try still
    // finds the anchor at 10; had a failure moved the position, the later values could be missed.
    std::size_t pos = CPageReader::ExtractBetween(text, 0, "", "<S>", "<E>", out);
    EXPECT_EQ(out, "one");
    pos = CPageReader::ExtractBetween(text, pos, "<B>", "<S>", "<E>", out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(pos, 9u);
    pos = CPageReader::ExtractBetween(text, pos, "<A>", "<S>", "<E>", out);
    EXPECT_EQ(out, "two");
    pos = CPageReader::ExtractBetween(text, pos, "", "<S>", "<E>", out);
    EXPECT_EQ(out, "three");
    EXPECT_EQ(pos, text.size());
}

TEST(ExtractBetween, TextEndsAtItsViewNotAtAZeroByte)
{
    // The page reader hands over text that stops at the first zero byte; the
    // primitive itself treats every byte of its view alike.
    const std::string text("<S>a\0b<E>", 9);
    std::string out;
    EXPECT_EQ(CPageReader::ExtractBetween(text, 0, "", "<S>", "<E>", out), 9u);
    // The length is given because construction from a plain literal would stop at the zero byte
    // and leave just "a".
    EXPECT_EQ(out, std::string("a\0b", 3));
}

TEST(ExtractBetween, MarkersCutOffByTheViewAreNotFound)
{
    // The view leaves out the final ">", which still follows in memory because substr on a view
    // copies nothing. A search that read past the end of the view would find the whole marker and
    // return 11.
    const std::string_view text = std::string_view("<S>value<E>").substr(0, 10);
    std::string out;
    EXPECT_EQ(CPageReader::ExtractBetween(text, 0, "", "<S>", "<E>", out), 0u);
    EXPECT_TRUE(out.empty());
}

// The expected texts hold single bytes in the Windows-1252 manner, so a pound sign is 0xA3 and not
// a two-byte sequence.
struct DecodeCase
{
    const char* name;
    std::string text;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeEntitiesTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeEntitiesTest, Decodes)
{
    EXPECT_EQ(CPageReader::DecodeEntities(GetParam().text), GetParam().expected);
}

// The cases fix three steps and their order: every 0xC2 byte is removed, then "&#163;" becomes
// 0xA3, then "&amp;" becomes "&". A 0xC2 inside "&#163;" is therefore gone in time for the entity
// to be recognised, while "&amp;#163;" ends as "&#163;" because the pound step is already over.
// Dropping 0xC2 turns the UTF-8 pair for a pound or a half sign into its single byte; pairs that
// begin with 0xC3 stay as two bytes. Other entities, "&pound;" among them, are left as they stand.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeEntitiesTest,
    ::testing::Values(
        DecodeCase{"Empty", "", ""}, DecodeCase{"NothingToDecode", "US $41.00", "US $41.00"},
        DecodeCase{"PoundEntity", "&#163;12.50",
                   "\xA3"
                   "12.50"},
        DecodeCase{"Utf8PoundLosesLeadByte",
                   "\xC2\xA3"
                   "3.20",
                   "\xA3"
                   "3.20"},
        DecodeCase{"EveryC2Goes", "\xC2\xC2 14\xC2\xBDin \xC2", " 14\xBDin "},
        DecodeCase{"Ampersand", "AT&amp;T", "AT&T"},
        DecodeCase{"EveryOccurrence", "&amp;&#163;&amp;&#163;", "&\xA3&\xA3"},
        DecodeCase{"C2RemovedBeforePound",
                   "&#1\xC2"
                   "63;",
                   "\xA3"},
        DecodeCase{"PoundBeforeAmpersand", "&amp;#163;", "&#163;"},
        DecodeCase{"AmpersandDecodedOnce", "&amp;amp;", "&amp;"},
        DecodeCase{"OtherEntitiesStay", "&lt;b&gt; &quot;x&quot; &nbsp; &#36;5 &#39; &pound;",
                   "&lt;b&gt; &quot;x&quot; &nbsp; &#36;5 &#39; &pound;"},
        DecodeCase{"CaseMatters", "&AMP; &#163", "&AMP; &#163"},
        DecodeCase{"OtherHighBytesStay", "\xC3\xA9 \xA3 \xE9", "\xC3\xA9 \xA3 \xE9"}));

} // namespace
