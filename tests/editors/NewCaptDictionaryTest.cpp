// The grid translation editor's dictionary client against a recording stand-in for the dictionary
// manager, served in this program under its ProgID: the question about unnamed languages, the
// calls of Add row and Add all, Get translation's choice of source, Translate all, the toggle's
// save-then-release rule, and the enabling of the five controls.
#include "GridEditorTestSupport.h"

#include "editors/rteditor.h"

#include "vcl/ComObj.h"
#include "vcl/Registry.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using Lines = std::vector<String>;

// The ProgID under which the recording class is registered and unregistered in these tests.
const char* const DictionaryProgID = "lexdesk.TmlLangLexDesk";

// What the stand-in knows and what it was asked.
struct TDictionaryScript {
    // The languages the dictionary knows, compared without regard to case.
    Lines Languages;
    // Base language, wanted language and item (upper-cased) to the translation.
    std::map<std::tuple<String, String, String>, String> Translations;
    // The value Save returns; false keeps the dictionary's object alive in the toggle test.
    bool SaveAnswer = true;
    // The call, as recorded, that fails with FailMessage.
    String FailAt;
    String FailMessage = "The dictionary fails.";

    // Each call in the order it arrived, the failing one included.
    Lines Calls;
    Integer Creations = 0;
    // Goes up in the constructor and down in the destructor, so TearDown can check that every
    // object was released.
    Integer Alive = 0;
};

const TAutoClass& FakeDictionaryClass();

// Each method records its call first and only then acts, so a failing call is still the last entry
// in Calls.
class TFakeDictionary : public TAutoObject {
public:
    explicit TFakeDictionary(TDictionaryScript& Script) : TAutoObject(FakeDictionaryClass()), FScript(Script)
    {
        ++FScript.Creations;
        ++FScript.Alive;
    }
    ~TFakeDictionary() override { --FScript.Alive; }

    void SetVisible(bool Value) { Record("SetVisible(" + String(Value ? "true" : "false") + ")"); }
    bool Save()
    {
        Record("Save");
        return FScript.SaveAnswer;
    }
    // Returns the case-insensitive position in Languages, or -1 if the language is unknown.
    SmallInt IndexOfLang(const String& LangName)
    {
        Record("IndexOfLang(" + LangName + ")");
        return static_cast<SmallInt>(Index(LangName));
    }
    void AddLanguage(const String& LangName)
    {
        Record("AddLanguage(" + LangName + ")");
        // A language that is already known, in any case, is not added a second time.
        if (Index(LangName) < 0)
            FScript.Languages.push_back(LangName);
    }
    bool AddTranslation(const String& BaseLang, const String& ActLang, const String& BaseItem, const String& ActItem)
    {
        Record("AddTranslation(" + BaseLang + ", " + ActLang + ", " + BaseItem + ", " + ActItem + ")");
        // Only records the pair and reports success; the pairs are checked through Calls alone.
        return true;
    }
    String GetTranslation(const String& BaseLang, const String& ActLang, const String& Item)
    {
        Record("GetTranslation(" + BaseLang + ", " + ActLang + ", " + Item + ")");
        // The base language is checked first, then the wanted one, and an unknown one throws
        // before any lookup; the error text is what the test at the Get translation cases expects
        // in its box.
        for (const String& Language : {BaseLang, ActLang})
            if (Index(Language) < 0)
                throw Exception("Language \"" + Language + "\" is not included in dictionary!");
        // All three parts are upper-cased to match the keys of Translations, and a miss gives an
        // empty string.
        const auto It =
            FScript.Translations.find({AnsiUpperCase(BaseLang), AnsiUpperCase(ActLang), AnsiUpperCase(Item)});
        return It == FScript.Translations.end() ? String() : It->second;
    }

private:
    void Record(const String& Call)
    {
        FScript.Calls.push_back(Call);
        // The failure is thrown after the call is recorded.
        if (Call == FScript.FailAt)
            throw Exception(FScript.FailMessage);
    }
    Integer Index(const String& Language) const
    {
        for (std::size_t I = 0; I < FScript.Languages.size(); ++I)
            if (AnsiSameText(FScript.Languages[I], Language))
                return static_cast<Integer>(I);
        return -1;
    }

