// Translation files: the written file byte for byte, loading with its rules, merging, and how
// often the language is applied.
#include "TranslationFileTestSupport.h"
#include "engine/mlTranslationFile.h"

#include "vcl/ComCtrls.h"
#include "vcl/IniFiles.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

// Pairs with the VCL_CLASS declaration of TForm1 in the support header, so the form class used by
// every test here has its class registration.
VCL_IMPLEMENT_CLASS(TForm1);

// TForm1 adds no properties of its own, so this declares nothing.
void TForm1::DeclareProperties(TClassInfo&) {}

namespace {

// Clears before adding because AddStrings appends. The names list then holds exactly Names, in
// order, whatever was there before.
void SetNames(TmlCustomLang* Lang, const std::vector<String>& Names)
{
    Lang->LangNames()->Clear();
    Lang->LangNames()->AddStrings(Names);
}

// A form with a component for every store kind and one line in every store but the dialog
// captions and locales.
struct TAllStoresForm : TLangForm<TmlLangTLV> {
    // ClearStores runs after every component is placed and before any line is set. Each store
    // therefore holds exactly the lines listed below.
    TAllStoresForm()
    {
        Add<TButton>("Button1");
        Add<TLabel>("Label1");
        Add<TMemo>("Memo1");
        Add<TEdit>("Edit1");
        // One panel, so the collection key StatusBar1.Panels[0].Text names an item that exists.
        Add<TStatusBar>("StatusBar1")->Panels()->Add();
        // One root node, so Tree1.Items[0].Text names an item that exists.
        Add<TTreeView>("Tree1")->Items()->Add(nullptr, "Fruit");
        ClearStores();
        SetNames(Lang, {"ENGLISH", "FRENCH"});
        SetLines(Lang->Captions(), {"TForm1|Main|Principal|", "Button1|OK|Valider|"});
        SetLines(Lang->Hints(), {"TForm1|Main window|Fenêtre principale|"});
        SetLines(Lang->DisplayLabels(), {"Label1|Name:|Nom :|"});
        SetLines(Lang->Fonts(), {"TForm1|DejaVu Sans|DejaVu Serif|"});
        // Comma text: the quotes keep "First, line" as one line despite its comma. The round trip
        // therefore checks quoting as well as splitting.
        SetLines(Lang->MultiLines(), {"Memo1.Lines|\"First, line\",Second|\"Première, ligne\",Deuxième|"});
        // The texts hold CR LF inside them, so the file must carry a line break within a single
        // entry.
        SetLines(Lang->Strings(), {"SGreeting|Hello\r\nWorld|Bonjour\r\nle monde|"});
        SetLines(Lang->OtherStrings(), {"Edit1.Text|Munich|Munich|"});
        SetLines(Lang->Collections(), {"StatusBar1.Panels[0].Text|Ready|Prêt|"});
        SetLines(Lang->CharSets(), {"TForm1|DEFAULT_CHARSET|DEFAULT_CHARSET|"});
        SetLines(Lang->ListView_TreeView_Items(), {"Tree1.Items[0].Text|Fruit|Fruits|"});
    }
    // One vector per store, in TStringsType order from 0 up to StringsTypeCount - 1. Two forms
    // then compare store by store, with the order fixed.
    std::vector<std::vector<String>> AllLines() const
    {
        std::vector<std::vector<String>> Lines;
        for (Integer T = 0; T < StringsTypeCount; ++T)
            Lines.push_back(LinesOf(Lang->GetPropListByType(static_cast<TStringsType>(T))));
        return Lines;
    }
};

// --- The written file ---

TEST_F(TranslationFileTest, TheExampleFileIsWrittenAndReadBackWithTheReadersDelimiter)
{
    TLangForm<> F;
    SetNames(F.Lang, {"ENGLISH", "FRENCH"});
    SetLines(F.Lang->Captions(), {"TForm1|Main|Principal|", "Button1|OK|Valider|"});
    const String File = PathOf("example.ltf");
    // 2 is the number of caption lines written. The bytes must then match the reference file
    // exactly, line endings included.
    EXPECT_EQ(F.Lang->SaveToFile(stCaptions, File, '|'), 2);
    EXPECT_EQ(ReadFileBytes(File), ReadFileBytes(LtfData + "example.ltf"));

    TLangForm<> Back;
    Back.Add<TButton>("Button1");
    // The clear flag empties the captions first, so the two lines checked next come only from the
    // file.
    EXPECT_EQ(Back.Lang->LoadFromFile(stCaptions, File, true), 2);
    EXPECT_EQ(LinesOf(Back.Lang->Captions()), TabLines({"TForm1|Main|Principal|", "Button1|OK|Valider|"}));
    EXPECT_EQ(Back.Lang->LangNames()->ToVector(), (std::vector<String>{"ENGLISH", "FRENCH"}));
    // Loading applies the active language, language 1, so the form takes the first text of its own
    // line.
    EXPECT_EQ(Back.Form->Caption(), "Main");

    TLangForm<> Hash;
    Hash.Add<TButton>("Button1");
    // The reader's delimiter is '#' while the file was written with '|'. The loaded lines must be
    // rebuilt with '#', so the store's delimiter wins over the file's.
    Hash.Lang->SetLangDelim('#');
    Hash.Lang->LoadFromFile(stCaptions, File, true);
    EXPECT_EQ(LinesOf(Hash.Lang->Captions()), (std::vector<String>{"TForm1#Main#Principal#", "Button1#OK#Valider#"}));
}

// The delimiter is rewritten in place, the language names go to the end under a placeholder for
// the missing name, the misspelt section and the entries keyed with the form's name go, other
// forms' entries and sections stay.
TEST_F(TranslationFileTest, SavingIntoAnExistingFileRewritesItByTheFileRules)
{
    // The save rewrites a scratch copy, so the reference data file is never changed.
    const String File = WriteLtf("existing.ltf", ReadFileBytes(LtfData + "existing.ltf"));
    TLangForm<> F;
    // Only one name for two texts per line: this is the case that makes the save write a
    // placeholder for the second name.
    SetNames(F.Lang, {"ENGLISH"});
    SetLines(F.Lang->Captions(), {"TForm1|Main|Principal|", "Button1|OK|Valider|", "Label1|Label 1|Étiquette 1|"});
    // 3 is the count of caption lines in the store, not the count of entries the file ends up
    // with.
    EXPECT_EQ(F.Lang->SaveToFile(stCaptions, File, '|'), 3);
    EXPECT_EQ(ReadFileBytes(File), ReadFileBytes(LtfData + "existing-saved.ltf"));
}

TEST_F(TranslationFileTest, SaveAllWritesEveryStoreAndTheLanguageNamesMoveToTheLastStoreSaved)
{
    TAllStoresForm F;
    const String File = PathOf("all.ltf");
    F.Lang->SaveAllToFile(File, '|');
    EXPECT_EQ(ReadFileBytes(File), ReadFileBytes(LtfData + "all-stores.ltf"));
}

// Writing the file once for all stores leaves the file that saving store after store leaves.
TEST_F(TranslationFileTest, SaveAllLeavesTheFileThatSavingEachStoreInTurnLeaves)
{
    // Three languages against two names and two-text lines, plus a line with three texts and a
    // trailing blank and a caption with no delimiter. Both save paths must treat these edge cases
    // alike.
    TAllStoresForm F;
    F.Lang->SetNumLang(3);
    F.Lang->Strings()->Add(L("Trailing blank |x|y|z|"));
    F.Lang->Captions()->Add(L("Plain line without delimiter"));
    const String Existing = ReadFileBytes(LtfData + "existing.ltf");
    const String Once = WriteLtf("once.ltf", Existing);
    const String InTurn = WriteLtf("in-turn.ltf", Existing);

    F.Lang->SaveAllToFile(Once, '|');
    // Stores are saved in TStringsType order, so the language names end up after the last store,
    // as in the all-stores save.
    for (Integer T = 0; T < StringsTypeCount; ++T)
        F.Lang->SaveToFile(static_cast<TStringsType>(T), InTurn, '|');
    EXPECT_EQ(ReadFileBytes(Once), ReadFileBytes(InTurn));
}

TEST_F(TranslationFileTest, EveryStoreRoundTripsThroughTheFile)
{
    TAllStoresForm F;
    const auto Saved = F.AllLines();
    const String File = PathOf("round.ltf");
    F.Lang->SaveAllToFile(File, '|');

    TAllStoresForm Back;
    // Cleared stores and names A and B that differ from the file's. The checks can only pass if
    // the load replaces both with what the file holds.
    Back.ClearStores();
    SetNames(Back.Lang, {"A", "B"});
    Back.Lang->LoadAllFromFile(File, true);
    // Compares the stores in type order, line by line, with what the first form held before it
    // saved.
    EXPECT_EQ(Back.AllLines(), Saved);
    EXPECT_EQ(Back.Lang->LangNames()->ToVector(), (std::vector<String>{"ENGLISH", "FRENCH"}));
    // The load applies language 1, so the form's line puts "Main" back as the caption.
    EXPECT_EQ(Back.Form->Caption(), "Main");
}

// An entry key found in another case takes the store's spelling in its place: the owner prefix
// is read with exact case, so the old spelling would not load again.
TEST_F(TranslationFileTest, ASaveWritesTheStoresKeySpellingWhereTheFileHasAnotherCase)
{
    // FileKey is how the entry is spelt in the file, StoreKey how the store keys its line, and
    // SavedKey what the save must write. For example, tform1.SOk in the file with SOk in the store
    // is saved as TForm1.SOk.
    struct Case {
        const char* Name;
        TStringsType Type;
        String FileKey;
        String StoreKey;
        String SavedKey;
    };
    const Case Cases[] = {
        {"the owner prefix in another case", stStrings, "tform1.SOk", "SOk", "TForm1.SOk"},
        {"the line key in another case", stStrings, "TForm1.sOK", "SOk", "TForm1.SOk"},
        {"a collection key in another case", stCollections, "TFORM1.statusbar1.panels-0+.text",
         "StatusBar1.Panels[0].Text", "TForm1.StatusBar1.Panels-0+.Text"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The section that holds the store in the file is looked up by the store's type.
        const String Section = IniNames[static_cast<std::size_t>(C.Type)];
        // The entries before and after the odd-case key let the search below prove that the
        // rewritten key kept its place between them.
        const String File = WriteLtf("spelling.ltf", "[" + Section + "]\nTForm1.AFirst=F|G|\n" + C.FileKey +
                                                         "=Old|Ancien|\nTForm1.ZLast=L|M|\n");
        TLangForm<> F;
        F.ClearStores();
        SetLines(F.Lang->GetPropListByType(C.Type), {"AFirst|F|G|", C.StoreKey + "|New|Nouveau|", "ZLast|L|M|"});
        F.Lang->SaveToFile(C.Type, File, '|');
        const String Saved = ReadLtf(File);
        // All three entries must appear together and in this order. A rewrite that moved the key
        // to the end of the section would fail here.
        EXPECT_NE(Saved.find("[" + Section + "]\nTForm1.AFirst=F|G|\n" + C.SavedKey + "=New|Nouveau|\nTForm1.ZLast=L|M|\n"),
                  String::npos)
            << Saved;

        TLangForm<> Back;
        Back.Add<TStatusBar>("StatusBar1")->Panels()->Add();
        Back.ClearStores();
        // All three entries load again, which they can only do because the owner prefix now has
        // the exact case TForm1.
        EXPECT_EQ(Back.Lang->LoadFromFile(C.Type, File, true), 3);
        EXPECT_EQ(LineOf(Back.Lang->GetPropListByType(C.Type), C.StoreKey), C.StoreKey + "|New|Nouveau|");
    }
}

// --- Loading ---

TEST_F(TranslationFileTest, LoadingTakesTheFormsEntriesAndPassesOverTheRest)
{
    // Keys are read with the owner prefix TForm1 compared exactly. Each entry's own comment gives
    // its rule.
    const String File = WriteLtf("rules.ltf", "[OPTIONS]\n"
                                              "DELIMITER=|\n"
                                              "[Captions]\n"
                                              "TForm2.Button1=Other|Autre|\n"   // another form: counted only
                                              "TForm1.Button1=OK|Valider|\n"
                                              "TForm1.button1=Twice|Deux fois|\n" // same key: not counted again
                                              "Form1.Label1=Label|Etiquette|\n" // keyed with the form's name
                                              "TFORM1.Label2=Case|Casse|\n"    // the prefix compares exactly
                                              "TForm1.Plain=Hello\n"           // no delimiter: language 1
                                              "TForm1.Skipped=\xFF\n"          // stands for no entry
                                              "TForm1.Split=a|b|c|\n"          // more texts than languages
                                              "TForm1.Lines=one\x19\x1Atwo|x|\n"
                                              "TForm1.TForm1=Main|Principal|\n" // the form's line goes first
                                              "\n");
    TLangForm<> F;
    for (const char* Name : {"Button1", "Label1", "Label2", "Plain", "Skipped", "Split", "Lines"})
        F.Add<TLabel>(Name);
    // 9 is the six lines kept, plus the TForm2 entry, the TFORM1.Label2 entry and the Skipped
    // entry. The second Button1 is not counted, so entries of other forms and ignored entries
    // count but a repeated key does not.
    EXPECT_EQ(F.Lang->LoadFromFile(stCaptions, File, true), 9);
    // The form's line leads although it was last in the file. Plain keeps its single text, and
    // Split keeps all three texts. The Lines entry is expected with a CR LF between its two words.
    EXPECT_EQ(LinesOf(F.Lang->Captions()),
              TabLines({"TForm1|Main|Principal|", "Button1|OK|Valider|", "Label1|Label|Etiquette|", "Plain|Hello|",
                        "Split|a|b|c|", "Lines|one\r\ntwo|x|"}));
}

TEST_F(TranslationFileTest, AnEntryKeyedWithTheFormsNameIsRewrittenUnderItsClassName)
{
    const String File = WriteLtf("named.ltf", "[Captions]\nForm1.Form1=Main|Principal|\nForm1.Label1=Label|Etiquette|\n");
    TLangForm<> F;
    F.Add<TLabel>("Label1");
    // Both entries load although they are keyed with the form's name Form1 instead of its class
    // TForm1.
    EXPECT_EQ(F.Lang->LoadFromFile(stCaptions, File, true), 2);
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"Form1|Main|Principal|", "Label1|Label|Etiquette|"}));
    // The save writes the owner prefix as the class name. Each line key keeps its own spelling, so
    // Form1.Form1 becomes TForm1.Form1.
    F.Lang->SaveToFile(stCaptions, File, '|');
    TMemIniFile Ini(File);
    TStringList Keys;
    Ini.ReadSection("Captions", &Keys);
    // Only the rewritten keys remain in the section; the Form1-prefixed entries are gone.
    EXPECT_EQ(Keys.ToVector(), (std::vector<String>{"TForm1.Form1", "TForm1.Label1"}));
}

