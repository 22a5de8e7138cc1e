// The grid translation editor: the hand-over, the table of stores, building the grid from a store,
// Apply, Cancel, the close question and what the window keeps in the registry.
//
// Rules kept here:
// - Apply changes nothing when a text holds the language delimiter (it would split the line and
//   move texts into other languages); it tells the user where, and the window stays open.
//   Otherwise it hands over the lines and the names first and selects the language last, so
//   that a failure there leaves an Apply that has already done its work.
// - The column headers come from LangNames whatever the registry holds: a registry that cannot
//   be read loses only the remembered widths and the headers of unnamed languages, and a
//   registry that cannot be written never keeps the window from closing.
#include "editors/NewCapt.h"

#include "vcl/Registry.h"
#include "vcl/Windows.h"

#include <algorithm>
#include <array>
#include <utility>

VCL_IMPLEMENT_CLASS(TDlgForm);

namespace {

const char* const EditorFormKey = "\\software\\Borland\\TmlLang\\EditorForm";
// The file delimiter: the value "Delimiter" of the key "Software\Borland\TmlLang", read as
// section "TmlLang" of the registry ini file "Software\Borland".
const char* const DelimiterIniFile = "Software\\Borland";
const char* const DelimiterSection = "TmlLang";
const char* const DelimiterValue = "Delimiter";

constexpr TGridOptions EditingOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                                      goDrawFocusSelected, goColSizing, goEditing, goTabs, goThumbTracking};
constexpr TGridOptions ListOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                                   goThumbTracking};

using enum TCellEditing;

// The stores the editor knows, by caption; the last row is the tree-view and list-view item list.
const std::array<TStoreLayout, 12> StoreLayouts = {{
    // Caption, store, key header, editable keys, add, editing, language fonts, multiline, sortable
    {"Captions", stCaptions, "Components:", false, false, InPlace, true, true, true},
    {"Hints", stHints, "Components:", false, false, InPlace, true, true, true},
    {"DisplayLabels", stDisplayLabels, "Components:", false, false, InPlace, true, false, true},
    {"Strings", stStrings, "TextIDs:", true, true, InPlace, false, true, true},
    {"Fonts", stFonts, "Components:", false, false, FontList, false, false, true},
    {"MultiLines", stMultiLines, "Components:", false, false, MultiLineDialog, true, false, true},
    {"DlgsCaptions", stDlgsCaptions, "Std. captions", false, false, InPlace, false, false, true},
    {"Other strings", stOtherStrings, "Components:", false, false, InPlace, true, true, true},
    {"Locales", stLocales, "System locales", false, false, InPlace, false, false, false},
    {"CharSets", stCharSets, "Components:", false, false, CharSetList, false, false, true},
    {"Collections", stCollections, "Components:", false, false, InPlace, true, true, true},
    {"", stCollections, "Components:", false, false, InPlace, true, false, true},
}};

const TStoreLayout& TreeListItemsLayout()
{
    return StoreLayouts.back();
}

// Calls Field(index, text) for each field of a store line as the grid shows it: the key (index 0),
// then each text. Every delimiter ends a field; the last text counts also without a closing
// delimiter. A line without any delimiter has an empty key and no texts.
template <class F> void ForEachGridField(const String& Line, char Delim, F&& Field)
{
    if (Line.find(Delim) == String::npos) {
        Field(0, String());
        return;
    }
    Integer Index = 0;
    size_t Start = 0;
    for (;;) {
        const size_t End = Line.find(Delim, Start);
        if (End == String::npos) {
            if (Start < Line.size())
                Field(Index, Line.substr(Start));
            return;
        }
        Field(Index++, Line.substr(Start, End - Start));
        Start = End + 1;
    }
}

// What a store line holds after its first Count fields (the key and the texts shown), as it
// holds it; empty when it has no more.
String FieldsAfter(const String& Line, char Delim, Integer Count)
{
    size_t Start = 0;
    for (Integer Field = 0; Field < Count; ++Field) {
        const size_t End = Line.find(Delim, Start);
        if (End == String::npos)
            return String();
        Start = End + 1;
    }
    return Line.substr(Start);
}

