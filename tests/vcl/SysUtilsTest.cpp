// Text functions, UTF-16 conversion, integer conversions, file helpers and the command line.
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// --- Case mapping ---

struct TCaseRow {
    // Name is streamed after every expectation so a failing row identifies itself; Upper and Lower
    // are the exact byte strings expected from the full mappings.
    const char* Name;
    String Text;
    String Upper;
    String Lower;
};

// Each row is run through both mappings. Bytes that are not valid UTF-8 must pass through
// untouched while the valid characters around them still change. Because one row's upper form is
// longer than its input, code using the result must not assume it has the input's length.
TEST(SysUtilsCase, UpperAndLowerMapFullUnicodeAndKeepInvalidBytes)
{
    const TCaseRow Rows[] = {
        {"empty", "", "", ""},
        {"ascii", "Hello, World 123_x", "HELLO, WORLD 123_X", "hello, world 123_x"},
        {"latin-1", "Fran\xC3\xA7" "ais \xC3\x89t\xC3\xA9", "FRAN\xC3\x87" "AIS \xC3\x89T\xC3\x89",
         "fran\xC3\xA7" "ais \xC3\xA9t\xC3\xA9"},
        {"sharp s grows", "Stra\xC3\x9F" "e", "STRASSE", "stra\xC3\x9F" "e"},
        {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\x92\xD0\xB5\xD1\x82", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2",
         "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"greek", "\xCE\xB1\xCE\xB2\xCE\x93", "\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3"},
        {"emoji untouched", "a\xF0\x9F\x98\x80" "B", "A\xF0\x9F\x98\x80" "B", "a\xF0\x9F\x98\x80" "b"},
        {"lone continuation byte", "a\x80" "B", "A\x80" "B", "a\x80" "b"},
        {"invalid byte between letters that change", "\xC3\xA9\xFF\xC3\x89", "\xC3\x89\xFF\xC3\x89", "\xC3\xA9\xFF\xC3\xA9"},
        {"truncated sequence", "\xC3\x89\xE2\x82", "\xC3\x89\xE2\x82", "\xC3\xA9\xE2\x82"},
        {"encoded surrogate is not text", "\xED\xA0\x80x\xC3\xA0", "\xED\xA0\x80X\xC3\x80", "\xED\xA0\x80x\xC3\xA0"},
        {"embedded NUL", String("A\0\xC3\xA9", 4), String("A\0\xC3\x89", 4), String("a\0\xC3\xA9", 4)},
        {"U+FFFE is no byte order mark", "\xEF\xBF\xBE\xC3\xA9", "\xEF\xBF\xBE\xC3\x89", "\xEF\xBF\xBE\xC3\xA9"},
        {"U+FEFF is no byte order mark", "\xEF\xBB\xBFs\xC3\xA9", "\xEF\xBB\xBFS\xC3\x89", "\xEF\xBB\xBFs\xC3\xA9"},
    };
    for (const TCaseRow& Row : Rows) {
        // A NUL inside the text must not end the mapping, so String must be handled by size, not
        // as a C string.
        EXPECT_EQ(AnsiUpperCase(Row.Text), Row.Upper) << Row.Name;
        EXPECT_EQ(AnsiLowerCase(Row.Text), Row.Lower) << Row.Name;
    }
}

// The ASCII forms change only the bytes a to z or A to Z; every byte of a multi-byte sequence
// stays, even where the full mapping would change it.
TEST(SysUtilsCase, AsciiFormsLeaveOtherBytesAlone)
{
    EXPECT_EQ(UpperCase("abc\xC3\xA9z"), "ABC\xC3\xA9Z");
    EXPECT_EQ(LowerCase("ABC\xC3\x89Z"), "abc\xC3\x89z");
}

// --- Comparisons ---

struct TCompareRow {
    const char* Name;
    String A;
    String B;
    // Only the sign is stored, because the compare functions may return any magnitude; results
    // pass through SignOf before matching.
    int Expected; // sign
};

// (V > 0) - (V < 0) folds any int to -1, 0 or 1 without branches; e.g. -37 gives 0 - 1 = -1.
int SignOf(int V) { return (V > 0) - (V < 0); }

TEST(SysUtilsCompare, AnsiCompareTextIgnoresCaseUnderFullMapping)
{
    const TCompareRow Rows[] = {
        {"equal ascii", "Hello", "hELLO", 0},
        {"ascii order", "apple", "Banana", -1},
        {"shorter first", "abc", "ABCD", -1},
        {"latin-1", "FRAN\xC3\x87" "AIS", "fran\xC3\xA7" "ais", 0},
        {"sharp s equals SS", "stra\xC3\x9F" "e", "STRASSE", 0},
        {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\x9F\xD0\xA0\xD0\x98", 0},
        {"greek final sigma", "\xCF\x82", "\xCF\x83", 0},
        {"non-ascii after ascii", "ab\xC3\xA9", "AB\xC3\x89", 0},
        {"non-ascii sorts after ascii", "a\xC3\xA9", "az", 1},
        {"invalid bytes compare as bytes", "a\xFF", "A\xFE", 1},
        {"both empty", "", "", 0},
        {"a leading U+FEFF counts", "Sec", "\xEF\xBB\xBFsec", -1},
    };
    for (const TCompareRow& Row : Rows) {
        EXPECT_EQ(SignOf(AnsiCompareText(Row.A, Row.B)), Row.Expected) << Row.Name;
        // Swapping the arguments must flip the sign, so an ordering that is not antisymmetric
        // fails here.
        EXPECT_EQ(SignOf(AnsiCompareText(Row.B, Row.A)), -Row.Expected) << Row.Name;
        // AnsiSameText must agree exactly with AnsiCompareText returning zero.
        EXPECT_EQ(AnsiSameText(Row.A, Row.B), Row.Expected == 0) << Row.Name;
    }
}

// Property check over 500 rounds of four random pieces per string; the fixed seed 7 makes a
// failure reproducible. The pieces include case pairs, a one-to-two-character case equivalence, an
// invalid byte and an underscore.
TEST(SysUtilsCompare, SameTextMeansSameUpperCase)
{
    std::mt19937 Random(7);
    const String Pieces[] = {"a", "A", "\xC3\xA9", "\xC3\x89", "\xC3\x9F", "SS", "ss", "\xFF", "\xCF\x82", "\xCE\xA3", "_"};
    for (int Round = 0; Round < 500; ++Round) {
        String A, B;
        for (int K = 0; K < 4; ++K) {
            A += Pieces[Random() % std::size(Pieces)];
            B += Pieces[Random() % std::size(Pieces)];
        }
        // AnsiSameText must match equality of upper-cased forms, and AnsiCompareText must order
        // like a byte comparison of those forms, so both functions share one definition of case
        // folding.
        EXPECT_EQ(AnsiSameText(A, B), AnsiUpperCase(A) == AnsiUpperCase(B)) << A << " / " << B;
        EXPECT_EQ(SignOf(AnsiCompareText(A, B)), SignOf(AnsiUpperCase(A).compare(AnsiUpperCase(B)))) << A << " / " << B;
    }
}

TEST(SysUtilsCompare, CaseSensitiveFormsUseUnsignedBytes)
{
    // Bytes are compared as unsigned: 0x7F sorts before 0x80, which a signed char comparison would
    // reverse.
    EXPECT_LT(AnsiCompareStr("a", "\xC3\xA9"), 0);
    EXPECT_LT(AnsiCompareStr("\x7F", "\x80"), 0);
    EXPECT_GT(AnsiCompareStr("b", "a"), 0);
    // 'A' is 0x41 and 'a' is 0x61, so the case-sensitive form puts upper case first.
    EXPECT_LT(AnsiCompareStr("A", "a"), 0);
    EXPECT_EQ(AnsiCompareStr("abc", "abc"), 0);
    EXPECT_LT(CompareStr("\x7F", "\xFF"), 0);
    EXPECT_FALSE(AnsiSameStr("a", "A"));
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    // '_' is 0x5F, above 'A' at 0x41; had the letters been lower-cased to 'a' at 0x61, the result
    // would be negative.
    EXPECT_GT(CompareText("_", "A"), 0); // the ASCII form compares upper-cased letters
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    // SameText folds only ASCII letters, so a non-ASCII case pair stays different.
    EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89"));
}

// --- Positions and pieces ---

TEST(SysUtilsText, PosAndCopyEdges)
{
    // An empty substring gives 0, not 1; found positions are 1-based.
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("a", ""), 0);
    EXPECT_EQ(Pos("a", "abc"), 1);
    EXPECT_EQ(Pos("c", "abc"), 3);
    EXPECT_EQ(Pos("bc", "abcbc"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);

    struct TCopyRow {
        Integer Index, Count;
        const char* Expected;
    };
    // Copy clamps an Index below 1 to 1, so 0, -5 and INT_MIN all start at the first character,
    // and a Count of zero or less gives empty. The INT_MAX rows need Index plus Count computed
    // without signed overflow; e.g. {3, 100} yields "c" because only one character remains from
    // position 3.
    const TCopyRow Rows[] = {{1, 3, "abc"}, {2, 2, "bc"}, {0, 2, "ab"}, {-5, 2, "ab"}, {3, 100, "c"}, {4, 1, ""},
                             {2, 0, ""},    {2, -1, ""},  {1, INT_MAX, "abc"}, {INT_MAX, INT_MAX, ""}, {INT_MIN, 1, "a"}};
    for (const TCopyRow& Row : Rows)
        EXPECT_EQ(Copy("abc", Row.Index, Row.Count), Row.Expected) << Row.Index << "," << Row.Count;
}

TEST(SysUtilsText, DeleteInsertSetLength)
{
    String S = "abcdef";
    Delete(S, 2, 2);
    EXPECT_EQ(S, "adef");
    // Unlike Copy, Delete does not clamp: an index of 0 leaves the string unchanged.
    Delete(S, 0, 2);
    EXPECT_EQ(S, "adef");
    // A count past the end removes up to the end only: "adef" from position 3 keeps "ad".
    Delete(S, 3, 100);
    EXPECT_EQ(S, "ad");
    // Position 3 lies beyond the length of 2, so nothing is removed.
    Delete(S, 3, 1);
    EXPECT_EQ(S, "ad");
    Insert("XY", S, 2);
    EXPECT_EQ(S, "aXYd");
    // A negative index inserts at the front and one past the end appends, giving "<aXYd>".
    Insert("<", S, -3);
    Insert(">", S, 100);
    EXPECT_EQ(S, "<aXYd>");
    SetLength(S, 2);
    EXPECT_EQ(S, "<a");
    // A negative length truncates to empty.
    SetLength(S, -1);
    EXPECT_EQ(S, "");
    // Length counts bytes, so one two-byte character gives 2.
    EXPECT_EQ(Length("\xC3\xA9"), 2);
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -3), "");
}