TEST_F(TranslationFileTest, WithoutTheClearFlagLoadedLinesAreAppendedAndEarlierOnesKeepPrecedence)
{
    const String File = WriteLtf("append.ltf", "[Strings]\nTForm1.SOk=New|Nouveau|\nTForm1.SNew=N|M|\n");
    TLangForm<> F;
    F.ClearStores();
    SetLines(F.Lang->Strings(), {"SOk|Old|Ancien|"});
    // Without the clear flag the file's two lines go after the existing one, and SOk is then
    // present twice.
    EXPECT_EQ(F.Lang->LoadStringsFromFile(File, false), 2);
    EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"SOk|Old|Ancien|", "SOk|New|Nouveau|", "SNew|N|M|"}));
    // Lookup takes the first matching line, so the earlier Old wins over the loaded New.
    EXPECT_EQ(F.Lang->GetText("SOk"), "Old");
}

TEST_F(TranslationFileTest, LanguageNamesLoadAsWrittenUpToTheFirstMissingOne)
{
    struct Case {
        const char* Name;
        String Section;
        Integer Languages;
        std::vector<String> Expected;
    };
    const String Header = "[Language names - for internal use only!]\n";
    // In the second case the empty Language_2 stops the reading, so Language_3's Three is never
    // read. Names 2 and 3 fall back to placeholders numbered by position.
    const Case Cases[] = {
        {"names load without upper-casing", Header + "Language_1=english\nLanguage_2=Français\n", 2, {"english", "Français"}},
        {"an empty name ends the names", Header + "Language_1=One\nLanguage_2=\nLanguage_3=Three\n", 3,
         {"One", "LANGUAGE N2", "LANGUAGE N3"}},
        {"no more names than languages", Header + "Language_1=One\nLanguage_2=Two\n", 1, {"One"}},
        {"a file without names keeps them", "[Strings]\n", 2, {"LANGUAGE N1", "LANGUAGE N2"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const String File = WriteLtf("names.ltf", C.Section);
        // The language count limits how many names are read; the third case reads only Language_1.
        TLangForm<> F(C.Languages);
        // 0 because no file here has entries in the Strings section; only the names are read.
        EXPECT_EQ(F.Lang->LoadStringsFromFile(File, true), 0);
        EXPECT_EQ(F.Lang->LangNames()->ToVector(), C.Expected);
        // The active language's name stays the placeholder even when names are loaded, in every
        // case.
        EXPECT_EQ(F.Lang->Language(), "LANGUAGE N1");
        EXPECT_EQ(F.Lang->ActiveLanguage(), 1);
    }
}

TEST_F(TranslationFileTest, TheFileDelimiterComesFromTheOptions)
{
    struct Case {
        const char* Name;
        String Options;
        std::vector<String> Expected;
    };
    // Every case expects '|' in the store: the file's delimiter only splits the file's texts. From
    // "#x" only '#' is taken.
    const Case Cases[] = {
        {"no options: '|'", "", {"SOk|Yes|Oui|"}},
        {"another delimiter", "[OPTIONS]\nDELIMITER=#\n", {"SOk|Yes|Oui|"}},
        {"only its first character counts", "[OPTIONS]\nDELIMITER=#x\n", {"SOk|Yes|Oui|"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The entry in the file is written with the same delimiter the options declare.
        const bool Hash = C.Options.find('#') != String::npos;
        const String File = WriteLtf("delim.ltf", C.Options + "[Strings]\nTForm1.SOk=" + (Hash ? "Yes#Oui#" : "Yes|Oui|") + "\n");
        TLangForm<> F;
        EXPECT_EQ(F.Lang->LoadStringsFromFile(File, true), 1);
        EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines(C.Expected));
    }
}

// --- Merging ---

TEST_F(TranslationFileTest, MergingPutsTheFilesLinesFirstAndKeepsTheStoresOtherLines)
{
    // The file spells the key sok, holds one key the store lacks, and holds one entry of another
    // form that must stay out.
    const String File = WriteLtf("merge.ltf", "[Language names - for internal use only!]\nLanguage_1=English\n"
                                              "[Strings]\nTForm1.sok=New|Nouveau|\nTForm1.SFile=F|G|\n"
                                              "TForm2.SOther=O|P|\n");
    TLangForm<> F;
    SetLines(F.Lang->Strings(), {"SOk|Old|Ancien|", "SOnlyHere|H|I|", "SOnlyHere|Twice|Deux|", "STail|T|U|"});
    EXPECT_TRUE(F.Lang->MergeFromFile(stStrings, File));
    // The file's lines come first in file order and under the file's spelling, so sok replaces
    // SOk. The store's other keys follow in their order, with only the first SOnlyHere kept, and
    // the TForm2 entry is not taken.
    EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"sok|New|Nouveau|", "SFile|F|G|", "SOnlyHere|H|I|", "STail|T|U|"}));
    EXPECT_EQ(F.Lang->LangNames()->Strings(0), "English");
}

