/*
 * Tests the ini file classes. TMemIniFile keeps the contents in memory and writes them only when
 * UpdateFile is called, while TIniFile writes every change to disk at once. Each test gets a fresh
 * temporary directory from the fixture, which is removed afterwards. Test data files are copied
 * there whenever a test must rewrite them. The expected bytes fix the format: CRLF line ends, a
 * blank line after each section, and names matched ignoring case with the first spelling kept. A
 * scoped file size limit makes writes fail as a full disk does, to show that a failed write leaves
 * the old file.
 */
#include "vcl/IniFiles.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <cstdlib>
#include <sys/resource.h>

namespace {

// Folder of the test data files. It ends in a slash, so a file name can be appended directly.
const String IniData = String(TML_TEST_DATA) + "/ini/";

class IniFiles : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place, so Template must be a writable array rather than a
    // string literal. A null result means no directory was made, and the ASSERT stops the test
    // before Dir is set.
    void SetUp() override
    {
        char Template[] = "/tmp/inifiles-test-XXXXXX";
        const char* Created = mkdtemp(Template);
        ASSERT_NE(Created, nullptr);
        Dir = Created;
    }
    // Removes the directory and all it holds through the shell. The single quotes keep the path
    // one argument.
    void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }

    // Tests that call UpdateFile work on this copy, so the shared test data is only ever read.
    String CopyFixture(const String& Name)
    {
        const String Path = Dir + "/" + Name;
        WriteFileAtomically(Path, ReadFileBytes(IniData + Name));
        return Path;
    }

    String Dir;
};

// Lists the section's keys in file order, duplicates included, as a vector that EXPECT_EQ can
// compare and print.
std::vector<String> SectionKeys(const TCustomIniFile& Ini, const String& Section)
{
    TStringList Keys;
    Ini.ReadSection(Section, &Keys);
    return Keys.ToVector();
}

// Makes every write of this process beyond Limit bytes fail, as a full disk does, while it lives.
class TFileSizeLimit {
public:
    // Saves the current limits, then ignores SIGXFSZ so a write past the limit fails with an error
    // instead of ending the process. Only the soft limit rlim_cur is lowered, which the destructor
    // may raise back. For example, with a limit of 64 KiB, a 1 MiB write fails.
    explicit TFileSizeLimit(rlim_t Limit)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Lowered = FSaved;
        Lowered.rlim_cur = Limit;
        setrlimit(RLIMIT_FSIZE, &Lowered);
    }
    // Raises the limit again before SIGXFSZ regains its earlier action, so no write can still hit
    // the lowered limit once the signal may end the process.
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = nullptr;
};

// The whole file is built in memory and compared byte for byte with the golden file. The golden
// file shows a section emptied by DeleteKey still written, and trailing blanks of a value kept.
TEST_F(IniFiles, WrittenFileMatchesTheGoldenFileAndReadsBack)
{
    const String FileName = Dir + "/written.ini";
    {
        TMemIniFile Ini(FileName);
        Ini.WriteString("General", "Language", "English");
        Ini.WriteInteger("General", "Count", 3);
        Ini.WriteBool("General", "Enabled", true);
        Ini.WriteString("Strings", "Hello", "Bonjour le monde");
        Ini.WriteString("Strings", "Formula", "a=b+c  ");
        Ini.WriteString("Strings", "Empty", "");
        Ini.WriteString("Empty section", "Gone", "x");
        Ini.DeleteKey("Empty section", "Gone");
        // Written again under another spelling: the first spelling and the line stay.
        Ini.WriteString("GENERAL", "language", "Français");
        // Until UpdateFile, the memory file has not created anything on disk.
        EXPECT_FALSE(FileExists(FileName));
        Ini.UpdateFile();
    }
    EXPECT_EQ(ReadFileBytes(FileName), ReadFileBytes(IniData + "written.ini"));

    TMemIniFile Ini(FileName);
    // The write under "GENERAL" went into the existing "General" section, so any spelling reads it
    // back.
    EXPECT_EQ(Ini.ReadString("general", "LANGUAGE", "?"), "Français");
    EXPECT_EQ(Ini.ReadInteger("General", "Count", 0), 3);
    EXPECT_TRUE(Ini.ReadBool("General", "Enabled", false));
    EXPECT_EQ(Ini.ReadString("Strings", "Formula", "?"), "a=b+c  ");
    EXPECT_EQ(Ini.ReadString("Strings", "Empty", "?"), "");
    EXPECT_TRUE(Ini.SectionExists("empty SECTION"));
    EXPECT_EQ(SectionKeys(Ini, "Empty section"), std::vector<String>{});
    TStringList Sections;
    Ini.ReadSections(&Sections);
    // Sections are listed in order of first write, and CommaText quotes the name that holds a
    // blank.
    EXPECT_EQ(Sections.CommaText(), "General,Strings,\"Empty section\"");
}