// The fields of a store line after the text of its last language column: the texts of the
// languages beyond NumOfLanguages, which the component keeps when the count is lowered.
class TFurtherFields : public TObject {
public:
    explicit TFurtherFields(String Fields) : Fields(std::move(Fields)) {}
    const String Fields;
};

// A remembered column width that a column can take: a damaged value (0, negative, or so large
// that the grid's sums of widths overflow) is passed over like a value of the wrong type.
bool IsRememberedWidth(Integer Width)
{
    return Width >= 1 && Width <= 4 * Screen->Width();
}

} // namespace

const TGridEditorVariant DesignTimeEditor = {
    /*TreeListItems*/ true,
    /*DeleteInCollectionStores*/ true,
    /*KeepRowsWithoutKey*/ false,
    /*ComponentPictures*/ true,
    /*ComponentListFollowsGrid*/ true,
    /*HintOnComponentChoice*/ true,
    /*SeparatorFollowsMultiline*/ true,
    /*CellTextOffset*/ 2,
    /*LanguageNamingCaption*/ "Languages naming",
    /*ToolbarHeight*/ 61,
    /*DictionaryCaption*/ "D&ictionary",
    /*KeysInListBox*/ false,
};

const TStoreLayout* FindStoreLayout(const String& ACaption, TStringsType AStringsType)
{
    for (const TStoreLayout& Layout : StoreLayouts)
        if (*Layout.Caption && ACaption == Layout.Caption)
            return &Layout;
    return AStringsType == stCollections ? &TreeListItemsLayout() : nullptr;
}

// --- The window ---