TEST_F(TranslationFileTest, MergeAllPassesOverAMissingStoreAndAppliesOnce)
{
    TAllStoresForm Source;
    const String File = PathOf("merge-all.ltf");
    // The file gets a section for every store of TAllStoresForm.
    Source.Lang->SaveAllToFile(File, '|');

    TLangForm<TRecordingLang> F;
    F.Add<TButton>("Button1");
    // Button1x is in the store but not in the file, so the merge must keep its line after the
    // file's lines.
    SetLines(F.Lang->Captions(), {"TForm1|Old|Ancien|", "Button1|Old|Ancien|", "Button1x|Kept|Gardé|"});
    F.Add<TButton>("Button1x");
    EXPECT_TRUE(F.Lang->MergeAllFromFile(File));
    EXPECT_EQ(LinesOf(F.Lang->Captions()),
              TabLines({"TForm1|Main|Principal|", "Button1|OK|Valider|", "Button1x|Kept|Gardé|"}));
    // The Strings store gains the file's line although nothing was set there.
    EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"SGreeting|Hello\r\nWorld|Bonjour\r\nle monde|"}));
    // Merging all stores applies the language once, not once per store.
    EXPECT_EQ(F.Lang->ApplyCount(), 1);
}

// A file holding only a component's entry: the form keeps its own line, first, through the merge,
// the language switch and the next collect, in every store that has the form's line.
TEST_F(TranslationFileTest, MergingAFileWithoutTheFormsEntryKeepsTheFormsLineFirst)
{
    struct Case {
        const char* Name;
        TStringsType Type;
        const char* FormLine;
        const char* ButtonLine;
    };
    const Case Cases[] = {
        {"Captions", stCaptions, "TForm1|Main window|Hauptfenster|", "Button1|OK|Jawohl|"},
        {"Hints", stHints, "TForm1|Main hint|Haupthinweis|", "Button1|OK|Jawohl|"},
        {"Fonts", stFonts, "TForm1|DejaVu Sans|DejaVu Serif|", "Button1|Arial|Courier|"},
        {"CharSets", stCharSets, "TForm1|ANSI_CHARSET|GREEK_CHARSET|", "Button1|ANSI_CHARSET|ANSI_CHARSET|"},
    };
    // Each store is run through both merge calls.
    for (bool All : {false, true})
        for (const Case& C : Cases) {
            SCOPED_TRACE(String(C.Name) + (All ? ", merging all stores" : ", merging one store"));
            const String ButtonLine = C.ButtonLine;
            // The file holds only the button's entry, its value being ButtonLine after the key:
            // "Button1|OK|Jawohl|" gives "OK|Jawohl|".
            const String File = WriteLtf(String("partial-") + C.Name + ".ltf",
                                         String("[") + IniNames[C.Type] + "]\nTForm1.Button1=" +
                                             ButtonLine.substr(ButtonLine.find('|') + 1) + "\n");
            TLangForm<> F;
            F.Add<TButton>("Button1");
            F.ClearStores();
            // The form's font line keeps collecting from putting a character-set line in front.
            SetLines(F.Lang->Fonts(), {"TForm1|DejaVu Sans|DejaVu Sans|"});
            TStrings* Store = F.Lang->GetPropListByType(C.Type);
            SetLines(Store, {C.FormLine});
            EXPECT_TRUE(All ? F.Lang->MergeAllFromFile(File) : F.Lang->MergeFromFile(C.Type, File));
            // The form's line stays first and the file's button line follows it.
            EXPECT_EQ(LinesOf(Store), TabLines({C.FormLine, C.ButtonLine}));
            // Switching language collects and applies again; the form's line must still come first
            // afterwards.
            F.Lang->SetActLang(2);
            EXPECT_EQ(LinesOf(Store)[0], TabLines({C.FormLine})[0]);
        }
    // The form's caption after the switch is its own, and collecting keeps it so.
    const String File = WriteLtf("partial.ltf", "[Captions]\nTForm1.Button1=OK|Jawohl|\n");
    TLangForm<> F;
    auto* Button = F.Add<TButton>("Button1");
    F.ClearStores();
    SetLines(F.Lang->Captions(), {"TForm1|Main window|Hauptfenster|"});
    ASSERT_TRUE(F.Lang->MergeFromFile(stCaptions, File));
    F.Lang->SetActLang(2);
    // Language 2 gives the form its own second text and the button the file's second text.
    EXPECT_EQ(F.Form->Caption(), "Hauptfenster");
    EXPECT_EQ(Button->Caption(), "Jawohl");
    F.Lang->SetActLang(1);
    EXPECT_EQ(F.Form->Caption(), "Main window");
    // Switching back and collecting leaves both lines as the merge left them.
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"TForm1|Main window|Hauptfenster|", "Button1|OK|Jawohl|"}));
}

