// The grid translation editor's commands: adding, deleting and clearing rows, sorting by a column
// (from the popup menu's "&Sort by" or a click on a header), the clipboard, naming the languages,
// the file delimiter, the multi-line value dialog, the about prompt, dropped files and the
// status-bar line. They reach the grid, its headers and the delimiter only: nothing reaches the
// component before Apply.
//
// Rules kept here:
// - The sort is stable and ascending, comparing the texts byte by byte (so "Zebra" comes before
//   "apple" and "" first); the owner form's own row stays first. It serves any number of columns.
// - The cell commands (Cut, Copy, Paste, Delete, "&Multiline...") act on the current cell, never
//   on a header: a grid of the header row alone has no cell to act on.
// - The delimiter is one ASCII character: any other text would cut the UTF-8 texts of a
//   translation file apart, so it is refused and the delimiter stays.
#include "editors/NewCapt.h"

#include "vcl/Clipbrd.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <numeric>

namespace {

const char* const FeedbackMailAddress = "tmllang@norvexa.example";
const char* const AboutText = "TmlLang: multilingual applications made easy.\n\n"
                              "Your comments and suggestions are welcome; they shape what comes next.\n\n"
                              "Send comments now?";

bool IsDelimiterText(const String& Text)
{
    return Text.size() == 1 && static_cast<unsigned char>(Text[0]) >= 0x20 && static_cast<unsigned char>(Text[0]) < 0x80;
}

// Gives a pointer a value for its lifetime and clears it again, also when an error ends it.
template <class T> class TPointerScope {
public:
    TPointerScope(T*& Pointer, T* Value) : FPointer(Pointer) { Pointer = Value; }
    ~TPointerScope() { FPointer = nullptr; }
    TPointerScope(const TPointerScope&) = delete;
    TPointerScope& operator=(const TPointerScope&) = delete;

private:
    T*& FPointer;
};

} // namespace

// --- Rows ---

void TDlgForm::sbAddClick(TObject*)
{
    if (!sbAdd->Enabled())
        return;
    Grid1->SetRowCount(Grid1->RowCount() + 1);
    Grid1->SetFixedRows(1);
    if (FVariant.ComponentListFollowsGrid)
        RebuildComponentList();
    Grid1->SetRow(Grid1->RowCount() - 1);
    Grid1->SetCol(0);
}