// The file read here holds awkward lines. The cases show the rules: names match ignoring case, a
// value keeps its surrounding blanks, only the first '=' splits, a line without '=' is a key with
// an empty value, a duplicate key reads its first value, and comment lines are no keys.
TEST_F(IniFiles, ReadingFollowsTheLineRules)
{
    TMemIniFile Ini(IniData + "awkward.ini");
    TStringList Sections;
    Ini.ReadSections(&Sections);
    EXPECT_EQ(Sections.CommaText(), "Main,Other");

    struct Case {
        const char* Section;
        const char* Key;
        String Expected;
    };
    const Case Cases[] = {
        {"main", "NAME", "Value"},
        {"Main", "Spaced Key", "  value with blanks  "},
        {"Main", "Equation", "x=y=z"},
        {"Main", "Bare line", ""},
        {"Main", "DUP", "first"},
        {"Main", "Late", "joins Main"},
        {"OTHER", "Key", "1"},
        {"Main", "comment", "(default)"},
        {"Main", ";comment", "(default)"},
        {"Main", "ignored", "(default)"},
        {"Absent", "Name", "(default)"},
    };
    // SCOPED_TRACE names the section and key of a failing case.
    for (const Case& C : Cases) {
        SCOPED_TRACE(String(C.Section) + "/" + C.Key);
        EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "(default)"), C.Expected);
    }
    // Keys keep their spelling from the file, and both "Dup" and "dup" are listed. "Late" follows
    // them because it joined Main from later in the file.
    EXPECT_EQ(SectionKeys(Ini, "MAIN"),
              (std::vector<String>{"Name", "Spaced Key", "Equation", "Bare line", "Dup", "dup", "Late"}));
    TStringList Values;
    Ini.ReadSectionValues("Other", &Values);
    // ReadSectionValues gives key=value lines, and Text joins them with CRLF.
    EXPECT_EQ(Values.Text(), "key=1\r\n");
    EXPECT_TRUE(Ini.ValueExists("main", "bare LINE"));
    EXPECT_FALSE(Ini.ValueExists("main", "Absent"));

    // With false, only the target file changes; nothing is reloaded. UpdateFile then writes the
    // parsed contents to a new file, leaving the test data untouched.
    Ini.Rename(Dir + "/rewritten.ini", false);
    Ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(Dir + "/rewritten.ini"), ReadFileBytes(IniData + "awkward-rewritten.ini"));
}

TEST_F(IniFiles, ByteOrderMarkBeforeTheFirstSectionIsSkipped)
{
    const String FileName = Dir + "/bom.ini";
    // The three bytes are the UTF-8 byte order mark, placed before the first section.
    WriteFileAtomically(FileName, "\xEF\xBB\xBF[First]\r\nKey=Value\r\n");
    TMemIniFile Ini(FileName);
    EXPECT_EQ(Ini.ReadString("First", "Key", "?"), "Value");
    Ini.UpdateFile();
    // The mark is not written back, and the section gains its closing blank line.
    EXPECT_EQ(ReadFileBytes(FileName), "[First]\r\nKey=Value\r\n\r\n");
}