void TDlgForm::DeclareProperties(TClassInfo& c)
{
    c.Field("Panel2", &TDlgForm::Panel2);
    c.Field("sbOK", &TDlgForm::sbOK);
    c.Field("sbCancel", &TDlgForm::sbCancel);
    c.Field("sbAdd", &TDlgForm::sbAdd);
    c.Field("sbDel", &TDlgForm::sbDel);
    c.Field("sbLoad", &TDlgForm::sbLoad);
    c.Field("sbSave", &TDlgForm::sbSave);
    c.Field("sbClear", &TDlgForm::sbClear);
    c.Field("sbDelimiter", &TDlgForm::sbDelimiter);
    c.Field("edDelim", &TDlgForm::edDelim);
    c.Field("sbLanguages", &TDlgForm::sbLanguages);
    c.Field("sbDictMan", &TDlgForm::sbDictMan);
    c.Field("sbDictAdd", &TDlgForm::sbDictAdd);
    c.Field("sbDictAddAll", &TDlgForm::sbDictAddAll);
    c.Field("sbDictFind", &TDlgForm::sbDictFind);
    c.Field("sbDictAuto", &TDlgForm::sbDictAuto);
    c.Field("cbComponents", &TDlgForm::cbComponents);
    c.Field("sbAbout", &TDlgForm::sbAbout);
    c.Field("SpeedButton1", &TDlgForm::SpeedButton1);
    c.Field("Grid1", &TDlgForm::Grid1);
    c.Field("StatusBar1", &TDlgForm::StatusBar1);
    c.Field("mlFormStorage1", &TDlgForm::mlFormStorage1);
    c.Field("odLoad", &TDlgForm::odLoad);
    c.Field("sdSave", &TDlgForm::sdSave);
    c.Field("PopupMenu1", &TDlgForm::PopupMenu1);
    c.Field("Clearfield1", &TDlgForm::Clearfield1);
    c.Field("PopupMenu2", &TDlgForm::PopupMenu2);
    c.Field("Multiline1", &TDlgForm::Multiline1);
    c.Field("N2", &TDlgForm::N2);
    c.Field("OK1", &TDlgForm::OK1);
    c.Field("Cancel1", &TDlgForm::Cancel1);
    c.Field("Add1", &TDlgForm::Add1);
    c.Field("Remove1", &TDlgForm::Remove1);
    c.Field("Load1", &TDlgForm::Load1);
    c.Field("Save1", &TDlgForm::Save1);
    c.Field("Cut1", &TDlgForm::Cut1);
    c.Field("Copy1", &TDlgForm::Copy1);
    c.Field("Paste1", &TDlgForm::Paste1);
    c.Field("Delete1", &TDlgForm::Delete1);
    c.Field("Sortby1", &TDlgForm::Sortby1);
    c.Field("Dictionary1", &TDlgForm::Dictionary1);
    c.Method("FormCreate", &TDlgForm::FormCreate);
    c.Method("FormShow", &TDlgForm::FormShow);
    c.Method("FormClose", &TDlgForm::FormClose);
    c.Method("FormCloseQuery", &TDlgForm::FormCloseQuery);
    c.Method("FormDestroy", &TDlgForm::FormDestroy);
    c.Method("BuildGrid", &TDlgForm::BuildGrid);
    c.Method("BitBtn1Click", &TDlgForm::BitBtn1Click);
    c.Method("BitBtn2Click", &TDlgForm::BitBtn2Click);
    c.Method("Grid1DrawCell", &TDlgForm::Grid1DrawCell);
    c.Method("Grid1GetEditText", &TDlgForm::Grid1GetEditText);
    c.Method("Grid1SetEditText", &TDlgForm::Grid1SetEditText);
    c.Method("Grid1SelectCell", &TDlgForm::Grid1SelectCell);
    c.Method("Grid1TopLeftChanged", &TDlgForm::Grid1TopLeftChanged);
    c.Method("ComboBox1Change", &TDlgForm::ComboBox1Change);
    c.Method("ComboBox1Enter", &TDlgForm::ComboBox1Enter);
    c.Method("ComboBox1Exit", &TDlgForm::ComboBox1Exit);
    c.Method("ComboBox1KeyDown", &TDlgForm::ComboBox1KeyDown);
    c.Method("Clearfield1Click", &TDlgForm::Clearfield1Click);
    c.Method("cbComponentsChange", &TDlgForm::cbComponentsChange);
    c.Method("cbComponentsEnter", &TDlgForm::cbComponentsEnter);
    c.Method("cbComponentsMeasureItem", &TDlgForm::cbComponentsMeasureItem);
    c.Method("cbComponentsDrawItem", &TDlgForm::cbComponentsDrawItem);
    c.Method("sbAddClick", &TDlgForm::sbAddClick);
    c.Method("sbDelClick", &TDlgForm::sbDelClick);
    c.Method("sbClearClick", &TDlgForm::sbClearClick);
    c.Method("sbDelimiterClick", &TDlgForm::sbDelimiterClick);
    c.Method("edDelimKeyDown", &TDlgForm::edDelimKeyDown);
    c.Method("edDelimExit", &TDlgForm::edDelimExit);
    c.Method("sbLanguagesClick", &TDlgForm::sbLanguagesClick);
    c.Method("sbAboutClick", &TDlgForm::sbAboutClick);
    c.Method("Multiline1Click", &TDlgForm::Multiline1Click);
    c.Method("Grid1DblClick", &TDlgForm::Grid1DblClick);
    c.Method("Grid1KeyDown", &TDlgForm::Grid1KeyDown);
    c.Method("Delete1Click", &TDlgForm::Delete1Click);
    c.Method("PopupMenu2Popup", &TDlgForm::PopupMenu2Popup);
    c.Method("ColumnN11Click", &TDlgForm::ColumnN11Click);
    c.Method("Grid1MouseDown", &TDlgForm::Grid1MouseDown);
    c.Method("Grid1MouseUp", &TDlgForm::Grid1MouseUp);
    c.Method("StatusBar1MouseMove", &TDlgForm::StatusBar1MouseMove);
    c.Method("MemoChange", &TDlgForm::MemoChange);
    c.Method("MemoKeyPress", &TDlgForm::MemoKeyPress);
    c.Method("sbSaveClick", &TDlgForm::sbSaveClick);
    c.Method("sbLoadClick", &TDlgForm::sbLoadClick);
    c.Field("Show1", &TDlgForm::Show1);
    c.Field("Addrow1", &TDlgForm::Addrow1);
    c.Field("AddAll1", &TDlgForm::AddAll1);
    c.Field("Gettranslation1", &TDlgForm::Gettranslation1);
    c.Field("Translateall1", &TDlgForm::Translateall1);
    c.Method("sbDictManClick", &TDlgForm::sbDictManClick);
    c.Method("Show1Click", &TDlgForm::Show1Click);
    c.Method("sbDictAddClick", &TDlgForm::sbDictAddClick);
    c.Method("sbDictAddAllClick", &TDlgForm::sbDictAddAllClick);
    c.Method("sbDictFindClick", &TDlgForm::sbDictFindClick);
    c.Method("sbDictAutoClick", &TDlgForm::sbDictAutoClick);
    c.Method("Grid1Enter", &TDlgForm::Grid1Enter);
    c.Method("Grid1Exit", &TDlgForm::Grid1Exit);
    c.Method("Dictionary1Click", &TDlgForm::Dictionary1Click);
}

