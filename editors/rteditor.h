// Unit rteditor: the run-time grid editor, in which the end user of a finished application edits
// one store of a language component while the application runs (TmlLangRT.EditProperty opens it).
//
// It is the grid translation editor's window (TDlgForm) in its run-time variant: no tree-view
// and list-view item list, Delete only for free strings, rows without a key kept by Apply, a plain
// component list that follows no edit, text 1 pixel into the cell, "Languages naming." and
// "&Dictionary". The registry values (column widths, headers, placement, delimiter) are the
// design-time editor's.
//
// Unlike the design-time entry point, ShowDesigner collects the component's texts before the
// window opens and, after Apply, assigns the store and applies the language itself:
//
//   if (rteditor::ShowDesigner(Lang, Lang->Captions(), stCaptions) == mrYes)
//       Lang->SaveAllToFile(...);
#pragma once

#include "editors/NewCapt.h"

#include <array>

extern const TGridEditorVariant RunTimeEditor;

// The run-time window: TDlgForm with the run-time variant and the hand-over of unit rteditor.
class TfrmRTEditor : public TDlgForm {
    VCL_CLASS(TfrmRTEditor, TDlgForm)
public:
    // Apply puts the edited lines into Result.
    TfrmRTEditor(TComponent* AOwner, TStrings* Result);
};

namespace rteditor {

// The caption of each store, in TStringsType order.
extern const std::array<const char*, StringsTypeCount> StoreCaptions;

using TMemoReturnText = ::TMemoReturnText;

// The hand-over variables of the run-time editor (members of one TGridEditorHandOver); there is
// no tree-view and list-view item list here.
extern TGridEditorHandOver HandOver;
extern String& ACaption;
extern TStringsType& AStringsType;
extern TmlCustomLang*& Comp;
extern bool& OK;
extern Integer& ComboCol;
extern Integer& ComboRow;

// Edits the store of ALang that AType names (AStrings, that very store) in the modal window:
// collects the component's texts first (BuildList); after Apply assigns the edited lines to
// AStrings and applies the language (ChangeLanguage). Returns the window's modal result: mrYes
// after Apply, mrNo after Cancel or a confirmed close. Raises EInvalidOperation, showing and
// collecting nothing, without a component or a store, or for a type that names no store the
// window edits (stListView_TreeView_Items). The window is freed however the call ends.
Integer ShowDesigner(TmlCustomLang* ALang, TStrings* AStrings, TStringsType AType);

} // namespace rteditor
