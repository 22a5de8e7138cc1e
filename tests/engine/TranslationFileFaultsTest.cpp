// Translation files that cannot be used, saves that cannot be made, and awkward content: a
// failed load or merge changes nothing, a failed save leaves the old file; a file changed by
// another program is read anew.
#include "TranslationFileTestSupport.h"

#include "vcl/IniFiles.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Every store and the language names, to see that a failed operation changed nothing.
struct TSnapshot {
    std::vector<std::vector<String>> Stores;
    std::vector<String> LangNames;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot SnapshotOf(TmlCustomLang* Lang)
{
    TSnapshot S;
    for (Integer T = 0; T < StringsTypeCount; ++T)
        if (TStrings* Store = Lang->GetPropListByType(static_cast<TStringsType>(T)))
            S.Stores.push_back(LinesOf(Store));
    S.LangNames = Lang->LangNames()->ToVector();
    return S;
}

struct TFilledForm : TLangForm<TRecordingLang> {
    TFilledForm()
    {
        Add<TButton>("Button1");
        SetLines(Lang->Captions(), {"TForm1|Main|Principal|", "Button1|OK|Valider|"});
        SetLines(Lang->Strings(), {"SOk|Yes|Oui|"});
    }
};

TEST_F(TranslationFileTest, AFileThatCannotBeUsedChangesNothing)
{
    const String Body = "[Language names - for internal use only!]\nLanguage_1=Gone\n"
                        "[Captions]\nTForm1.Button1=Gone|Parti|\n[Strings]\nTForm1.SOk=Gone|Parti|\n";
    struct Case {
        const char* Name;
        String File;
    };
    String RandomBytes;
    for (unsigned Byte = 0, Seed = 7; Byte < 512; ++Byte, Seed = Seed * 1103515245u + 12345u)
        RandomBytes += static_cast<char>(Seed >> 16);
    const Case Cases[] = {
        {"a missing file", PathOf("missing.ltf")},
        {"an empty delimiter", WriteLtf("empty.ltf", "[OPTIONS]\nDELIMITER=\n" + Body)},
        {"a delimiter line without '='", WriteLtf("bare.ltf", "[OPTIONS]\nDELIMITER\n" + Body)},
        // Files holding none of the format's sections are no translation files.
        {"an empty file", WriteLtf("nothing.ltf", "")},
        {"a text file", WriteLtf("notes.txt", "Shopping list\nTForm1.Button1=Gone|Parti|\n[Notes]\nMilk=2\n")},
        {"random bytes", WriteLtf("random.bin", RandomBytes)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TFilledForm F;
        const TSnapshot Before = SnapshotOf(F.Lang);
        EXPECT_EQ(F.Lang->LoadFromFile(stCaptions, C.File, true), -1);
        EXPECT_EQ(F.Lang->LoadStringsFromFile(C.File, true), -1);
        EXPECT_FALSE(F.Lang->MergeFromFile(stStrings, C.File));
        EXPECT_FALSE(F.Lang->MergeAllFromFile(C.File));
        F.Lang->LoadAllFromFileDNC(C.File, true);
        EXPECT_EQ(SnapshotOf(F.Lang), Before);
        EXPECT_EQ(F.Lang->ApplyCount(), 0);
        // The all-stores load still applies the active language, as it does for a good file.
        F.Lang->LoadAllFromFile(C.File, true);
        EXPECT_EQ(SnapshotOf(F.Lang), Before);
        EXPECT_EQ(F.Lang->ApplyCount(), 1);
    }
}

// The all-stores load cleans every store it has, the ones whose load failed too: the lines of
// components that are gone go, the others stay as they were.
TEST_F(TranslationFileTest, LoadAllRemovesVanishedComponentsLinesAlsoWhereTheLoadFails)
{
    struct Case {
        const char* Name;
        String File;
        std::function<void(TmlCustomLang*, const String&)> Run;
    };
    const String Missing = PathOf("missing.ltf");
    const String EmptyDelimiter = WriteLtf("empty.ltf", "[OPTIONS]\nDELIMITER=\n[Captions]\nTForm1.Button1=New|Neuf|\n");
    auto LoadAll = [](TmlCustomLang* L, const String& F) { L->LoadAllFromFile(F, true); };
    auto LoadAllDNC = [](TmlCustomLang* L, const String& F) { L->LoadAllFromFileDNC(F, true); };
    const Case Cases[] = {
        {"LoadAllFromFile, a missing file", Missing, LoadAll},
        {"LoadAllFromFile, an empty delimiter", EmptyDelimiter, LoadAll},
        {"LoadAllFromFileDNC, a missing file", Missing, LoadAllDNC},
        {"LoadAllFromFileDNC, an empty delimiter", EmptyDelimiter, LoadAllDNC},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TFilledForm F;
        SetLines(F.Lang->Captions(), {"TForm1|Main|Principal|", "Gone|Old|Vieux|", "Button1|OK|Valider|"});
        C.Run(F.Lang, C.File);
        EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"TForm1|Main|Principal|", "Button1|OK|Valider|"}));
        EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"SOk|Yes|Oui|"}));
    }
}

