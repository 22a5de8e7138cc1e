// The expert window's project-wide commands over the example projects: the grid editors of the
// selected forms, save, load and merge through one translation file, the class change in the form
// file and the unit, the unused-identifier check and the dictionary manager.
#include "ExpertHostSupport.h"

#include "expert/ProjectCommands.h"

#include "engine/mlLngLnk.h"
#include "engine/mlLngTLV.h"

#include "editors/NewCapt.h"
#include "editors/mlLangRT.h"
#include "editors/rtimelng.h"
#include "package/CaptionsEditor.h"

#include "ide/FormDesigner.h"

#include "vcl/ComObj.h"
#include "vcl/DialogForms.h"
#include "vcl/FormData.h"
#include "vcl/FormFiles.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

namespace {

// --- The text cores ---

TEST(ClassChangeText, TheFirstObjectOfTheOldClassGetsTheNewOneAndLosesWhatItDoesNotPublish)
{
    // Each case runs ChangeClassInForm on a text definition. Only the first object whose class is
    // exactly Old is renamed, whether it is written with object or inherited; a dispatcher before
    // it is skipped. If none is found the call gives null and the text stays. Properties the old
    // class publishes and the new one does not are removed and named in Removed, in file order.
    // Unknown, Left and Top stay, as does Captions.Strings.
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Old;
        const char* New;
        const char* Expected; // null: no object fits, the definition stays
        const char* Removed;  // joined by ","
    };
    const TCase Cases[] = {
        {"an object", "object Form1: TForm1\r\n  object mlLang1: TmlLang\r\n  end\r\nend\r\n", "TmlLang", "TmlLangRT",
         "object Form1: TForm1\r\n  object mlLang1: TmlLangRT\r\n  end\r\nend\r\n", ""},
        {"an inherited object", "inherited Form2: TForm2\r\n  inherited mlLang1: TmlLangRTSE\r\n  end\r\nend\r\n",
         "TmlLangRTSE", "TmlLangTLV", "inherited Form2: TForm2\r\n  inherited mlLang1: TmlLangTLV\r\n  end\r\nend\r\n", ""},
        {"a dispatcher before the component",
         "object F: TF\r\n  object D1: TmlLangDispatcher\r\n  end\r\n  object L1: TmlLang\r\n  end\r\nend\r\n", "TmlLang",
         "TmlLangLinked",
         "object F: TF\r\n  object D1: TmlLangDispatcher\r\n  end\r\n  object L1: TmlLangLinked\r\n  end\r\nend\r\n", ""},
        {"only the first of two", "object F: TF\r\n  object A: TmlLang\r\n  end\r\n  object B: TmlLang\r\n  end\r\nend\r\n",
         "TmlLang", "TmlLangRT",
         "object F: TF\r\n  object A: TmlLangRT\r\n  end\r\n  object B: TmlLang\r\n  end\r\nend\r\n", ""},
        {"no such component", "object F: TF\r\n  object D1: TmlLangDispatcher\r\n  end\r\nend\r\n", "TmlLang", "TmlLangRT",
         nullptr, ""},
        {"properties the new class does not publish",
         "object F: TF\r\n  object L: TmlLangRT\r\n    Captions.Strings = (\r\n      'F'#9'Main')\r\n    LoadOnCreate = True\r\n"
         "    StorageFile = 'Orders.ltf'\r\n    StorageDelimiter = ';'\r\n    Unknown = 1\r\n    Left = 8\r\n    Top = 8\r\n"
         "  end\r\nend\r\n",
         "TmlLangRT", "TmlLang",
         "object F: TF\r\n  object L: TmlLang\r\n    Captions.Strings = (\r\n      'F'#9'Main')\r\n    Unknown = 1\r\n"
         "    Left = 8\r\n    Top = 8\r\n  end\r\nend\r\n",
         "LoadOnCreate,StorageFile,StorageDelimiter"},
        {"a property both classes publish", "object L: TmlLangRTSE\r\n  LoadOnCreate = True\r\n  LTFFile = 'a.ltf'\r\nend\r\n",
         "TmlLangRTSE", "TmlLangRT", "object L: TmlLangRT\r\n  LoadOnCreate = True\r\nend\r\n", "LTFFile"},
    };
    // The derived classes are registered before any case runs, since the change reads their
    // published properties by class name.
    RegisterClasses({TmlLangRT::StaticClass(), TmlLangRTSE::StaticClass(), TmlLangLinked::StaticClass(),
                     TmlLangTLV::StaticClass()});
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TFormObject Root = ReadTextForm(Case.Text);
        std::vector<String> Removed;
        // Only the nullness of the result is compared. The written text must equal Expected, or
        // the untouched input when no object fits.
        EXPECT_EQ(ChangeClassInForm(Root, Case.Old, Case.New, Removed) != nullptr, Case.Expected != nullptr);
        EXPECT_EQ(WriteTextForm(Root), Case.Expected ? Case.Expected : Case.Text);
        String Names;
        for (const String& Name : Removed)
            Names += (Names.empty() ? "" : ",") + Name;
        EXPECT_EQ(Names, Case.Removed);
    }
}

