// The commands that change the grid: adding and deleting items, the cell clipboard commands, the
// multi-line editor, Clear All, naming, adding and removing languages, the column font; and the
// enabled states of the menus, computed each time a menu opens.
//
// Widths, hidden states and fonts belong to column positions: removing a language copies the
// cells of the columns to its right one place left and leaves the positions as they were.
// Automation calls arrive through the message loop, also while one of these commands waits for
// the user, so a command that asked first checks again that the column it chose is still there.
#include "_lexdsk.h"

#include "mldict.h"

#include "vcl/Clipbrd.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <algorithm>

namespace {

const TMsgDlgButtons YesNo{mbYes, mbNo};

bool Confirmed(const String& Question, TMsgDlgButtons Buttons = YesNo, Integer HelpCtx = 0)
{
    return MessageDlg(Question, mtConfirmation, Buttons, HelpCtx) == mrYes;
}

// A key pressed in the control itself, as a key message sent to its window: the form's shortcuts
// do not see it.
void SendKey(TWinControl* Control, Word Key)
{
    Control->Perform(WM_KEYDOWN, Key, 0);
    Control->Perform(WM_KEYUP, Key, 0);
}

} // namespace

std::vector<String> TfrmLexDesk::LanguageNames() const
{
    std::vector<String> Names;
    for (Integer C = 0; C < sgReposit->ColCount(); ++C)
        Names.push_back(sgReposit->Cells(C, 0));
    return Names;
}

bool TfrmLexDesk::ColumnHasItems(Integer ACol) const
{
    for (Integer R = 1; R < sgReposit->RowCount(); ++R)
        if (!sgReposit->Cells(ACol, R).empty())
            return true;
    return false;
}

bool TfrmLexDesk::IsColumnNamed(Integer ACol, const String& Name) const
{
    return ACol >= 0 && ACol < sgReposit->ColCount() && sgReposit->Cells(ACol, 0) == Name;
}

void TfrmLexDesk::SetCurrentCellText(const String& Value)
{
    sgReposit->SetCells(sgReposit->Col(), sgReposit->Row(), Value);
}

// --- Items ---

void TfrmLexDesk::sbAddItemClick(TObject*)
{
    sgReposit->SetRowCount(sgReposit->RowCount() + 1);
    sgReposit->SetRow(sgReposit->RowCount() - 1);
    sgReposit->SetCol(0);
    UpdateStatusBar();
    FModified = true;
}

// The last item row is emptied, never removed.
void TfrmLexDesk::sbDelItemClick(TObject*)
{
    if (!Confirmed("Delete selected item?"))
        return;
    if (sgReposit->RowCount() > 2)
        sgReposit->DeleteRow(sgReposit->Row());
    else
        sgReposit->Rows(1)->Clear();
    UpdateStatusBar();
    FModified = true;
}

// --- The cell clipboard commands ---
// Their shortcuts reach the window before the focused control. While the incremental search's
// edit has the focus they act on its text, so that a search text can be pasted there without
// overwriting the cell the grid shows as current.

void TfrmLexDesk::Cut1Click(TObject*)
{
    if (ActiveControl() == edIncSrch) {
        edIncSrch->CutToClipboard();
        return;
    }
    Clipboard()->SetAsText(sgReposit->Cells(sgReposit->Col(), sgReposit->Row()));
    SetCurrentCellText("");
    FModified = true;
    UpdateStatusBar();
}

void TfrmLexDesk::Copy1Click(TObject*)
{
    if (ActiveControl() == edIncSrch) {
        edIncSrch->CopyToClipboard();
        return;
    }
    Clipboard()->SetAsText(sgReposit->Cells(sgReposit->Col(), sgReposit->Row()));
}

void TfrmLexDesk::Paste1Click(TObject*)
{
    if (ActiveControl() == edIncSrch) {
        edIncSrch->PasteFromClipboard();
        return;
    }
    SetCurrentCellText(Clipboard()->AsText());
    FModified = true;
    UpdateStatusBar();
}

