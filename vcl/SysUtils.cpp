// The run-time library's text functions, UTF-8/UTF-16 conversion, integer conversions, file
// helpers and the command line. Format and floating-point text live in SysUtilsFormat.cpp,
// dates, times and the locale settings in SysUtilsDateTime.cpp.
#include "vcl/SysUtils.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <list>
#include <random>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- UTF-8 structure ---

bool IsAscii(char C) { return static_cast<unsigned char>(C) < 0x80; }
bool IsContinuation(unsigned char B) { return (B & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at P (Avail bytes readable), 0 when the bytes there do not
// form one. Overlong forms, encoded surrogates and code points above U+10FFFF are not well-formed.
size_t WellFormedLength(const char* P, size_t Avail)
{
    const auto B0 = static_cast<unsigned char>(P[0]);
    if (B0 < 0x80)
        return 1;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
    size_t Len = 0;
    if (B0 >= 0xC2 && B0 <= 0xDF) {
        Len = 2;
    } else if (B0 >= 0xE0 && B0 <= 0xEF) {
        Len = 3;
        if (B0 == 0xE0)
            Low = 0xA0;
        else if (B0 == 0xED)
            High = 0x9F;
    } else if (B0 >= 0xF0 && B0 <= 0xF4) {
        Len = 4;
        if (B0 == 0xF0)
            Low = 0x90;
        else if (B0 == 0xF4)
            High = 0x8F;
    } else {
        return 0;
    }
    if (Avail < Len)
        return 0;
    const auto B1 = static_cast<unsigned char>(P[1]);
    if (B1 < Low || B1 > High)
        return 0;
    for (size_t K = 2; K < Len; ++K)
        if (!IsContinuation(static_cast<unsigned char>(P[K])))
            return 0;
    return Len;
}

char32_t DecodeWellFormed(const char* P, size_t Len)
{
    const auto B = [P](size_t K) { return static_cast<char32_t>(static_cast<unsigned char>(P[K])); };
    switch (Len) {
    case 1:
        return B(0);
    case 2:
        return ((B(0) & 0x1F) << 6) | (B(1) & 0x3F);
    case 3:
        return ((B(0) & 0x0F) << 12) | ((B(1) & 0x3F) << 6) | (B(2) & 0x3F);
    default:
        return ((B(0) & 0x07) << 18) | ((B(1) & 0x3F) << 12) | ((B(2) & 0x3F) << 6) | (B(3) & 0x3F);
    }
}

// --- UTF-16 conversion ---
//
// Bytes to UTF-16: a well-formed sequence becomes its code point; a byte that starts no well-formed
// sequence becomes the lone surrogate U+DC00 + byte (U+DC80..U+DCFF). Back: such a lone surrogate
// becomes its byte again, every other lone surrogate its 3-byte generalised (WTF-8) form
// ED xx xx. So every byte string survives UTF-8 -> UTF-16 -> UTF-8 exactly.
//
// So that a lone surrogate read from a UTF-16 file also survives UTF-16 -> UTF-8 -> UTF-16, the
// 3-byte form of a surrogate outside U+DC80..U+DCFF is read back as that surrogate, but only where
// this cannot pair it with a neighbour (which would change the bytes on the way back): a low
// surrogate always, a run of high surrogates only when the run is followed by the end or by a
// well-formed sequence. Otherwise its bytes are escaped one by one like any invalid byte.
// The one UTF-16 form that cannot survive is a run of escape surrogates whose bytes happen to form
// valid UTF-8 (U+DCC3 U+DCA9 comes back as U+00E9): both are the same byte string.

constexpr char16_t EscapeBase = 0xDC00;

bool IsHighSurrogate(char32_t U) { return U >= 0xD800 && U <= 0xDBFF; }
bool IsLowSurrogate(char32_t U) { return U >= 0xDC00 && U <= 0xDFFF; }
bool IsEscapeSurrogate(char32_t U) { return U >= 0xDC80 && U <= 0xDCFF; }

// The surrogate encoded at P in the 3-byte generalised form, 0 when there is none.
char16_t EncodedSurrogateAt(const char* P, size_t Avail)
{
    if (Avail < 3 || static_cast<unsigned char>(P[0]) != 0xED)
        return 0;
    const auto B1 = static_cast<unsigned char>(P[1]);
    const auto B2 = static_cast<unsigned char>(P[2]);
    if (B1 < 0xA0 || B1 > 0xBF || !IsContinuation(B2))
        return 0;
    return static_cast<char16_t>(0xD000 | ((B1 & 0x3F) << 6) | (B2 & 0x3F));
}

void AppendUtf16(WideString& Out, char32_t C)
{
    if (C < 0x10000) {
        Out += static_cast<char16_t>(C);
    } else {
        C -= 0x10000;
        Out += static_cast<char16_t>(0xD800 | (C >> 10));
        Out += static_cast<char16_t>(0xDC00 | (C & 0x3FF));
    }
}

// Handles a run of encoded high surrogates starting at S[I]; returns the index after what it consumed.
size_t AppendHighSurrogateRun(const String& S, size_t I, WideString& Out)
{
    const size_t N = S.size();
    size_t End = I;
    while (End < N) {
        const char16_t Unit = EncodedSurrogateAt(S.data() + End, N - End);
        if (!IsHighSurrogate(Unit))
            break;
        End += 3;
    }
    const bool Pairless = End == N || WellFormedLength(S.data() + End, N - End) > 0;
    for (size_t K = I; K < End; K += 3) {
        if (Pairless) {
            Out += EncodedSurrogateAt(S.data() + K, N - K);
        } else {
            for (size_t B = K; B < K + 3; ++B)
                Out += static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(S[B]));
        }
    }
    return End;
}

// --- Case mapping ---

char AsciiUpper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }
char AsciiLower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

