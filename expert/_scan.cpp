/*
 * Implements the found-strings review window. The grid is addressed by column meaning through
 * FShownAt, which maps each meaning to the grid column where it now sits and is kept current when
 * the developer drags columns; Cell, SetCell and the handlers all go through it. Marks are row
 * numbers kept as text in FMarkedRows. Ctrl+click and the popup toggle them, Shift+click extends
 * them, and the delete and typecast commands act on them. Deleting a row also deletes the same
 * index from the scanner's positions list, so the two stay aligned.
 */
#include "expert/_scan.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

// Indexed by TFoundColumn: no note for the identifier, then the notes for the text, the
// replacement and the source line.
const char* const ColumnNotes[] = {"", "Don't modify this column!", "Everything written here, will be placed in source!",
                                   "Modifying this column has no effects!"};

} // namespace

String ReplaceAllText(const String& S, const String& OldText, const String& NewText)
{
    // An empty OldText would match at every position, so S comes back unchanged.
    if (OldText.empty())
        return S;
    String Result = S;
    std::size_t From = 0;
    for (std::size_t At; (At = Result.find(OldText, From)) != String::npos;) {
        Result.replace(At, OldText.size(), NewText);
        // Searching resumes after the inserted text, so a NewText that contains OldText is not
        // replaced again: "a-a" with "a" to "ab" gives "ab-ab" after exactly two replacements.
        From = At + NewText.size();
        Application->ProcessMessages();
    }
    return Result;
}

VCL_IMPLEMENT_CLASS(TfrmFound);

// ReadFormResource in the constructor looks up fields and handlers by these names.
void TfrmFound::DeclareProperties(TClassInfo& c)
{
    c.Field("pnNote", &TfrmFound::pnNote);
    c.Field("sgStrings", &TfrmFound::sgStrings);
    c.Field("pnButtons", &TfrmFound::pnButtons);
    c.Field("btDelete", &TfrmFound::btDelete);
    c.Field("btID", &TfrmFound::btID);
    c.Field("btOK", &TfrmFound::btOK);
    c.Field("btCancel", &TfrmFound::btCancel);
    c.Field("PopupMenu1", &TfrmFound::PopupMenu1);
    c.Field("StartID1", &TfrmFound::StartID1);
    c.Field("Markfordelete1", &TfrmFound::Markfordelete1);
    c.Field("Invertselection1", &TfrmFound::Invertselection1);
    c.Field("N1", &TfrmFound::N1);
    c.Field("Delete1", &TfrmFound::Delete1);
    c.Field("N2", &TfrmFound::N2);
    c.Field("TypecasttoPChar1", &TfrmFound::TypecasttoPChar1);
    c.Field("mlFormStorage1", &TfrmFound::mlFormStorage1);
    c.Method("FormCreate", &TfrmFound::FormCreate);
    c.Method("FormShow", &TfrmFound::FormShow);
    c.Method("FormClose", &TfrmFound::FormClose);
    c.Method("sgStringsGetEditText", &TfrmFound::sgStringsGetEditText);
    c.Method("sgStringsSetEditText", &TfrmFound::sgStringsSetEditText);
    c.Method("sgStringsDrawCell", &TfrmFound::sgStringsDrawCell);
    c.Method("sgStringsMouseDown", &TfrmFound::sgStringsMouseDown);
    c.Method("sgStringsColumnMoved", &TfrmFound::sgStringsColumnMoved);
    c.Method("btOKClick", &TfrmFound::btOKClick);
    c.Method("btDeleteClick", &TfrmFound::btDeleteClick);
    c.Method("StartID1Click", &TfrmFound::StartID1Click);
    c.Method("Markfordelete1Click", &TfrmFound::Markfordelete1Click);
    c.Method("Invertselection1Click", &TfrmFound::Invertselection1Click);
    c.Method("TypecasttoPChar1Click", &TfrmFound::TypecasttoPChar1Click);
    c.Method("PopupMenu1Popup", &TfrmFound::PopupMenu1Popup);
}

TfrmFound::TfrmFound(TComponent* AOwner, const TExpertTraits& Traits)
    : TForm(AOwner, CreateNew), FTraits(Traits), FMarkedRows(new TStringList())
{
    // The control classes are registered before the resource is read, because reading it creates
    // the grid, panels, menu and storage component named in it.
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterGrids();
    RegisterMenus();
    RegisterClass(TmlFormStorage::StaticClass());
    ReadFormResource();
}

