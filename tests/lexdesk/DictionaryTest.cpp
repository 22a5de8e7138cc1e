// The dictionary file: the golden example read and written, damaged and hostile files, every byte
// value through a save and a load, the writer's completion of unequal lists, and files that cannot
// be read or written.
#include "mldict.h"

#include "LexDeskTestSupport.h"

#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

using TDictionaryPtr = std::unique_ptr<TDictionary, TFreeDeleter>;

// Wraps the dictionary so that TFreeDeleter frees it. Construction reads Path at once, so a bad
// file throws here, while a missing one gives an empty dictionary.
TDictionaryPtr Open(const String& Path)
{
    return TDictionaryPtr(new TDictionary(Path));
}

// One language's item texts, in item order.
std::vector<String> Column(const TDictionary& Dictionary, Integer Lang)
{
    return Dictionary.ItemList(Lang)->ToVector();
}

const String GoldenFile = String(TML_TEST_DATA) + "/dictionary/EnDe.dic";

// The fixture supplies a temporary Folder() and File() paths inside it.
class DictionaryFile : public TTempFolderTest {};

TEST_F(DictionaryFile, GoldenExampleReadsAndWritesByteForByte)
{
    TDictionaryPtr Read = Open(GoldenFile);
    EXPECT_EQ(Read->Languages()->ToVector(), (std::vector<String>{"EN", "DE"}));
    ASSERT_EQ(Read->ItemCount(), 1);
    EXPECT_EQ(Read->GetItem(0, 0), u"Yes");
    EXPECT_EQ(Read->GetItem(1, 0), u"Ja");

    // The same content built in memory must save to the golden file's exact bytes.
    TDictionaryPtr Written = Open(File("new.dic"));
    Written->AddLang(u"EN");
    Written->AddLang(u"DE");
    Written->ItemList(0)->Add("Yes");
    Written->ItemList(1)->Add("Ja");
    Written->SaveFile();
    EXPECT_EQ(ReadFileBytes(File("new.dic")), ReadFileBytes(GoldenFile));
}

// Every non-empty strict prefix of the golden file fails both in the reader and in the check
// before a save, so a truncated file is never taken for a shorter dictionary.
TEST_F(DictionaryFile, EveryPrefixOfTheGoldenFileFailsWithAReadError)
{
    const String Golden = ReadFileBytes(GoldenFile);
    for (std::size_t Length = 1; Length < Golden.size(); ++Length) {
        WriteFileAtomically(File("cut.dic"), Golden.substr(0, Length));
        try {
            Open(File("cut.dic"));
            ADD_FAILURE() << "a prefix of " << Length << " bytes was read";
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), "Stream read error") << Length;
        }
        EXPECT_THROW(TDictionaryPtr(TDictionary::CreateForSave(File("cut.dic"))), EReadError)
            << "a save would replace a prefix of " << Length << " bytes";
    }
    // A zero-length file, unlike any prefix, reads as an empty dictionary.
    WriteFileAtomically(File("empty.dic"), "");
    TDictionaryPtr Empty = Open(File("empty.dic"));
    EXPECT_EQ(Empty->LangCount(), 0);
    EXPECT_EQ(Empty->ItemCount(), 0);
}

// Builds a file from 32-bit integers and texts.
struct TBytes {
    // The file bytes built so far.
    String Data;
    // Appends Value low byte first: 0x01020304 gives the bytes 04 03 02 01.
    TBytes& Int(std::uint32_t Value)
    {
        for (int Shift = 0; Shift < 32; Shift += 8)
            Data += static_cast<char>((Value >> Shift) & 0xFF);
        return *this;
    }
    TBytes& Text(const std::u16string& Units)
    {
        // A text is its byte length (two per unit) followed by each UTF-16 unit, low byte first.
        // u"EN" gives a length of 4 and then E,0,N,0.
        Int(static_cast<std::uint32_t>(2 * Units.size()));
        for (char16_t Unit : Units)
            Data += String{static_cast<char>(Unit & 0xFF), static_cast<char>(Unit >> 8)};
        return *this;
    }
    TBytes& Raw(const String& Bytes)
    {
        Data += Bytes;
        return *this;
    }
};

