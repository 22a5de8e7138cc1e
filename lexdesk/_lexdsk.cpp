// The main window: creation and the start's command line, opening and saving a dictionary, the
// question about unsaved changes, the file and help commands, the caption, status bar and hints.
//
// Opening reads the whole file into new grid rows before the grid changes, so a file that cannot
// be read leaves the window as it was; the rows then become the grid's cells, and saving writes
// from those cells, so that each text is held once. Saving first refuses columns whose names are
// equal ignoring case (the file keeps one language per name, and the items of one column must
// never be stored under another's name), then writes the new file beside the old one and renames
// it over it.
#include "_lexdsk.h"

#include "_about.h"
#include "dictintf.h"
#include "mldict.h"

#include "engine/mlCompLabel.h"

#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

VCL_IMPLEMENT_CLASS(TfrmLexDesk);

TfrmLexDesk* frmLexDesk = nullptr;

namespace {

const char* const ProgramCaption = "TmlLang Dictionary Manager";
const char* const DictionaryFilter = "Dictionaries (*.dic)|*.dic|All Files (*.*)|*.*";
const char* const ClientsWarningCaption = "COM Server Warning";
const char* const ClientsWarningText =
    "Other programs are using this dictionary through automation. If you close the dictionary "
    "manager now, they may fail.\n\nClose it anyway?";

// The speed buttons of the tool bar and the pictures they take from the menus' image strip.
struct TToolButtonImage {
    TSpeedButton* TfrmLexDesk::*Button;
    Integer ImageIndex;
};
const TToolButtonImage ToolButtonImages[] = {
    {&TfrmLexDesk::sbNew, 0},      {&TfrmLexDesk::sbOpen, 1},       {&TfrmLexDesk::sbSave, 2},
    {&TfrmLexDesk::sbSaveAs, 3},   {&TfrmLexDesk::sbFind, 11},      {&TfrmLexDesk::sbAddItem, 20},
    {&TfrmLexDesk::sbDelItem, 21}, {&TfrmLexDesk::sbFont, 14},      {&TfrmLexDesk::sbLangNames, 16},
    {&TfrmLexDesk::sbExport, 4},   {&TfrmLexDesk::sbImport, 5},     {&TfrmLexDesk::sbOptions, 23},
    {&TfrmLexDesk::sbHelp, 37},    {&TfrmLexDesk::sbExit, 6},
};

// The command line's arguments joined by single blanks: a path holding blanks may come unquoted.
String JoinedCommandLine()
{
    String Joined;
    for (Integer I = 1; I <= ParamCount(); ++I)
        Joined += ParamStr(I) + ' ';
    if (!Joined.empty())
        Joined.pop_back();
    return Joined;
}

bool IsAutomationSwitch(const String& Text)
{
    return Text == "\\a" || Text == "\\A" || Text == "/a" || Text == "/A";
}

bool PathExists(const String& Path)
{
    return FileExists(Path) || DirectoryExists(Path);
}

bool RowHasText(const TStringGrid& Grid, Integer ARow)
{
    for (Integer C = 0; C < Grid.ColCount(); ++C)
        if (!Grid.Cells(C, ARow).empty())
            return true;
    return false;
}

} // namespace