// Case folding covers non-ASCII letters. The second write replaces the value under the first
// spelling instead of adding a section or key.
TEST_F(IniFiles, NonAsciiSectionsAndKeysIgnoreCase)
{
    TMemIniFile Ini(Dir + "/x.ini");
    Ini.WriteString("Ärger", "Schlüssel", "1");
    EXPECT_EQ(Ini.ReadString("ÄRGER", "SCHLÜSSEL", "?"), "1");
    Ini.WriteString("ärger", "schlüssel", "2");
    TStringList Lines;
    Ini.GetStrings(&Lines);
    EXPECT_EQ(Lines.Text(), "[Ärger]\r\nSchlüssel=2\r\n\r\n");
}

// Reads and writes hit the first key that matches ignoring case. Each DeleteKey removes only that
// first match, so three deletes take "k", "K" and "k" in turn.
TEST_F(IniFiles, DuplicateKeysAreListedAndTheFirstIsRead)
{
    TMemIniFile Ini(Dir + "/dup.ini");
    TStringList Lines;
    Lines.SetText("[S]\nk=1\nother=x\nK=2\nk=3\n");
    Ini.SetStrings(&Lines);
    EXPECT_EQ(SectionKeys(Ini, "s"), (std::vector<String>{"k", "other", "K", "k"}));
    EXPECT_EQ(Ini.ReadString("S", "k", "?"), "1");
    // "K" matches the first line "k=1", so that line's value changes and "K=2" stays.
    Ini.WriteString("S", "K", "one");
    EXPECT_EQ(Ini.ReadString("S", "k", "?"), "one");

    Ini.DeleteKey("S", "k");
    EXPECT_EQ(Ini.ReadString("S", "k", "?"), "2");
    Ini.DeleteKey("S", "k");
    Ini.DeleteKey("S", "k");
    EXPECT_EQ(Ini.ReadString("S", "k", "?"), "?");
    EXPECT_EQ(SectionKeys(Ini, "S"), std::vector<String>{"other"});
    Ini.DeleteKey("S", "other");
    Ini.DeleteKey("Absent", "other");
    // A section emptied of keys still exists, and deleting from an absent section does not throw.
    EXPECT_TRUE(Ini.SectionExists("S"));
}

// ReadInteger trims blanks and takes '$' and "0x" hex ($1F is 31, 0x10 is 16). Text that is no
// number, an empty value and a missing key all give the default. ReadBool takes 0 as false and any
// other integer as true, otherwise the default. WriteBool stores "1" or "0".
TEST_F(IniFiles, IntegersAndBooleans)
{
    TMemIniFile Ini(Dir + "/numbers.ini");
    TStringList Lines;
    Lines.SetText("[N]\ndec= 42 \nneg=-7\nhex=$1F\nchex=0x10\nword=abc\nempty=\nzero=0\ntwo=2\n");
    Ini.SetStrings(&Lines);
    EXPECT_EQ(Ini.ReadInteger("N", "dec", 0), 42);
    EXPECT_EQ(Ini.ReadInteger("N", "neg", 0), -7);
    EXPECT_EQ(Ini.ReadInteger("N", "hex", 0), 31);
    EXPECT_EQ(Ini.ReadInteger("N", "chex", 0), 16);
    EXPECT_EQ(Ini.ReadInteger("N", "word", 5), 5);
    EXPECT_EQ(Ini.ReadInteger("N", "empty", 5), 5);
    EXPECT_EQ(Ini.ReadInteger("N", "missing", 5), 5);
    EXPECT_FALSE(Ini.ReadBool("N", "zero", true));
    EXPECT_TRUE(Ini.ReadBool("N", "two", false));
    EXPECT_TRUE(Ini.ReadBool("N", "word", true));
    EXPECT_FALSE(Ini.ReadBool("N", "word", false));
    Ini.WriteBool("N", "zero", true);
    Ini.WriteBool("N", "two", false);
    Ini.WriteInteger("N", "neg", -123);
    EXPECT_EQ(Ini.ReadString("N", "zero", ""), "1");
    EXPECT_EQ(Ini.ReadString("N", "two", ""), "0");
    EXPECT_EQ(Ini.ReadString("N", "neg", ""), "-123");
}

