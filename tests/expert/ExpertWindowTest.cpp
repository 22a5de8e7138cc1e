// The expert window: the form list from open units and from closed form files, the enabling of
// the commands by Tag, the Languages box, the options dialog and the wait window.
#include "ExpertHostSupport.h"

#include "expert/_about.h"
#include "expert/_expopt.h"
#include "expert/_splash.h"

#include "ide/FormDesigner.h"

#include "vcl/FormData.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

namespace {

// Fixture for the expert window. Open starts the host, makes the expert and clicks its run item,
// and only after that click is frmmlLang expected to be set. Item and Button look up the window's
// members by name, so the tests can address commands by the names the window gives them.
struct ExpertWindowTest : ExpertHostTest {
    // The three steps run in this order for the given edition. If the window was not made,
    // ASSERT_NE records a fatal failure at the point where it was missed.
    void Open(TIdeEdition Edition = TIdeEdition::Delphi3)
    {
        Start(Edition);
        MakeExpert(Edition);
        Expert->RunItemClick(nullptr);
        ASSERT_NE(frmmlLang, nullptr);
    }
    // Puts a language component's object block (and whatever follows it) at the end of a closed
    // form's definition, written back in binary form.
    void AddToClosedForm(const String& FormFile, const String& Objects, bool Binary = true)
    {
        // The binary form file is turned into text so that an object block can be spliced in by
        // plain string search. rfind("end") finds the last end, which closes the root object, so
        // the inserted blocks become children of the form. For "object Form1: TForm1\n  Caption =
        // 'x'\nend\n" they land just before the final "end".
        String Text = ObjectBinaryToText(ReadFileBytes(Folder + FormFile));
        const std::size_t End = Text.rfind("end");
        Text.insert(End, Objects);
        // With Binary false the definition stays on disk as text, so the closed-form scan has to
        // read that format as well (Customer.dfm below).
        WriteFileAtomically(Folder + FormFile, Binary ? ObjectTextToBinary(Text) : Text);
    }
    // The host opens the project's main form; this closes it again.
    void CloseUnits()
    {
        // The project source is kept and every other module is closed. Later listings then have no
        // designer for these forms and must take them from their files.
        for (TIdeModule* Module : Host->Environment().Modules())
            if (!Module->IsProjectSource())
                Host->Environment().CloseModule(*Module);
    }
    TMenuItem* Item(const String& Name) const
    {
        // dynamic_cast gives null when the name is absent or names something that is not a menu
        // item. The Enabled lambda below relies on that to fall back to the speed button.
        return dynamic_cast<TMenuItem*>(frmmlLang->FindComponent(Name));
    }
    TSpeedButton* Button(const String& Name) const
    {
        return dynamic_cast<TSpeedButton*>(frmmlLang->FindComponent(Name));
    }
};

// Each case checks the type and count taken from a form's objects. A block without NumOfLanguages
// counts 1. A TmlLangRT keeps its own type. A dispatcher's count of 5 after the component is
// ignored, giving 1. A class that only ends in TmlLang (TMyTmlLang, 6) gives "" and 0.
TEST(ClosedFormScan, TheLanguageComponentsOwnBlockGivesTypeAndCount)
{
    struct TCase {
        const char* Name;
        const char* Objects;
        const char* Type;
        Integer Count;
    };
    const TCase Cases[] = {
        {"none", "  object Button1: TButton\n  end\n", "", 0},
        {"the default count", "  object mlLang1: TmlLang\n  end\n", "TmlLang", 1},
        {"a written count", "  object mlLang1: TmlLang\n    NumOfLanguages = 3\n  end\n", "TmlLang", 3},
        {"TmlLangRT is not TmlLang", "  object mlLangRT1: TmlLangRT\n    NumOfLanguages = 4\n  end\n", "TmlLangRT", 4},
        {"a dispatcher after the component",
         "  object mlLang1: TmlLang\n  end\n  object Disp1: TmlLangDispatcher\n    NumOfLanguages = 5\n  end\n",
         "TmlLang", 1},
        {"a class that only ends like one", "  object X1: TMyTmlLang\n    NumOfLanguages = 6\n  end\n", "", 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case's objects sit inside a root form with a property line before them, so the scan
        // must step over Caption and the root header to reach the nested block.
        const String Text = String("object Form1: TForm1\n  Caption = 'x'\n") + Case.Objects + "end\n";
        const TClosedFormLang Found = ScanFormText(Text);
        EXPECT_EQ(Found.Type, Case.Type);
        EXPECT_EQ(Found.Count, Case.Count);
    }
}

// Three closed forms feed one listing: Main.dfm in binary form with a TmlLangLinked of count 3,
// Customer.dfm in text form with a default TmlLang, and Data.dfm overwritten with bytes that do
// not read as a form. Each row's Columns give unit, unit file, count and type.
TEST_F(ExpertWindowTest, ClosedFormsAreReadFromTheirFilesAndADamagedOneDoesNotStopTheList)
{
    Start(TIdeEdition::Delphi3);
    // Units are closed before the files are edited, so the expert reads the changed files and not
    // the designers the host had open.
    CloseUnits();
    AddToClosedForm("Main.dfm", "  object mlLang1: TmlLangLinked\n    NumOfLanguages = 3\n  end\n");
    AddToClosedForm("Customer.dfm", "  object mlLang1: TmlLang\n  end\n", false);
    WriteFileAtomically(Folder + "Data.dfm", "TPF0\x07TBroken");
    MakeExpert(TIdeEdition::Delphi3);
    Expert->RunItemClick(nullptr);
    // The damaged file still gets a row; it is listed with count 0, an empty type and StateIndex
    // 0, the same as a form without a component.
    ASSERT_EQ(frmmlLang->lvFormNames->Items()->Count(), 3);
    EXPECT_EQ(Columns(Row("frmMain")), "Main|" + Folder + "Main.pas|3|TmlLangLinked");
    EXPECT_EQ(Row("frmMain")->StateIndex(), 1);
    EXPECT_EQ(Columns(Row("frmCustomer")), "Customer|" + Folder + "Customer.pas|1|TmlLang")
        << "a form file in text form";
    EXPECT_EQ(Columns(Row("dmOrders")), "Data|" + Folder + "Data.pas|0|");
    EXPECT_EQ(Row("dmOrders")->StateIndex(), 0);
    EXPECT_EQ(Expert->UnitNames()->CommaText(), "Orders,Notices") << "the listing went on";
}

// Here the component lives in an open designer. It is made through the form interface and given 4
// languages before the expert exists, so a count of 4 can only come from the live component. The
// row is also expected to carry non-null Data.
TEST_F(ExpertWindowTest, OpenUnitsAreReadFromTheirDesigners)
{
    Start(TIdeEdition::CBuilder3);
    TIdeModule* Module = Host->Environment().OpenModule(Folder + "Customer.cpp");
    TInterfaceRef<TIModuleInterface> Intf(ToolServices->GetModuleInterface(Folder + "Customer.cpp"));
    TInterfaceRef<TIFormInterface> Form(Intf->GetFormInterface());
    TInterfaceRef<TIComponentInterface> Made(Form->CreateComponent(nullptr, "TmlLang", -1, -1, -1, -1));
    // The handle returned by the component interface is cast to TmlCustomLang to reach SetNumLang.
    dynamic_cast<TmlCustomLang*>(Made->GetComponentHandle())->SetNumLang(4);
    ASSERT_NE(Module, nullptr);
    MakeExpert(TIdeEdition::CBuilder3);
    Expert->RunItemClick(nullptr);
    EXPECT_EQ(Columns(Row("frmCustomer")), "Customer|" + Folder + "Customer.cpp|4|TmlLang");
    EXPECT_NE(Row("frmCustomer")->Data(), nullptr);
}

TEST_F(ExpertWindowTest, OpenAllFormsOpensEveryListedFormAndReadsItsComponent)
{
    Start(TIdeEdition::Delphi3);
    CloseUnits();
    AddToClosedForm("Customer.dfm", "  object mlLang1: TmlLang\n    NumOfLanguages = 2\n  end\n");
    // With the open-all option set before the run, the listing opens Main, Customer and Data.
    // Customer's count of 2 comes from the form the listing opened.
    MakeExpert(TIdeEdition::Delphi3).SetOpenAllForms(true);
    Expert->RunItemClick(nullptr);
    for (const char* Unit : {"Main.pas", "Customer.pas", "Data.pas"})
        EXPECT_TRUE(ToolServices->IsFileOpen(Folder + Unit)) << Unit;
    EXPECT_EQ(Columns(Row("frmCustomer")), "Customer|" + Folder + "Customer.pas|2|TmlLang");
}

// The filter goes by extension: .pas and .cpp count as source units, while a header, a resource
// and the upper-case .BPR project file do not.
TEST(UnitFilter, HeadersResourcesAndTheCppProjectAreNoSourceUnits)
{
    EXPECT_TRUE(IsSourceUnitFile("/p/Notices.pas"));
    EXPECT_TRUE(IsSourceUnitFile("/p/Notices.cpp"));
    EXPECT_FALSE(IsSourceUnitFile("/p/Notices.h"));
    EXPECT_FALSE(IsSourceUnitFile("/p/Orders.res"));
    EXPECT_FALSE(IsSourceUnitFile("/p/Orders.BPR"));
}

// In the CBuilder5 project only the three form units become rows. Orders and Notices, which have
// no form, show up only in UnitNames.
TEST_F(ExpertWindowTest, TheCppProjectListsOnlyItsSourceUnits)
{
    Start(TIdeEdition::CBuilder5);
    MakeExpert(TIdeEdition::CBuilder5);
    Expert->RunItemClick(nullptr);
    EXPECT_EQ(frmmlLang->lvFormNames->Items()->Count(), 3);
    EXPECT_EQ(Expert->UnitNames()->CommaText(), "Orders,Notices");
}

// The table gives each command's expected state in three situations: no selection, a selected row
// without a component (frmMain), and a selected row with one (frmCustomer). Per-form commands are
// off without a selection. Merge, unused-ID check and type change also need a component.
// Project-wide commands and the tool buttons stay on throughout.
TEST_F(ExpertWindowTest, CommandsAreEnabledByTheirTagAndTheSelection)
{
    Open();
    // The component is added to Customer's file, so the run item is clicked again to rebuild the
    // list from disk before UpdateCommands sets the no-selection state.
    AddToClosedForm("Customer.dfm", "  object mlLang1: TmlLang\n  end\n");
    Expert->RunItemClick(nullptr);
    frmmlLang->UpdateCommands();
    struct TState {
        const char* Name;
        bool NoRow;
        bool RowWithout;
        bool RowWith;
    };
    const TState States[] = {
        {"sbCaptions", false, true, true},          {"sbLanguages", false, true, true},
        {"Captions2", false, true, true},           {"Saveselectedtofile1", false, true, true},
        {"Mergeselectedfromfile1", false, false, true}, {"CheckunusedIDs1", false, false, true},
        {"ChangeTmlLangtype1", false, false, true}, {"Mergeallfromfile1", true, true, true},
        {"Savealltofile1", true, true, true},       {"sbOptions", true, true, true},
        {"sbAbout", true, true, true},              {"sbSendMail", true, true, true},
    };
    // The table mixes menu items and speed buttons; a name is tried as a menu item first.
    auto Enabled = [this](const char* Name) {
        if (TMenuItem* I = Item(Name))
            return I->Enabled();
        return Button(Name)->Enabled();
    };
    for (const TState& State : States)
        EXPECT_EQ(Enabled(State.Name), State.NoRow) << State.Name << " without a selection";
    frmmlLang->lvFormNames->SetSelected(Row("frmMain"));
    for (const TState& State : States)
        EXPECT_EQ(Enabled(State.Name), State.RowWithout) << State.Name << " on a form without a component";
    frmmlLang->lvFormNames->SetSelected(Row("frmCustomer"));
    for (const TState& State : States)
        EXPECT_EQ(Enabled(State.Name), State.RowWith) << State.Name << " on a form with one";
    // sbLanguages shows the selected row's count as its caption, here 1 for Customer's component
    // that has no written count.
    EXPECT_EQ(frmmlLang->sbLanguages->Caption(), "1");
}

// Clicking sbLanguages on a row shows the edLang box. Typing 3 and pressing Enter hides the box
// and inserts the default component with that count. The row then reads count 3 with StateIndex 1.
// CheckTmlLang is then expected to be true for Customer, false for Main, and true when called with
// true and no row.
TEST_F(ExpertWindowTest, TheLanguagesBoxInsertsTheDefaultComponentWithItsCount)
{
    Open(TIdeEdition::CBuilder5);
    TListItem* Customer = Row("frmCustomer");
    frmmlLang->lvFormNames->SetSelected(Customer);
    Headless::Click(frmmlLang->sbLanguages);
    ASSERT_TRUE(frmmlLang->edLang->Visible());
    // The box is cleared first so that the typed 3 is not appended to the value it opened with.
    frmmlLang->edLang->SetText("");
    Headless::TypeText(frmmlLang->edLang, "3");
    Headless::PressKey(frmmlLang->edLang, VK_RETURN);
    EXPECT_FALSE(frmmlLang->edLang->Visible());
    EXPECT_EQ(Columns(Customer), "Customer|" + Folder + "Customer.cpp|3|TmlLang");
    EXPECT_EQ(Customer->StateIndex(), 1);
    TmlCustomLang* Lang = frmmlLang->GetmlLang("frmCustomer");
    ASSERT_NE(Lang, nullptr);
    EXPECT_EQ(Lang->NumOfLanguages(), 3);
    EXPECT_TRUE(frmmlLang->CheckTmlLang(false, Customer));
    EXPECT_FALSE(frmmlLang->CheckTmlLang(false, Row("frmMain")));
    EXPECT_TRUE(frmmlLang->CheckTmlLang(true, nullptr));

    // A second component cannot be made: the row keeps its count.
    Customer->SubItems()->Put(2, "0");
    // The row's count column is set to "0" so it looks like a form without a component.
    // InsertTmlLang is still expected to throw, because the form already holds one, and to leave
    // the "0" untouched.
    EXPECT_ANY_THROW(frmmlLang->InsertTmlLang(Customer));
    EXPECT_EQ(Customer->SubItems()->Strings(2), "0");
}

// Each edition builds the same five-item type submenu, from TmlLang to TmlLangTLV; the captions
// hold two spaces after "To". Constsection1 is visible only in Delphi3 and Docable1 only in
// CBuilder5. mlFormStorage1 is active in every edition except CBuilder5.
TEST_F(ExpertWindowTest, TheChangeTypeSubmenuAndTheEditionsItems)
{
    for (TIdeEdition Edition : AllEditions) {
        SCOPED_TRACE(EditionTraits(Edition).Name);
        Open(Edition);
        TMenuItem* Change = frmmlLang->ChangeTmlLangtype1;
        ASSERT_EQ(Change->Count(), 5);
        EXPECT_EQ(Change->Items(0)->Caption(), "&1. To  TmlLang");
        EXPECT_EQ(Change->Items(4)->Caption(), "&5. To  TmlLangTLV");
        EXPECT_EQ(frmmlLang->Constsection1->Visible(), Edition == TIdeEdition::Delphi3);
        EXPECT_EQ(frmmlLang->Docable1->Visible(), Edition == TIdeEdition::CBuilder5);
        EXPECT_EQ(frmmlLang->mlFormStorage1->Active(), Edition != TIdeEdition::CBuilder5);
        EXPECT_FALSE(frmmlLang->sbClose->Visible());
        // Teardown runs inside the loop (expert, then host, then folder) so that the next
        // edition's Open starts from a fresh host and project folder.
        ReleaseExpert();
        Host.reset();
        RemoveFolder(Folder);
        Folder.clear();
    }
}

TEST_F(ExpertWindowTest, HintsGoToTheStatusBar)
{
    Open();
    // One handler serves several controls and picks the status text by Sender: sbCaptions gives
    // the caption hint, the form list gives the list hint.
    frmmlLang->sbCaptionsMouseMove(frmmlLang->sbCaptions, {}, 0, 0);
    EXPECT_EQ(frmmlLang->StatusBar1->SimpleText(), "Translate captions");
    frmmlLang->sbCaptionsMouseMove(frmmlLang->lvFormNames, {}, 0, 0);
    EXPECT_EQ(frmmlLang->StatusBar1->SimpleText(), "List of project's forms");
}

// OK on an untouched options dialog is expected to create no settings key in the in-memory
// registry. The expert item must still be present afterwards, under ToolsMenu at index 2.
TEST_F(ExpertWindowTest, OptionsOkWithoutChangesWritesNothingAndPutsTheItemBack)
{
    Open();
    // The returned object is kept in a local so that it lives for the whole test.
    auto Store = RegistryStore::UseMemory();
    TMenuItem* Before = ExpertMenuItem();
    ASSERT_NE(Before, nullptr);
    // The handler answers the modal dialog with mrOk without touching any control.
    Headless::OnModal("TfrmOptions", [](TCustomForm& F) { F.SetModalResult(mrOk); });
    RunOptionsDialog(*Expert);
    TRegistry Reg;
    EXPECT_FALSE(Reg.KeyExists(ExpertSettingsKey));
    TMenuItem* After = ExpertMenuItem();
    ASSERT_NE(After, nullptr);
    EXPECT_EQ(After->Parent()->Name(), "ToolsMenu");
    EXPECT_EQ(After->MenuIndex(), 2);
}

// The dialog is expected to open on ToolsMenu and offer the five classes. The test then chooses
// menu entry 8, class entry 2, 5 languages and open-all. After OK the item sits under HelpMenu at
// index 2, and the expert reports TmlLangRT, 5 and open-all.
TEST_F(ExpertWindowTest, OptionsMoveTheItemAndStoreTheirValues)
{
    Open();
    Headless::OnModal("TfrmOptions", [](TCustomForm& F) {
        auto& Options = dynamic_cast<TfrmOptions&>(F);
        EXPECT_EQ(Options.cbMenuItems->Items()->Strings(Options.cbMenuItems->ItemIndex()), "ToolsMenu");
        EXPECT_EQ(Options.cbDefTmlLang->Items()->CommaText(), "TmlLang,TmlLangRTSE,TmlLangRT,TmlLangLinked,TmlLangTLV");
        Options.cbMenuItems->SetItemIndex(8);
        // Index 2 in "TmlLang,TmlLangRTSE,TmlLangRT,TmlLangLinked,TmlLangTLV" is TmlLangRT, which
        // DefaultComponent must then report.
        Options.cbDefTmlLang->SetItemIndex(2);
        Options.udNLang->SetPosition(5);
        Options.cbOpenAll->SetChecked(true);
        F.SetModalResult(mrOk);
    });
    RunOptionsDialog(*Expert);
    TMenuItem* Item = ExpertMenuItem();
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Parent()->Name(), "HelpMenu");
    EXPECT_EQ(Item->MenuIndex(), 2);
    EXPECT_EQ(Expert->DefaultComponent(), "TmlLangRT");
    EXPECT_EQ(Expert->DefNumLang(), 5);
    EXPECT_TRUE(Expert->OpenAllForms());

    // A section that is not offered: OK keeps it rather than losing the item.
    Expert->SetMenuSection("EditMenu");
    // The expert is put in EditMenu and reconfigured, and only then does the registry get RunMenu.
    // OK with no entry chosen (-1) must leave the item under EditMenu, neither moving it to the
    // stored section nor dropping it.
    Expert->RemoveSettings();
    Expert->Configure();
    {
        // The registry object lives in its own block, so it is gone before the dialog runs.
        TRegistry Reg;
        Reg.OpenKey(ExpertSettingsKey, true);
        Reg.WriteString("MenuSection", "RunMenu");
    }
    Headless::OnModal("TfrmOptions", [](TCustomForm& F) {
        dynamic_cast<TfrmOptions&>(F).cbMenuItems->SetItemIndex(-1);
        F.SetModalResult(mrOk);
    });
    RunOptionsDialog(*Expert);
    ASSERT_NE(ExpertMenuItem(), nullptr);
    EXPECT_EQ(ExpertMenuItem()->Parent()->Name(), "EditMenu");
}

// edNLangKeyPress rewrites the key in place. A digit and backspace pass; a letter and a space
// become 0; both CR and LF become a tab. On the hot key, Ctrl+Shift+K is kept as typed, but Shift
// with M alone comes out as Ctrl+M with the Shift gone.
TEST_F(ExpertWindowTest, TheOptionsKeysAreFiltered)
{
    InitApplication();
    // The dialog is made without an owner, so the unique_ptr with TFreeDeleter is what ends it;
    // InitApplication must run first.
    std::unique_ptr<TfrmOptions, TFreeDeleter> Options(new TfrmOptions(nullptr));
    const struct {
        char In;
        char Out;
    } Keys[] = {{'7', '7'}, {'a', 0}, {' ', 0}, {'\b', '\b'}, {'\r', '\t'}, {'\n', '\t'}};
    for (auto Key : Keys) {
        char C = Key.In;
        Options->edNLangKeyPress(Options->edNLang, C);
        EXPECT_EQ(C, Key.Out) << static_cast<int>(Key.In);
    }
    EXPECT_EQ(Options->ilImages->Count(), 9);
    Headless::PressKey(Options->hkInMenu, 'K', {ssCtrl, ssShift});
    EXPECT_EQ(ShortCutToText(Options->hkInMenu->HotKey()), "Shift+Ctrl+K");
    Headless::PressKey(Options->hkInMenu, 'M', {ssShift});
    EXPECT_EQ(ShortCutToText(Options->hkInMenu->HotKey()), "Ctrl+M") << "Shift alone gets Ctrl";
}

TEST_F(ExpertWindowTest, TheWaitWindowShowsItsKindAndNoSplashRestoresTheCursor)
{
    InitApplication();
    // NoSplash runs first so the test starts with no wait window and the default cursor.
    NoSplash();
    EXPECT_EQ(Headless::ScreenCursor(), crDefault);
    // Kind 1 shows the write picture and kind 0 the scan picture. The second Splash call, on the
    // window already shown, switches the picture to scan.
    Splash("Reading Unit1...", 1);
    ASSERT_NE(SplashWindow(), nullptr);
    EXPECT_EQ(Headless::ScreenCursor(), crHourGlass);
    EXPECT_TRUE(SplashWindow()->imWrite->Visible());
    EXPECT_FALSE(SplashWindow()->imScan->Visible());
    EXPECT_EQ(SplashWindow()->lbText->Caption(), "Reading Unit1...");
    Splash("Again", 0);
    EXPECT_TRUE(SplashWindow()->imScan->Visible());
    NoSplash();
    EXPECT_EQ(SplashWindow(), nullptr);
    EXPECT_EQ(Headless::ScreenCursor(), crDefault);
}

// The about box is checked from inside its modal handler, and its OK click closes it. Send mail
// must make exactly one shell open. That open's target is checked for a "mailto:" prefix by rfind
// at 0, which can only match at the start.
TEST_F(ExpertWindowTest, TheAboutBoxAndTheWebItems)
{
    Open();
    Headless::OnModal("TfrmAbout", [](TCustomForm& F) {
        auto& About = dynamic_cast<TfrmAbout&>(F);
        EXPECT_EQ(About.Caption(), "About TmlLang Expert");
        EXPECT_EQ(About.mlLabel1->Caption(), "TmlLang Expert v.1.8.1");
        Headless::Click(About.btnOK);
    });
    frmmlLang->sbAboutClick(nullptr);
    frmmlLang->sbSendMailClick(nullptr);
    ASSERT_EQ(Headless::ShellOpens().size(), 1u);
    EXPECT_EQ(Headless::ShellOpens()[0].rfind("mailto:", 0), 0u);
}

} // namespace