TDlgForm::TDlgForm(TComponent* AOwner, TGridEditorHandOver& HandOver, const TGridEditorVariant& Variant,
                   TStrings* Result)
    : TForm(AOwner, CreateNew), FHandOver(HandOver), FVariant(Variant), FResult(Result)
{
    FLayout = FindStoreLayout(FHandOver.ACaption, FHandOver.AStringsType);
    if (FLayout == &TreeListItemsLayout() && !FVariant.TreeListItems)
        FLayout = nullptr;
    // The classes of the form definition, which nothing else may have linked in.
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterButtons();
    RegisterComCtrls();
    RegisterGrids();
    RegisterMenus();
    RegisterDialogs();
    ReadFormResource();
    ApplyVariant();
}

void TDlgForm::ApplyVariant()
{
    Panel2->SetHeight(FVariant.ToolbarHeight);
    Dictionary1->SetCaption(FVariant.DictionaryCaption);
    if (!FVariant.ComponentPictures)
        MakePlainComponentList();
    if (FVariant.KeysInListBox) {
        List1 = new TListBox(this);
        List1->SetName("List1");
        List1->SetVisible(false);
        List1->SetParent(this);
    }
}

// Entries are chosen, not typed, and drawn as plain text.
void TDlgForm::MakePlainComponentList()
{
    cbComponents->SetStyle(csDropDownList);
    cbComponents->SetItemHeight(13);
    cbComponents->SetHeight(21);
    cbComponents->OnDrawItem = nullptr;
    cbComponents->OnMeasureItem = nullptr;
    cbComponents->OnEnter = nullptr;
}

TStrings* TDlgForm::RowNames() const
{
    return List1 ? List1->Items() : FRowNames.get();
}

TDlgForm::~TDlgForm() = default;

TStrings* TDlgForm::SourceStore() const
{
    if (!FLayout || !Comp())
        return nullptr;
    if (FLayout == &TreeListItemsLayout())
        return FHandOver.TLVItems;
    return Comp()->GetPropListByType(FLayout->Store);
}

String TDlgForm::OwnerName() const
{
    return Comp() && Comp()->Owner() ? Comp()->Owner()->Name() : String();
}

String TDlgForm::OwnerClassName() const
{
    return Comp() && Comp()->Owner() ? Comp()->Owner()->ClassName() : String();
}

bool TDlgForm::HasCellList() const
{
    return FLayout && (FLayout->Editing == FontList || FLayout->Editing == CharSetList);
}

void TDlgForm::FormCreate(TObject*)
{
    FDropFileName.clear();
    FSortColumn = -1;
    FPressedColumn = -1;
    DragAcceptFiles(Handle(), true);
}

void TDlgForm::FormDestroy(TObject*)
{
    DragAcceptFiles(Handle(), false);
}