// A load with the clear flag from a file without the form's entry: line 0 is then a component's,
// which gives the form nothing, is applied to its component, and collecting puts the form's line
// back in front. A line 0 under any other key (the form's class was renamed) is still the form's.
TEST_F(TranslationFileTest, ALineZeroOfAComponentIsNotTheFormsLine)
{
    const String File = WriteLtf("buttons.ltf", "[Captions]\nTForm1.Button1=OK|Jawohl|\n");
    TLangForm<> F;
    F.Form->SetCaption("Main window");
    auto* Button = F.Add<TButton>("Button1");
    F.ClearStores();
    // Language 2 is active before the load, so the button's line applies Jawohl.
    F.Lang->SetActLang(2);
    EXPECT_EQ(F.Lang->LoadFromFile(stCaptions, File, true), 1);
    EXPECT_EQ(F.Form->Caption(), "Main window");
    EXPECT_EQ(Button->Caption(), "Jawohl");
    F.Lang->BuildList();
    // Collecting puts the form's line back in front with its current caption as text 1 and an
    // empty text 2.
    EXPECT_EQ(LinesOf(F.Lang->Captions()), TabLines({"TForm1|Main window||", "Button1|OK|Jawohl|"}));

    TLangForm<> Renamed;
    auto* RenamedButton = Renamed.Add<TButton>("Button1");
    Renamed.ClearStores();
    Renamed.Lang->SetActLang(2);
    SetLines(Renamed.Lang->Captions(), {"TOldForm|Old main|Altes Hauptfenster|", "Button1|OK|Jawohl|"});
    Renamed.Lang->ChangeLanguage();
    EXPECT_EQ(Renamed.Form->Caption(), "Altes Hauptfenster");
    EXPECT_EQ(RenamedButton->Caption(), "Jawohl");
}

