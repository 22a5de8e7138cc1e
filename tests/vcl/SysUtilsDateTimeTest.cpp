// Dates, times, FormatDateTime and the locale settings read from the environment.
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Saves every locale setting (and the locale variables of the environment) and restores them.
class SysUtilsDateTimeTest : public ::testing::Test {
protected:
    // SetUp records each locale variable before anything changes it, storing nullopt for an unset
    // one so TearDown can tell unset apart from set. It then snapshots the global settings and
    // forces the US-English date and time settings, so every test starts from the same values
    // whatever locale the program was started in.
    void SetUp() override
    {
        for (const char* Name : EnvironmentNames) {
            const char* Value = std::getenv(Name);
            // The vector is filled in EnvironmentNames order, and TearDown reads it back by the
            // same position K, so both loops must walk the same array.
            FSavedEnvironment.push_back(Value ? std::optional<String>(Value) : std::nullopt);
        }
        FSaved = Capture();
        UseUsEnglish();
    }

    // The environment is put back first and then the settings captured in SetUp, so a test that
    // called ReadLocale leaves neither the variables nor the global settings changed for later
    // tests.
    void TearDown() override
    {
        for (size_t K = 0; K < std::size(EnvironmentNames); ++K) {
            // A saved nullopt means the variable was unset before the test, so it is removed
            // rather than set to an empty string.
            if (FSavedEnvironment[K])
                ::setenv(EnvironmentNames[K], FSavedEnvironment[K]->c_str(), 1);
            else
                ::unsetenv(EnvironmentNames[K]);
        }
        Restore(FSaved);
    }

    // Only the date and time settings are forced here. The currency and number settings keep the
    // program's values, and the tests that check them read a locale first.
    static void UseUsEnglish()
    {
        DateSeparator = '/';
        TimeSeparator = ':';
        ShortDateFormat = "M/d/yyyy";
        LongDateFormat = "dddd, MMMM d, yyyy";
        ShortTimeFormat = "h:mm AMPM";
        LongTimeFormat = "h:mm:ss AMPM";
        TimeAMString = "AM";
        TimePMString = "PM";
    }

    // Points every locale category at Name and reads the settings again.
    static void ReadLocale(const char* Name)
    {
        // Every locale variable is cleared first because LC_ALL and the category variables take
        // precedence over LANG, as the last test shows; a value left from an earlier call would
        // hide the LANG set next.
        for (const char* Variable : EnvironmentNames)
            ::unsetenv(Variable);
        ::setenv("LANG", Name, 1);
        // Setting the variables alone changes nothing the format functions see. The globals change
        // only when GetFormatSettings reads the environment again.
        GetFormatSettings();
    }

    // TSettings mirrors the global settings field for field. A new global setting has to be added
    // here, in Capture and in Restore, or its value leaks from one test into the next.
    struct TSettings {
        String CurrencyString;
        char ThousandSeparator, DecimalSeparator, DateSeparator, TimeSeparator;
        String ShortDateFormat, LongDateFormat, TimeAMString, TimePMString, ShortTimeFormat, LongTimeFormat;
        Byte CurrencyFormat, NegCurrFormat, CurrencyDecimals;
    };

    static TSettings Capture()
    {
        // Aggregate initialization is positional, so this list must follow the field order of
        // TSettings exactly. Two swapped char separators or Byte formats would still compile.
        return {CurrencyString,  ThousandSeparator, DecimalSeparator, DateSeparator,   TimeSeparator,
                ShortDateFormat, LongDateFormat,    TimeAMString,     TimePMString,    ShortTimeFormat,
                LongTimeFormat,  CurrencyFormat,    NegCurrFormat,    CurrencyDecimals};
    }