enum class TLetterCase { Upper, Lower };

void AppendAsciiMapped(String& Out, const char* P, size_t Len, TLetterCase Case)
{
    const size_t Start = Out.size();
    Out.append(P, Len);
    char* Mapped = Out.data() + Start;
    if (Case == TLetterCase::Upper)
        std::transform(Mapped, Mapped + Len, Mapped, AsciiUpper);
    else
        std::transform(Mapped, Mapped + Len, Mapped, AsciiLower);
}

// Maps well-formed UTF-8 through Qt. The text holds no lone surrogate on either side, so the
// conversion is exact. The QString takes the UTF-16 units as they are: QString::fromUtf16 would
// read a leading U+FEFF or U+FFFE as a byte order mark, dropping it or swapping every unit.
void AppendUnicodeMapped(String& Out, const char* P, size_t Len, TLetterCase Case)
{
    const WideString Wide = Utf8ToUtf16(String(P, Len));
    const QString Text(reinterpret_cast<const QChar*>(Wide.data()), static_cast<qsizetype>(Wide.size()));
    const QString Mapped = Case == TLetterCase::Upper ? Text.toUpper() : Text.toLower();
    Out += Utf16ToUtf8(WideString(reinterpret_cast<const char16_t*>(Mapped.utf16()),
                                  static_cast<size_t>(Mapped.size())));
}

// Qt replaces lone surrogates by U+FFFD when it maps a string, so only the well-formed runs go
// through Qt and every other byte is copied as it is.
String MapCase(const String& S, TLetterCase Case)
{
    const auto FirstNonAscii = std::find_if_not(S.begin(), S.end(), IsAscii);
    String Out;
    Out.reserve(S.size());
    const size_t Prefix = static_cast<size_t>(FirstNonAscii - S.begin());
    AppendAsciiMapped(Out, S.data(), Prefix, Case);
    const size_t N = S.size();
    size_t I = Prefix;
    while (I < N) {
        size_t RunEnd = I;
        while (RunEnd < N) {
            const size_t Len = WellFormedLength(S.data() + RunEnd, N - RunEnd);
            if (Len == 0)
                break;
            RunEnd += Len;
        }
        if (RunEnd > I) {
            AppendUnicodeMapped(Out, S.data() + I, RunEnd - I, Case);
            I = RunEnd;
        } else {
            Out += S[I++];
        }
    }
    return Out;
}

Integer Sign(int Value) { return (Value > 0) - (Value < 0); }

// --- Text matching ---

// Upper-cases one character (a well-formed sequence or a single invalid byte) at S[I]; returns its length.
size_t UpperCharAt(const String& S, size_t I, String& Upper)
{
    Upper.clear();
    if (IsAscii(S[I])) {
        Upper += AsciiUpper(S[I]);
        return 1;
    }
    const size_t Len = WellFormedLength(S.data() + I, S.size() - I);
    if (Len == 0) {
        Upper += S[I];
        return 1;
    }
    AppendUnicodeMapped(Upper, S.data() + I, Len, TLetterCase::Upper);
    return Len;
}

// A case-insensitive occurrence of a pattern: byte offset and length in the searched text.
struct TMatch {
    size_t Start;
    size_t Length;
};

// Finds the pattern at character boundaries under the full upper-casing, which may change lengths
// ("ß" matches "SS"), so a match is found on the upper-cased characters and reported in the original.
class TCaselessFinder {
public:
    TCaselessFinder(const String& Text, const String& Pattern) : FPattern(AnsiUpperCase(Pattern))
    {
        String Upper;
        for (size_t I = 0; I < Text.size();) {
            const size_t Len = UpperCharAt(Text, I, Upper);
            FChars.push_back({I, Upper});
            I += Len;
        }
        FTextSize = Text.size();
    }

    // The first match starting at or after byte Offset.
    bool Find(size_t Offset, TMatch& Match) const
    {
        auto First = std::lower_bound(FChars.begin(), FChars.end(), Offset,
                                      [](const TChar& C, size_t Off) { return C.Start < Off; });
        for (auto It = First; It != FChars.end(); ++It) {
            size_t Matched = 0;
            auto End = It;
            while (End != FChars.end() && Matched < FPattern.size()) {
                const String& Upper = End->Upper;
                if (FPattern.compare(Matched, Upper.size(), Upper) != 0)
                    break;
                Matched += Upper.size();
                ++End;
            }
            if (Matched == FPattern.size()) {
                const size_t EndByte = End == FChars.end() ? FTextSize : End->Start;
                Match = {It->Start, EndByte - It->Start};
                return true;
            }
        }
        return false;
    }

private:
    struct TChar {
        size_t Start;
        String Upper;
    };
    String FPattern;
    std::vector<TChar> FChars;
    size_t FTextSize = 0;
};

bool IsAsciiText(const String& S) { return std::all_of(S.begin(), S.end(), IsAscii); }

// Replaces the first, or every, match that FindFrom(Offset, Match) reports at or after Offset.
template <class TFindFrom>
String ReplaceMatches(const String& S, const String& NewPattern, bool All, TFindFrom FindFrom)
{
    String Out;
    size_t Done = 0;
    TMatch Match;
    while (FindFrom(Done, Match)) {
        Out.append(S, Done, Match.Start - Done);
        Out += NewPattern;
        Done = Match.Start + Match.Length;
        if (!All)
            break;
    }
    Out.append(S, Done, String::npos);
    return Out;
}

// --- Integers ---