// --- Applying and the bulk flag ---

TEST_F(TranslationFileTest, EachOperationAppliesTheLanguageOnceOrNotAtAll)
{
    struct Case {
        const char* Name;
        std::function<void(TmlCustomLang*, const String&)> Run;
        Integer Applied;
    };
    // Applied is how often each operation applies the language. The DNC variants and the
    // all-stores save never apply.
    const Case Cases[] = {
        {"LoadFromFile", [](TmlCustomLang* L, const String& F) { L->LoadFromFile(stCaptions, F, true); }, 1},
        {"LoadAllFromFile", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFile(F, true); }, 1},
        {"LoadAllFromFileDNC", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFileDNC(F, true); }, 0},
        {"MergeFromFile", [](TmlCustomLang* L, const String& F) { L->MergeFromFile(stCaptions, F); }, 1},
        {"MergeAllFromFile", [](TmlCustomLang* L, const String& F) { L->MergeAllFromFile(F); }, 1},
        {"MergeAllFromFileDNC", [](TmlCustomLang* L, const String& F) { L->MergeAllFromFileDNC(F); }, 0},
        {"SaveAllToFile", [](TmlCustomLang* L, const String& F) { L->SaveAllToFile(F, '|'); }, 0},
    };
    const String File = WriteLtf("apply.ltf", "[Captions]\nTForm1.TForm1=Main|Principal|\n");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLangForm<TRecordingLang> F;
        C.Run(F.Lang, File);
        EXPECT_EQ(F.Lang->ApplyCount(), C.Applied);
        // Exactly Applied markers are expected, each equal to -1.
        EXPECT_EQ(F.Lang->AppliedMarkers, std::vector<Integer>(static_cast<std::size_t>(C.Applied), -1));
    }
}