void TfrmFound::FormCreate(TObject*)
{
    // Each creation starts with no column edits flagged and no rows marked.
    FColumnsEdited = false;
    FMarkedRows->Clear();
    sgStrings->SetHint("Right Click for activate popup menu...");
    // The typecast item and its separator N2 appear only when the traits enable the PChar
    // typecast.
    TypecasttoPChar1->SetVisible(FTraits.PCharTypecast);
    N2->SetVisible(FTraits.PCharTypecast);
}

void TfrmFound::FormShow(TObject*)
{
    UpdateButtons();
}

void TfrmFound::FormClose(TObject*, TCloseAction&)
{
    FMarkedRows->Clear();
}

void TfrmFound::SetCell(TFoundColumn Column, Integer Row, const String& Text)
{
    sgStrings->SetCells(ColumnOf(Column), Row, Text);
}

TFoundColumn TfrmFound::MeaningAt(Integer ACol) const
{
    for (Integer I = 0; I < 4; ++I)
        if (FShownAt[I] == ACol)
            return static_cast<TFoundColumn>(I);
    // A column found nowhere in FShownAt is treated as the source line, the one column whose edits
    // are neither flagged nor followed.
    return fcSourceLine;
}

String TfrmFound::NoteOf(Integer ACol) const
{
    return ColumnNotes[MeaningAt(ACol)];
}

void TfrmFound::Inform(const String& Message)
{
    // Column notes get a "Note: " prefix; an empty message falls back to the standing note, which
    // may itself be empty.
    pnNote->SetCaption(Message.empty() ? FStandingNote : Format("Note: %s", {Message}));
}

void TfrmFound::SetStandingNote(const String& Note)
{
    FStandingNote = Note;
    Inform(String());
}

void TfrmFound::UpdateButtons()
{
    // The title row always exists, so with RowCount 1 there are no data rows and the delete and ID
    // commands are disabled.
    const bool Rows = DataRowCount() > 0;
    btDelete->SetEnabled(Rows);
    btID->SetEnabled(Rows);
    Delete1->SetEnabled(Rows);
    StartID1->SetEnabled(Rows);
}

// --- Editing ---

void TfrmFound::sgStringsGetEditText(TObject*, Integer ACol, Integer, String&)
{
    // Shown when an editor opens on a cell, telling what editing that column does.
    Inform(NoteOf(ACol));
}

void TfrmFound::sgStringsSetEditText(TObject*, Integer ACol, Integer ARow, const String& Value)
{
    const TFoundColumn Meaning = MeaningAt(ACol);
    // Any edit outside the source-line column sets the flag that makes OK ask for confirmation.
    if (Meaning != fcSourceLine)
        FColumnsEdited = true;
    // Editing an identifier rewrites it inside the row's replacement too, so the two agree.
    if (Meaning == fcIdentifier)
        FollowIdentifier(ARow, Value);
    Inform(NoteOf(ACol));
}

void TfrmFound::FollowIdentifier(Integer Row, const String& Identifier)
{
    String Replacement = Cell(fcReplacement, Row);
    // With delimiter D, replacement "xDIDS_3Dy" and identifier "IDS_9" become "xDIDS_9Dy"; with
    // fewer than two delimiters the replacement is left unchanged.
    const std::size_t First = Replacement.find(FTraits.Delimiter);
    if (First == String::npos)
        return;
    const std::size_t Second = Replacement.find(FTraits.Delimiter, First + 1);
    if (Second == String::npos)
        return;
    Replacement.replace(First + 1, Second - First - 1, Identifier);
    SetCell(fcReplacement, Row, Replacement);
}

void TfrmFound::sgStringsColumnMoved(TObject*, Integer FromIndex, Integer ToIndex)
{
    // The shown columns between the two places shift by one towards the place left.
    for (Integer& At : FShownAt) {
        // Moving from 0 to 2 puts the meaning at 0 at 2 and moves those at 1 and 2 to 0 and 1;
        // columns outside that range keep their place.
        if (At == FromIndex)
            At = ToIndex;
        else if (FromIndex < ToIndex && At > FromIndex && At <= ToIndex)
            --At;
        else if (FromIndex > ToIndex && At >= ToIndex && At < FromIndex)
            ++At;
    }
}

// --- Drawing ---