TEST(SysUtilsText, TrimAndQuotes)
{
    // Trim removes control bytes as well as spaces from both ends, including the trailing \x01.
    EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    // Bytes at or above 0x80 are not trimmed; only the trailing space goes.
    EXPECT_EQ(Trim("\xC3\xA9 "), "\xC3\xA9");
    EXPECT_EQ(Trim("   "), "");

    // Each quote character inside the text is doubled and the whole is wrapped in quotes.
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
    // Dequoting the quoted form must give back the input, including empty text and text that
    // already holds doubled quotes.
    for (const String& Text : {String(""), String("plain"), String("'"), String("a''b"), String("\xC3\xA9'")})
        EXPECT_EQ(AnsiDequotedStr(AnsiQuotedStr(Text, '\''), '\''), Text) << Text;
    EXPECT_EQ(AnsiDequotedStr("not quoted", '\''), "not quoted");
    // Dequoting stops at the first closing quote that is not doubled and drops what follows it.
    EXPECT_EQ(AnsiDequotedStr("'ab'cd", '\''), "ab");
    // Without a closing quote, the text after the opening quote is returned.
    EXPECT_EQ(AnsiDequotedStr("'unterminated", '\''), "unterminated");
}

TEST(SysUtilsText, StringReplace)
{
    struct TRow {
        const char* Name;
        String S, Old, New;
        TReplaceFlags Flags;
        String Expected;
    };
    // The rows cover first versus all matches, case folding with multi-byte characters, and
    // matches whose length differs from the pattern under case folding.
    const TRow Rows[] = {
        {"first only", "a-b-c", "-", "+", {}, "a+b-c"},
        {"all", "a-b-c", "-", "+", {rfReplaceAll}, "a+b+c"},
        {"case matters", "aXa", "x", "y", {rfReplaceAll}, "aXa"},
        {"ignore case", "aXax", "x", "y", {rfReplaceAll, rfIgnoreCase}, "ayay"},
        {"longer replacement is not rescanned", "aa", "a", "aa", {rfReplaceAll}, "aaaa"},
        {"empty pattern", "abc", "", "x", {rfReplaceAll}, "abc"},
        {"ignore case, non-ascii", "\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", {rfReplaceAll, rfIgnoreCase}, "ete"},
        {"ignore case, sharp s matches SS", "Stra\xC3\x9F" "e", "SS", "ss", {rfIgnoreCase}, "Strasse"},
        {"ignore case, SS matches sharp s pattern", "GROSS", "\xC3\x9F", "-", {rfIgnoreCase}, "GRO-"},
        {"ignore case, never inside a character", "\xC3\x9F", "S", "x", {rfReplaceAll, rfIgnoreCase}, "\xC3\x9F"},
        {"ignore case, dotless i upper-cases to I", "\xC4\xB1x", "I", "-", {rfIgnoreCase}, "-x"},
        {"ignore case keeps invalid bytes", "\xFF" "ab\xFF" "AB", "ab", "", {rfReplaceAll, rfIgnoreCase}, "\xFF\xFF"},
    };
    for (const TRow& Row : Rows)
        EXPECT_EQ(StringReplace(Row.S, Row.Old, Row.New, Row.Flags), Row.Expected) << Row.Name;
}