// The popup's Delete has the shortcut Del, so it also receives the key pressed while a cell is
// being edited: the key goes on to the editor, where it deletes as usual.
void TfrmLexDesk::Delete1Click(TObject*)
{
    if (ActiveControl() == edIncSrch) {
        SendKey(edIncSrch, VK_DELETE);
        return;
    }
    if (sgReposit->EditorMode() && sgReposit->InplaceEditor()) {
        SendKey(sgReposit->InplaceEditor(), VK_DELETE);
        return;
    }
    SetCurrentCellText("");
    FModified = true;
    UpdateStatusBar();
}

// --- The multi-line editor ---

void TfrmLexDesk::Multilineeditor1Click(TObject*)
{
    const Integer Col = sgReposit->Col();
    String Text = sgReposit->Cells(Col, sgReposit->Row());
    const bool CommaTextMode = Text.find('\r') == String::npos;
    if (!EditMultiline(Text, sgReposit->Cells(Col, 0), ColumnFont(Col), CommaTextMode))
        return;
    SetCurrentCellText(Text);
    FModified = true;
}

// Leaves the names and one empty item row. The file keeps its items until the user saves, so
// the modified flag stays as it was.
void TfrmLexDesk::Clear1Click(TObject*)
{
    if (!Confirmed("Remove all translations?"))
        return;
    {
        TUpdateScope<TCustomGrid> Update(*sgReposit);
        sgReposit->SetRowCount(2);
        sgReposit->Rows(1)->Clear();
    }
    UpdateStatusBar();
}

// --- Languages ---

// Names are taken as typed: neither checked for duplicates nor changed in case.
void TfrmLexDesk::sbLangNamesClick(TObject*)
{
    const std::vector<TSpeedButton*> Buttons = LangButtons();
    for (Integer C = 0; C < sgReposit->ColCount(); ++C) {
        String Name = sgReposit->Cells(C, 0);
        if (!InputQuery("Language naming...", Format("Input name for \"%s\":", {Name}), Name))
            break;
        sgReposit->SetCells(C, 0, Name);
        if (C < static_cast<Integer>(Buttons.size()))
            Buttons[C]->SetCaption(Name);
    }
    UpdateStatusBar();
    FModified = true;
}

void TfrmLexDesk::Addlanguage1Click(TObject*)
{
    String Name = "Language N" + IntToStr(sgReposit->ColCount() + 1);
    if (InputQuery("Add language", "Input new language name:", Name))
        AddLanguage(Utf8ToUtf16(Name));
}

void TfrmLexDesk::AddLanguage(const WideString& LangName)
{
    const String Name = Utf16ToUtf8(LangName);
    if (TDictionary::IndexOfText(sgReposit->Rows(0), Name) >= 0)
        return;
    const Integer Col = sgReposit->ColCount();
    sgReposit->SetColCount(Col + 1);
    sgReposit->Cols(Col)->Clear();
    sgReposit->SetCells(Col, 0, Name);
    FSavedWidths.resize(static_cast<std::size_t>(sgReposit->ColCount()), -1);
    BuildLangButtons();
    ReloadFonts();
    UpdateStatusBar();
    FModified = true;
}

void TfrmLexDesk::RemoveLanguage(const WideString& LangName)
{
    const String Name = Utf16ToUtf8(LangName);
    const Integer Col = TDictionary::IndexOfText(sgReposit->Rows(0), Name);
    if (Col < 0)
        throw Exception(Format("Language \"%s\" is not included in dictionary!", {Name}));
    RemoveLanguageAt(Col);
}

// The grid keeps at least one column: removing the only language leaves one column without a
// name or texts.
void TfrmLexDesk::RemoveLanguageAt(Integer ACol)
{
    if (ACol < 0 || ACol >= sgReposit->ColCount())
        return;
    {
        TUpdateScope<TCustomGrid> Update(*sgReposit);
        const Integer Last = sgReposit->ColCount() - 1;
        for (Integer C = ACol; C < Last; ++C)
            sgReposit->Cols(C)->Assign(sgReposit->Cols(C + 1));
        sgReposit->Cols(Last)->Clear();
        sgReposit->SetColCount(std::max(Last, 1));
    }
    FSavedWidths.resize(static_cast<std::size_t>(sgReposit->ColCount()), -1);
    BuildLangButtons();
    ReloadFonts();
    UpdateStatusBar();
    FModified = true;
}