void TDlgForm::FormShow(TObject*)
{
    for (Integer I = 0; I < ComponentCount(); ++I)
        if (auto* Button = dynamic_cast<TSpeedButton*>(Components(I)))
            Button->SetFlat(true);
    BuildGrid();
    Multiline1->SetVisible(FLayout->MultilineCommand);
    Multiline1->SetEnabled(FLayout->MultilineCommand);
    if (FVariant.SeparatorFollowsMultiline)
        N2->SetVisible(FLayout->MultilineCommand);
    ReadDelimiter();
    SetUpDictionary();
}

void TDlgForm::ReadDelimiter()
{
    try {
        std::unique_ptr<TRegIniFile, TFreeDeleter> Ini(new TRegIniFile(DelimiterIniFile));
        const String Value = Ini->ReadString(DelimiterSection, DelimiterValue, sbDelimiter->Caption());
        // An empty value has no first character: the current delimiter stays.
        if (!Value.empty())
            sbDelimiter->SetCaption(Value.substr(0, 1));
    } catch (const Exception&) {
        // A registry that cannot be read leaves the delimiter as it is.
    }
}

// --- Building the grid ---

void TDlgForm::BuildGrid()
{
    TUpdateScope<TCustomGrid> Updating(*Grid1);
    Grid1->Cols(0)->Clear();
    Grid1->Cols(1)->Clear();
    if (List1)
        List1->Items()->Clear();
    else
        FRowNames.reset(new TStringList);
    FillGrid(SourceStore());
    SetCaption("TmlLang." + FHandOver.ACaption + " Editor");
    RebuildComponentList();
    cbComponents->SetItemIndex(cbComponents->Items()->Count() > 0 ? 0 : -1);
    RestoreColumns();
}

void TDlgForm::FillGrid(TStrings* Source)
{
    const char Delim = static_cast<char>(Comp()->LangDelim());
    const Integer LineCount = Source ? Source->Count() : 0;
    LayOutGrid(LineCount);
    const Integer Languages = LanguageCount();
    {
        TStrings* Keys = RowNames();
        TUpdateScope<TStrings> Names(*Keys);
        if (auto* List = dynamic_cast<TStringList*>(Keys))
            List->SetCapacity(LineCount);
        FFurtherFields.clear();
        for (Integer Row = 1; Row <= LineCount; ++Row) {
            const String Line = Source->Strings(Row - 1);
            Integer Fields = 0;
            ForEachGridField(Line, Delim, [&](Integer Col, const String& Text) {
                if (Col == 0)
                    Keys->Add(Text);
                if (Col <= Languages)
                    Grid1->SetCells(Col, Row, Text);
                Fields = Col + 1;
            });
            if (Fields > Languages + 1)
                KeepFurtherFields(Row, FieldsAfter(Line, Delim, Languages + 1));
            // A field the line lacks gives an empty cell.
            for (Integer Col = Fields; Col <= Languages; ++Col)
                if (!Grid1->Cells(Col, Row).empty())
                    Grid1->SetCells(Col, Row, String());
        }
    }
    FitKeyColumn();
    for (Integer Col = 1; Col <= Languages; ++Col)
        if (Grid1->Cells(Col, 0).empty())
            Grid1->SetCells(Col, 0, "Language N" + IntToStr(Col));
    if (HasCellList())
        CreateCellList();
}

void TDlgForm::KeepFurtherFields(Integer Row, const String& Fields)
{
    FFurtherFields.emplace_back(new TFurtherFields(Fields));
    Grid1->SetObjects(0, Row, FFurtherFields.back().get());
}

String TDlgForm::FurtherFieldsOf(Integer Row) const
{
    const auto* Further = dynamic_cast<const TFurtherFields*>(Grid1->Objects(0, Row));
    return Further ? Further->Fields : String();
}