TEST(ClassChangeText, TheUnitLineNamesTheOldClassAsAWholeWord)
{
    // The unit change renames the first whole-word TmlLang, whether a ';' or the end of the text
    // follows it. TmlLangDispatcher and TmlLang_Old are longer identifiers and do not match. Of
    // mlLang1 and mlLang2 only mlLang1 changes. A C++ body without the declaration gives false and
    // stays as it was.
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Expected; // null: no line fits
    };
    const TCase Cases[] = {
        {"the field", "type\r\n  TForm1 = class(TForm)\r\n    mlLang1: TmlLang;\r\n", "type\r\n  TForm1 = class(TForm)\r\n    mlLang1: TmlLangRT;\r\n"},
        {"the dispatcher's field before it",
         "    mlLangDispatcher1: TmlLangDispatcher;\n    mlLang1: TmlLang;\n    mlLang2: TmlLang;\n",
         "    mlLangDispatcher1: TmlLangDispatcher;\n    mlLang1: TmlLangRT;\n    mlLang2: TmlLang;\n"},
        {"at the end of the text", "  x: TmlLang", "  x: TmlLangRT"},
        {"a longer class only", "  d: TmlLangDispatcher;\n  e: TmlLang_Old;\n", nullptr},
        {"a C++ unit declares it in its header", "void __fastcall TForm1::F(TObject *Sender)\n{\n}\n", nullptr},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        String Text = Case.Text;
        EXPECT_EQ(ChangeClassInUnitText(Text, "TmlLang", "TmlLangRT"), Case.Expected != nullptr);
        EXPECT_EQ(Text, Case.Expected ? Case.Expected : Case.Text);
    }
}