namespace {

// A glyph 32 pixels wide with NumGlyphs 2 holds two 16-pixel pictures side by side, the normal one
// and the disabled one. sbLanguages has no picture and shows the selected count as text, "0" with
// nothing selected.
TEST_F(ExpertWindowTest, ToolButtonsShowPicturesAndTheLanguagesButtonItsNumber)
{
    Open();
    for (const char* Name : {"sbCaptions", "sbSaveAll", "sbSendMail", "sbClose"}) {
        TSpeedButton* B = Button(Name);
        EXPECT_EQ(B->Caption(), "") << Name;
        EXPECT_EQ(B->Glyph()->Width(), 32) << Name << ": the picture and its disabled form";
        EXPECT_EQ(B->NumGlyphs(), 2) << Name;
        EXPECT_NE(B->Hint(), "") << Name;
    }
    EXPECT_TRUE(Button("sbLanguages")->Glyph()->Empty());
    EXPECT_EQ(Button("sbLanguages")->Caption(), "0");
}

// Only CBuilder5 has a dock form. There Docable1 switches its DragKind between dkDock and dkDrag,
// and Stayontop1 its FormStyle between fsStayOnTop and fsNormal. In Delphi3 the same clicks change
// neither check nor the window's style.
TEST_F(ExpertWindowTest, DockableAndStayOnTopActOnTheHostOnlyInTheEditionWithOne)
{
    Open(TIdeEdition::CBuilder5);
    ASSERT_NE(DockForm, nullptr);
    EXPECT_TRUE(frmmlLang->Docable1->Checked());
    frmmlLang->Docable1Click(nullptr);
    EXPECT_FALSE(frmmlLang->Docable1->Checked());
    EXPECT_EQ(DockForm->DragKind(), dkDrag);
    frmmlLang->Docable1Click(nullptr);
    EXPECT_EQ(DockForm->DragKind(), dkDock);
    frmmlLang->Stayontop1Click(nullptr);
    EXPECT_TRUE(frmmlLang->Stayontop1->Checked());
    EXPECT_EQ(DockForm->FormStyle(), fsStayOnTop);
    frmmlLang->Stayontop1Click(nullptr);
    EXPECT_EQ(DockForm->FormStyle(), fsNormal);
    // The first host is torn down before the second edition is opened.
    ReleaseExpert();
    Host.reset();
    RemoveFolder(Folder);

    Open(TIdeEdition::Delphi3);
    EXPECT_EQ(DockForm, nullptr);
    frmmlLang->Docable1Click(nullptr);
    frmmlLang->Stayontop1Click(nullptr);
    EXPECT_TRUE(frmmlLang->Docable1->Checked());
    EXPECT_FALSE(frmmlLang->Stayontop1->Checked());
    EXPECT_EQ(frmmlLang->FormStyle(), fsNormal);
}

} // namespace
