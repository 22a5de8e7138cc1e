// The automation object "lexdesk.TmlLangLexDesk" served in the test program, called by name as
// clients call it: every method's results and errors, the index the look-ups use following the
// grid's edits, two clients on one window, closing with clients, and the last release.
#include "LexDeskTestSupport.h"

#include "dictintf.h"
#include "mldict.h"

#include "vcl/ComObj.h"

namespace {

using TRows = std::vector<std::vector<String>>;

// The first row holds the language names and each later row one item in every language. The empty
// cells ("No" without French, "Cancel" without German) are the missing translations several cases
// rely on.
const TRows Sample{
    {"EN", "DE", "FR"},
    {"Yes", "Ja", "Oui"},
    {"No", "Nein", ""},
    {"Cancel", "", "Annuler"},
};

class AutomationServer : public TLexDeskTest {
protected:
    void SetUp() override
    {
        TLexDeskTest::SetUp();
        // The factory must be registered before any Create call; it makes TTmlLangLexDesk objects
        // for the class LexDeskClass returns.
        RegisterInprocServer(TAutoObjectFactory::Of<TTmlLangLexDesk>(LexDeskClass()));
        // The server's shared state is reset both here and in TearDown. That way object counts and
        // the kept-for-changes flag left by one test cannot reach the next.
        ResetLexDeskServerState();
    }
    void TearDown() override
    {
        UnregisterInprocServer(LexDeskProgID);
        ResetLexDeskServerState();
        TLexDeskTest::TearDown();
    }
    // Creates an object through the program id, as a late-bound client does, so every call below
    // goes by method name.
    static Variant Create() { return CreateOleObject(LexDeskProgID); }

    // The rows the dictionary file holds.
    static TRows FileRows(const String& Path)
    {
        // Reads the file through TDictionary rather than the grid, so the result shows what was
        // written to disk.
        std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(Path));
        // Row 0 takes the language names. Each item then gets a row with one cell per language,
        // read from that language's item list, giving the same shape GridRows returns.
        TRows Rows(1);
        for (Integer C = 0; C < Dictionary->LangCount(); ++C)
            Rows[0].push_back(Dictionary->Languages()->Strings(C));
        for (Integer R = 0; R < Dictionary->ItemCount(); ++R) {
            Rows.emplace_back();
            for (Integer C = 0; C < Dictionary->LangCount(); ++C)
                Rows.back().push_back(Dictionary->ItemList(C)->Strings(R));
        }
        return Rows;
    }

    // The message of the error a call raises, with the source checked; "" when it succeeds.
    static String ErrorOf(const std::function<void()>& Call)
    {
        // Only EOleException is caught, so any other exception escapes the helper. Each caught
        // error must name the program id as its source.
        try {
            Call();
        } catch (const EOleException& E) {
            EXPECT_EQ(E.Source(), LexDeskProgID);
            return E.Message();
        }
        return "";
    }
};

