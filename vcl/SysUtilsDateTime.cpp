// Dates and times (TDateTime: days since 1899-12-30, the fraction is the time of day) and the
// locale settings of the run-time library.
//
// The locale settings are read from the user's locale as the C library names it (LC_ALL, then
// LC_NUMERIC / LC_MONETARY / LC_TIME, then LANG), with the locale data of Qt, so that they do not
// depend on which C library locales are installed. The "C" and "POSIX" locales, and names Qt does
// not know, give the US-English settings. Qt's date and time patterns are rewritten into the
// run-time library's pattern syntax; a separator that is not one ASCII character becomes the
// nearest ASCII one (a no-break space becomes a space).
#include "vcl/SysUtils.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Defined before FormatSettingsLoader in this file, so their constructors run before its
// constructor fills them in. Each group (numbers, currency, dates and times) is set as a whole,
// either from the locale or from the US-English defaults below.
String CurrencyString;
char ThousandSeparator;
char DecimalSeparator;
char DateSeparator;
String ShortDateFormat;
String LongDateFormat;
char TimeSeparator;
String TimeAMString;
String TimePMString;
String ShortTimeFormat;
String LongTimeFormat;
Byte CurrencyFormat;
Byte NegCurrFormat;
Byte CurrencyDecimals;

namespace {

// --- Calendar ---

constexpr Int64 MSecsPerDay = 86400000;
// Days from 1899-12-30 to 1970-01-01.
constexpr Int64 UnixEpochDay = 25569;

// These names are English whatever the locale. Months are indexed by Month - 1 and days by
// TDateTimeParts::DayOfWeek, where 0 is Sunday.
const char* const ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
const char* const ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month)
{
    static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1..12; EncodeDate checks it before calling. DaysInMonth(2024, 2) gives 29.
    return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
Int64 DaysFromCivil(Int64 Year, unsigned Month, unsigned Day)
{
    // Counts the year from March, so that the leap day is the last day of the year and January and
    // February belong to the previous year.
    Year -= Month <= 2;
    // Subtracting 399 first makes the division round down for negative years, so Era is the floor
    // of Year / 400.
    const Int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
    const unsigned YearOfEra = static_cast<unsigned>(Year - Era * 400);
    const unsigned DayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
    const unsigned DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
    // An era of 400 years is 146097 days. The offset 719468 makes 1970-01-01 give 0: Year 1969,
    // Era 4, YearOfEra 369, DayOfYear 306, DayOfEra 135080, and 4 * 146097 + 135080 = 719468.
    return Era * 146097 + static_cast<Int64>(DayOfEra) - 719468;
}

// The inverse of DaysFromCivil. Days 0 gives DayOfEra 135080, YearOfEra 369, DayOfYear 306,
// MonthIndex 10, and so Day 1, Month 1, Year 369 + 1600 + 1 = 1970.
void CivilFromDays(Int64 Days, int& Year, int& Month, int& Day)
{
    Days += 719468;
    const Int64 Era = (Days >= 0 ? Days : Days - 146096) / 146097;
    const unsigned DayOfEra = static_cast<unsigned>(Days - Era * 146097);
    // Subtracts the leap days within the era: every 1460 days (four years) adds one, every 36524
    // (a century) drops one, and day 146096, the last of the era, adds one back.
    const unsigned YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
    const unsigned DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    const unsigned MonthIndex = (5 * DayOfYear + 2) / 153;
    Day = static_cast<int>(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
    Month = static_cast<int>(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
    Year = static_cast<int>(static_cast<Int64>(YearOfEra) + Era * 400 + (Month <= 2));
}

// A TDateTime taken apart. Before 1899-12-30 the integer part counts days backwards and the
// fraction, whatever its sign, is the time of day: -1.25 is 1899-12-29 06:00.
struct TDateTimeParts {
    bool Valid = false;
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, MSec = 0;
    int DayOfWeek = 0; // 0 = Sunday
};

// FormatDateTime, DecodeDate and DecodeTime all take their fields from here. A non-finite or
// far-out value returns all zeros with Valid false.
TDateTimeParts SplitDateTime(TDateTime D)
{
    TDateTimeParts P;
    // Beyond the years 1..9999 there is no date to show.
    if (!std::isfinite(D) || D < -693594.0 || D >= 2958466.0)
        return P;
    // trunc moves toward zero, and fabs takes the fraction's size, so 2.75 gives day 2
    // (1900-01-01) at 18:00, just as -1.25 gives day -1 at 06:00.
    Int64 DayNumber = static_cast<Int64>(std::trunc(D));
    Int64 MSecOfDay = std::llround(std::fabs(D - static_cast<double>(DayNumber)) * MSecsPerDay);
    // A fraction that rounds up to a whole day, such as 0.9999999999, carries into the next day at
    // 00:00:00.000 instead of showing 24:00.
    if (MSecOfDay >= MSecsPerDay) {
        ++DayNumber;
        MSecOfDay -= MSecsPerDay;
    }
    // CivilFromDays counts from 1970-01-01, hence the shift by UnixEpochDay.
    CivilFromDays(DayNumber - UnixEpochDay, P.Year, P.Month, P.Day);
    P.Hour = static_cast<int>(MSecOfDay / 3600000);
    P.Minute = static_cast<int>(MSecOfDay / 60000 % 60);
    P.Second = static_cast<int>(MSecOfDay / 1000 % 60);
    P.MSec = static_cast<int>(MSecOfDay % 1000);
    // 1899-12-30 was a Saturday.
    P.DayOfWeek = static_cast<int>(((DayNumber + 6) % 7 + 7) % 7);
    // The range test above lets through values whose day, after rounding, falls just outside the
    // years 1..9999: -693594.0 is year 0. This test marks those invalid but leaves their time
    // fields filled.
    P.Valid = P.Year >= 1 && P.Year <= 9999;
    return P;
}

// --- FormatDateTime ---

String Padded(int Value, int Width)
{
    // The number is never cut: Padded(7, 2) gives "07", and Padded(2024, 2) stays "2024".
    String Text = std::to_string(Value);
    if (static_cast<int>(Text.size()) < Width)
        Text.insert(0, static_cast<size_t>(Width) - Text.size(), '0');
    return Text;
}

char Upper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

// Only S is upper-cased, so Prefix must be written in capitals. A prefix that runs past the end of
// S does not match.
bool StartsWithNoCase(const String& S, size_t At, const char* Prefix)
{
    for (size_t K = 0; Prefix[K]; ++K)
        if (At + K >= S.size() || Upper(S[At + K]) != Prefix[K])
            return false;
    return true;
}

// Counts the run of one letter in any case, so "dDd" counts 3. At must be inside Fmt.
size_t CountRepeats(const String& Fmt, size_t At)
{
    size_t End = At + 1;
    while (End < Fmt.size() && Upper(Fmt[End]) == Upper(Fmt[At]))
        ++End;
    return End - At;
}

// The length of an am/pm specifier at Fmt[At], 0 when there is none there.
size_t AmPmLength(const String& Fmt, size_t At)
{
    // Matched in any letter case, so "am/pm" and "a/p" count too.
    if (StartsWithNoCase(Fmt, At, "AM/PM"))
        return 5;
    if (StartsWithNoCase(Fmt, At, "AMPM"))
        return 4;
    if (StartsWithNoCase(Fmt, At, "A/P"))
        return 3;
    return 0;
}

// An hour uses the 12-hour clock when an am/pm specifier follows it outside quotes.
bool AmPmFollows(const String& Fmt, size_t From)
{
    // Quoted text is skipped. An unclosed quote makes the rest of the format literal, so no
    // specifier can follow it.
    for (size_t I = From; I < Fmt.size(); ++I) {
        const char C = Fmt[I];
        if (C == '"' || C == '\'') {
            const size_t Close = Fmt.find(C, I + 1);
            if (Close == String::npos)
                return false;
            I = Close;
        } else if (Upper(C) == 'A' && AmPmLength(Fmt, I) > 0) {
            return true;
        }
    }
    return false;
}

// Nested formats (ddddd, c, t ...) are expanded this deep at most, so that a format naming itself
// cannot recurse without end.
constexpr int MaxNesting = 2;

// Appends Fmt, written in the run-time library's pattern syntax, for the parts P. LastToken is
// local to each call, so a nested format starts with no preceding hour.
void AppendDateTime(String& Out, const String& Fmt, const TDateTimeParts& P, int Depth)
{
    if (Depth > MaxNesting)
        return;
    char LastToken = 0;
    size_t I = 0;
    while (I < Fmt.size()) {
        const char C = Fmt[I];
        char Token = Upper(C);
        // Any letter, known or not, becomes LastToken. So "h x m" shows the month, because the x
        // stands between the hour and the m.
        if (Token >= 'A' && Token <= 'Z') {
            // m right after an hour (only other characters between) is the minute.
            if (Token == 'M' && LastToken == 'H')
                Token = 'N';
            LastToken = Token;
        }
        // A letter is consumed as a whole run; any other character is consumed alone.
        const size_t Count = (Token >= 'A' && Token <= 'Z') ? CountRepeats(Fmt, I) : 1;
        switch (Token) {
        case 'Y':
            // "y" and "yy" give two digits, and three or more give four. For 2024, "yy" gives "24"
            // and "yyyyy" gives "2024".
            Out += Count <= 2 ? Padded(P.Year % 100, 2) : Padded(P.Year, 4);
            break;
        // A count of 3 gives the short name and 4 or more the long name. Both are skipped for
        // Month 0, which is what SplitDateTime gives for a value outside its range.
        case 'M':
            if (Count == 1)
                Out += std::to_string(P.Month);
            else if (Count == 2)
                Out += Padded(P.Month, 2);
            else if (P.Month >= 1)
                Out += Count == 3 ? ShortMonthNames[P.Month - 1] : LongMonthNames[P.Month - 1];
            break;
        // "ddddd" expands ShortDateFormat, and six or more d's expand LongDateFormat.
        case 'D':
            if (Count == 1)
                Out += std::to_string(P.Day);
            else if (Count == 2)
                Out += Padded(P.Day, 2);
            else if (Count == 3)
                Out += ShortDayNames[P.DayOfWeek];
            else if (Count == 4)
                Out += LongDayNames[P.DayOfWeek];
            else
                AppendDateTime(Out, Count == 5 ? ShortDateFormat : LongDateFormat, P, Depth + 1);
            break;
        case 'H': {
            int Hour = P.Hour;
            // Any am/pm specifier later in Fmt selects the 12-hour clock. With "h:mm AMPM", hour
            // 13 shows 1 and hour 0 shows 12.
            if (AmPmFollows(Fmt, I + Count)) {
                Hour %= 12;
                if (Hour == 0)
                    Hour = 12;
            }
            Out += Count == 1 ? std::to_string(Hour) : Padded(Hour, 2);
            break;
        }
        case 'N':
            Out += Count == 1 ? std::to_string(P.Minute) : Padded(P.Minute, 2);
            break;
        case 'S':
            Out += Count == 1 ? std::to_string(P.Second) : Padded(P.Second, 2);
            break;
        case 'Z':
            // "z" and "zz" are unpadded; "zzz" or more pad to three digits: 5 ms gives "5" or
            // "005".
            Out += Count < 3 ? std::to_string(P.MSec) : Padded(P.MSec, 3);
            break;
        case 'T':
            AppendDateTime(Out, Count == 1 ? ShortTimeFormat : LongTimeFormat, P, Depth + 1);
            break;
        // A run such as "cc" expands once. The long time is added only when the time of day is not
        // exactly midnight.
        case 'C':
            AppendDateTime(Out, ShortDateFormat, P, Depth + 1);
            if (P.Hour != 0 || P.Minute != 0 || P.Second != 0 || P.MSec != 0) {
                Out += ' ';
                AppendDateTime(Out, LongTimeFormat, P, Depth + 1);
            }
            break;
        // "AM/PM" and "A/P" copy the format's own letters in the case written there: with "am/pm",
        // the afternoon gives "pm" from Fmt[I + 3]. "AMPM" uses the locale strings. An A that
        // starts no specifier is written as it is and consumed alone.
        case 'A': {
            const size_t Len = AmPmLength(Fmt, I);
            const bool Morning = P.Hour < 12;
            if (Len == 5)
                Out += Fmt.substr(Morning ? I : I + 3, 2);
            else if (Len == 4)
                Out += Morning ? TimeAMString : TimePMString;
            else if (Len == 3)
                Out += Fmt[Morning ? I : I + 2];
            else
                Out += C;
            I += Len > 0 ? Len : 1;
            continue;
        }
        // A separator of 0 writes nothing.
        case '/':
            if (DateSeparator != '\0')
                Out += DateSeparator;
            break;
        case ':':
            if (TimeSeparator != '\0')
                Out += TimeSeparator;
            break;
        case '"':
        case '\'': {
            const size_t Close = Fmt.find(C, I + 1);
            const size_t End = Close == String::npos ? Fmt.size() : Close;
            Out.append(Fmt, I + 1, End - I - 1);
            I = End + 1;
            continue;
        }
        // This also covers letters with no meaning, copied as a whole run: "QQ" stays "QQ".
        default:
            Out.append(Fmt, I, Count);
            break;
        }
        I += Count;
    }
}

// Seconds and milliseconds come from one clock reading, so they belong together. localtime_r turns
// the seconds into the local calendar date and time.
TDateTime NowFromClock()
{
    using namespace std::chrono;
    const auto Stamp = system_clock::now();
    const std::time_t Seconds = system_clock::to_time_t(Stamp);
    const auto MSec = duration_cast<milliseconds>(Stamp.time_since_epoch()).count() % 1000;
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    // tm_sec can be 60 during a leap second, which EncodeTime would reject, hence the clamp to 59.
    // A negative millisecond remainder is clamped to 0.
    return EncodeDate(static_cast<Word>(Local.tm_year + 1900), static_cast<Word>(Local.tm_mon + 1),
                      static_cast<Word>(Local.tm_mday)) +
           EncodeTime(static_cast<Word>(Local.tm_hour), static_cast<Word>(Local.tm_min),
                      static_cast<Word>(std::min(Local.tm_sec, 59)), static_cast<Word>(MSec < 0 ? 0 : MSec));
}

// --- Locale settings ---

void SetUsEnglishNumbers()
{
    ThousandSeparator = ',';
    DecimalSeparator = '.';
}

void SetUsEnglishCurrency()
{
    // Format 0 and NegCurrFormat 0 are the first shapes in the lists of ReadCurrencySettings: "$1"
    // and "($1)".
    CurrencyString = "$";
    CurrencyFormat = 0;
    NegCurrFormat = 0;
    CurrencyDecimals = 2;
}

void SetUsEnglishDates()
{
    DateSeparator = '/';
    // Written in the run-time library's syntax: '/' and ':' stand for DateSeparator and
    // TimeSeparator when formatting.
    ShortDateFormat = "M/d/yyyy";
    LongDateFormat = "dddd, MMMM d, yyyy";
    TimeSeparator = ':';
    TimeAMString = "AM";
    TimePMString = "PM";
    ShortTimeFormat = "h:mm AMPM";
    LongTimeFormat = "h:mm:ss AMPM";
}

// The locale for one category, as the C library would choose it; false for "C", "POSIX" and
// names Qt does not know.
bool CategoryLocale(const char* Category, QLocale& Locale)
{
    // The first non-empty variable wins. When none is set, Name stays empty and the category falls
    // back to US English.
    String Name;
    for (const char* Variable : {"LC_ALL", Category, "LANG"}) {
        const char* Value = std::getenv(Variable);
        if (Value && *Value) {
            Name = Value;
            break;
        }
    }
    // "de_DE.UTF-8@euro": the codeset and the modifier do not change the settings.
    Name = Name.substr(0, Name.find_first_of(".@"));
    if (Name.empty() || Name == "C" || Name == "POSIX")
        return false;
    Locale = QLocale(QString::fromStdString(Name));
    // Qt gives the C language for a name it does not know, and that counts as no locale.
    return Locale.language() != QLocale::C;
}

// The size is passed explicitly, so a NUL in the text is kept.
String ToUtf8(const QString& S)
{
    const QByteArray Bytes = S.toUtf8();
    return String(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

// A separator as one ASCII character, Fallback when there is no close one.
char SeparatorChar(const QString& S, char Fallback)
{
    // Only a single UTF-16 unit can map. Any Unicode space, including the no-break space, becomes
    // ' ', and the curly single quotes become an apostrophe.
    if (S.size() != 1)
        return Fallback;
    const QChar C = S[0];
    if (C.unicode() < 0x80)
        return static_cast<char>(C.unicode());
    if (C.isSpace())
        return ' ';
    if (C == QChar(0x2019) || C == QChar(0x2018))
        return '\'';
    return Fallback;
}

// The two separators are kept different. When they would coincide, the thousands separator becomes
// '.' after a ',' decimal separator and ',' otherwise.
void ReadNumberSettings(const QLocale& L)
{
    DecimalSeparator = SeparatorChar(L.decimalPoint(), '.');
    ThousandSeparator = SeparatorChar(L.groupSeparator(), DecimalSeparator == ',' ? '.' : ',');
    if (ThousandSeparator == DecimalSeparator)
        ThousandSeparator = DecimalSeparator == ',' ? '.' : ',';
}

// The shape of a formatted amount: '$' the symbol, '1' the number, '-' the sign, ' ' a space.
String AmountShape(const QLocale& L, double Amount)
{
    // The symbol is replaced first, so that its letters are not classed as '?'. For example "1,00
    // €" becomes "1,00 $", which gives the shape "1 $", and CurrencyFormat becomes 3.
    QString Text = L.toCurrencyString(Amount);
    const QString Symbol = L.currencySymbol();
    if (!Symbol.isEmpty())
        Text.replace(Symbol, QStringLiteral("$"));
    const QString Minus = L.negativeSign();
    String Shape;
    for (QChar C : Text) {
        char Token;
        if (C == u'$' || C == u'(' || C == u')')
            Token = static_cast<char>(C.unicode());
        else if (C.isDigit() || L.decimalPoint().contains(C) || L.groupSeparator().contains(C))
            Token = '1';
        else if (C == u'-' || C == QChar(0x2212) || Minus.contains(C))
            Token = '-';
        else if (C.isSpace())
            Token = ' ';
        else if (C.category() == QChar::Other_Format)
            continue; // direction marks
        else
            Token = '?';
        // Only runs of '1' and ' ' collapse: "1,00" becomes a single '1'. A repeated '$' or '-'
        // stays, so such a shape matches none of the lists.
        if (!(Token == '1' || Token == ' ') || Shape.empty() || Shape.back() != Token)
            Shape += Token;
    }
    return Shape;
}

// Index of Shape in the list of shapes, -1 when absent.
int ShapeIndex(const String& Shape, std::initializer_list<const char*> Shapes)
{
    int Index = 0;
    for (const char* Candidate : Shapes) {
        if (Shape == Candidate)
            return Index;
        ++Index;
    }
    return -1;
}

void ReadCurrencySettings(const QLocale& L)
{
    // Starts from the US defaults, so a shape found in neither list, for example one with a '?',
    // keeps the US format.
    SetUsEnglishCurrency();
    const String Symbol = ToUtf8(L.currencySymbol());
    if (!Symbol.empty())
        CurrencyString = Symbol;
    const int Positive = ShapeIndex(AmountShape(L, 1.0), {"$1", "1$", "$ 1", "1 $"});
    if (Positive >= 0)
        CurrencyFormat = static_cast<Byte>(Positive);
    const int Negative = ShapeIndex(AmountShape(L, -1.0),
                                    {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-", "-1 $", "-$ 1",
                                     "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"});
    if (Negative >= 0)
        NegCurrFormat = static_cast<Byte>(Negative);
    // The symbol is removed first, so that a point inside it cannot be taken for the decimal
    // point. "1,00 €" becomes "1,00 ", with two digits after the last ',', so CurrencyDecimals is
    // 2. A locale with no decimal point gives 0.
    QString One = L.toCurrencyString(1.0);
    One.remove(L.currencySymbol());
    const qsizetype Point = One.lastIndexOf(L.decimalPoint());
    int Decimals = 0;
    if (Point >= 0)
        for (qsizetype K = Point + L.decimalPoint().size(); K < One.size() && One[K].isDigit(); ++K)
            ++Decimals;
    CurrencyDecimals = static_cast<Byte>(Decimals);
}

// The first ASCII punctuation character after the first field of a Qt pattern, 0 when none.
char PatternSeparator(const QString& Pattern, const char* FieldLetters)
{
    // Quoted text and non-ASCII characters are skipped, and so are spaces, letters and digits.
    // "dd.MM.yyyy" gives '.', "H:mm" gives ':', and "d MMMM yyyy" gives 0.
    bool FieldSeen = false;
    bool Quoted = false;
    for (QChar C : Pattern) {
        const char16_t U = C.unicode();
        if (U == u'\'') {
            Quoted = !Quoted;
        } else if (Quoted) {
            continue;
        } else if (U < 0x80 && std::strchr(FieldLetters, static_cast<char>(U))) {
            FieldSeen = true;
        } else if (FieldSeen && U < 0x80 && U > ' ' && !C.isLetterOrNumber()) {
            return static_cast<char>(U);
        }
    }
    return 0;
}

// Writes a run-time library pattern; literal text that the pattern syntax would read as a
// specifier goes into double quotes.
class TPatternWriter {
public:
    // Field closes any open quote, so that a specifier is never read as quoted text.
    void Field(const String& Specifier)
    {
        CloseQuote();
        FOut += Specifier;
    }
    void Literal(QChar C)
    {
        const char16_t U = C.unicode();
        // ASCII letters, '/' and ':' would be read as specifiers or separator placeholders, so
        // they are quoted. Consecutive ones share one quoted run: 'd' then 'e' become "\"de\""
        // once the quote is closed.
        const bool Special = U < 0x80 && (C.isLetter() || U == '/' || U == ':');
        // A double quote cannot appear inside double quotes, so it is written inside single quotes
        // as '"'.
        if (U == '"') {
            CloseQuote();
            FOut += "'\"'";
        } else if (Special) {
            if (!FQuoted)
                FOut += '"';
            FQuoted = true;
            FOut += static_cast<char>(U);
        } else {
            CloseQuote();
            FOut += ToUtf8(QString(C));
        }
    }
    // Drops the spaces (and an opening bracket) written just before a dropped field.
    void TrimEnd()
    {
        CloseQuote();
        while (!FOut.empty() && FOut.back() == ' ')
            FOut.pop_back();
    }
    // False while a quote is open, since the last byte is then quoted text. DropLast relies on
    // this having been true, so that FOut is not empty.
    bool EndsWith(char C) const { return !FQuoted && !FOut.empty() && FOut.back() == C; }
    void DropLast() { FOut.pop_back(); }
    String Result()
    {
        TrimEnd();
        return FOut;
    }

private:
    void CloseQuote()
    {
        if (FQuoted)
            FOut += '"';
        FQuoted = false;
    }
    String FOut;
    bool FQuoted = false;
};

// Rewrites a Qt date or time pattern. DateSep and TimeSep, when not 0, are written as the '/' and
// ':' placeholders. Two-digit years become four-digit ones. The time zone is dropped.
String ConvertQtPattern(const QString& Pattern, char DateSep, char TimeSep)
{
    // SkipSpaces drops leading spaces and the spaces after a dropped time zone. For "HH:mm:ss t"
    // with TimeSep ':', the result is "hh:mm:ss": the space before t is trimmed by TrimEnd.
    TPatternWriter W;
    bool HourSeen = false;
    bool SkipSpaces = true;
    const qsizetype N = Pattern.size();
    for (qsizetype I = 0; I < N;) {
        const QChar C = Pattern[I];
        const char16_t U = C.unicode();
        if (SkipSpaces && C.isSpace()) {
            ++I;
            continue;
        }
        SkipSpaces = false;
        if (U == u'\'') {
            // Quoted text; '' is a quote character, inside or outside quotes.
            if (I + 1 < N && Pattern[I + 1] == u'\'') {
                W.Literal(QChar(u'\''));
                I += 2;
                continue;
            }
            for (++I; I < N; ++I) {
                if (Pattern[I] == u'\'') {
                    if (I + 1 < N && Pattern[I + 1] == u'\'') {
                        W.Literal(QChar(u'\''));
                        ++I;
                        continue;
                    }
                    break;
                }
                W.Literal(Pattern[I]);
            }
            ++I;
            continue;
        }
        // Count is the run of identical characters. The cases below may change Count to consume
        // more or fewer characters.
        qsizetype Count = 1;
        while (I + Count < N && Pattern[I + Count] == C)
            ++Count;
        const auto Repeat = [](char Letter, qsizetype Times) { return String(static_cast<size_t>(Times), Letter); };
        switch (U) {
        case u'd':
            W.Field(Repeat('d', std::min<qsizetype>(Count, 4)));
            break;
        case u'M':
            W.Field(Repeat('M', std::min<qsizetype>(Count, 4)));
            break;
        // Any number of y's becomes "yyyy".
        case u'y':
            W.Field("yyyy");
            break;
        case u'h':
        case u'H':
            W.Field(Count >= 2 ? "hh" : "h");
            HourSeen = true;
            break;
        case u'm':
            // HourSeen is true once any hour has appeared earlier in the pattern; after that, 'm'
            // is read as the minute. Otherwise 'n' is written, the explicit minute specifier.
            W.Field(Repeat(HourSeen ? 'm' : 'n', std::min<qsizetype>(Count, 2)));
            break;
        case u's':
            W.Field(Repeat('s', std::min<qsizetype>(Count, 2)));
            break;
        case u'z':
            W.Field(Count >= 3 ? "zzz" : "z");
            break;
        case u'A':
        case u'a':
            // Qt's "AP" or "ap" consumes two characters; any other A or a consumes just one.
            // Either way the locale's am/pm strings are used.
            W.Field("AMPM");
            if (I + 1 < N && (Pattern[I + 1] == u'P' || Pattern[I + 1] == u'p'))
                Count = 2;
            else
                Count = 1;
            break;
        case u't':
            W.TrimEnd();
            // For "h:mm (t)", the '(' is dropped with its trailing spaces and the ')' is consumed,
            // leaving "h:mm".
            if (W.EndsWith('(') && I + Count < N && Pattern[I + Count] == u')') {
                W.DropLast();
                W.TrimEnd();
                ++Count;
            }
            SkipSpaces = true;
            break;
        default:
            // Each character of the run is handled on its own, so "--" with DateSep '-' becomes
            // "//".
            for (qsizetype K = 0; K < Count; ++K) {
                if (DateSep != 0 && U == static_cast<unsigned char>(DateSep))
                    W.Field("/");
                else if (TimeSep != 0 && U == static_cast<unsigned char>(TimeSep))
                    W.Field(":");
                else
                    W.Literal(C);
            }
            break;
        }
        I += Count;
    }
    return W.Result();
}

// Starts from the US defaults, so a pattern with no separator keeps '/' or ':' as the separator.
void ReadDateTimeSettings(const QLocale& L)
{
    SetUsEnglishDates();
    const QString ShortDate = L.dateFormat(QLocale::ShortFormat);
    const QString ShortTime = L.timeFormat(QLocale::ShortFormat);
    const char DateSep = PatternSeparator(ShortDate, "dMy");
    const char TimeSep = PatternSeparator(ShortTime, "hH");
    if (DateSep != 0)
        DateSeparator = DateSep;
    if (TimeSep != 0)
        TimeSeparator = TimeSep;
    ShortDateFormat = ConvertQtPattern(ShortDate, DateSep, 0);
    // The long date gets no '/' placeholder, so its punctuation stays literal. Both time patterns
    // use the short time's separator.
    LongDateFormat = ConvertQtPattern(L.dateFormat(QLocale::LongFormat), 0, 0);
    ShortTimeFormat = ConvertQtPattern(ShortTime, 0, TimeSep);
    LongTimeFormat = ConvertQtPattern(L.timeFormat(QLocale::LongFormat), 0, TimeSep);
    TimeAMString = ToUtf8(L.amText());
    TimePMString = ToUtf8(L.pmText());
}

// The settings are there before main() runs.
struct TFormatSettingsLoader {
    // Runs during static initialisation of this file, before main(), so the settings are ready for
    // any later code.
    TFormatSettingsLoader() { GetFormatSettings(); }
} FormatSettingsLoader;

} // namespace

void GetFormatSettings()
{
    // Each category is chosen on its own. With LC_ALL unset, LC_NUMERIC=C and LANG=de_DE, numbers
    // follow US English while currency and dates follow German.
    QLocale Locale;
    if (CategoryLocale("LC_NUMERIC", Locale))
        ReadNumberSettings(Locale);
    else
        SetUsEnglishNumbers();
    if (CategoryLocale("LC_MONETARY", Locale))
        ReadCurrencySettings(Locale);
    else
        SetUsEnglishCurrency();
    if (CategoryLocale("LC_TIME", Locale))
        ReadDateTimeSettings(Locale);
    else
        SetUsEnglishDates();
}

// --- Dates and times ---

TDateTime Now() { return NowFromClock(); }
// For dates from 1899-12-30 on, trunc is midnight of the same day; Time is the fraction left over.
TDateTime Date() { return std::trunc(Now()); }
TDateTime Time()
{
    const TDateTime N = Now();
    return N - std::trunc(N);
}

// EncodeDate(1899, 12, 30) is 0. EncodeDate(2000, 2, 30) raises, because February 2000 has 29
// days.
TDateTime EncodeDate(Word Year, Word Month, Word Day)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) + UnixEpochDay);
}

// 12:00:00.000 gives 43200000 / 86400000 = 0.5. A second of 60 raises.
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec)
{
    if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000)
        throw EConvertError("Invalid argument to time encode");
    return (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
}

