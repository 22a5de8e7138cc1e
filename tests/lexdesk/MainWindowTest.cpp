// The main window: the start's command line, New, opening and saving, the question about unsaved
// changes, the caption, status bar and hints, help, home pages and the about box.
#include "LexDeskTestSupport.h"

#include "_about.h"
#include "mldict.h"

#include "vcl/DialogForms.h"
#include "vcl/Registry.h"
#include "vcl/Windows.h"

namespace {

// The last item has no EN text.
const std::vector<std::vector<String>> EnDe{{"EN", "DE"}, {"Yes", "Ja"}, {"No", "Nein"}, {"", "Abbrechen"}};

// Enabled speed buttons of the toolbar in control order; controls that are not speed buttons are
// skipped.
std::vector<String> EnabledToolButtons(const TfrmLexDesk& W)
{
    std::vector<String> Names;
    for (Integer I = 0; I < W.ToolBar->ControlCount(); ++I)
        if (auto* B = dynamic_cast<TSpeedButton*>(W.ToolBar->Controls(I)); B && B->Enabled())
            Names.push_back(B->Name());
    return Names;
}

class MainWindow : public TLexDeskTest {};

// A named file that exists opens. Otherwise the registry's DefaultDictionary opens if that file
// exists, and otherwise nothing does. Two arguments split at a blank are read as one path, and a
// folder opens nothing. With nothing open the grid and language panel are disabled and six buttons
// stay enabled; with a dictionary, 14 are enabled.
TEST_F(MainWindow, StartOpensTheCommandLineFileElseTheDefaultDictionary)
{
    WriteDictionary(File("words.dic"), EnDe);
    WriteDictionary(File("with blank.dic"), {{"FR"}, {"Oui"}});
    WriteDictionary(File("default.dic"), {{"IT"}, {"Sì"}});
    struct TCase {
        const char* Name;
        std::vector<String> Args;
        bool DefaultExists;
        String Opened; // "" for none
    };
    const TCase Cases[] = {
        {"nothing named, no default", {}, false, ""},
        {"nothing named, default", {}, true, File("default.dic")},
        {"a missing file, no default", {File("missing.dic")}, false, ""},
        {"a missing file, default", {File("missing.dic")}, true, File("default.dic")},
        {"an existing file", {File("words.dic")}, true, File("words.dic")},
        {"a path with a blank, unquoted", {File("with"), "blank.dic"}, true, File("with blank.dic")},
        {"a folder", {Folder()}, false, ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh memory registry per case; none.dic is never written, so it names a missing
        // default.
        Registry = RegistryStore::UseMemory();
        WriteRegString("", "DefaultDictionary", C.DefaultExists ? File("default.dic") : File("none.dic"));
        TfrmLexDesk* W = Start(C.Args);
        EXPECT_EQ(W->FFileName, C.Opened);
        EXPECT_EQ(W->sgReposit->Enabled(), !C.Opened.empty());
        EXPECT_EQ(W->pnLangs->Enabled(), !C.Opened.empty());
        if (C.Opened.empty())
            EXPECT_EQ(EnabledToolButtons(*W),
                      (std::vector<String>{"sbNew", "sbOpen", "sbImport", "sbOptions", "sbHelp", "sbExit"}));
        else
            EXPECT_EQ(EnabledToolButtons(*W).size(), 14u);
        EXPECT_FALSE(W->FModified);
        CloseWindow();
    }
}

// A damaged dictionary, and a text file whose bytes 4 to 7 read as a negative language count.
TEST_F(MainWindow, ADamagedStartFileIsReportedAndTheWindowOpensEmpty)
{
    // Explicit lengths keep the embedded NUL bytes, which would end a C string.
    const String Files[] = {String("\x10\0\0\0\x05\0\0\0", 8), String("Note\xFF\xFF\xFF\xFF\0\0\0\0 to self\n", 22)};
    for (const String& Bytes : Files) {
        WriteFileAtomically(File("damaged.dic"), Bytes);
        const std::size_t BoxesBefore = Headless::Boxes().size();
        // The error box comes up during Start, so its answer is queued first. Exactly one box with
        // the stream error follows, and the window opens with no file and the plain caption. The
        // file is left byte for byte as it was.
        Headless::QueueAnswer(mrOk);
        TfrmLexDesk* W = Start({File("damaged.dic")});
        ASSERT_EQ(Headless::Boxes().size(), BoxesBefore + 1);
        EXPECT_EQ(Headless::Boxes().back().Text, "Stream read error.");
        EXPECT_TRUE(W->FFileName.empty());
        EXPECT_EQ(W->Caption(), "TmlLang Dictionary Manager");
        EXPECT_EQ(ReadFileBytes(File("damaged.dic")), Bytes);
        CloseWindow();
    }
}

TEST_F(MainWindow, TheAutomationSwitchEndsTheProgramAtItsMessageLoop)
{
    WriteDictionary(File("default.dic"), {{"IT"}, {"Sì"}});
    WriteRegString("", "DefaultDictionary", File("default.dic"));
    // "/a" makes one quit request and sets Terminated, yet the default dictionary still opens.
    const Integer QuitsBefore = Headless::Instance().QuitRequests();
    TfrmLexDesk* W = Start({"/a"});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Headless::Instance().QuitRequests(), QuitsBefore + 1);
    EXPECT_EQ(W->FFileName, File("default.dic")) << "the default dictionary opens all the same";
    CloseWindow();
    // The program would end here; the next tests need an application that runs.
    Application->Free();
    Application = nullptr;
    InitApplication();
}

// New names the dictionary noname<N>.dic in the current folder, the test's folder, with the first
// N whose file does not exist. noname0.dic is reused while unsaved; after saving, New moves to
// noname1.dic. A new dictionary has the single language "Language N1" and one empty item.
TEST_F(MainWindow, NewNamesTheFirstFreeNonameFile)
{
    TfrmLexDesk* W = Start();
    W->New1Click(W);
    EXPECT_EQ(W->FFileName, "noname0.dic");
    EXPECT_EQ(GridRows(*W->sgReposit), (std::vector<std::vector<String>>{{"Language N1"}, {""}}));
    EXPECT_EQ(W->Caption(), "TmlLang Dictionary Manager [noname0.dic]");
    EXPECT_EQ(W->LangButtons().size(), 1u);
    W->New1Click(W);
    EXPECT_EQ(W->FFileName, "noname0.dic") << "nothing was saved";
    W->sgReposit->SetCells(0, 1, "Hello");
    W->sbSaveClick(W);
    EXPECT_TRUE(FileExists(File("noname0.dic")));
    W->New1Click(W);
    EXPECT_EQ(W->FFileName, "noname1.dic");

    // With unsaved changes New asks first; Cancel keeps the dictionary.
    W->sgReposit->SetCells(0, 1, "Hello");
    // Set directly so the question is asked whether or not SetCells marks the dictionary.
    W->FModified = true;
    Headless::QueueAnswer(mrCancel);
    W->New1Click(W);
    EXPECT_EQ(W->FFileName, "noname1.dic");
    EXPECT_EQ(W->sgReposit->Cells(0, 1), "Hello");
}

// The window cannot be made smaller than 320 x 190, by the user or by the program.
TEST_F(MainWindow, TheWindowIsAtLeast320By190)
{
    TfrmLexDesk* W = Start();
    EXPECT_EQ(W->Width(), 516);
    // A restore to 100 x 50 keeps the position and is raised to 320 x 190; SetBounds with height
    // 20 keeps width 700 and raises only the height.
    W->HandleWindowStateChanged(wsNormal, Bounds(10, 20, 100, 50));
    EXPECT_EQ(W->BoundsRect(), Bounds(10, 20, 320, 190));
    W->SetBounds(10, 20, 700, 20);
    EXPECT_EQ(W->BoundsRect(), Bounds(10, 20, 700, 190));
}

// Loading keeps empty rows and the status bar counts them (4 items); saving drops rows with every
// cell empty, so the reload shows 2 items.
TEST_F(MainWindow, OpeningFillsTheGridAndSavingDropsEmptyRows)
{
    WriteDictionary(File("words.dic"), {{"EN", "DE"}, {"Yes", "Ja"}, {"", ""}, {"", "Abbrechen"}, {"", ""}});
    TfrmLexDesk* W = Start({File("words.dic")});
    EXPECT_EQ(GridRows(*W->sgReposit),
              (std::vector<std::vector<String>>{{"EN", "DE"}, {"Yes", "Ja"}, {"", ""}, {"", "Abbrechen"}, {"", ""}}));
    EXPECT_EQ(W->Caption(), "TmlLang Dictionary Manager [" + File("words.dic") + "]");
    EXPECT_EQ(W->StatusBar1->Panels()->Items(1)->Text(), "Languages: 2");
    EXPECT_EQ(W->StatusBar1->Panels()->Items(2)->Text(), "Items: 4");
    W->FModified = true;
    EXPECT_TRUE(W->SaveDictionary());
    EXPECT_FALSE(W->FModified);
    W->LoadDictionary(File("words.dic"));
    EXPECT_EQ(GridRows(*W->sgReposit),
              (std::vector<std::vector<String>>{{"EN", "DE"}, {"Yes", "Ja"}, {"", "Abbrechen"}}));

    // Two languages and no items: one empty item row, and saving writes no item again.
    WriteDictionary(File("names.dic"), {{"EN", "DE"}});
    // A dictionary without items still gets one empty item row under the fixed header row, and
    // saving that row writes no item.
    W->LoadDictionary(File("names.dic"));
    EXPECT_EQ(GridRows(*W->sgReposit), (std::vector<std::vector<String>>{{"EN", "DE"}, {"", ""}}));
    EXPECT_EQ(W->sgReposit->FixedRows(), 1);
    W->SaveDictionary();
    std::unique_ptr<TDictionary, TFreeDeleter> Saved(new TDictionary(File("names.dic")));
    EXPECT_EQ(Saved->LangCount(), 2);
    EXPECT_EQ(Saved->ItemCount(), 0);
}

// A load that throws EReadError leaves grid, file name, modified flag and language buttons as they
// were, unsaved edits included.
TEST_F(MainWindow, AFailedLoadChangesNothing)
{
    WriteDictionary(File("words.dic"), EnDe);
    WriteFileAtomically(File("damaged.dic"), String("\x0c\0\0\0\x01\0\0\0\xff\0\0\0", 12));
    TfrmLexDesk* W = Start({File("words.dic")});
    W->sgReposit->SetCells(0, 1, "Edited");
    W->FModified = true;
    const auto Before = GridRows(*W->sgReposit);
    EXPECT_THROW(W->LoadDictionary(File("damaged.dic")), EReadError);
    EXPECT_EQ(GridRows(*W->sgReposit), Before);
    EXPECT_EQ(W->FFileName, File("words.dic"));
    EXPECT_TRUE(W->FModified);
    EXPECT_EQ(W->LangButtons().size(), 2u);
}

// Names equal ignoring case, or both empty, make SaveDictionary throw with a message giving the
// second spelling and the 1-based columns. The file stays byte for byte and FModified stays set.
// ADD_FAILURE is reached only if no exception comes.
TEST_F(MainWindow, SavingRefusesLanguageNamesEqualIgnoringCase)
{
    WriteDictionary(File("words.dic"), EnDe);
    const String Before = ReadFileBytes(File("words.dic"));
    TfrmLexDesk* W = Start({File("words.dic")});
    struct TCase {
        String First, Second, Message;
    };
    const TCase Cases[] = {
        {"English", "ENGLISH",
         "The language name \"ENGLISH\" stands over columns 1 and 2. Give every column a name of its own before saving"},
        {"", "", "Columns 1 and 2 have no language name. Give every column a name of its own before saving"},
    };
    for (const TCase& C : Cases) {
        W->sgReposit->SetCells(0, 0, C.First);
        W->sgReposit->SetCells(1, 0, C.Second);
        W->FModified = true;
        try {
            W->SaveDictionary();
            ADD_FAILURE() << "saved columns " << C.First << " and " << C.Second;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
        EXPECT_TRUE(W->FModified);
        EXPECT_EQ(ReadFileBytes(File("words.dic")), Before);
    }
}

// Whether the grid may be dropped, for each answer, also when the save that Yes runs fails.
TEST_F(MainWindow, QuerySaveChangesAsksOnlyAboutUnsavedChanges)
{
    WriteDictionary(File("words.dic"), EnDe);
    struct TCase {
        const char* Name;
        bool Modified;
        TModalResult Answer; // mrNone: no question
        bool SaveFails;
        bool Result;
        bool Saved;
    };
    // Per case: the answer queued (none when unmodified), whether a failing save is forced, the
    // expected result, and whether the file then holds the edit.
    const TCase Cases[] = {
        {"unchanged", false, mrNone, false, true, false},
        {"No", true, mrNo, false, true, false},
        {"Cancel", true, mrCancel, false, false, false},
        {"Yes", true, mrYes, false, true, true},
        {"Yes, and the save fails", true, mrYes, true, false, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TfrmLexDesk* W = Start({File("words.dic")});
        // Reset after Start so Boxes holds only the question asked below.
        Headless::Reset();
        W->sgReposit->SetCells(0, 2, "Nope");
        W->FModified = C.Modified;
        // A second name "en" equals "EN" ignoring case, which makes the save run by Yes throw.
        if (C.SaveFails)
            W->sgReposit->SetCells(1, 0, "en");
        if (C.Answer != mrNone)
            Headless::QueueAnswer(C.Answer);
        bool Result = false;
        bool Raised = false;
        try {
            Result = W->QuerySaveChanges();
        } catch (const Exception&) {
            Raised = true;
        }
        EXPECT_EQ(Result, C.Result);
        EXPECT_EQ(Raised, C.SaveFails) << "a failed save reaches the caller, which does not go on";
        // One box when a question is expected, none otherwise; ASSERT stops before Boxes()[0] is
        // read from an empty list.
        ASSERT_EQ(Headless::Boxes().size(), C.Answer == mrNone ? 0u : 1u);
        if (C.Answer != mrNone) {
            EXPECT_EQ(Headless::Boxes()[0].Text, "Save changes to current file?");
            EXPECT_EQ(Headless::Boxes()[0].Buttons, (std::vector<String>{"&Yes", "&No", "Cancel"}));
        }
        std::unique_ptr<TDictionary, TFreeDeleter> OnDisk(new TDictionary(File("words.dic")));
        // Grid row 2 is the second item, index 1 of the EN item list: "Nope" only if the save ran,
        // else the file's "No".
        EXPECT_EQ(OnDisk->ItemList(0)->Strings(1), C.Saved ? "Nope" : "No");
        EXPECT_EQ(W->FModified, C.Modified && !C.Saved);
        // Cleared and the file rewritten so the next case starts from EnDe on disk with an
        // unmarked window.
        W->FModified = false;
        CloseWindow();
        WriteDictionary(File("words.dic"), EnDe);
    }
}

// Typing into the grid marks the dictionary. Exit then asks: Cancel keeps the window visible, and
// No lets it close.
TEST_F(MainWindow, ClosingAfterAnEditAsksAndCancelKeepsTheWindow)
{
    WriteDictionary(File("words.dic"), EnDe);
    TfrmLexDesk* W = Start({File("words.dic")});
    W->sgReposit->SetFocus();
    Headless::TypeText(W->sgReposit, "x");
    EXPECT_TRUE(W->FModified) << "an edit in place marks the dictionary";
    Headless::QueueAnswer(mrCancel);
    W->sbExitClick(W);
    EXPECT_TRUE(W->Visible());
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "Save changes to current file?");
    Headless::QueueAnswer(mrNo);
    W->sbExitClick(W);
    EXPECT_FALSE(W->Visible());
}

TEST_F(MainWindow, SaveAsWritesUnderTheNewNameAndShowsItInTheCaption)
{
    WriteDictionary(File("words.dic"), EnDe);
    TfrmLexDesk* W = Start({File("words.dic")});
    // The save dialog is answered with copy.dic; since nothing changed, the copy equals the
    // original file byte for byte.
    Headless::OnModal("TSaveDialogForm", [this](TCustomForm& F) {
        auto& Dialog = dynamic_cast<TOpenDialogForm&>(F);
        Dialog.FileNameEdit->SetText(File("copy.dic"));
        Headless::Click(Dialog.OkButton);
    });
    W->sbSaveAsClick(W);
    EXPECT_EQ(W->FFileName, File("copy.dic"));
    EXPECT_EQ(W->Caption(), "TmlLang Dictionary Manager [" + File("copy.dic") + "]");
    EXPECT_EQ(ReadFileBytes(File("copy.dic")), ReadFileBytes(File("words.dic")));
}

TEST_F(MainWindow, HintsHelpAndHomePagesGoThroughTheFrameworksServices)
{
    Application->SetHelpFile("Lexdesk.hlp");
    TfrmLexDesk* W = Start();
    // With "short|long" hint text the status bar shows the part after the bar; with no bar, the
    // whole text.
    Application->SetHint("Open|Open existing dictionary");
    EXPECT_EQ(W->StatusBar1->Panels()->Items(0)->Text(), "Open existing dictionary");
    Application->SetHint("Exit application");
    EXPECT_EQ(W->StatusBar1->Panels()->Items(0)->Text(), "Exit application");

    W->Contents1Click(W);
    W->SearchforHelpOn1Click(W);
    // Contents and Search reach the help file with HELP_CONTENTS then HELP_FINDER; the home pages
    // are opened in click order.
    ASSERT_EQ(Headless::HelpCalls().size(), 2u);
    EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "Lexdesk.hlp");
    EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTENTS);
    EXPECT_EQ(Headless::HelpCalls()[1].Command, HELP_FINDER);
    W->NorvexaHomePage1Click(W);
    W->TmlLangHomePage1Click(W);
    EXPECT_EQ(Headless::ShellOpens(), (std::vector<String>{NorvexaHomePage, TmlLangHomePage}));
    // Reset so later tests start without this help file.
    Application->SetHelpFile("");
}