// Every method, on the sample dictionary: its result or error, the grid afterwards, and whether
// the file was written.
TEST_F(AutomationServer, EveryMethodAnswersAndChangesAsItShould)
{
    struct TCase {
        const char* Method;
        std::vector<Variant> Args;
        Variant Result;
        String Error;
        // An empty Grid means the grid must still equal Sample after the call.
        TRows Grid = {}; // empty: unchanged
        bool Saves = false;
    };
    // The error text for an unknown language. The %s takes the name exactly as the caller wrote
    // it, as the lowercase "it" case shows.
    const String NotIncluded = "Language \"%s\" is not included in dictionary!";
    auto WithRows = [](TRows Rows, std::vector<std::vector<String>> Added) {
        Rows.insert(Rows.end(), Added.begin(), Added.end());
        return Rows;
    };
    // Names and items match regardless of letter case, but results keep the grid's spelling: "fr"
    // gives 2, and "yes" gives "Ja". Looking up "en" as an item returns the DE header "DE", so
    // GetTranslation searches the header row as well. IsStrIncluded("DE") is false, so
    // IsStrIncluded does not. Clear, and AddLanguage of a name already present, change nothing and
    // raise nothing.
    const TCase Cases[] = {
        {"IndexOfLang", {"fr"}, SmallInt(2), ""},
        {"IndexOfLang", {"IT"}, SmallInt(-1), ""},
        {"GetTranslation", {"en", "De", "yes"}, "Ja", ""},
        {"GetTranslation", {"EN", "DE", "en"}, "DE", ""},
        {"GetTranslation", {"EN", "FR", "No"}, "", ""},
        {"GetTranslation", {"EN", "DE", "Maybe"}, "", ""},
        {"GetTranslation", {"IT", "XX", "Yes"}, Variant(), Format(NotIncluded, {"IT"})},
        {"GetTranslation", {"EN", "it", "Yes"}, Variant(), Format(NotIncluded, {"it"})},
        {"IsStrIncluded", {"nein"}, true, ""},
        {"IsStrIncluded", {"DE"}, false, ""},
        {"Clear", {}, Variant(), ""},
        {"AddLanguage", {"de"}, Variant(), ""},
        {"AddLanguage", {"IT"}, Variant(), "",
         {{"EN", "DE", "FR", "IT"}, {"Yes", "Ja", "Oui", ""}, {"No", "Nein", "", ""}, {"Cancel", "", "Annuler", ""}}},
        {"RemoveLanguage", {"de"}, Variant(), "", {{"EN", "FR"}, {"Yes", "Oui"}, {"No", ""}, {"Cancel", "Annuler"}}},
        {"RemoveLanguage", {"IT"}, Variant(), Format(NotIncluded, {"IT"})},
        // The row holding BaseItem takes ActItem, also over a text; BaseItem wins over ActItem.
        {"AddTranslation", {"EN", "DE", "cancel", "Abbrechen"}, true, "",
         {Sample[0], Sample[1], Sample[2], {"Cancel", "Abbrechen", "Annuler"}}, true},
        {"AddTranslation", {"EN", "FR", "No", "Oui"}, true, "", {Sample[0], Sample[1], {"No", "Nein", "Oui"}, Sample[3]},
         true},
        // Found by ActItem: BaseLang's cell of that row takes BaseItem.
        {"AddTranslation", {"EN", "FR", "Yep", "oui"}, true, "", {Sample[0], {"Yep", "Ja", "Oui"}, Sample[2], Sample[3]},
         true},
        // A matched row's cell is never emptied.
        {"AddTranslation", {"EN", "DE", "Yes", ""}, true, "", {}, true},
        {"AddTranslation", {"EN", "DE", "", "Ja"}, true, "", {}, true},
        // Found nowhere (a language name is no item): a row is appended, also an empty one.
        {"AddTranslation", {"EN", "DE", "EN", "Englisch"}, true, "", WithRows(Sample, {{"EN", "Englisch", ""}}), true},
        {"AddTranslation", {"EN", "DE", "", ""}, true, "", WithRows(Sample, {{"", "", ""}}), true},
        {"AddTranslation", {"EN", "IT", "Yes", "Si"}, Variant(), Format(NotIncluded, {"IT"})},
        {"Save", {}, true, "", {}, true},
    };
    // Each case starts over on a fresh window opened on Sample, whose file is d.dic (as
    // OpenFileAnswersWhetherTheLoadSucceeded shows).
    for (const TCase& C : Cases) {
        SCOPED_TRACE(String(C.Method) + "(" + (C.Args.empty() ? String() : VarToStr(C.Args[0])) + ", ...)");
        TfrmLexDesk* W = StartOn(Sample);
        // The file is deleted after StartOn, so only a save during the call can bring it back.
        DeleteFile(File("d.dic"));
        Variant Dict = Create();
        Variant Result;
        // A failed call leaves Result unassigned, which is why the result is compared, as text,
        // only when no error is expected.
        EXPECT_EQ(ErrorOf([&] { Result = Dict.Invoke(C.Method, TInvokeKind::Method, C.Args); }), C.Error);
        if (C.Error.empty()) {
            EXPECT_EQ(VarToStr(Result), VarToStr(C.Result));
        }
        const TRows Expected = C.Grid.empty() ? Sample : C.Grid;
        EXPECT_EQ(GridRows(*W->sgReposit), Expected);
        EXPECT_EQ(FileExists(File("d.dic")), C.Saves);
        if (C.Saves) {
            TRows Stored = Expected;
            // A trailing row of only empty cells is not stored. For AddTranslation("", "") the
            // grid gains an empty row, but the file must hold just the Sample rows.
            if (Stored.back() == std::vector<String>(Stored.back().size()))
                Stored.pop_back();
            EXPECT_EQ(FileRows(File("d.dic")), Stored);
            // A save clears FModified. Without a save, the flag is set exactly when the grid
            // changed.
            EXPECT_FALSE(W->FModified);
        } else {
            EXPECT_EQ(W->FModified, !C.Grid.empty());
        }
        EXPECT_TRUE(Headless::Boxes().empty()) << "no method shows a message box";
        // The object is released and FModified cleared before closing. Otherwise CloseWindow would
        // meet the client warning or the save question, whose boxes
        // ClosingWithClientsWarnsBeforeTheSaveQuestion shows.
        Dict = Unassigned;
        W->FModified = false;
        CloseWindow();
        // Clears the recorded boxes, so the next case's empty-boxes check sees only its own.
        Headless::Reset();
    }
}

