/*
 * The expert window: it lists the project's forms, shows each one's language component and its
 * count of languages, and runs the commands on the selected row. A row is filled from the open
 * designer when its unit is open (ReadOpenUnit, which also attaches the row's module notifier);
 * otherwise it is filled by scanning the form file on disk (ScanFormFile). UpdateCommands enables
 * buttons and menu items from the selection and their Tag whenever the selection changes or the
 * languages edit closes. Row notifiers are released before rows go: in ClearRows and in the
 * destructor. FormClose frees the window and clears the globals, so the next menu command builds a
 * new window.
 */
#include "expert/mlLangWindow.h"

#include "expert/_about.h"
#include "expert/_expopt.h"

#include "ide/FormDefinitionFile.h"
#include "ide/Project.h"

#include "vcl/Backend.h"
#include "vcl/ComObj.h"
#include "vcl/FormData.h"
#include "vcl/FormResources.h"
#include "vcl/SysUtils.h"

namespace {

// Tags of the commands (see the header; 111: any row selected).
constexpr Integer TagNeedsComponent = 112;
// UpdateCommands never changes a menu item with this tag; any other positive tag is enabled by
// selection.
constexpr Integer TagMergeAll = 113;

// A 16 by 16 form picture: a window with its title bar, with a check mark when Checked.
void PaintFormPicture(TBitmap& Bitmap, bool Checked)
{
    // Pixels are written as 0xAARRGGBB. The first loop clears all 256 pixels to alpha 0, so
    // whatever lies outside the drawn window shows through.
    constexpr std::uint32_t Frame = 0xFF404040, Title = 0xFF000080, Face = 0xFFFFFFFF, Tick = 0xFF008000;
    Bitmap.SetSize(16, 16);
    for (Integer Y = 0; Y < 16; ++Y)
        for (Integer X = 0; X < 16; ++X)
            Bitmap.SetPixel(X, Y, 0x00000000);
    // Frame edges are columns 1 and 14 and rows 2 and 13; the title bar is rows 3 and 4 (Y < 5 but
    // not an edge); the rest inside is the face.
    for (Integer Y = 2; Y < 14; ++Y)
        for (Integer X = 1; X < 15; ++X) {
            const bool Edge = X == 1 || X == 14 || Y == 2 || Y == 13;
            Bitmap.SetPixel(X, Y, Edge ? Frame : Y < 5 ? Title : Face);
        }
    if (!Checked)
        return;
    // The short stroke of the mark runs down from (4,8) to (6,10), two pixels thick; the long
    // stroke then runs up from (7,10) to (12,5).
    for (Integer I = 0; I < 3; ++I) {
        Bitmap.SetPixel(4 + I, 8 + I, Tick);
        Bitmap.SetPixel(4 + I, 9 + I, Tick);
    }
    for (Integer I = 0; I < 6; ++I) {
        Bitmap.SetPixel(7 + I, 10 - I, Tick);
        Bitmap.SetPixel(7 + I, 11 - I, Tick);
    }
}

// The tool buttons' pictures, in the order of the strip images/toolbuttons.bmp (drawn by
// images/make-images.py). The Languages button shows its number instead.
constexpr const char* ToolButtonPictures[] = {"sbCaptions", "sbHints",   "sbFonts",    "sbMultLine", "sbOther",
                                              "sbCollections", "sbLoadAll", "sbSaveAll", "sbOptions", "sbAbout",
                                              "sbDisplLab", "sbStrings", "sbDlgs",     "sbLocales", "sbCharSets",
                                              "sbSendMail", "sbClose"};
constexpr Integer ToolPictureSize = 16;

// A pixel of the strip as the button shows it: the transparent colour becomes the button face,
// and a disabled button's picture is grey.
std::uint32_t ToolPixel(std::uint32_t Pixel, std::uint32_t Face, bool Disabled)
{
    // Only the low 24 bits are compared, so the transparent colour is matched whatever its alpha
    // byte.
    if ((Pixel & 0xFFFFFF) == 0xFF00FF)
        return Face;
    if (!Disabled)
        return Pixel;
    const std::uint32_t R = (Pixel >> 16) & 0xFF, G = (Pixel >> 8) & 0xFF, B = Pixel & 0xFF;
    // Disabled pixels become a light grey of their weighted brightness, narrowed to 112..197:
    // white gives (255*100)/100 = 255, 255/3 = 85, 112 + 85 = 197; black gives 112.
    const std::uint32_t Grey = 112 + (R * 30 + G * 59 + B * 11) / 100 / 3;
    return 0xFF000000 | Grey << 16 | Grey << 8 | Grey;
}

// Each tool button gets its picture from the strip in place of its text (the hint names it): the
// picture and its disabled form side by side.
void ShowToolButtonPictures(TForm& Window)
{
    TBitmap Strip;
    Strip.LoadFromResourceName(HInstance, "EXPERTTOOLBUTTONS");
    // ColorToRGB gives the face colour with red in the low byte; the swap puts red in bits 16..23
    // to match the strip's pixels. For example, 0x00C0B0A0 becomes 0xFFA0B0C0.
    const std::uint32_t FaceBGR = static_cast<std::uint32_t>(ColorToRGB(clBtnFace));
    const std::uint32_t Face =
        0xFF000000 | (FaceBGR & 0xFF) << 16 | (FaceBGR & 0xFF00) | (FaceBGR >> 16 & 0xFF);
    for (Integer I = 0; I < static_cast<Integer>(std::size(ToolButtonPictures)); ++I) {
        auto* Button = dynamic_cast<TSpeedButton*>(Window.FindComponent(ToolButtonPictures[I]));
        if (!Button)
            continue;
        TBitmap Glyph;
        // The glyph is 32 by 16: the normal picture on the left and the grey one on the right,
        // which SetNumGlyphs(2) tells the button to use for its enabled and disabled states.
        Glyph.SetSize(2 * ToolPictureSize, ToolPictureSize);
        for (Integer Y = 0; Y < ToolPictureSize; ++Y)
            for (Integer X = 0; X < ToolPictureSize; ++X) {
                const std::uint32_t Pixel = Strip.Pixel(I * ToolPictureSize + X, Y);
                Glyph.SetPixel(X, Y, ToolPixel(Pixel, Face, false));
                Glyph.SetPixel(ToolPictureSize + X, Y, ToolPixel(Pixel, Face, true));
            }
        Button->SetGlyph(&Glyph);
        Button->SetNumGlyphs(2);
        Button->SetCaption(String());
    }
}

// Null when the object does not write its NumOfLanguages.
const TFormProperty* NumOfLanguagesOf(const TFormObject& Object)
{
    return Object.FindProperty("NumOfLanguages");
}

// Walks the definition's objects in their written order: the first language component that
// writes its own count gives it; otherwise the last one found has the default count 1.
bool ScanFormObject(const TFormObject& Object, TClosedFormLang& Found)
{
    // The search is depth first and also enters the children of a language component. A class name
    // is accepted only when it matches its NamesArray entry exactly in case. A count written as a
    // non-integer keeps the default 1, and the walk goes on.
    for (const TFormObject& Child : Object.Children) {
        if (Integer Index = NamesArrayIndex(Child.ClassName); Index >= 0 && Child.ClassName == NamesArray[Index]) {
            Found.Type = NamesArray[Index];
            Found.Count = 1;
            if (const TFormProperty* Count = NumOfLanguagesOf(Child); Count && Count->Value.IsInteger()) {
                Found.Count = static_cast<Integer>(Count->Value.Int);
                return true;
            }
        }
        if (ScanFormObject(Child, Found))
            return true;
    }
    return false;
}

// A written count of zero or below stops the walk but is then discarded: the result is the
// value-initialized record, and the row keeps "0".
TClosedFormLang ScanDefinition(const TFormObject& Root)
{
    TClosedFormLang Found;
    ScanFormObject(Root, Found);
    if (Found.Count <= 0)
        Found = {};
    return Found;
}

// The form file beside a unit, spelt as the unit's extension is (".pas": ".dfm"), so that the usual
// file is found without listing the folder; any other spelling is found ignoring case.
String FormFileOf(const String& UnitFile)
{
    // An extension with no lower-case letters, including an empty one, gives ".DFM". So ".pas"
    // gives ".dfm", while ".PAS" and "" give ".DFM".
    const String Ext = ExtractFileExt(UnitFile);
    return ChangeFileExt(UnitFile, Ext != UpperCase(Ext) ? ".dfm" : ".DFM");
}

} // namespace