void TfrmLexDesk::DeclareProperties(TClassInfo& c)
{
    c.Field("ToolBar", &TfrmLexDesk::ToolBar);
    c.Field("sbNew", &TfrmLexDesk::sbNew);
    c.Field("sbOpen", &TfrmLexDesk::sbOpen);
    c.Field("sbSave", &TfrmLexDesk::sbSave);
    c.Field("sbSaveAs", &TfrmLexDesk::sbSaveAs);
    c.Field("sbFind", &TfrmLexDesk::sbFind);
    c.Field("sbAddItem", &TfrmLexDesk::sbAddItem);
    c.Field("sbDelItem", &TfrmLexDesk::sbDelItem);
    c.Field("sbFont", &TfrmLexDesk::sbFont);
    c.Field("sbLangNames", &TfrmLexDesk::sbLangNames);
    c.Field("sbExport", &TfrmLexDesk::sbExport);
    c.Field("sbImport", &TfrmLexDesk::sbImport);
    c.Field("sbOptions", &TfrmLexDesk::sbOptions);
    c.Field("sbHelp", &TfrmLexDesk::sbHelp);
    c.Field("sbExit", &TfrmLexDesk::sbExit);
    c.Field("pnIncSrch", &TfrmLexDesk::pnIncSrch);
    c.Field("edIncSrch", &TfrmLexDesk::edIncSrch);
    c.Field("pnLangs", &TfrmLexDesk::pnLangs);
    c.Field("Label1", &TfrmLexDesk::Label1);
    c.Field("sbLangs", &TfrmLexDesk::sbLangs);
    c.Field("sbLangAll", &TfrmLexDesk::sbLangAll);
    c.Field("sgReposit", &TfrmLexDesk::sgReposit);
    c.Field("StatusBar1", &TfrmLexDesk::StatusBar1);
    c.Field("MainMenu1", &TfrmLexDesk::MainMenu1);
    c.Field("File1", &TfrmLexDesk::File1);
    c.Field("New1", &TfrmLexDesk::New1);
    c.Field("Open1", &TfrmLexDesk::Open1);
    c.Field("Save1", &TfrmLexDesk::Save1);
    c.Field("SaveAs1", &TfrmLexDesk::SaveAs1);
    c.Field("Export1", &TfrmLexDesk::Export1);
    c.Field("Import1", &TfrmLexDesk::Import1);
    c.Field("Exit1", &TfrmLexDesk::Exit1);
    c.Field("Edit1", &TfrmLexDesk::Edit1);
    c.Field("Cut1", &TfrmLexDesk::Cut1);
    c.Field("Copy1", &TfrmLexDesk::Copy1);
    c.Field("Paste1", &TfrmLexDesk::Paste1);
    c.Field("Delete1", &TfrmLexDesk::Delete1);
    c.Field("Find1", &TfrmLexDesk::Find1);
    c.Field("FindNext1", &TfrmLexDesk::FindNext1);
    c.Field("Incrementalsearch1", &TfrmLexDesk::Incrementalsearch1);
    c.Field("Font1", &TfrmLexDesk::Font1);
    c.Field("Multilineeditor1", &TfrmLexDesk::Multilineeditor1);
    c.Field("Tools1", &TfrmLexDesk::Tools1);
    c.Field("Languagesnames1", &TfrmLexDesk::Languagesnames1);
    c.Field("Addlanguage1", &TfrmLexDesk::Addlanguage1);
    c.Field("Removelanguage1", &TfrmLexDesk::Removelanguage1);
    c.Field("RemoveEmptylanguages1", &TfrmLexDesk::RemoveEmptylanguages1);
    c.Field("Additem1", &TfrmLexDesk::Additem1);
    c.Field("Removeitem1", &TfrmLexDesk::Removeitem1);
    c.Field("Clear1", &TfrmLexDesk::Clear1);
    c.Field("Options1", &TfrmLexDesk::Options1);
    c.Field("Help1", &TfrmLexDesk::Help1);
    c.Field("Contents1", &TfrmLexDesk::Contents1);
    c.Field("SearchforHelpOn1", &TfrmLexDesk::SearchforHelpOn1);
    c.Field("NorvexaHomePage1", &TfrmLexDesk::NorvexaHomePage1);
    c.Field("TmlLangHomePage1", &TfrmLexDesk::TmlLangHomePage1);
    c.Field("About1", &TfrmLexDesk::About1);
    c.Field("PopupMenu1", &TfrmLexDesk::PopupMenu1);
    c.Field("Cut2", &TfrmLexDesk::Cut2);
    c.Field("Copy2", &TfrmLexDesk::Copy2);
    c.Field("Paste2", &TfrmLexDesk::Paste2);
    c.Field("Delete2", &TfrmLexDesk::Delete2);
    c.Field("Find2", &TfrmLexDesk::Find2);
    c.Field("Findnext2", &TfrmLexDesk::Findnext2);
    c.Field("Font2", &TfrmLexDesk::Font2);
    c.Field("Multilineeditor2", &TfrmLexDesk::Multilineeditor2);
    c.Field("ImageList1", &TfrmLexDesk::ImageList1);
    c.Field("odOpen", &TfrmLexDesk::odOpen);
    c.Field("sdSave", &TfrmLexDesk::sdSave);
    c.Field("fdOnGrid", &TfrmLexDesk::fdOnGrid);
    c.Field("fdFont", &TfrmLexDesk::fdFont);
    c.Field("mlFormStorage1", &TfrmLexDesk::mlFormStorage1);

    c.Method("frmLexDeskCreate", &TfrmLexDesk::frmLexDeskCreate);
    c.Method("New1Click", &TfrmLexDesk::New1Click);
    c.Method("sbOpenClick", &TfrmLexDesk::sbOpenClick);
    c.Method("sbSaveClick", &TfrmLexDesk::sbSaveClick);
    c.Method("sbSaveAsClick", &TfrmLexDesk::sbSaveAsClick);
    c.Method("sbExitClick", &TfrmLexDesk::sbExitClick);
    c.Method("FormCloseQuery", &TfrmLexDesk::FormCloseQuery);
    c.Method("FormDestroy", &TfrmLexDesk::FormDestroy);
    c.Method("Contents1Click", &TfrmLexDesk::Contents1Click);
    c.Method("SearchforHelpOn1Click", &TfrmLexDesk::SearchforHelpOn1Click);
    c.Method("NorvexaHomePage1Click", &TfrmLexDesk::NorvexaHomePage1Click);
    c.Method("TmlLangHomePage1Click", &TfrmLexDesk::TmlLangHomePage1Click);
    c.Method("About1Click", &TfrmLexDesk::About1Click);
    c.Method("Options1Click", &TfrmLexDesk::Options1Click);
    c.Method("sbLangsClick", &TfrmLexDesk::sbLangsClick);
    c.Method("LangButtonClick", &TfrmLexDesk::LangButtonClick);
    c.Method("sbLangAllClick", &TfrmLexDesk::sbLangAllClick);
    c.Method("sgRepositDrawCell", &TfrmLexDesk::sgRepositDrawCell);
    c.Method("sgRepositSelectCell", &TfrmLexDesk::sgRepositSelectCell);
    c.Method("sgRepositGetEditText", &TfrmLexDesk::sgRepositGetEditText);
    c.Method("sgRepositSetEditText", &TfrmLexDesk::sgRepositSetEditText);
    c.Method("sbAddItemClick", &TfrmLexDesk::sbAddItemClick);
    c.Method("sbDelItemClick", &TfrmLexDesk::sbDelItemClick);
    c.Method("Cut1Click", &TfrmLexDesk::Cut1Click);
    c.Method("Copy1Click", &TfrmLexDesk::Copy1Click);
    c.Method("Paste1Click", &TfrmLexDesk::Paste1Click);
    c.Method("Delete1Click", &TfrmLexDesk::Delete1Click);
    c.Method("Multilineeditor1Click", &TfrmLexDesk::Multilineeditor1Click);
    c.Method("Clear1Click", &TfrmLexDesk::Clear1Click);
    c.Method("sbLangNamesClick", &TfrmLexDesk::sbLangNamesClick);
    c.Method("Addlanguage1Click", &TfrmLexDesk::Addlanguage1Click);
    c.Method("Removelanguage1Click", &TfrmLexDesk::Removelanguage1Click);
    c.Method("RemoveEmptylanguages1Click", &TfrmLexDesk::RemoveEmptylanguages1Click);
    c.Method("Font1Click", &TfrmLexDesk::Font1Click);
    c.Method("Edit1Click", &TfrmLexDesk::Edit1Click);
    c.Method("File1Click", &TfrmLexDesk::File1Click);
    c.Method("Tools1Click", &TfrmLexDesk::Tools1Click);
    c.Method("sbFindClick", &TfrmLexDesk::sbFindClick);
    c.Method("fdOnGridFind", &TfrmLexDesk::fdOnGridFind);
    c.Method("FindNext1Click", &TfrmLexDesk::FindNext1Click);
    c.Method("sgRepositMouseUp", &TfrmLexDesk::sgRepositMouseUp);
    c.Method("Incrementalsearch1Click", &TfrmLexDesk::Incrementalsearch1Click);
    c.Method("edIncSrchChange", &TfrmLexDesk::edIncSrchChange);
    c.Method("edIncSrchKeyPress", &TfrmLexDesk::edIncSrchKeyPress);
    c.Method("edIncSrchExit", &TfrmLexDesk::edIncSrchExit);
    c.Method("FormDeactivate", &TfrmLexDesk::FormDeactivate);
    c.Method("sbExportClick", &TfrmLexDesk::sbExportClick);
    c.Method("sbImportClick", &TfrmLexDesk::sbImportClick);
}

