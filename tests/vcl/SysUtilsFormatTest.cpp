// Format, FloatToStr, FloatToStrF, FormatFloat and StrToFloat, with locale settings set by the tests.
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Sets the US-English number settings for a test and restores the program's afterwards.
class SysUtilsFormatTest : public ::testing::Test {
protected:
    // SetUp fixes the number and currency settings so expectations do not depend on the locale the
    // program started in. Date settings are left alone because no test here formats dates.
    void SetUp() override
    {
        ThousandSeparator = ',';
        DecimalSeparator = '.';
        CurrencyString = String("$");
        CurrencyFormat = 0;
        NegCurrFormat = 0;
        CurrencyDecimals = 2;
    }
    void TearDown() override
    {
        ThousandSeparator = FSavedThousand;
        DecimalSeparator = FSavedDecimal;
        CurrencyString = FSavedCurrency;
        CurrencyFormat = FSavedCurrencyFormat;
        NegCurrFormat = FSavedNegCurrFormat;
        CurrencyDecimals = FSavedCurrencyDecimals;
    }

    // CurrencyDecimals stays at 2 from SetUp. CurrencyFormat 3 puts the currency after the number
    // with a space, and NegCurrFormat 8 adds a leading minus to that layout, as the
    // CurrencyPlacement tables show.
    void UseGermanNumbers()
    {
        ThousandSeparator = '.';
        DecimalSeparator = ',';
        CurrencyString = "\xE2\x82\xAC";
        CurrencyFormat = 3;
        NegCurrFormat = 8;
    }

private:
    // Default member initializers run when the fixture is constructed, before SetUp overwrites the
    // globals. So these hold the program's own values, which TearDown writes back.
    char FSavedThousand = ThousandSeparator;
    char FSavedDecimal = DecimalSeparator;
    String FSavedCurrency = CurrencyString;
    Byte FSavedCurrencyFormat = CurrencyFormat;
    Byte FSavedNegCurrFormat = NegCurrFormat;
    Byte FSavedCurrencyDecimals = CurrencyDecimals;
};

// Each row is one Format call: a name printed on failure, the format string, the arguments as
// TVarRec values converted from each literal, and the expected text, which throwing rows leave
// empty.
struct TFormatRow {
    const char* Name;
    String Fmt;
    std::vector<TVarRec> Args;
    String Expected;
};

