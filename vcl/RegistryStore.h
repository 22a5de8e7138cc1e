// The registry's storage: for each root key a tree of keys holding typed values, kept in memory
// (tests) or in one text file per user that every program of the user shares.
//
// The user's file is $VCL_CONFIG_HOME/registry.txt when that variable is set, else
// $XDG_CONFIG_HOME/tmllang/registry.txt, else ~/.config/tmllang/registry.txt. It is UTF-8 text:
//
//   ; tmllang registry
//   [HKEY_CURRENT_USER\Software\Borland\TmlLang]
//   ""=str:"the key's default value"
//   "Language"=str:"Français \"FR\""
//   "Dictionary"=expand:"$HOME\\dict"
//   "Count"=dword:0000002a
//   "Placement"=hex:2c,00,ff
//
// - Blank lines and lines starting with ';' or '#' are ignored; so are blanks at the end of a line.
// - "[root\key\...]" starts a key: the root's name (HKEY_CURRENT_USER ...), then the key names from
//   the root down, separated by '\'. Every key has its line, keys without values too; a root has
//   one only when it holds values itself. Key names are written as they are: they are not empty
//   and hold no '\' and no control character (such names are refused).
// - A value line belongs to the key above it: the quoted value name, '=', the type, ':' and the
//   data. Types: str and expand (quoted text), dword (1 to 8 hex digits, written as 8), hex (bytes
//   as two hex digits separated by ',', nothing for no bytes).
// - Inside quotes, \\ \" \n \r \t and \xHH stand for a backslash, a quote, LF, CR, TAB and the byte
//   HH. The writer uses \xHH for every other control character and for each byte that is not part
//   of valid UTF-8, so the file stays valid UTF-8 and every byte string reads back exactly.
// - Key and value names compare ignoring case (full Unicode case mapping); a name keeps the
//   spelling of its first writer. A value name appears once per key.
//
// A line that does not parse makes the file damaged: every use raises ERegistryException naming
// the file and the line, and nothing writes to the file until someone repairs it.
#pragma once

#include "vcl/SysUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// A root key (or, in the platform's API, any open key): the predefined roots carry their platform
// numbers.
using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegValue {
    TRegDataType Type = rdUnknown;
    // The text of rdString and rdExpandString, the bytes of rdBinary.
    String Data;
    // The value of rdInteger.
    Cardinal Number = 0;

    bool operator==(const TRegValue&) const = default;
};

// A key's place under its root: the key names from the root down; empty for the root itself.
using TRegPath = std::vector<String>;

// Splits "Software\Borland\TmlLang" at '\'. Empty names (from a leading, doubled or trailing '\')
// are dropped.
TRegPath SplitKeyPath(const String& Path);
String JoinKeyPath(const TRegPath& Path);
// The root's name as the file writes it ("HKEY_CURRENT_USER"); "" for a value that is no root.
String RootKeyName(HKEY Root);

struct TRegTree;
struct stat;

// The store behind TRegistry. Each change is one operation: a write applies only its own change to
// the current state, so that writers never undo each other's changes. Safe to use from several
// threads.
class TRegistryStore {
public:
    TRegistryStore();
    virtual ~TRegistryStore();
    TRegistryStore(const TRegistryStore&) = delete;
    TRegistryStore& operator=(const TRegistryStore&) = delete;

    bool KeyExists(HKEY Root, const TRegPath& Path);
    // The sub-keys' names, in the order of their upper-cased names; none when the key is missing.
    std::vector<String> KeyNames(HKEY Root, const TRegPath& Path);
    // The value names in the order the values were created; none when the key is missing.
    std::vector<String> ValueNames(HKEY Root, const TRegPath& Path);
    std::optional<TRegValue> FindValue(HKEY Root, const TRegPath& Path, const String& Name);

    // The changes return false when they are not made: the key (or value) does not exist, a key
    // would be written that is read-only, or the file cannot be written.
    //
    // Creates the key and any missing key above it; true when the key exists afterwards.
    bool CreateKey(HKEY Root, const TRegPath& Path);
    // Deletes the key with all its sub-keys and values. A root is never deleted.
    bool DeleteKey(HKEY Root, const TRegPath& Path);
    // Sets a value of an existing key.
    bool SetValue(HKEY Root, const TRegPath& Path, const String& Name, const TRegValue& Value);
    bool DeleteValue(HKEY Root, const TRegPath& Path, const String& Name);