TEST(SysUtilsText, IdentifiersLineBreaksAndDelimiters)
{
    // An identifier starts with an ASCII letter or underscore and continues with letters, digits
    // or underscores; empty and non-ASCII names fail.
    for (const char* Good : {"a", "_", "Button1", "_x_9"})
        EXPECT_TRUE(IsValidIdent(Good)) << Good;
    for (const char* Bad : {"", "1a", "a b", "a-b", "\xC3\xA9", "a.b"})
        EXPECT_FALSE(IsValidIdent(Bad)) << Bad;

    // Each lone \n, lone \r, \r\n or \n\r becomes one \r\n, so "d\n\re" keeps a single break.
    EXPECT_EQ(AdjustLineBreaks("a\nb\rc\r\nd\n\re"), "a\r\nb\r\nc\r\nd\r\ne");
    EXPECT_EQ(AdjustLineBreaks("\n\n"), "\r\n\r\n");
    // "\r\r\n" is a lone \r followed by \r\n, so it gives two breaks.
    EXPECT_EQ(AdjustLineBreaks("\r\r\n"), "\r\n\r\n");

    // Returns the 1-based position of the last byte found in the delimiter set: in "a/b.c" the '.'
    // is at 4.
    EXPECT_EQ(LastDelimiter("/.", "a/b.c"), 4);
    EXPECT_EQ(LastDelimiter("/", "abc"), 0);
    EXPECT_TRUE(IsDelimiter(",;", "a;b", 2));
    EXPECT_FALSE(IsDelimiter(",;", "a;b", 1));
    // IsDelimiter takes a 1-based index; 0 and 4 lie outside "a;b" and give false.
    EXPECT_FALSE(IsDelimiter(",;", "a;b", 0));
    EXPECT_FALSE(IsDelimiter(",;", "a;b", 4));
}

// --- UTF-16 ---

TEST(SysUtilsUtf16, EverySingleByteRoundTrips)
{
    // A byte below 0x80 becomes its own code unit; any other byte alone is invalid UTF-8 and
    // becomes 0xDC00 + byte, e.g. 0xFF gives 0xDCFF, which converts back to the same byte.
    for (int B = 0; B < 256; ++B) {
        const String Byte(1, static_cast<char>(B));
        const WideString Wide = Utf8ToUtf16(Byte);
        ASSERT_EQ(Wide.size(), 1u) << B;
        EXPECT_EQ(Wide[0], B < 0x80 ? char16_t(B) : char16_t(0xDC00 + B)) << B;
        EXPECT_EQ(Utf16ToUtf8(Wide), Byte) << B;
    }
}

