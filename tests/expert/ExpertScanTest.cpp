// The source commands in the host's windows: the review window, the unit selection, and the four
// commands that scan a unit with or without its form, whole or its const section.
#include "ExpertHostSupport.h"

#include "expert/EditorText.h"
#include "expert/_scan.h"
#include "expert/_selunit.h"
#include "expert/_splash.h"

#include "ide/FormDesigner.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

namespace {

// --- The review window ---

struct FoundWindowTest : ::testing::Test {
    void SetUp() override
    {
        InitApplication();
        RegistryStore::UseMemory();
    }
    void TearDown() override
    {
        Found.reset();
        RegistryStore::Reset();
        Headless::Reset();
    }
    // A review of rows with these identifiers; positions 100, 200 ... and the replacement
    // carrying the identifier between apostrophes.
    void Make(const std::vector<String>& Identifiers, const TExpertTraits& Traits = Delphi3())
    {
        Found.reset(new TfrmFound(Application, Traits));
        Positions.Clear();
        // Row 0 of the grid is the header, so Positions gets a matching "0" entry. After that, a
        // grid row's index equals its index in Positions, for example row 3 holds "300".
        Positions.Add("0");
        TStringGrid* Grid = Found->sgStrings;
        // One more row than there are identifiers, to make room for the header.
        Grid->SetRowCount(static_cast<Integer>(Identifiers.size()) + 1);
        // The edition's string delimiter. For Delphi3 it is the apostrophe, as the expected
        // replacements such as 'IDS_10' show.
        const String D(1, Traits.Delimiter);
        for (std::size_t I = 0; I < Identifiers.size(); ++I) {
            const Integer R = static_cast<Integer>(I) + 1;
            Found->SetCell(fcIdentifier, R, Identifiers[I]);
            Found->SetCell(fcText, R, "text " + IntToStr(R));
            Found->SetCell(fcReplacement, R, "F.L.GetText(" + D + Identifiers[I] + D + " (* " + D + "x" + D + " *) )");
            Found->SetCell(fcSourceLine, R, "line " + IntToStr(R));
            Positions.Add(IntToStr(R * 100));
        }
        Found->SetPositions(&Positions);
        Found->Show();
    }
    String Column(TFoundColumn Column) const
    {
        String Text;
        // Joins the data rows 1 to DataRowCount with commas and skips the header.
        for (Integer R = 1; R <= Found->DataRowCount(); ++R)
            Text += (R > 1 ? "," : "") + Found->Cell(Column, R);
        return Text;
    }
    // Lists marks in the order they were made, for example "5,2" after Ctrl+clicks on rows 5 and
    // then 2.
    String Marks() const { return Found->MarkedRows()->CommaText(); }
    void ClickRow(Integer Row, TShiftState Shift)
    {
        // Clicks 3 pixels inside column 1 of the row, so the grid hit-test lands on that cell
        // rather than on a border.
        const TRect Cell = Found->sgStrings->CellRect(1, Row);
        Headless::MouseDown(Found->sgStrings, mbLeft, Shift, Cell.Left + 3, Cell.Top + 3);
        Headless::MouseUp(Found->sgStrings, mbLeft, Shift, Cell.Left + 3, Cell.Top + 3);
    }
    void TypeInto(Integer ACol, Integer ARow, const String& Text)
    {
        // Moves to the cell first, so the typed text goes into that cell through the grid's own
        // editing.
        Found->sgStrings->SetCol(ACol);
        Found->sgStrings->SetRow(ARow);
        Headless::TypeText(Found->sgStrings, Text);
    }

