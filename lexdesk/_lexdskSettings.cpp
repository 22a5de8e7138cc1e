// The program's settings: the registry routines under LexDeskKey, the options object and the
// Options command.
#include "_lexdsk.h"

#include "_options.h"

#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TLexDeskProps);

namespace {

// An empty Section names LexDeskKey itself; any other section is a sub-key beneath it, joined with
// a backslash.
String KeyPath(const String& Section)
{
    return Section.empty() ? LexDeskKey : LexDeskKey + "\\" + Section;
}

// The key (or its sub-key) opened for writing, created when missing.
void OpenForWriting(TRegistry& Registry, const String& Section)
{
    // Under HKEY_CURRENT_USER every setting is kept per user.
    Registry.SetRootKey(HKEY_CURRENT_USER);
    // Passing true creates the key when it is missing. On failure this throws, so the WriteReg
    // routines pass errors to their caller, while the ReadReg routines swallow them.
    if (!Registry.OpenKey(KeyPath(Section), true))
        throw ERegistryException("Failed to create key " + KeyPath(Section));
}

} // namespace

// Each write uses a fresh local TRegistry and opens the key anew.
void WriteRegString(const String& Section, const String& Name, const String& Value)
{
    TRegistry Registry;
    OpenForWriting(Registry, Section);
    Registry.WriteString(Name, Value);
}

void WriteRegInteger(const String& Section, const String& Name, Integer Value)
{
    TRegistry Registry;
    OpenForWriting(Registry, Section);
    Registry.WriteInteger(Name, Value);
}

// Booleans are stored as the integers 1 and 0, which ReadRegBool reads back through
// ReadRegInteger.
void WriteRegBool(const String& Section, const String& Name, bool Value)
{
    WriteRegInteger(Section, Name, Value ? 1 : 0);
}

// Value is in and out. It keeps the caller's default when the name is missing, is not stored as an
// integer, or the registry fails. Because the key is opened for writing, a read creates the key
// when it is missing.
void ReadRegInteger(const String& Section, const String& Name, Integer& Value)
{
    try {
        TRegistry Registry;
        OpenForWriting(Registry, Section);
        if (Registry.GetDataType(Name) == rdInteger)
            Value = Registry.ReadInteger(Name);
    } catch (const Exception&) {
    }
}

void ReadRegBool(const String& Section, const String& Name, bool& Value)
{
    // The default goes in as 1 or 0, so a missing value gives back the same bool. Any nonzero
    // number reads as true.
    Integer Number = Value ? 1 : 0;
    ReadRegInteger(Section, Name, Number);
    Value = Number != 0;
}

// The registry as an ini file takes integers as their decimal text; a value that is not text is
// none of the program's strings, so it leaves the default in place.
void ReadRegString(const String& Section, const String& Name, String& Value)
{
    try {
        TRegIniFile Ini(LexDeskKey);
        TRegistry Registry;
        // When the key cannot be opened, the type check is skipped, and the ini read falls back to
        // the default.
        if (Registry.OpenKeyReadOnly(KeyPath(Section))) {
            const TRegDataType Type = Registry.GetDataType(Name);
            // rdUnknown also covers a missing name, which then reaches ReadString and yields the
            // default.
            if (Type != rdUnknown && Type != rdString && Type != rdExpandString)
                return;
        }
        Value = Ini.ReadString(Section, Name, Value);
    } catch (const Exception&) {
    }
}

String HighlightColorToText(TColor Color)
{
    return ColorToString(Color);
}

// Tries an identifier such as clRed first, then a number. It returns false when neither form fits.
bool HighlightColorFromText(const String& Text, TColor& Color)
{
    if (IdentToColor(Text, Color))
        return true;
    return TryStrToInt(Text, Color);
}

// --- TLexDeskProps ---

void TLexDeskProps::DeclareProperties(TClassInfo& c)
{
    // The property names are the same as the registry value names the setters write.
    c.Property("DefaultDictionary", &TLexDeskProps::DefaultDictionary, &TLexDeskProps::SetDefaultDictionary);
    c.Property("StoreColWidth", &TLexDeskProps::StoreColWidth, &TLexDeskProps::SetStoreColWidth);
    c.Property("Highlight", &TLexDeskProps::Highlight, &TLexDeskProps::SetHighlight);
    c.Property("HighlightColor", &TLexDeskProps::HighlightColor, &TLexDeskProps::SetHighlightColor)
        .Type(TColorTypeInfo());
}

// A colour text of the wrong form keeps the default, and nothing is written back.
TLexDeskProps::TLexDeskProps(TComponent* AOwner, const String&) : TComponent(AOwner)
{
    // The built-in default is default.dic in the executable's folder. When Application is null,
    // the path comes from ParamStr(0).
    FDefaultDictionary = ExtractFilePath(ExpandFileName(Application ? Application->ExeName() : ParamStr(0))) +
                         "default.dic";
    ReadRegString("", "DefaultDictionary", FDefaultDictionary);
    ReadRegBool("", "Highlight", FHighlight);
    ReadRegBool("", "StoreColWidth", FStoreColWidth);
    // The text starts as the current colour's, so a missing registry value keeps that colour.
    String ColorText = HighlightColorToText(FHighlightColor);
    ReadRegString("", "HighlightColor", ColorText);
    TColor Color = FHighlightColor;
    if (HighlightColorFromText(ColorText, Color))
        FHighlightColor = Color;
}

// Each setter changes the field and then writes the registry at once. A write that fails throws
// after the field has already changed.
void TLexDeskProps::SetDefaultDictionary(const String& Value)
{
    FDefaultDictionary = Value;
    WriteRegString("", "DefaultDictionary", Value);
}

void TLexDeskProps::SetStoreColWidth(bool Value)
{
    FStoreColWidth = Value;
    WriteRegBool("", "StoreColWidth", Value);
}

void TLexDeskProps::SetHighlight(bool Value)
{
    FHighlight = Value;
    WriteRegBool("", "Highlight", Value);
}

void TLexDeskProps::SetHighlightColor(TColor Value)
{
    FHighlightColor = Value;
    WriteRegString("", "HighlightColor", HighlightColorToText(Value));
}

// --- The Options command ---

void TfrmLexDesk::Options1Click(TObject*)
{
    // TFreeDeleter frees the dialog on every way out, including Cancel.
    std::unique_ptr<TfrmOptions, TFreeDeleter> Dialog(new TfrmOptions(Application));
    Dialog->edFileName->SetText(FProps->DefaultDictionary());
    Dialog->ckbColWidth->SetChecked(FProps->StoreColWidth());
    if (FProps->Highlight())
        Dialog->SelectHighlightColor(FProps->HighlightColor());
    else
        Dialog->cbHighlight->SetItemIndex(0);
    if (Dialog->ShowModal() != mrOk)
        return;
    // Every value is written back on OK, even when it is unchanged.
    FProps->SetDefaultDictionary(Dialog->edFileName->Text());
    FProps->SetStoreColWidth(Dialog->ckbColWidth->Checked());
    // Item 0 turns highlighting off and leaves the stored HighlightColor as it was.
    if (Dialog->cbHighlight->ItemIndex() == 0) {
        FProps->SetHighlight(false);
    } else {
        FProps->SetHighlight(true);
        FProps->SetHighlightColor(Dialog->GetHighlightColor());
    }
}
