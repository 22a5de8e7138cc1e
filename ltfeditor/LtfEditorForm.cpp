/*
 * Shows a TLtfDocument in a string grid: one row per entry below a header, one column per language
 * after the section and key columns. Open fills the grid once; from then on the cells hold the
 * edited texts, which GridTexts collects for Modified and for Save. Closing asks about unsaved
 * changes unless CloseDiscarding was called, and Finish calls OnFinished once.
 */
#include "LtfEditorForm.h"

#include "vcl/Dialogs.h"
#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TfrmLtfEditor);

void TfrmLtfEditor::DeclareProperties(TClassInfo& c)
{
    c.Field("sgTexts", &TfrmLtfEditor::sgTexts);
    c.Field("pnlBottom", &TfrmLtfEditor::pnlBottom);
    c.Field("lblFile", &TfrmLtfEditor::lblFile);
    c.Field("pnlButtons", &TfrmLtfEditor::pnlButtons);
    c.Field("btnSave", &TfrmLtfEditor::btnSave);
    c.Field("btnClose", &TfrmLtfEditor::btnClose);
    c.Method("btnSaveClick", &TfrmLtfEditor::btnSaveClick);
    c.Method("btnCloseClick", &TfrmLtfEditor::btnCloseClick);
    c.Method("FormCloseQuery", &TfrmLtfEditor::FormCloseQuery);
    c.Method("FormClose", &TfrmLtfEditor::FormClose);
}

TfrmLtfEditor::TfrmLtfEditor(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    ReadFormResource();
}

TfrmLtfEditor::~TfrmLtfEditor()
{
    Finish();
}

void TfrmLtfEditor::Open(std::unique_ptr<TLtfDocument> Document, const String& Section, bool ReadOnly)
{
    FDocument = std::move(Document);
    FReadOnly = ReadOnly;
    const std::vector<TLtfRow>& Rows = FDocument->Rows();
    TUpdateScope<TStringGrid> Update(*sgTexts);
    // At least one language column is made, so a file without languages still has a text column.
    sgTexts->SetColCount(FirstTextCol + std::max<Integer>(FDocument->LanguageCount(), 1));
    // A file without entries still shows its header over one empty row.
    sgTexts->SetRowCount(1 + std::max<std::size_t>(Rows.size(), 1));
    sgTexts->SetCells(0, 0, "Section");
    sgTexts->SetCells(1, 0, "Key");
    sgTexts->SetColWidths(0, SectionColWidth);
    sgTexts->SetColWidths(1, KeyColWidth);
    // The languages share the room the window has beside the section and key, each at least
    // wide enough for a short text; more scroll.
    const Integer Languages = sgTexts->ColCount() - FirstTextCol;
    // For a ClientWidth of 800, section and key widths of 100 and 150, three languages and a line
    // width of 1, Room is 800 - 250 - 5 = 545 and each column 181 wide, unless MinTextColWidth is
    // larger.
    const Integer Room = sgTexts->ClientWidth() - SectionColWidth - KeyColWidth - (Languages + 2) * sgTexts->GridLineWidth();
    const Integer TextColWidth = std::max(MinTextColWidth, Room / Languages);
    for (Integer Language = 1; Language <= Languages; ++Language) {
        sgTexts->SetCells(GridCol(Language), 0, FDocument->LanguageName(Language));
        sgTexts->SetColWidths(GridCol(Language), TextColWidth);
    }
    for (std::size_t Row = 0; Row < Rows.size(); ++Row) {
        const Integer GridRowIndex = static_cast<Integer>(Row) + 1;
        sgTexts->SetCells(0, GridRowIndex, IniNames[Rows[Row].Section]);
        sgTexts->SetCells(1, GridRowIndex, Rows[Row].Key);
        for (std::size_t Text = 0; Text < Rows[Row].Texts.size(); ++Text)
            sgTexts->SetCells(GridCol(static_cast<Integer>(Text) + 1), GridRowIndex, Rows[Row].Texts[Text]);
    }
    TGridOptions Options = sgTexts->Options();
    // A read-only document can be edited neither in the grid nor through the button; Modified
    // answers false for it, so closing never asks.
    if (FReadOnly)
        Options.Exclude(goEditing);
    sgTexts->SetOptions(Options);
    btnSave->SetEnabled(!FReadOnly);

    // A section the file lacks (-1) falls back to grid row 1.
    const Integer First = std::max<Integer>(FDocument->FirstRowOf(Section), 0) + 1;
    sgTexts->SetRow(First);
    sgTexts->SetCol(FirstTextCol);
    sgTexts->SetTopRow(First);
    SetCaption(ExtractFileName(FDocument->FileName()) + (FReadOnly ? " (read only)" : "") + " - LTF Editor");
    lblFile->SetCaption(FDocument->FileName());
}