// A value outside the years 1..9999 decodes to zeros.
void DecodeDate(TDateTime D, Word& Year, Word& Month, Word& Day)
{
    const TDateTimeParts P = SplitDateTime(D);
    Year = static_cast<Word>(P.Valid ? P.Year : 0);
    Month = static_cast<Word>(P.Valid ? P.Month : 0);
    Day = static_cast<Word>(P.Valid ? P.Day : 0);
}

// The Valid flag is not checked. A value outside SplitDateTime's range gives all zeros; otherwise
// the time of day is given even when the date part is not valid.
void DecodeTime(TDateTime D, Word& Hour, Word& Min, Word& Sec, Word& MSec)
{
    const TDateTimeParts P = SplitDateTime(D);
    Hour = static_cast<Word>(P.Hour);
    Min = static_cast<Word>(P.Minute);
    Sec = static_cast<Word>(P.Second);
    MSec = static_cast<Word>(P.MSec);
}

String FormatDateTime(const String& Format, TDateTime D)
{
    String Out;
    AppendDateTime(Out, Format, SplitDateTime(D), 0);
    return Out;
}

// With the US defaults, 2024-03-05 14:30 gives "3/5/2024" for DateToStr, "2:30:00 PM" for
// TimeToStr, and both joined by a space for DateTimeToStr. At midnight, DateTimeToStr gives just
// "3/5/2024".
String DateToStr(TDateTime D) { return FormatDateTime("ddddd", D); }
String TimeToStr(TDateTime D) { return FormatDateTime("tt", D); }
String DateTimeToStr(TDateTime D) { return FormatDateTime("c", D); }