using TRows = std::vector<std::vector<String>>;

// Reduces the cells that ReadCells returns to their texts, row by row.
TRows CellTexts(const TStringGrid::TCellRows& Rows)
{
    TRows Texts;
    for (const auto& Row : Rows) {
        Texts.emplace_back();
        for (const auto& Cell : Row)
            Texts.back().push_back(Cell.Text);
    }
    return Texts;
}

// The languages and the columns of their texts as grid rows: the names, then each item's texts.
TRows GridRowsOf(const std::vector<String>& Languages, const TRows& Columns)
{
    // Without languages there is no row at all, even when the file gives an item count.
    if (Languages.empty())
        return {};
    TRows Rows{Languages};
    // The first column's length gives the item count; every case's columns have equal length.
    for (std::size_t Item = 0; Item < Columns[0].size(); ++Item) {
        Rows.emplace_back();
        for (const auto& Column : Columns)
            Rows.back().push_back(Column[Item]);
    }
    return Rows;
}

TEST_F(DictionaryFile, VariantsReadAsTheirStructureSaysOrFailWithoutTrustingCounts)
{
    // Columns holds one list per language. Fails marks files that every reader must refuse.
    struct TCase {
        const char* Name;
        String Bytes;
        std::vector<String> Languages;
        std::vector<std::vector<String>> Columns; // empty with Fails
        bool Fails = false;
    };
    // The first value is the byte offset of the item count, 24 in the golden file, but the reader
    // ignores it. A count larger than the bytes left fails instead of being trusted. Negative
    // counts read as zero only when nothing follows. An odd length of 5 keeps two whole units.
    const TCase Cases[] = {
        {"any item-count offset", TBytes().Int(0xFFFFFFFF).Int(1).Text(u"EN").Int(1).Text(u"Yes").Data, {"EN"},
         {{"Yes"}}},
        {"no languages, items", TBytes().Int(8).Int(0).Int(3).Data, {}, {}},
        {"languages, no items", TBytes().Int(24).Int(2).Text(u"EN").Text(u"DE").Int(0).Data, {"EN", "DE"},
         {{}, {}}},
        {"odd length keeps whole units", TBytes().Int(0).Int(1).Int(5).Raw(String("A\0B\0C", 5)).Int(1).Text(u"x").Data,
         {"AB"}, {{"x"}}},
        {"negative language count", TBytes().Int(8).Int(0xFFFFFFFF).Int(0).Data, {}, {}},
        {"negative item count", TBytes().Int(16).Int(1).Text(u"EN").Int(0x80000000).Data, {"EN"}, {{}}},
        {"trailing bytes", TBytes().Int(16).Int(1).Text(u"EN").Int(1).Text(u"a").Raw("junk").Data, {"EN"},
         {{"a"}}},
        {"empty texts", TBytes().Int(12).Int(1).Text(u"").Int(2).Text(u"").Text(u"").Data, {""}, {{"", ""}}},
        {"language count beyond the file", TBytes().Int(8).Int(0x7FFFFFFF).Text(u"EN").Data, {}, {}, true},
        {"items beyond the file", TBytes().Int(20).Int(2).Text(u"E").Text(u"D").Int(0x40000000).Text(u"x").Data, {},
         {}, true},
        {"items times languages overflow 32 bits",
         TBytes().Int(20).Int(2).Text(u"E").Text(u"D").Int(0x7FFFFFFF).Text(u"x").Text(u"y").Data, {}, {}, true},
        {"text length beyond the file", TBytes().Int(0).Int(1).Int(0xFFFFFFF0).Raw("ab").Data, {}, {}, true},
        {"negative text length", TBytes().Int(0).Int(1).Int(0x80000000).Raw("abcdefgh").Data, {}, {}, true},
        // Files of other kinds whose first bytes read as a dictionary without texts.
        {"a negative language count and more bytes", TBytes().Int(0x464C457F).Int(0xFFFF0102).Int(0).Raw("\x01\x02").Data,
         {}, {}, true},
        {"no languages, an item count and more bytes", TBytes().Int(8).Int(0).Int(3).Raw("text").Data, {}, {}, true},
        {"languages, a negative item count and more bytes",
         TBytes().Int(16).Int(1).Text(u"EN").Int(0x80000000).Raw("x").Data, {}, {}, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteFileAtomically(File("case.dic"), C.Bytes);
        // Each refused file must be refused alike by the reader, the check before a save and
        // ReadCells.
        if (C.Fails) {
            EXPECT_THROW(Open(File("case.dic")), EReadError);
            EXPECT_THROW(TDictionaryPtr(TDictionary::CreateForSave(File("case.dic"))), EReadError)
                << "the check before a save refuses what the reader refuses";
            EXPECT_THROW(TDictionary::ReadCells(File("case.dic")), EReadError);
            continue;
        }
        EXPECT_EQ(CellTexts(TDictionary::ReadCells(File("case.dic"))), GridRowsOf(C.Languages, C.Columns))
            << "the grid's cells read what the lists read";
        // The check before a save reads the file through but returns an empty dictionary.
        EXPECT_EQ(TDictionaryPtr(TDictionary::CreateForSave(File("case.dic")))->LangCount(), 0)
            << "the check takes what the reader takes, and keeps nothing";
        TDictionaryPtr D = Open(File("case.dic"));
        EXPECT_EQ(D->Languages()->ToVector(), C.Languages);
        ASSERT_EQ(D->LangCount(), static_cast<Integer>(C.Columns.size()));
        for (Integer Lang = 0; Lang < D->LangCount(); ++Lang)
            EXPECT_EQ(Column(*D, Lang), C.Columns[Lang]);
    }
}

// The writer's own conversion of plain UTF-8 agrees with the framework's, which takes the rest.
TEST(DictionaryText, IsWrittenAsTheFrameworksUtf16)
{
    // Well-formed and malformed UTF-8 and a text with an embedded NUL: the writer must encode all
    // of them exactly as the framework does.
    const String Texts[] = {"", "plain", "Gr\xC3\xBC\xC3\x9F" "e", "\xE2\x82\xAC 5", "\xEF\xBF\xBD",
                            "\xF0\x9F\x98\x80 four bytes", "\xE0\x9F\xBF overlong", "\xED\xA0\x80 surrogate",
                            "\xC3", "cut \xE2\x82", "\xC0\xAF", "\x80 lone", String("nul\0inside", 11)};
    for (const String& Text : Texts) {
        SCOPED_TRACE(Text);
        // Encoding with the framework and framing with TBytes gives the bytes that
        // AppendDictionaryText must produce, length prefix included.
        const WideString Units = Utf8ToUtf16(Text);
        TBytes Expected;
        Expected.Text(Units);
        String Written;
        AppendDictionaryText(Written, Text);
        EXPECT_EQ(Written, Expected.Data);
    }
}

TEST_F(DictionaryFile, EveryByteValueSurvivesASaveAndALoad)
{
    std::vector<String> Texts;
    String AllBytes;
    // Each single byte value, then all 256 in one text. The second language holds each text
    // doubled, so the two lists cannot be swapped unnoticed.
    for (int B = 0; B < 256; ++B) {
        Texts.push_back(String(1, static_cast<char>(B)));
        AllBytes += static_cast<char>(B);
    }
    Texts.push_back(AllBytes);
    Texts.push_back("Fran\xC3\xA7" "ais \xF0\x9F\x98\x80 \xED\xA0\x80 \xC3");
    TDictionaryPtr Written = Open(File("bytes.dic"));
    // A name whose bytes are not valid UTF-8 must come back byte for byte.
    Written->AddLang(Utf8ToUtf16("Name \xFF\xFE"));
    Written->AddLang(u"second");
    for (const String& Text : Texts) {
        Written->ItemList(0)->Add(Text);
        Written->ItemList(1)->Add(Text + Text);
    }
    Written->SaveFile();

    TDictionaryPtr Read = Open(File("bytes.dic"));
    EXPECT_EQ(Read->Languages()->Strings(0), "Name \xFF\xFE");
    ASSERT_EQ(Read->ItemCount(), static_cast<Integer>(Texts.size()));
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        EXPECT_EQ(Read->ItemList(0)->Strings(static_cast<Integer>(I)), Texts[I]) << I;
        EXPECT_EQ(Read->ItemList(1)->Strings(static_cast<Integer>(I)), Texts[I] + Texts[I]) << I;
    }
}