    TDictionaryScript& FScript;
};

const TAutoClass& FakeDictionaryClass()
{
    // Built once, on the first call, and shared by every factory; each method is exposed under its
    // name, its number and the names of its parameters.
    static const TAutoClass Class =
        TAutoClass(DictionaryProgID)
            .ClassID("{5D0C7A3E-1B2F-4C6D-8E9A-0B1C2D3E4F50}")
            .Method("Save", 3, &TFakeDictionary::Save)
            .Method("GetTranslation", 6, &TFakeDictionary::GetTranslation, {"BaseLang", "ActLang", "Item"})
            .Method("AddLanguage", 7, &TFakeDictionary::AddLanguage, {"LangName"})
            .Method("SetVisible", 11, &TFakeDictionary::SetVisible, {"Value"})
            .Method("IndexOfLang", 12, &TFakeDictionary::IndexOfLang, {"LangName"})
            .Method("AddTranslation", 13, &TFakeDictionary::AddTranslation, {"BaseLang", "ActLang", "BaseItem", "ActItem"});
    return Class;
}

class DictionaryClientTest : public GridEditorTest {
protected:
    // Three languages named EN, DE and FR; the factory builds a new object on each creation, bound
    // to this fixture's Script.
    void SetUp() override
    {
        GridEditorTest::SetUp();
        Lang->SetNumLang(3);
        SetLines(Lang->LangNames(), {"EN", "DE", "FR"});
        RegisterInprocServer(std::make_shared<TAutoObjectFactory>(
            FakeDictionaryClass(), [this] { return std::make_shared<TFakeDictionary>(Script); }));
    }
    void TearDown() override
    {
        // The class is unregistered first, and only then is it checked that no object outlived the
        // window.
        UnregisterInprocServer(DictionaryProgID);
        EXPECT_EQ(Script.Alive, 0) << "the window releases its object";
        GridEditorTest::TearDown();
    }

    // Opens the Captions editor on Rows (key and three texts each) and runs Act in it.
    void EditRows(const std::vector<Lines>& Rows, const std::function<void(TDlgForm&)>& Act)
    {
        // Each row becomes a store line with a "|" after every cell: {"Button1", "OK", "", ""}
        // turns into "Button1|OK|||".
        Lines Store;
        for (const Lines& Row : Rows) {
            String Line;
            for (const String& Cell : Row)
                Line += Cell + "|";
            Store.push_back(Line);
        }
        SetLines(Lang->Captions(), Store);
        Edit("Captions", stCaptions, [&](TDlgForm& Form) {
            // The grid gets the focus first, because the enabling of the dictionary controls
            // depends on it.
            Form.Grid1->SetFocus();
            Act(Form);
            Close(Form, false);
        });
    }
    static void SetHeaders(TDlgForm& Form, const Lines& Headers)
    {
        // Only the header cells of the grid are changed, from column 1 on; the stored language
        // names stay as they were.
        for (std::size_t I = 0; I < Headers.size(); ++I)
            Form.Grid1->SetCells(static_cast<Integer>(I) + 1, 0, Headers[I]);
    }
    static Lines BoxTexts()
    {
        Lines Texts;
        for (const Headless::TBoxRecord& Box : Headless::Boxes())
            Texts.push_back(Box.Text);
        return Texts;
    }
    // Runs a command as the event loop does: an error that escapes it is shown in the error box.
    static void Run(const std::function<void()>& Command)
    {
        // Outside a real message loop an exception would leave the test, so Run hands it to the
        // application's handler, which records its box.
        try {
            Command();
        } catch (const Exception& E) {
            Application->HandleException(E);
        }
    }

    TDictionaryScript Script;
};

using TCommand = void (TDlgForm::*)(TObject*);

struct TNamedCommand {
    const char* Name;
    TCommand Command;
};

