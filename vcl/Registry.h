// The registry: TRegistry, which reads and writes typed values under keys of a root key, and
// TRegIniFile, which shows a key as an ini file whose sections are its sub-keys.
//
// The data live in a per-user store shared by all programs of the user (vcl/RegistryStore.h);
// every write reaches it at once. Paths are key names separated by '\'. A path starting with '\'
// starts at the root key, any other starts at the current key (at the root when no key is open).
// Key names and value names compare ignoring case; a value name may be any text, "" naming the
// key's default value.
#pragma once

#include "vcl/RegistryStore.h"
#include "vcl/StringList.h"

// Access rights of an open key. Writing or deleting values needs KEY_SET_VALUE; the other rights
// are accepted and kept.
inline constexpr Cardinal KEY_QUERY_VALUE = 0x0001;
inline constexpr Cardinal KEY_SET_VALUE = 0x0002;
inline constexpr Cardinal KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr Cardinal KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr Cardinal KEY_NOTIFY = 0x0010;
inline constexpr Cardinal KEY_CREATE_LINK = 0x0020;
inline constexpr Cardinal KEY_READ = 0x20019;
inline constexpr Cardinal KEY_WRITE = 0x20006;
inline constexpr Cardinal KEY_EXECUTE = 0x20019;
inline constexpr Cardinal KEY_ALL_ACCESS = 0xF003F;

class TRegistry : public TObject {
    VCL_CLASS(TRegistry, TObject)
public:
    // Uses the store installed now (RegistryStore::Current) for its whole life.
    TRegistry();
    explicit TRegistry(Cardinal AAccess);

    HKEY RootKey() const { return FRootKey; }
    // Closes the current key when the root changes.
    void SetRootKey(HKEY Value);
    // The access that OpenKey opens keys with.
    Cardinal Access() const { return FAccess; }
    void SetAccess(Cardinal Value) { FAccess = Value; }
    // The open key's path from the root, without a leading '\'; "" when no key is open.
    const String& CurrentPath() const { return FCurrentPathText; }

    // Opens a key, creating it and the keys above it when CanCreate. False when the key does not
    // exist and CanCreate is false, or when it would have to be created where that is not allowed.
    bool OpenKey(const String& Key, bool CanCreate);
    // Opens an existing key with KEY_READ: its values can be read, not written.
    bool OpenKeyReadOnly(const String& Key);
    void CloseKey();
    bool KeyExists(const String& Key) const;
    // Deletes a key with all its sub-keys and values. An empty path is refused rather than taken
    // as the current key or the root.
    bool DeleteKey(const String& Key);
    bool HasSubKeys() const;
    // Replace the list's lines with the open key's sub-key names (in the order of their upper-cased
    // names) or value names (in creation order); an empty list when no key is open.
    void GetKeyNames(TStrings* Strings) const;
    void GetValueNames(TStrings* Strings) const;

    // Values of the open key. With no key open there are none, and writes fail.
    bool ValueExists(const String& Name) const;
    // rdUnknown when the value does not exist.
    TRegDataType GetDataType(const String& Name) const;
    // Bytes of data: text counts its terminating null, as the platform stores it; -1 when the value
    // does not exist.
    Integer GetDataSize(const String& Name) const;
    bool DeleteValue(const String& Name);

    // "" when the value does not exist; ERegistryException "Invalid data type for '%s'" when it
    // is not text.
    String ReadString(const String& Name) const;
    // ERegistryException "Invalid data type for '%s'" when the value is missing or no integer.
    Integer ReadInteger(const String& Name) const;
    bool ReadBool(const String& Name) const;
    // Copies a binary value into Buffer and returns its size; 0 when the value does not exist.
    // Raises "Invalid data type for '%s'" when it is not binary or larger than BufSize.
    Integer ReadBinaryData(const String& Name, void* Buffer, Integer BufSize) const;

    // Writes raise ERegistryException "Failed to set data for '%s'" when the value cannot be
    // written: no key is open, the key was opened without KEY_SET_VALUE, is read-only or is gone.
    void WriteString(const String& Name, const String& Value);
    void WriteExpandString(const String& Name, const String& Value);
    void WriteInteger(const String& Name, Integer Value);
    // Stored as the integer 0 or 1.
    void WriteBool(const String& Name, bool Value);
    void WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize);

protected:
    TRegistryStore& Store() const { return *FStore; }
    // Resolves a path as OpenKey does.
    TRegPath ResolvePath(const String& Key) const;
    [[noreturn]] static void RaiseReadError(const String& Name);
    [[noreturn]] static void RaiseWriteError(const String& Name);

private:
    std::optional<TRegValue> OpenKeyValue(const String& Name) const;
    void WriteOpenKeyValue(const String& Name, const TRegValue& Value);
    void ChangeKey(TRegPath Path, Cardinal KeyAccess);

    std::shared_ptr<TRegistryStore> FStore;
    HKEY FRootKey = HKEY_CURRENT_USER;
    Cardinal FAccess = KEY_ALL_ACCESS;
    bool FKeyOpen = false;
    TRegPath FCurrentPath;
    String FCurrentPathText;
    Cardinal FCurrentAccess = 0;
};

// A registry key seen as an ini file: a section is a sub-key of the file's key (an empty section
// is the key itself), an ident is a value name. Reading a missing entry gives the default.
class TRegIniFile : public TRegistry {
    VCL_CLASS(TRegIniFile, TRegistry)
public:
    // FileName is the key's path from the root; the key is opened, and created when missing.
    explicit TRegIniFile(const String& FileName);
    TRegIniFile(const String& FileName, Cardinal AAccess);

    const String& FileName() const { return FFileName; }

    // Integers read as their decimal text; other non-text values raise "Invalid data type for '%s'".
    String ReadString(const String& Section, const String& Ident, const String& Default) const;
    // Text is converted (the default when it is no number); integers are read as they are.
    Integer ReadInteger(const String& Section, const String& Ident, Integer Default) const;
    bool ReadBool(const String& Section, const String& Ident, bool Default) const;
    // Writes create the section. They raise ERegistryException "Failed to set data for '%s'" when
    // the entry cannot be written.
    void WriteString(const String& Section, const String& Ident, const String& Value);
    // Stored as decimal text, as an ini file holds it, so that ReadString gives the number too.
    void WriteInteger(const String& Section, const String& Ident, Integer Value);
    void WriteBool(const String& Section, const String& Ident, bool Value);

    // The idents of a section; an empty list when it does not exist.
    void ReadSection(const String& Section, TStrings* Strings) const;
    // The names of the file's sections (the sub-keys of its key).
    void ReadSections(TStrings* Strings) const;
    // "ident=value" lines for the entries of a section, values as ReadString gives them.
    void ReadSectionValues(const String& Section, TStrings* Strings) const;
    // Deletes a section with its entries and sub-sections; a missing section is no error, one that
    // cannot be deleted raises ERegistryException.
    void EraseSection(const String& Section);
    // Deletes one entry; a missing entry is no error, one that cannot be deleted raises.
    void DeleteKey(const String& Section, const String& Ident);

private:
    TRegPath SectionPath(const String& Section) const;
    void WriteEntry(const String& Section, const String& Ident, const TRegValue& Value);

    String FFileName;
    TRegPath FFilePath;
};