TfrmLexDesk::TfrmLexDesk(TComponent* AOwner) : TForm(AOwner, CreateNew)
{
    frmLexDesk = this;
    ReadFormResource();
}

TfrmLexDesk::~TfrmLexDesk()
{
    if (frmLexDesk == this)
        frmLexDesk = nullptr;
}

// --- Creation ---

void TfrmLexDesk::frmLexDeskCreate(TObject*)
{
    LoadMenuImages();
    Application->OnHint = TNotifyEvent(this, &TfrmLexDesk::DisplayHint);
    sbLangsClick(sbLangs);
    FFileName.clear();
    FSortCol = -1;
    FFindText.clear();
    FIncCol = FIncRow = FIncStart = FIncEnd = 0;
    FProps = new TLexDeskProps(this, LexDeskKey);
    OpenStartDictionary();
}

// The strip of menu pictures: the menus show them by index, the tool buttons take copies.
void TfrmLexDesk::LoadMenuImages()
{
    ImageList1->ResourceLoad(rtBitmap, "MENUBMP", clFuchsia);
    MainMenu1->SetImages(ImageList1);
    PopupMenu1->SetImages(ImageList1);
    for (const TToolButtonImage& Entry : ToolButtonImages)
        if (Entry.ImageIndex < ImageList1->Count()) {
            TBitmap Glyph;
            Glyph.Assign(const_cast<TBitmap*>(ImageList1->Image(Entry.ImageIndex)));
            (this->*Entry.Button)->SetGlyph(&Glyph);
        }
}

