// The editor's window: the entries of a translation file in a grid, one row per entry with its
// section and key, one column per language. A person changes texts in the grid; Save writes
// the changed entries into the file atomically, and closing with unsaved changes asks first.
#pragma once

#include "LtfDocument.h"

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <memory>

class TfrmLtfEditor : public TForm {
    VCL_CLASS(TfrmLtfEditor, TForm)
public:
    explicit TfrmLtfEditor(TComponent* AOwner);
    ~TfrmLtfEditor() override;

    TStringGrid* sgTexts = nullptr;
    TPanel* pnlBottom = nullptr;
    TLabel* lblFile = nullptr;
    TPanel* pnlButtons = nullptr;
    TButton* btnSave = nullptr;
    TButton* btnClose = nullptr;

    // Shows Document in the grid with the first row of the section named Section current (the
    // first row when the file has none of it). ReadOnly shows it without letting it change.
    void Open(std::unique_ptr<TLtfDocument> Document, const String& Section, bool ReadOnly);
    const TLtfDocument& Document() const { return *FDocument; }

    // Whether a text in the grid differs from the file's.
    bool Modified() const;
    // Writes the changes; raises what the document's save raises.
    void SaveChanges();
    // The text of a language (from 1) of the entry Key of the section named Section; raises
    // ELtfDocumentError when there is no such entry or language.
    String Text(const String& Section, const String& Key, Integer Language) const;
    void SetText(const String& Section, const String& Key, Integer Language, const String& Value);
    // The control's own SetText (the window's caption) stays reachable beside it.
    using TForm::SetText;
    // Closes the window without asking, dropping changes not saved.
    void CloseDiscarding();

    // Called once, when the window closes (or is destroyed without closing).
    std::function<void()> OnFinished;

    void btnSaveClick(TObject* Sender);
    void btnCloseClick(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    static constexpr Integer FirstTextCol = 2;
    static constexpr Integer SectionColWidth = 90;
    static constexpr Integer KeyColWidth = 170;
    static constexpr Integer MinTextColWidth = 130;
    Integer GridRow(const String& Section, const String& Key) const;
    Integer GridCol(Integer Language) const;
    std::vector<std::vector<String>> GridTexts() const;
    // Saves, telling the person of a failure; true when nothing is left unsaved.
    bool SaveOrTell();
    void Finish();

    std::unique_ptr<TLtfDocument> FDocument;
    bool FReadOnly = false;
    bool FDiscarding = false;
    bool FFinished = false;
};