// Parses an optionally signed decimal, or '$'/'0x' hexadecimal, integer with surrounding blanks.
// A decimal value must lie in [Min, Max]; a hexadecimal one is a bit pattern of up to HexMax,
// read as two's complement of that width ("$FFFFFFFF" is -1 for a 32-bit integer).
bool ParseInteger(const String& S, Int64 Min, Int64 Max, std::uint64_t HexMax, Int64& Value)
{
    size_t I = 0;
    size_t End = S.size();
    while (I < End && IsBlank(S[I]))
        ++I;
    while (End > I && IsBlank(S[End - 1]))
        --End;
    bool Negative = false;
    if (I < End && (S[I] == '+' || S[I] == '-'))
        Negative = S[I++] == '-';
    bool Hex = false;
    if (I < End && S[I] == '$') {
        Hex = true;
        ++I;
    } else if (End - I >= 2 && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
        Hex = true;
        I += 2;
    }
    if (I == End)
        return false;
    const unsigned Base = Hex ? 16 : 10;
    const std::uint64_t Limit = Hex ? HexMax : static_cast<std::uint64_t>(Max) + (Negative ? 1 : 0);
    std::uint64_t Magnitude = 0;
    for (; I < End; ++I) {
        const int Digit = Hex ? ValueOfHexDigit(S[I]) : (S[I] >= '0' && S[I] <= '9' ? S[I] - '0' : -1);
        if (Digit < 0)
            return false;
        if (Magnitude > (Limit - static_cast<unsigned>(Digit)) / Base)
            return false;
        Magnitude = Magnitude * Base + static_cast<unsigned>(Digit);
    }
    if (Hex) {
        std::uint64_t Bits = Negative ? (~Magnitude + 1) & HexMax : Magnitude;
        const std::uint64_t SignBit = (HexMax >> 1) + 1;
        Value = (Bits & SignBit) ? -static_cast<Int64>(HexMax - Bits) - 1 : static_cast<Int64>(Bits);
        return true;
    }
    Value = Negative ? static_cast<Int64>(0 - Magnitude) : static_cast<Int64>(Magnitude);
    return Value >= Min && Value <= Max;
}

[[noreturn]] void InvalidInteger(const String& S)
{
    throw EConvertError("'" + S + "' is not a valid integer value");
}

// --- Files ---

constexpr char PathDelim = '/';

// Byte index of the extension's '.' in FileName, npos when the name part has none.
size_t ExtensionStart(const String& FileName)
{
    const size_t Dot = FileName.find_last_of("./");
    return (Dot != String::npos && FileName[Dot] == '.') ? Dot : String::npos;
}

constexpr size_t RandomSuffixLength = 8;

String RandomSuffix()
{
    thread_local std::mt19937_64 Generator{std::random_device{}()};
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> Pick(0, sizeof(Alphabet) - 2);
    String Suffix(RandomSuffixLength, ' ');
    for (char& C : Suffix)
        C = Alphabet[Pick(Generator)];
    return Suffix;
}

// The temporary file of an atomic write: removed unless the write succeeded. Its writer holds an
// exclusive flock on it from its creation until after the rename, so a temporary file that
// nobody holds is one that a writer killed on the way left behind (RemoveStaleTemporaries).
class TTemporaryFile {
public:
    TTemporaryFile() = default;
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile()
    {
        if (FFd >= 0)
            ::close(FFd);
        // Removed while still locked, so that no other writer's cleaning meets it half gone.
        if (!FKept && !FPath.empty())
            ::unlink(FPath.c_str());
        if (FLockFd >= 0)
            ::close(FLockFd);
    }

