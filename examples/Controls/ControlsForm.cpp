/*
 * Sets up the example form's behaviour. It registers members and handlers by name, fills a string
 * grid from a fixed table of sample texts, and answers the filter box, the menus and the language
 * controls. The grid has four columns: key, English, German and status. The two text columns can
 * change places, so any code that needs the German column asks GermanColumn, which reads the
 * header row. TextGridDrawCell paints the status column and empty German cells itself.
 */
#include "ControlsForm.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TControlsForm);

// Each string is the name under which a member or handler is declared to the class info, so
// renaming a member must keep its string.
void TControlsForm::DeclareProperties(TClassInfo& c)
{
    c.Field("FilterEdit", &TControlsForm::FilterEdit);
    c.Field("LanguageCombo", &TControlsForm::LanguageCombo);
    c.Field("EnglishItem", &TControlsForm::EnglishItem);
    c.Field("GermanItem", &TControlsForm::GermanItem);
    c.Field("ProjectTree", &TControlsForm::ProjectTree);
    c.Field("PropertyList", &TControlsForm::PropertyList);
    c.Field("NotesMemo", &TControlsForm::NotesMemo);
    c.Field("DoneCheck", &TControlsForm::DoneCheck);
    c.Field("TextGrid", &TControlsForm::TextGrid);
    c.Field("StatusBar", &TControlsForm::StatusBar);
    c.Field("StatusItem", &TControlsForm::StatusItem);
    c.Method("FormCreate", &TControlsForm::FormCreate);
    c.Method("TextGridDrawCell", &TControlsForm::TextGridDrawCell);
    c.Method("TextGridSetEditText", &TControlsForm::TextGridSetEditText);
    c.Method("FilterEditChange", &TControlsForm::FilterEditChange);
    c.Method("NewClick", &TControlsForm::NewClick);
    c.Method("ExitClick", &TControlsForm::ExitClick);
    c.Method("StatusItemClick", &TControlsForm::StatusItemClick);
    c.Method("AboutClick", &TControlsForm::AboutClick);
    c.Method("ClearCellClick", &TControlsForm::ClearCellClick);
    c.Method("LanguageItemClick", &TControlsForm::LanguageItemClick);
    c.Method("LanguageComboChange", &TControlsForm::LanguageComboChange);
}

void RegisterControlsClasses()
{
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterButtons();
    RegisterMenus();
    RegisterGrids();
    RegisterComCtrls();
}

// CreateNew builds the form empty; the controls and the fields pointing to them exist only once
// ReadFormResource returns.
TControlsForm::TControlsForm(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    ReadFormResource();
}

namespace {

// One grid row. German may be empty, as for "Msg.Saved", which the grid then draws as missing.
struct TSampleText {
    const char* Key;
    const char* English;
    const char* German;
    const char* Status;
};

const TSampleText SampleTexts[] = {
    {"MainForm.Caption", "Dictionary", "Wörterbuch", "done"},
    {"OpenItem.Caption", "&Open...", "Ö&ffnen...", "done"},
    {"SaveItem.Caption", "&Save", "&Speichern", "done"},
    {"ExitItem.Caption", "E&xit", "&Beenden", "done"},
    {"FindButton.Hint", "Find|Finds a text", "Suchen|Sucht einen Text", "open"},
    {"StatusBar.Text", "Ready", "Bereit", "open"},
    {"AboutBox.Caption", "About", "Info", "new"},
    {"Msg.Saved", "The file was saved.", "", "new"},
    {"Msg.Overwrite", "Overwrite %s?", "%s überschreiben?", "open"},
    {"Lang.Name", "English", "Deutsch", "done"},
    {"Help.Contents", "Contents", "Inhalt", "new"},
};

// "done" gives green and "open" amber; any other word, such as "new", gives red.
TColor StatusColor(const String& Status)
{
    if (Status == "done")
        return RGB(0x4C, 0xAF, 0x50);
    if (Status == "open")
        return RGB(0xFF, 0xC1, 0x07);
    return RGB(0xE5, 0x39, 0x35);
}

} // namespace

void TControlsForm::FormCreate(TObject*)
{
    // The tree must hold at least three items for Item(2) to exist.
    LanguageCombo->SetItemIndex(0);
    FillGrid();
    ProjectTree->Items()->Item(2)->SetSelected(true);
    ShowCount(Format("%d texts", {static_cast<Integer>(std::size(SampleTexts))}));
}

void TControlsForm::FillGrid()
{
    // One row per sample text plus header row 0: 11 texts give 12 rows.
    TextGrid->SetRowCount(static_cast<Integer>(std::size(SampleTexts)) + 1);
    TextGrid->SetColWidths(0, 110);
    TextGrid->SetColWidths(1, 90);
    TextGrid->SetColWidths(2, 100);
    TextGrid->SetColWidths(StatusColumn, 55);
    // The "Deutsch" header is what GermanColumn tests, so it must stay exactly this string.
    const char* Headers[] = {"Key", "English", "Deutsch", "Status"};
    for (Integer C = 0; C < 4; ++C)
        TextGrid->SetCells(C, 0, Headers[C]);
    Integer Row = 1;
    for (const TSampleText& Text : SampleTexts) {
        TextGrid->SetCells(0, Row, Text.Key);
        TextGrid->SetCells(1, Row, Text.English);
        TextGrid->SetCells(2, Row, Text.German);
        TextGrid->SetCells(StatusColumn, Row, Text.Status);
        ++Row;
    }
}

