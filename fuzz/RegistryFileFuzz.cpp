// Feeds arbitrary bytes as the registry file: a file that does not parse is refused with
// ERegistryException on every use; one that parses takes a write (the input's bytes as a string
// and as binary data under a new key), and a second store reading the file written then sees
// exactly the keys and values of the first.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target RegistryFileFuzz
//   /tmp/fuzzbuild/fuzz/RegistryFileFuzz -max_total_time=60 /tmp/corpus/registry tests/data/registry
#include "fuzz/FuzzSupport.h"
#include "vcl/Registry.h"
#include "vcl/RegistryStore.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <map>
#include <optional>

using fuzz::Require;

namespace {

// Every key under every root with its values, by the keys' names from the root down.
using TRegistrySnapshot = std::map<std::pair<HKEY, TRegPath>, std::vector<std::pair<String, TRegValue>>>;

void SnapshotKey(TRegistryStore& Store, HKEY Root, const TRegPath& Path, TRegistrySnapshot& Snapshot)
{
    auto& Values = Snapshot[{Root, Path}];
    for (const String& Name : Store.ValueNames(Root, Path)) {
        const std::optional<TRegValue> Value = Store.FindValue(Root, Path, Name);
        Require(Value.has_value(), "a listed value cannot be found");
        Values.emplace_back(Name, *Value);
    }
    for (const String& Name : Store.KeyNames(Root, Path)) {
        TRegPath Child = Path;
        Child.push_back(Name);
        Require(Store.KeyExists(Root, Child), "a listed key does not exist");
        SnapshotKey(Store, Root, Child, Snapshot);
    }
}

TRegistrySnapshot SnapshotOf(TRegistryStore& Store)
{
    TRegistrySnapshot Snapshot;
    for (HKEY Root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG,
                      HKEY_DYN_DATA})
        SnapshotKey(Store, Root, TRegPath(), Snapshot);
    return Snapshot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static fuzz::TScratchFolder Folder("registry-fuzz");
    static const String FileName = Folder.File("registry.txt");
    const String Input(reinterpret_cast<const char*>(Data), Size);
    WriteFileAtomically(FileName, Input);

    TFileRegistryStore Store(FileName);
    try {
        SnapshotOf(Store);
    } catch (const ERegistryException&) {
        // A damaged file stays refused, and nothing writes to it.
        bool Refused = false;
        try {
            Store.CreateKey(HKEY_CURRENT_USER, {"Fuzz"});
        } catch (const ERegistryException&) {
            Refused = true;
        }
        Require(Refused, "a write to a damaged file was not refused");
        Require(ReadFileBytes(FileName) == Input, "a damaged file was changed");
        return 0;
    }

    const TRegPath Key{"Fuzz"};
    Require(Store.CreateKey(HKEY_CURRENT_USER, Key), "a key cannot be created");
    Require(Store.SetValue(HKEY_CURRENT_USER, Key, "Text", TRegValue{rdString, Input, 0}), "a string cannot be set");
    Require(Store.SetValue(HKEY_CURRENT_USER, Key, "Bytes", TRegValue{rdBinary, Input, 0}), "binary data cannot be set");
    TFileRegistryStore Reader(FileName);
    Require(SnapshotOf(Reader) == SnapshotOf(Store), "the file written reads back to other keys or values");
    return 0;
}