    // Creates and locks a new file; false, with errno set, when it cannot.
    bool Create(const String& Path)
    {
        const int Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Fd < 0)
            return false;
        while (::flock(Fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // Another writer's cleaning may have opened the file before it was locked and removed
        // it; then it is no longer this write's file, and another name is tried.
        struct stat Mine, Named;
        if (::fstat(Fd, &Mine) != 0 || ::lstat(Path.c_str(), &Named) != 0 || Mine.st_dev != Named.st_dev ||
            Mine.st_ino != Named.st_ino) {
            ::close(Fd);
            errno = EEXIST;
            return false;
        }
        FPath = Path;
        FFd = Fd;
        return true;
    }

    int Fd() const { return FFd; }
    const String& Path() const { return FPath; }
    // Closes the file, reporting an error that only the close shows (a network file system's
    // write error); the lock stays held through a second descriptor until the object ends.
    bool Close()
    {
        FLockFd = ::fcntl(FFd, F_DUPFD_CLOEXEC, 0);
        const int Fd = FFd;
        FFd = -1;
        return ::close(Fd) == 0;
    }
    void Keep() { FKept = true; }

private:
    String FPath;
    int FFd = -1;
    int FLockFd = -1;
    bool FKept = false;
};

// Whether Name is a temporary file name of the target whose names start with Prefix.
bool IsTemporaryName(const String& Name, const String& Prefix)
{
    if (Name.size() != Prefix.size() + RandomSuffixLength || Name.compare(0, Prefix.size(), Prefix) != 0)
        return false;
    return std::all_of(Name.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), Name.end(),
                       [](char C) { return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9'); });
}

void RemoveIfNobodyHolds(const String& Path)
{
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (Fd < 0)
        return;
    struct stat Held, Named;
    if (::flock(Fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(Fd, &Held) == 0 && S_ISREG(Held.st_mode) &&
        ::lstat(Path.c_str(), &Named) == 0 && Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino)
        ::unlink(Path.c_str());
    ::close(Fd);
}

// Removes the temporary files of a target in Dir (names Prefix + a random suffix) that writers
// killed between creating and renaming them left behind: those that no writer holds locked.
void RemoveStaleTemporaries(const String& Dir, const String& Prefix)
{
    std::error_code Error;
    std::filesystem::directory_iterator It(Dir, Error);
    for (; !Error && It != std::filesystem::directory_iterator(); It.increment(Error)) {
        const String Name = It->path().filename().string();
        if (IsTemporaryName(Name, Prefix))
            RemoveIfNobodyHolds(It->path().string());
    }
}

bool WriteAll(int Fd, std::string_view Bytes)
{
    const char* P = Bytes.data();
    size_t Left = Bytes.size();
    while (Left > 0) {
        const ssize_t Written = ::write(Fd, P, Left);
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        P += Written;
        Left -= static_cast<size_t>(Written);
    }
    return true;
}

// Replacing a symbolic link would cut the link; the file it points to is replaced instead.
String ResolveLinkTarget(const String& FileName)
{
    struct stat Info;
    if (::lstat(FileName.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode))
        return FileName;
    std::error_code Error;
    const auto Target = std::filesystem::canonical(FileName, Error);
    return Error ? FileName : Target.string();
}

void SyncDirectory(const String& Dir)
{
    const int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd >= 0) {
        ::fsync(Fd);
        ::close(Fd);
    }
}

// --- Command line ---

struct TCommandLine {
    bool Set = false;
    std::vector<String> Args;
};

TCommandLine& CommandLine()
{
    static TCommandLine Line;
    return Line;
}

// Until the program passes its arguments, they are read from the process itself.
const std::vector<String>& CommandLineArgs()
{
    TCommandLine& Line = CommandLine();
    if (!Line.Set) {
        Line.Set = true;
        std::ifstream Input("/proc/self/cmdline", std::ios::binary);
        const String All{std::istreambuf_iterator<char>(Input), std::istreambuf_iterator<char>()};
        size_t Start = 0;
        while (Start < All.size()) {
            size_t End = All.find('\0', Start);
            if (End == String::npos)
                End = All.size();
            Line.Args.push_back(All.substr(Start, End - Start));
            Start = End + 1;
        }
    }
    return Line.Args;
}

} // namespace

size_t WellFormedUtf8Length(const char* P, size_t Avail) { return WellFormedLength(P, Avail); }

void AppendUtf8(String& Out, char32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// --- Case mapping and comparison ---

String AnsiUpperCase(const String& S) { return MapCase(S, TLetterCase::Upper); }
String AnsiLowerCase(const String& S) { return MapCase(S, TLetterCase::Lower); }

// Compares the upper-cased texts byte-wise, so two texts are the same exactly when their
// AnsiUpperCase forms are equal. Upper-casing works character by character, so a common ASCII
// prefix decides or is skipped without mapping.
Integer AnsiCompareText(const String& S1, const String& S2)
{
    const size_t Common = std::min(S1.size(), S2.size());
    size_t I = 0;
    for (; I < Common; ++I) {
        const char C1 = S1[I];
        const char C2 = S2[I];
        if (!IsAscii(C1) || !IsAscii(C2))
            break;
        const char U1 = AsciiUpper(C1);
        const char U2 = AsciiUpper(C2);
        if (U1 != U2)
            return static_cast<unsigned char>(U1) < static_cast<unsigned char>(U2) ? -1 : 1;
    }
    if (I == Common)
        return Sign(static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size()));
    return Sign(AnsiUpperCase(S1.substr(I)).compare(AnsiUpperCase(S2.substr(I))));
}

bool AnsiSameText(const String& S1, const String& S2) { return AnsiCompareText(S1, S2) == 0; }

// std::string compares its characters as unsigned char.
Integer AnsiCompareStr(const String& S1, const String& S2) { return Sign(S1.compare(S2)); }
bool AnsiSameStr(const String& S1, const String& S2) { return S1 == S2; }

String UpperCase(const String& S)
{
    String Out;
    Out.reserve(S.size());
    AppendAsciiMapped(Out, S.data(), S.size(), TLetterCase::Upper);
    return Out;
}

String LowerCase(const String& S)
{
    String Out;
    Out.reserve(S.size());
    AppendAsciiMapped(Out, S.data(), S.size(), TLetterCase::Lower);
    return Out;
}

Integer CompareText(const String& S1, const String& S2)
{
    const size_t Common = std::min(S1.size(), S2.size());
    for (size_t I = 0; I < Common; ++I) {
        const auto U1 = static_cast<unsigned char>(AsciiUpper(S1[I]));
        const auto U2 = static_cast<unsigned char>(AsciiUpper(S2[I]));
        if (U1 != U2)
            return U1 < U2 ? -1 : 1;
    }
    return Sign(static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size()));
}

Integer CompareStr(const String& S1, const String& S2) { return Sign(S1.compare(S2)); }
bool SameText(const String& S1, const String& S2) { return S1.size() == S2.size() && CompareText(S1, S2) == 0; }

// --- Positions and pieces ---

Integer Pos(const String& Sub, const String& S)
{
    if (Sub.empty())
        return 0;
    const size_t At = S.find(Sub);
    return At == String::npos ? 0 : static_cast<Integer>(At + 1);
}

Integer AnsiPos(const String& Sub, const String& S) { return Pos(Sub, S); }

String Copy(const String& S, Integer Index, Integer Count)
{
    const Int64 Start = std::max<Int64>(Index, 1) - 1;
    if (Count <= 0 || Start >= static_cast<Int64>(S.size()))
        return String();
    return S.substr(static_cast<size_t>(Start), static_cast<size_t>(Count));
}