// What handlers save while an all-stores load or merge runs (after it, while the language is
// applied, or while a store takes its lines) reaches the file on the disk.
TEST_F(TranslationFileTest, SavesMadeWhileTheStoresLoadFromTheSameFileReachTheDisk)
{
    enum class THook { LanguageChange, StoreChange };
    struct Operation {
        const char* Name;
        std::function<void(TmlCustomLang*, const String&)> Run;
        THook Hook;
    };
    struct Save {
        const char* Name;
        std::function<void(TmlCustomLang*, const String&)> Run;
    };
    // LanguageChange puts the save in OnChangeLanguage and StoreChange puts it in the Strings
    // store's OnChange. Each operation is run with each of the three saves.
    const Operation Operations[] = {
        {"LoadAllFromFile", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFile(F, true); }, THook::LanguageChange},
        {"MergeAllFromFile", [](TmlCustomLang* L, const String& F) { L->MergeAllFromFile(F); }, THook::LanguageChange},
        {"LoadAllFromFile", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFile(F, true); }, THook::StoreChange},
        {"LoadAllFromFileDNC", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFileDNC(F, true); }, THook::StoreChange},
        {"MergeAllFromFile", [](TmlCustomLang* L, const String& F) { L->MergeAllFromFile(F); }, THook::StoreChange},
        {"MergeAllFromFileDNC", [](TmlCustomLang* L, const String& F) { L->MergeAllFromFileDNC(F); }, THook::StoreChange},
    };
    const Save Saves[] = {
        {"SaveToFile", [](TmlCustomLang* L, const String& F) { L->SaveToFile(stStrings, F, '|'); }},
        {"SaveStringsToFile", [](TmlCustomLang* L, const String& F) { L->SaveStringsToFile(F, '|'); }},
        {"SaveAllToFile", [](TmlCustomLang* L, const String& F) { L->SaveAllToFile(F, '|'); }},
    };
    for (const Operation& Op : Operations)
        for (const Save& S : Saves) {
            SCOPED_TRACE(String(Op.Name) + (Op.Hook == THook::LanguageChange ? " / OnChangeLanguage / " : " / OnChange / ") +
                         S.Name);
            const String File = WriteLtf("handler.ltf", "[Strings]\nTForm1.SOk=Yes|Oui|\n");
            TLangForm<> F;
            F.ClearStores();
            bool Saved = false;
            // The flag makes the handler save once only. Adding the marker line changes the store,
            // and a further OnChange would otherwise run this handler again.
            auto SaveMarker = [&](TObject*) {
                if (Saved)
                    return;
                Saved = true;
                F.Lang->Strings()->Add(L("SMarker|Mark|Marque|"));
                S.Run(F.Lang, File);
            };
            if (Op.Hook == THook::LanguageChange)
                F.Lang->OnChangeLanguage = SaveMarker;
            else
                dynamic_cast<TStringList&>(*F.Lang->Strings()).OnChange = SaveMarker;
            Op.Run(F.Lang, File);
            ASSERT_TRUE(Saved);
            // The marker must still be in the file after the operation returns, so nothing the
            // operation does afterwards may write an older copy over it.
            EXPECT_NE(ReadLtf(File).find("TForm1.SMarker=Mark|Marque|\n"), String::npos) << ReadLtf(File);
        }
}

