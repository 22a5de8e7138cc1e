// The grid translation editor's export and import of its one store: the grid written into a
// translation file and read back from one, in the layout of the language component's own files
// (engine/mlTranslationFile.h), so that the files of the two can be exchanged. The editor works on
// the grid: an export writes what the grid shows, an import replaces the grid's rows, and only
// Apply brings them into the component.
//
// Rules kept here:
// - The section is chosen by the store's type; a section the file holds is found ignoring case
//   and keeps its spelling, a new one gets the editor's ("MultiLines", "STRINGS").
// - An export refuses, before asking for a file, a text that holds the file delimiter: read back,
//   it would split into the next language. So it does a cell holding the language delimiter,
//   which the component's load would split. A key holding "=" cannot be written and raises; a
//   failed write leaves the old file and writes no delimiter into the registry.
// - An export removes the entries keyed with the owner's name (an older form of the file), but
//   not when the owner is named like its class: those are the entries just written.
// - An import reads every line of the section in file order, a key given twice twice (the second
//   asks whether to overwrite the first), and writes no text beyond the last language column. The
//   spare row it fills next is gone however the import ends.
#include "editors/NewCapt.h"

#include "engine/mlTranslationFile.h"

#include "vcl/Registry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace {

const char* const DelimiterKey = "Software\\Borland\\TmlLang";
const char* const DelimiterValue = "Delimiter";

// The section of each store type in a file the editor creates; the item list has its own.
const std::array<const char*, StringsTypeCount> SectionSpellings = {
    "Captions", "Hints", "DisplayLabels", "Fonts",       "MultiLines", "Dialogs",
    "STRINGS",  "Other", "Locales",       "Collections", "CharSets",   "ListView_TreeView_Items",
};

bool StartsWith(const String& Text, const String& Prefix)
{
    return Text.compare(0, Prefix.size(), Prefix) == 0;
}

// A text for Format that shows Text as it is.
String FormatLiteral(const String& Text)
{
    String Result;
    for (char C : Text) {
        Result += C;
        if (C == '%')
            Result += '%';
    }
    return Result;
}

using TEntries = std::vector<std::pair<String, String>>;

// The owner's own entry (keyed with its name twice, else its class name twice) goes first, so
// that the form's line is imported into row 1.
void PutOwnersEntryFirst(TEntries& Entries, const String& Name, const String& ClassName)
{
    auto Find = [&](const String& Key) {
        return std::find_if(Entries.begin(), Entries.end(), [&](const auto& Entry) { return AnsiSameText(Entry.first, Key); });
    };
    auto Owners = Find(Name + "." + Name);
    if (Owners == Entries.end())
        Owners = Find(ClassName + "." + ClassName);
    if (Owners != Entries.end())
        std::rotate(Entries.begin(), Owners, Owners + 1);
}

} // namespace

bool TDlgForm::FileSection(TStringsType& Type, String& Spelling) const
{
    Type = FHandOver.AStringsType;
    if (Type == stListView_TreeView_Items)
        return false;
    if (Type == stCollections && FHandOver.ACaption != "Collections")
        Type = stListView_TreeView_Items;
    Spelling = SectionSpellings[static_cast<std::size_t>(Type)];
    return true;
}

char TDlgForm::FileDelimiter() const
{
    const String& Caption = sbDelimiter->Caption();
    return Caption.empty() ? DefaultFileDelim : Caption[0];
}

// --- Export ---

void TDlgForm::sbSaveClick(TObject*)
{
    TStringsType Type = stCaptions;
    String Spelling;
    if (!FileSection(Type, Spelling))
        return;
    const char Delim = FileDelimiter();
    const String Message = "The text in row %d (\"%s\"), column %d (\"%s\") holds the file delimiter \"" +
                           FormatLiteral(String(1, Delim)) +
                           "\", which would split it into the next language when the file is read back. "
                           "Choose another delimiter, or remove it, before saving.";
    if (RefuseTextsHolding(Delim, 1, true, Message.c_str()) || RefuseLanguageDelimiter(true, "saving"))
        return;
    if (!sdSave->Execute())
        return;

    TmlTranslationFile File(sdSave->FileName());
    File.SpellSection(Type, Spelling);
    File.WriteOptionsAnew(Delim);
    std::unique_ptr<TStringList, TFreeDeleter> Names(new TStringList);
    for (Integer Col = 1; Col <= LanguageCount(); ++Col)
        Names->Add(Grid1->Cells(Col, 0));
    File.WriteLanguageNames(Names.get(), LanguageCount());
    const String ClassPrefix = OwnerClassName() + ".";
    for (Integer Row = 1; Row < Grid1->RowCount(); ++Row) {
        String Texts;
        for (Integer Col = 1; Col <= LanguageCount(); ++Col) {
            Texts += Grid1->Cells(Col, Row);
            Texts += Delim;
        }
        File.WriteEntry(Type, ClassPrefix + EntryKeyOfStoreKey(Type, Grid1->Cells(0, Row)),
                        EntryValueOfTexts(Texts, Delim, Delim));
    }
    if (!OwnerName().empty() && OwnerName() != OwnerClassName())
        File.DeleteEntriesStartingWith(Type, OwnerName() + ".");
    File.Save();

    std::unique_ptr<TRegistry, TFreeDeleter> Reg(new TRegistry);
    if (Reg->OpenKey(DelimiterKey, true))
        Reg->WriteString(DelimiterValue, String(1, Delim));
}