// A run of lone surrogates whose bytes would spell a character cannot come back as read: it
// becomes '?'. Others keep their units through a load and a save.
TEST_F(DictionaryFile, LoneSurrogatesThatCannotMapBackBecomeQuestionMarks)
{
    // A lone high unit, a lone low unit inside text, two low units, and a valid pair followed by a
    // stray low unit.
    const std::u16string Kept[] = {{0xD800}, {u'a', 0xDFFF, u'b'}, {0xDC80, 0xDCFF}, {0xD83D, 0xDE00, 0xDE00}};
    for (const std::u16string& Units : Kept) {
        WriteFileAtomically(File("kept.dic"), TBytes().Int(0).Int(1).Text(Units).Int(0).Data);
        Open(File("kept.dic"))->SaveFile();
        EXPECT_EQ(Open(File("kept.dic"))->Languages()->Strings(0), Utf16ToUtf8(Units));
        // A load and a save give back the same bytes, with the offset recomputed: for {0xD800} it
        // is 8 + 4 + 2 = 14.
        EXPECT_EQ(ReadFileBytes(File("kept.dic")), TBytes().Int(static_cast<std::uint32_t>(8 + 4 + 2 * Units.size())).Int(1).Text(Units).Int(0).Data);
    }
    // These two lone units between x and y come back as one '?' each.
    WriteFileAtomically(File("spelt.dic"), TBytes().Int(0).Int(1).Text({u'x', 0xDCC3, 0xDCA9, u'y'}).Int(0).Data);
    EXPECT_EQ(Open(File("spelt.dic"))->Languages()->Strings(0), "x??y");
}