// The dictionary named on the command line, else the default dictionary, when the file exists.
// A start for an automation client ("/a") ends as soon as the message loop starts.
void TfrmLexDesk::OpenStartDictionary()
{
    const String Joined = JoinedCommandLine();
    if (IsAutomationSwitch(Joined))
        Application->Terminate();
    if (!Joined.empty() && FileExists(Joined))
        LoadDictionary(Joined);
    else if (!FProps->DefaultDictionary().empty() && FileExists(FProps->DefaultDictionary()))
        LoadDictionary(FProps->DefaultDictionary());
}

// --- Opening and saving ---

void TfrmLexDesk::LoadDictionary(const String& Path)
{
    CollapseLangPanel();
    TStringGrid::TCellRows Rows = TDictionary::ReadCells(Path);
    const auto Languages = static_cast<Integer>(Rows.empty() ? 0 : Rows[0].size());
    const auto Items = static_cast<Integer>(Rows.empty() ? 0 : Rows.size() - 1);
    if (Rows.empty())
        Rows.emplace_back();
    {
        TUpdateScope<TCustomGrid> Update(*sgReposit);
        pnLangs->SetEnabled(true);
        // The texts read become the grid's cells without a copy; the rows shown before go out with
        // Rows, freed instead of refilled in place (refilled cells would keep the heap order of
        // the last sort, and every later pass over the rows would read memory out of order).
        sgReposit->SetRowCount(sgReposit->FixedRows() + 1);
        for (Integer C = 0; C < sgReposit->ColCount(); ++C)
            sgReposit->Cols(C)->Clear();
        sgReposit->SetColCount(std::max(Languages, 1));
        sgReposit->SetRowCount(Items + 1);
        sgReposit->ExchangeCells(Rows);
        // Widths belong to positions; what another dictionary hid is not hidden in this one.
        sgReposit->SetDefaultColWidth(sgReposit->DefaultColWidth());
        FSavedWidths.assign(static_cast<std::size_t>(sgReposit->ColCount()), -1);
        if (Languages > 0)
            LoadColWidths();
        if (Items == 0) {
            sgReposit->SetRowCount(2);
            sgReposit->SetFixedRows(1);
        }
        if (Languages == 0)
            sgReposit->SetCells(0, 0, "Language N1");
    }
    FFileName = Path;
    ApplyHistory();
    BuildLangButtons();
    sgReposit->SetEnabled(true);
    sbLangsClick(sbLangs);
    Rows.clear();
    FModified = false;
    SetCaptionForFile();
    if (sgReposit->CanFocus())
        sgReposit->SetFocus();
    ReloadFonts();
    UpdateStatusBar();
    EnableToolBar();
}