// The status column: a coloured box with the status in it; a missing translation in red.
void TControlsForm::TextGridDrawCell(TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)
{
    TCanvas* Canvas = TextGrid->Canvas();
    // The header row and fixed cells get no drawing from this handler.
    if (ARow == 0 || State.Contains(gdFixed))
        return;
    // Tested before the status column, so it follows the German texts into whichever column they
    // occupy.
    if (ACol == GermanColumn() && TextGrid->Cells(ACol, ARow).empty()) {
        Canvas->Brush()->SetColor(RGB(0xFF, 0xE0, 0xE0));
        Canvas->FillRect(Rect);
        Canvas->Font()->SetColor(clMaroon);
        Canvas->TextRect(Rect, Rect.Left + 2, Rect.Top + 2, "(missing)");
        return;
    }
    if (ACol != StatusColumn)
        return;
    const String Status = TextGrid->Cells(ACol, ARow);
    // The background is filled first so the selection colour shows in the 3-pixel margin
    // InflateRect leaves around the box.
    Canvas->Brush()->SetColor(State.Contains(gdSelected) ? clHighlight : clWindow);
    Canvas->FillRect(Rect);
    TRect Box = Rect;
    InflateRect(Box, -3, -3);
    Canvas->Brush()->SetColor(StatusColor(Status));
    Canvas->Pen()->SetColor(clGray);
    Canvas->Rectangle(Box);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(clWhite);
    Canvas->Font()->SetStyle(TFontStyles{fsBold});
    const TSize Extent = Canvas->TextExtent(Status);
    // Centres the status: a box 49 wide with text 30 wide starts the text at Box.Left + 9.
    Canvas->TextOut(Box.Left + (Box.Width() - Extent.cx) / 2, Box.Top + (Box.Height() - Extent.cy) / 2, Status);
    // The brush and font are restored so other cells drawn with the same canvas are not left clear
    // or bold.
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Font()->SetStyle(TFontStyles{});
}

void TControlsForm::TextGridSetEditText(TObject*, Integer ACol, Integer ARow, const String& Value)
{
    StatusBar->Panels()->Items(0)->SetText(Format("Cell %d,%d: %s", {ACol, ARow, Value}));
}

void TControlsForm::FilterEditChange(TObject*)
{
    // Matches case-insensitively anywhere in the key column; the first match becomes the current
    // row, and Found counts every match.
    const String Part = UpperCase(FilterEdit->Text());
    Integer Found = 0;
    for (Integer Row = 1; Row < TextGrid->RowCount(); ++Row)
        if (!Part.empty() && UpperCase(TextGrid->Cells(0, Row)).find(Part) != String::npos) {
            if (Found++ == 0)
                TextGrid->SetRow(Row);
        }
    // An empty filter selects nothing and clears the count panel.
    ShowCount(Part.empty() ? String() : Format("%d found", {Found}));
}

void TControlsForm::ShowCount(const String& Text)
{
    StatusBar->Panels()->Items(1)->SetText(Text);
}

void TControlsForm::NewClick(TObject*)
{
    if (MessageDlg("Empty every translation?", mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    // Starting at row 1 and column 1 keeps the headers and keys; the status column is emptied too.
    for (Integer Row = 1; Row < TextGrid->RowCount(); ++Row)
        for (Integer Col = 1; Col < TextGrid->ColCount(); ++Col)
            TextGrid->SetCells(Col, Row, "");
}

void TControlsForm::ExitClick(TObject*)
{
    Close();
}

void TControlsForm::StatusItemClick(TObject*)
{
    StatusItem->SetChecked(!StatusItem->Checked());
    StatusBar->SetVisible(StatusItem->Checked());
}

void TControlsForm::AboutClick(TObject*)
{
    MessageDlg("An example of the framework's controls, shown with the Qt backend.", mtInformation, {mbOK}, 0);
}

void TControlsForm::ClearCellClick(TObject*)
{
    // Col and Row are the grid's current cell.
    TextGrid->SetCells(TextGrid->Col(), TextGrid->Row(), "");
}

void TControlsForm::LanguageItemClick(TObject* Sender)
{
    // The item's Tag is the language number; a sender that is not a menu item is ignored.
    if (auto* Item = dynamic_cast<TMenuItem*>(Sender))
        ShowLanguageFirst(Item->Tag());
}

void TControlsForm::LanguageComboChange(TObject*)
{
    ShowLanguageFirst(LanguageCombo->ItemIndex());
}

Integer TControlsForm::GermanColumn() const
{
    // Column 1 holds German only after a swap has put the "Deutsch" header there.
    return TextGrid->Cells(1, 0) == "Deutsch" ? 1 : 2;
}

// The two text columns change places, with what the user typed into them.
void TControlsForm::ShowLanguageFirst(Integer Language)
{
    // Only 0 and 1 are languages; any other index, such as -1 from an empty combo selection,
    // changes nothing.
    if (Language < 0 || Language > 1)
        return;
    EnglishItem->SetChecked(Language == 0);
    GermanItem->SetChecked(Language == 1);
    if (LanguageCombo->ItemIndex() != Language)
        LanguageCombo->SetItemIndex(Language);
    // Nothing to swap when German is already in column 1 exactly when language 1 was asked for.
    if ((GermanColumn() == 1) == (Language == 1))
        return;
    // Column 1 is copied aside first because SetCols(1, ...) overwrites it; the header row moves
    // too, which keeps GermanColumn right.
    std::unique_ptr<TStringList, TFreeDeleter> First(new TStringList);
    First->Assign(TextGrid->Cols(1));
    TextGrid->SetCols(1, TextGrid->Cols(2));
    TextGrid->SetCols(2, First.get());
    // The widths swap with the texts, so each language keeps its column width.
    const Integer Width = TextGrid->ColWidths(1);
    TextGrid->SetColWidths(1, TextGrid->ColWidths(2));
    TextGrid->SetColWidths(2, Width);
}