TEST_F(IniFiles, EraseSectionAndClear)
{
    // The copy keeps the test data unchanged when UpdateFile writes.
    const String FileName = CopyFixture("written.ini");
    TMemIniFile Ini(FileName);
    Ini.EraseSection("STRINGS");
    Ini.EraseSection("Absent");
    EXPECT_FALSE(Ini.SectionExists("Strings"));
    EXPECT_EQ(Ini.ReadString("Strings", "Hello", "?"), "?");
    // A section written after the erase goes to the end.
    Ini.WriteString("Strings", "New", "1");
    TStringList Sections;
    Ini.ReadSections(&Sections);
    EXPECT_EQ(Sections.CommaText(), "General,\"Empty section\",Strings");
    Ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(FileName), "[General]\r\nLanguage=Français\r\nCount=3\r\nEnabled=1\r\n\r\n"
                                       "[Empty section]\r\n\r\n[Strings]\r\nNew=1\r\n\r\n");
    Ini.Clear();
    Ini.UpdateFile();
    // After Clear, UpdateFile writes an empty file rather than leaving the old contents.
    EXPECT_EQ(ReadFileBytes(FileName), "");
    // With true, the named file is loaded. The test data is only read here, since no UpdateFile
    // follows.
    Ini.Rename(IniData + "written.ini", true);
    EXPECT_EQ(Ini.ReadString("Strings", "Hello", "?"), "Bonjour le monde");
}

// Checks that values are neither trimmed nor cut. The first value is 1 MiB with a varied character
// every 997 bytes. The second holds every byte value except CR and LF, which is 254 bytes,
// including NUL and '='.
TEST_F(IniFiles, HugeValueAndEveryByteRoundTrip)
{
    String Huge(1 << 20, 'v');
    for (std::size_t I = 0; I < Huge.size(); I += 997)
        Huge[I] = static_cast<char>(' ' + I % 90);
    // A trailing blank would vanish if the writer or the reader trimmed values.
    Huge.back() = ' ';
    String Bytes;
    for (int B = 0; B < 256; ++B)
        if (B != '\r' && B != '\n')
            Bytes += static_cast<char>(B);

    const String FileName = Dir + "/huge.ini";
    {
        TMemIniFile Ini(FileName);
        Ini.WriteString("Big", "Value", Huge);
        Ini.WriteString("Big", "Bytes", Bytes);
        Ini.WriteString("Big", "After", "end");
        Ini.UpdateFile();
    }
    TMemIniFile Ini(FileName);
    // Comparing with == inside EXPECT_EQ keeps a failure from printing two 1 MiB strings.
    EXPECT_EQ(Ini.ReadString("Big", "Value", "") == Huge, true);
    EXPECT_EQ(Ini.ReadString("Big", "Bytes", ""), Bytes);
    EXPECT_EQ(Ini.ReadString("Big", "After", ""), "end");
}