    static void Restore(const TSettings& S)
    {
        CurrencyString = S.CurrencyString;
        ThousandSeparator = S.ThousandSeparator;
        DecimalSeparator = S.DecimalSeparator;
        DateSeparator = S.DateSeparator;
        TimeSeparator = S.TimeSeparator;
        ShortDateFormat = S.ShortDateFormat;
        LongDateFormat = S.LongDateFormat;
        TimeAMString = S.TimeAMString;
        TimePMString = S.TimePMString;
        ShortTimeFormat = S.ShortTimeFormat;
        LongTimeFormat = S.LongTimeFormat;
        CurrencyFormat = S.CurrencyFormat;
        NegCurrFormat = S.NegCurrFormat;
        CurrencyDecimals = S.CurrencyDecimals;
    }

    static constexpr const char* EnvironmentNames[] = {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LANG"};

private:
    std::vector<std::optional<String>> FSavedEnvironment;
    TSettings FSaved;
};

// Serials count days from 1899-12-30, which is day 0. For example, 1900-01-01 is two days later,
// so 2, and 1899-12-29 is -1. Each row is checked in both directions.
TEST_F(SysUtilsDateTimeTest, EncodeAndDecodeDates)
{
    struct TRow {
        Word Year, Month, Day;
        double Serial;
    };
    const TRow Rows[] = {{1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2},      {1899, 12, 29, -1},
                         {2000, 2, 29, 36585}, {2024, 3, 15, 45366}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}};
    for (const TRow& Row : Rows) {
        EXPECT_EQ(EncodeDate(Row.Year, Row.Month, Row.Day), Row.Serial) << Row.Year << "-" << Row.Month << "-" << Row.Day;
        Word Y, M, D;
        DecodeDate(Row.Serial, Y, M, D);
        EXPECT_EQ(Y, Row.Year);
        EXPECT_EQ(M, Row.Month);
        EXPECT_EQ(D, Row.Day);
    }
    struct TBad {
        Word Year, Month, Day;
    };
    // The rejected dates cover 29 February in non-leap years, including 1900 (2000 is accepted
    // above); a month or day of zero or past the month's end; and years outside 1..9999.
    for (const TBad& Bad : {TBad{2023, 2, 29}, TBad{1900, 2, 29}, TBad{2024, 13, 1}, TBad{2024, 0, 1}, TBad{2024, 4, 31},
                            TBad{0, 1, 1}, TBad{10000, 1, 1}, TBad{2024, 1, 0}})
        EXPECT_THROW(EncodeDate(Bad.Year, Bad.Month, Bad.Day), EConvertError) << Bad.Year << "-" << Bad.Month << "-" << Bad.Day;
}

TEST_F(SysUtilsDateTimeTest, EncodeAndDecodeTimes)
{
    // A time is a fraction of a day: 12:00 is 12/24 = 0.5, and 06:00 is 0.25.
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    // The 135 combinations are each added to a 2024 date before decoding, so the round trip must
    // hold even with the fewer fraction bits a large serial leaves. ASSERT stops at the first
    // mismatch.
    for (Word H : {0, 1, 11, 12, 23})
        for (Word M : {0, 1, 59})
            for (Word S : {0, 30, 59})
                for (Word Ms : {0, 1, 999}) {
                    Word H2, M2, S2, Ms2;
                    DecodeTime(EncodeDate(2024, 1, 1) + EncodeTime(H, M, S, Ms), H2, M2, S2, Ms2);
                    ASSERT_EQ((std::vector<Word>{H2, M2, S2, Ms2}), (std::vector<Word>{H, M, S, Ms}));
                }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);

    // Before 1899-12-30 the fraction is still the time of day.
    Word Y, Mo, D, H, M, S, Ms;
    // -1.25 is read as day -1 (1899-12-29) with the absolute fraction 0.25, i.e. 06:00. Flooring
    // would instead give 18:00 on day -2.
    DecodeDate(-1.25, Y, Mo, D);
    DecodeTime(-1.25, H, M, S, Ms);
    EXPECT_EQ((std::vector<Word>{Y, Mo, D, H, M}), (std::vector<Word>{1899, 12, 29, 6, 0}));
    // A time that rounds up to midnight belongs to the next day.
    DecodeDate(1 - 1e-10, Y, Mo, D);
    DecodeTime(1 - 1e-10, H, M, S, Ms);
    // 1e-10 of a day is about 0.00864 ms, so the time rounds to midnight. The date must move to
    // day 1 (1899-12-31) with it, so that date and time agree.
    EXPECT_EQ((std::vector<Word>{Y, Mo, D, H, M, S, Ms}), (std::vector<Word>{1899, 12, 31, 0, 0, 0, 0}));
    // A NaN serial decodes to zeros rather than throwing.
    DecodeDate(std::nan(""), Y, Mo, D);
    EXPECT_EQ((std::vector<Word>{Y, Mo, D}), (std::vector<Word>{0, 0, 0}));
}