// --- Import ---

bool TDlgForm::ChooseImportFile(String& FileName)
{
    if (!FDropFileName.empty()) {
        FileName = FDropFileName;
        FDropFileName.clear();
        odLoad->SetFileName(FileName);
        return true;
    }
    if (!odLoad->Execute())
        return false;
    FileName = odLoad->FileName();
    return true;
}

void TDlgForm::sbLoadClick(TObject*)
{
    TStringsType Type = stCaptions;
    String Spelling;
    if (!FileSection(Type, Spelling))
        return;
    String FileName;
    if (!ChooseImportFile(FileName))
        return;
    if (MessageDlg("The current settings will be replaced by new information. Continue?", mtConfirmation,
                   {mbYes, mbNo}, 0) != mrYes)
        return;

    const TmlTranslationFile File(FileName);
    // Without a DELIMITER, or with an empty one, the current delimiter stays.
    char Delim = FileDelimiter();
    File.ReadDelimiter(Delim, Delim);
    sbDelimiter->SetCaption(String(1, Delim));
    for (Integer Number = 1; Number <= LanguageCount(); ++Number) {
        const String Name = File.LanguageName(Number);
        if (Name.empty())
            break;
        Grid1->SetCells(Number, 0, Name);
    }
    TEntries Entries;
    File.ForEachLine(Type, [&](const String& Key, const String& Value) { Entries.emplace_back(Key, Value); });
    if (Entries.empty()) {
        MessageDlg("There are no information for this property in selected file!", mtError, {mbOK}, 0);
        return;
    }
    PutOwnersEntryFirst(Entries, OwnerName(), OwnerClassName());
    ImportEntries(Entries, Type, Delim);
}

void TDlgForm::ImportEntries(const std::vector<std::pair<String, String>>& Entries, TStringsType Type, char Delim)
{
    HideCellList();
    // A row the file gives again keeps the further fields of the line it stands for.
    std::unordered_map<String, TObject*> FurtherFields;
    for (Integer Row = Grid1->RowCount() - 1; Row >= 1; --Row)
        if (TObject* Fields = Grid1->Objects(0, Row))
            FurtherFields[AnsiUpperCase(Grid1->Cells(0, Row))] = Fields;
    std::optional<TUpdateScope<TCustomGrid>> Updating(std::in_place, *Grid1);
    // The grid is emptied to the header row and the spare row, which the next new row fills.
    Grid1->SetRowCount(2);
    Grid1->Rows(1)->Clear();
    Grid1->SetFixedRows(1);
    struct TSpareRow {
        TStringGrid* Grid;
        ~TSpareRow()
        {
            try {
                Grid->SetRowCount(Grid->RowCount() - 1);
            } catch (const Exception&) {
            }
        }
    } Spare{Grid1};

    const String NamePrefix = OwnerName() + ".";
    const String ClassPrefix = OwnerClassName() + ".";
    // The rows imported so far, by their upper-cased key.
    std::unordered_map<String, Integer> Imported;
    for (const auto& [Key, Value] : Entries) {
        String RowName;
        if (StartsWith(Key, NamePrefix))
            RowName = Key.substr(NamePrefix.size());
        else if (StartsWith(Key, ClassPrefix))
            RowName = Key.substr(ClassPrefix.size());
        else
            continue;
        RowName = TextOfEntryText(StoreKeyOfEntryKey(Type, RowName));
        const String UpperName = AnsiUpperCase(RowName);
        Integer Target = Grid1->RowCount() - 1;
        const auto Earlier = Imported.find(UpperName);
        if (Earlier != Imported.end()) {
            // The question shows over the grid as imported so far.
            Updating.reset();
            const TModalResult Answer =
                MessageDlg("The translation of \"" + RowName + "\" is already included. Overwrite it?", mtConfirmation,
                           {mbYes, mbNo, mbCancel}, 0);
            Updating.emplace(*Grid1);
            if (Answer == mrCancel)
                break;
            if (Answer != mrYes)
                continue;
            Target = Earlier->second;
        }
        Grid1->SetCells(0, Target, RowName);
        PutEntryTexts(Target, TextOfEntryText(Value), Delim);
        if (Earlier == Imported.end()) {
            if (const auto Further = FurtherFields.find(UpperName); Further != FurtherFields.end())
                Grid1->SetObjects(0, Target, Further->second);
            Imported.emplace(UpperName, Target);
            Grid1->SetRowCount(Grid1->RowCount() + 1);
        }
    }
}

void TDlgForm::PutEntryTexts(Integer Row, const String& Value, char Delim)
{
    if (Value.empty())
        return;
    if (Value.find(Delim) == String::npos) {
        Grid1->SetCells(1, Row, Value);
        return;
    }
    // Each text that a delimiter ends goes into the next column; what follows the last delimiter,
    // and texts beyond the last language, are dropped.
    std::size_t Start = 0;
    for (Integer Col = 1; Col <= LanguageCount(); ++Col) {
        const std::size_t End = Value.find(Delim, Start);
        if (End == String::npos)
            return;
        Grid1->SetCells(Col, Row, Value.substr(Start, End - Start));
        Start = End + 1;
    }
}