// A store's OnChange handler that raises once the store took the file's lines: the load or merge
// of that store fails and the store gets its lines back; a single-store one also gives the
// language names theirs (the all-stores ones took the names with an earlier store).
TEST_F(TranslationFileTest, AStoreThatRaisesWhileTakingTheLinesGetsItsLinesBack)
{
    struct Case {
        const char* Name;
        std::function<void(TmlCustomLang*, const String&)> Run;
        bool SingleStore;
    };
    const Case Cases[] = {
        {"LoadFromFile", [](TmlCustomLang* L, const String& F) { EXPECT_EQ(L->LoadFromFile(stStrings, F, true), -1); }, true},
        {"LoadStringsFromFile, without clearing",
         [](TmlCustomLang* L, const String& F) { EXPECT_EQ(L->LoadStringsFromFile(F, false), -1); }, true},
        {"MergeFromFile", [](TmlCustomLang* L, const String& F) { EXPECT_FALSE(L->MergeFromFile(stStrings, F)); }, true},
        {"LoadAllFromFile", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFile(F, true); }, false},
        {"MergeAllFromFile", [](TmlCustomLang* L, const String& F) { EXPECT_FALSE(L->MergeAllFromFile(F)); }, false},
    };
    const String File = WriteLtf("raising.ltf", "[Language names - for internal use only!]\nLanguage_1=New\n"
                                                "[Strings]\nTForm1.SOk=New|Neuf|\nTForm1.SMore=More|Plus|\n");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TFilledForm F;
        const TSnapshot Before = SnapshotOf(F.Lang);
        bool Raised = false;
        dynamic_cast<TStringList&>(*F.Lang->Strings()).OnChange = [&](TObject*) {
            if (Raised)
                return;
            Raised = true;
            throw EAbort("store refused");
        };
        C.Run(F.Lang, File);
        EXPECT_TRUE(Raised);
        EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"SOk|Yes|Oui|"}));
        if (C.SingleStore) {
            EXPECT_EQ(SnapshotOf(F.Lang), Before);
        }
    }
}

// /proc/self/mem exists but cannot be read from its start, for any user.
TEST_F(TranslationFileTest, AReadErrorReachesTheLoadsCallerAndMergesReportIt)
{
    const String Unreadable = "/proc/self/mem";
    TFilledForm F;
    const TSnapshot Before = SnapshotOf(F.Lang);
    EXPECT_THROW(F.Lang->LoadFromFile(stCaptions, Unreadable, true), EStreamError);
    EXPECT_THROW(F.Lang->LoadAllFromFile(Unreadable, true), EStreamError);
    EXPECT_FALSE(F.Lang->MergeFromFile(stCaptions, Unreadable));
    EXPECT_FALSE(F.Lang->MergeAllFromFile(Unreadable));
    EXPECT_THROW(F.Lang->SaveAllToFile(Unreadable, '|'), EStreamError);
    EXPECT_EQ(SnapshotOf(F.Lang), Before);
    // The bulk flag is down again: a single load applies.
    const String Good = WriteLtf("good.ltf", "[Captions]\nTForm1.Button1=Fine|Bien|\n");
    EXPECT_EQ(F.Lang->LoadFromFile(stCaptions, Good, true), 1);
    EXPECT_EQ(F.Lang->ApplyCount(), 1);
}