TEST_F(SysUtilsDateTimeTest, NowIsTodayPlusTime)
{
    // Now is read both before and after Date and Time because the clock can pass midnight between
    // the calls. Today is accepted if it matches the day of either reading.
    const TDateTime Before = Now();
    const TDateTime Today = Date();
    const TDateTime TimeOfDay = Time();
    const TDateTime After = Now();
    EXPECT_LE(Before, After);
    // The lower bound catches a Now that returns zero or some other tiny serial.
    EXPECT_GT(Before, EncodeDate(2020, 1, 1));
    EXPECT_TRUE(Today == std::trunc(Before) || Today == std::trunc(After));
    EXPECT_GE(TimeOfDay, 0);
    EXPECT_LT(TimeOfDay, 1);
}

TEST_F(SysUtilsDateTimeTest, FormatDateTimePatterns)
{
    // Friday 2024-03-08 14:05:09.007
    const TDateTime D = EncodeDate(2024, 3, 8) + EncodeTime(14, 5, 9, 7);
    struct TRow {
        const char* Pattern;
        const char* Expected;
    };
    // The rows show several rules. Letters are case-insensitive (M/D/YY). m and mm mean minutes
    // right after h or hh, and months elsewhere. h switches to 12-hour time only when an am/pm
    // marker follows it, so "am/pm h" still prints 14. am/pm and a/p copy the case written in the
    // pattern, while ampm prints TimePMString.
    const TRow Rows[] = {
        {"d dd ddd dddd", "8 08 Fri Friday"},
        {"m mm mmm mmmm", "3 03 Mar March"},
        {"M/D/YY", "3/8/24"},
        {"yyyy-mm-dd", "2024-03-08"},
        {"h hh n nn s ss", "14 14 5 05 9 09"},
        {"z zzz", "7 007"},
        {"hh:mm", "14:05"},
        {"h:mm:ss", "14:05:09"},
        {"mm/dd hh:mm", "03/08 14:05"},
        {"h:mm am/pm", "2:05 pm"},
        {"h:mm AM/PM", "2:05 PM"},
        {"h:mm Am/Pm", "2:05 Pm"},
        {"h:mm a/p", "2:05 p"},
        {"h:mm A/P", "2:05 P"},
        {"h:mm ampm", "2:05 PM"},
        {"am/pm h", "pm 14"},
        {"ddddd", "3/8/2024"},
        {"dddddd", "Friday, March 8, 2024"},
        {"c", "3/8/2024 2:05:09 PM"},
        {"t", "2:05 PM"},
        {"tt", "2:05:09 PM"},
        {"\"day\" d 'of' mmmm", "day 8 of March"},
        {"'h:mm' h", "h:mm 14"},
        {"yyyy\"unterminated", "2024unterminated"},
        {"xq", "xq"},
        {"a", "a"},
    };
    for (const TRow& Row : Rows)
        EXPECT_EQ(FormatDateTime(Row.Pattern, D), Row.Expected) << Row.Pattern;

    const TDateTime Midnight = EncodeDate(2024, 3, 8);
    // At exactly midnight "c" drops the time and prints only the short date. With an AM/PM marker,
    // hours 0 and 12 both print as 12.
    EXPECT_EQ(FormatDateTime("c", Midnight), "3/8/2024");
    EXPECT_EQ(FormatDateTime("h:nn AM/PM", Midnight), "12:00 AM");
    EXPECT_EQ(FormatDateTime("h:nn AM/PM", Midnight + EncodeTime(12, 30, 0, 0)), "12:30 PM");
}