TEST(SysUtilsUtf16, ValidTextGivesItsCodeUnits)
{
    // A four-byte sequence becomes a surrogate pair, here 0xD83D 0xDE00.
    EXPECT_EQ(Utf8ToUtf16("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (WideString{u'A', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
    // Edge values: the last unit without a pair, 0xFFFF, and the highest pair, 0xDBFF 0xDFFF.
    EXPECT_EQ(Utf8ToUtf16("\xEF\xBF\xBF\xF4\x8F\xBF\xBF"), (WideString{0xFFFF, 0xDBFF, 0xDFFF}));
    EXPECT_EQ(Utf16ToUtf8(u"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(SysUtilsUtf16, InvalidSequencesEscapeEachByte)
{
    // Overlong, above U+10FFFF, truncated, and an encoded surrogate that would pair with an escape.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), (WideString{0xDCC0, 0xDCAF}));
    // Escaping is per byte: a rejected sequence of n bytes gives n code units, each 0xDC00 plus
    // the byte.
    EXPECT_EQ(Utf8ToUtf16("\xF4\x90\x80\x80"), (WideString{0xDCF4, 0xDC90, 0xDC80, 0xDC80}));
    // The byte after a truncated sequence is decoded normally, so only the broken prefix is
    // escaped.
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82" "a"), (WideString{0xDCE2, 0xDC82, u'a'}));
    // Decoding these three bytes as a surrogate would yield 0xD800 next to the escape 0xDCFF, and
    // the two would read back as one pair, so all four bytes are escaped.
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80\xFF"), (WideString{0xDCED, 0xDCA0, 0xDC80, 0xDCFF}));
}

// 20000 strings of 0 to 11 bytes, about half picked from Interesting; the fixed seed makes
// failures reproducible, and Utf16ToUtf8(Utf8ToUtf16(x)) must give x back exactly.
TEST(SysUtilsUtf16, RandomByteStringsRoundTrip)
{
    std::mt19937 Random(12345);
    // Bytes that start, continue and break sequences, including encoded surrogates.
    const unsigned char Interesting[] = {'a', 0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED,
                                         0xA0, 0xB0, 0xEF, 0xF0, 0xF4, 0x90, 0x8F, 0xF5, 0xFF};
    for (int Round = 0; Round < 20000; ++Round) {
        String Bytes;
        const int Length = static_cast<int>(Random() % 12);
        for (int K = 0; K < Length; ++K)
            Bytes += static_cast<char>(Random() % 2 ? Interesting[Random() % std::size(Interesting)] : Random() % 256);
        ASSERT_EQ(Utf16ToUtf8(Utf8ToUtf16(Bytes)), Bytes);
    }
}

TEST(SysUtilsUtf16, LoneSurrogatesRoundTripWherePossible)
{
    // Units that are not escapes (outside 0xDC80 to 0xDCFF), unpaired highs, escapes whose bytes
    // stay invalid, and a pair followed by a lone low must all survive both conversions.
    const WideString Survivors[] = {
        {0xD800}, {0xDFFF}, {u'a', 0xD800, u'b'}, {0xDC00, 0xDC7F, 0xDD00}, {0xD800, 0xD801},
        {0xDBFF, u'x', 0xDC80}, {0xDC80, 0xDCFF}, {0xD83D, 0xDE00, 0xDE00},
    };
    for (const WideString& Wide : Survivors)
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(Wide)), Wide);
    // Escapes whose bytes form valid UTF-8 are that text.
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(WideString{0xDCC3, 0xDCA9})), WideString{0x00E9});
    // A lone surrogate becomes its 3-byte form.
    EXPECT_EQ(Utf16ToUtf8(WideString{0xD800}), "\xED\xA0\x80");
}

// --- Integer conversions ---

TEST(SysUtilsConvert, StrToIntAcceptsDecimalAndHex)
{
    struct TRow {
        const char* Text;
        Integer Value;
    };
    // Hex accepts '$' or "0x" and up to 32 bits reinterpreted as signed, so "$FFFFFFFF" is -1 and
    // "$80000000" is INT_MIN; decimal must fit the signed range, surrounding spaces are allowed
    // and leading zeros are read as decimal.
    const TRow Good[] = {{"0", 0},          {"42", 42},          {"-42", -42},         {"+7", 7},
                         {"  12  ", 12},    {"$FF", 255},        {"0x1f", 31},         {"-$10", -16},
                         {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"$FFFFFFFF", -1}, {"$80000000", INT_MIN},
                         {"007", 7}};
    for (const TRow& Row : Good) {
        EXPECT_EQ(StrToInt(Row.Text), Row.Value) << Row.Text;
        EXPECT_EQ(StrToIntDef(Row.Text, 99), Row.Value) << Row.Text;
    }
    // These fail for a missing digit, an inner space, trailing text, a decimal one past either end
    // of the range, a 33-bit hex value, a fraction, an exponent or a doubled sign.
    for (const char* Bad : {"", " ", "-", "+", "$", "0x", "1 2", "12a", "2147483648", "-2147483649", "$100000000",
                            "1.5", "1e3", "--1", "x"}) {
        EXPECT_THROW(StrToInt(Bad), EConvertError) << Bad;
        EXPECT_EQ(StrToIntDef(Bad, 99), 99) << Bad;
        Integer Value = 5;
        EXPECT_FALSE(TryStrToInt(Bad, Value)) << Bad;
    }
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& E) {
        // The message quotes the rejected text exactly.
        EXPECT_EQ(E.Message(), "'abc' is not a valid integer value");
    }
}

