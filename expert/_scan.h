// The found-strings review: the modal window in which the developer checks what the source
// scanner found before the unit changes. One row per literal or constant with its identifier, its
// text, what will be placed in the source and the source line; identifiers and replacements can
// be corrected, rows marked, deleted and renumbered, and (Delphi 3 edition) replacements wrapped
// in a PChar typecast. The window never touches the unit or the language component: the scanner
// fills it, shows it and reads it back after OK.
#pragma once

#include "expert/ExpertTraits.h"

#include "engine/mlCompFormStorage.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

#include <array>
#include <memory>

// What a column of the review holds, wherever the developer has dragged it.
enum TFoundColumn : Integer { fcIdentifier = 0, fcText = 1, fcReplacement = 2, fcSourceLine = 3 };

// Replaces every OldText in S by NewText, searching on after each inserted text, and lets the
// application process pending messages after each replacement.
String ReplaceAllText(const String& S, const String& OldText, const String& NewText);

class TfrmFound : public TForm {
    VCL_CLASS(TfrmFound, TForm)
public:
    TfrmFound(TComponent* AOwner, const TExpertTraits& Traits);

    // The scanner's positions list: one entry per grid row, the title row's first; the window
    // deletes an entry with its row but does not own the list. Null in const mode.
    void SetPositions(TStrings* Positions) { FPositions = Positions; }
    TStrings* Positions() const { return FPositions; }

    // The cell of a column by its meaning, wherever that column is shown.
    Integer ColumnOf(TFoundColumn Column) const { return FShownAt[Column]; }
    String Cell(TFoundColumn Column, Integer Row) const { return sgStrings->Cells(ColumnOf(Column), Row); }
    void SetCell(TFoundColumn Column, Integer Row, const String& Text);
    // Data rows (the title row not counted).
    Integer DataRowCount() const { return sgStrings->RowCount() - 1; }

    // Shows a column's note; an empty message shows the standing note.
    void Inform(const String& Message);
    // A note on the whole review (what the scan left alone, say), shown while no column's note is.
    void SetStandingNote(const String& Note);
    void DeleteRow(Integer Row);
    void MarkRow(Integer Row);
    bool IsMarked(Integer Row) const { return FMarkedRows->IndexOf(IntToStr(Row)) >= 0; }
    // Row numbers in the order they were marked.
    TStrings* MarkedRows() const { return FMarkedRows.get(); }
    bool ColumnsEdited() const { return FColumnsEdited; }
    // The two buttons (and their popup items) follow whether a data row is left.
    void UpdateButtons();

    // --- Handlers ---
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void sgStringsGetEditText(TObject* Sender, Integer ACol, Integer ARow, String& Value);
    void sgStringsSetEditText(TObject* Sender, Integer ACol, Integer ARow, const String& Value);
    void sgStringsDrawCell(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State);
    void sgStringsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void sgStringsColumnMoved(TObject* Sender, Integer FromIndex, Integer ToIndex);
    void btOKClick(TObject* Sender);
    void btDeleteClick(TObject* Sender);
    void StartID1Click(TObject* Sender);
    void Markfordelete1Click(TObject* Sender);
    void Invertselection1Click(TObject* Sender);
    void TypecasttoPChar1Click(TObject* Sender);
    void PopupMenu1Popup(TObject* Sender);

    TPanel* pnNote = nullptr;
    TStringGrid* sgStrings = nullptr;
    TPanel* pnButtons = nullptr;
    TButton* btDelete = nullptr;
    TButton* btID = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* StartID1 = nullptr;
    TMenuItem* Markfordelete1 = nullptr;
    TMenuItem* Invertselection1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* Delete1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* TypecasttoPChar1 = nullptr;
    TmlFormStorage* mlFormStorage1 = nullptr;

private:
    // The note for editing a cell of the column shown at ACol; empty for the identifier.
    String NoteOf(Integer ACol) const;
    TFoundColumn MeaningAt(Integer ACol) const;
    // Puts Identifier between the first two delimiters of the row's replacement.
    void FollowIdentifier(Integer Row, const String& Identifier);
    void ShiftClick(Integer Row);
    void Renumber(Integer Start);
    void SetMarks(const std::vector<Integer>& Rows);

    TExpertTraits FTraits;
    TStrings* FPositions = nullptr;
    String FStandingNote;
    std::unique_ptr<TStringList, TFreeDeleter> FMarkedRows;
    bool FColumnsEdited = false;
    std::array<Integer, 4> FShownAt{0, 1, 2, 3};
};
