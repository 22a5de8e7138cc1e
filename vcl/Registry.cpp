/*
 * TRegistry holds a root key, the path of the open key and the access that key was opened with,
 * and forwards every query to the store it took at construction. Each call resolves names to a
 * TRegPath and asks the store anew, so no value is cached here. Value reads and writes of
 * TRegistry go through OpenKeyValue and WriteOpenKeyValue, which fail when no key is open; writes
 * also need KEY_SET_VALUE in the open key's access. TRegIniFile builds section paths from its own
 * key path and calls the store directly, so it does not depend on the key TRegistry has open, and
 * it checks Access() for writes instead. Both raise ERegistryException through the two static
 * Raise helpers.
 */
#include "vcl/Registry.h"

#include <cstring>

VCL_IMPLEMENT_CLASS(TRegistry);
VCL_IMPLEMENT_CLASS(TRegIniFile);

void TRegistry::DeclareProperties(TClassInfo&) {}
void TRegIniFile::DeclareProperties(TClassInfo&) {}

namespace {

bool IsText(const TRegValue& Value)
{
    return Value.Type == rdString || Value.Type == rdExpandString;
}

TRegValue TextValue(TRegDataType Type, const String& Text)
{
    TRegValue Value;
    Value.Type = Type;
    Value.Data = Text;
    return Value;
}

TRegValue IntegerValue(Integer Number)
{
    TRegValue Value;
    Value.Type = rdInteger;
    // Negative numbers wrap into Cardinal, and the cast back to Integer in the reads restores
    // them, so -1 round-trips as -1.
    Value.Number = static_cast<Cardinal>(Number);
    return Value;
}

} // namespace

// --- TRegistry ---

TRegistry::TRegistry() : TRegistry(KEY_ALL_ACCESS) {}

TRegistry::TRegistry(Cardinal AAccess) : FStore(RegistryStore::Current()), FAccess(AAccess) {}

void TRegistry::SetRootKey(HKEY Value)
{
    // Setting the same root again is a no-op, so the open key survives it.
    if (Value == FRootKey)
        return;
    CloseKey();
    FRootKey = Value;
}

TRegPath TRegistry::ResolvePath(const String& Key) const
{
    // An empty key counts as relative. With "Software\App" open, "Sub" resolves to Software, App,
    // Sub, while "\Sub" resolves to Sub alone. SplitKeyPath drops empty names, so "A\\B" gives A,
    // B.
    bool Relative = Key.empty() || Key[0] != '\\';
    TRegPath Path = Relative && FKeyOpen ? FCurrentPath : TRegPath();
    for (String& Name : SplitKeyPath(Key))
        Path.push_back(std::move(Name));
    return Path;
}

void TRegistry::ChangeKey(TRegPath Path, Cardinal KeyAccess)
{
    // The path and its joined text are set together, so CurrentPath always matches FCurrentPath.
    FCurrentPath = std::move(Path);
    FCurrentPathText = JoinKeyPath(FCurrentPath);
    FCurrentAccess = KeyAccess;
    FKeyOpen = true;
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate)
{
    TRegPath Path = ResolvePath(Key);
    // With CanCreate the store's CreateKey also returns true for a key that already exists. A
    // failed open leaves the previously open key as it was.
    bool Exists = CanCreate ? FStore->CreateKey(FRootKey, Path) : FStore->KeyExists(FRootKey, Path);
    if (Exists)
        ChangeKey(std::move(Path), FAccess);
    return Exists;
}

bool TRegistry::OpenKeyReadOnly(const String& Key)
{
    TRegPath Path = ResolvePath(Key);
    if (!FStore->KeyExists(FRootKey, Path))
        return false;
    // KEY_READ lacks the KEY_SET_VALUE bit, so writes and DeleteValue fail on a key opened this
    // way.
    ChangeKey(std::move(Path), KEY_READ);
    return true;
}

void TRegistry::CloseKey()
{
    FKeyOpen = false;
    FCurrentPath.clear();
    FCurrentPathText.clear();
    FCurrentAccess = 0;
}

bool TRegistry::KeyExists(const String& Key) const
{
    return FStore->KeyExists(FRootKey, ResolvePath(Key));
}

bool TRegistry::DeleteKey(const String& Key)
{
    // "" or "\" splits into no names. Without this check, ResolvePath would turn them into the
    // current key, or the root.
    if (SplitKeyPath(Key).empty())
        return false;
    return FStore->DeleteKey(FRootKey, ResolvePath(Key));
}

bool TRegistry::HasSubKeys() const
{
    return FKeyOpen && !FStore->KeyNames(FRootKey, FCurrentPath).empty();
}