TEST_F(MainWindow, TheAboutBoxShowsTheMemoryAndLinksToTheHomePage)
{
    TfrmLexDesk* W = Start();
    const TMemoryStatusSource Previous = SetMemoryStatusSource([](MEMORYSTATUSEX& Status) {
        Status.dwMemoryLoad = 42;
        // 24ull << 30 bytes is 25,769,803,776; divided by 1024 that is the 25,165,824 KB expected
        // below, with ',' as thousands separator.
        Status.ullTotalPhys = 24ull << 30;
    });
    const char OldSeparator = ThousandSeparator;
    ThousandSeparator = ',';
    String Memory, Load, Caption;
    Headless::OnModal("TAboutBox", [&](TCustomForm& F) {
        auto& Box = dynamic_cast<TAboutBox&>(F);
        Caption = Box.Caption();
        Memory = Box.PhysMem->Caption();
        Load = Box.FreeRes->Caption();
        // Over Label1 the link turns blue and underlined; moving elsewhere over the box turns it
        // black, and clicking it opens the home page.
        Headless::MouseMove(Box.Label1, {}, 1, 1);
        EXPECT_EQ(Box.Label1->Font()->Color(), clBlue);
        EXPECT_TRUE(Box.Label1->Font()->Style().Contains(fsUnderline));
        Headless::MouseMove(&Box, {}, 300, 10);
        EXPECT_EQ(Box.Label1->Font()->Color(), clBlack);
        Headless::Click(Box.Label1);
        Headless::Click(Box.OKButton);
    });
    W->About1Click(W);
    // Both globals are restored after the modal so later tests see the real separator and memory
    // source.
    ThousandSeparator = OldSeparator;
    SetMemoryStatusSource(Previous);
    EXPECT_EQ(Caption, "About Dictionary Manager");
    EXPECT_EQ(Memory, "25,165,824 KB");
    EXPECT_EQ(Load, "42 %");
    EXPECT_EQ(Headless::ShellOpens(), std::vector<String>{NorvexaHomePage});
}

TEST_F(MainWindow, ClosingStoresFontsWidthsAndPlacement)
{
    WriteDictionary(File("words.dic"), EnDe);
    TfrmLexDesk* W = Start({File("words.dic")});
    // Closing writes column 1's width as ColWidth1 and the window state under LexDeskKey, and
    // fonts under its Fonts subkey. OpenKey with false fails rather than creating a missing key.
    W->sgReposit->SetColWidths(1, 140);
    CloseWindow();
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey(LexDeskKey, false));
    EXPECT_EQ(Reg.ReadInteger("ColWidth1"), 140);
    EXPECT_EQ(Reg.ReadString("State"), "Normal");
    ASSERT_TRUE(Reg.OpenKey("Fonts", false));
    EXPECT_EQ(Reg.ReadString("Name1"), "MS Sans Serif");
    EXPECT_EQ(Reg.ReadInteger("Size1"), 8);
}

} // namespace