    // The window is released through TFreeDeleter rather than a plain delete.
    std::unique_ptr<TfrmFound, TFreeDeleter> Found;
    TStringList Positions;
};

TEST_F(FoundWindowTest, MarkedRowsAreDeletedExactlyWithTheirPositions)
{
    Make({"IDS_1", "IDS_2", "IDS_3", "IDS_4", "IDS_5", "IDS_6"});
    // Marks rows 5 and 2 with Ctrl+clicks; only these two are deleted below.
    ClickRow(5, {ssCtrl});
    ClickRow(2, {ssCtrl});
    EXPECT_EQ(Marks(), "5,2");
    Headless::QueueAnswer(mrYes);
    Headless::Click(Found->btDelete);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "Delete selected rows?");
    EXPECT_EQ(Column(fcIdentifier), "IDS_1,IDS_3,IDS_4,IDS_6");
    // Rows 2 and 5 are gone, and so are their positions 200 and 500. The header's "0" and the
    // other rows' positions keep their order.
    EXPECT_EQ(Positions.CommaText(), "0,100,300,400,600");
    EXPECT_EQ(Marks(), "");

    // Without marks the current row goes, after its own question.
    Found->sgStrings->SetRow(2);
    Headless::QueueAnswer(mrNo);
    Headless::Click(Found->btDelete);
    EXPECT_EQ(Headless::Boxes().back().Text, "Delete selected row (IDS_3)?");
    EXPECT_EQ(Found->DataRowCount(), 4);

    // With no data row left both commands are disabled, popup items included.
    for (Integer I = 0; I < 4; ++I)
        Found->DeleteRow(1);
    EXPECT_EQ(Positions.CommaText(), "0");
    // The popup handler is called so that the popup items also update their enabled state for an
    // empty grid.
    Found->PopupMenu1Popup(nullptr);
    for (bool Enabled : {Found->btDelete->Enabled(), Found->btID->Enabled(), Found->Delete1->Enabled(),
                         Found->StartID1->Enabled()})
        EXPECT_FALSE(Enabled);
}

TEST_F(FoundWindowTest, ShiftClickMarksFromTheFirstMarkAndInvertKeepsRowOrder)
{
    Make({"IDS_1", "IDS_2", "IDS_3", "IDS_4", "IDS_5", "IDS_6", "IDS_7"});
    // There is no mark yet to serve as the range start, so this click is ignored.
    ClickRow(4, {ssShift});
    EXPECT_EQ(Marks(), "") << "Shift+click without a mark does nothing";
    ClickRow(3, {ssCtrl});
    // The range runs from the marked row 3 to the clicked row 6. It is listed starting from the
    // clicked row, which gives "6,5,4,3".
    ClickRow(6, {ssShift});
    EXPECT_EQ(Marks(), "6,5,4,3");
    // A range that extends upward is rebuilt from row 1, this time in ascending order.
    ClickRow(1, {ssShift});
    EXPECT_EQ(Marks(), "1,2,3,4,5,6");
    ClickRow(2, {ssCtrl, ssShift});
    EXPECT_EQ(Marks(), "1,3,4,5,6") << "Ctrl with Shift toggles";
    // Of the seven rows only 2 and 7 were unmarked, so inverting leaves exactly those two, in row
    // order.
    Found->Invertselection1Click(nullptr);
    EXPECT_EQ(Marks(), "2,7");
    Found->sgStrings->SetRow(7);
    // Marking the current row 7 a second time removes its mark.
    Found->Markfordelete1Click(nullptr);
    EXPECT_EQ(Marks(), "2");
}

