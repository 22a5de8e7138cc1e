// The open and save dialogs and their form.
#include "vcl/DialogForms.h"

#include <algorithm>
#include <filesystem>
#include <memory>

VCL_IMPLEMENT_CLASS(TOpenDialog);
VCL_IMPLEMENT_CLASS(TSaveDialog);
VCL_IMPLEMENT_CLASS(TOpenDialogForm);
VCL_IMPLEMENT_CLASS(TSaveDialogForm);

void TOpenDialogForm::DeclareProperties(TClassInfo&) {}
void TSaveDialogForm::DeclareProperties(TClassInfo&) {}
void TSaveDialog::DeclareProperties(TClassInfo&) {}

namespace {

// This is the separator used to join paths, to mark folder entries in the Explorer-style list and
// to form the single root entry of the old style's drive box.
constexpr char PathDelim = '/';

// One filter entry: its description and its patterns, which are trimmed and never empty once
// ParseFilter has kept the entry.
struct TFilterPair {
    String Description;
    std::vector<String> Patterns;
};

std::vector<String> SplitAt(const String& Text, char Delimiter)
{
    // The result always has at least one part. Empty text gives one empty part, "a||b" gives "a",
    // "" and "b", and a trailing delimiter leaves an empty last part.
    std::vector<String> Parts;
    size_t Start = 0;
    for (;;) {
        const size_t End = Text.find(Delimiter, Start);
        Parts.push_back(Text.substr(Start, End == String::npos ? String::npos : End - Start));
        if (End == String::npos)
            return Parts;
        Start = End + 1;
    }
}

// "Description|pattern;pattern|...": a description without patterns is dropped.
std::vector<TFilterPair> ParseFilter(const String& Filter)
{
    // An empty filter yields no pairs, and the callers then show every file.
    std::vector<TFilterPair> Pairs;
    if (Filter.empty())
        return Pairs;
    const std::vector<String> Parts = SplitAt(Filter, '|');
    // Parts are taken two at a time, and a last description with no pattern part is ignored.
    // Example: "Text|*.txt; *.log|All|*.*" gives Text with *.txt and *.log, and All with *.*.
    for (size_t I = 0; I + 1 < Parts.size(); I += 2) {
        TFilterPair Pair{Parts[I], {}};
        for (const String& Pattern : SplitAt(Parts[I + 1], ';'))
            if (!Trim(Pattern).empty())
                Pair.Patterns.push_back(Trim(Pattern));
        if (!Pair.Patterns.empty())
            Pairs.push_back(std::move(Pair));
    }
    return Pairs;
}

// '*' matches any run of characters, '?' one character.
bool WildcardMatch(const WideString& Name, const WideString& Pattern)
{
    // StarP remembers the last '*' seen and StarN the name position the star has swallowed up to.
    // On a mismatch the star takes one more character and matching resumes after it. Example:
    // "*.TXT" against "A.B.TXT" fails at "B" after the first dot, the star grows to cover "A.B",
    // and the rest matches.
    size_t N = 0, P = 0, StarP = WideString::npos, StarN = 0;
    while (N < Name.size()) {
        if (P < Pattern.size() && (Pattern[P] == u'?' || Pattern[P] == Name[N])) {
            ++N;
            ++P;
        } else if (P < Pattern.size() && Pattern[P] == u'*') {
            StarP = P++;
            StarN = N;
        } else if (StarP != WideString::npos) {
            P = StarP + 1;
            N = ++StarN;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "A*" matches "A"; an empty name matches only a pattern made
    // of stars.
    while (P < Pattern.size() && Pattern[P] == u'*')
        ++P;
    return P == Pattern.size();
}

// Ignoring case; "*.*" also matches names without a dot.
bool MatchesPattern(const String& Name, const String& Pattern)
{
    // Case is ignored by upper-casing both sides before matching, and the conversion to UTF-16
    // makes '?' match one UTF-16 code unit rather than one byte of UTF-8.
    if (Pattern == "*.*")
        return true;
    return WildcardMatch(Utf8ToUtf16(AnsiUpperCase(Name)), Utf8ToUtf16(AnsiUpperCase(Pattern)));
}

String NormalPath(const String& Path)
{
    // The path is made absolute and loses any trailing delimiter, so folder paths compare and
    // chain the same way wherever they come from.
    return ExcludeTrailingPathDelimiter(ExpandFileName(Path));
}

String JoinPath(const String& Folder, const String& Name)
{
    // A name that starts with the delimiter is already absolute and replaces the folder; any other
    // name is resolved under the folder.
    if (!Name.empty() && Name[0] == PathDelim)
        return NormalPath(Name);
    return NormalPath(IncludeTrailingPathDelimiter(Folder) + Name);
}

// The folder and its parents, the root first.
std::vector<String> FolderChain(const String& Folder)
{
    std::vector<String> Chain;
    // Each step drops the last component and inserts the result at the front, so the root ends up
    // first; the walk stops once a path is one character or shorter. Example: "/usr/share" gives
    // the root, then "/usr", then "/usr/share".
    for (String Path = Folder;; Path = ExcludeTrailingPathDelimiter(ExtractFilePath(Path))) {
        Chain.insert(Chain.begin(), Path);
        if (Path.size() <= 1)
            return Chain;
    }
}

String FolderDisplayName(const String& Path)
{
    // The root, at one character or less, is shown whole; any other folder is shown by its last
    // component.
    return Path.size() <= 1 ? Path : ExtractFileName(Path);
}

// The names in the file name box: one name, or several in double quotes ("a.txt" "b.txt").
std::vector<String> SplitNames(const String& Text)
{
    std::vector<String> Names;
    const String Trimmed = Trim(Text);
    // Text without quotes is one name even when it contains spaces; blank text gives no names.
    if (Trimmed.find('"') == String::npos) {
        if (!Trimmed.empty())
            Names.push_back(Trimmed);
        return Names;
    }
    // Each quoted run becomes a name. An unclosed quote takes the rest of the text, text between
    // quoted runs is skipped and blank names are dropped, but names are not trimmed. Example:
    // "a.txt" "b.txt" gives a.txt and b.txt.
    size_t Start = Trimmed.find('"');
    while (Start != String::npos) {
        const size_t End = Trimmed.find('"', Start + 1);
        const String Name = Trimmed.substr(Start + 1, End == String::npos ? String::npos : End - Start - 1);
        if (!Trim(Name).empty())
            Names.push_back(Name);
        if (End == String::npos)
            break;
        Start = Trimmed.find('"', End + 1);
    }
    return Names;
}

String QuotedNames(const std::vector<String>& Names)
{
    // This is the inverse of SplitNames: one name stays bare, several are each quoted and joined
    // by spaces, and no names give empty text.
    if (Names.size() == 1)
        return Names.front();
    String Text;
    for (const String& Name : Names)
        Text += (Text.empty() ? "\"" : " \"") + Name + "\"";
    return Text;
}

bool CompareNames(const String& A, const String& B)
{
    // Gives a case-insensitive order for sorting the folder and file names.
    return AnsiCompareText(A, B) < 0;
}

} // namespace

TFileDialogTexts OpenDialogTexts()
{
    // The last field marks a saving dialog; the form uses it for its default title and to decide
    // which checks Acceptable makes.
    return {"Look &in:", "Files of &type:", "&Open", false};
}

TFileDialogTexts SaveDialogTexts()
{
    return {"Save &in:", "Save as &type:", "&Save", true};
}

// --- TOpenDialog ---

void TOpenDialog::DeclareProperties(TClassInfo& c)
{
    // FileName is read through FileName(), so while the form is shown the property reports the
    // name being typed. FilterIndex counts from 1.
    c.Property("DefaultExt", &TOpenDialog::FDefaultExt, &TOpenDialog::SetDefaultExt);
    c.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    c.Property("Filter", &TOpenDialog::FFilter, &TOpenDialog::SetFilter);
    c.Property("FilterIndex", &TOpenDialog::FFilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
    c.Property("InitialDir", &TOpenDialog::FInitialDir, &TOpenDialog::SetInitialDir);
    c.Property("Options", &TOpenDialog::FOptions, &TOpenDialog::SetOptions)
        .Default(static_cast<Int64>(TOpenOptions{ofHideReadOnly, ofEnableSizing}.Mask()));
    c.Property("Title", &TOpenDialog::FTitle, &TOpenDialog::SetTitle);
    c.Property("OnSelectionChange", &TOpenDialog::OnSelectionChange, &TOpenDialog::OnSelectionChange);
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(new TStringList) {}

TOpenDialog::~TOpenDialog() = default;

String TOpenDialog::FileName() const
{
    // While ExecuteForm shows a form, the name comes live from that form's file name box;
    // otherwise it is the first path accepted last time, or the FileName set on the dialog.
    return FShownForm ? FShownForm->SelectedPath() : FFileName;
}

TOpenDialogForm* TOpenDialog::CreateDialogForm()
{
    // TSaveDialog overrides this to make a saving form, and Execute calls it for each run.
    return new TOpenDialogForm(*this, OpenDialogTexts());
}

bool TOpenDialog::Execute()
{
    // Execute makes a fresh form for each run and frees it on return or on an exception.
    std::unique_ptr<TOpenDialogForm, TFreeDeleter> Form(CreateDialogForm());
    return ExecuteForm(*Form);
}

bool TOpenDialog::ExecuteForm(TOpenDialogForm& Form)
{
    // FShownForm is cleared on both the normal path and the exception path, so FileName() never
    // reads from a freed form.
    FShownForm = &Form;
    bool Confirmed = false;
    try {
        Confirmed = Form.ShowModal() == mrOk;
    } catch (...) {
        FShownForm = nullptr;
        throw;
    }
    FShownForm = nullptr;
    // Results are copied only on mrOk; a cancelled dialog keeps its earlier FileName, Files and
    // options.
    if (Confirmed)
        TakeResults(Form);
    return Confirmed;
}

void TOpenDialog::TakeResults(const TOpenDialogForm& Form)
{
    // Files receives every accepted path and FileName the first one.
    FFiles->Clear();
    for (const String& Path : Form.Accepted())
        FFiles->Add(Path);
    FFileName = Form.Accepted().empty() ? String() : Form.Accepted().front();
    // SelectedFilter counts from 0 and FilterIndex from 1; with no filter selected, the index is
    // left as it was.
    if (Form.SelectedFilter() >= 0)
        FFilterIndex = Form.SelectedFilter() + 1;
    if (Form.ReadOnlyCheck->Checked())
        FOptions.Include(ofReadOnly);
    else
        FOptions.Exclude(ofReadOnly);
    // DefaultExt may be written with or without a dot. Example: DefaultExt "txt" and a chosen
    // "notes.md" set ofExtensionDifferent, while "NOTES.TXT" clears it because the comparison
    // ignores case. An empty DefaultExt always clears it.
    const String Extension = !FDefaultExt.empty() && FDefaultExt[0] == '.' ? FDefaultExt.substr(1) : FDefaultExt;
    if (!Extension.empty() && !SameText(ExtractFileExt(FFileName), "." + Extension))
        FOptions.Include(ofExtensionDifferent);
    else
        FOptions.Exclude(ofExtensionDifferent);
    // Unless ofNoChangeDir is set, the process's current directory moves to the chosen file's
    // folder; a failure is ignored through the error-code overload.
    if (!FOptions.Contains(ofNoChangeDir) && !FFileName.empty()) {
        std::error_code Ignored;
        std::filesystem::current_path(ExtractFileDir(FFileName), Ignored);
    }
}

void TOpenDialog::DoSelectionChange()
{
    // The form calls this when it is shown and after each list click that picks files.
    OnSelectionChange(this);
}

// --- TSaveDialog ---

TOpenDialogForm* TSaveDialog::CreateDialogForm()
{
    return new TSaveDialogForm(*this);
}

// --- TOpenDialogForm ---

TOpenDialogForm::TOpenDialogForm(TOpenDialog& Dialog, const TFileDialogTexts& Texts)
    : TCommonDialogForm(Dialog, !Dialog.Title().empty() ? Dialog.Title() : Texts.Saving ? "Save As" : "Open"),
      FOldStyle(Dialog.Options().Contains(ofOldStyleDialog)), FSaving(Texts.Saving)
{
    // The dialog's own window: in the Explorer style it is a child of the visible dialog.
    ChildWindow = new TWinControl(this);
    // ChildWindow starts with no size; LendPanel later gives it a strip on the right.
    ChildWindow->SetParent(this);
    ChildWindow->SetBounds(0, 0, 0, 0);
    // The controls are built before the options below are applied, because the steps that follow
    // use them.
    if (FOldStyle)
        BuildOldStyle(Texts);
    else
        BuildExplorerStyle(Texts);

    const TOpenOptions Options = Dialog.Options();
    FileList->SetMultiSelect(Options.Contains(ofAllowMultiSelect));
    ReadOnlyCheck->SetChecked(Options.Contains(ofReadOnly));
    ReadOnlyCheck->SetVisible(!Options.Contains(ofHideReadOnly));
    HelpButton->SetVisible(Options.Contains(ofShowHelp));
    // FillFilters must run before OpenFolder, because listing the folder filters its files by the
    // selected type.
    FillFilters();
    FileNameEdit->SetText(ExtractFileName(Dialog.FFileName));
    // A file name with a folder names the place to start; then InitialDir.
    String Start = ExtractFileDir(Dialog.FFileName);
    // The start folder falls back from the file name's folder to InitialDir and then to the
    // current directory, and each is used only if it exists.
    if (Start.empty() || !DirectoryExists(Start))
        Start = Dialog.InitialDir();
    if (Start.empty() || !DirectoryExists(Start))
        Start = GetCurrentDir();
    OpenFolder(Start);
    SetActiveControl(FileNameEdit);
}

// The labels' column leaves room for translations longer than the English texts.
void TOpenDialogForm::BuildExplorerStyle(const TFileDialogTexts& Texts)
{
    // LookInCombo and FileTypeCombo are drop-down lists, so the user picks only from their items,
    // whose indexes select entries of FFolderPaths and of the parsed filters.
    SetClientWidth(430);
    SetClientHeight(278);
    LookInLabel = AddStatic(this, stc4, Bounds(8, 12, 96, 13), Texts.LookIn);
    LookInCombo = Add<TComboBox>(this, cmb2, Bounds(108, 8, 226, 21));
    LookInCombo->SetStyle(csDropDownList);
    LookInCombo->OnChange = TNotifyEvent(this, &TOpenDialogForm::LookInChange);
    FileList = Add<TListBox>(this, lst1, Bounds(8, 36, 414, 150));
    FileNameLabel = AddStatic(this, stc3, Bounds(8, 200, 96, 13), "File &name:");
    FileNameEdit = Add<TEdit>(this, edt1, Bounds(108, 196, 224, 21));
    FileTypeLabel = AddStatic(this, stc2, Bounds(8, 228, 96, 13), Texts.FileTypes);
    FileTypeCombo = Add<TComboBox>(this, cmb1, Bounds(108, 224, 224, 21));
    ReadOnlyCheck = Add<TCheckBox>(this, chx1, Bounds(108, 252, 224, 17), "&Read-only");
    AddStandardButtons(this, Texts.OkText, Bounds(342, 196, 80, 23), Bounds(342, 224, 80, 23),
                       Bounds(342, 252, 80, 23));
    FileList->OnClick = TNotifyEvent(this, &TOpenDialogForm::FileListClick);
    FileList->OnDblClick = TNotifyEvent(this, &TOpenDialogForm::FileListDblClick);
    FileTypeCombo->SetStyle(csDropDownList);
    FileTypeCombo->OnChange = TNotifyEvent(this, &TOpenDialogForm::FileTypeChange);
}

void TOpenDialogForm::BuildOldStyle(const TFileDialogTexts& Texts)
{
    // The old style has no look-in combo: FolderPath shows the current folder, FolderList its
    // chain and subfolders, and the drive box holds only the root.
    SetClientWidth(372);
    SetClientHeight(214);
    FileNameLabel = AddStatic(this, stc3, Bounds(8, 6, 136, 13), "File &name:");
    FileNameEdit = Add<TEdit>(this, edt1, Bounds(8, 22, 136, 21));
    FileList = Add<TListBox>(this, lst1, Bounds(8, 46, 136, 112));
    LookInLabel = AddStatic(this, IDC_STATIC, Bounds(152, 6, 124, 13), Texts.LookIn);
    FolderPath = AddStatic(this, stc1, Bounds(152, 22, 124, 17), "");
    FolderList = Add<TListBox>(this, lst2, Bounds(152, 46, 124, 112));
    FileTypeLabel = AddStatic(this, stc2, Bounds(8, 164, 136, 13), Texts.FileTypes);
    FileTypeCombo = Add<TComboBox>(this, cmb1, Bounds(8, 180, 136, 21));
    DrivesLabel = AddStatic(this, stc4, Bounds(152, 164, 124, 13), "Dri&ves:");
    DrivesCombo = Add<TComboBox>(this, cmb2, Bounds(152, 180, 124, 21));
    DrivesCombo->SetStyle(csDropDownList);
    DrivesCombo->Items()->Add(String(1, PathDelim));
    DrivesCombo->SetItemIndex(0);
    AddStandardButtons(this, Texts.OkText, Bounds(284, 6, 80, 23), Bounds(284, 34, 80, 23), Bounds(284, 62, 80, 23));
    ReadOnlyCheck = Add<TCheckBox>(this, chx1, Bounds(284, 96, 84, 17), "&Read-only");
    FileList->OnClick = TNotifyEvent(this, &TOpenDialogForm::FileListClick);
    FileList->OnDblClick = TNotifyEvent(this, &TOpenDialogForm::FileListDblClick);
    FolderList->OnDblClick = TNotifyEvent(this, &TOpenDialogForm::FolderListDblClick);
    FileTypeCombo->SetStyle(csDropDownList);
    FileTypeCombo->OnChange = TNotifyEvent(this, &TOpenDialogForm::FileTypeChange);
}

TOpenDialog& TOpenDialogForm::OpenDialog() const
{
    return static_cast<TOpenDialog&>(*Dialog());
}

HWND TOpenDialogForm::DialogWindow() const
{
    // The old style has no separate child window, so the form itself is the dialog window.
    return FOldStyle ? Handle() : ChildWindow->Handle();
}

void TOpenDialogForm::DoShow()
{
    // The owner is told once, after the base class shows the form, so OnSelectionChange also fires
    // for the starting state.
    TCommonDialogForm::DoShow();
    if (Dialog())
        OpenDialog().DoSelectionChange();
}

void TOpenDialogForm::FillFilters()
{
    FileTypeCombo->Items()->Clear();
    for (const TFilterPair& Pair : ParseFilter(OpenDialog().Filter()))
        FileTypeCombo->Items()->Add(Pair.Description);
    // With no filters the combo stays empty, and ListFolder then shows all files.
    const Integer Count = FileTypeCombo->Items()->Count();
    if (Count == 0)
        return;
    // FilterIndex counts from 1; a value outside the list selects the first filter.
    const Integer Index = OpenDialog().FilterIndex() - 1;
    FileTypeCombo->SetItemIndex(Index >= 0 && Index < Count ? Index : 0);
}

void TOpenDialogForm::OpenFolder(const String& Path)
{
    const String Folder = NormalPath(Path);
    // A path that is not an existing folder leaves the form on its current folder and listing.
    if (!DirectoryExists(Folder))
        return;
    FFolder = Folder;
    ListFolderChain();
    ListFolder();
}

void TOpenDialogForm::ListFolderChain()
{
    if (FOldStyle) {
        FolderPath->SetCaption(FFolder);
        return;
    }
    // FFolderPaths is kept parallel to the combo's items, and the last item, the current folder,
    // is selected.
    FFolderPaths = FolderChain(FFolder);
    LookInCombo->Items()->Clear();
    for (const String& Path : FFolderPaths)
        LookInCombo->Items()->Add(Path);
    LookInCombo->SetItemIndex(LookInCombo->Items()->Count() - 1);
}

// Hidden entries (names starting with '.') are left out; folders and files each sorted by name.
void TOpenDialogForm::ListFolder()
{
    std::vector<String> Folders, Files;
    const std::vector<TFilterPair> Filters = ParseFilter(OpenDialog().Filter());
    const Integer FilterIndex = SelectedFilter();
    // With no filter selected, or an index beyond the parsed filters, every file matches;
    // otherwise a file matches if any pattern of the selected filter does.
    auto Matches = [&](const String& Name) {
        if (FilterIndex < 0 || FilterIndex >= static_cast<Integer>(Filters.size()))
            return true;
        const std::vector<String>& Patterns = Filters[FilterIndex].Patterns;
        return std::any_of(Patterns.begin(), Patterns.end(),
                           [&](const String& Pattern) { return MatchesPattern(Name, Pattern); });
    };
    namespace fs = std::filesystem;
    std::error_code Error;
    // Folders that cannot be read are skipped, and the first iteration error ends the listing with
    // what has been read so far.
    for (fs::directory_iterator It(FFolder, fs::directory_options::skip_permission_denied, Error), End;
         !Error && It != End; It.increment(Error)) {
        const String Name = It->path().filename().string();
        if (Name.empty() || Name[0] == '.')
            continue;
        std::error_code Ignored;
        // An entry whose type cannot be read counts as a file and goes through the filter; folders
        // are never filtered.
        if (It->is_directory(Ignored))
            Folders.push_back(Name);
        else if (Matches(Name))
            Files.push_back(Name);
    }
    std::sort(Folders.begin(), Folders.end(), CompareNames);
    std::sort(Files.begin(), Files.end(), CompareNames);

    // FEntries is rebuilt in the same order as FileList's items, so an item index also indexes
    // FEntries.
    FEntries.clear();
    FileList->Items()->Clear();
    if (FOldStyle) {
        // The old style lists the folder's parents, the folder and its subfolders apart.
        FFolderPaths = FolderChain(FFolder);
        FolderList->Items()->Clear();
        for (const String& Path : FFolderPaths)
            FolderList->Items()->Add(FolderDisplayName(Path));
        // FFolderPaths holds the chain and then the subfolders' full paths, parallel to
        // FolderList's items, and the current folder is selected.
        FolderList->SetItemIndex(FolderList->Items()->Count() - 1);
        for (const String& Name : Folders) {
            FFolderPaths.push_back(JoinPath(FFolder, Name));
            FolderList->Items()->Add(Name);
        }
    } else {
        // In the Explorer style the folders come first in the file list, each marked by a trailing
        // delimiter.
        for (const String& Name : Folders) {
            FEntries.push_back({Name, true});
            FileList->Items()->Add(Name + PathDelim);
        }
    }
    for (const String& Name : Files) {
        FEntries.push_back({Name, false});
        FileList->Items()->Add(Name);
    }
}

std::vector<String> TOpenDialogForm::SelectedFileNames() const
{
    std::vector<String> Names;
    for (Integer I = 0; I < static_cast<Integer>(FEntries.size()); ++I) {
        // A single-select list has at most one selected item, the one at ItemIndex; folders are
        // never returned.
        const bool IsSelected = FileList->MultiSelect() ? FileList->Selected(I) : FileList->ItemIndex() == I;
        if (IsSelected && !FEntries[I].IsFolder)
            Names.push_back(FEntries[I].Name);
    }
    return Names;
}

String TOpenDialogForm::SelectedPath() const
{
    const std::vector<String> Names = SplitNames(FileNameEdit->Text());
    // Only the first typed name is joined with the current folder, and the default extension is
    // not applied to it.
    return Names.empty() ? String() : JoinPath(FFolder, Names.front());
}

void TOpenDialogForm::FileListClick(TObject*)
{
    const std::vector<String> Names = SelectedFileNames();
    // When only folders are selected, the typed name is left alone.
    if (Names.empty())
        return;
    FileNameEdit->SetText(QuotedNames(Names));
    if (Dialog())
        OpenDialog().DoSelectionChange();
}

void TOpenDialogForm::FileListDblClick(TObject* Sender)
{
    const Integer Index = FileList->ItemIndex();
    if (Index < 0 || Index >= static_cast<Integer>(FEntries.size()))
        return;
    // A folder opens. A file is put in the name box and accepted as if OK had been clicked.
    if (FEntries[Index].IsFolder) {
        OpenFolder(JoinPath(FFolder, FEntries[Index].Name));
        return;
    }
    FileListClick(Sender);
    OkClick(Sender);
}

void TOpenDialogForm::FolderListDblClick(TObject*)
{
    const Integer Index = FolderList->ItemIndex();
    // The index matches FFolderPaths because ListFolder fills both lists together.
    if (Index >= 0 && Index < static_cast<Integer>(FFolderPaths.size()))
        OpenFolder(FFolderPaths[Index]);
}

void TOpenDialogForm::LookInChange(TObject*)
{
    const Integer Index = LookInCombo->ItemIndex();
    if (Index >= 0 && Index < static_cast<Integer>(FFolderPaths.size()))
        OpenFolder(FFolderPaths[Index]);
}

void TOpenDialogForm::FileTypeChange(TObject*)
{
    // A new file type lists the current folder again with that type's patterns.
    ListFolder();
}

String TOpenDialogForm::DefaultExtension() const
{
    const std::vector<TFilterPair> Filters = ParseFilter(OpenDialog().Filter());
    const Integer Index = SelectedFilter();
    // The selected filter's first pattern gives the extension when it is "*." followed by plain
    // text: "*.txt" gives "txt", but "*.*" and "*.tar.gz" give nothing and fall back to DefaultExt
    // without its dot. front() always has a pattern to return, because ParseFilter keeps only
    // pairs that have patterns.
    if (Index >= 0 && Index < static_cast<Integer>(Filters.size())) {
        const String& Pattern = Filters[Index].Patterns.front();
        const String Extension = Pattern.size() > 2 && Pattern.compare(0, 2, "*.") == 0 ? Pattern.substr(2) : "";
        if (!Extension.empty() && Extension.find_first_of("*?.") == String::npos)
            return Extension;
    }
    const String& DefaultExt = OpenDialog().DefaultExt();
    return !DefaultExt.empty() && DefaultExt[0] == '.' ? DefaultExt.substr(1) : DefaultExt;
}

String TOpenDialogForm::ResolveName(const String& Name) const
{
    const String Path = JoinPath(FFolder, Name);
    // A name that has an extension is used as typed.
    if (!ExtractFileExt(ExtractFileName(Path)).empty())
        return Path;
    // When opening, an existing file without an extension is taken as it is; otherwise the default
    // extension is added. Example: "report" with the Text filter selected becomes "report.txt".
    if (!FSaving && FileExists(Path))
        return Path;
    const String Extension = DefaultExtension();
    return Extension.empty() ? Path : Path + "." + Extension;
}

bool TOpenDialogForm::Acceptable(const String& Path)
{
    const TOpenOptions Options = OpenDialog().Options();
    // Saving always needs the folder to exist; opening needs it only with ofPathMustExist or
    // ofFileMustExist.
    const bool FolderMustExist = FSaving || Options.Contains(ofPathMustExist) || Options.Contains(ofFileMustExist);
    if (FolderMustExist && !DirectoryExists(ExtractFileDir(Path))) {
        ShowDialogMessage(Path + "\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The checks run in order, and the first one that fails shows its message and rejects the
    // path.
    if (!FSaving && Options.Contains(ofFileMustExist) && !FileExists(Path)) {
        ShowDialogMessage(Path + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
        return false;
    }
    // With ofOverwritePrompt, an existing file is accepted only on Yes.
    if (FSaving && Options.Contains(ofOverwritePrompt) && FileExists(Path))
        return ShowDialogMessage(Path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) ==
               mrYes;
    return true;
}

// A folder's name opens the folder; otherwise every name must be acceptable, and the dialog
// closes with them.
void TOpenDialogForm::OkClick(TObject*)
{
    const std::vector<String> Names = SplitNames(FileNameEdit->Text());
    // With nothing typed, OK on a selected folder opens it; otherwise OK does nothing.
    if (Names.empty()) {
        const Integer Index = FileList->ItemIndex();
        if (Index >= 0 && Index < static_cast<Integer>(FEntries.size()) && FEntries[Index].IsFolder)
            OpenFolder(JoinPath(FFolder, FEntries[Index].Name));
        return;
    }
    // A single name that is a folder opens that folder and clears the box instead of closing the
    // dialog.
    if (Names.size() == 1 && DirectoryExists(JoinPath(FFolder, Names.front()))) {
        OpenFolder(JoinPath(FFolder, Names.front()));
        FileNameEdit->SetText("");
        return;
    }
    if (Names.size() > 1 && !OpenDialog().Options().Contains(ofAllowMultiSelect)) {
        ShowDialogMessage(FileNameEdit->Text() + "\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
        return;
    }
    std::vector<String> Paths;
    // Each name is resolved and checked in turn. The first rejected name leaves the dialog open
    // and FAccepted unchanged, so no partial result is stored.
    for (const String& Name : Names) {
        const String Path = ResolveName(Name);
        if (!Acceptable(Path))
            return;
        Paths.push_back(Path);
    }
    FAccepted = Paths;
    SetModalResult(mrOk);
}

void TOpenDialogForm::LendPanel(TWinControl* Panel)
{
    // The form widens by the panel's width plus 8, and ChildWindow takes the new strip at the
    // right. Example: a 200 x 300 panel on a client 278 high gets a strip 208 wide and is cut to
    // 262 high, leaving 8 above and below.
    const Integer Width = Panel->Width() + 8;
    ChildWindow->SetBounds(ClientWidth(), 0, Width, ClientHeight());
    SetClientWidth(ClientWidth() + Width);
    Panel->SetParent(ChildWindow);
    Panel->SetBounds(0, 8, Panel->Width(), std::min(Panel->Height(), ClientHeight() - 16));
}

void TOpenDialogForm::TakeBackPanel(TWinControl* Panel)
{
    // Only a panel still inside ChildWindow is detached, so a panel moved elsewhere since
    // LendPanel is left alone.
    if (Panel->Parent() == ChildWindow)
        Panel->SetParent(nullptr);
}

// --- TSaveDialogForm ---

TSaveDialogForm::TSaveDialogForm(TOpenDialog& Dialog) : TOpenDialogForm(Dialog, SaveDialogTexts()) {}