void TfrmFound::sgStringsDrawCell(TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)
{
    // The note stays while the developer edits the cell it is about.
    if (!sgStrings->EditorMode())
        Inform(String());
    // Refreshing the buttons on every cell paint makes them follow deletions without extra calls.
    UpdateButtons();
    // The title row, unmarked rows and selected cells keep the grid's own drawing; only marked,
    // unselected data cells are repainted in highlight colours.
    if (ARow < 1 || !IsMarked(ARow) || State.Contains(gdSelected))
        return;
    TCanvas* Canvas = sgStrings->Canvas();
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->FillRect(Rect);
    Canvas->Font()->SetColor(clHighlightText);
    Canvas->TextOut(Rect.Left + 2, Rect.Top + 2, sgStrings->Cells(ACol, ARow));
}

// --- Marks ---

void TfrmFound::MarkRow(Integer Row)
{
    // Clicks on the title row or past the data are ignored. A marked row is unmarked; an unmarked
    // row is appended, so the list keeps marking order.
    if (Row < 1 || Row > DataRowCount())
        return;
    const Integer At = FMarkedRows->IndexOf(IntToStr(Row));
    if (At >= 0)
        FMarkedRows->Delete(At);
    else
        FMarkedRows->Add(IntToStr(Row));
    sgStrings->Invalidate();
}

void TfrmFound::SetMarks(const std::vector<Integer>& Rows)
{
    // Replaces every mark; the first element of Rows becomes the anchor for the next Shift+click.
    FMarkedRows->Clear();
    for (Integer Row : Rows)
        FMarkedRows->Add(IntToStr(Row));
    sgStrings->Invalidate();
}

void TfrmFound::ShiftClick(Integer Row)
{
    // Without a mark there is no anchor, and the click does nothing.
    if (FMarkedRows->Count() == 0)
        return;
    const Integer Anchor = StrToInt(FMarkedRows->Strings(0));
    std::vector<Integer> Rows;
    // Rows run from the clicked row towards the anchor: with anchor 3, clicking 7 marks 7, 6, 5,
    // 4, 3, so 7 becomes the new anchor.
    const Integer Step = Anchor >= Row ? 1 : -1;
    for (Integer R = Row;; R += Step) {
        Rows.push_back(R);
        if (R == Anchor)
            break;
    }
    SetMarks(Rows);
}

void TfrmFound::sgStringsMouseDown(TObject*, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button != mbLeft)
        return;
    Integer ACol = -1, ARow = -1;
    sgStrings->MouseToCell(X, Y, ACol, ARow);
    // Only data rows react; a plain click just moves the grid's selection.
    if (ARow < 1 || ARow > DataRowCount())
        return;
    if (Shift.Contains(ssCtrl))
        MarkRow(ARow);
    else if (Shift.Contains(ssShift))
        ShiftClick(ARow);
}

void TfrmFound::Markfordelete1Click(TObject*)
{
    MarkRow(sgStrings->Row());
}

void TfrmFound::Invertselection1Click(TObject*)
{
    // The unmarked rows are collected in ascending order, and the old marking order is dropped.
    std::vector<Integer> Rows;
    for (Integer Row = 1; Row <= DataRowCount(); ++Row)
        if (!IsMarked(Row))
            Rows.push_back(Row);
    SetMarks(Rows);
}

// --- Deleting ---

void TfrmFound::DeleteRow(Integer Row)
{
    if (Row < 1 || Row > DataRowCount())
        return;
    // The positions list starts with the title row's entry, so entry Row belongs to grid row Row
    // and goes with it.
    if (FPositions && Row < FPositions->Count())
        FPositions->Delete(Row);
    // Lower rows are copied up one by one. The last row is blanked before the count shrinks, so
    // its text cannot reappear when the grid grows again.
    for (Integer R = Row; R < sgStrings->RowCount() - 1; ++R)
        for (Integer C = 0; C < sgStrings->ColCount(); ++C)
            sgStrings->SetCells(C, R, sgStrings->Cells(C, R + 1));
    const Integer Last = sgStrings->RowCount() - 1;
    for (Integer C = 0; C < sgStrings->ColCount(); ++C)
        sgStrings->SetCells(C, Last, String());
    sgStrings->SetRowCount(sgStrings->RowCount() - 1);
    UpdateButtons();
}