TEST_F(TranslationFileTest, AFailedSaveRaisesAndLeavesTheOldFile)
{
    const String File = WriteLtf("old.ltf", "[Captions]\nTForm1.Button1=Old|Ancien|\n");
    const String Old = ReadFileBytes(File);
    TFilledForm F;
    // A key holding '=' would read back as another key and value.
    F.Lang->Strings()->Add(L("a=b|x|y|"));
    EXPECT_THROW(F.Lang->SaveAllToFile(File, '|'), EIniFileException);
    EXPECT_THROW(F.Lang->SaveStringsToFile(File, '|'), EIniFileException);
    EXPECT_EQ(ReadFileBytes(File), Old);
    TFilledForm Good;
    EXPECT_THROW(Good.Lang->SaveAllToFile(PathOf("no-such-folder/x.ltf"), '|'), EStreamError);
}

TEST_F(TranslationFileTest, WithoutTheStoreOrAnOwnerNothingIsReadOrWritten)
{
    const String Good = WriteLtf("good.ltf", "[ListView_TreeView_Items]\nTForm1.Tree1.Items-0+.Text=A|B|\n");
    TLangForm<> F;
    EXPECT_EQ(F.Lang->LoadFromFile(stListView_TreeView_Items, Good, true), -1);
    EXPECT_FALSE(F.Lang->MergeFromFile(stListView_TreeView_Items, Good));
    EXPECT_EQ(F.Lang->SaveToFile(stListView_TreeView_Items, PathOf("none.ltf"), '|'), -1);
    EXPECT_FALSE(FileExists(PathOf("none.ltf")));

    TOwned<TmlLang> Alone(new TmlLang(nullptr));
    EXPECT_EQ(Alone->LoadFromFile(stCaptions, Good, true), -1);
    EXPECT_EQ(Alone->SaveToFile(stCaptions, PathOf("alone.ltf"), '|'), -1);
    Alone->SaveAllToFile(PathOf("alone.ltf"), '|');
    EXPECT_FALSE(FileExists(PathOf("alone.ltf")));
}

// Removing the entries keyed with the form's name would remove those just written.
TEST_F(TranslationFileTest, AFormNamedLikeItsClassKeepsItsEntries)
{
    TLangForm<> F(2, "TForm1");
    F.ClearStores();
    SetLines(F.Lang->Captions(), {"TForm1|Main|Principal|"});
    const String File = PathOf("same.ltf");
    F.Lang->SaveToFile(stCaptions, File, '|');
    EXPECT_NE(ReadLtf(File).find("TForm1.TForm1=Main|Principal|\n"), String::npos);
}