// Parses the text form of a form definition; parse errors propagate to the caller.
TClosedFormLang ScanFormText(const String& FormText)
{
    return ScanDefinition(ReadTextForm(FormText));
}

// The file is first read as a binary form definition. Any Exception from that falls through to
// reading it as text, and an Exception there gives an empty result. A missing file gives an empty
// result without either read.
TClosedFormLang ScanFormFile(const String& FormFile)
{
    const String Found = FindFileIgnoringCase(FormFile);
    if (Found.empty())
        return {};
    try {
        return ScanDefinition(ReadFormDefinitionFile(Found).Definition);
    } catch (const Exception&) {
    }
    // A form file kept in text form is read as it is.
    try {
        return ScanFormText(ReadFileBytes(Found));
    } catch (const Exception&) {
        return {};
    }
}

// The extension is compared upper-cased, so ".h" and ".Res" are excluded as well; a file with no
// extension counts as a source unit.
bool IsSourceUnitFile(const String& FileName)
{
    const String Ext = UpperCase(ExtractFileExt(FileName));
    return Ext != ".BPR" && Ext != ".H" && Ext != ".RES";
}

VCL_IMPLEMENT_CLASS(TfrmmlLang);

// Binds the names used in the form resource to members and handlers. ReadFormResource can only
// attach components and events whose names are declared here, so a renamed component must be
// renamed in both places.
void TfrmmlLang::DeclareProperties(TClassInfo& c)
{
    DeclareScanCommands(c);
    c.Field("Panel1", &TfrmmlLang::Panel1);
    c.Field("sbCaptions", &TfrmmlLang::sbCaptions);
    c.Field("sbLanguages", &TfrmmlLang::sbLanguages);
    c.Field("sbOptions", &TfrmmlLang::sbOptions);
    c.Field("sbAbout", &TfrmmlLang::sbAbout);
    c.Field("sbSendMail", &TfrmmlLang::sbSendMail);
    c.Field("sbClose", &TfrmmlLang::sbClose);
    c.Field("edLang", &TfrmmlLang::edLang);
    c.Field("imFrm", &TfrmmlLang::imFrm);
    c.Field("imFrmchk", &TfrmmlLang::imFrmchk);
    c.Field("lvFormNames", &TfrmmlLang::lvFormNames);
    c.Field("ilState", &TfrmmlLang::ilState);
    c.Field("StatusBar1", &TfrmmlLang::StatusBar1);
    c.Field("mlFormStorage1", &TfrmmlLang::mlFormStorage1);
    c.Field("sdSaveAll", &TfrmmlLang::sdSaveAll);
    c.Field("odLoadAll", &TfrmmlLang::odLoadAll);
    c.Field("pmEditor", &TfrmmlLang::pmEditor);
    c.Field("Languages1", &TfrmmlLang::Languages1);
    c.Field("Stayontop1", &TfrmmlLang::Stayontop1);
    c.Field("Docable1", &TfrmmlLang::Docable1);
    c.Field("N10", &TfrmmlLang::N10);
    c.Field("MainMenu1", &TfrmmlLang::MainMenu1);
    c.Field("Constsection1", &TfrmmlLang::Constsection1);
    c.Field("ChangeTmlLangtype1", &TfrmmlLang::ChangeTmlLangtype1);
    c.Field("DictionaryManager1", &TfrmmlLang::DictionaryManager1);
    c.Method("FormCreate", &TfrmmlLang::FormCreate);
    c.Method("FormClose", &TfrmmlLang::FormClose);
    c.Method("lvFormNamesChange", &TfrmmlLang::lvFormNamesChange);
    c.Method("sbLanguagesClick", &TfrmmlLang::sbLanguagesClick);
    c.Method("edLangExit", &TfrmmlLang::edLangExit);
    c.Method("edLangKeyDown", &TfrmmlLang::edLangKeyDown);
    c.Method("sbCaptionsMouseMove", &TfrmmlLang::sbCaptionsMouseMove);
    c.Method("sbCloseClick", &TfrmmlLang::sbCloseClick);
    c.Method("Docable1Click", &TfrmmlLang::Docable1Click);
    c.Method("Stayontop1Click", &TfrmmlLang::Stayontop1Click);
    c.Method("NorvexaHomePage1Click", &TfrmmlLang::NorvexaHomePage1Click);
    c.Method("TmlLangPage1Click", &TfrmmlLang::TmlLangPage1Click);
    c.Method("sbSendMailClick", &TfrmmlLang::sbSendMailClick);
    c.Method("sbAboutClick", &TfrmmlLang::sbAboutClick);
    c.Method("sbOptionsClick", &TfrmmlLang::sbOptionsClick);
    DeclareProjectCommands(c);
}

