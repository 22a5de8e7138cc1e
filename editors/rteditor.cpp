/*
 * Defines the run-time variant of the grid editor and the entry point that opens it. ShowDesigner
 * fills the shared HandOver record, and the TfrmRTEditor constructor passes that record to
 * TDlgForm together with RunTimeEditor, so HandOver must be set before the window is created. The
 * window reports Apply through OK and hands back its lines in the Result list. The reference
 * variables alias HandOver's members, so they and HandOver are one state.
 */
#include "editors/rteditor.h"

VCL_IMPLEMENT_CLASS(TfrmRTEditor);

const TGridEditorVariant RunTimeEditor = {
    /*TreeListItems*/ false,
    /*DeleteInCollectionStores*/ false,
    /*KeepRowsWithoutKey*/ true,
    /*ComponentPictures*/ false,
    /*ComponentListFollowsGrid*/ false,
    /*HintOnComponentChoice*/ false,
    /*SeparatorFollowsMultiline*/ false,
    /*CellTextOffset*/ 1,
    /*LanguageNamingCaption*/ "Languages naming.",
    /*ToolbarHeight*/ 56,
    /*DictionaryCaption*/ "&Dictionary",
    /*KeysInListBox*/ true,
};

void TfrmRTEditor::DeclareProperties(TClassInfo&) {}

TfrmRTEditor::TfrmRTEditor(TComponent* AOwner, TStrings* Result)
    : TDlgForm(AOwner, rteditor::HandOver, RunTimeEditor, Result)
{
}

namespace rteditor {

const std::array<const char*, StringsTypeCount> StoreCaptions = {
    "Captions", "Hints",         "DisplayLabels", "Fonts",       "MultiLines", "DlgsCaptions",
    "Strings",  "Other strings", "Locales",       "Collections", "CharSets",   "ListView_TreeView_Items",
};

TGridEditorHandOver HandOver;
String& ACaption = HandOver.ACaption;
TStringsType& AStringsType = HandOver.AStringsType;
TmlCustomLang*& Comp = HandOver.Comp;
bool& OK = HandOver.OK;
Integer& ComboCol = HandOver.ComboCol;
Integer& ComboRow = HandOver.ComboRow;

Integer ShowDesigner(TmlCustomLang* ALang, TStrings* AStrings, TStringsType AType)
{
    std::unique_ptr<TStringList, TFreeDeleter> Result(new TStringList);
    // Reset first, so that no caption, component or OK left from an earlier call carries over into
    // this one.
    HandOver = TGridEditorHandOver();
    if (!ALang || !AStrings)
        throw EInvalidOperation("The editor needs a language component and the store to edit");
    Comp = ALang;
    AStringsType = AType;
    ACaption = StoreCaptions[static_cast<size_t>(AType)];
    std::unique_ptr<TfrmRTEditor, TFreeDeleter> Form(new TfrmRTEditor(Application, Result.get()));
    // Nothing is collected for a store the window cannot show: its placeholder rows must never
    // reach a list.
    if (!Form->SourceStore())
        throw EInvalidOperation(Format("There is no store \"%s\" to edit", {ACaption}));
    // Texts are collected only once the window exists and has found its store, and before it is
    // shown.
    Comp->BuildList();
    const Integer Answer = Form->ShowModal();
    if (OK) {
        // Assigned only after Apply; Result is freed on return either way.
        AStrings->Assign(Result.get());
        Comp->ChangeLanguage();
    }
    return Answer;
}

} // namespace rteditor