// Look-ups answer from the grid as it is now, after the user's edits, a sort, the window's own
// commands, another dictionary and the server's own writes.
TEST_F(AutomationServer, LookupsFollowEveryChangeOfTheGrid)
{
    TfrmLexDesk* W = StartOn(Sample);
    Variant Dict = Create();
    // Translate looks an item up from EN into DE.
    auto Translate = [&](const char* Item) { return Dict.Call("GetTranslation", {"EN", "DE", Item}).AsString(); };
    EXPECT_EQ(Translate("Yes"), "Ja");

    // Cell (1, 1) is Yes's German. Changing it in the grid changes the answer at once, so look-ups
    // read the live grid rather than a copy.
    W->sgReposit->SetCells(1, 1, "Jawohl");
    EXPECT_EQ(Translate("yes"), "Jawohl");
    // Column 0 of row 3 becomes Yes as well, so two rows hold Yes, and the look-up answers from
    // the first in grid order.
    W->sgReposit->SetCells(0, 3, "Yes");
    W->SortByColumn(1);
    // Sorted by DE: "", Jawohl, Nein; the first row holding Yes is now the one without German.
    EXPECT_EQ(Translate("Yes"), "");
    // AddTranslation fills the first row holding Yes, the one the sort moved to the top.
    Dict.Exec("AddTranslation", {"EN", "DE", "Yes", "Ja"});
    EXPECT_EQ(Translate("yes"), "Ja");
    EXPECT_TRUE(Dict.Call("IsStrIncluded", {"ja"}).AsBoolean());
    // An unknown item appends a row. The reverse look-up from DE to EN finds it regardless of case
    // ("später" against "Später").
    Dict.Exec("AddTranslation", {"EN", "DE", "Later", "Später"});
    EXPECT_EQ(Translate("LATER"), "Später");
    EXPECT_EQ(Dict.Call("GetTranslation", {"DE", "EN", "später"}).AsString(), "Later");

    // Once the window itself removes EN, FR is at index 1 and Nein's French is the empty cell. So
    // the column index is rebuilt after the window's own commands.
    W->RemoveLanguage(Utf8ToUtf16("EN"));
    EXPECT_EQ(Dict.Call("GetTranslation", {"DE", "FR", "Nein"}).AsString(), "");
    EXPECT_EQ(Dict.Call("IndexOfLang", {"FR"}).AsInteger(), 1);

    WriteDictionary(File("other.dic"), {{"EN", "DE"}, {"Yes", "Jo"}});
    // OpenFile switches the window to other.dic, and later look-ups read that dictionary.
    EXPECT_TRUE(Dict.Call("OpenFile", {File("other.dic")}).AsBoolean());
    EXPECT_EQ(Translate("Yes"), "Jo");
}