// The column chosen in the dialog is removed by its position, so that of two columns whose
// names differ only in case the chosen one goes.
void TfrmLexDesk::Removelanguage1Click(TObject*)
{
    const std::vector<String> Names = LanguageNames();
    std::unique_ptr<TRemoveLanguageDialog, TFreeDeleter> Dialog(
        new TRemoveLanguageDialog(this, Names, sgReposit->Col()));
    if (Dialog->ShowModal() != mrOk)
        return;
    const Integer Chosen = Dialog->cbLanguages->ItemIndex();
    if (Chosen < 0 || Chosen >= static_cast<Integer>(Names.size()) ||
        !Confirmed("Remove selected language?", {mbYes, mbNo, mbHelp}, 60))
        return;
    if (IsColumnNamed(Chosen, Names[Chosen]))
        RemoveLanguageAt(Chosen);
}

// A column is empty when all its item cells are, whatever its name. The columns are removed
// from the right, so that the positions collected stay valid while the others go.
void TfrmLexDesk::RemoveEmptylanguages1Click(TObject*)
{
    std::vector<Integer> Empty;
    for (Integer C = 0; C < sgReposit->ColCount(); ++C)
        if (!ColumnHasItems(C))
            Empty.push_back(C);
    if (Empty.empty())
        return;
    const std::vector<String> Names = LanguageNames();
    String Message = "Following languages will be deleted:\r";
    for (Integer C : Empty)
        Message += Names[C] + ",\r";
    Message += "Continue?";
    if (!Confirmed(Message))
        return;
    for (auto It = Empty.rbegin(); It != Empty.rend(); ++It)
        if (IsColumnNamed(*It, Names[*It]) && !ColumnHasItems(*It))
            RemoveLanguageAt(*It);
}

// --- Font ---

void TfrmLexDesk::Font1Click(TObject*)
{
    if (TFont* Font = ColumnFont(sgReposit->Col()))
        fdFont->SetFont(Font);
    if (!fdFont->Execute())
        return;
    if (TFont* Font = ColumnFont(sgReposit->Col()))
        Font->Assign(fdFont->Font());
    ReloadFonts();
    sgReposit->Invalidate();
}

// --- Menu states ---

void TfrmLexDesk::Edit1Click(TObject*)
{
    const bool Open = DictionaryOpen();
    TWinControl* Active = ActiveControl();
    const bool GridActive = Active && (Active == sgReposit || Active == sgReposit->InplaceEditor());
    const bool CellCommands = Open && GridActive;
    const bool CanPaste = Open && Clipboard()->HasFormat(CF_TEXT);
    struct TTwins {
        TMenuItem* Item;
        TMenuItem* PopupItem;
        bool Enabled;
    };
    const TTwins States[] = {
        {Cut1, Cut2, CellCommands},   {Copy1, Copy2, CellCommands},      {Delete1, Delete2, CellCommands},
        {Paste1, Paste2, CanPaste},   {Find1, Find2, Open},              {Font1, Font2, Open},
        {Multilineeditor1, Multilineeditor2, Open},
    };
    for (const TTwins& Twins : States) {
        Twins.Item->SetEnabled(Twins.Enabled);
        Twins.PopupItem->SetEnabled(Twins.Enabled);
    }
}

void TfrmLexDesk::File1Click(TObject*)
{
    for (TMenuItem* Item : {Save1, SaveAs1, Export1})
        Item->SetEnabled(DictionaryOpen());
}

void TfrmLexDesk::Tools1Click(TObject*)
{
    const Integer Count = Tools1->Count();
    for (Integer I = 0; I < Count; ++I)
        Tools1->Items(I)->SetEnabled(DictionaryOpen() || I == Count - 1);
}

// --- Export and import: not built yet; their commands do nothing until they are ---

void TfrmLexDesk::sbExportClick(TObject*) {}
void TfrmLexDesk::sbImportClick(TObject*) {}