void TDlgForm::sbDelClick(TObject*)
{
    if (!sbDel->Enabled() || Grid1->Row() < 1)
        return;
    const Integer Row = Grid1->Row();
    if (MessageDlg("Delete selected row: \"" + Grid1->Cells(0, Row) + "\"?", mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    Grid1->DeleteRow(Row);
    if (FVariant.ComponentListFollowsGrid)
        RebuildComponentList();
}

void TDlgForm::sbClearClick(TObject*)
{
    if (MessageDlg("Delete all information?", mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    HideCellList();
    TUpdateScope<TCustomGrid> Updating(*Grid1);
    Grid1->SetRowCount(2);
    Grid1->Rows(1)->Clear();
    Grid1->SetFixedRows(1);
}

void TDlgForm::Grid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DOWN && FLayout->CanAdd && Grid1->Row() == Grid1->RowCount() - 1)
        sbAddClick(sbAdd);
    else if (Key == VK_RETURN && FLayout->Editing == TCellEditing::MultiLineDialog)
        EditMultiLineCell(Grid1->Col(), Grid1->Row());
}

void TDlgForm::Grid1DblClick(TObject*)
{
    if (FLayout->Editing == TCellEditing::MultiLineDialog && FPressedCell.X >= 0 && FPressedCell.Y >= 0)
        EditMultiLineCell(FPressedCell.X, FPressedCell.Y);
}

// --- Sorting ---

bool TDlgForm::OwnersRow(Integer Row) const
{
    const String Key = Grid1->Cells(0, Row);
    return !Key.empty() && (AnsiSameText(Key, OwnerName()) || AnsiSameText(Key, OwnerClassName()));
}

void TDlgForm::ColumnN11Click(TObject* Sender)
{
    if (const auto* Command = dynamic_cast<const TComponent*>(Sender))
        SortByColumn(Command->Tag() - 1);
}

void TDlgForm::SortByColumn(Integer Column)
{
    if (!FLayout->Sortable || Column < 0 || Column >= Grid1->ColCount())
        return;
    SetSortColumn(Column);
    const Integer First = Grid1->RowCount() > 1 && OwnersRow(1) ? 2 : 1;
    const Integer Count = Grid1->RowCount() - First;
    if (Count < 2)
        return;
    HideCellList();
    std::vector<String> Texts(static_cast<std::size_t>(Count));
    for (Integer I = 0; I < Count; ++I)
        Texts[static_cast<std::size_t>(I)] = Grid1->Cells(Column, First + I);
    // Order[i]: the row that goes to place i. std::string compares its bytes as unsigned
    // characters.
    std::vector<Integer> Order(Texts.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&](Integer A, Integer B) {
        return Texts[static_cast<std::size_t>(A)] < Texts[static_cast<std::size_t>(B)];
    });
    Grid1->ArrangeRows(First, Order);
}

void TDlgForm::RebuildSortMenu()
{
    Sortby1->Clear();
    for (Integer Col = 0; Col < Grid1->ColCount(); ++Col) {
        auto* Item = new TMenuItem(this);
        Item->SetCaption(Grid1->Cells(Col, 0));
        Item->SetTag(Col + 1);
        Item->OnClick = [this](TObject* Sender) { ColumnN11Click(Sender); };
        Sortby1->Add(Item);
    }
}

bool TDlgForm::InHeaderRow(Integer Y) const
{
    return Y >= 0 && Y <= Grid1->RowHeights(0);
}

void TDlgForm::Grid1MouseDown(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    FPressedCell = Grid1->MouseCoord(X, Y);
    if (Button != mbRight && InHeaderRow(Y))
        SetPressedColumn(FPressedCell.X);
}

void TDlgForm::Grid1MouseUp(TObject*, TMouseButton Button, TShiftState, Integer, Integer Y)
{
    if (Button == mbRight)
        return;
    if (InHeaderRow(Y) && FPressedColumn != -1) {
        SetTag(FPressedColumn + 1);
        ColumnN11Click(this);
    }
    if (FPressedColumn != -1)
        SetPressedColumn(-1);
}

// --- The popup menu and the clipboard ---

void TDlgForm::PopupMenu2Popup(TObject*)
{
    RebuildSortMenu();
    const TPoint Where = Grid1->ScreenToClient(PopupMenu2->PopupPoint());
    const TGridCoord Cell = Grid1->MouseCoord(Where.X, Where.Y);
    const bool OverCell = Cell.X >= Grid1->FixedCols() && Cell.Y >= Grid1->FixedRows();
    for (TMenuItem* Item : {Cut1, Copy1, Delete1})
        Item->SetEnabled(OverCell);
    Paste1->SetEnabled(OverCell && Clipboard()->HasFormat(CF_TEXT));
    if (OverCell) {
        Grid1->SetCol(Cell.X);
        Grid1->SetRow(Cell.Y);
    }
}

bool TDlgForm::CurrentCell(Integer& ACol, Integer& ARow) const
{
    ACol = Grid1->Col();
    ARow = Grid1->Row();
    return ARow >= Grid1->FixedRows() && ACol >= Grid1->FixedCols() && ARow < Grid1->RowCount() &&
           ACol < Grid1->ColCount();
}

void TDlgForm::Delete1Click(TObject* Sender)
{
    Integer Col = 0, Row = 0;
    if (!CurrentCell(Col, Row))
        return;
    if (Sender == Cut1 || Sender == Copy1)
        Clipboard()->SetAsText(Grid1->Cells(Col, Row));
    if (Sender == Cut1 || Sender == Delete1) {
        Grid1->SetCells(Col, Row, String());
    } else if (Sender == Paste1) {
        // The text as a single-line edit field takes it: its first line.
        std::unique_ptr<TEdit, TFreeDeleter> Field(new TEdit(nullptr));
        Field->PasteFromClipboard();
        Grid1->SetCells(Col, Row, Field->Text());
    }
}

// --- Languages and the delimiter ---

void TDlgForm::sbLanguagesClick(TObject*)
{
    for (Integer Col = 1; Col < Grid1->ColCount(); ++Col) {
        String Name = Grid1->Cells(Col, 0);
        if (!InputQuery(FVariant.LanguageNamingCaption, "Input language name for \"" + Name + "\":", Name))
            return;
        Grid1->SetCells(Col, 0, Name);
    }
}

void TDlgForm::sbDelimiterClick(TObject*)
{
    if (!sbDelimiter->Down()) {
        TakeDelimiterField();
        return;
    }
    edDelim->SetText(sbDelimiter->Caption());
    edDelim->Show();
    if (edDelim->CanFocus())
        edDelim->SetFocus();
}

void TDlgForm::edDelimKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN && Grid1->CanFocus())
        Grid1->SetFocus();
}

void TDlgForm::edDelimExit(TObject*)
{
    TakeDelimiterField();
    sbDelimiter->SetDown(false);
}

void TDlgForm::TakeDelimiterField()
{
    edDelim->Hide();
    const String Text = edDelim->Text();
    if (Text.empty() || Text == sbDelimiter->Caption())
        return;
    if (IsDelimiterText(Text))
        sbDelimiter->SetCaption(Text);
    else
        StatusBar1->SetSimpleText("The delimiter must be one ASCII character: it stays \"" + sbDelimiter->Caption() +
                                  "\".");
}

// --- The multi-line value dialog ---

void TDlgForm::Multiline1Click(TObject*)
{
    Integer Col = 0, Row = 0;
    if (!CurrentCell(Col, Row))
        return;
    String Result;
    if (ShowMultilineEditor(Grid1->Cells(Col, Row), Grid1->Cells(0, Row), mrtText, Result))
        Grid1->SetCells(Col, Row, Result);
}

void TDlgForm::EditMultiLineCell(Integer ACol, Integer ARow)
{
    if (ACol < 1 || ARow < 1 || ACol >= Grid1->ColCount() || ARow >= Grid1->RowCount())
        return;
    String Result;
    if (ShowMultilineEditor(Grid1->Cells(ACol, ARow), Grid1->Cells(0, ARow), mrtCommaText, Result))
        Grid1->SetCells(ACol, ARow, Result);
}