Integer TfrmLtfEditor::GridCol(Integer Language) const
{
    return FirstTextCol + Language - 1;
}

std::vector<std::vector<String>> TfrmLtfEditor::GridTexts() const
{
    // Only document rows are read, so the empty row shown for a file without entries is never
    // saved.
    std::vector<std::vector<String>> Texts(FDocument->Rows().size());
    for (std::size_t Row = 0; Row < Texts.size(); ++Row)
        for (Integer Col = FirstTextCol; Col < sgTexts->ColCount(); ++Col)
            Texts[Row].push_back(sgTexts->Cells(Col, static_cast<Integer>(Row) + 1));
    return Texts;
}

bool TfrmLtfEditor::Modified() const
{
    if (!FDocument || FReadOnly)
        return false;
    const std::vector<std::vector<String>> Texts = GridTexts();
    for (std::size_t Row = 0; Row < Texts.size(); ++Row) {
        std::vector<String> Original = FDocument->Rows()[Row].Texts;
        // The read texts are padded to the grid width, so a column the entry never had counts as
        // changed only once it holds text.
        Original.resize(Texts[Row].size());
        if (Original != Texts[Row])
            return true;
    }
    return false;
}

void TfrmLtfEditor::SaveChanges()
{
    if (FReadOnly)
        throw ELtfDocumentError("The file was opened read only.");
    FDocument->Save(GridTexts());
}

Integer TfrmLtfEditor::GridRow(const String& Section, const String& Key) const
{
    const std::vector<TLtfRow>& Rows = FDocument->Rows();
    for (std::size_t Row = 0; Row < Rows.size(); ++Row)
        if (SameText(IniNames[Rows[Row].Section], Section) && SameText(Rows[Row].Key, Key))
            return static_cast<Integer>(Row) + 1;
    throw ELtfDocumentError(Format("The section \"%s\" has no entry \"%s\".", {Section, Key}));
}

String TfrmLtfEditor::Text(const String& Section, const String& Key, Integer Language) const
{
    const Integer Row = GridRow(Section, Key);
    if (Language < 1 || GridCol(Language) >= sgTexts->ColCount())
        throw ELtfDocumentError(Format("There is no language %d.", {Language}));
    return sgTexts->Cells(GridCol(Language), Row);
}

void TfrmLtfEditor::SetText(const String& Section, const String& Key, Integer Language, const String& Value)
{
    // Called only for its checks, so an unknown entry or language throws before any cell changes.
    Text(Section, Key, Language);
    sgTexts->SetCells(GridCol(Language), GridRow(Section, Key), Value);
}

bool TfrmLtfEditor::SaveOrTell()
{
    try {
        SaveChanges();
        return true;
    } catch (const Exception& E) {
        // A failed save is shown and answers false, so closing keeps the window open.
        MessageDlg(E.Message(), mtError, {mbOK}, 0);
        return false;
    }
}

void TfrmLtfEditor::CloseDiscarding()
{
    // The flag makes FormCloseQuery skip its question, so unsaved texts are dropped.
    FDiscarding = true;
    Close();
}

void TfrmLtfEditor::btnSaveClick(TObject*)
{
    // Ends in-place editing, so a text still being typed is in Cells before GridTexts reads it.
    sgTexts->SetEditorMode(false);
    SaveOrTell();
}

void TfrmLtfEditor::btnCloseClick(TObject*)
{
    Close();
}

void TfrmLtfEditor::FormCloseQuery(TObject*, bool& CanClose)
{
    if (FDiscarding || !Modified())
        return;
    switch (MessageDlg(Format("Save the changes to \"%s\"?", {ExtractFileName(FDocument->FileName())}), mtConfirmation,
                       mbYesNoCancel, 0)) {
    // Yes closes only when the save succeeds; No closes without saving; any other answer keeps the
    // form.
    case mrYes:
        CanClose = SaveOrTell();
        break;
    case mrNo:
        break;
    default:
        CanClose = false;
    }
}

void TfrmLtfEditor::FormClose(TObject*, TCloseAction& Action)
{
    // Finish runs here and again from the destructor; FFinished lets OnFinished run once.
    Action = caFree;
    Finish();
}

void TfrmLtfEditor::Finish()
{
    if (FFinished)
        return;
    FFinished = true;
    if (OnFinished)
        OnFinished();
}