void TRegistry::GetKeyNames(TStrings* Strings) const
{
    Strings->ReplaceLines(FKeyOpen ? FStore->KeyNames(FRootKey, FCurrentPath) : std::vector<String>());
}

void TRegistry::GetValueNames(TStrings* Strings) const
{
    Strings->ReplaceLines(FKeyOpen ? FStore->ValueNames(FRootKey, FCurrentPath) : std::vector<String>());
}

std::optional<TRegValue> TRegistry::OpenKeyValue(const String& Name) const
{
    if (!FKeyOpen)
        return std::nullopt;
    return FStore->FindValue(FRootKey, FCurrentPath, Name);
}

bool TRegistry::ValueExists(const String& Name) const
{
    return OpenKeyValue(Name).has_value();
}

TRegDataType TRegistry::GetDataType(const String& Name) const
{
    std::optional<TRegValue> Value = OpenKeyValue(Name);
    return Value ? Value->Type : rdUnknown;
}

Integer TRegistry::GetDataSize(const String& Name) const
{
    std::optional<TRegValue> Value = OpenKeyValue(Name);
    if (!Value)
        return -1;
    if (Value->Type == rdInteger)
        return sizeof(Cardinal);
    Integer Size = static_cast<Integer>(Value->Data.size());
    // For "abc" stored as rdString the result is 4. A 3-byte binary value gives 3, and an integer
    // gives sizeof(Cardinal).
    return IsText(*Value) ? Size + 1 : Size;
}

bool TRegistry::DeleteValue(const String& Name)
{
    // The store is not asked unless a key is open with KEY_SET_VALUE. The result is also false
    // when the value does not exist.
    return FKeyOpen && (FCurrentAccess & KEY_SET_VALUE) && FStore->DeleteValue(FRootKey, FCurrentPath, Name);
}

void TRegistry::RaiseReadError(const String& Name)
{
    throw ERegistryException("Invalid data type for '" + Name + "'");
}

void TRegistry::RaiseWriteError(const String& Name)
{
    throw ERegistryException("Failed to set data for '" + Name + "'");
}

String TRegistry::ReadString(const String& Name) const
{
    std::optional<TRegValue> Value = OpenKeyValue(Name);
    // A missing string gives "" without error, while ReadInteger raises for a missing value.
    if (!Value)
        return "";
    if (!IsText(*Value))
        RaiseReadError(Name);
    return Value->Data;
}

Integer TRegistry::ReadInteger(const String& Name) const
{
    std::optional<TRegValue> Value = OpenKeyValue(Name);
    // RaiseReadError never returns, so Value is dereferenced only when it holds an integer.
    if (!Value || Value->Type != rdInteger)
        RaiseReadError(Name);
    return static_cast<Integer>(Value->Number);
}

bool TRegistry::ReadBool(const String& Name) const
{
    return ReadInteger(Name) != 0;
}

Integer TRegistry::ReadBinaryData(const String& Name, void* Buffer, Integer BufSize) const
{
    std::optional<TRegValue> Value = OpenKeyValue(Name);
    if (!Value)
        return 0;
    Integer Size = static_cast<Integer>(Value->Data.size());
    // A buffer that is too small raises instead of truncating. For example, 10 bytes of data with
    // a BufSize of 8 raises, and nothing is copied.
    if (Value->Type != rdBinary || Size > BufSize)
        RaiseReadError(Name);
    // An empty binary value copies nothing and leaves Buffer untouched.
    if (Size > 0)
        std::memcpy(Buffer, Value->Data.data(), Value->Data.size());
    return Size;
}

void TRegistry::WriteOpenKeyValue(const String& Name, const TRegValue& Value)
{
    // The open key and its access are checked before the store is called; any failure, including
    // the store's, raises with the value's name.
    if (!FKeyOpen || !(FCurrentAccess & KEY_SET_VALUE) || !FStore->SetValue(FRootKey, FCurrentPath, Name, Value))
        RaiseWriteError(Name);
}

void TRegistry::WriteString(const String& Name, const String& Value)
{
    WriteOpenKeyValue(Name, TextValue(rdString, Value));
}

void TRegistry::WriteExpandString(const String& Name, const String& Value)
{
    WriteOpenKeyValue(Name, TextValue(rdExpandString, Value));
}

void TRegistry::WriteInteger(const String& Name, Integer Value)
{
    WriteOpenKeyValue(Name, IntegerValue(Value));
}

void TRegistry::WriteBool(const String& Name, bool Value)
{
    WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize)
{
    // A negative size, or data without a buffer, raises before anything is written. A BufSize of 0
    // writes an empty binary value.
    if (BufSize < 0 || (BufSize > 0 && !Buffer))
        RaiseWriteError(Name);
    TRegValue Value;
    Value.Type = rdBinary;
    if (BufSize > 0)
        Value.Data.assign(static_cast<const char*>(Buffer), static_cast<size_t>(BufSize));
    WriteOpenKeyValue(Name, Value);
}