void TDlgForm::LayOutGrid(Integer KeyCount)
{
    Grid1->SetRowCount(KeyCount + 1);
    Grid1->SetColCount(Comp()->NumOfLanguages() + 1);
    Grid1->SetOptions(FLayout->Editing == MultiLineDialog ? EditingOptions - TGridOptions{goEditing}
                      : HasCellList()                     ? ListOptions
                                                          : EditingOptions);
    // Rows are added only to the free strings, which can lose rows too.
    sbAdd->SetEnabled(FLayout->CanAdd);
    sbDel->SetEnabled(FLayout->CanAdd ||
                      (FVariant.DeleteInCollectionStores && FHandOver.AStringsType == stCollections));
    if (FLayout->EditableKeys) {
        Grid1->SetFixedCols(0);
        // An empty free-string store still offers a row to type the first identifier into.
        if (Grid1->RowCount() == 1)
            Grid1->SetRowCount(2);
    } else {
        Grid1->SetFixedCols(1);
    }
    Grid1->SetFixedRows(std::min(1, Grid1->RowCount()));
    Grid1->SetCells(0, 0, FLayout->KeyHeader);
    if (FLayout->Editing == MultiLineDialog)
        Grid1->SetHint("Double click (or press \"Enter\") for edit cell");
}

void TDlgForm::FitKeyColumn()
{
    Canvas()->SetFont(Font());
    Integer Width = Grid1->ColWidths(0);
    for (Integer Row = 1; Row < Grid1->RowCount(); ++Row)
        Width = std::max(Width, Canvas()->TextWidth(Grid1->Cells(0, Row)) + 5);
    Grid1->SetColWidths(0, Width);
}

void TDlgForm::RestoreColumns()
{
    TStrings* Names = Comp()->LangNames();
    for (Integer Col = 1; Col <= LanguageCount(); ++Col)
        if (Col <= Names->Count() && !Names->Strings(Col - 1).empty())
            Grid1->SetCells(Col, 0, Names->Strings(Col - 1));
    std::unique_ptr<TRegistry, TFreeDeleter> Reg;
    try {
        Reg.reset(new TRegistry);
        if (!Reg->OpenKey(EditorFormKey, true) && !Reg->OpenKeyReadOnly(EditorFormKey))
            return;
    } catch (const Exception&) {
        return;
    }
    // Each value on its own: one of the wrong type, or a width no window shows, loses only what it
    // would have given.
    for (Integer Col = 1; Col <= LanguageCount(); ++Col) {
        try {
            const String WidthName = "ColumnWidth" + IntToStr(Col);
            if (Reg->ValueExists(WidthName))
                if (const Integer Width = Reg->ReadInteger(WidthName); IsRememberedWidth(Width))
                    Grid1->SetColWidths(Col, Width);
        } catch (const Exception&) {
        }
        const bool Named = Col <= Names->Count() && !Names->Strings(Col - 1).empty();
        if (Named)
            continue;
        try {
            const String Header = Reg->ReadString("Language" + IntToStr(Col));
            if (!Header.empty())
                Grid1->SetCells(Col, 0, Header);
        } catch (const Exception&) {
        }
    }
}

// --- Apply, Cancel, closing ---

bool TDlgForm::RefuseTextsHolding(char Delim, Integer FirstCol, bool RowsWithoutKey, const char* Message)
{
    for (Integer Row = 1; Row < Grid1->RowCount(); ++Row) {
        const String Key = Grid1->Cells(0, Row);
        if (Key.empty() && !RowsWithoutKey)
            continue;
        for (Integer Col = FirstCol; Col < Grid1->ColCount(); ++Col)
            if (Grid1->Cells(Col, Row).find(Delim) != String::npos) {
                MessageDlg(Format(Message, {Row, Key, Col, Grid1->Cells(Col, 0)}), mtError, {mbOK}, 0);
                return true;
            }
    }
    return false;
}

bool TDlgForm::RefuseLanguageDelimiter(bool RowsWithoutKey, const char* Command)
{
    const String Message = String("The text in row %d (\"%s\"), column %d (\"%s\") holds the language delimiter, "
                                  "which would split the line and move texts into other languages. Remove it before ") +
                           Command + ".";
    return RefuseTextsHolding(static_cast<char>(Comp()->LangDelim()), 0, RowsWithoutKey, Message.c_str());
}