// The form is created without its resource (CreateNew) so that the component classes can be
// registered before ReadFormResource streams them in.
TfrmmlLang::TfrmmlLang(TComponent* AOwner, TmlLangExpert& Expert) : TForm(AOwner, CreateNew), FExpert(&Expert)
{
    // The classes of the form definition, which nothing else may have linked in.
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterButtons();
    RegisterComCtrls();
    RegisterMenus();
    RegisterDialogs();
    RegisterClass(TmlFormStorage::StaticClass());
    ReadFormResource();
}

// Clears the global only when it still points here, so a newer window's pointer is never lost.
TfrmmlLang::~TfrmmlLang()
{
    // Rows that outlive the commands still own their notifiers.
    if (lvFormNames)
        for (Integer I = 0; I < lvFormNames->Items()->Count(); ++I)
            ReleaseRowNotifier(lvFormNames->Items()->Item(I));
    if (frmmlLang == this)
        frmmlLang = nullptr;
}

// Tool buttons are flattened before they get their pictures.
void TfrmmlLang::FormCreate(TObject*)
{
    for (Integer I = 0; I < ComponentCount(); ++I)
        if (auto* Button = dynamic_cast<TSpeedButton*>(Components(I)))
            Button->SetFlat(true);
    ShowToolButtonPictures(*this);
    lvFormNames->SetRowSelect(true);
    lvFormNames->SetHint("List of project's forms");
    PaintFormPicture(*imFrm->Picture()->Bitmap(), false);
    PaintFormPicture(*imFrmchk->Picture()->Bitmap(), true);
    // The image-list order matters: index 0 is the plain picture and index 1 is the checked one,
    // matching the state indexes given to rows in AddProjectUnit and ShowRowLang.
    ilState->Add(imFrm->Picture()->Bitmap(), nullptr);
    ilState->Add(imFrmchk->Picture()->Bitmap(), nullptr);

    const TExpertTraits& Traits = FExpert->Traits();
    Constsection1->SetVisible(Traits.ConstMode);
    Docable1->SetVisible(Traits.DockHost);
    Stayontop1->SetVisible(Traits.DockHost);
    N10->SetVisible(Traits.DockHost);
    if (Traits.StoresPlacement)
        mlFormStorage1->SetMyActive(true);
    sbClose->SetVisible(false);

    // One item per NamesArray entry in its order; for the first entry the caption is "&1. To
    // TmlLang" and the name is "ToTmlLang1". All items share one handler, which tells them apart
    // through Sender.
    for (std::size_t I = 0; I < NamesArray.size(); ++I) {
        auto* Item = new TMenuItem(this);
        Item->SetCaption("&" + IntToStr(static_cast<Integer>(I) + 1) + ". To  " + NamesArray[I]);
        Item->SetName(String("To") + NamesArray[I] + "1");
        Item->OnClick = [this](TObject* Sender) { ToTmlLang1Click(Sender); };
        ChangeTmlLangtype1->Add(Item);
    }
    TCLSID ClassID;
    // The dictionary command stays enabled only when the COM ProgID resolves to a class ID.
    if (CLSIDFromProgID("lexdesk.TmlLangLexDesk", ClassID) != S_OK)
        DictionaryManager1->SetEnabled(false);
}