// The four commands that need the dictionary, in the order of their buttons.
const TNamedCommand Commands[] = {{"Add row", &TDlgForm::sbDictAddClick},
                                  {"Add all", &TDlgForm::sbDictAddAllClick},
                                  {"Get translation", &TDlgForm::sbDictFindClick},
                                  {"Translate all", &TDlgForm::sbDictAutoClick}};

TEST_F(DictionaryClientTest, UnnamedLanguagesAreAskedAboutOnceAndNoCreatesNothing)
{
    for (const TNamedCommand& C : Commands) {
        for (TModalResult Answer : {mrNo, mrYes}) {
            SCOPED_TRACE(String(C.Name) + (Answer == mrYes ? ", Yes" : ", No"));
            // The script is renewed for each case, so Creations and Calls count one command only.
            Script = TDictionaryScript();
            Script.Languages = {"Language N1", "Language N2", "FR"};
            Headless::Reset();
            EditRows({{"Button1", "OK", "", ""}}, [&](TDlgForm& Form) {
                // "Language N1" and "language n2" match the default names regardless of case, so
                // two languages count as unnamed.
                SetHeaders(Form, {"Language N1", "language n2", "FR"});
                Form.Grid1->SetCol(2);
                Form.Grid1->SetRow(1);
                Headless::QueueAnswer(Answer);
                (Form.*C.Command)(&Form);
                ASSERT_FALSE(Headless::Boxes().empty());
                const Headless::TBoxRecord& Box = Headless::Boxes().front();
                EXPECT_EQ(Box.Text, "You have unnamed languages. Continue?");
                EXPECT_EQ(Box.Type, mtWarning);
                EXPECT_EQ(Box.Buttons, (Lines{"&Yes", "&No"}));
                EXPECT_EQ(Headless::Boxes().size(), 1u) << "one question, and the command did not fail";
                // No creates no object and makes no call, while Yes creates exactly one.
                EXPECT_EQ(Script.Creations, Answer == mrYes ? 1 : 0);
                EXPECT_EQ(Script.Calls.empty(), Answer == mrNo);
                EXPECT_EQ(Form.sbDictMan->Down(), Answer == mrYes) << "a command presses the toggle";
                EXPECT_EQ(std::count(Script.Calls.begin(), Script.Calls.end(), "SetVisible(true)"), 0)
                    << "a command does not show the dictionary";
            });
        }
    }
}

TEST_F(DictionaryClientTest, AddRowAndAddAllSendAdjacentNamedPairs)
{
    const std::vector<Lines> Rows = {{"Button1", "Yes", "", "Oui"}, {"Button2", "", "Nein", ""}};
    struct {
        const char* Name;
        Lines Headers;
        Lines Known;
        TCommand Command;
        Integer Row;
        Lines Calls;
    } Cases[] = {
        {"add row: both pairs, missing languages added, empty cells sent", {"EN", "DE", "FR"}, {"EN"},
         &TDlgForm::sbDictAddClick, 1,
         {"IndexOfLang(EN)", "IndexOfLang(DE)", "AddLanguage(DE)", "AddTranslation(EN, DE, Yes, )",
          "IndexOfLang(DE)", "IndexOfLang(FR)", "AddLanguage(FR)", "AddTranslation(DE, FR, , Oui)"}},
        {"add row: an empty base cell still sends its pair", {"EN", "DE", "FR"}, {"EN", "DE", "FR"},
         &TDlgForm::sbDictAddClick, 2,
         {"IndexOfLang(EN)", "IndexOfLang(DE)", "AddTranslation(EN, DE, , Nein)", "IndexOfLang(DE)",
          "IndexOfLang(FR)", "AddTranslation(DE, FR, Nein, )"}},
        {"add all: pair by pair, rows with an empty base cell left out", {"EN", "DE", "FR"}, {"EN", "DE", "FR"},
         &TDlgForm::sbDictAddAllClick, 1,
         {"IndexOfLang(EN)", "IndexOfLang(DE)", "AddTranslation(EN, DE, Yes, )", "IndexOfLang(DE)",
          "IndexOfLang(FR)", "AddTranslation(DE, FR, Nein, )"}},
        {"a nameless header leaves out both pairs it belongs to", {"EN", "", "FR"}, {"EN", "FR"},
         &TDlgForm::sbDictAddAllClick, 1, {}},
        {"a nameless last header leaves out its pair only", {"EN", "DE", ""}, {"EN", "DE"},
         &TDlgForm::sbDictAddClick, 1, {"IndexOfLang(EN)", "IndexOfLang(DE)", "AddTranslation(EN, DE, Yes, )"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script = TDictionaryScript();
        Script.Languages = C.Known;
        EditRows(Rows, [&](TDlgForm& Form) {
            SetHeaders(Form, C.Headers);
            Form.Grid1->SetRow(C.Row);
            (Form.*C.Command)(&Form);
            EXPECT_EQ(Script.Calls, C.Calls);
            EXPECT_TRUE(Headless::Boxes().empty());
        });
    }
}

TEST_F(DictionaryClientTest, ASingleLanguageHasNoPairAndNoSource)
{
    Lang->SetNumLang(1);
    Script.Languages = {"EN"};
    SetLines(Lang->Captions(), {"Button1|Yes|"});
    Edit("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetCol(1);
        Form.Grid1->SetRow(1);
        for (const TNamedCommand& C : Commands)
            (Form.*C.Command)(&Form);
        // With one language there is no pair and no source, so no call is made, yet the object is
        // still created once.
        EXPECT_TRUE(Script.Calls.empty());
        EXPECT_EQ(Script.Creations, 1);
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "Yes");
        Close(Form, false);
    });
}