void TfrmLexDesk::CheckDistinctLanguageNames() const
{
    for (Integer C = 0; C < sgReposit->ColCount(); ++C)
        for (Integer Earlier = 0; Earlier < C; ++Earlier)
            if (AnsiSameText(sgReposit->Cells(Earlier, 0), sgReposit->Cells(C, 0))) {
                const String Name = sgReposit->Cells(C, 0);
                throw Exception(Name.empty()
                                    ? Format("Columns %d and %d have no language name. Give every column "
                                             "a name of its own before saving",
                                             {Earlier + 1, C + 1})
                                    : Format("The language name \"%s\" stands over columns %d and %d. Give "
                                             "every column a name of its own before saving",
                                             {Name, Earlier + 1, C + 1}));
            }
}

// The file is written from the grid's cells; rows without text are left out.
bool TfrmLexDesk::SaveDictionary()
{
    CheckDistinctLanguageNames();
    TDictionary::CheckReplaceable(FFileName);
    std::vector<Integer> SavedRows;
    SavedRows.reserve(static_cast<std::size_t>(sgReposit->RowCount() - 1));
    for (Integer R = 1; R < sgReposit->RowCount(); ++R)
        if (RowHasText(*sgReposit, R))
            SavedRows.push_back(R);
    TDictionary::WriteFile(FFileName, sgReposit->ColCount(), static_cast<Integer>(SavedRows.size()),
                           [&](Integer Lang, Integer Row) {
                               return sgReposit->CellView(Lang, Row < 0 ? 0 : SavedRows[static_cast<std::size_t>(Row)]);
                           });
    SetCaptionForFile();
    StoreHistory();
    FModified = false;
    return true;
}