TEST(UnusedIdentifiers, ALookUpCountsUpToItsClosingDelimiter)
{
    // Store lines are tab-delimited: identifier, then one text per language.
    TStringList Store;
    for (const char* Line : {"IDS_1\tone\teins\t", "IDS_2\ttwo\tzwei\t", "IDS_3\tthree\tdrei\t", "IDS_10\tten\tzehn\t"})
        Store.Add(Line);
    struct TCase {
        const char* Name;
        const char* Pattern;
        const char* Unit;
        const char* Unused; // the identifiers listed, joined by ","
    };
    // The pattern is cut after the identifier's closing quote. So GetText("IDS_10" ) with a space,
    // and calls followed by a comment, still count as uses of that identifier. IDS_1 does not
    // match 'IDS_10'. The Pascal pattern also finds uses inside a { } comment, but not a
    // double-quoted call.
    const TCase Cases[] = {
        {"the scanner's calls with their comments", "GetText(\"%s\")",
         "a = mlLang1->GetText(\"IDS_1\" /* one */);\nb = mlLang1->GetText(\"IDS_2\" /* two */);\n", "IDS_3,IDS_10"},
        {"hand-written C++ calls", "GetText(\"%s\")", "a = mlLang1->GetText(\"IDS_3\");\nb = GetText(\"IDS_10\" );\n",
         "IDS_1,IDS_2"},
        {"hand-written Pascal calls", "GetText('%s')",
         "a := mlLang1.GetText('IDS_1');\n{ GetText('IDS_2') in a comment }\nc := GetText(\"IDS_3\");\n",
         "IDS_3,IDS_10"},
        {"IDS_1 is not IDS_10", "GetText('%s')", "a := GetText('IDS_10');\n", "IDS_1,IDS_2,IDS_3"},
        {"all used", "GetText('%s')", "GetText('IDS_1') GetText('IDS_2')\nGetText('IDS_3') GetText('IDS_10')\n", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        String Listed;
        for (const TUnusedIdentifier& Row : FindUnusedIdentifiers(Store, '\t', 2, Case.Unit, Case.Pattern))
            Listed += (Listed.empty() ? "" : ",") + Row.Identifier;
        EXPECT_EQ(Listed, Case.Unused);
    }
    // With an empty unit all four identifiers are unused and listed in store order, so Rows[1] is
    // IDS_2 with its two texts.
    const auto Rows = FindUnusedIdentifiers(Store, '\t', 2, "", "GetText('%s')");
    ASSERT_EQ(Rows.size(), 4u);
    EXPECT_EQ(Rows[1].Texts, (std::vector<String>{"two", "zwei"}));
}

// --- In the host's windows ---

struct ProjectCommandsTest : ExpertHostTest {
    // The component editor registration sits in a static local's initializer, so it runs once per
    // process although SetUp runs for every test.
    void SetUp() override
    {
        ExpertHostTest::SetUp();
        RegisterClasses({TmlLangLinked::StaticClass(), TmlLangTLV::StaticClass()});
        static const bool Registered = [] {
            RegisterComponentEditor(TmlCustomLang::StaticClass(), ComponentEditorClass<TCaptionsEditor>);
            return true;
        }();
        (void)Registered;
    }
    void Open(TIdeEdition Edition = TIdeEdition::Delphi3)
    {
        Start(Edition);
        MakeExpert(Edition);
        Expert->RunItemClick(nullptr);
        ASSERT_NE(frmmlLang, nullptr);
    }
    // Every unit but the project source closed, and the list built anew.
    void CloseUnits()
    {
        for (TIdeModule* Module : Host->Environment().Modules())
            if (!Module->IsProjectSource())
                Host->Environment().CloseModule(*Module);
        // The list is rebuilt after closing, so its rows describe the files and not the closed
        // designers.
        Expert->RunItemClick(nullptr);
    }
    // FindModule gives null for a unit that is not open; IsOpen rests on that.
    TIdeModule* ModuleOf(const String& UnitName) const { return Host->Environment().FindModule(Folder + Unit(UnitName)); }
    bool IsOpen(const String& UnitName) const { return ModuleOf(UnitName) != nullptr; }
    // Gives the row's form a language component of Class with a few stores filled, saved to disk.
    TmlCustomLang* GiveComponent(const String& FormName, const String& Class = "TmlLang")
    {
        // The default class is set first because InsertTmlLang inserts the expert's default
        // component; that is how Class reaches the form.
        Expert->SetDefaultComp(Class);
        frmmlLang->InsertTmlLang(Row(FormName));
        TmlCustomLang* Lang = frmmlLang->GetmlLang(FormName);
        EXPECT_NE(Lang, nullptr) << FormName;
        return Lang;
    }
    void SaveAll()
    {
        // Each open module's unit file is written through the tool services, putting the
        // components just given onto disk.
        for (TIdeModule* Module : Host->Environment().Modules())
            ToolServices->SaveFile(Module->UnitFile());
    }
    void Select(std::initializer_list<const char*> FormNames)
    {
        // The earlier selection is cleared first, so the rows named here are exactly the selected
        // set.
        frmmlLang->lvFormNames->ClearSelection();
        for (const char* Name : FormNames)
            Row(Name)->SetSelected(true);
    }
    TMenuItem* Item(const String& Name) const { return dynamic_cast<TMenuItem*>(frmmlLang->FindComponent(Name)); }
    // Answers the next file dialog with File and the delimiter box with Delimiter (null: cancel).
    static void AnswerFile(const char* DialogClass, const String& File)
    {
        // The handler fills the file name edit and presses OK on whichever dialog class is named,
        // save or open.
        Headless::OnModal(DialogClass, [File](TCustomForm& F) {
            auto& Dialog = dynamic_cast<TOpenDialogForm&>(F);
            Dialog.FileNameEdit->SetText(File);
            Headless::Click(Dialog.OkButton);
        });
    }
    static void AnswerDelimiter(const char* Delimiter)
    {
        // A null Delimiter presses Cancel, while an empty string presses OK with an empty edit.
        // The two cases differ here, though both save nothing.
        Headless::OnModal("TInputQueryForm", [Delimiter](TCustomForm& F) {
            auto& Box = dynamic_cast<TInputQueryForm&>(F);
            EXPECT_EQ(Box.Caption(), "Saving to file");
            EXPECT_EQ(Box.Prompt->Caption(), "Input delimeter (will be used first char):");
            Box.Edit->SetText(Delimiter ? Delimiter : "");
            Headless::Click(Delimiter ? Box.OkButton : Box.CancelButton);
        });
    }
    void SaveThrough(const char* ItemName, const String& File, const char* Delimiter = ";")
    {
        AnswerFile("TSaveDialogForm", File);
        // The Yes is queued only when the file exists, for the box that asks before an existing
        // file is overwritten.
        if (FileExists(File))
            Headless::QueueAnswer(mrYes);
        AnswerDelimiter(Delimiter);
        // Both answers are set up before the click, because the dialogs run modally inside it.
        Item(ItemName)->Click();
    }
    void LoadThrough(const char* ItemName, const String& File)
    {
        AnswerFile("TOpenDialogForm", File);
        Item(ItemName)->Click();
    }
    String Texts() const
    {
        // Every box shown so far is joined with "|" after each, so a test compares the whole
        // sequence; the result is empty when no box appeared.
        String Text;
        for (const auto& Box : Headless::Boxes())
            Text += Box.Text + "|";
        return Text;
    }
};

// Two forms get components of different classes. sbCaptions opens one editor per selected row, in
// list order, for the Captions store. Each edited form's module must end up modified while Data's
// stays untouched, and the expert holds no designer afterwards.
TEST_F(ProjectCommandsTest, TranslateOpensEachSelectedFormsEditorAndMarksItsOwnDesigner)
{
    Open();
    GiveComponent("frmMain", "TmlLang");
    GiveComponent("frmCustomer", "TmlLangTLV");
    SaveAll();
    Select({"frmMain", "frmCustomer"});
    std::vector<String> Edited;
    // The handler receives true and has to answer every editor opened below, 22 in the All run
    // alone.
    Headless::OnModal(
        "TDlgForm",
        [&](TCustomForm& F) {
            // The edited component's owner names the form, and ACaption names the store being
            // edited.
            Edited.push_back(NewCapt::Comp->Owner()->Name() + " " + NewCapt::ACaption);
            Headless::Click(static_cast<TDlgForm&>(F).sbOK);
        },
        true);
    frmmlLang->sbCaptions->Click();
    EXPECT_EQ(Edited, (std::vector<String>{"frmMain Captions", "frmCustomer Captions"}));
    EXPECT_TRUE(ModuleOf("Main")->FormModified());
    EXPECT_TRUE(ModuleOf("Customer")->FormModified());
    EXPECT_FALSE(ModuleOf("Data") && ModuleOf("Data")->FormModified());
    EXPECT_EQ(Expert->Designer(), nullptr);

    // All: the stores outer, the rows inner; the Tag is back afterwards.
    Edited.clear();
    frmmlLang->All1->Click();
    // 22 editors over two selected rows means 11 stores. The order Main Captions, Customer
    // Captions, Main Hints, and so on, shows the stores outer and the rows inner, with Collections
    // last. The All item's Tag reads 111 again afterwards.
    ASSERT_EQ(Edited.size(), 22u);
    EXPECT_EQ(Edited[0], "frmMain Captions");
    EXPECT_EQ(Edited[1], "frmCustomer Captions");
    EXPECT_EQ(Edited[2], "frmMain Hints");
    EXPECT_EQ(Edited[21], "frmCustomer Collections");
    EXPECT_EQ(frmmlLang->All1->Tag(), 111);

    // The list itself: Enter and a double click open the captions of the selected row.
    Select({"frmCustomer"});
    Edited.clear();
    // Enter and a double click each open one captions editor for the selected row.
    Headless::PressKey(frmmlLang->lvFormNames, VK_RETURN);
    Headless::DblClick(frmmlLang->lvFormNames);
    EXPECT_EQ(Edited, (std::vector<String>{"frmCustomer Captions", "frmCustomer Captions"}));
}

TEST_F(ProjectCommandsTest, TranslateWithoutADesignerOrAComponentSaysSoOrEndsTheRun)
{
    Open();
    GiveComponent("frmMain");
    // The row's file no longer names the open unit: the form has no designer to report to.
    Row("frmMain")->SubItems()->Put(1, Folder + "Gone.pas");
    Select({"frmMain"});
    Headless::QueueAnswer(mrOk);
    Item("Hints2")->Click();
    EXPECT_EQ(Texts(), "Nil designer|");

    // A row whose form cannot get a component ends "All" at once, Tag put back.
    Row("frmMain")->SubItems()->Put(1, Folder + "Gone.pas");
    // The count "0" makes All try to give the form a component first. The box count staying at 1,
    // the earlier one, shows All ended without another box and without editors.
    Row("frmMain")->SubItems()->Put(2, "0");
    frmmlLang->All1->Click();
    EXPECT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(frmmlLang->All1->Tag(), 111);
}

TEST_F(ProjectCommandsTest, SaveAllAndLoadAllGoThroughClosedUnitsAndLeaveThemClosed)
{
    Open();
    // Two forms get a line each, with distinct translations that can be searched for in the saved
    // file and the form files.
    GiveComponent("frmMain")->Strings()->Add("IDS_1\tOrders\tBestellungen");
    GiveComponent("dmOrders")->Strings()->Add("IDS_1\tReady\tBereit");
    SaveAll();
    CloseUnits();
    // A row whose unit is gone (before the others) is skipped and the run goes on.
    TListItem* Gone = frmmlLang->lvFormNames->Items()->Insert(0);
    Gone->SetCaption("frmGone");
    // The inserted row claims a component (count 2, TmlLang), so only its missing unit can make
    // the run pass over it.
    for (const char* Column : {"Gone", "", "2", "TmlLang"})
        Gone->SubItems()->Add(Column);
    Gone->SubItems()->Put(1, Folder + "Gone.pas");
    const String File = Folder + "All.ltf";
    SaveThrough("Savealltofile1", File);
    EXPECT_FALSE(IsOpen("Main"));
    EXPECT_FALSE(IsOpen("Customer"));
    EXPECT_FALSE(IsOpen("Data"));
    // Saving must leave all three units closed, and the file must hold both forms' translations.
    const String Saved = ReadFileBytes(File);
    EXPECT_NE(Saved.find("Bestellungen"), String::npos);
    EXPECT_NE(Saved.find("Bereit"), String::npos);

    // Edited outside, loaded back into every form; the closed units are saved and closed again,
    // the form without a component is left alone.
    WriteFileAtomically(File, StringReplace(StringReplace(Saved, "Bestellungen", "Auftraege", {}), "Bereit", "Fertig", {}));
    // Customer has no component, so its form file must come through the load byte for byte.
    const String CustomerForm = ReadFileBytes(Folder + "Customer.dfm");
    LoadThrough("Loadallfromfile1", File);
    EXPECT_FALSE(IsOpen("Main"));
    EXPECT_FALSE(IsOpen("Customer"));
    EXPECT_FALSE(IsOpen("Data"));
    EXPECT_EQ(ReadFileBytes(Folder + "Customer.dfm"), CustomerForm);
    // ObjectResourceToText turns the written form file back into text so that the loaded
    // translation can be searched for.
    EXPECT_NE(ObjectResourceToText(ReadFileBytes(Folder + "Main.dfm")).find("Auftraege"), String::npos);
    EXPECT_NE(ObjectResourceToText(ReadFileBytes(Folder + "Data.dfm")).find("Fertig"), String::npos);
    // No box may appear; on failure the boxes' texts are printed.
    EXPECT_TRUE(Headless::Boxes().empty()) << Texts();
}

TEST_F(ProjectCommandsTest, LoadingAFileThatHoldsNothingOfAFormLeavesThatFormAndItsFiles)
{
    Open();
    GiveComponent("frmMain")->Strings()->Add("IDS_1\tOrders\tBestellungen");
    GiveComponent("frmCustomer")->Strings()->Add("IDS_1\tName\tName");
    SaveAll();
    // A file saved for one form, edited outside, loaded into the project of two.
    const String File = Folder + "Main.ltf";
    Select({"frmMain"});
    SaveThrough("Saveselectedtofile1", File);
    WriteFileAtomically(File, StringReplace(ReadFileBytes(File), "Bestellungen", "Auftraege", {}));
    CloseUnits();
    const String CustomerForm = ReadFileBytes(Folder + "Customer.dfm");
    const String CustomerUnit = ReadFileBytes(Folder + "Customer.pas");
    Headless::QueueAnswer(mrOk);
    // Loading it into the whole project changes only Main. One box must list frmCustomer as left
    // alone, and both of Customer's files must keep their bytes.
    LoadThrough("Loadallfromfile1", File);
    EXPECT_EQ(ReadFileBytes(Folder + "Customer.dfm"), CustomerForm);
    EXPECT_EQ(ReadFileBytes(Folder + "Customer.pas"), CustomerUnit);
    EXPECT_NE(ObjectResourceToText(ReadFileBytes(Folder + "Main.dfm")).find("Auftraege"), String::npos);
    EXPECT_FALSE(IsOpen("Main"));
    EXPECT_FALSE(IsOpen("Customer"));
    EXPECT_EQ(Texts(), "Main.ltf holds nothing of these forms; they were left as they were:\r\nfrmCustomer|");

    // Load selected into the open form: its store stays and its designer hears of no change.
    ToolServices->OpenFile(Folder + "Customer.pas");
    Select({"frmCustomer"});
    Headless::QueueAnswer(mrOk);
    LoadThrough("Loadselectedfromfile1", File);
    // The store keeps its one line; CommaText quotes that line because it holds tabs.
    EXPECT_EQ(frmmlLang->GetmlLang("frmCustomer")->Strings()->CommaText(), "\"IDS_1\tName\tName\"");
    EXPECT_FALSE(ModuleOf("Customer")->FormModified());
    // The second load adds one more box to the first, so two are expected in all.
    EXPECT_EQ(Headless::Boxes().size(), 2u) << Texts();
}

TEST_F(ProjectCommandsTest, LoadAndMergeSelectedChangeTheOpenForms)
{
    Open();
    GiveComponent("frmMain")->Strings()->Add("IDS_1\tOrders\tBestellungen");
    GiveComponent("frmCustomer")->Strings()->Add("IDS_1\tName\tName");
    SaveAll();
    const String File = Folder + "Two.ltf";
    // Both rows are saved to one file, their stores are emptied and saved, and the load then has
    // to put each form's own lines back.
    Select({"frmMain", "frmCustomer"});
    SaveThrough("Saveselectedtofile1", File);
    frmmlLang->GetmlLang("frmMain")->Strings()->Clear();
    frmmlLang->GetmlLang("frmCustomer")->Strings()->Clear();
    SaveAll();

    LoadThrough("Loadselectedfromfile1", File);
    EXPECT_EQ(frmmlLang->GetmlLang("frmMain")->Strings()->CommaText(), "\"IDS_1\tOrders\tBestellungen\"");
    EXPECT_EQ(frmmlLang->GetmlLang("frmCustomer")->Strings()->CommaText(), "\"IDS_1\tName\tName\"");
    EXPECT_TRUE(ModuleOf("Main")->FormModified());
    EXPECT_TRUE(ModuleOf("Customer")->FormModified());

    // Merge selected on one row adds the file's lines to what the store holds.
    frmmlLang->GetmlLang("frmMain")->Strings()->Clear();
    frmmlLang->GetmlLang("frmMain")->Strings()->Add("IDS_2\tTitle\tTitel");
    Select({"frmMain"});
    LoadThrough("Mergeselectedfromfile1", File);
    EXPECT_EQ(frmmlLang->GetmlLang("frmMain")->Strings()->Count(), 2);
}

TEST_F(ProjectCommandsTest, SaveRefusalsAndFailures)
{
    Open();
    const String File = Folder + "None.ltf";
    // Nothing translated yet: the error box, no dialog.
    Headless::QueueAnswer(mrOk);
    Item("Savealltofile1")->Click();
    Select({"frmMain"});
    Headless::QueueAnswer(mrOk);
    Item("Loadselectedfromfile1")->Click();
    EXPECT_EQ(Texts(), "Project or file is not translated!|Project or file is not translated!|");
    EXPECT_EQ(Headless::Boxes()[0].Type, mtError);

    GiveComponent("frmMain");
    // An empty delimiter saves nothing and says nothing; so does a cancelled one.
    SaveThrough("Savealltofile1", File, "");
    SaveThrough("Savealltofile1", File, nullptr);
    EXPECT_FALSE(FileExists(File));
    EXPECT_EQ(Headless::Boxes().size(), 2u);

    // A file that cannot be written (a name longer than the system takes) is reported.
    const String Unwritable = Folder + String(300, 'x') + ".ltf";
    Headless::QueueAnswer(mrOk);
    SaveThrough("Savealltofile1", Unwritable);
    ASSERT_EQ(Headless::Boxes().size(), 3u);
    // Only the start of the message is fixed; the cause after "frmMain: " is not compared.
    EXPECT_EQ(Headless::Boxes()[2].Text.rfind("Not saved to " + Unwritable + ":\r\nfrmMain: ", 0), 0u) << Texts();

    // Save selected over two rows: the one without a component gets one first; a row whose unit
    // cannot be opened ends the rows after it.
    Select({"frmMain", "frmCustomer"});
    // Customer had no component, and after this save its row reads count 2 with TmlLang.
    SaveThrough("Saveselectedtofile1", File);
    EXPECT_EQ(Columns(Row("frmCustomer")), "Customer|" + Folder + "Customer.pas|2|TmlLang");
    EXPECT_TRUE(FileExists(File));
    Row("frmMain")->SubItems()->Put(1, Folder + "Gone.pas");
    Row("frmMain")->SubItems()->Put(2, "0");
    Select({"frmMain", "dmOrders"});
    SaveThrough("Saveselectedtofile1", File);
    EXPECT_EQ(Row("dmOrders")->SubItems()->Strings(2), "0") << "the row after the failing one";
}

// The class change, on the first selected row.
struct ClassChangeTest : ProjectCommandsTest {
    // Prepare gives Customer a component, saves it, and optionally closes every unit. It then
    // selects the row and records the form definition as text and the unit's bytes, for later
    // comparison.
    void Prepare(bool KeepOpen)
    {
        Open();
        GiveComponent("frmCustomer");
        SaveAll();
        if (!KeepOpen)
            CloseUnits();
        Select({"frmCustomer"});
        FormBefore = ObjectResourceToText(ReadFileBytes(Folder + "Customer.dfm"));
        UnitBefore = ReadFileBytes(Folder + "Customer.pas");
    }
    // Submenu indices follow the class list: 0 TmlLang, 2 TmlLangRT, 3 TmlLangLinked.
    void ChangeTo(Integer Index) { frmmlLang->ChangeTmlLangtype1->Items(Index)->Click(); }
    // A fresh start for the next case of a table.
    void Restart()
    {
        // Expert goes before host, then the folder, the recorded errors and the headless state, so
        // the next Prepare starts from nothing.
        ReleaseExpert();
        Host.reset();
        RemoveFolder(Folder);
        Folder.clear();
        Errors.clear();
        Headless::Reset();
    }
    // The lines of After that differ from Before's, as "before => after"; both must have as many.
    static std::vector<String> ChangedLines(const String& Before, const String& After)
    {
        std::unique_ptr<TStringList, TFreeDeleter> A(new TStringList), B(new TStringList);
        A->SetText(Before);
        B->SetText(After);
        std::vector<String> Changed;
        // When the line counts differ, a single "line count a => b" entry is returned, so the
        // comparison fails readably. Otherwise "a\nb" against "a\nc" gives {"b => c"}, with
        // indentation trimmed.
        if (A->Count() != B->Count())
            return {"line count " + IntToStr(A->Count()) + " => " + IntToStr(B->Count())};
        for (Integer I = 0; I < A->Count(); ++I)
            if (A->Strings(I) != B->Strings(I))
                Changed.push_back(Trim(A->Strings(I)) + " => " + Trim(B->Strings(I)));
        return Changed;
    }
    String FormBefore, UnitBefore;
};

// A closed unit must change in exactly one line of each file and have its row's type updated. It
// stays closed, and no box appears.
TEST_F(ClassChangeTest, AClosedUnitGetsExactlyOneLineChangedInItsFormFileAndItsUnit)
{
    Prepare(false);
    ChangeTo(2);
    EXPECT_EQ(ChangedLines(FormBefore, ObjectResourceToText(ReadFileBytes(Folder + "Customer.dfm"))),
              (std::vector<String>{"object mlLang1: TmlLang => object mlLang1: TmlLangRT"}));
    EXPECT_EQ(ChangedLines(UnitBefore, ReadFileBytes(Folder + "Customer.pas")),
              (std::vector<String>{"mlLang1: TmlLang; => mlLang1: TmlLangRT;"}));
    EXPECT_EQ(Columns(Row("frmCustomer")), "Customer|" + Folder + "Customer.pas|2|TmlLangRT");
    EXPECT_FALSE(IsOpen("Customer"));
    EXPECT_TRUE(Headless::Boxes().empty()) << Texts();
}

// The open unit is closed for the change and then opened again. Its component is now a
// TmlLangLinked, and one box names the two removed properties.
TEST_F(ClassChangeTest, AnOpenUnitIsClosedForItAndOpenedAgain)
{
    Prepare(true);
    // The linked class takes its dialog texts and locales from a common container.
    Headless::QueueAnswer(mrOk);
    ChangeTo(3);
    EXPECT_EQ(Texts(), "TmlLangLinked does not publish these properties of mlLang1; they were removed from "
                       "Customer.dfm:\r\nDlgsCaptions.Strings\r\nLocales.Strings|");
    ASSERT_TRUE(IsOpen("Customer"));
    EXPECT_EQ(Columns(Row("frmCustomer")), "Customer|" + Folder + "Customer.pas|2|TmlLangLinked");
    EXPECT_NE(dynamic_cast<TmlLangLinked*>(frmmlLang->GetmlLang("frmCustomer")), nullptr);
}

TEST_F(ClassChangeTest, WhatCannotBeChangedLeavesBothFilesAndTheRow)
{
    struct TCase {
        const char* Name;
        std::function<void(ClassChangeTest&)> Spoil;
        const char* Box; // the start of the message shown
    };
    // Refusing every close makes the change abort, which its message says. The second case gives
    // the row a type that is not in the file, so no line matches.
    const TCase Cases[] = {
        {"the file will not close",
         [](ClassChangeTest& T) { T.Host->Environment().OnCloseQuery = [](const String&) { return false; }; },
         "For changing component type file should be closed!\r\nAction aborted."},
        {"no line of the row's class",
         [](ClassChangeTest& T) { T.Row("frmCustomer")->SubItems()->Put(3, "TmlLangTLV"); },
         "No component of class TmlLangTLV in Customer.dfm: nothing was changed."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Prepare(true);
        Case.Spoil(*this);
        const String FormFile = ReadFileBytes(Folder + "Customer.dfm");
        // The type is read after Spoil, so the second case expects the row to keep TmlLangTLV.
        const String Type = Row("frmCustomer")->SubItems()->Strings(3);
        Headless::QueueAnswer(mrOk);
        ChangeTo(2);
        ASSERT_EQ(Headless::Boxes().size(), 1u);
        // Both failures must show exactly one box, leave both files and the row as they were, and
        // leave the unit open.
        EXPECT_EQ(Headless::Boxes()[0].Text.rfind(Case.Box, 0), 0u) << Headless::Boxes()[0].Text;
        EXPECT_EQ(ReadFileBytes(Folder + "Customer.dfm"), FormFile);
        EXPECT_EQ(ReadFileBytes(Folder + "Customer.pas"), UnitBefore);
        EXPECT_EQ(Row("frmCustomer")->SubItems()->Strings(3), Type);
        EXPECT_TRUE(IsOpen("Customer")) << "reopened";
        // The close hook is cleared before Restart, so that the next Prepare can close units
        // again.
        Host->Environment().OnCloseQuery = nullptr;
        Restart();
    }
}

TEST_F(ClassChangeTest, PropertiesTheNewClassDoesNotPublishLeaveTheFormFileInEitherFormat)
{
    // The same change is run once on a binary form file and once on the same definition written
    // back as text.
    for (const bool Text : {false, true}) {
        SCOPED_TRACE(Text ? "text form file" : "binary form file");
        Open();
        auto* Lang = dynamic_cast<TmlLangRT*>(GiveComponent("frmCustomer", "TmlLangRT"));
        ASSERT_NE(Lang, nullptr);
        Lang->SetStorageFile("Orders.ltf");
        const String Name = Lang->Name();
        SaveAll();
        CloseUnits();
        Select({"frmCustomer"});
        const String FormFile = Folder + "Customer.dfm";
        const String Before = ObjectResourceToText(ReadFileBytes(FormFile));
        if (Text)
            WriteFileAtomically(FormFile, Before);
        const String UnitBefore = ReadFileBytes(Folder + "Customer.pas");
        // The expected text removes the StorageFile line, from its start to and including its
        // '\n', since find('\n') + 1 - Storage is that line's length with its "\r\n". The
        // component's header then gets the new class name.
        const std::size_t Storage = Before.find("    StorageFile = 'Orders.ltf'\r\n");
        ASSERT_NE(Storage, String::npos) << Before;
        String Expected = Before;
        Expected.erase(Storage, Before.find('\n', Storage) + 1 - Storage);
        Expected = StringReplace(Expected, "object " + Name + ": TmlLangRT\r\n", "object " + Name + ": TmlLang\r\n", {});

        Headless::QueueAnswer(mrOk);
        ChangeTo(0);
        const String After = ReadFileBytes(FormFile);
        // The form file must be written back in the format it was read in.
        EXPECT_EQ(TestFormFormat(After), Text ? sofText : sofBinary);
        EXPECT_EQ(Text ? After : ObjectResourceToText(After), Expected);
        EXPECT_EQ(ChangedLines(UnitBefore, ReadFileBytes(Folder + "Customer.pas")),
                  (std::vector<String>{Name + ": TmlLangRT; => " + Name + ": TmlLang;"}));
        EXPECT_EQ(Texts(), "TmlLang does not publish these properties of " + Name + "; they were removed from " +
                               "Customer.dfm:\r\nStorageFile|");
        // The form opens with its component of the new class.
        ASSERT_TRUE(ToolServices->OpenFile(Folder + "Customer.pas"));
        EXPECT_EQ(frmmlLang->GetmlLang("frmCustomer")->ClassName(), "TmlLang");
        // Errors.front() sits in the failure message, which is built only when Errors is not
        // empty.
        EXPECT_TRUE(Errors.empty()) << Errors.front();
        Restart();
    }
}

TEST_F(ProjectCommandsTest, UnusedIdentifiersAreListedInTheirWindow)
{
    // The C++ edition is used here, so the unit text matched against is C++.
    Open(TIdeEdition::CBuilder3);
    TmlCustomLang* Lang = GiveComponent("frmMain");
    Lang->LangNames()->SetCommaText("ENGLISH,GERMAN");
    // Both lines are joined with the component's own delimiter, LangDelim, converted to a char.
    Lang->Strings()->Add(String("IDS_1") + char(Lang->LangDelim()) + "Ready" + char(Lang->LangDelim()) + "Bereit");
    Lang->Strings()->Add(String("IDS_2") + char(Lang->LangDelim()) + "Busy" + char(Lang->LangDelim()) + "Belegt");
    TIdeModule* Main = ModuleOf("Main");
    // The appended comment line holds a use of IDS_1, so only IDS_2 is left unused.
    Main->Unit().SetText(Main->Unit().Text() + "// mlLang1->GetText(\"IDS_1\" /* Ready */)\r\n");
    Select({"frmMain"});
    Item("CheckunusedIDs1")->Click();
    TForm* Window = frmmlLang->UnusedIDsForm;
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->Visible());
    EXPECT_EQ(Window->Caption(), "Unused string identifiers");
    // The list view is expected to be the window's first owned component. It has the identifier
    // column plus one column per language name.
    auto* List = dynamic_cast<TListView*>(Window->Components(0));
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->Columns()->Count(), 3);
    EXPECT_EQ(List->Column(1)->Caption(), "ENGLISH");
    ASSERT_EQ(List->Items()->Count(), 1);
    EXPECT_EQ(List->Items()->Item(0)->Caption(), "IDS_2");
    EXPECT_EQ(List->Items()->Item(0)->SubItems()->CommaText(), "Busy,Belegt");

    // All used: the box, and the window of the check before is gone.
    Main->Unit().SetText(Main->Unit().Text() + "// GetText(\"IDS_2\")\r\n");
    Headless::QueueAnswer(mrOk);
    Item("CheckunusedIDs1")->Click();
    EXPECT_EQ(Texts(), "All IDs on form frmMain are used.|");
    ASSERT_NE(frmmlLang->UnusedIDsForm, nullptr);
    EXPECT_FALSE(frmmlLang->UnusedIDsForm->Visible());
    Integer Windows = 0;
    // This counts forms among the window's owned components. Exactly one means the earlier check's
    // window was freed when the new one was made.
    for (Integer I = 0; I < frmmlLang->ComponentCount(); ++I)
        Windows += dynamic_cast<TForm*>(frmmlLang->Components(I)) != nullptr;
    EXPECT_EQ(Windows, 1) << "the window of the check before is freed";

    // A form without a component.
    Select({"frmMain", "frmCustomer"});
    // Two OKs are queued because two forms are checked. The last box names the form without a
    // component.
    Headless::QueueAnswer(mrOk);
    Headless::QueueAnswer(mrOk);
    Item("CheckunusedIDs1")->Click();
    EXPECT_EQ(Headless::Boxes().back().Text, "Form frmCustomer is not translated!");
}