// --- The form list ---

void TfrmmlLang::ShowRowLang(TListItem* Row, Integer Count, const String& Type)
{
    // State index 1 switches the row to the checked picture.
    Row->SubItems()->Put(ColLanguages, IntToStr(Count));
    Row->SubItems()->Put(ColType, Type);
    Row->SetStateIndex(1);
}

// Without a module interface nothing is attached and the row keeps "0". Once the module exists,
// the new notifier belongs to the row and is released through ReleaseRowNotifier. When the form
// has several language components, the last one listed sets the row.
void TfrmmlLang::ReadOpenUnit(TListItem* Row, const String& UnitFile)
{
    TIToolServices* Services = ToolServices;
    TInterfaceRef<TIModuleInterface> Module(Services->GetModuleInterface(UnitFile));
    if (!Module)
        return;
    Services->OpenFile(UnitFile);
    new TmlModuleNotifier(Row, Module.Get());
    TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
    if (!Form)
        return;
    TInterfaceRef<TIComponentInterface> Root(Form->GetFormComponent());
    if (!Root)
        return;
    for (Integer I = 0, Count = Root->GetComponentCount(); I < Count; ++I) {
        TInterfaceRef<TIComponentInterface> Component(Root->GetComponent(I));
        if (!Component)
            continue;
        const Integer Index = NamesArrayIndex(Component->GetComponentType());
        if (Index < 0)
            continue;
        if (auto* Lang = dynamic_cast<TmlCustomLang*>(Component->GetComponentHandle()))
            ShowRowLang(Row, Lang->NumOfLanguages(), NamesArray[Index]);
    }
}