    // Makes the key and every key below it unwritable through this store, the way keys that the
    // user may not change behave; an empty path covers the whole root.
    void SetReadOnlyKey(HKEY Root, const String& Path);
    void ClearReadOnlyKeys();

protected:
    enum class TEditResult { Changed, Unchanged, Refused };
    using TEdit = std::function<TEditResult(TRegTree& Tree)>;

    // Brings the tree up to date before a query. Called with the store's mutex held.
    virtual void Refresh(TRegTree& Tree) = 0;
    // Applies Edit to the current state and keeps the result; false when Edit refused or the
    // result could not be kept. Called with the store's mutex held.
    virtual bool Commit(TRegTree& Tree, const TEdit& Edit) = 0;

private:
    struct TReadOnlyKey {
        HKEY Root;
        TRegPath FoldedPath;
    };
    bool IsReadOnly(HKEY Root, const TRegPath& Path) const;
    bool HasReadOnlyKeyBelow(HKEY Root, const TRegPath& Path) const;

    std::mutex FMutex;
    std::unique_ptr<TRegTree> FTree;
    std::vector<TReadOnlyKey> FReadOnlyKeys;
};

// Keys and values that live as long as the store: for tests.
class TMemoryRegistryStore : public TRegistryStore {
protected:
    void Refresh(TRegTree&) override {}
    bool Commit(TRegTree& Tree, const TEdit& Edit) override;
};

// The registry file shared by the user's programs.
//
// Reads use what was read last while the file on disk is the same one (same inode, size and
// modification time; the last file read is kept open so that a replacement can never reuse its
// inode), and read it again when it changed. Every write takes an exclusive flock on
// "<file>.lock", reads the file again, applies its one change, writes the result to a new file
// beside it, syncs it and renames it over the old one, then unlocks. A reader therefore sees the
// old file or the new one, never a part, and concurrent writers keep each other's changes.
// A file that cannot be read is an error, never an empty registry: a write could otherwise
// replace settings it failed to read.
class TFileRegistryStore : public TRegistryStore {
public:
    explicit TFileRegistryStore(String FileName);
    ~TFileRegistryStore() override;
    const String& FileName() const { return FFileName; }

protected:
    void Refresh(TRegTree& Tree) override;
    bool Commit(TRegTree& Tree, const TEdit& Edit) override;

private:
    struct TFileIdentity {
        std::uint64_t Device = 0, Inode = 0;
        std::int64_t Size = 0, ModifiedSec = 0, ModifiedNsec = 0;
        unsigned Mode = 0;
        bool SameFile(const TFileIdentity& O) const
        {
            return Device == O.Device && Inode == O.Inode && Size == O.Size && ModifiedSec == O.ModifiedSec &&
                   ModifiedNsec == O.ModifiedNsec;
        }
    };
    enum class TState { Unread, Missing, Read, Damaged };

    static TFileIdentity IdentityOf(const struct stat& St);
    void Load(TRegTree& Tree);
    bool Replace(const String& Text);
    void KeepOpen(int Fd, const TFileIdentity& Identity);

    String FFileName;
    TState FState = TState::Unread;
    // The file last read or written, kept open; see above.
    int FHeldFile = -1;
    TFileIdentity FIdentity;
    String FDamage;
};

// The store that TRegistry objects created from now on use.
namespace RegistryStore {
// The installed store; the user's registry file when none is installed.
std::shared_ptr<TRegistryStore> Current();
void Install(std::shared_ptr<TRegistryStore> Store);
// Installs an empty memory store and returns it.
std::shared_ptr<TMemoryRegistryStore> UseMemory();
// Goes back to the user's registry file, whose name is looked up again at the next use.
void Reset();
// Where the user's registry file is, from the environment (see the top of this file).
String DefaultFileName();
// Makes a key of the current store read-only (TRegistryStore::SetReadOnlyKey).
void SetReadOnlyKey(HKEY Root, const String& Path);
} // namespace RegistryStore