TEST_F(FoundWindowTest, StartIDRenumbersSharedIdentifiersTogetherAndRefusesANonNumber)
{
    Make({"IDS_4", "IDS_5", "IDS_4"});
    const String Before = Column(fcReplacement);
    // Answers the start-ID input box with "1x". The caption check confirms that it is the expert's
    // own box.
    Headless::OnModal("TInputQueryForm", [](TCustomForm& F) {
        auto& Box = dynamic_cast<TInputQueryForm&>(F);
        EXPECT_EQ(Box.Caption(), "TmlLang Expert");
        Box.Edit->SetText("1x");
        Box.SetModalResult(mrOk);
    });
    Headless::QueueAnswer(mrOk);
    Headless::Click(Found->btID);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    // The refusal text is compared exactly as the window shows it, misspelling included. After the
    // refusal neither the identifiers nor the replacements change.
    EXPECT_EQ(Headless::Boxes()[0].Text, "For automatic generation start ID shall be ineteger!");
    EXPECT_EQ(Column(fcIdentifier), "IDS_4,IDS_5,IDS_4");
    EXPECT_EQ(Column(fcReplacement), Before);

    String Offered;
    Headless::OnModal("TInputQueryForm", [&Offered](TCustomForm& F) {
        auto& Box = dynamic_cast<TInputQueryForm&>(F);
        // Records the number the box offers; for these rows it is 4, the number in the first row's
        // IDS_4.
        Offered = Box.Edit->Text();
        Box.Edit->SetText("10");
        Box.SetModalResult(mrOk);
    });
    Found->StartID1Click(nullptr);
    EXPECT_EQ(Offered, "4");
    // Distinct identifiers are numbered in row order from 10. Both IDS_4 rows share IDS_10 and
    // IDS_5 becomes IDS_11. Each replacement is rewritten to match its new identifier.
    EXPECT_EQ(Column(fcIdentifier), "IDS_10,IDS_11,IDS_10");
    EXPECT_EQ(Found->Cell(fcReplacement, 3), "F.L.GetText('IDS_10' (* 'x' *) )");
    EXPECT_EQ(Found->Cell(fcReplacement, 2), "F.L.GetText('IDS_11' (* 'x' *) )");
    // Renumbering does not count as an edit of the important columns, so OK afterwards will not
    // ask.
    EXPECT_FALSE(Found->ColumnsEdited());
}

TEST_F(FoundWindowTest, EditsOfTheImportantColumnsAskBeforeReplacing)
{
    // For each column: whether OK asks after an edit, and the note shown while the column is
    // edited.
    const struct {
        TFoundColumn Column;
        bool Asks;
        const char* Note;
    } Cases[] = {
        {fcIdentifier, true, ""},
        {fcText, true, "Note: Don't modify this column!"},
        {fcReplacement, true, "Note: Everything written here, will be placed in source!"},
        {fcSourceLine, false, "Note: Modifying this column has no effects!"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Column);
        Headless::Reset();
        Make({"IDS_4", "IDS_5"});
        // Dragged to the front, the column keeps its meaning.
        Found->sgStrings->MoveColumn(Found->ColumnOf(Case.Column), 0);
        EXPECT_EQ(Found->ColumnOf(Case.Column), 0);
        TypeInto(0, 1, "ABC");
        EXPECT_EQ(Found->Cell(Case.Column, 1), "ABC");
        EXPECT_EQ(Found->pnNote->Caption(), Case.Note);
        // Typing an identifier rebuilds that row's replacement around the new text.
        if (Case.Column == fcIdentifier) {
            EXPECT_EQ(Found->Cell(fcReplacement, 1), "F.L.GetText('ABC' (* 'x' *) )");
        }
        // Ends in-cell editing so that the OK click is handled on its own.
        Found->sgStrings->SetEditorMode(false);
        Headless::QueueAnswer(mrNo);
        Headless::Click(Found->btOK);
        EXPECT_EQ(Headless::Boxes().size(), Case.Asks ? 1u : 0u);
        // When the question is answered No, ModalResult stays mrNone and the review stays open. A
        // source-line edit asks nothing and closes with mrOk.
        EXPECT_EQ(Found->ModalResult(), Case.Asks ? mrNone : mrOk);
        if (Case.Asks) {
            EXPECT_EQ(Headless::Boxes()[0].Text, "You changed important columns! Continue?");
        }
    }
}