// A unit with a form gets a row whose sub-items are the unit name, the unit file, the language
// count as text ("0" for none) and the component type. A unit without a form goes to the expert's
// unit lists only when it has a unit name and passes IsSourceUnitFile. Any Exception gives false,
// and the row added so far stays.
bool TfrmmlLang::AddProjectUnit(TListView* List, const String& UnitFile, const String& UnitName,
                                const String& FormName)
{
    try {
        if (!FormName.empty()) {
            TListItem* Row = List->Items()->Add();
            Row->SetCaption(FormName);
            Row->SubItems()->Add(UnitName);
            Row->SubItems()->Add(UnitFile);
            Row->SubItems()->Add("0");
            Row->SubItems()->Add("");
            Row->SetStateIndex(0);
            if (ToolServices && ToolServices->IsFileOpen(UnitFile)) {
                ReadOpenUnit(Row, UnitFile);
            } else {
                // A form file that cannot be read leaves its row at "0"; the listing goes on.
                const TClosedFormLang Found = ScanFormFile(FormFileOf(UnitFile));
                if (Found.Count > 0)
                    ShowRowLang(Row, Found.Count, Found.Type);
            }
        } else if (!UnitName.empty() && IsSourceUnitFile(UnitFile)) {
            FExpert->UnitNames()->Add(UnitName);
            FExpert->UnitFiles()->Add(UnitFile);
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Notifiers are released before Clear, because a cleared row can no longer be reached to release
// what its data holds.
void TfrmmlLang::ClearRows()
{
    TListItems* Rows = lvFormNames->Items();
    for (Integer I = 0; I < Rows->Count(); ++I)
        ReleaseRowNotifier(Rows->Item(I));
    Rows->Clear();
}

// The row is only used for its type column, so a form whose module is not open, or that is not
// listed, gives null. Types are compared with SameText, and the last matching component wins.
TmlCustomLang* TfrmmlLang::GetmlLang(const String& FormName)
{
    TListItem* Row = nullptr;
    for (Integer I = 0; I < lvFormNames->Items()->Count() && !Row; ++I)
        if (lvFormNames->Items()->Item(I)->Caption() == FormName)
            Row = lvFormNames->Items()->Item(I);
    if (!Row || !ToolServices)
        return nullptr;
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface(FormName));
    if (!Module)
        return nullptr;
    TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
    if (!Form)
        return nullptr;
    TInterfaceRef<TIComponentInterface> Root(Form->GetFormComponent());
    if (!Root)
        return nullptr;
    const String Type = Row->SubItems()->Strings(ColType);
    TmlCustomLang* Found = nullptr;
    for (Integer I = 0, Count = Root->GetComponentCount(); I < Count; ++I) {
        TInterfaceRef<TIComponentInterface> Component(Root->GetComponent(I));
        if (Component && SameText(Component->GetComponentType(), Type))
            if (auto* Lang = dynamic_cast<TmlCustomLang*>(Component->GetComponentHandle()))
                Found = Lang;
    }
    return Found;
}

// With All false, only the given row is checked, and a null row gives false. With All true, any
// listed row with a count other than "0" gives true.
bool TfrmmlLang::CheckTmlLang(bool All, TListItem* Row)
{
    if (!All)
        return Row && Row->SubItems()->Strings(ColLanguages) != "0";
    for (Integer I = 0; I < lvFormNames->Items()->Count(); ++I)
        if (lvFormNames->Items()->Item(I)->SubItems()->Strings(ColLanguages) != "0")
            return true;
    return false;
}

void TfrmmlLang::InsertTmlLang(TListItem* Row)
{
    // Only a row still at "0" gets a new component; a row that has one is left as it is. Every
    // failure below raises an Exception with an empty message, for the caller to handle.
    if (!Row || Row->SubItems()->Strings(ColLanguages) != "0")
        return;
    if (!ToolServices || !ToolServices->OpenFile(Row->SubItems()->Strings(ColFile)))
        throw Exception("");
    TInterfaceRef<TIModuleInterface> Module(ToolServices->GetFormModuleInterface(Row->Caption()));
    if (!Module)
        throw Exception("");
    TInterfaceRef<TIFormInterface> Form(Module->GetFormInterface());
    if (!Form)
        throw Exception("");
    // A class that cannot be created (a second language component raises) ends the command; the
    // row stays "0".
    TInterfaceRef<TIComponentInterface> Created(
        Form->CreateComponent(nullptr, FExpert->DefaultComponent(), -1, -1, -1, -1));
    if (!Created)
        throw Exception("");
    // The row is set to the default type and count before SetUpLang runs.
    ShowRowLang(Row, FExpert->DefNumLang(), FExpert->DefaultComponent());
    FExpert->SetUpLang(FExpert->DefNumLang(), Row);
}

// --- Enabling and the languages edit ---

void TfrmmlLang::UpdateCommands()
{
    // A row with an empty type has no known language component: menu items tagged
    // TagNeedsComponent are disabled for it, while other tagged items and every tagged speed
    // button need only a selected row. Components with a tag of zero or below are never touched.
    TListItem* Selected = lvFormNames->Selected();
    const bool AnySelected = Selected != nullptr;
    const bool HasComponent = AnySelected && !Selected->SubItems()->Strings(ColType).empty();
    for (Integer I = 0; I < ComponentCount(); ++I) {
        TComponent* Component = Components(I);
        const Integer Tag = Component->Tag();
        if (Tag <= 0)
            continue;
        if (auto* Button = dynamic_cast<TSpeedButton*>(Component))
            Button->SetEnabled(AnySelected);
        else if (auto* Item = dynamic_cast<TMenuItem*>(Component); Item && Tag != TagMergeAll)
            Item->SetEnabled(Tag == TagNeedsComponent ? HasComponent : AnySelected);
    }
    if (AnySelected)
        sbLanguages->SetCaption(Selected->SubItems()->Strings(ColLanguages));
}

void TfrmmlLang::lvFormNamesChange(TObject*, TListItem*, TItemChange)
{
    UpdateCommands();
}

void TfrmmlLang::sbLanguagesClick(TObject* Sender)
{
    // The popup item flips the button; a click on the button has flipped it already.
    if (Sender != sbLanguages)
        sbLanguages->SetDown(!sbLanguages->Down());
    if (sbLanguages->Down()) {
        edLang->SetText(sbLanguages->Caption());
        edLang->SetVisible(true);
        edLang->SetFocus();
        return;
    }
    CloseLanguagesEdit();
}

// The edit's text becomes the button caption. A count of "0" is not passed on to SetUpLang, so it
// cannot remove languages from the row.
void TfrmmlLang::CloseLanguagesEdit()
{
    edLang->SetVisible(false);
    sbLanguages->SetCaption(edLang->Text());
    const String Text = sbLanguages->Caption();
    if (Text != "0")
        FExpert->SetUpLang(StrToInt(Text), lvFormNames->Selected());
    UpdateCommands();
}

// Enter only moves focus to the list; edLangExit then closes the edit.
void TfrmmlLang::edLangKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN)
        lvFormNames->SetFocus();
}