void Delete(String& S, Integer Index, Integer Count)
{
    if (Index < 1 || Count <= 0 || static_cast<size_t>(Index) > S.size())
        return;
    S.erase(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Insert(const String& Source, String& S, Integer Index)
{
    const size_t At = std::min(static_cast<size_t>(std::max(Index, 1) - 1), S.size());
    S.insert(At, Source);
}

Integer Length(const String& S) { return static_cast<Integer>(S.size()); }
void SetLength(String& S, Integer NewLength) { S.resize(static_cast<size_t>(std::max(NewLength, 0)), '\0'); }
String StringOfChar(char Ch, Integer Count) { return String(static_cast<size_t>(std::max(Count, 0)), Ch); }

String Trim(const String& S) { return TrimLeft(TrimRight(S)); }

String TrimLeft(const String& S)
{
    const auto First = std::find_if_not(S.begin(), S.end(), IsBlank);
    return String(First, S.end());
}

String TrimRight(const String& S)
{
    const auto Last = std::find_if_not(S.rbegin(), S.rend(), IsBlank);
    return String(S.begin(), Last.base());
}

String QuotedStr(const String& S) { return AnsiQuotedStr(S, '\''); }

String AnsiQuotedStr(const String& S, char Quote)
{
    String Out;
    Out.reserve(S.size() + 2);
    Out += Quote;
    for (char C : S) {
        Out += C;
        if (C == Quote)
            Out += Quote;
    }
    Out += Quote;
    return Out;
}

// The text up to the closing quote, doubled quotes made single; an unterminated text runs to the end.
String AnsiDequotedStr(const String& S, char Quote)
{
    if (S.empty() || S[0] != Quote)
        return S;
    String Out;
    for (size_t I = 1; I < S.size(); ++I) {
        if (S[I] == Quote) {
            if (I + 1 < S.size() && S[I + 1] == Quote) {
                Out += Quote;
                ++I;
                continue;
            }
            break;
        }
        Out += S[I];
    }
    return Out;
}

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern, TReplaceFlags Flags)
{
    if (OldPattern.empty())
        return S;
    const bool All = Flags.Contains(rfReplaceAll);
    if (!Flags.Contains(rfIgnoreCase)) {
        return ReplaceMatches(S, NewPattern, All, [&](size_t From, TMatch& Match) {
            const size_t At = S.find(OldPattern, From);
            Match = {At, OldPattern.size()};
            return At != String::npos;
        });
    }
    if (IsAsciiText(S) && IsAsciiText(OldPattern)) {
        return ReplaceMatches(S, NewPattern, All, [&](size_t From, TMatch& Match) {
            const auto It = std::search(S.begin() + static_cast<std::ptrdiff_t>(From), S.end(), OldPattern.begin(),
                                        OldPattern.end(), [](char A, char B) { return AsciiUpper(A) == AsciiUpper(B); });
            Match = {static_cast<size_t>(It - S.begin()), OldPattern.size()};
            return It != S.end();
        });
    }
    const TCaselessFinder Finder(S, OldPattern);
    return ReplaceMatches(S, NewPattern, All, [&](size_t From, TMatch& Match) { return Finder.Find(From, Match); });
}

bool IsValidIdent(const String& Ident)
{
    const auto IsAlpha = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_'; };
    if (Ident.empty() || !IsAlpha(Ident[0]))
        return false;
    return std::all_of(Ident.begin() + 1, Ident.end(), [&](char C) { return IsAlpha(C) || (C >= '0' && C <= '9'); });
}

// CR, LF, CR LF and LF CR each become one CR LF.
String AdjustLineBreaks(const String& S)
{
    String Out;
    Out.reserve(S.size() + S.size() / 16);
    for (size_t I = 0; I < S.size(); ++I) {
        const char C = S[I];
        if (C != '\r' && C != '\n') {
            Out += C;
            continue;
        }
        const char Partner = C == '\r' ? '\n' : '\r';
        if (I + 1 < S.size() && S[I + 1] == Partner)
            ++I;
        Out += "\r\n";
    }
    return Out;
}

bool IsDelimiter(const String& Delimiters, const String& S, Integer Index)
{
    if (Index < 1 || static_cast<size_t>(Index) > S.size())
        return false;
    return Delimiters.find(S[static_cast<size_t>(Index - 1)]) != String::npos;
}

Integer LastDelimiter(const String& Delimiters, const String& S)
{
    const size_t At = S.find_last_of(Delimiters);
    return At == String::npos ? 0 : static_cast<Integer>(At + 1);
}

// --- UTF-16 ---

WideString Utf8ToUtf16(const String& S)
{
    WideString Out;
    Out.reserve(S.size());
    const size_t N = S.size();
    size_t I = 0;
    while (I < N) {
        const char* P = S.data() + I;
        if (const size_t Len = WellFormedLength(P, N - I)) {
            AppendUtf16(Out, DecodeWellFormed(P, Len));
            I += Len;
            continue;
        }
        const char16_t Surrogate = EncodedSurrogateAt(P, N - I);
        if (IsHighSurrogate(Surrogate)) {
            I = AppendHighSurrogateRun(S, I, Out);
        } else if (Surrogate != 0 && !IsEscapeSurrogate(Surrogate)) {
            Out += Surrogate;
            I += 3;
        } else {
            Out += static_cast<char16_t>(EscapeBase + static_cast<unsigned char>(*P));
            ++I;
        }
    }
    return Out;
}

String Utf16ToUtf8(const WideString& W)
{
    String Out;
    Out.reserve(W.size());
    for (size_t I = 0; I < W.size(); ++I) {
        const char16_t Unit = W[I];
        if (IsHighSurrogate(Unit) && I + 1 < W.size() && IsLowSurrogate(W[I + 1])) {
            AppendUtf8(Out, 0x10000 + ((static_cast<char32_t>(Unit) - 0xD800) << 10) + (W[I + 1] - 0xDC00));
            ++I;
        } else if (IsEscapeSurrogate(Unit)) {
            Out += static_cast<char>(Unit - EscapeBase);
        } else {
            AppendUtf8(Out, Unit);
        }
    }
    return Out;
}

// --- Integer conversions ---

String IntToStr(Int64 Value) { return std::to_string(Value); }

int ValueOfHexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// A negative value shows its 64-bit two's complement.
String IntToHex(Int64 Value, Integer Digits)
{
    char Buffer[17];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, static_cast<std::uint64_t>(Value), 16);
    String Hex = UpperCase(String(Buffer, Result.ptr));
    if (static_cast<Int64>(Hex.size()) < Digits)
        Hex.insert(0, static_cast<size_t>(Digits) - Hex.size(), '0');
    return Hex;
}