TEST_F(DictionaryFile, WriterCompletesShortListsAndDropsTextsBeyondTheFirstLanguage)
{
    // The lists hold 2, 1 and 3 texts. The first language sets the item count at 2, so B is padded
    // with "" and C's third text is dropped.
    TDictionaryPtr Written = Open(File("lists.dic"));
    for (const char16_t* Name : {u"A", u"B", u"C"})
        Written->AddLang(Name);
    Written->ItemList(0)->AddStrings(std::vector<String>{"a1", "a2"});
    Written->ItemList(1)->AddStrings(std::vector<String>{"b1"});
    Written->ItemList(2)->AddStrings(std::vector<String>{"c1", "c2", "c3"});
    Written->SaveFile();
    TDictionaryPtr Read = Open(File("lists.dic"));
    EXPECT_EQ(Column(*Read, 0), (std::vector<String>{"a1", "a2"}));
    EXPECT_EQ(Column(*Read, 1), (std::vector<String>{"b1", ""}));
    EXPECT_EQ(Column(*Read, 2), (std::vector<String>{"c1", "c2"}));

    TDictionaryPtr NoItems = Open(File("names.dic"));
    NoItems->AddLang(u"EN");
    NoItems->AddLang(u"DE");
    NoItems->SaveFile();
    // Without items the file ends with a count of 0, and the offset points at that count.
    EXPECT_EQ(ReadFileBytes(File("names.dic")), TBytes().Int(24).Int(2).Text(u"EN").Text(u"DE").Int(0).Data);
}