// When the button was released by a click, sbLanguagesClick has already closed the edit, and the
// Down check keeps the focus loss that follows from closing it a second time.
void TfrmmlLang::edLangExit(TObject*)
{
    if (!sbLanguages->Down())
        return;
    sbLanguages->SetDown(false);
    CloseLanguagesEdit();
}

void TfrmmlLang::sbCaptionsMouseMove(TObject* Sender, TShiftState, Integer, Integer)
{
    auto* Control = dynamic_cast<TControl*>(Sender);
    if (!Control)
        return;
    const String& Hint = Control->Hint();
    const std::size_t Bar = Hint.find('|');
    // For a hint such as "Captions|Translate captions", the status bar shows "Translate captions";
    // a hint without a bar is shown whole.
    StatusBar1->SetSimpleText(Bar == String::npos ? Hint : Hint.substr(Bar + 1));
}

// --- Closing and the host ---

void TfrmmlLang::sbCloseClick(TObject*)
{
    // When docked, the window's parent is the host form, and closing the host closes the window
    // with it.
    if (auto* Host = dynamic_cast<TCustomForm*>(Parent()))
        Host->Close();
    else
        Close();
}

void TfrmmlLang::FormClose(TObject*, TCloseAction& Action)
{
    // Each step has its own handler, so a failure in one neither skips the other nor stops the
    // window from being freed.
    try {
        FreeServer();
    } catch (...) {
    }
    try {
        FExpert->ProjectClosed();
    } catch (...) {
    }
    // Freed once the closing is over; the next menu command makes a new window.
    // In a dock host this is the host's close, and freeing the host frees the window it owns.
    Action = caFree;
    // Both globals are cleared at once, so no later code reaches a window or host that is being
    // freed.
    DockForm = nullptr;
    frmmlLang = nullptr;
}