TEST(SysUtilsConvert, Int64AndOtherConversions)
{
    EXPECT_EQ(StrToInt64("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), LLONG_MIN);
    // 64-bit hex is reinterpreted in the same way, so 16 F's give -1.
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
    // LLONG_MIN has no positive counterpart, so formatting must not negate it first.
    EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The digit count is a minimum width, never a cut: 0xABCDEF with 2 gives six digits.
    EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
    // -1 is formatted as a 64-bit two's complement value, sixteen F's.
    EXPECT_EQ(IntToHex(-1, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_TRUE(StrToBool("true"));
    EXPECT_FALSE(StrToBool("FALSE"));
    // "-1" and "0" are accepted alongside true and false in any case; "yes" is not.
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_THROW(StrToBool("yes"), EConvertError);
    // BoolToStr gives "-1" by default and the word when the second argument is true.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(SysUtilsConvert, MulDivRoundsHalfAwayFromZero)
{
    struct TRow {
        Integer Number, Numerator, Denominator, Expected;
    };
    const TRow Rows[] = {
        {5, 3, 2, 8},       {-5, 3, 2, -8},       {5, -3, 2, -8},    {5, 3, -2, -8},   {-5, -3, -2, -8},
        {7, 1, 3, 2},       {8, 1, 3, 3},         {-7, 1, 3, -2},    {-8, 1, 3, -3},   {1, 1, 2, 1},
        {10, 96, 72, 13},   {0, 5, 7, 0},         {5, 3, 0, -1},     {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 2, 1, -1}, {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1}, {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const TRow& Row : Rows)
        EXPECT_EQ(MulDiv(Row.Number, Row.Numerator, Row.Denominator), Row.Expected)
            << Row.Number << "*" << Row.Numerator << "/" << Row.Denominator;
}

TEST(SysUtilsConvert, ListIndexErrorMessage)
{
    try {
        // ListIndexError always throws; the index is placed in the message in parentheses.
        ListIndexError(-3);
        FAIL();
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), "List index out of bounds (-3)");
    }
}

// --- File names ---

TEST(SysUtilsFileName, PartsOfNames)
{
    struct TRow {
        const char* Name;
        const char* FileName;
        const char* Path;
        const char* Dir;
        const char* Ext;
    };
    // Only the last path component is searched for an extension, so a dot in a folder name gives
    // none. The root keeps its slash as the directory, a name ending in '/' has an empty file
    // name, and a name that starts with a dot is all extension.
    const TRow Rows[] = {
        {"a.ltf", "a.ltf", "", "", ".ltf"},
        {"/x/y/a.b.c", "a.b.c", "/x/y/", "/x/y", ".c"},
        {"a.b/c", "c", "a.b/", "a.b", ""},
        {"/a", "a", "/", "/", ""},
        {"dir/", "", "dir/", "dir", ""},
        {"x/.hidden", ".hidden", "x/", "x", ".hidden"},
        {"", "", "", "", ""},
    };
    for (const TRow& Row : Rows) {
        EXPECT_EQ(ExtractFileName(Row.Name), Row.FileName) << Row.Name;
        EXPECT_EQ(ExtractFilePath(Row.Name), Row.Path) << Row.Name;
        EXPECT_EQ(ExtractFileDir(Row.Name), Row.Dir) << Row.Name;
        EXPECT_EQ(ExtractFileExt(Row.Name), Row.Ext) << Row.Name;
    }
    EXPECT_EQ(ChangeFileExt("a/b.dfm", ".txt"), "a/b.txt");
    // With no extension the new one is appended; with an empty one only the last extension is
    // removed.
    EXPECT_EQ(ChangeFileExt("a.b/c", ".txt"), "a.b/c.txt");
    EXPECT_EQ(ChangeFileExt("a.tar.gz", ""), "a.tar");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    // The root alone keeps its delimiter.
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(SysUtilsFileName, ExpandFileNameNormalises)
{
    const String Cwd = GetCurrentDir();
    ASSERT_FALSE(Cwd.empty());
    // ExpandFileName drops "." and resolves ".." against the preceding component.
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
    // ".." at the root stays at the root.
    EXPECT_EQ(ExpandFileName("/../../x"), "/x");
    EXPECT_EQ(ExpandFileName("//a///b"), "/a/b");
    // A trailing slash survives expansion.
    EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
    EXPECT_EQ(ExpandFileName("/"), "/");
    EXPECT_EQ(ExpandFileName("/a/.."), "/");
    // A relative name is prefixed with the current directory; when that is "/" the prefix is
    // emptied so the result is "/x.txt", not "//x.txt".
    EXPECT_EQ(ExpandFileName("x.txt"), (Cwd == "/" ? "" : Cwd) + "/x.txt");
    EXPECT_EQ(ExpandFileName("."), Cwd);
    // Empty input stays empty instead of expanding to the current directory.
    EXPECT_EQ(ExpandFileName(""), "");
}

// --- Files ---

class SysUtilsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; each
        // test gets a fresh directory, which TearDown removes recursively.
        char Template[] = "/tmp/sysutils_test_XXXXXX";
        ASSERT_NE(::mkdtemp(Template), nullptr);
        Dir = Template;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Sorted names of the top-level entries only, used to prove that no temporary file is left
    // beside the targets.
    std::vector<String> Entries() const
    {
        std::vector<String> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Dir))
            Names.push_back(Entry.path().filename().string());
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    String Dir;
};

TEST_F(SysUtilsFiles, ExistenceDirectoriesAndAge)
{
    const String File = Dir + "/f.txt";
    EXPECT_FALSE(FileExists(File));
    // FileAge gives -1 for a missing file and otherwise the modification time in whole seconds.
    EXPECT_EQ(FileAge(File), -1);
    WriteFileAtomically(File, "x");
    EXPECT_TRUE(FileExists(File));
    // FileExists is false for a directory, and DirectoryExists is false for a file.
    EXPECT_FALSE(FileExists(Dir));
    EXPECT_TRUE(DirectoryExists(Dir));
    EXPECT_FALSE(DirectoryExists(File));

    struct stat Info;
    ASSERT_EQ(::stat(File.c_str(), &Info), 0);
    EXPECT_EQ(FileAge(File), static_cast<Int64>(Info.st_mtime));

    // Every missing level is created; an existing path also gives true, while a file in the way or
    // an empty name gives false.
    EXPECT_TRUE(ForceDirectories(Dir + "/a/b/c"));
    EXPECT_TRUE(DirectoryExists(Dir + "/a/b/c"));
    EXPECT_TRUE(ForceDirectories(Dir + "/a/b/c"));
    EXPECT_FALSE(ForceDirectories(File + "/sub"));
    EXPECT_FALSE(ForceDirectories(""));

    EXPECT_TRUE(RenameFile(File, Dir + "/g.txt"));
    EXPECT_TRUE(FileExists(Dir + "/g.txt"));
    WriteFileAtomically(File, "other");
    EXPECT_FALSE(RenameFile(File, Dir + "/g.txt")) << "an existing file is never replaced";
    EXPECT_EQ(ReadFileBytes(Dir + "/g.txt"), "x");
    EXPECT_TRUE(DeleteFile(Dir + "/g.txt"));
    // Deleting fails for a missing file and for a directory.
    EXPECT_FALSE(DeleteFile(Dir + "/g.txt"));
    EXPECT_FALSE(DeleteFile(Dir + "/a"));
}

TEST_F(SysUtilsFiles, ReadAndWriteEveryByte)
{
    String Bytes;
    // 300 copies of every byte value, 76800 bytes including NUL, so nothing may treat the data as
    // a C string.
    for (int Round = 0; Round < 300; ++Round)
        for (int B = 0; B < 256; ++B)
            Bytes += static_cast<char>(B);
    const String File = Dir + "/bytes.bin";
    WriteFileAtomically(File, Bytes);
    EXPECT_EQ(ReadFileBytes(File), Bytes);
    WriteFileAtomically(File, "");
    EXPECT_EQ(ReadFileBytes(File), "");
    // Writing empty content still leaves exactly one file and no temporary one.
    EXPECT_EQ(Entries(), std::vector<String>{"bytes.bin"});
}

TEST_F(SysUtilsFiles, PiecesMadeWhileWritingAndAMakerThatFails)
{
    const String File = Dir + "/made.bin";
    const std::vector<String> Pieces{"one ", "", "two ", "three"};
    std::size_t Made = 0;
    String Buffer; // the maker reuses one buffer: a piece need only last until the next call
    // The maker fills Piece and returns true for each piece, and returns false to end; an empty
    // piece is allowed and adds nothing.
    WriteFileAtomically(File, [&](std::string_view& Piece) {
        if (Made == Pieces.size())
            return false;
        Buffer = Pieces[Made++];
        Piece = Buffer;
        return true;
    });
    EXPECT_EQ(ReadFileBytes(File), "one two three");

    Made = 0;
    // A maker that throws after its first piece: the exception reaches the caller, the old content
    // stays and the temporary file is removed.
    EXPECT_THROW(WriteFileAtomically(File,
                                     [&](std::string_view& Piece) {
                                         if (Made++ > 0)
                                             throw EConvertError("no more");
                                         Piece = "new";
                                         return true;
                                     }),
                 EConvertError);
    EXPECT_EQ(ReadFileBytes(File), "one two three");
    EXPECT_EQ(Entries(), std::vector<String>{"made.bin"}) << "no temporary file is left";
}

TEST_F(SysUtilsFiles, ReadFailureRaisesOpenError)
{
    // Both a missing file and a directory raise EFOpenError, with the name in the message.
    for (const String& Name : {Dir + "/missing", Dir}) {
        try {
            ReadFileBytes(Name);
            FAIL() << Name;
        } catch (const EFOpenError& E) {
            EXPECT_EQ(E.Message(), "Cannot open file " + Name);
        }
    }
}

TEST_F(SysUtilsFiles, ReplacingKeepsPermissionBits)
{
    const String File = Dir + "/conf";
    WriteFileAtomically(File, "old");
    ASSERT_EQ(::chmod(File.c_str(), 0640), 0);
    // Replacing an existing file keeps its mode, so 0640 survives the rewrite.
    WriteFileAtomically(File, "new");
    struct stat Info;
    ASSERT_EQ(::stat(File.c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(File), "new");
}

TEST_F(SysUtilsFiles, WritingThroughASymbolicLinkReplacesItsTarget)
{
    const String Target = Dir + "/target";
    const String Link = Dir + "/link";
    WriteFileAtomically(Target, "old");
    ASSERT_EQ(::symlink(Target.c_str(), Link.c_str()), 0);
    // The link's target is rewritten while the link itself stays a link, as lstat confirms.
    WriteFileAtomically(Link, "new");
    EXPECT_EQ(ReadFileBytes(Target), "new");
    struct stat Info;
    ASSERT_EQ(::lstat(Link.c_str(), &Info), 0);
    EXPECT_TRUE(S_ISLNK(Info.st_mode));
}

TEST_F(SysUtilsFiles, FailedCreateRaisesAndLeavesNothing)
{
    WriteFileAtomically(Dir + "/plain", "old");
    // The folder does not exist, or is a file.
    for (const String& Name : {Dir + "/nofolder/x", Dir + "/plain/x"}) {
        try {
            WriteFileAtomically(Name, "data");
            FAIL() << Name;
        } catch (const EFCreateError& E) {
            EXPECT_EQ(E.Message(), "Cannot create file " + Name);
        }
    }
    // The target is a folder: the rename fails and the temporary file goes.
    ForceDirectories(Dir + "/folder/inner");
    // Writing over a directory raises EFCreateError and leaves the directory and its contents
    // unchanged.
    EXPECT_THROW(WriteFileAtomically(Dir + "/folder", "data"), EFCreateError);
    EXPECT_TRUE(DirectoryExists(Dir + "/folder/inner"));
    EXPECT_EQ(ReadFileBytes(Dir + "/plain"), "old");
    EXPECT_EQ(Entries(), (std::vector<String>{"folder", "plain"}));
}

// Files written together are renamed into place only once all of them are written: a failure on
// any of them leaves every old file as it was.
TEST_F(SysUtilsFiles, FilesWrittenTogetherReplaceTheOldOnesOnlyWhenAllAreWritten)
{
    const String First = Dir + "/Unit1.dfm";
    const String Second = Dir + "/Unit1.pas";
    // The piece is set and then an exception is thrown before returning, so that piece is never
    // written.
    auto Failing = [](std::string_view& Piece) -> bool {
        Piece = "new unit, cut short";
        throw EWriteError("Stream write error");
    };
    struct Case {
        const char* Name;
        std::vector<TFileToWrite> Files;
    };
    const Case Cases[] = {
        {"the second file's write fails", {TFileToWrite::Holding(First, "new form"), {Second, Failing}}},
        {"the second target is a folder",
         {TFileToWrite::Holding(First, "new form"), TFileToWrite::Holding(Dir + "/folder", "new")}},
        {"the first file's write fails", {{First, Failing}, TFileToWrite::Holding(Second, "new unit")}},
    };
    ForceDirectories(Dir + "/folder");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Old contents are restored before each case so that every failure is checked against a
        // known state.
        WriteFileAtomically(First, "old form");
        WriteFileAtomically(Second, "old unit");
        EXPECT_ANY_THROW(WriteFilesAtomically(C.Files));
        EXPECT_EQ(ReadFileBytes(First), "old form");
        EXPECT_EQ(ReadFileBytes(Second), "old unit");
        EXPECT_EQ(Entries(), (std::vector<String>{"Unit1.dfm", "Unit1.pas", "folder"})) << "no temporary file is left";
    }

    // On success one stamp is returned per file, in input order, matching FileStamp of each file
    // afterwards.
    const std::vector<TFileStamp> Stamps = WriteFilesAtomically(
        {TFileToWrite::Holding(First, "new form"), TFileToWrite::Holding(Second, "new unit")});
    EXPECT_EQ(ReadFileBytes(First), "new form");
    EXPECT_EQ(ReadFileBytes(Second), "new unit");
    ASSERT_EQ(Stamps.size(), 2u);
    EXPECT_TRUE(Stamps[0].SameAs(FileStamp(First)));
    EXPECT_TRUE(Stamps[1].SameAs(FileStamp(Second)));
}

// A writer killed between creating its temporary file and renaming it leaves the file behind; the
// next write of the same target removes it, but not the file of a writer still at work (which
// holds it locked), nor the temporary files of other targets or names that only look alike.
TEST_F(SysUtilsFiles, AWriteRemovesTheStaleTemporaryFilesOfItsTarget)
{
    // The stale names are the target name with a leading dot, then ".tmp" and eight lower-case
    // letters or digits. The kept names differ from them in target, letter case, suffix length or
    // leading dot, or are held locked.
    const std::vector<String> Stale = {".dict.dic.tmpa1b2c3d4", ".dict.dic.tmpzzzzzzzz"};
    const std::vector<String> Kept = {".dict.dic.tmpheld0001", ".other.dic.tmpa1b2c3d4", ".dict.dic.tmpA1B2C3D4",
                                      ".dict.dic.tmpa1b2c3", "dict.dic.tmpa1b2c3d4"};
    for (const String& Name : Stale)
        WriteFileAtomically(Dir + "/" + Name, "left behind");
    for (const String& Name : Kept)
        WriteFileAtomically(Dir + "/" + Name, "keep");
    // The test process holds an exclusive flock on this name, as a writer still at work would, so
    // the write must skip it; the lock ends at close.
    const int Held = ::open((Dir + "/.dict.dic.tmpheld0001").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Held, 0);
    ASSERT_EQ(::flock(Held, LOCK_EX), 0);

    WriteFileAtomically(Dir + "/dict.dic", "new");
    ::close(Held);
    std::vector<String> Expected = Kept;
    Expected.push_back("dict.dic");
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Entries(), Expected);
    EXPECT_EQ(ReadFileBytes(Dir + "/dict.dic"), "new");
}

// A file-size limit makes the write itself fail, as a full disk would.
TEST_F(SysUtilsFiles, FailedWriteLeavesTheOldFileIntact)
{
    const String File = Dir + "/dict.dic";
    WriteFileAtomically(File, "old contents");

    // With a 4-byte RLIMIT_FSIZE, writing 1000 bytes fails. SIGXFSZ is ignored because its default
    // action would end the process; the write then fails with EFBIG instead.
    struct rlimit Saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Saved), 0);
    const auto SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit Small = Saved;
    Small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Small), 0);
    bool Raised = false;
    try {
        WriteFileAtomically(File, String(1000, 'n'));
    } catch (const EWriteError&) {
        Raised = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, SavedHandler);

    EXPECT_TRUE(Raised);
    EXPECT_EQ(ReadFileBytes(File), "old contents");
    EXPECT_EQ(Entries(), std::vector<String>{"dict.dic"});
}