void TfrmFound::btDeleteClick(TObject*)
{
    if (DataRowCount() == 0)
        return;
    // Without marks, only the current row is deleted, after a confirmation that names its
    // identifier.
    if (FMarkedRows->Count() == 0) {
        const Integer Row = sgStrings->Row();
        if (Row < 1)
            return;
        if (MessageDlg("Delete selected row (" + Cell(fcIdentifier, Row) + ")?", mtConfirmation, {mbYes, mbNo}, 0) ==
            mrYes)
            DeleteRow(Row);
        return;
    }
    if (MessageDlg("Delete selected rows?", mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    std::vector<Integer> Marks;
    for (Integer I = 0; I < FMarkedRows->Count(); ++I)
        Marks.push_back(StrToInt(FMarkedRows->Strings(I)));
    // Marks are cleared first because deleting shifts rows, and the stored numbers would then name
    // other rows.
    FMarkedRows->Clear();
    // Each deletion moves the later marks above it up by one: marks 5, 2, 7 delete row 5, then row
    // 2, then row 5 (the former 7).
    for (std::size_t I = 0; I < Marks.size(); ++I) {
        DeleteRow(Marks[I]);
        for (std::size_t J = I + 1; J < Marks.size(); ++J)
            if (Marks[J] > Marks[I])
                --Marks[J];
    }
    sgStrings->Invalidate();
}

// --- Identifiers and typecasts ---

void TfrmFound::StartID1Click(TObject*)
{
    if (DataRowCount() == 0)
        return;
    // The proposed start drops the first four characters of the first row's identifier, so
    // "IDS_12" gives "12".
    const String Default = Cell(fcIdentifier, 1).substr(std::min<std::size_t>(4, Cell(fcIdentifier, 1).size()));
    const String Answer = InputBox("TmlLang Expert", "Input start ID (IDS_):", Default);
    Integer Start = 0;
    // A non-numeric answer shows an error and leaves every identifier untouched.
    if (!TryStrToInt(Answer, Start)) {
        MessageDlg("For automatic generation start ID shall be ineteger!", mtError, {mbOK}, 0);
        return;
    }
    Renumber(Start);
}

void TfrmFound::Renumber(Integer Start)
{
    const String D(1, FTraits.Delimiter);
    // Done is indexed by grid row; sized by RowCount, it covers rows 1 to DataRowCount.
    std::vector<bool> Done(static_cast<std::size_t>(sgStrings->RowCount()), false);
    Integer Counter = Start;
    // Each distinct identifier gets one number, shared by all rows that hold it: identifiers A, B,
    // A with start 10 become IDS_10, IDS_11, IDS_10.
    for (Integer Row = 1; Row <= DataRowCount(); ++Row) {
        if (Done[Row])
            continue;
        const String Old = Cell(fcIdentifier, Row);
        const String New = "IDS_" + IntToStr(Counter);
        for (Integer R = Row; R <= DataRowCount(); ++R) {
            if (R != Row && (Done[R] || Cell(fcIdentifier, R) != Old))
                continue;
            SetCell(fcIdentifier, R, New);
            // Only the old identifier between delimiters is replaced, so other text containing the
            // same letters stays.
            SetCell(fcReplacement, R, ReplaceAllText(Cell(fcReplacement, R), D + Old + D, D + New + D));
            Done[R] = true;
        }
        ++Counter;
    }
}

void TfrmFound::TypecasttoPChar1Click(TObject*)
{
    // Rows outside the data are skipped. Each use wraps again, so a second use nests the typecast.
    auto Wrap = [this](Integer Row) {
        if (Row >= 1 && Row <= DataRowCount())
            SetCell(fcReplacement, Row, "PChar(" + Cell(fcReplacement, Row) + ")");
    };
    // Without marks, only the current row is wrapped.
    if (FMarkedRows->Count() == 0) {
        Wrap(sgStrings->Row());
        return;
    }
    for (Integer I = 0; I < FMarkedRows->Count(); ++I)
        Wrap(StrToInt(FMarkedRows->Strings(I)));
}

void TfrmFound::PopupMenu1Popup(TObject*)
{
    // The popup items copy the buttons' state, which UpdateButtons maintains.
    Delete1->SetEnabled(btDelete->Enabled());
    StartID1->SetEnabled(btID->Enabled());
}

void TfrmFound::btOKClick(TObject*)
{
    // The question comes only after edits to columns other than the source line; answering no
    // leaves the window open.
    if (FColumnsEdited &&
        MessageDlg("You changed important columns! Continue?", mtWarning, {mbYes, mbNo}, 0) != mrYes)
        return;
    SetModalResult(mrOk);
}