bool TryStrToInt(const String& S, Integer& Value)
{
    Int64 Parsed;
    if (!ParseInteger(S, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(), 0xFFFFFFFFu, Parsed))
        return false;
    Value = static_cast<Integer>(Parsed);
    return true;
}

Integer StrToInt(const String& S)
{
    Integer Value;
    if (!TryStrToInt(S, Value))
        InvalidInteger(S);
    return Value;
}

Int64 StrToInt64(const String& S)
{
    Int64 Value;
    if (!ParseInteger(S, std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(),
                      std::numeric_limits<std::uint64_t>::max(), Value))
        InvalidInteger(S);
    return Value;
}

Integer StrToIntDef(const String& S, Integer Default)
{
    Integer Value;
    return TryStrToInt(S, Value) ? Value : Default;
}

bool StrToBool(const String& S)
{
    const String Text = Trim(S);
    if (SameText(Text, "True"))
        return true;
    if (SameText(Text, "False"))
        return false;
    Int64 Number;
    if (ParseInteger(Text, std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(),
                     std::numeric_limits<std::uint64_t>::max(), Number))
        return Number != 0;
    throw EConvertError("'" + S + "' is not a valid boolean value");
}

String BoolToStr(bool B, bool UseBoolStrs)
{
    if (UseBoolStrs)
        return B ? "True" : "False";
    return B ? "-1" : "0";
}

// The exact quotient rounded half away from zero; -1 for a zero denominator or a result outside Integer.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator)
{
    if (Denominator == 0)
        return -1;
    const Int64 Product = static_cast<Int64>(Number) * Numerator;
    Int64 Quotient = Product / Denominator;
    const Int64 Remainder = Product % Denominator;
    const auto Magnitude = [](Int64 V) { return V < 0 ? -V : V; };
    if (2 * Magnitude(Remainder) >= Magnitude(Denominator))
        Quotient += ((Product < 0) != (Denominator < 0)) ? -1 : 1;
    if (Quotient < std::numeric_limits<Integer>::min() || Quotient > std::numeric_limits<Integer>::max())
        return -1;
    return static_cast<Integer>(Quotient);
}

// --- Files ---