TEST_F(DictionaryClientTest, GetTranslationTakesTheFirstSourceTheDictionaryKnows)
{
    struct {
        const char* Name;
        Lines Known;
        std::vector<Lines> Rows;
        Integer Target;
        Lines Calls;
        String Result;
        Lines Boxes;
    } Cases[] = {
        {"the first hit ends it", {"EN", "DE", "FR"}, {{"Button1", "Yes", "Ja", "old"}}, 3,
         {"IndexOfLang(EN)", "GetTranslation(EN, FR, Yes)"}, "Oui", {}},
        {"the target column is no source", {"EN", "DE", "FR"}, {{"Button1", "", "Ja", "x"}}, 2,
         {"IndexOfLang(FR)", "GetTranslation(FR, DE, x)"}, "Ja", {}},
        {"a source the dictionary lacks is not asked", {"DE", "FR"}, {{"Button1", "Yes", "Ja", ""}}, 3,
         {"IndexOfLang(EN)", "IndexOfLang(DE)", "GetTranslation(DE, FR, Ja)"}, "Oui (DE)", {}},
        {"an empty source text is not looked up", {"EN", "DE", "FR"}, {{"Button1", "", "Ja", ""}}, 3,
         {"IndexOfLang(DE)", "GetTranslation(DE, FR, Ja)"}, "Oui (DE)", {}},
        {"no translation changes nothing and says nothing", {"EN", "DE", "FR"}, {{"Button1", "No", "Nein", "x"}}, 3,
         {"IndexOfLang(EN)", "GetTranslation(EN, FR, No)", "IndexOfLang(DE)", "GetTranslation(DE, FR, Nein)"}, "x",
         {}},
        {"a target the dictionary lacks is still asked for", {"EN", "DE"}, {{"Button1", "Yes", "", ""}}, 3,
         {"IndexOfLang(EN)", "GetTranslation(EN, FR, Yes)"}, "",
         {"Language \"FR\" is not included in dictionary!"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Script = TDictionaryScript();
        Script.Languages = C.Known;
        Script.Translations = {{{"EN", "FR", "YES"}, "Oui"}, {{"DE", "FR", "JA"}, "Oui (DE)"}};
        Headless::Reset();
        EditRows(C.Rows, [&](TDlgForm& Form) {
            Form.Grid1->SetCol(C.Target);
            Form.Grid1->SetRow(1);
            // One OK is queued for each box that is expected.
            for (std::size_t I = 0; I < C.Boxes.size(); ++I)
                Headless::QueueAnswer(mrOk);
            Headless::Click(Form.sbDictFind);
            EXPECT_EQ(Script.Calls, C.Calls);
            EXPECT_EQ(Form.Grid1->Cells(C.Target, 1), C.Result);
            EXPECT_EQ(BoxTexts(), C.Boxes);
        });
    }
}

TEST_F(DictionaryClientTest, GetTranslationLeavesAnIdentifierAlone)
{
    // Even a dictionary with a language named like the key column's header.
    Script.Languages = {"TextIDs:", "EN"};
    Script.Translations = {{{"EN", "TEXTIDS:", "YES"}, "Other"}};
    SetLines(Lang->Strings(), {"ID1|Yes|||"});
    Edit("Strings", stStrings, [&](TDlgForm& Form) {
        Form.Grid1->SetCol(0);
        Form.Grid1->SetRow(1);
        Headless::Click(Form.sbDictFind);
        // The key column is never translated, and no call reaches the dictionary.
        EXPECT_EQ(Form.Grid1->Cells(0, 1), "ID1");
        EXPECT_TRUE(Script.Calls.empty());
        Close(Form, false);
    });
}

TEST_F(DictionaryClientTest, TranslateAllOverwritesChainsAndStopsAtTheFirstError)
{
    Script.Languages = {"EN", "DE", "FR"};
    // English to German, and only German to French: French comes from the German just filled.
    Script.Translations = {{{"EN", "DE", "YES"}, "Ja"}, {{"EN", "DE", "NO"}, "Nein"}, {{"DE", "FR", "JA"}, "Oui"},
                           {{"DE", "FR", "NEIN"}, "Non"}};
    const std::vector<Lines> Rows = {{"Button1", "Yes", "old", "keep"}, {"Button2", "No", "", ""}};
    EditRows(Rows, [&](TDlgForm& Form) {
        Headless::Click(Form.sbDictAuto);
        // The work goes column by column: English for every row first, then German, then French.
        // "old" becomes "Ja" from "Yes", and "keep" becomes "Oui" from that new German text.
        EXPECT_EQ(Row(Form, 1), (Lines{"Button1", "Yes", "Ja", "Oui"})) << "known translations overwrite";
        EXPECT_EQ(Row(Form, 2), (Lines{"Button2", "No", "Nein", "Non"}));
        EXPECT_TRUE(Headless::Boxes().empty());
        EXPECT_EQ(Script.Calls.front(), "IndexOfLang(DE)") << "English from German is tried first";
    });
    // The same, failing at the second row's German: the first row's cells stay filled.
    Script.Calls.clear();
    // The failure comes in the German column, so the French column is never reached and the first
    // row keeps "keep".
    Script.FailAt = "GetTranslation(EN, DE, No)";
    EditRows(Rows, [&](TDlgForm& Form) {
        Headless::QueueAnswer(mrOk);
        Headless::Click(Form.sbDictAuto);
        EXPECT_EQ(BoxTexts(), Lines{"The dictionary fails."});
        EXPECT_EQ(Headless::Boxes().front().Type, mtCustom) << "a plain message box";
        // Nothing is asked after the error: the failing call is the last one recorded.
        EXPECT_EQ(Script.Calls.back(), Script.FailAt) << "nothing is asked after the error";
        EXPECT_EQ(Row(Form, 1), (Lines{"Button1", "Yes", "Ja", "keep"}));
        EXPECT_EQ(Row(Form, 2), (Lines{"Button2", "No", "", ""}));
    });
}

TEST_F(DictionaryClientTest, TheToggleSavesBeforeItReleasesAndTheWindowReleasesWithoutSave)
{
    Script.Languages = {"EN", "DE", "FR"};
    EditRows({{"Button1", "Yes", "", ""}}, [&](TDlgForm& Form) {
        // Switching on creates the object and shows it.
        Headless::Click(Form.sbDictMan);
        EXPECT_TRUE(Form.sbDictMan->Down());
        EXPECT_EQ(Script.Calls, Lines{"SetVisible(true)"});
        Script.SaveAnswer = false;
        // Switching off asks Save; the answer false keeps the object, although the button goes up.
        Headless::Click(Form.sbDictMan);
        EXPECT_FALSE(Form.sbDictMan->Down());
        EXPECT_FALSE(Form.DictServer().IsEmpty()) << "an unsaved dictionary keeps its object";
        // On again through the menu item: the same object, shown again.
        Form.Show1Click(Form.Show1);
        EXPECT_TRUE(Form.sbDictMan->Down());
        EXPECT_EQ(Script.Creations, 1);
        Script.SaveAnswer = true;
        // This time Save answers true, so switching off releases the object.
        Form.Show1Click(Form.Show1);
        EXPECT_TRUE(Form.DictServer().IsEmpty());
        EXPECT_EQ(Script.Alive, 0);
        EXPECT_EQ(Script.Calls, (Lines{"SetVisible(true)", "Save", "SetVisible(true)", "Save"}));
        // Switched on once more, and left on as the window closes.
        Headless::Click(Form.sbDictMan);
        EXPECT_EQ(Script.Creations, 2);
        Script.Calls.clear();
    });
    // The window closes without calling Save, yet still releases the object.
    EXPECT_TRUE(Script.Calls.empty()) << "closing the window does not save";
    EXPECT_EQ(Script.Alive, 0);
}

TEST_F(DictionaryClientTest, AFailingCreationReachesTheFrameworkAndLeavesTheToggleUp)
{
    // Registered, but with no program to serve the class.
    UnregisterInprocServer(DictionaryProgID);
    // The ProgID is mapped to the class ID in the registry without a server behind it, so creation
    // fails.
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Reg.OpenKey(String("\\") + DictionaryProgID + "\\CLSID", true));
    Reg.WriteString("", "{5D0C7A3E-1B2F-4C6D-8E9A-0B1C2D3E4F50}");
    EditRows({{"Button1", "Yes", "", ""}}, [&](TDlgForm& Form) {
        EXPECT_TRUE(Form.sbDictMan->Enabled());
        // Two boxes are expected, one for each failed command.
        Headless::QueueAnswer(mrOk);
        Headless::QueueAnswer(mrOk);
        Run([&] { Headless::Click(Form.sbDictMan); });
        // The failed creation leaves the toggle up and keeps no object.
        EXPECT_FALSE(Form.sbDictMan->Down());
        Run([&] { Headless::Click(Form.sbDictAddAll); });
        EXPECT_EQ(BoxTexts(), (Lines{"Class not registered.", "Class not registered."}));
        // The error reaches the framework through Run, and it is the framework's handler that
        // shows the box.
        EXPECT_EQ(Headless::Boxes().back().Type, mtError) << "the framework's error box, not the command's";
        EXPECT_TRUE(Form.DictServer().IsEmpty());
    });
}

TEST_F(DictionaryClientTest, TheControlsFollowTheGridsFocusAndAMissingServerDisablesThemForGood)
{
    struct {
        const char* Name;
        bool Registered;
    } Cases[] = {{"registered", true}, {"not registered", false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (!C.Registered)
            UnregisterInprocServer(DictionaryProgID);
        EditRows({{"Button1", "Yes", "", ""}}, [&](TDlgForm& Form) {
            EXPECT_EQ(Form.Dictionary1->Caption(), "D&ictionary");
            TSpeedButton* const Buttons[] = {Form.sbDictMan, Form.sbDictAdd, Form.sbDictAddAll, Form.sbDictFind,
                                             Form.sbDictAuto};
            TMenuItem* const Items[] = {Form.Show1, Form.Addrow1, Form.AddAll1, Form.Gettranslation1,
                                        Form.Translateall1};
            auto Expect = [&](std::vector<bool> States, const char* When) {
                SCOPED_TRACE(When);
                // The submenu's opening is what recalculates the enabling, of the buttons as well
                // as of the items.
                Form.Dictionary1->HandleOpening();
                for (std::size_t I = 0; I < States.size(); ++I) {
                    EXPECT_EQ(Buttons[I]->Enabled(), States[I]) << Buttons[I]->Name();
                    EXPECT_EQ(Items[I]->Enabled(), States[I]) << Items[I]->Name();
                }
            };
            const bool R = C.Registered;
            for (TMenuItem* Item : Items)
                if (!R) {
                    // Without a server the items are already off before the submenu ever opens.
                    EXPECT_FALSE(Item->Enabled()) << "before the submenu first opens: " << Item->Name();
                }
            Form.cbComponents->SetFocus();
            Form.Grid1->SetFocus();
            Expect({R, R, R, R, R}, "the grid has the focus");
            Form.cbComponents->SetFocus();
            // Without the grid's focus, Add row and Get translation, the two commands that work on
            // the current row or cell, are off.
            Expect({R, false, R, false, R}, "the grid has lost it");
            if (!R) {
                // Shortcuts of the items do nothing; nothing is created.
                Form.Grid1->SetFocus();
                // Ctrl+Alt+A and Ctrl+Alt+D do nothing: no box and no object.
                Headless::PressKey(Form.Grid1, 'A', {ssCtrl, ssAlt});
                Headless::PressKey(Form.Grid1, 'D', {ssCtrl, ssAlt});
                EXPECT_TRUE(Headless::Boxes().empty());
            }
        });
    }
    // Neither case ever created an object.
    EXPECT_EQ(Script.Creations, 0);
}

TEST_F(DictionaryClientTest, TheShortcutsRunTheCommands)
{
    Script.Languages = {"EN", "DE", "FR"};
    Script.Translations = {{{"EN", "DE", "YES"}, "Ja"}};
    EditRows({{"Button1", "Yes", "", ""}}, [&](TDlgForm& Form) {
        Form.Grid1->SetCol(2);
        Form.Grid1->SetRow(1);
        // Ctrl+Alt+G runs Get translation: "Yes" under EN gives "Ja" under DE.
        EXPECT_TRUE(Headless::PressKey(Form.Grid1, 'G', {ssCtrl, ssAlt}));
        EXPECT_EQ(Form.Grid1->Cells(2, 1), "Ja");
        EXPECT_TRUE(Form.sbDictMan->Down()) << "the command pressed the toggle";
        // "&Show / Hide" switches off what the command switched on.
        EXPECT_TRUE(Headless::PressKey(Form.Grid1, 'D', {ssCtrl, ssAlt}));
        EXPECT_FALSE(Form.sbDictMan->Down());
        // Switching off through the shortcut saves first, and Save's true answer releases the
        // object.
        EXPECT_EQ(Script.Calls.back(), "Save");
        EXPECT_TRUE(Form.DictServer().IsEmpty());
    });
}

TEST_F(DictionaryClientTest, TheRunTimeWindowHasTheSameClientUnderItsOwnCaption)
{
    Script.Languages = {"EN", "DE", "FR"};
    Script.Translations = {{{"EN", "DE", "YES"}, "Ja"}};
    // The hand-over is reset so that the run-time window starts from a fresh state.
    rteditor::HandOver = TGridEditorHandOver();
    bool Acted = false;
    Headless::OnModal("TfrmRTEditor", [&](TCustomForm& Window) {
        Acted = true;
        auto& Form = dynamic_cast<TDlgForm&>(Window);
        // The run-time window gives its Dictionary menu its own accelerator, while the client
        // behind it is the same.
        EXPECT_EQ(Form.Dictionary1->Caption(), "&Dictionary");
        Form.Grid1->SetCells(1, 1, "Yes");
        Form.Grid1->SetCells(2, 1, "");
        Headless::Click(Form.sbDictAuto);
        EXPECT_EQ(Form.Grid1->Cells(2, 1), "Ja");
        EXPECT_TRUE(Form.sbDictMan->Down());
        // Cancel closes the modal window, which lets ShowDesigner return.
        Headless::Click(Form.sbCancel);
    });
    rteditor::ShowDesigner(Lang, Lang->Captions(), stCaptions);
    EXPECT_TRUE(Acted);
    // The single object that Translate all created is released when the window closes.
    EXPECT_EQ(Script.Creations, 1);
}

} // namespace