TEST_F(FoundWindowTest, ThePCharTypecastIsTheDelphiEditionsAndWrapsTheMarkedRows)
{
    // In the C++Builder edition the typecast item and its separator N2 are hidden.
    Make({"IDS_1", "IDS_2", "IDS_3"}, CBuilder5());
    EXPECT_FALSE(Found->TypecasttoPChar1->Visible());
    EXPECT_FALSE(Found->N2->Visible());
    Make({"IDS_1", "IDS_2", "IDS_3"});
    EXPECT_TRUE(Found->TypecasttoPChar1->Visible());
    Found->sgStrings->SetRow(2);
    // With no marks, the current row 2 is the one that gets wrapped.
    Found->TypecasttoPChar1Click(nullptr);
    EXPECT_EQ(Found->Cell(fcReplacement, 2), "PChar(F.L.GetText('IDS_2' (* 'x' *) ))");
    Found->MarkRow(1);
    Found->MarkRow(3);
    // With marks present, only the marked rows 1 and 3 are wrapped. Row 2 is not wrapped a second
    // time, and the marks stay.
    Found->TypecasttoPChar1Click(nullptr);
    EXPECT_EQ(Found->Cell(fcReplacement, 1).rfind("PChar(", 0), 0u);
    EXPECT_EQ(Found->Cell(fcReplacement, 3).rfind("PChar(", 0), 0u);
    EXPECT_EQ(Found->Cell(fcReplacement, 2).rfind("PChar(PChar", 0), String::npos);
    EXPECT_EQ(Marks(), "1,3");
}

TEST(ReplaceAllText, GoesOnAfterEachInsertedText)
{
    InitApplication();
    // The search continues after each inserted text. In the first case the inserted 'aa' contains
    // the pattern but is not matched again, which gives exactly two replacements.
    EXPECT_EQ(ReplaceAllText("'a' 'a'", "'a'", "'aa'"), "'aa' 'aa'");
    EXPECT_EQ(ReplaceAllText("xyz", "q", "r"), "xyz");
    EXPECT_EQ(ReplaceAllText("aaa", "a", "a"), "aaa");
}

// --- The unit selection ---

TEST(UnitSelection, TheSearchFollowsTheTypedTextAndOkNeedsAUnitAndAForm)
{
    InitApplication();
    // The dialog holds three units and a single form. btOK stays disabled until both a unit and a
    // form are chosen.
    std::unique_ptr<TfrmTranslUnits, TFreeDeleter> Dialog(new TfrmTranslUnits(Application));
    Dialog->lbUnits->Items()->SetCommaText("Notices,Unit1,Unit10");
    Dialog->cbFormNames->Items()->Add("frmMain");
    Dialog->Show();
    // Returns "none" when the list has no selected item.
    auto Selected = [&] {
        const Integer I = Dialog->lbUnits->ItemIndex();
        return I < 0 ? String("none") : Dialog->lbUnits->Items()->Strings(I);
    };
    const struct {
        const char* Typed;
        const char* Selected;
    } Steps[] = {{"u", "Unit1"}, {"unit1", "Unit1"}, {"unit10", "Unit10"}, {"unit1", "Unit10"},
                 {"unix", "none"}, {"n", "Notices"}};
    for (const auto& Step : Steps) {
        Dialog->edUnitName->SetText(Step.Typed);
        EXPECT_EQ(Selected(), Step.Selected) << Step.Typed;
        EXPECT_FALSE(Dialog->btOK->Enabled()) << "no form chosen yet";
    }
    Dialog->edUnitName->SetText("unix");
    Dialog->cbFormNames->SetItemIndex(0);
    // The change handler is called after the index is set because setting it alone does not update
    // the state of btOK.
    Dialog->cbFormNamesChange(nullptr);
    EXPECT_FALSE(Dialog->btOK->Enabled()) << "a form but no unit";
    Dialog->lbUnits->SetItemIndex(1);
    // Clicking a unit copies its name into the search edit and fills SelectedUnit. Together with
    // the chosen form this enables OK.
    Dialog->lbUnitsClick(nullptr);
    EXPECT_EQ(Dialog->edUnitName->Text(), "Unit1");
    EXPECT_EQ(Selected(), "Unit1");
    EXPECT_TRUE(Dialog->btOK->Enabled());
    EXPECT_EQ(Dialog->SelectedUnit, "Unit1");
    EXPECT_EQ(Dialog->SelectedForm, "frmMain");
}

// --- The commands in the host ---