// A write is accepted only when the file reads it back as written.
TEST_F(IniFiles, WritesThatWouldNotReadBackAreRefused)
{
    // Each write has an expected outcome for each key mode: whether it is refused when keys are
    // trimmed, and whether it is refused when they are kept exact.
    struct TWrite {
        const char* Name;
        String Section, Key, Value;
        bool RefusedTrimmed, RefusedExact;
    };
    // A key with blanks is refused only under Trimmed, where reading would drop the blanks. Exact
    // keeps them, so it reads back as written.
    const TWrite Writes[] = {
        {"line break in a value", "S", "K", "two\nlines", true, true},
        {"carriage return in a value", "S", "K", "cr\r", true, true},
        {"line break in a section", "S\n[T]", "K", "v", true, true},
        {"'=' in a key", "S", "a=b", "v", true, true},
        {"key read as a comment", "S", ";K", "v", true, true},
        {"key read as a section", "S", "[K", "v]", true, true},
        {"key read as a comment after blanks", "S", "  ;K", "v", true, true},
        {"section with a leading blank", " S", "K", "v", true, true},
        {"section with a trailing tab", "S\t", "K", "v", true, true},
        {"key with blanks", "S", " K ", "v", true, false},
        {"';' and '[' inside a key", "S", "K;[", "v", false, false},
        {"blanks inside names", "A section", "a key", " value ", false, false},
        {"a section that only looks like one", "[S]", "K", "v", false, false},
    };
    // Every write is tried in both modes. A refused write must throw EIniFileException and leave
    // the contents empty. An accepted write must come back as exactly one key with the same value
    // when a second file parses the first's Text.
    for (const TWrite& W : Writes)
        for (TIniKeys Keys : {TIniKeys::Trimmed, TIniKeys::Exact}) {
            const bool Refused = Keys == TIniKeys::Trimmed ? W.RefusedTrimmed : W.RefusedExact;
            TMemIniFile Ini(Dir + "/refuse.ini", Keys);
            if (Refused) {
                EXPECT_THROW(Ini.WriteString(W.Section, W.Key, W.Value), EIniFileException) << W.Name;
                EXPECT_EQ(Ini.Text(), "") << W.Name;
                continue;
            }
            Ini.WriteString(W.Section, W.Key, W.Value);
            TMemIniFile Back(Dir + "/none.ini", Keys);
            Back.SetText(Ini.Text());
            EXPECT_EQ(SectionKeys(Back, W.Section), std::vector<String>{W.Key}) << W.Name;
            EXPECT_EQ(Back.ReadString(W.Section, W.Key, "missing"), W.Value) << W.Name;
        }
    // The file that writes at once refuses too, and refuses before it creates the file.
    TIniFile Immediate(Dir + "/immediate.ini");
    EXPECT_THROW(Immediate.WriteString("S", ";K", "v"), EIniFileException);
    EXPECT_FALSE(FileExists(Dir + "/immediate.ini"));
}

// A character that other conversions take for a byte order mark is part of the name here.
TEST_F(IniFiles, ALeadingU_FEFFMakesAnotherSection)
{
    TMemIniFile Ini(Dir + "/bom.ini");
    Ini.WriteString("Sec", "K", "plain");
    // The mark here starts a section name, not the file, so it stays part of the name.
    Ini.WriteString("\xEF\xBB\xBFSec", "K", "marked");
    EXPECT_EQ(Ini.ReadString("SEC", "K", ""), "plain");
    // The rest of the marked name still matches ignoring case.
    EXPECT_EQ(Ini.ReadString("\xEF\xBB\xBF" "sec", "k", ""), "marked");
}

// Works on one section of 100000 keys with tens of thousands of lookups, writes and deletes. If
// each call cost time in proportion to the section's size, the test would grow quadratic.
TEST_F(IniFiles, LargeSectionIsHandledInLinearTime)
{
    const int Keys = 100000;
    String Text = "[Big]\r\n";
    for (int I = 0; I < Keys; ++I)
        Text += "Key" + std::to_string(I) + "=Value " + std::to_string(I) + "\r\n";
    Text += "\r\n";
    const String FileName = Dir + "/big.ini";
    WriteFileAtomically(FileName, Text);

    TMemIniFile Ini(FileName);
    for (int I = 0; I < Keys; I += 7)
        ASSERT_EQ(Ini.ReadString("BIG", "key" + std::to_string(I), ""), "Value " + std::to_string(I));
    for (int I = 0; I < Keys; I += 2)
        Ini.WriteString("Big", "Key" + std::to_string(I), "v");
    for (int I = 1; I < Keys; I += 4)
        Ini.DeleteKey("Big", "KEY" + std::to_string(I));
    for (int I = 0; I < 1000; ++I)
        Ini.WriteString("Big", "New" + std::to_string(I), "n");
    // 100000 keys, less the 25000 whose number leaves 1 when divided by 4, plus 1000 new ones,
    // gives 76000.
    EXPECT_EQ(SectionKeys(Ini, "Big").size(), static_cast<std::size_t>(Keys - Keys / 4 + 1000));
    // Key3 was neither rewritten nor deleted, Key5 was deleted (5 leaves 1 when divided by 4), and
    // Key4 was rewritten.
    EXPECT_EQ(Ini.ReadString("Big", "Key3", ""), "Value 3");
    EXPECT_EQ(Ini.ReadString("Big", "Key5", "gone"), "gone");
    EXPECT_EQ(Ini.ReadString("Big", "Key4", ""), "v");
    Ini.UpdateFile();
    TMemIniFile Back(FileName);
    EXPECT_EQ(Back.ReadString("Big", "New999", ""), "n");
    // After the round trip through the file, the keys come back in the same order.
    EXPECT_EQ(SectionKeys(Back, "Big"), SectionKeys(Ini, "Big"));

    // Deleting more than half of the lines: the even keys are left, in file order.
    for (int I = 3; I < Keys; I += 4)
        Ini.DeleteKey("Big", "Key" + std::to_string(I));
    // After the keys that leave 3 when divided by 4, the 1000 new keys are deleted too, so only
    // the even keys remain.
    for (int I = 0; I < 1000; ++I)
        Ini.DeleteKey("Big", "New" + std::to_string(I));
    std::vector<String> Even;
    for (int I = 0; I < Keys; I += 2)
        Even.push_back("Key" + std::to_string(I));
    // All 50000 even keys remain, in their original order.
    EXPECT_EQ(SectionKeys(Ini, "Big"), Even);
    EXPECT_EQ(Ini.ReadString("Big", "Key99998", ""), "v");
    // Key3 was deleted, so writing it again appends it at the section's end.
    Ini.WriteString("Big", "Key3", "back");
    EXPECT_EQ(SectionKeys(Ini, "Big").back(), "Key3");
}