TEST_F(SysUtilsDateTimeTest, SeparatorsAndStringFunctionsFollowTheSettings)
{
    const TDateTime D = EncodeDate(2024, 3, 8) + EncodeTime(9, 5, 0, 0);
    // The '/' and ':' in the formats are placeholders for DateSeparator and TimeSeparator. With
    // '.' and '-', "dd/mm/yyyy" gives 08.03.2024 and "hh:nn:ss" gives 09-05-00. DateTimeToStr
    // joins the two with a space. TearDown undoes these assignments.
    DateSeparator = '.';
    TimeSeparator = '-';
    ShortDateFormat = "dd/mm/yyyy";
    LongTimeFormat = "hh:nn:ss";
    TimeAMString = "vorm.";
    EXPECT_EQ(DateToStr(D), "08.03.2024");
    EXPECT_EQ(TimeToStr(D), "09-05-00");
    EXPECT_EQ(DateTimeToStr(D), "08.03.2024 09-05-00");
    EXPECT_EQ(FormatDateTime("h ampm", D), "9 vorm.");
    // A format naming itself stops instead of recursing without end.
    ShortDateFormat = "ddddd";
    // The self-referring short date gives an empty string, not an exception.
    EXPECT_EQ(FormatDateTime("ddddd", D), "");
}

TEST_F(SysUtilsDateTimeTest, CLocaleGivesUsEnglishSettings)
{
    // An empty name and an unknown locale give the same US-English values as C and POSIX,
    // including the "$" currency, rather than empty strings.
    for (const char* Name : {"C", "POSIX", "C.UTF-8", "", "xx_NOWHERE"}) {
        ReadLocale(Name);
        EXPECT_EQ(CurrencyString, "$") << Name;
        EXPECT_EQ(ThousandSeparator, ',') << Name;
        EXPECT_EQ(DecimalSeparator, '.') << Name;
        EXPECT_EQ(DateSeparator, '/') << Name;
        EXPECT_EQ(ShortDateFormat, "M/d/yyyy") << Name;
        EXPECT_EQ(LongDateFormat, "dddd, MMMM d, yyyy") << Name;
        EXPECT_EQ(TimeSeparator, ':') << Name;
        EXPECT_EQ(TimeAMString, "AM") << Name;
        EXPECT_EQ(TimePMString, "PM") << Name;
        EXPECT_EQ(ShortTimeFormat, "h:mm AMPM") << Name;
        EXPECT_EQ(LongTimeFormat, "h:mm:ss AMPM") << Name;
        EXPECT_EQ(CurrencyFormat, 0) << Name;
        EXPECT_EQ(NegCurrFormat, 0) << Name;
        EXPECT_EQ(CurrencyDecimals, 2) << Name;
    }
}