struct ScanCommandTest : ExpertHostTest {
    void Open(TIdeEdition Edition)
    {
        // Opens the project and makes the expert, then runs its menu command so that the expert
        // window frmmlLang exists for the scan commands.
        Start(Edition);
        MakeExpert(Edition);
        Expert->RunItemClick(nullptr);
        ASSERT_NE(frmmlLang, nullptr);
    }
    String Buffer(const String& UnitName) const
    {
        TIdeModule* Module = Host->Environment().FindModule(Folder + Unit(UnitName));
        // "(not open)" marks a unit that has no module in the environment.
        return Module ? Module->Unit().Text() : String("(not open)");
    }
    // The component that belongs to frmMain in the expert window.
    TmlCustomLang* Lang() const { return frmmlLang->GetmlLang("frmMain"); }
    String Store() const
    {
        String Lines;
        TStrings* Strings = Lang()->Strings();
        for (Integer I = 0; I < Strings->Count(); ++I)
            Lines += StringReplace(Strings->Strings(I), "\t", "|", {rfReplaceAll}) + "\n";
        return Lines;
    }
    // The review is answered by Replace (after Script, if any) and the closing box by OK.
    void AnswerReview(std::function<void(TfrmFound&)> Script = {})
    {
        // Rows is static so that the handler can fill it without capturing the fixture. Each time
        // the review opens, Rows is refilled as identifier=text, before Script can change the
        // grid.
        Headless::OnModal("TfrmFound", [Script](TCustomForm& F) {
            auto& Found = dynamic_cast<TfrmFound&>(F);
            Rows.clear();
            for (Integer R = 1; R <= Found.DataRowCount(); ++R)
                Rows.push_back(Found.Cell(fcIdentifier, R) + "=" + Found.Cell(fcText, R));
            if (Script)
                Script(Found);
            Headless::Click(Found.btOK);
        });
    }
    void ChooseUnit(const String& UnitName, const String& FormName)
    {
        // Types the unit name and picks the form. It calls the change handler itself, as the
        // dialog test above shows is needed, and then confirms.
        Headless::OnModal("TfrmTranslUnits", [UnitName, FormName](TCustomForm& F) {
            auto& Dialog = dynamic_cast<TfrmTranslUnits&>(F);
            Headless::TypeText(Dialog.edUnitName, UnitName);
            Dialog.cbFormNames->SetItemIndex(Dialog.cbFormNames->Items()->IndexOf(FormName));
            Dialog.cbFormNamesChange(nullptr);
            Headless::Click(Dialog.btOK);
        });
    }
    void InsertComponent(const String& FormName)
    {
        frmmlLang->InsertTmlLang(Row(FormName));
    }
    void Select(const String& FormName) { frmmlLang->lvFormNames->SetSelected(Row(FormName)); }

    static inline std::vector<String> Rows;
};

TEST_F(ScanCommandTest, WithFormInsertsTheComponentAndReplacesTheLiteralsOfTheFormsUnit)
{
    Open(TIdeEdition::Delphi3);
    Select("frmMain");
    AnswerReview();
    Headless::QueueAnswer(mrOk);
    // Scans the unit of the form selected in the list. The review is answered by Replace and the
    // closing box by OK.
    frmmlLang->Translatesource1Click(nullptr);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text,
              "Source file translated. All string constants added to \"Strings\" property.");
    // The only literal found is 'Order ', and it gets identifier IDS_0.
    EXPECT_EQ(Rows, std::vector<String>{"IDS_0=Order "});
    EXPECT_NE(Buffer("Main").find("lbOrders.Items.Add(frmMain.mlLang1.GetText('IDS_0' (* 'Order ' *) ) + IntToStr("),
              String::npos);
    EXPECT_EQ(Store(), "IDS_0|Order |\n");
    EXPECT_EQ(Row("frmMain")->SubItems()->Strings(2), "2");
    // After the command the cursor is back to default and no splash window remains.
    EXPECT_EQ(Headless::ScreenCursor(), crDefault);
    EXPECT_EQ(SplashWindow(), nullptr);

    // The literal is a call now: a second scan finds nothing.
    Headless::QueueAnswer(mrOk);
    // Running the scan again finds nothing to translate; the message text is compared exactly as
    // the window gives it.
    frmmlLang->Translatesource1Click(nullptr);
    EXPECT_EQ(Headless::Boxes().back().Text, "There no strings in source!");
}