TEST_F(TranslationFileTest, AwkwardTextsComeBackAsTheFormatAllows)
{
    String EveryByte;
    for (int B = 0; B < 256; ++B)
        if (B != '\t' && B != '|' && B != 25 && B != 26 && B != '\r' && B != '\n')
            EveryByte += static_cast<char>(B);
    struct Case {
        const char* Name;
        String Line;
        String Expected;
    };
    const Case Cases[] = {
        {"every other byte value", "SBytes\t" + EveryByte + "\tx\t", "SBytes\t" + EveryByte + "\tx\t"},
        {"line breaks travel as 25 and 26", "SLines\ta\r\nb\rc\nd\tx\t", "SLines\ta\r\nb\rc\nd\tx\t"},
        {"25 and 26 come back as line breaks", "SMarks\ta\x19\x1A" "b\tx\t", "SMarks\ta\r\nb\tx\t"},
        {"the file delimiter splits a text", "SPipe\ta|b\tc\t", "SPipe\ta\tb\tc\t"},
        {"a megabyte line", "SHuge\t" + String(1 << 20, 'h') + "\tx\t", "SHuge\t" + String(1 << 20, 'h') + "\tx\t"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLangForm<> F;
        F.ClearStores();
        F.Lang->Strings()->Add(C.Line);
        const String File = PathOf(String(C.Name) + ".ltf");
        F.Lang->SaveStringsToFile(File, '|');
        F.Lang->Strings()->Clear();
        EXPECT_EQ(F.Lang->LoadStringsFromFile(File, true), 1);
        ASSERT_EQ(F.Lang->Strings()->Count(), 1);
        EXPECT_TRUE(F.Lang->Strings()->Strings(0) == C.Expected);
    }
}

// A file in an 8-bit encoding other than UTF-8: its bytes load as they are and save back.
TEST_F(TranslationFileTest, AFileInAnotherEncodingLoadsAsBytesAndSavesBackUnchanged)
{
    const String Latin1 = "[OPTIONS]\r\nDELIMITER=|\r\n\r\n"
                          "[Strings]\r\nTForm1.SName=Fran\xE7" "ais|Fran\xE7" "aise|\r\nTForm1.S\xC4t\xE9=\xE9t\xE9|summer|\r\n\r\n"
                          "[Language names - for internal use only!]\r\nLanguage_1=Fran\xE7" "ais\r\nLanguage_2=English\r\n\r\n";
    const String File = PathOf("latin1.ltf");
    WriteFileAtomically(File, Latin1);
    TLangForm<> F;
    F.ClearStores();
    EXPECT_EQ(F.Lang->LoadStringsFromFile(File, true), 2);
    EXPECT_EQ(LinesOf(F.Lang->Strings()),
              TabLines({"SName|Fran\xE7" "ais|Fran\xE7" "aise|", "S\xC4t\xE9|\xE9t\xE9|summer|"}));
    EXPECT_EQ(F.Lang->LangNames()->Strings(0), "Fran\xE7" "ais");
    EXPECT_EQ(F.Lang->SaveStringsToFile(File, '|'), 2);
    EXPECT_EQ(ReadFileBytes(File), Latin1);
}

// Inputs the fuzz harness found; each loads or fails without changing the stores.
TEST_F(TranslationFileTest, FuzzFindingsLoadOrFailCleanly)
{
    const std::filesystem::path Folder = std::string(LtfData) + "fuzz";
    ASSERT_TRUE(std::filesystem::is_directory(Folder)) << Folder;
    ASSERT_FALSE(std::filesystem::is_empty(Folder)) << Folder;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        SCOPED_TRACE(Entry.path().string());
        TFilledForm F;
        for (Integer T = 0; T < StringsTypeCount; ++T) {
            const TSnapshot Before = SnapshotOf(F.Lang);
            if (F.Lang->LoadFromFile(static_cast<TStringsType>(T), Entry.path().string(), true) < 0) {
                EXPECT_EQ(SnapshotOf(F.Lang), Before);
            }
        }
        F.Lang->MergeAllFromFile(Entry.path().string());
        F.Lang->SaveAllToFile(PathOf("fuzz-saved.ltf"), '|');
    }
}

} // namespace

// --- The content kept from one operation to the next ---