TEST_F(SysUtilsDateTimeTest, UserLocalesAreConvertedToThePatternSyntax)
{
    struct TRow {
        const char* Locale;
        const char* Currency;
        char Thousand, Decimal, DateSep, TimeSep;
        const char* ShortDate;
        const char* LongDate;
        const char* ShortTime;
        const char* LongTime;
        int CurrencyFormat, NegCurrFormat, CurrencyDecimals;
    };
    // Converted short dates keep '/' as the separator placeholder while DateSeparator holds the
    // locale's character (de_DE: "dd/MM/yyyy" with '.'). A 24-hour locale gets hh with no AM/PM.
    // Literal words such as pt_BR's "de" are quoted, so their letters are not read as codes.
    const TRow Rows[] = {
        {"en_US.UTF-8", "$", ',', '.', '/', ':', "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm AMPM", "h:mm:ss AMPM", 0, 0, 2},
        {"de_DE.UTF-8", "\xE2\x82\xAC", '.', ',', '.', ':', "dd/MM/yyyy", "dddd, d. MMMM yyyy", "hh:mm", "hh:mm:ss", 3, 8, 2},
        {"fr_FR.UTF-8", "\xE2\x82\xAC", ' ', ',', '/', ':', "dd/MM/yyyy", "dddd d MMMM yyyy", "hh:mm", "hh:mm:ss", 3, 15, 2},
        {"pt_BR", "R$", '.', ',', '/', ':', "dd/MM/yyyy", "dddd, d \"de\" MMMM \"de\" yyyy", "hh:mm", "hh:mm:ss", 2, 12, 2},
        {"ja_JP.UTF-8", "\xEF\xBF\xA5", ',', '.', '/', ':', "yyyy/MM/dd", "yyyy\xE5\xB9\xB4M\xE6\x9C\x88" "d\xE6\x97\xA5" "dddd", "h:mm",
         "h\xE6\x99\x82mm\xE5\x88\x86ss\xE7\xA7\x92", 0, 0, 0},
        {"de_CH", "CHF", '\'', '.', '.', ':', "dd/MM/yyyy", "dddd, d. MMMM yyyy", "hh:mm", "hh:mm:ss", 3, 8, 2},
    };
    for (const TRow& Row : Rows) {
        ReadLocale(Row.Locale);
        EXPECT_EQ(CurrencyString, Row.Currency) << Row.Locale;
        EXPECT_EQ(ThousandSeparator, Row.Thousand) << Row.Locale;
        EXPECT_EQ(DecimalSeparator, Row.Decimal) << Row.Locale;
        EXPECT_EQ(DateSeparator, Row.DateSep) << Row.Locale;
        EXPECT_EQ(TimeSeparator, Row.TimeSep) << Row.Locale;
        EXPECT_EQ(ShortDateFormat, Row.ShortDate) << Row.Locale;
        EXPECT_EQ(LongDateFormat, Row.LongDate) << Row.Locale;
        EXPECT_EQ(ShortTimeFormat, Row.ShortTime) << Row.Locale;
        EXPECT_EQ(LongTimeFormat, Row.LongTime) << Row.Locale;
        EXPECT_EQ(CurrencyFormat, Row.CurrencyFormat) << Row.Locale;
        EXPECT_EQ(NegCurrFormat, Row.NegCurrFormat) << Row.Locale;
        EXPECT_EQ(CurrencyDecimals, Row.CurrencyDecimals) << Row.Locale;
    }
}

TEST_F(SysUtilsDateTimeTest, ConvertedLocaleFormatsPrintAsTheLocaleDoes)
{
    const TDateTime D = EncodeDate(2024, 3, 8) + EncodeTime(14, 5, 9, 0);
    ReadLocale("de_DE.UTF-8");
    EXPECT_EQ(DateToStr(D), "08.03.2024");
    EXPECT_EQ(TimeToStr(D), "14:05:09");
    // Only the layout comes from the locale. Day and month names are still printed in English
    // ("Friday", "March").
    EXPECT_EQ(FormatDateTime("dddddd", D), "Friday, 8. March 2024");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    // NegCurrFormat 8 puts the minus first and the currency after a space, the same layout
    // CurrencyPlacement expects for index 8.
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-1.234,50 \xE2\x82\xAC");

    ReadLocale("pt_BR.UTF-8");
    EXPECT_EQ(FormatDateTime("dddddd", D), "Friday, 8 de March de 2024");

    // The categories are read separately, LC_ALL first.
    ReadLocale("en_US.UTF-8");
    ::setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    GetFormatSettings();
    // With LANG at en_US and LC_NUMERIC at de_DE, only the numeric separators follow de_DE. The
    // date format and the currency stay en_US.
    EXPECT_EQ(DecimalSeparator, ',');
    EXPECT_EQ(ShortDateFormat, "M/d/yyyy");
    EXPECT_EQ(CurrencyString, "$");
    ::setenv("LC_ALL", "C", 1);
    GetFormatSettings();
    // LC_ALL overrides every category, including the LC_NUMERIC set above.
    EXPECT_EQ(DecimalSeparator, '.');
}

} // namespace