// A dictionary manager that records its Save calls and answers what the test says.
struct TFakeDictionary : TAutoObject {
    TFakeDictionary();
    ~TFakeDictionary() override { --Alive; }
    bool Save()
    {
        ++Saves;
        return SaveAnswer;
    }
    static inline Integer Alive = 0, Made = 0, Saves = 0;
    static inline bool SaveAnswer = true;
};

const TAutoClass& FakeDictionaryClass()
{
    // The class description is built once in a static local, and both the constructor and the
    // factory use that same one.
    static const TAutoClass Class = TAutoClass("lexdesk.TmlLangLexDesk").Method("Save", 1, &TFakeDictionary::Save);
    return Class;
}

TFakeDictionary::TFakeDictionary() : TAutoObject(FakeDictionaryClass())
{
    ++Alive;
    ++Made;
}

TEST_F(ProjectCommandsTest, TheDictionaryItemStartsAndEndsTheDictionaryObject)
{
    RegisterInprocServer(TAutoObjectFactory::Of<TFakeDictionary>(FakeDictionaryClass()));
    // The counters are static, so they are reset here before the run.
    TFakeDictionary::Alive = TFakeDictionary::Made = TFakeDictionary::Saves = 0;
    Open();
    TMenuItem* Dict = frmmlLang->DictionaryManager1;
    ASSERT_TRUE(Dict->Enabled());
    Dict->Click();
    EXPECT_TRUE(Dict->Checked());
    EXPECT_EQ(TFakeDictionary::Alive, 1);

    // Save answered false: the object stays and is used again.
    TFakeDictionary::SaveAnswer = false;
    // A false Save unchecks the item but keeps the object. The next click reuses it: Made stays 1.
    Dict->Click();
    EXPECT_FALSE(Dict->Checked());
    EXPECT_EQ(TFakeDictionary::Saves, 1);
    EXPECT_FALSE(frmmlLang->DictServer().IsEmpty());
    Dict->Click();
    EXPECT_EQ(TFakeDictionary::Made, 1);

    TFakeDictionary::SaveAnswer = true;
    // A true Save ends the object: the server slot empties and Alive drops to 0.
    Dict->Click();
    EXPECT_TRUE(frmmlLang->DictServer().IsEmpty());
    EXPECT_EQ(TFakeDictionary::Alive, 0);

    // A server that cannot be created: reported, and the mark goes off again.
    UnregisterInprocServer("lexdesk.TmlLangLexDesk");
    Headless::QueueAnswer(mrOk);
    // With the server unregistered, creation fails. The error is shown as a box and the check mark
    // goes off again.
    Dict->Click();
    EXPECT_FALSE(Dict->Checked());
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "Invalid class string.");

    // Closing the window ends a held object.
    RegisterInprocServer(TAutoObjectFactory::Of<TFakeDictionary>(FakeDictionaryClass()));
    Dict->Click();
    EXPECT_EQ(TFakeDictionary::Alive, 1);
    frmmlLang->Close();
    // Messages are processed before the count is checked, so whatever the close set going has run
    // first.
    Application->ProcessMessages();
    EXPECT_EQ(TFakeDictionary::Alive, 0);
    UnregisterInprocServer("lexdesk.TmlLangLexDesk");
}

} // namespace