TEST_F(ScanCommandTest, WithoutFormScansTheChosenUnitIntoTheChosenFormsComponent)
{
    Open(TIdeEdition::CBuilder5);
    Headless::QueueAnswer(mrOk);
    // Until a form has the component, the command stops with an error box.
    frmmlLang->TranslateUnit1Click(nullptr);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "No forms found with TmlLang! Double click on form for insert TmlLang.");
    EXPECT_EQ(Headless::Boxes()[0].Type, mtError);

    InsertComponent("frmMain");
    // Cancelled review: the unit and the store stay as they were.
    ChooseUnit("Notices", "frmMain");
    // Cancelling the review leaves the buffer byte-for-byte equal to the file on disk and adds
    // nothing to the store.
    Headless::OnModal("TfrmFound", [](TCustomForm& F) { Headless::Click(dynamic_cast<TfrmFound&>(F).btCancel); });
    frmmlLang->TranslateUnit1Click(nullptr);
    const String Before = Buffer("Notices");
    EXPECT_EQ(Before, ReadFileBytes(Folder + "Notices.cpp"));
    EXPECT_EQ(Store(), "");

    // The middle row deleted: the others keep their places exactly.
    TIdeModule* FormModule = Host->Environment().FindModule(Folder + Unit("Main"));
    // Clears the form's modified flag so that the last check shows the scan set it.
    FormModule->SetFormModified(false);
    ChooseUnit("Notices", "frmMain");
    AnswerReview([](TfrmFound& Found) {
        Found.sgStrings->SetRow(2);
        Headless::QueueAnswer(mrYes);
        Headless::Click(Found.btDelete);
        Headless::QueueAnswer(mrOk);
    });
    frmmlLang->TranslateUnit1Click(nullptr);
    // Row 2, IDS_1 "There are ", is deleted in the review. Its literal stays in the source, and
    // IDS_2 keeps its number without renumbering.
    EXPECT_EQ(Rows, (std::vector<String>{"IDS_0=There is one order.", "IDS_1=There are ", "IDS_2= orders."}));
    const String After = Buffer("Notices");
    // The comment next to the call shows the text cut to its first fifteen characters followed by
    // "...".
    EXPECT_NE(After.find("return frmMain->mlLang1->GetText(\"IDS_0\" /* \"There is one or...\" */ );"),
              String::npos);
    EXPECT_NE(After.find("return \"There are \" + IntToStr(Count) + frmMain->mlLang1->GetText(\"IDS_2\" "
                         "/* \" orders.\" */ );"),
              String::npos);
    // A const declaration is left alone by this command.
    EXPECT_NE(After.find("const AnsiString SWelcome = \"Welcome to the order list!\";"), String::npos);
    EXPECT_EQ(Store(), "IDS_0|There is one order.|\nIDS_2| orders.|\n");
    EXPECT_TRUE(FormModule->FormModified()) << "the form is saved with its new store lines";
}