TEST_F(DictionaryFile, AddLangIgnoresCaseAndGivesANewLanguageAsManyEmptyTexts)
{
    TDictionaryPtr D = Open(File("add.dic"));
    D->AddLang(u"EN");
    D->ItemList(0)->AddStrings(std::vector<String>{"1", "2", "3", "4", "5"});
    // "en" repeats "EN" when case is ignored, so the count stays at 1.
    D->AddLang(u"en");
    EXPECT_EQ(D->LangCount(), 1);
    D->AddLang(u"\u00E9T\u00C9");
    D->AddLang(u"\u00C9T\u00E9");
    EXPECT_EQ(D->LangCount(), 2) << "case is ignored beyond ASCII too";
    // A language added later gets one empty text for each of the 5 existing items.
    EXPECT_EQ(Column(*D, 1), std::vector<String>(5, ""));
    // IndexOfText compares UTF-8 text ignoring case and gives -1 when nothing matches.
    EXPECT_EQ(TDictionary::IndexOfText(D->Languages(), "\xC3\xA9t\xC3\xA9"), 1);
    EXPECT_EQ(TDictionary::IndexOfText(D->Languages(), "DE"), -1);
}

TEST_F(DictionaryFile, MissingAndUnwritableFiles)
{
    // A missing file opens as an empty dictionary and is not created.
    TDictionaryPtr Missing = Open(File("missing.dic"));
    EXPECT_EQ(Missing->LangCount(), 0);
    EXPECT_FALSE(FileExists(File("missing.dic"))) << "opening creates nothing";

    const String InMissingFolder = File("no/such/folder/x.dic");
    TDictionaryPtr Unwritable = Open(InMissingFolder);
    Unwritable->AddLang(u"EN");
    // Saving into a folder that does not exist throws EFCreateError naming the full path.
    try {
        Unwritable->SaveFile();
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const EFCreateError& E) {
        EXPECT_EQ(E.Message(), "Cannot create file " + InMissingFolder);
    }
}

TEST_F(DictionaryFile, AFileThatCannotBeReadFailsToOpen)
{
    WriteFileAtomically(File("locked.dic"), ReadFileBytes(GoldenFile));
    // Takes away every permission. A user whose rights still read the file skips the test.
    fs::permissions(File("locked.dic"), fs::perms::none);
    if (std::ifstream(File("locked.dic")).good())
        GTEST_SKIP() << "these rights read any file";
    // Both the reader and the check before a save must fail with EFOpenError naming the path.
    const std::function<void()> Openers[] = {[&] { Open(File("locked.dic")); },
                                             [&] { TDictionaryPtr(TDictionary::CreateForSave(File("locked.dic"))); }};
    for (const auto& OpenIt : Openers)
        try {
            OpenIt();
            ADD_FAILURE() << "read a file without the right to";
        } catch (const EFOpenError& E) {
            EXPECT_EQ(E.Message(), "Cannot open file " + File("locked.dic"));
        }
}

// The save goes to a new file beside the old one: a save that fails leaves the old file whole,
// one that succeeds keeps the old file's permissions and leaves nothing else in the folder.
TEST_F(DictionaryFile, SavingReplacesTheFileWholeOrNotAtAll)
{
    // A file that is not a dictionary is refused by both and keeps its bytes.
    WriteFileAtomically(File("notes.txt"), "not a dictionary");
    EXPECT_THROW(Open(File("notes.txt")), EReadError);
    EXPECT_THROW(TDictionaryPtr(TDictionary::CreateForSave(File("notes.txt"))), EReadError)
        << "the check before a save refuses to overwrite it";
    EXPECT_EQ(ReadFileBytes(File("notes.txt")), "not a dictionary");

    WriteFileAtomically(File("kept.dic"), ReadFileBytes(GoldenFile));
    // Permissions other than the defaults show that the save keeps the old file's mode.
    fs::permissions(File("kept.dic"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TDictionaryPtr D = Open(File("kept.dic"));
    D->ItemList(0)->Add("No");
    D->ItemList(1)->Add("Nein");
    D->SaveFile();
    EXPECT_EQ(Open(File("kept.dic"))->ItemCount(), 2);
    EXPECT_EQ(fs::status(File("kept.dic")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only the two files remain in the folder: the save left nothing else behind.
    std::vector<String> Names;
    for (const auto& Entry : fs::directory_iterator(Folder()))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, (std::vector<String>{"kept.dic", "notes.txt"}));
}

} // namespace