// Another program changes the saved file between two loads, keeping its size (and, in some rows,
// its modification time): the second load reads the new bytes, not the content kept from the save.
TEST_F(TranslationFileTest, AFileChangedByAnotherProgramIsReadAnew)
{
    namespace fs = std::filesystem;
    auto WriteInPlace = [](const String& Path, const String& Bytes) {
        std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
    };
    auto Replace = [](const String& Path, const String& Bytes) { WriteFileAtomically(Path, Bytes); };
    struct TCase {
        const char* What;
        std::function<void(const String& Path, const String& Bytes)> Change;
        bool KeepModificationTime;
    };
    const TCase Cases[] = {
        {"written in place", WriteInPlace, false},
        {"written in place, modification time put back", WriteInPlace, true},
        {"replaced by another file", Replace, false},
        {"replaced, modification time put back", Replace, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const String File = PathOf("changed.ltf");
        TFilledForm F;
        F.Lang->SaveAllToFile(File, '|');
        F.Lang->LoadAllFromFile(File, true);
        ASSERT_EQ(LineOf(F.Lang->Captions(), "Button1"), "Button1|OK|Valider|");

        String Bytes = ReadFileBytes(File);
        const std::size_t At = Bytes.find("=OK|");
        ASSERT_NE(At, String::npos);
        Bytes.replace(At, 4, "=KO|");
        const fs::file_time_type Modified = fs::last_write_time(File);
        Case.Change(File, Bytes);
        if (Case.KeepModificationTime)
            fs::last_write_time(File, Modified);
        ASSERT_EQ(ReadFileBytes(File), Bytes);

        F.Lang->LoadAllFromFile(File, true);
        EXPECT_EQ(LineOf(F.Lang->Captions(), "Button1"), "Button1|KO|Valider|");
        DeleteFile(File);
    }
}

// The kept content is trusted only after opening the file, which makes a network file system check
// it with its server; a stat may answer from a cache.
TEST_F(TranslationFileTest, TheKeptContentIsCheckedByOpeningTheFile)
{
    const String File = PathOf("opened.ltf");
    TLangForm<> F;
    F.ClearStores();
    SetLines(F.Lang->Strings(), {"SOk|Yes|Oui|"});
    F.Lang->SaveStringsToFile(File, '|');
    const int Watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(Watch, 0);
    ASSERT_GE(inotify_add_watch(Watch, File.c_str(), IN_OPEN), 0);
    EXPECT_EQ(F.Lang->LoadStringsFromFile(File, true), 1);
    alignas(inotify_event) char Events[4096];
    const ssize_t Read = read(Watch, Events, sizeof Events);
    close(Watch);
    EXPECT_GT(Read, 0) << "the file was not opened";
}

// Forms saved one after the other into one file, each save taking the content the previous one
// kept: a form named like another form's class removes that form's entries (they are keyed with
// its name), whether they were read from the file or written since.
TEST_F(TranslationFileTest, SavesInTurnRemoveTheEntriesKeyedWithTheSavingFormsName)
{
    const String File = PathOf("project.ltf");
    TLangForm<> Named(2, "TForm");
    Named.ClearStores();
    SetLines(Named.Lang->Captions(), {"Button1|OK|Valider|"});
    TOwned<TForm> Plain = MakeForm("Main");
    auto* PlainLang = new TmlLang(Plain.get());
    PlainLang->SetNumLang(2);
    SetLines(PlainLang->Captions(), {"Label1|Name|Nom|"});
    auto CaptionKeys = [&] {
        TMemIniFile Ini(File);
        TStringList Keys;
        Ini.ReadSection("Captions", &Keys);
        return Keys.ToVector();
    };

    Named.Lang->SaveAllToFile(File, '|');
    PlainLang->SaveAllToFile(File, '|');
    EXPECT_EQ(CaptionKeys(), (std::vector<String>{"TForm1.Button1", "TForm.Label1"}));
    Named.Lang->SaveAllToFile(File, '|');
    EXPECT_EQ(CaptionKeys(), (std::vector<String>{"TForm1.Button1"}));

    // The same from a file the kept content does not hold.
    WriteLtf("project.ltf", "[Captions]\nTForm.Label1=Name|Nom|\nTForm1.Button1=Old|Ancien|\n");
    Named.Lang->SaveAllToFile(File, '|');
    EXPECT_EQ(CaptionKeys(), (std::vector<String>{"TForm1.Button1"}));
}