// Also on a form whose class implements an interface, which its heading names after the ancestor.
TEST_F(ScanCommandTest, ConstWithFormFillsUpdateStringsAndItsCallsOnce)
{
    // Each heading runs on a fresh host. The end of the loop releases the expert, the host and the
    // folder itself, because TearDown cleans up only what is left after the last iteration.
    for (const char* Heading : {"TfrmMain = class(TForm)", "TfrmMain = class(TForm, IOrderView)"}) {
        SCOPED_TRACE(Heading);
        Open(TIdeEdition::Delphi3);
        TEditBuffer& Main = Host->Environment().FindModule(Folder + "Main.pas")->Unit();
        // Swaps the class heading in the open buffer before the scan.
        Main.SetText(StringReplace(Main.Text(), "TfrmMain = class(TForm)", Heading, {}));
        Select("frmMain");
        AnswerReview();
        Headless::QueueAnswer(mrOk);
        frmmlLang->Const1Click(nullptr);
        // Each constant gets the identifier "str" plus its name in capitals. The review shows the
        // constant's name as its text.
        EXPECT_EQ(Rows, (std::vector<String>{"strSAPPTITLE=SAppTitle", "strSCONFIRMCLOSE=SConfirmClose",
                                             "strSNOORDERS=SNoOrders"}));
        // Line ends are normalised so that the expected blocks below can use "\n".
        const String Unit = StringReplace(Buffer("Main"), "\r\n", "\n", {rfReplaceAll});
        for (const char* Line : {"  SAppTitle: string = '';\n", "  SNoOrders: string = '';\n",
                                 // every assignment goes in below the begin line, so the last row's is first
                                 "procedure TfrmMain.UpdateStrings;\nbegin\n"
                                 "  SNoOrders := frmMain.mlLang1.GetText('strSNOORDERS');\n"
                                 "  SConfirmClose := frmMain.mlLang1.GetText('strSCONFIRMCLOSE');\n"
                                 "  SAppTitle := frmMain.mlLang1.GetText('strSAPPTITLE');\n",
                                 // the handlers' own code reads the constants once they are filled
                                 "procedure TfrmMain.FormCreate(Sender: TObject);\nbegin\n  UpdateStrings;\n"
                                 "  Caption := SAppTitle;\n  lbOrders.Items.Add(SNoOrders);\nend;\n",
                                 "procedure TfrmMain.mlLang1ChangeLanguage(Sender: TObject);\nbegin\n  UpdateStrings;\n\nend;"})
            EXPECT_NE(Unit.find(Line), String::npos) << Line << "\nin\n" << Unit;
        // The store keeps the constants' former values under their identifiers.
        EXPECT_EQ(Store(), "strSAPPTITLE|Orders|\nstrSCONFIRMCLOSE|Close the order list?|\nstrSNOORDERS|No orders yet|\n");

        // A second run finds the emptied constants and changes nothing.
        const String Once = Buffer("Main");
        Headless::QueueAnswer(mrOk);
        frmmlLang->Const1Click(nullptr);
        EXPECT_EQ(Headless::Boxes().back().Text, "There are no strings in CONST section!");
        EXPECT_EQ(Buffer("Main"), Once);
        ReleaseExpert();
        Host.reset();
        RemoveFolder(Folder);
        Folder.clear();
        Headless::Reset();
    }
}

TEST_F(ScanCommandTest, ConstWithoutFormRewritesBothUnits)
{
    Open(TIdeEdition::Delphi3);
    InsertComponent("frmMain");
    ChooseUnit("Notices", "frmMain");
    AnswerReview();
    Headless::QueueAnswer(mrOk);
    // Scans Notices' const section into frmMain's component.
    frmmlLang->WithoutForm1Click(nullptr);
    EXPECT_EQ(Rows, (std::vector<String>{"strSORDERSFILE=SOrdersFile", "strSWELCOME=SWelcome",
                                         "strSMULTILINE=SMultiLine"}));
    const String Notices = StringReplace(Buffer("Notices"), "\r\n", "\n", {rfReplaceAll});
    // The constant is emptied in place, and the blank line before the next function stays.
    EXPECT_NE(Notices.find("  SMultiLine: string = '';\n\nfunction"), String::npos) << Notices;
    const String Main = StringReplace(Buffer("Main"), "\r\n", "\n", {rfReplaceAll});
    // The assignment goes into Main, the unit of the chosen form.
    EXPECT_NE(Main.find("  SMultiLine := frmMain.mlLang1.GetText('strSMULTILINE');\n"), String::npos) << Main;
    // A multi-line constant is stored with its CR LF inside the value.
    EXPECT_NE(Store().find("strSMULTILINE|First line\r\nSecond line|"), String::npos) << Store();
}

} // namespace