TEST_F(AutomationServer, OpenFileAnswersWhetherTheLoadSucceeded)
{
    TfrmLexDesk* W = StartOn(Sample);
    W->FModified = true;
    Variant Dict = Create();
    // A damaged file: the window keeps its dictionary.
    WriteFileAtomically(File("bad.dic"), String("\x10\0\0\0\x05\0\0\0", 8));
    EXPECT_FALSE(Dict.Call("OpenFile", {File("bad.dic")}).AsBoolean());
    EXPECT_EQ(GridRows(*W->sgReposit), Sample);
    // A failed load keeps the file name as well as the rows.
    EXPECT_EQ(W->FFileName, File("d.dic"));
    // A name that does not exist: an empty dictionary under that name, unsaved changes dropped.
    EXPECT_TRUE(Dict.Call("OpenFile", {File("new.dic")}).AsBoolean());
    // A missing file yields one column named "Language N1" with one empty item row.
    EXPECT_EQ(GridRows(*W->sgReposit), (TRows{{"Language N1"}, {""}}));
    EXPECT_EQ(W->FFileName, File("new.dic"));
    EXPECT_FALSE(W->FModified);
    EXPECT_TRUE(Headless::Boxes().empty());
}

TEST_F(AutomationServer, SaveFailsWithTheSavesErrorAndKeepsTheChange)
{
    struct TCase {
        const char* Name;
        bool OpenDictionary;
        String Error;
    };
    // The second case adds IT as column 4 and renames it "de". That repeats column 2's "DE", so
    // names clash regardless of case, and the message numbers columns from 1.
    const TCase Cases[] = {
        {"no dictionary open", false, "Cannot create file "},
        {"two columns of one name", true,
         "The language name \"de\" stands over columns 2 and 4. Give every column a name of its own before saving"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TfrmLexDesk* W = C.OpenDictionary ? StartOn(Sample) : Start();
        if (C.OpenDictionary) {
            W->AddLanguage(Utf8ToUtf16("IT"));
            // Column 3, row 0 is the header cell of the fourth column.
            W->sgReposit->SetCells(3, 0, "de");
        } else {
            W->sgReposit->SetCells(0, 0, "EN");
        }
        const String Before = C.OpenDictionary ? ReadFileBytes(File("d.dic")) : String();
        Variant Dict = Create();
        EXPECT_EQ(ErrorOf([&] { Dict.Exec("Save"); }), C.Error);
        // AddTranslation saves after changing the grid, so it raises Save's error. "Maybe" is
        // found nowhere, so a row is appended with it in column 0, and that row stays.
        EXPECT_EQ(ErrorOf([&] { Dict.Exec("AddTranslation", {"EN", "EN", "Maybe", "Maybe"}); }), C.Error);
        EXPECT_EQ(W->sgReposit->Cells(0, W->sgReposit->RowCount() - 1), "Maybe") << "the grid keeps the change";
        EXPECT_TRUE(W->FModified);
        if (C.OpenDictionary) {
            // A failed save leaves the file's bytes as they were.
            EXPECT_EQ(ReadFileBytes(File("d.dic")), Before);
        }
        Dict = Unassigned;
        W->FModified = false;
        CloseWindow();
    }
}

TEST_F(AutomationServer, VisibilityAndTheDefaultDictionary)
{
    WriteDictionary(File("default.dic"), Sample);
    TfrmLexDesk* W = Start();
    // The default dictionary is a setting of the window's properties, and GetDefaultDict reports
    // it.
    W->FProps->SetDefaultDictionary(File("default.dic"));
    Variant Dict = Create();
    EXPECT_EQ(Dict.Call("GetDefaultDict").AsString(), File("default.dic"));
    EXPECT_TRUE(Dict.Call("IsVisible").AsBoolean());
    // ShowMainForm is set first, so the check after SetVisible(false) shows that the call cleared
    // it.
    Application->ShowMainForm = true;
    Dict.Exec("SetVisible", {false});
    EXPECT_FALSE(W->Visible());
    EXPECT_FALSE(Dict.Call("IsVisible").AsBoolean());
    EXPECT_FALSE(Application->ShowMainForm) << "the application no longer shows the window on its own";
    Dict.Exec("SetVisible", {true});
    EXPECT_TRUE(W->Visible());
    // Restores ShowMainForm for the tests that follow.
    Application->ShowMainForm = true;
}

TEST_F(AutomationServer, TwoClientsWorkOnOneWindow)
{
    TfrmLexDesk* W = StartOn(Sample);
    Variant First = Create();
    Variant Second = Create();
    // Each Create makes its own object, and both objects work on the one window W.
    EXPECT_EQ(LexDeskObjectCount(), 2);
    First.Exec("AddLanguage", {"IT"});
    // The second client sees the first one's AddLanguage: IT is at index 3, found as "it".
    EXPECT_EQ(Second.Call("IndexOfLang", {"it"}).AsInteger(), 3);
    Second.Exec("AddTranslation", {"EN", "IT", "Yes", "Si"});
    // The row whose French is "Oui" is the Yes row, so the Italian just written comes back.
    EXPECT_EQ(First.Call("GetTranslation", {"FR", "IT", "oui"}).AsString(), "Si");
    EXPECT_EQ(W->sgReposit->Cells(3, 1), "Si");
    First = Unassigned;
    // Releasing one object lowers the count to 1, and the other keeps working.
    EXPECT_EQ(LexDeskObjectCount(), 1);
    EXPECT_EQ(Second.Call("GetTranslation", {"EN", "IT", "Yes"}).AsString(), "Si");
}

// With clients, closing asks first, No the default; only after Yes comes the save question.
TEST_F(AutomationServer, ClosingWithClientsWarnsBeforeTheSaveQuestion)
{
    struct TCase {
        bool Client;
        // Answers are queued in order, one per message box the close shows.
        std::vector<TModalResult> Answers;
        std::vector<String> Captions;
        bool Closes;
    };
    const String Warning = "COM Server Warning";
    const String Confirm = "Confirm";
    // Without a client, the close asks only the save question, and answering No to it still lets
    // the window close.
    const TCase Cases[] = {
        {true, {mrNo}, {Warning}, false},
        {true, {mrYes, mrNo}, {Warning, Confirm}, true},
        {false, {mrNo}, {Confirm}, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Answers.size());
        TfrmLexDesk* W = StartOn(Sample);
        W->FModified = true;
        // An empty Variant means no object exists, so the window has no client.
        Variant Dict = C.Client ? Create() : Variant();
        for (TModalResult Answer : C.Answers)
            Headless::QueueAnswer(Answer);
        bool CanClose = true;
        // CanClose starts true, so only the handler can clear it.
        W->FormCloseQuery(W, CanClose);
        EXPECT_EQ(CanClose, C.Closes);
        std::vector<String> Captions;
        for (const auto& Box : Headless::Boxes())
            Captions.push_back(Box.Caption);
        EXPECT_EQ(Captions, C.Captions);
        if (C.Client) {
            const auto& Box = Headless::Boxes().front();
            EXPECT_EQ(Box.Buttons, (std::vector<String>{"&Yes", "&No"}));
            // Button index 1 is "&No", the default of the client warning.
            EXPECT_EQ(Box.DefaultButton, 1);
        }
        Dict = Unassigned;
        W->FModified = false;
        CloseWindow();
        Headless::Reset();
    }
}

// The last release ends a program started for a client, unless its dictionary holds unsaved
// changes: then it shows its window and stays, also at later releases.
TEST_F(AutomationServer, TheLastReleaseEndsAClientsStartUnlessThereAreChanges)
{
    struct TCase {
        const char* Name;
        bool StartedForClient;
        bool ObjectMade;
        bool Modified;
        bool Ends;
    };
    const TCase Cases[] = {
        {"started for a client", true, true, false, true},
        {"started by the user", false, true, false, false},
        {"started for a client, modified", true, true, true, false},
        {"started for a client that never made an object", true, false, false, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A previous case may have left the kept-for-changes flag set, so the state is reset in
        // each case.
        ResetLexDeskServerState();
        TfrmLexDesk* W = StartOn(Sample);
        if (C.ObjectMade)
            Create();
        W->Hide();
        W->FModified = C.Modified;
        // Shutdown goes in as whether the program was started for a client and comes out as
        // whether it ends.
        bool Shutdown = C.StartedForClient;
        LexDeskLastRelease(Shutdown);
        EXPECT_EQ(Shutdown, C.Ends);
        // The window is shown again only when it is kept for unsaved changes.
        EXPECT_EQ(W->Visible(), C.Modified);
        EXPECT_EQ(LexDeskKeptForChanges(), C.Modified);
        if (C.Modified) {
            W->FModified = false;
            Shutdown = true;
            // With the changes cleared, a later release still does not end the program.
            LexDeskLastRelease(Shutdown);
            EXPECT_FALSE(Shutdown) << "kept once, it goes on as if the user had started it";
        }
        W->FModified = false;
        CloseWindow();
    }
}

} // namespace