TEST_F(SysUtilsFormatTest, GoodDirectives)
{
    // Object only supplies a real address for %p. The expected text is that address printed as 16
    // hex digits.
    int Object = 0;
    // For integers, %u and %x read a negative Integer as 32 bits (-1 gives FFFFFFFF), while an
    // Int64 gives 16 digits. Precision pads with zeros after the sign (-12 gives -00012). An index
    // sets the position for the following plain directives, so "%1:s %s %0:s %s" takes b, c, a, b.
    // A negative star width aligns left.
    const TFormatRow Rows[] = {
        {"plain text", "no directives", {}, "no directives"},
        {"percent", "100%%", {}, "100%"},
        {"string", "[%s]", {"abc"}, "[abc]"},
        {"char as string", "%s", {'x'}, "x"},
        {"several in order", "%s=%d", {"a", 5}, "a=5"},
        {"decimal", "%d", {-42}, "-42"},
        {"int64", "%d", {-9000000000LL}, "-9000000000"},
        {"unsigned", "%u", {4000000000u}, "4000000000"},
        {"unsigned of a negative Integer", "%u", {-1}, "4294967295"},
        {"hex", "%x", {255}, "FF"},
        {"hex of a negative Integer", "%x", {-1}, "FFFFFFFF"},
        {"hex of a negative Int64", "%x", {-1LL}, "FFFFFFFFFFFFFFFF"},
        {"precision pads digits", "%.5d", {-12}, "-00012"},
        {"precision pads hex", "%.4x", {10}, "000A"},
        {"width", "[%5d]", {42}, "[   42]"},
        {"left align", "[%-5d]", {42}, "[42   ]"},
        {"width smaller than text", "[%1s]", {"abc"}, "[abc]"},
        {"precision truncates strings", "[%.2s]", {"abcdef"}, "[ab]"},
        {"truncation keeps characters whole", "[%.2s]", {"a\xC3\xA9" "b"}, "[a]"},
        {"width and precision", "[%6.2s]", {"abcdef"}, "[    ab]"},
        {"star width", "[%*d]", {4, 7}, "[   7]"},
        {"star precision", "[%.*s]", {1, "xyz"}, "[x]"},
        {"negative star width aligns left", "[%*d]", {-3, 7}, "[7  ]"},
        {"index", "%1:s %0:s", {"a", "b"}, "b a"},
        {"index sets the next argument", "%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
        {"upper-case type letter", "%D %S", {3, "s"}, "3 s"},
        {"fixed default", "%f", {3.14159}, "3.14"},
        {"fixed precision", "%.3f", {-2.5}, "-2.500"},
        {"fixed rounds half away", "%.0f", {2.5}, "3"},
        {"exponent", "%e", {1234.5}, "1.23450000000000E+003"},
        {"exponent precision", "%.3e", {-0.000123}, "-1.23E-004"},
        {"general", "%g", {1.5}, "1.5"},
        {"general large", "%g", {1e20}, "1E20"},
        {"general precision", "%.3g", {3.14159}, "3.14"},
        {"number", "%n", {1234567.891}, "1,234,567.89"},
        {"number precision 0", "%.0n", {-1234.5}, "-1,235"},
        {"money", "%m", {1234.5}, "$1,234.50"},
        {"money negative", "%m", {-5.0}, "($5.00)"},
        {"money precision", "%.0m", {5.4}, "$5"},
        {"nan", "%f", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
        {"pointer", "%p", {static_cast<const void*>(nullptr)}, "0000000000000000"},
        {"pointer width", "%20p", {static_cast<const void*>(&Object)}, "    " + IntToHex(reinterpret_cast<std::intptr_t>(&Object), 16)},
        {"boolean is not used by %%", "%%d", {}, "%d"},
        {"trailing text", "%d items", {3}, "3 items"},
    };
    // For floats, %f defaults to 2 decimals and rounds half away from zero. %e defaults to 15
    // significant digits with a three-digit signed exponent. %g uses no plus sign or padding. %n
    // groups thousands. %m follows CurrencyFormat and NegCurrFormat, where 0 gives ($5.00).
    for (const TFormatRow& Row : Rows)
        EXPECT_EQ(Format(Row.Fmt, Row.Args), Row.Expected) << Row.Name;
    // The braced list converts straight to the argument vector, without a TFormatRow.
    EXPECT_EQ(Format("%s and %d", {"x", 2}), "x and 2");
}

TEST_F(SysUtilsFormatTest, BadDirectivesRaiseConvertError)
{
    // Every mismatch between type letter and argument kind throws, even when a conversion exists
    // (a char or boolean for %d, an integer for %f or %s). So do a missing or out-of-range
    // argument, a % with no type letter, a non-integer star argument, and a width too large,
    // whether written or given by star.
    const TFormatRow Rows[] = {
        {"%d with a string", "%d", {"abc"}, ""},
        {"%s with an integer", "%s", {5}, ""},
        {"%s with a float", "%s", {1.5}, ""},
        {"%s with a boolean", "%s", {true}, ""},
        {"%d with a float", "%d", {1.5}, ""},
        {"%d with a boolean", "%d", {true}, ""},
        {"%d with a char", "%d", {'c'}, ""},
        {"%f with an integer", "%f", {1}, ""},
        {"%x with a string", "%x", {"ff"}, ""},
        {"%p with an integer", "%p", {0}, ""},
        {"missing argument", "%s %s", {"a"}, ""},
        {"missing argument, no args", "%d", {}, ""},
        {"index beyond the arguments", "%3:s", {"a"}, ""},
        {"unknown type", "%k", {1}, ""},
        {"lone percent at the end", "50%", {}, ""},
        {"no type after width", "%5", {1}, ""},
        {"star with a string", "%*d", {"a", 1}, ""},
        {"star without argument", "%*d", {}, ""},
        {"huge width", "%999999999d", {1}, ""},
        {"huge star width", "%*d", {100000000, 1}, ""},
        {"space is no type", "% d", {1}, ""},
    };
    for (const TFormatRow& Row : Rows)
        EXPECT_THROW(Format(Row.Fmt, Row.Args), EConvertError) << Row.Name;

    // The two messages differ. A type mismatch calls the format "invalid or incompatible", while
    // running out of arguments says "No argument", and each quotes the whole format string.
    try {
        Format("Value: %d", {"text"});
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Format 'Value: %d' invalid or incompatible with argument");
    }
    try {
        Format("%s %s", {"a"});
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "No argument for format '%s %s'");
    }
}

// Each field's width is bounded, and so is the whole text, however often a format string (from a
// translation file) repeats its fields.
TEST_F(SysUtilsFormatTest, TheWholeTextIsBounded)
{
    // 256 fields of 65536 bytes make 16,777,216 bytes. The test expects this to equal
    // MaxFormatLength, and 16u << 20 below is the same number.
    String WidestFields; // 256 fields of 65536 bytes: the bound exactly
    for (int I = 0; I < 256; ++I)
        WidestFields += "%0:65536d";
    const String Megabyte(1 << 20, 'm');
    String SeventeenCopies;
    for (int I = 0; I < 17; ++I)
        SeventeenCopies += "%0:s";
    EXPECT_EQ(Format(WidestFields, {7}).size(), MaxFormatLength);
    // Only 4 format bytes expand into 1 MiB each, so the limit must apply to the output, not the
    // format. substr(0, 64) keeps 16 of the 17 fields, which is exactly at the bound.
    EXPECT_EQ(Format(SeventeenCopies.substr(0, 16 * 4), {Megabyte}).size(), 16u << 20);

    // Each case passes the bound by the smallest step of its kind: one literal byte, one extra
    // one-digit field, or one more 1 MiB copy.
    const TFormatRow TooLong[] = {
        {"one more byte of text", WidestFields + "x", {7}, ""},
        {"one more field", WidestFields + "%0:d", {7}, ""},
        {"a long argument repeated", SeventeenCopies, {Megabyte}, ""},
    };
    for (const TFormatRow& Row : TooLong)
        EXPECT_THROW(Format(Row.Fmt, Row.Args), EConvertError) << Row.Name;
}

TEST_F(SysUtilsFormatTest, FloatDirectivesUseTheLocale)
{
    UseGermanNumbers();
    EXPECT_EQ(Format("%f|%n|%m|%g|%e", {1234.5, 1234.5, 1234.5, 0.25, 2.0}),
              "1234,50|1.234,50|1.234,50 \xE2\x82\xAC|0,25|2,00000000000000E+000");
    EXPECT_EQ(Format("%m", {-1234.5}), "-1.234,50 \xE2\x82\xAC");
    // A NUL ThousandSeparator turns grouping off rather than inserting a zero byte, so 1234567
    // gives "1234567,00".
    ThousandSeparator = '\0';
    EXPECT_EQ(Format("%n", {1234567.0}), "1234567,00");
}

TEST_F(SysUtilsFormatTest, FloatToStrGeneral)
{
    struct TRow {
        double Value;
        const char* Expected;
    };
    // FloatToStr keeps 15 significant digits: 1/3 gives 0.333333333333333, and 2/3 rounds its last
    // digit up to 7. A 16-digit integer, or anything below 0.0001, switches to exponent form with
    // no plus sign or padding (1E15, 1E-5). -0.0 loses its sign.
    const TRow Rows[] = {
        {0.0, "0"},          {-0.0, "0"},           {1.0, "1"},
        {-1.5, "-1.5"},      {0.1, "0.1"},          {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"}, {123456789012345.0, "123456789012345"}, {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},      {0.0001, "0.0001"},     {0.00001, "1E-5"},
        {1.5e-10, "1.5E-10"}, {1e300, "1E300"},      {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const TRow& Row : Rows)
        EXPECT_EQ(FloatToStr(Row.Value), Row.Expected) << Row.Value;
    DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(2.5), "2,5");
}

TEST_F(SysUtilsFormatTest, FloatToStrFFormats)
{
    struct TRow {
        double Value;
        TFloatFormat Format;
        Integer Precision, Digits;
        const char* Expected;
    };
    // ffFixed rounds to Precision significant digits before padding to Digits: 123.456 with
    // Precision 4 becomes 123.5 and then 123.50. 1.005 gives 1.01 even though the nearest double
    // lies just below 1.005. A value that rounds to zero loses its sign. A number wider than
    // Precision falls back to "1E20".
    const TRow Rows[] = {
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {0.125, ffFixed, 15, 2, "0.13"},
        {1.005, ffFixed, 15, 2, "1.01"},
        {-0.001, ffFixed, 15, 2, "0.00"},
        {123.456, ffFixed, 4, 2, "123.50"},
        {1e20, ffFixed, 15, 2, "1E20"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {999.999, ffNumber, 15, 2, "1,000.00"},
        {123.0, ffNumber, 15, 0, "123"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {0.0, ffExponent, 3, 0, "0.00E+0"},
        {-9.99, ffExponent, 2, 1, "-1.0E+1"},
        {1234.5, ffGeneral, 3, 0, "1.23E3"},
        {99.96, ffGeneral, 3, 0, "100"},
        {5.0, ffCurrency, 15, 2, "$5.00"},
        {-5.0, ffCurrency, 15, 1, "($5.0)"},
    };
    // In ffExponent, Precision counts significant digits and Digits is the minimum number of
    // exponent digits: -9.99 at Precision 2 rounds to -10, giving -1.0E+1. ffGeneral can round up
    // into fixed form (99.96 gives 100). ffCurrency takes Digits as the number of decimals.
    for (const TRow& Row : Rows)
        EXPECT_EQ(FloatToStrF(Row.Value, Row.Format, Row.Precision, Row.Digits), Row.Expected)
            << Row.Value << " format " << Row.Format;
}

TEST_F(SysUtilsFormatTest, CurrencyPlacement)
{
    CurrencyString = "EUR";
    const char* const Positive[] = {"EUR1.00", "1.00EUR", "EUR 1.00", "1.00 EUR"};
    // The index is the CurrencyFormat value: currency before or after, with or without a space.
    for (Byte F = 0; F < 4; ++F) {
        CurrencyFormat = F;
        EXPECT_EQ(FloatToStrF(1, ffCurrency, 15, 2), Positive[F]) << int(F);
    }
    const char* const Negative[] = {"(EUR1.00)", "-EUR1.00", "EUR-1.00",  "EUR1.00-",  "(1.00EUR)", "-1.00EUR",
                                    "1.00-EUR",  "1.00EUR-", "-1.00 EUR", "-EUR 1.00", "1.00 EUR-", "EUR 1.00-",
                                    "EUR -1.00", "1.00- EUR", "(EUR 1.00)", "(1.00 EUR)"};
    // The sixteen NegCurrFormat values place parentheses or a minus around, before or after the
    // number or the currency, with or without a space.
    for (Byte F = 0; F < 16; ++F) {
        NegCurrFormat = F;
        EXPECT_EQ(FloatToStrF(-1, ffCurrency, 15, 2), Negative[F]) << int(F);
    }
}

TEST_F(SysUtilsFormatTest, FormatFloatPatterns)
{
    struct TRow {
        const char* Pattern;
        double Value;
        const char* Expected;
    };
    // 0 forces a digit and # is optional, so "#" of 0 is empty and "#.##" of 0.5 is ".5". A comma
    // anywhere turns on grouping. A literal among placeholders is placed from the right, with
    // extra digits going to the leftmost group ("00-00" of 123456 gives 1234-56). After E, +
    // always shows the sign while - shows only a minus.
    const TRow Rows[] = {
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.125, "0.13"},
        {"#.##", 0.5, ".5"},
        {"0.##", 5.0, "5"},
        {"0.0#", 5.25, "5.25"},
        {"0.0#", 5.2, "5.2"},
        {"00000", 42, "00042"},
        {"#", 0, ""},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {",0", 1000, "1,000"},
        {"0", 123456, "123456"},
        {"00-00", 1234, "12-34"},
        {"00-00", 123456, "1234-56"},
        {"$#,##0.00", 1234.5, "$1,234.50"},
        {"\"Total: \"0", 7, "Total: 7"},
        {"'#'0", 7, "#7"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.0E-0", 1234.5, "1.2E3"},
        {"0.00e+000", 9.999, "1.00e+001"},
        {"0.00E+00", 0, "0.00E+00"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00)", 1234.5, "1,234.50"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"0.00;(0.00);zero", 0.001, "zero"},
        {"0.00;(0.00)", -0.001, "0.00"},
        {"0.0;;zero", -2.5, "-2.5"},
        {"0;-0;\"nil\"", 0.4, "nil"},
        {"", 1.5, "1.5"},
    };
    // Sections are positive;negative;zero. The negative section prints without its own minus. The
    // zero section is chosen when the value rounds to zero under the first section (0.001 or 0.4).
    // An empty negative section falls back to the first section with a minus. An empty pattern
    // prints like FloatToStr.
    for (const TRow& Row : Rows)
        EXPECT_EQ(FormatFloat(Row.Pattern, Row.Value), Row.Expected) << Row.Pattern << " with " << Row.Value;
}

TEST_F(SysUtilsFormatTest, FormatFloatUsesTheLocaleSeparators)
{
    UseGermanNumbers();
    // Only '.' and ',' in the pattern are mapped to the locale separators; E stays literal.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.5), "1.234.567,50");
    EXPECT_EQ(FormatFloat("0.0E+0", 25000), "2,5E+4");
}

TEST_F(SysUtilsFormatTest, StrToFloat)
{
    struct TRow {
        const char* Text;
        double Value;
    };
    // Leading and trailing spaces are trimmed, and + and a bare ".5" or "5." are accepted.
    // Underflow such as 1e-400 becomes 0, but overflow such as 1e400 throws. Hex, INF, NAN, inner
    // spaces and thousands separators are rejected.
    const TRow Good[] = {{"1.5", 1.5},       {"  -2.25 ", -2.25}, {"+3", 3},      {"1e3", 1000},   {"1.5E-2", 0.015},
                         {".5", 0.5},        {"5.", 5},           {"0", 0},       {"1e-400", 0},   {"123456789012", 123456789012.0}};
    for (const TRow& Row : Good)
        EXPECT_DOUBLE_EQ(StrToFloat(Row.Text), Row.Value) << Row.Text;
    for (const char* Bad : {"", "abc", "1,5", "1.5.5", "1e", "e5", ".", "-", "1e400", "INF", "NAN", "1 5", "0x10"})
        EXPECT_THROW(StrToFloat(Bad), EConvertError) << Bad;
    try {
        StrToFloat("x");
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'x' is not a valid floating point value");
    }

    DecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    // Only the current DecimalSeparator is accepted, so '.' fails once it is ','.
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    double Value = 0;
    EXPECT_TRUE(TryStrToFloat("-0,25", Value));
    EXPECT_DOUBLE_EQ(Value, -0.25);
}

TEST_F(SysUtilsFormatTest, FloatTextReadsBack)
{
    for (double Value : {0.1, 1.0 / 3, 123456.789, -2.5e-7, 6.02214076e23}) {
        // 17 significant digits identify any double uniquely, so the text must read back to
        // exactly the same value, which is why plain EXPECT_EQ is used.
        const String Text = FloatToStrF(Value, ffGeneral, 17, 0);
        EXPECT_EQ(StrToFloat(Text), Value) << Text;
    }
}

} // namespace