// Runs Action without the right to bypass file permissions: in a child process that drops root,
// or directly for an ordinary user. The result is Action's exit code.
template <class TAction>
int RunUnprivileged(TAction Action)
{
    // A non-root user is already bound by permissions, so Action runs in this process.
    if (::geteuid() != 0)
        return Action();
    const pid_t Child = ::fork();
    if (Child == 0) {
        const gid_t Nobody = 65534;
        // setgid must come before setuid, because after dropping the user id the process can no
        // longer change its group; exit code 100 marks a failed drop.
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(100);
        ::_exit(Action());
    }
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    // 101 marks a child that did not exit normally, e.g. one killed by a signal.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 101;
}

// 0 when writing raises EFCreateError, 1 when it succeeds, 2 for any other exception.
int WriteOutcome(const String& FileName)
{
    try {
        WriteFileAtomically(FileName, "new");
        return 1;
    } catch (const EFCreateError&) {
        return 0;
    } catch (...) {
        return 2;
    }
}

TEST_F(SysUtilsFiles, ReadOnlyFolderOrFileIsLeftAlone)
{
    // mkdtemp made the folder 0700; 0755 lets the unprivileged child reach the folders inside it.
    ASSERT_EQ(::chmod(Dir.c_str(), 0755), 0);
    const String ReadOnlyFolder = Dir + "/ro";
    const String WritableFolder = Dir + "/rw";
    ASSERT_TRUE(ForceDirectories(ReadOnlyFolder));
    ASSERT_TRUE(ForceDirectories(WritableFolder));
    const String InReadOnlyFolder = ReadOnlyFolder + "/file";
    const String ReadOnlyFile = WritableFolder + "/file";
    WriteFileAtomically(InReadOnlyFolder, "old");
    WriteFileAtomically(ReadOnlyFile, "old");
    // The file itself is writable, but its folder becomes 0555, so no temporary file can be
    // created beside it.
    ASSERT_EQ(::chmod(InReadOnlyFolder.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(ReadOnlyFolder.c_str(), 0555), 0);
    // Here the folder is 0777 yet the file is 0444, so the write must be refused even though a
    // rename within the folder would work.
    ASSERT_EQ(::chmod(ReadOnlyFile.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(WritableFolder.c_str(), 0777), 0);

    EXPECT_EQ(RunUnprivileged([&] { return WriteOutcome(InReadOnlyFolder); }), 0);
    EXPECT_EQ(RunUnprivileged([&] { return WriteOutcome(ReadOnlyFile); }), 0);
    EXPECT_EQ(ReadFileBytes(InReadOnlyFolder), "old");
    EXPECT_EQ(ReadFileBytes(ReadOnlyFile), "old");
    // Exactly one entry in the writable folder shows that no temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WritableFolder), {}), 1);
    ::chmod(ReadOnlyFolder.c_str(), 0755);
}

// --- Command line ---

TEST(SysUtilsCommandLine, ParamsAndSwitches)
{
    // The command line is process-wide state, so the current arguments are saved here and restored
    // at the end.
    const std::vector<String> Saved = [] {
        std::vector<String> Args;
        for (Integer I = 0; I <= ParamCount(); ++I)
            Args.push_back(ParamStr(I));
        return Args;
    }();

    const char* const Argv[] = {"/usr/bin/prog", "-regserver", "/Embedding", "file.txt", "--", "-"};
    SetCommandLine(6, Argv);
    // ParamCount excludes the program name: six entries give 5.
    EXPECT_EQ(ParamCount(), 5);
    EXPECT_EQ(ParamStr(0), "/usr/bin/prog");
    EXPECT_EQ(ParamStr(3), "file.txt");
    // An index past the end, or below zero, gives an empty string.
    EXPECT_EQ(ParamStr(6), "");
    EXPECT_EQ(ParamStr(-1), "");

    // A switch is found with a '-' or '/' prefix, case-insensitively by default; passing false
    // makes the match case-sensitive.
    EXPECT_TRUE(FindCmdLineSwitch("REGSERVER"));
    EXPECT_TRUE(FindCmdLineSwitch("embedding"));
    EXPECT_FALSE(FindCmdLineSwitch("REGSERVER", false));
    EXPECT_TRUE(FindCmdLineSwitch("regserver", false));
    EXPECT_FALSE(FindCmdLineSwitch("file.txt"));
    EXPECT_FALSE(FindCmdLineSwitch("prog"));
    // "--" is a '-' prefix followed by the name "-", so "-" counts as a switch.
    EXPECT_TRUE(FindCmdLineSwitch("-"));

    SetCommandLine(std::vector<String>{"p", "/RegServer"});
    EXPECT_TRUE(FindCmdLineSwitch("REGSERVER"));
    SetCommandLine(std::vector<String>{});
    // With no arguments at all, even ParamStr(0) is empty.
    EXPECT_EQ(ParamCount(), 0);
    EXPECT_EQ(ParamStr(0), "");

    SetCommandLine(Saved);
}

// Loading packages that work is tested where a package is built (tests/ide).
TEST(SysUtilsPackages, AFileThatIsNoPackageRaisesWithTheReason)
{
    // The relative name is expanded against the current directory; the file is written there and
    // deleted after the loop.
    const String NotALibrary = ExpandFileName("SysUtilsPackages-not-a-library.so");
    WriteFileAtomically(NotALibrary, "plain text");
    for (const String& Name : {String("/no/such/folder/package.so"), NotALibrary}) {
        try {
            LoadPackage(Name);
            ADD_FAILURE() << Name << " loaded";
        } catch (const EPackageError& E) {
            // rfind from position 0 tests that the message starts with the fixed prefix and the
            // name.
            EXPECT_EQ(E.Message().rfind("Can't load package " + Name + ".\n", 0), 0u) << E.Message();
            // The message must be longer than the prefix, so a reason follows the line break.
            EXPECT_GT(E.Message().size(), ("Can't load package " + Name + ".\n").size()) << "with the reason";
        }
    }
    DeleteFile(NotALibrary);
    // Handle 0 gives a null address instead of failing.
    EXPECT_EQ(GetProcAddress(0, "anything"), nullptr);
}

} // namespace