void TfrmmlLang::Docable1Click(TObject*)
{
    // These menu items matter only in an edition with a dock host and while a host exists;
    // otherwise the click does nothing.
    if (!FExpert->Traits().DockHost || !DockForm)
        return;
    Docable1->SetChecked(!Docable1->Checked());
    DockForm->SetDragKind(Docable1->Checked() ? dkDock : dkDrag);
}

void TfrmmlLang::Stayontop1Click(TObject*)
{
    if (!FExpert->Traits().DockHost || !DockForm)
        return;
    Stayontop1->SetChecked(!Stayontop1->Checked());
    DockForm->SetFormStyle(Stayontop1->Checked() ? fsStayOnTop : fsNormal);
}

// --- Web, mail, about, options ---

void TfrmmlLang::NorvexaHomePage1Click(TObject*)
{
    Backend().ShellOpen(MakerHomePage);
}

void TfrmmlLang::TmlLangPage1Click(TObject*)
{
    Backend().ShellOpen(ProductPage);
}

void TfrmmlLang::sbSendMailClick(TObject*)
{
    // The subject is already percent-encoded, so the mail client gets it as written.
    Backend().ShellOpen(String("mailto:") + FeedbackAddress + "?subject=Comments%20for%20TmlLang!");
}

void TfrmmlLang::sbAboutClick(TObject*)
{
    // Modal; the unique_ptr frees the dialog when the click handler returns.
    std::unique_ptr<TfrmAbout, TFreeDeleter> About(new TfrmAbout(Application));
    About->ShowModal();
}

// The options dialog works on the expert itself, so its settings reach the expert directly.
void TfrmmlLang::sbOptionsClick(TObject*)
{
    RunOptionsDialog(*FExpert);
}