// A load in the language change's handler reads the file as it is then, not as the operation read it.
TEST_F(TranslationFileTest, ALoadInTheLanguageChangeHandlerReadsTheFileAsItIsNow)
{
    struct Case {
        const char* Name;
        std::function<void(TmlCustomLang*, const String&)> Run;
    };
    const Case Cases[] = {
        {"LoadAllFromFile", [](TmlCustomLang* L, const String& F) { L->LoadAllFromFile(F, true); }},
        {"MergeAllFromFile", [](TmlCustomLang* L, const String& F) { L->MergeAllFromFile(F); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const String File = WriteLtf("reread.ltf", "[Strings]\nTForm1.SOk=Yes|Oui|\n");
        TLangForm<> F;
        F.ClearStores();
        // -2 marks a handler that has not run yet. Once it has run, any further call returns at
        // once.
        Integer Loaded = -2;
        F.Lang->OnChangeLanguage = [&](TObject*) {
            if (Loaded != -2)
                return;
            // The file is replaced by one holding only SNew before the load, so the load can only
            // see the new content.
            WriteLtf("reread.ltf", "[Strings]\nTForm1.SNew=New|Nouveau|\n");
            Loaded = F.Lang->LoadStringsFromFile(File, true);
        };
        C.Run(F.Lang, File);
        // 1 is the single SNew entry of the rewritten file. The store then holds only that line,
        // not the SOk the operation read.
        EXPECT_EQ(Loaded, 1);
        EXPECT_EQ(LinesOf(F.Lang->Strings()), TabLines({"SNew|New|Nouveau|"}));
    }
}

TEST_F(TranslationFileTest, AnErrorWhileApplyingEndsTheBulkLoad)
{
    const String File = WriteLtf("bulk.ltf", "[Captions]\nTForm1.TForm1=Main|Principal|\n");
    TLangForm<TRecordingLang> F;
    F.Lang->FailApplying = true;
    EXPECT_THROW(F.Lang->LoadAllFromFile(File, true), EAbort);
    F.Lang->FailApplying = false;
    F.Lang->LoadFromFile(stCaptions, File, true);
    // The later single load must apply again, so the failed bulk load did not leave its state set.
    // The expected 2 includes the apply that threw.
    EXPECT_EQ(F.Lang->ApplyCount(), 2);
}

} // namespace