// Each write, delete and erase rewrites the file at once. "a"/"Y" joins section "A", and erasing
// the last section leaves an empty file.
TEST_F(IniFiles, IniFileWritesEveryChangeAtOnce)
{
    const String FileName = Dir + "/direct.ini";
    TIniFile Ini(FileName);
    Ini.WriteString("A", "x", "1");
    EXPECT_EQ(ReadFileBytes(FileName), "[A]\r\nx=1\r\n\r\n");
    Ini.WriteBool("a", "Y", false);
    EXPECT_EQ(ReadFileBytes(FileName), "[A]\r\nx=1\r\nY=0\r\n\r\n");
    Ini.DeleteKey("A", "X");
    EXPECT_EQ(ReadFileBytes(FileName), "[A]\r\nY=0\r\n\r\n");
    Ini.EraseSection("A");
    EXPECT_EQ(ReadFileBytes(FileName), "");

    Ini.WriteInteger("B", "n", 7);
    // A second object on the same file sees what the first wrote, which shows the write reached
    // the disk.
    TIniFile Again(FileName);
    EXPECT_EQ(Again.ReadInteger("B", "N", 0), 7);
    EXPECT_EQ(Again.ClassName(), "TIniFile");
}

TEST_F(IniFiles, FailedWriteLeavesTheOldFile)
{
    const String FileName = CopyFixture("written.ini");
    const String Old = ReadFileBytes(FileName);
    const String Huge(1 << 20, 'x');

    TMemIniFile Mem(FileName);
    Mem.WriteString("Strings", "Huge", Huge);
    TIniFile Direct(FileName);
    {
        // The limit ends with this block, so the reads and the later UpdateFile run without it.
        TFileSizeLimit Limit(64 * 1024);
        // Both 1 MiB writes run past the 64 KiB limit and throw EStreamError.
        EXPECT_THROW(Mem.UpdateFile(), EStreamError);
        EXPECT_THROW(Direct.WriteString("Strings", "Huge", Huge), EStreamError);
    }
    // Neither failed write changed the file on disk.
    EXPECT_EQ(ReadFileBytes(FileName), Old);
    // The memory file keeps its change for another try; the direct one shows what the file holds.
    EXPECT_EQ(Mem.ReadString("Strings", "Huge", "") == Huge, true);
    EXPECT_EQ(Direct.ReadString("Strings", "Huge", "absent"), "absent");
    // With the limit gone, the kept change is written on the next try.
    Mem.UpdateFile();
    EXPECT_EQ(TMemIniFile(FileName).ReadString("Strings", "Huge", "") == Huge, true);

    TMemIniFile NoDir(Dir + "/missing/dir/x.ini");
    NoDir.WriteString("S", "K", "V");
    // A missing directory is not created. UpdateFile throws EStreamError instead.
    EXPECT_THROW(NoDir.UpdateFile(), EStreamError);
}

} // namespace