bool TDlgForm::CollectLines(TStrings* Lines)
{
    const char Delim = static_cast<char>(Comp()->LangDelim());
    if (RefuseLanguageDelimiter(FVariant.KeepRowsWithoutKey, "applying"))
        return false;
    TUpdateScope<TStrings> Updating(*Lines);
    for (Integer Row = 1; Row < Grid1->RowCount(); ++Row) {
        if (Grid1->Cells(0, Row).empty() && !FVariant.KeepRowsWithoutKey)
            continue;
        String Line;
        for (Integer Col = 0; Col < Grid1->ColCount(); ++Col) {
            Line += Grid1->Cells(Col, Row);
            Line += Delim;
        }
        Line += FurtherFieldsOf(Row);
        Lines->Add(Line);
    }
    return true;
}

void TDlgForm::WriteLanguageNames()
{
    TStrings* Names = Comp()->LangNames();
    TUpdateScope<TStrings> Updating(*Names);
    Names->Clear();
    for (Integer Col = 1; Col <= LanguageCount(); ++Col)
        Names->Add(AnsiUpperCase(Grid1->Cells(Col, 0)));
}

void TDlgForm::BitBtn1Click(TObject*)
{
    FResult->Clear();
    if (!CollectLines(FResult)) {
        FResult->Clear();
        return;
    }
    FreeCellList();
    WriteLanguageNames();
    FRowNames.reset();
    FHandOver.OK = true;
    SetModalResult(mrYes);
    // Last, as it may switch the language (a name given twice selects the first language of
    // that name): the edit is complete whatever happens there.
    const Integer Active = Comp()->ActiveLanguage();
    if (Active >= 1 && Active <= Comp()->LangNames()->Count())
        Comp()->SetLanguage(Comp()->LangNames()->Strings(Active - 1));
}

void TDlgForm::BitBtn2Click(TObject*)
{
    FreeCellList();
    FRowNames.reset();
    FHandOver.OK = false;
    SetModalResult(mrNo);
}

void TDlgForm::FormCloseQuery(TObject*, bool& CanClose)
{
    if (ModalResult() != mrCancel)
        return;
    if (MessageDlg("Close " + Caption() + " without changes?", mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
        BitBtn2Click(this);
    else
        CanClose = false;
}

void TDlgForm::FormClose(TObject*, TCloseAction&)
{
    RememberColumns();
}

void TDlgForm::RememberColumns()
{
    try {
        std::unique_ptr<TRegistry, TFreeDeleter> Reg(new TRegistry);
        if (!Reg->OpenKey(EditorFormKey, true))
            return;
        for (Integer Col = 1; Col <= LanguageCount(); ++Col) {
            Reg->WriteInteger("ColumnWidth" + IntToStr(Col), Grid1->ColWidths(Col));
            Reg->WriteString("Language" + IntToStr(Col), Grid1->Cells(Col, 0));
        }
    } catch (const Exception&) {
        // The widths and headers are a convenience: losing them must not keep the window open
        // or undo an Apply.
    }
}

// --- The unit's hand-over and entry point ---

namespace NewCapt {

TGridEditorHandOver HandOver;
String& ACaption = HandOver.ACaption;
TStringsType& AStringsType = HandOver.AStringsType;
TmlCustomLang*& Comp = HandOver.Comp;
bool& OK = HandOver.OK;
TStrings*& TLVItems = HandOver.TLVItems;
Integer& ComboCol = HandOver.ComboCol;
Integer& ComboRow = HandOver.ComboRow;

void ResetHandOver()
{
    HandOver = TGridEditorHandOver();
}

void ShowDesigner(TStrings* AStrings)
{
    std::unique_ptr<TStringList, TFreeDeleter> Result(new TStringList);
    OK = false;
    if (!Comp || !AStrings)
        throw EInvalidOperation("The editor needs a language component and the store to edit");
    std::unique_ptr<TDlgForm, TFreeDeleter> Form(new TDlgForm(Application, HandOver, DesignTimeEditor, Result.get()));
    if (!Form->SourceStore())
        throw EInvalidOperation(Format("There is no store \"%s\" to edit", {ACaption}));
    Form->ShowModal();
    if (OK)
        AStrings->Assign(Result.get());
}

} // namespace NewCapt