bool TfrmLexDesk::QuerySaveChanges()
{
    if (FFileName.empty() || !FModified)
        return true;
    switch (MessageDlg("Save changes to current file?", mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes:
        sbSaveClick(this);
        return true;
    case mrNo:
        return true;
    default:
        return false;
    }
}

void TfrmLexDesk::SetCaptionForFile()
{
    SetCaption(String(ProgramCaption) + " [" + FFileName + "]");
}

void TfrmLexDesk::EnableToolBar()
{
    for (Integer I = 0; I < ToolBar->ControlCount(); ++I)
        ToolBar->Controls(I)->SetEnabled(true);
}

void TfrmLexDesk::UpdateStatusBar()
{
    if (FFileName.empty())
        return;
    StatusBar1->Panels()->Items(1)->SetText("Languages: " + IntToStr(sgReposit->ColCount()));
    StatusBar1->Panels()->Items(2)->SetText("Items: " + IntToStr(sgReposit->RowCount() - 1));
}

void TfrmLexDesk::DisplayHint(TObject*)
{
    StatusBar1->Panels()->Items(0)->SetText(GetLongHint(Application->Hint()));
}

// --- File commands ---

// The first "nonameN.dic" of the current folder that names nothing yet.
void TfrmLexDesk::New1Click(TObject*)
{
    if (!QuerySaveChanges())
        return;
    String Name;
    for (Integer K = 0;; ++K) {
        Name = Format("noname%d.dic", {K});
        if (!PathExists(Name))
            break;
    }
    LoadDictionary(Name);
}

void TfrmLexDesk::sbOpenClick(TObject*)
{
    odOpen->SetFilter(DictionaryFilter);
    if (odOpen->Execute() && QuerySaveChanges()) {
        CollapseLangPanel();
        LoadDictionary(odOpen->FileName());
    }
}

void TfrmLexDesk::sbSaveClick(TObject*)
{
    if (!FFileName.empty())
        SaveDictionary();
    else
        sbSaveAsClick(this);
}

void TfrmLexDesk::sbSaveAsClick(TObject*)
{
    sdSave->SetFilter(DictionaryFilter);
    if (sdSave->Execute()) {
        FFileName = sdSave->FileName();
        sbSaveClick(this);
    }
}

void TfrmLexDesk::sbExitClick(TObject*)
{
    Close();
}

// While clients hold objects, closing asks first whether to leave them without their server.
void TfrmLexDesk::FormCloseQuery(TObject*, bool& CanClose)
{
    if (LexDeskObjectCount() > 0 &&
        Application->MessageBox(ClientsWarningText, ClientsWarningCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
            IDYES) {
        CanClose = false;
        return;
    }
    CanClose = QuerySaveChanges();
}

// The window's placement is written by mlFormStorage1. The window goes whatever the registry
// says, so a registry that cannot be written costs the fonts and widths, not the window.
void TfrmLexDesk::FormDestroy(TObject*)
{
    try {
        SaveFonts();
        if (FProps && FProps->StoreColWidth())
            SaveColWidths();
    } catch (const Exception&) {
    }
    FreeAndNil(FProps);
}

// --- Help ---

void TfrmLexDesk::Contents1Click(TObject*)
{
    Application->HelpCommand(HELP_CONTENTS, 0);
}

void TfrmLexDesk::SearchforHelpOn1Click(TObject*)
{
    Application->HelpCommand(HELP_FINDER, 0);
}

void TfrmLexDesk::NorvexaHomePage1Click(TObject*)
{
    ShellExecute(Handle(), "open", NorvexaHomePage.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TfrmLexDesk::TmlLangHomePage1Click(TObject*)
{
    ShellExecute(Handle(), "open", TmlLangHomePage.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TfrmLexDesk::About1Click(TObject*)
{
    std::unique_ptr<TAboutBox, TFreeDeleter> Box(new TAboutBox(Application));
    Box->ShowModal();
}

// --- Cells edited in place ---

void TfrmLexDesk::sgRepositSetEditText(TObject*, Integer, Integer ARow, const String&)
{
    FModified = true;
    FitRowHeight(ARow);
    UpdateStatusBar();
}

void RegisterLexDeskClasses()
{
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterButtons();
    RegisterComCtrls();
    RegisterGrids();
    RegisterMenus();
    RegisterDialogs();
    RegisterClasses({TfrmLexDesk::StaticClass(), TLexDeskProps::StaticClass(), TmlFormStorage::StaticClass(),
                     TmlLabel::StaticClass(), TImageList::StaticClass()});
}