bool TDlgForm::ShowMultilineEditor(const String& AValue, const String& ARowName, TMemoReturnText AType,
                                   String& AResult)
{
    std::unique_ptr<TForm, TFreeDeleter> Dialog(new TForm(Application, CreateNew));
    const String Title = "Input new value for " + ARowName + " property.";
    Dialog->SetCaption(Title);
    Dialog->SetPosition(poScreenCenter);
    Dialog->Canvas()->SetFont(Dialog->Font());
    // Twice the title's width, but never wider than the screen (a long key would push the
    // buttons out of reach).
    Dialog->SetWidth(std::min(2 * Dialog->Canvas()->TextWidth(Title), Screen->Width()));
    Dialog->SetHeight(300);

    // A panel without caption and bevels along one edge.
    auto AddBar = [&](TAlign Align, Integer Height) {
        auto* Bar = new TPanel(Dialog.get());
        Bar->SetParent(Dialog.get());
        Bar->SetAlign(Align);
        Bar->SetHeight(Height);
        Bar->SetCaption(String());
        Bar->SetBevelInner(bvNone);
        Bar->SetBevelOuter(bvNone);
        return Bar;
    };
    TPanel* Top = AddBar(alTop, 18);
    auto* LineCount = new TLabel(Dialog.get());
    LineCount->SetParent(Top);
    LineCount->SetLeft(2);
    LineCount->SetTop(2);

    TPanel* Bottom = AddBar(alBottom, 30);
    auto AddButton = [&](const char* Caption, Integer Left, TModalResult Result) {
        auto* Button = new TButton(Dialog.get());
        Button->SetParent(Bottom);
        Button->SetCaption(Caption);
        Button->SetBounds(Left, 4, 75, 25);
        Button->SetModalResult(Result);
        return Button;
    };
    AddButton("&OK", 6, mrOk)->SetDefault(true);
    AddButton("&Cancel", 86, mrCancel)->SetCancel(true);

    auto* Memo = new TMemo(Dialog.get());
    Memo->SetParent(Dialog.get());
    Memo->SetAlign(alClient);
    Memo->SetScrollBars(ssBoth);
    if (AType == mrtCommaText)
        Memo->Lines()->SetCommaText(AValue);
    else
        Memo->Lines()->SetText(AValue);

    TPointerScope<TLabel> Counting(FMemoLineCount, LineCount);
    MemoChange(Memo);
    Memo->OnChange = [this](TObject* Sender) { MemoChange(Sender); };
    Memo->OnKeyPress = [this](TObject* Sender, char& Key) { MemoKeyPress(Sender, Key); };
    Dialog->SetActiveControl(Memo);
    if (Dialog->ShowModal() != mrOk)
        return false;
    if (AType == mrtCommaText) {
        AResult = Memo->Lines()->CommaText();
    } else {
        // Every line followed by CR LF, the last one too.
        AResult.clear();
        for (Integer I = 0; I < Memo->Lines()->Count(); ++I)
            AResult += Memo->Lines()->Strings(I) + "\r\n";
    }
    return true;
}

void TDlgForm::MemoChange(TObject* Sender)
{
    const auto* Memo = dynamic_cast<const TCustomMemo*>(Sender);
    if (FMemoLineCount && Memo)
        FMemoLineCount->SetCaption(Format("%d lines", {Memo->Lines()->Count()}));
}

void TDlgForm::MemoKeyPress(TObject* Sender, char& Key)
{
    const auto* Memo = dynamic_cast<const TControl*>(Sender);
    if (Key != '\x1B' || !Memo)
        return;
    if (TCustomForm* Dialog = Memo->GetParentForm())
        Dialog->SetModalResult(mrCancel);
    Key = 0;
}

// --- About, dropped files, the status bar ---

void TDlgForm::sbAboutClick(TObject*)
{
    if (MessageDlg(AboutText, mtInformation, {mbYes, mbNo}, 0) != mrYes)
        return;
    const String Link = String("mailto:") + FeedbackMailAddress + "?subject=Comments for TmlLang!";
    // A desktop without a mail program is not reported.
    ShellExecute(0, "open", Link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TDlgForm::WMDropFiles(HWND Drop)
{
    String FileName;
    if (DragQueryFile(Drop, 0xFFFFFFFFu, nullptr, 0) > 0) {
        // The whole name: a shortened one would name another file.
        const UINT Length = DragQueryFile(Drop, 0, nullptr, 0);
        FileName.resize(Length + 1);
        FileName.resize(DragQueryFile(Drop, 0, FileName.data(), Length + 1));
    }
    DragFinish(Drop);
    if (FileName.empty())
        return;
    FDropFileName = FileName;
    sbLoadClick(this);
}

void TDlgForm::StatusBar1MouseMove(TObject* Sender, TShiftState, Integer, Integer)
{
    if (const auto* Control = dynamic_cast<const TControl*>(Sender))
        ShowHintOf(Control);
}