// --- TRegIniFile ---

TRegIniFile::TRegIniFile(const String& FileName) : TRegIniFile(FileName, KEY_ALL_ACCESS) {}

// The leading '\' makes the key resolve from the root, not from any key open before. The result of
// OpenKey is ignored.
TRegIniFile::TRegIniFile(const String& FileName, Cardinal AAccess)
    : TRegistry(AAccess), FFileName(FileName), FFilePath(SplitKeyPath(FileName))
{
    // A key that cannot be created reads as an empty file; writes report the failure.
    OpenKey("\\" + JoinKeyPath(FFilePath), true);
}

TRegPath TRegIniFile::SectionPath(const String& Section) const
{
    // An empty section adds nothing, which leaves the file's own key. "A\B" adds two levels below
    // it.
    TRegPath Path = FFilePath;
    for (String& Name : SplitKeyPath(Section))
        Path.push_back(std::move(Name));
    return Path;
}

String TRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) const
{
    // Reads go straight to the store by path, whatever key is open and whatever the access.
    std::optional<TRegValue> Value = Store().FindValue(RootKey(), SectionPath(Section), Ident);
    if (!Value)
        return Default;
    if (Value->Type == rdInteger)
        return IntToStr(static_cast<Integer>(Value->Number));
    if (!IsText(*Value))
        RaiseReadError(Ident);
    return Value->Data;
}

Integer TRegIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) const
{
    std::optional<TRegValue> Value = Store().FindValue(RootKey(), SectionPath(Section), Ident);
    if (!Value)
        return Default;
    if (Value->Type == rdInteger)
        return static_cast<Integer>(Value->Number);
    if (!IsText(*Value))
        RaiseReadError(Ident);
    // Text "12" gives 12, and text "abc" gives Default.
    return StrToIntDef(Value->Data, Default);
}

bool TRegIniFile::ReadBool(const String& Section, const String& Ident, bool Default) const
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteEntry(const String& Section, const String& Ident, const TRegValue& Value)
{
    TRegPath Path = SectionPath(Section);
    // The section key is created first (an existing one is fine), then the value is set. A missing
    // KEY_SET_VALUE or any failing step raises with the ident.
    if (!(Access() & KEY_SET_VALUE) || !Store().CreateKey(RootKey(), Path) ||
        !Store().SetValue(RootKey(), Path, Ident, Value))
        RaiseWriteError(Ident);
}

void TRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value)
{
    WriteEntry(Section, Ident, TextValue(rdString, Value));
}

void TRegIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value)
{
    // WriteInteger 7 stores the text "7". ReadInteger reads it back through StrToIntDef.
    WriteString(Section, Ident, IntToStr(Value));
}

void TRegIniFile::WriteBool(const String& Section, const String& Ident, bool Value)
{
    WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TRegIniFile::ReadSection(const String& Section, TStrings* Strings) const
{
    Strings->ReplaceLines(Store().ValueNames(RootKey(), SectionPath(Section)));
}

void TRegIniFile::ReadSections(TStrings* Strings) const
{
    Strings->ReplaceLines(Store().KeyNames(RootKey(), FFilePath));
}

void TRegIniFile::ReadSectionValues(const String& Section, TStrings* Strings) const
{
    std::vector<String> Lines;
    for (const String& Ident : Store().ValueNames(RootKey(), SectionPath(Section)))
        Lines.push_back(Ident + "=" + ReadString(Section, Ident, ""));
    Strings->ReplaceLines(Lines);
}

void TRegIniFile::EraseSection(const String& Section)
{
    TRegPath Path = SectionPath(Section);
    // A missing section makes DeleteKey return false and KeyExists return false, so no error is
    // raised. Only a section that still exists after the attempt raises.
    if (!Store().DeleteKey(RootKey(), Path) && Store().KeyExists(RootKey(), Path))
        throw ERegistryException("Failed to delete key '" + JoinKeyPath(Path) + "'");
}

void TRegIniFile::DeleteKey(const String& Section, const String& Ident)
{
    TRegPath Path = SectionPath(Section);
    // Without KEY_SET_VALUE nothing is deleted. The exception is raised only when the value is
    // still found afterwards.
    bool Deleted = (Access() & KEY_SET_VALUE) && Store().DeleteValue(RootKey(), Path, Ident);
    if (!Deleted && Store().FindValue(RootKey(), Path, Ident))
        throw ERegistryException("Failed to delete value '" + Ident + "'");
}