bool FileExists(const String& FileName)
{
    struct stat Info;
    return !FileName.empty() && ::stat(FileName.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

bool DirectoryExists(const String& Name)
{
    struct stat Info;
    return !Name.empty() && ::stat(Name.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool ForceDirectories(const String& Dir)
{
    if (Dir.empty())
        return false;
    std::error_code Error;
    std::filesystem::create_directories(Dir, Error);
    return DirectoryExists(Dir);
}

bool DeleteFile(const String& FileName) { return ::unlink(FileName.c_str()) == 0; }

// Never replaces an existing file, as the platform's rename does not.
bool RenameFile(const String& OldName, const String& NewName)
{
    if (::renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse to replace by itself.
    struct stat Info;
    if (::lstat(NewName.c_str(), &Info) == 0)
        return false;
    return ::rename(OldName.c_str(), NewName.c_str()) == 0;
}

String ExtractFileName(const String& FileName)
{
    const size_t Slash = FileName.rfind(PathDelim);
    return Slash == String::npos ? FileName : FileName.substr(Slash + 1);
}

String ExtractFilePath(const String& FileName)
{
    const size_t Slash = FileName.rfind(PathDelim);
    return Slash == String::npos ? String() : FileName.substr(0, Slash + 1);
}

// The folder part without its delimiter, except for the root itself.
String ExtractFileDir(const String& FileName)
{
    const size_t Slash = FileName.rfind(PathDelim);
    if (Slash == String::npos)
        return String();
    return Slash == 0 ? String(1, PathDelim) : FileName.substr(0, Slash);
}

String ExtractFileExt(const String& FileName)
{
    const size_t Dot = ExtensionStart(FileName);
    return Dot == String::npos ? String() : FileName.substr(Dot);
}

String ChangeFileExt(const String& FileName, const String& Extension)
{
    const size_t Dot = ExtensionStart(FileName);
    return (Dot == String::npos ? FileName : FileName.substr(0, Dot)) + Extension;
}

// Absolute and lexically normalised: "." and empty parts dropped, ".." removes the part before it
// (never above the root). Symbolic links are not resolved. A trailing delimiter is kept.
String ExpandFileName(const String& FileName)
{
    if (FileName.empty())
        return String();
    const String Path = FileName[0] == PathDelim ? FileName : GetCurrentDir() + PathDelim + FileName;
    std::vector<String> Parts;
    size_t Start = 0;
    while (Start <= Path.size()) {
        size_t End = Path.find(PathDelim, Start);
        if (End == String::npos)
            End = Path.size();
        const String Part = Path.substr(Start, End - Start);
        if (Part == "..") {
            if (!Parts.empty())
                Parts.pop_back();
        } else if (!Part.empty() && Part != ".") {
            Parts.push_back(Part);
        }
        Start = End + 1;
    }
    String Result;
    for (const String& Part : Parts)
        Result += PathDelim + Part;
    if (Result.empty())
        return String(1, PathDelim);
    if (FileName.back() == PathDelim)
        Result += PathDelim;
    return Result;
}

String IncludeTrailingPathDelimiter(const String& S)
{
    return (!S.empty() && S.back() == PathDelim) ? S : S + PathDelim;
}

// The root keeps its delimiter: without it the name would mean the current folder.
String ExcludeTrailingPathDelimiter(const String& S)
{
    if (S.size() > 1 && S.back() == PathDelim)
        return S.substr(0, S.size() - 1);
    return S;
}

String GetCurrentDir()
{
    std::error_code Error;
    const auto Dir = std::filesystem::current_path(Error);
    return Error ? String() : Dir.string();
}

// The modification time in seconds since 1970, -1 when the file does not exist.
Int64 FileAge(const String& FileName)
{
    struct stat Info;
    if (FileName.empty() || ::stat(FileName.c_str(), &Info) != 0 || S_ISDIR(Info.st_mode))
        return -1;
    return static_cast<Int64>(Info.st_mtime);
}

namespace {

TFileStamp StampOf(const struct stat& Info)
{
    TFileStamp Stamp;
    if (!S_ISREG(Info.st_mode))
        return Stamp;
    constexpr Int64 NsPerSecond = 1000000000;
    Stamp.Device = static_cast<Int64>(Info.st_dev);
    Stamp.Inode = static_cast<Int64>(Info.st_ino);
    Stamp.Size = static_cast<Int64>(Info.st_size);
    Stamp.ModifiedNs = static_cast<Int64>(Info.st_mtim.tv_sec) * NsPerSecond + Info.st_mtim.tv_nsec;
    Stamp.ChangedNs = static_cast<Int64>(Info.st_ctim.tv_sec) * NsPerSecond + Info.st_ctim.tv_nsec;
    return Stamp;
}

String ReadFileBytesAndStamp(const String& FileName, TFileStamp* Stamp)
{
    const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat Info;
    if (Fd < 0 || ::fstat(Fd, &Info) != 0 || S_ISDIR(Info.st_mode)) {
        if (Fd >= 0)
            ::close(Fd);
        throw EFOpenError("Cannot open file " + FileName);
    }
    if (Stamp)
        *Stamp = StampOf(Info);
    String Bytes;
    if (S_ISREG(Info.st_mode))
        Bytes.reserve(static_cast<size_t>(Info.st_size));
    char Buffer[65536];
    for (;;) {
        const ssize_t Read = ::read(Fd, Buffer, sizeof Buffer);
        if (Read == 0)
            break;
        if (Read < 0) {
            if (errno == EINTR)
                continue;
            ::close(Fd);
            throw EReadError("Stream read error");
        }
        Bytes.append(Buffer, static_cast<size_t>(Read));
    }
    ::close(Fd);
    return Bytes;
}

} // namespace

bool TFileStamp::SameAs(const TFileStamp& Other) const
{
    return Valid() && Other.Valid() && Device == Other.Device && Inode == Other.Inode && Size == Other.Size &&
           ModifiedNs == Other.ModifiedNs && ChangedNs == Other.ChangedNs;
}

// Taken from an open descriptor rather than by stat: a network file system may answer stat from
// its attribute cache for seconds after another machine changed the file, while an open checks
// the file with the server (close-to-open consistency). Non-blocking, so that a FIFO does not wait
// for a writer; a file that cannot be opened for reading has no stamp.
TFileStamp FileStamp(const String& FileName)
{
    if (FileName.empty())
        return TFileStamp();
    const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (Fd < 0)
        return TFileStamp();
    struct stat Info;
    const bool Known = ::fstat(Fd, &Info) == 0;
    ::close(Fd);
    return Known ? StampOf(Info) : TFileStamp();
}

String ReadFileBytes(const String& FileName)
{
    return ReadFileBytesAndStamp(FileName, nullptr);
}

String ReadFileBytes(const String& FileName, TFileStamp& Stamp)
{
    return ReadFileBytesAndStamp(FileName, &Stamp);
}

// Writes a temporary file in the target's folder, flushes it to the disk and renames it over the
// target, so readers see either the old or the new contents. A replaced file keeps its permission
// bits; a new one gets the usual 0666 less the umask.
TFileStamp WriteFileAtomically(const String& FileName, const String& Bytes)
{
    return WriteFileAtomically(FileName, std::vector<std::string_view>{Bytes});
}

TFileStamp WriteFileAtomically(const String& FileName, const std::vector<std::string_view>& Pieces)
{
    auto Next = Pieces.begin();
    return WriteFileAtomically(FileName, [&](std::string_view& Piece) {
        if (Next == Pieces.end())
            return false;
        Piece = *Next++;
        return true;
    });
}

TFileStamp WriteFileAtomically(const String& FileName, const std::function<bool(std::string_view&)>& NextPiece)
{
    return WriteFilesAtomically({{FileName, NextPiece}}).front();
}

TFileToWrite TFileToWrite::Holding(String FileName, std::string_view Bytes)
{
    return {std::move(FileName), [Bytes, Given = false](std::string_view& Piece) mutable {
                if (Given)
                    return false;
                Piece = Bytes;
                Given = true;
                return true;
            }};
}

namespace {

// A file written completely beside its target and not yet renamed over it.
struct TStagedFile {
    String FileName;
    String Target;
    String Dir;
    String PrefixName;
    TTemporaryFile Temp;
    struct stat Written {};
};

void StageFile(TStagedFile& Staged, const TFileToWrite& File)
{
    const String& FileName = File.FileName;
    Staged.FileName = FileName;
    Staged.Target = ResolveLinkTarget(FileName);
    Staged.Dir = ExtractFileDir(Staged.Target);
    if (Staged.Dir.empty())
        Staged.Dir = ".";
    // A short prefix of the name keeps the temporary name within the file system's limit.
    Staged.PrefixName = "." + ExtractFileName(Staged.Target).substr(0, 200) + ".tmp";
    const String Prefix = Staged.Dir + PathDelim + Staged.PrefixName;

    struct stat Old;
    const bool Exists = ::stat(Staged.Target.c_str(), &Old) == 0;
    // No file can be renamed over a folder; finding that out only at the rename would be too late
    // for the other files of the same write.
    if (Exists && S_ISDIR(Old.st_mode))
        throw EFCreateError("Cannot create file " + FileName);
    const bool Replacing = Exists && S_ISREG(Old.st_mode);
    // The rename would replace a file the user may not write; opening it for writing would fail.
    if (Replacing && ::access(Staged.Target.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file " + FileName);

    bool Created = false;
    for (int Attempt = 0; Attempt < 100 && !Created; ++Attempt) {
        Created = Staged.Temp.Create(Prefix + RandomSuffix());
        if (!Created && errno != EEXIST)
            break;
    }
    if (!Created)
        throw EFCreateError("Cannot create file " + FileName);

    if (Replacing)
        ::fchmod(Staged.Temp.Fd(), Old.st_mode & 07777);
    // A maker of its own, so that the same file can be written again.
    std::function<bool(std::string_view&)> NextPiece = File.NextPiece;
    bool WroteAll = true;
    for (std::string_view Piece; WroteAll && NextPiece(Piece);)
        WroteAll = WriteAll(Staged.Temp.Fd(), Piece);
    if (!WroteAll || ::fsync(Staged.Temp.Fd()) != 0 || ::fstat(Staged.Temp.Fd(), &Staged.Written) != 0 ||
        !Staged.Temp.Close())
        throw EWriteError("Stream write error");
}

void RenameStaged(TStagedFile& Staged)
{
    if (::rename(Staged.Temp.Path().c_str(), Staged.Target.c_str()) != 0)
        throw EFCreateError("Cannot create file " + Staged.FileName);
    Staged.Temp.Keep();
}

TFileStamp FinishStaged(const TStagedFile& Staged)
{
    SyncDirectory(Staged.Dir);
    RemoveStaleTemporaries(Staged.Dir, Staged.PrefixName);
    // The rename moved the change time, so the stamp is taken anew; it is ours only while the
    // target is still the file just written.
    TFileStamp Stamp = FileStamp(Staged.Target);
    if (Stamp.Device != static_cast<Int64>(Staged.Written.st_dev) ||
        Stamp.Inode != static_cast<Int64>(Staged.Written.st_ino))
        return TFileStamp();
    return Stamp;
}

} // namespace

std::vector<TFileStamp> WriteFilesAtomically(const std::vector<TFileToWrite>& Files)
{
    std::list<TStagedFile> Staged;
    for (const TFileToWrite& File : Files)
        StageFile(Staged.emplace_back(), File);
    for (TStagedFile& File : Staged)
        RenameStaged(File);
    std::vector<TFileStamp> Stamps;
    for (const TStagedFile& File : Staged)
        Stamps.push_back(FinishStaged(File));
    return Stamps;
}

// --- Command line ---

void SetCommandLine(int Argc, const char* const* Argv)
{
    std::vector<String> Args;
    for (int I = 0; I < Argc; ++I)
        Args.push_back(Argv[I] ? Argv[I] : "");
    SetCommandLine(Args);
}

void SetCommandLine(const std::vector<String>& Args)
{
    CommandLine().Args = Args;
    CommandLine().Set = true;
}

Integer ParamCount()
{
    const auto& Args = CommandLineArgs();
    return Args.empty() ? 0 : static_cast<Integer>(Args.size() - 1);
}

String ParamStr(Integer Index)
{
    const auto& Args = CommandLineArgs();
    if (Index < 0 || static_cast<size_t>(Index) >= Args.size())
        return String();
    return Args[static_cast<size_t>(Index)];
}

bool FindCmdLineSwitch(const String& Switch, bool IgnoreCase)
{
    const auto& Args = CommandLineArgs();
    for (size_t I = 1; I < Args.size(); ++I) {
        const String& Arg = Args[I];
        if (Arg.empty() || (Arg[0] != '-' && Arg[0] != '/'))
            continue;
        const String Name = Arg.substr(1);
        if (IgnoreCase ? AnsiSameText(Name, Switch) : Name == Switch)
            return true;
    }
    return false;
}

HMODULE LoadPackage(const String& Name)
{
    // Every symbol is resolved at once, so that a package that needs what the program lacks fails
    // here with the reason instead of later; its own symbols stay its own.
    // A file named without a folder is the one in the current folder when it is there, not one
    // the loader would look for on its own search path.
    const String File = Name.find('/') == String::npos && FileExists(Name) ? ExpandFileName(Name) : Name;
    void* Handle = dlopen(File.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!Handle) {
        const char* Reason = dlerror();
        throw EPackageError(Format("Can't load package %s.\n%s", {Name, String(Reason ? Reason : "")}));
    }
    return reinterpret_cast<HMODULE>(Handle);
}

void* GetProcAddress(HMODULE Module, const String& ProcName)
{
    if (!Module)
        return nullptr;
    return dlsym(reinterpret_cast<void*>(Module), ProcName.c_str());
}

void ListIndexError(Integer Index)
{
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}