namespace {

// With TIniKeys::Exact, blanks around keys are kept, so "key " and " key" are different keys and
// "key" is absent. ForEachValue visits keys in file order and finds the section ignoring case.
// DeleteKeys removes every key its test accepts.
TEST_F(IniFiles, ExactKeysVisitingAndDeletingByKey)
{
    // An empty file name: the contents come only from SetText.
    TMemIniFile Ini(String(), TIniKeys::Exact);
    Ini.SetText("[S]\r\nkey =1\r\n key=2\r\nForm1.a=3\r\nTForm1.b=4\r\nForm1.c=5\r\n");
    EXPECT_EQ(Ini.ReadString("S", "key ", "?"), "1");
    EXPECT_EQ(Ini.ReadString("S", "key", "?"), "?");
    std::vector<String> Seen;
    Ini.ForEachValue("s", [&](const String& Key, const String& Value) { Seen.push_back(Key + "|" + Value); });
    EXPECT_EQ(Seen, (std::vector<String>{"key |1", " key|2", "Form1.a|3", "TForm1.b|4", "Form1.c|5"}));
    // rfind from position 0 tests for a prefix, so "TForm1.b" survives while both "Form1." keys
    // go.
    Ini.DeleteKeys("S", [](const String& Key) { return Key.rfind("Form1.", 0) == 0; });
    EXPECT_EQ(Ini.Text(), "[S]\r\nkey =1\r\n key=2\r\nTForm1.b=4\r\n\r\n");
    // Braces rather than parentheses: with parentheses this line would declare a function. This
    // file uses the default mode, which trims, so "key " reads as "key" and the first value, 1, is
    // found.
    TMemIniFile Trimmed{String()};
    Trimmed.SetText(Ini.Text());
    EXPECT_EQ(Trimmed.ReadString("S", "key", "?"), "1");
}

// WriteString keeps an existing key's spelling; WriteStringAsSpelt gives the line the new one.
// Both keep the line's place and find the key ignoring case.
TEST_F(IniFiles, WritingAnExistingKeyKeepsOrRespellsIt)
{
    struct TCase {
        const char* What;
        std::function<void(TMemIniFile&)> Write;
        String Expected;
    };
    // Only the first of the two lines matching "form1.key" changes, and each keeps its place.
    // WriteStringAsSpelt also respells that line, even when the value is the same.
    const TCase Cases[] = {
        {"WriteString keeps the spelling", [](TMemIniFile& Ini) { Ini.WriteString("s", "Form1.KEY", "new"); },
         "[S]\r\na=1\r\nform1.key=new\r\nz=2\r\nFORM1.key=dup\r\n\r\n"},
        {"WriteStringAsSpelt respells the first line", [](TMemIniFile& Ini) { Ini.WriteStringAsSpelt("s", "Form1.KEY", "new"); },
         "[S]\r\na=1\r\nForm1.KEY=new\r\nz=2\r\nFORM1.key=dup\r\n\r\n"},
        {"WriteStringAsSpelt with the same value", [](TMemIniFile& Ini) { Ini.WriteStringAsSpelt("S", "Form1.Key", "old"); },
         "[S]\r\na=1\r\nForm1.Key=old\r\nz=2\r\nFORM1.key=dup\r\n\r\n"},
        {"WriteStringAsSpelt of a new key appends it", [](TMemIniFile& Ini) { Ini.WriteStringAsSpelt("S", "New", "n"); },
         "[S]\r\na=1\r\nform1.key=old\r\nz=2\r\nFORM1.key=dup\r\nNew=n\r\n\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TMemIniFile Ini(String(), TIniKeys::Exact);
        Ini.SetText("[S]\r\na=1\r\nform1.key=old\r\nz=2\r\nFORM1.key=dup\r\n");
        // Formats the text once, so the write changes text already built. The next Text must still
        // show the change.
        Ini.Text();
        Case.Write(Ini);
        EXPECT_EQ(Ini.Text(), Case.Expected);
        // Four keys in each case, plus one when the case appended "New".
        EXPECT_EQ(SectionKeys(Ini, "S").size(), 4u + (Case.Expected.find("New=") != String::npos));
    }
}

// The text is formatted once and then changed: each kind of change shows in the next text, which
// is the text of the whole content, whether taken whole or in pieces.
String JoinedPieces(const TMemIniFile& Ini)
{
    // Gathers the pieces and joins them, so they can be compared with Text as one string.
    std::vector<std::string_view> Pieces;
    Ini.TextPieces(Pieces);
    String Text;
    for (std::string_view Piece : Pieces)
        Text += Piece;
    return Text;
}

// Each case changes the content after it was formatted once. Both the joined pieces and Text must
// then equal the whole content. Writing a value a key already has leaves Base. A bare line given a
// value gains '='. An erased section written again moves after B.
TEST_F(IniFiles, TextAfterAChangeIsTheWholeContentsText)
{
    const String Base = "[A]\r\nk1=v1\r\nbare\r\nk2=v2\r\n\r\n[B]\r\nx=1\r\n\r\n";
    struct TCase {
        const char* What;
        std::function<void(TMemIniFile&)> Change;
        String Expected;
    };
    const TCase Cases[] = {
        {"key appended", [](TMemIniFile& Ini) { Ini.WriteString("A", "k3", "v3"); },
         "[A]\r\nk1=v1\r\nbare\r\nk2=v2\r\nk3=v3\r\n\r\n[B]\r\nx=1\r\n\r\n"},
        {"value rewritten", [](TMemIniFile& Ini) { Ini.WriteString("a", "K1", "w"); },
         "[A]\r\nk1=w\r\nbare\r\nk2=v2\r\n\r\n[B]\r\nx=1\r\n\r\n"},
        {"same value written", [](TMemIniFile& Ini) { Ini.WriteString("A", "k2", "v2"); }, Base},
        {"line without '=' given a value", [](TMemIniFile& Ini) { Ini.WriteString("A", "bare", ""); },
         "[A]\r\nk1=v1\r\nbare=\r\nk2=v2\r\n\r\n[B]\r\nx=1\r\n\r\n"},
        {"key deleted", [](TMemIniFile& Ini) { Ini.DeleteKey("A", "k1"); },
         "[A]\r\nbare\r\nk2=v2\r\n\r\n[B]\r\nx=1\r\n\r\n"},
        {"keys deleted by match, then one appended",
         [](TMemIniFile& Ini) {
             Ini.DeleteKeys("A", [](const String& Key) { return Key.rfind("k", 0) == 0; });
             Ini.WriteString("A", "k9", "9");
         },
         "[A]\r\nbare\r\nk9=9\r\n\r\n[B]\r\nx=1\r\n\r\n"},
        {"section erased and written anew",
         [](TMemIniFile& Ini) {
             Ini.EraseSection("A");
             Ini.WriteString("A", "k1", "new");
         },
         "[B]\r\nx=1\r\n\r\n[A]\r\nk1=new\r\n\r\n"},
        {"content replaced", [](TMemIniFile& Ini) { Ini.SetText("[C]\r\ny=2\r\n"); }, "[C]\r\ny=2\r\n\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TMemIniFile Ini(String(), TIniKeys::Exact);
        Ini.SetText(Base);
        // This first call formats the whole content, so the change that follows works on text
        // already built.
        ASSERT_EQ(JoinedPieces(Ini), Base);
        Case.Change(Ini);
        EXPECT_EQ(JoinedPieces(Ini), Case.Expected);
        EXPECT_EQ(Ini.Text(), Case.Expected);
        // Unchanged since: the same text again.
        EXPECT_EQ(JoinedPieces(Ini), Case.Expected);
    }
}

} // namespace
