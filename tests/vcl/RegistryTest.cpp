/*
 * Tests TRegistry and TRegIniFile against two kinds of store. RegistryTest uses the in-memory
 * store from RegistryStore::UseMemory, and RegistryFileTest uses the per-user text file in a fresh
 * temporary folder that VCL_CONFIG_HOME points to. Both fixtures call RegistryStore::Reset, so no
 * store carries over from one test to the next. File tests act as a second program by calling
 * RegistryStore::Install with another TFileRegistryStore on the same path. They rely on each
 * TRegistry keeping the store that was installed when it was built. Error checks compare the exact
 * ERegistryException message text.
 */
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Binary mode and rdbuf copy every byte unchanged, including NUL, CR and non-UTF-8 bytes, so files
// can be compared byte for byte. A file that cannot be opened yields an empty string, which is why
// the golden test asserts a non-empty result first.
String ReadBytes(const fs::path& File)
{
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

// Truncation keeps a shorter replacement from leaving the tail of the old content behind. The
// tests use this to plant damaged, repaired or hand-edited registry files.
void WriteBytes(const fs::path& File, const String& Bytes)
{
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out << Bytes;
}

// Every byte value once: text values must survive any byte string.
String AllBytes()
{
    // S begins with a NUL at index 0, so the text type must hold embedded zero bytes. The counter
    // is an int because a char counter could never pass 255 and the loop would not end.
    String S;
    for (int B = 0; B < 256; ++B)
        S += static_cast<char>(B);
    return S;
}

// Fills a fresh list and turns it into a vector, so EXPECT_EQ checks both the names and their
// order.
std::vector<String> KeyNamesOf(const TRegistry& Reg)
{
    TStringList List;
    Reg.GetKeyNames(&List);
    return List.ToVector();
}

std::vector<String> ValueNamesOf(const TRegistry& Reg)
{
    TStringList List;
    Reg.GetValueNames(&List);
    return List.ToVector();
}

// The message of the ERegistryException that Action raises; fails the test when it raises none.
String RegistryErrorOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const ERegistryException& E) {
        return E.Message();
    }
    ADD_FAILURE() << "no ERegistryException";
    return "";
}

// Sets (or, with nullptr, unsets) an environment variable for the scope.
class TScopedEnv {
public:
    // The old value is copied into FOld before Set runs, because a later setenv may invalidate the
    // pointer getenv returned. An empty FOld means the variable was unset, so the destructor
    // unsets it again instead of setting it to an empty string.
    TScopedEnv(const char* Name, const char* Value) : FName(Name)
    {
        if (const char* Old = std::getenv(Name))
            FOld = Old;
        Set(Value);
    }
    ~TScopedEnv() { Set(FOld ? FOld->c_str() : nullptr); }

private:
    // nullptr removes the variable. Anything else replaces it, since setenv is given 1 as its
    // overwrite flag.
    void Set(const char* Value)
    {
        if (Value)
            setenv(FName.c_str(), Value, 1);
        else
            unsetenv(FName.c_str());
    }
    String FName;
    std::optional<String> FOld;
};

// Keys and values in memory.
class RegistryTest : public ::testing::Test {
protected:
    // The memory store is kept so tests can call SetReadOnlyKey and ClearReadOnlyKeys on it
    // directly.
    void SetUp() override { Store = RegistryStore::UseMemory(); }
    void TearDown() override { RegistryStore::Reset(); }
    std::shared_ptr<TMemoryRegistryStore> Store;
};

// The user's registry file in a folder of its own.
class RegistryFileTest : public ::testing::Test {
protected:
    // mkdtemp rewrites the trailing XXXXXX of Template in place, so Dir only takes the created
    // name after the call succeeds. If the assertion fails, Dir stays empty and TearDown skips the
    // removal. Reset runs after VCL_CONFIG_HOME is set, so the next store is created for the new
    // folder.
    void SetUp() override
    {
        String Template = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Dir = Template;
        ConfigHome.emplace("VCL_CONFIG_HOME", Dir.c_str());
        RegistryStore::Reset();
    }
    // The store is dropped before the environment variable is restored, and the folder is removed
    // last with everything the store wrote into it.
    void TearDown() override
    {
        RegistryStore::Reset();
        ConfigHome.reset();
        if (!Dir.empty())
            fs::remove_all(Dir);
    }
    // The same path DefaultFileName gives when VCL_CONFIG_HOME names a folder, as the first
    // location case shows.
    fs::path File() const { return Dir / "registry.txt"; }
    // Another program's view of the same file.
    std::shared_ptr<TFileRegistryStore> SecondStore() const
    {
        // A separate store on the same file, so a value only reaches it through the file's text.
        return std::make_shared<TFileRegistryStore>(File().string());
    }

    fs::path Dir;
    std::optional<TScopedEnv> ConfigHome;
};

// --- Values ---

struct TValueCase {
    // About labels each case in SCOPED_TRACE output; Name and Value are what gets written and then
    // expected back.
    const char* About;
    String Name;
    TRegValue Value;
};

// Text cases leave Number at 0; Type lets the same helper build rdExpandString values.
TRegValue Str(const String& S, TRegDataType Type = rdString)
{
    return TRegValue{Type, S, 0};
}
TRegValue Int(Integer N)
{
    // The cast to Cardinal is undone by WriteValue and ExpectValue, so Int(-1) is written as -1
    // and compared as -1 again.
    return TRegValue{rdInteger, "", static_cast<Cardinal>(N)};
}
TRegValue Bin(const String& Bytes)
{
    return TRegValue{rdBinary, Bytes, 0};
}

// Built once and shared. No two names match when case is ignored, because such names would share a
// single value. Several names and values hold characters a line-based text format could misread:
// '=', brackets, quotes, backslashes, line breaks, a leading ';', and a 200000-character value
// ending in a backslash and a quote. The list order is the expected order of the value names.
const std::vector<TValueCase>& AwkwardValues()
{
    static const std::vector<TValueCase> Cases = {
        {"default value", "", Str("the default")},
        {"file path as name", "/home/user/My Files/dict.ltf", Str("C:\\Program Files\\x.exe")},
        {"equals sign", "=", Str("a=b")},
        {"brackets", "[", Str("]")},
        {"closing bracket", "]", Str("[Section]")},
        {"quotes", "\"quoted\"", Str("say \"hi\" \\ done")},
        {"leading and trailing blanks", "  spaced  ", Str("  kept  ")},
        {"UTF-8", "Größe français 日本", Str("Ünïcödé ✓")},
        {"control characters in the name", "tab\there\nnewline", Str("cr\rlf\n")},
        {"every byte value", "bytes", Str(AllBytes())},
        {"empty text", "empty", Str("")},
        {"huge line", "huge", Str(String(200000, 'x') + "\\\"")},
        {"expand string", "expand", Str("$HOME/dict\\%x%", rdExpandString)},
        {"integer", "int", Int(42)},
        {"negative integer", "negative", Int(-1)},
        {"smallest integer", "min", Int(INT32_MIN)},
        {"binary", "binary", Bin(AllBytes())},
        {"empty binary", "no bytes", Bin("")},
        {"semicolon name", "; not a comment", Str("# nor this")},
    };
    return Cases;
}

// Dispatches on the case's type to the matching TRegistry writer. Binary data is passed as pointer
// and length, so embedded NULs are kept.
void WriteValue(TRegistry& Reg, const TValueCase& C)
{
    switch (C.Value.Type) {
    case rdString: Reg.WriteString(C.Name, C.Value.Data); break;
    case rdExpandString: Reg.WriteExpandString(C.Name, C.Value.Data); break;
    case rdInteger: Reg.WriteInteger(C.Name, static_cast<Integer>(C.Value.Number)); break;
    case rdBinary: Reg.WriteBinaryData(C.Name, C.Value.Data.data(), static_cast<Integer>(C.Value.Data.size())); break;
    case rdUnknown: FAIL();
    }
}

// ASSERT_TRUE only returns from this helper, so one missing value still lets the remaining cases
// be checked. Sizes follow the type: text counts one extra byte, so "abc" reports 4 and "" reports
// 1; an integer reports 4; binary reports its exact length, 0 for no bytes.
void ExpectValue(const TRegistry& Reg, const TValueCase& C)
{
    SCOPED_TRACE(C.About);
    ASSERT_TRUE(Reg.ValueExists(C.Name));
    EXPECT_EQ(Reg.GetDataType(C.Name), C.Value.Type);
    switch (C.Value.Type) {
    case rdString:
    case rdExpandString:
        EXPECT_EQ(Reg.ReadString(C.Name), C.Value.Data);
        EXPECT_EQ(Reg.GetDataSize(C.Name), static_cast<Integer>(C.Value.Data.size()) + 1);
        break;
    case rdInteger:
        EXPECT_EQ(Reg.ReadInteger(C.Name), static_cast<Integer>(C.Value.Number));
        EXPECT_EQ(Reg.GetDataSize(C.Name), 4);
        break;
    case rdBinary: {
        // One byte larger than the data and filled with '?', so the check proves ReadBinaryData
        // returns the data length, 256 for the every-byte case, not the 257-byte buffer size.
        String Buffer(C.Value.Data.size() + 1, '?');
        EXPECT_EQ(Reg.ReadBinaryData(C.Name, Buffer.data(), static_cast<Integer>(Buffer.size())),
                  static_cast<Integer>(C.Value.Data.size()));
        EXPECT_EQ(Buffer.substr(0, C.Value.Data.size()), C.Value.Data);
        EXPECT_EQ(Reg.GetDataSize(C.Name), static_cast<Integer>(C.Value.Data.size()));
        break;
    }
    case rdUnknown: FAIL();
    }
}

// The writer's scope ends before the second store is installed, so every value read back has gone
// through the file's text and been parsed again.
TEST_F(RegistryFileTest, EveryValueTypeSurvivesTheFileWithAwkwardNames)
{
    {
        TRegistry Writer;
        ASSERT_TRUE(Writer.OpenKey("Software\\Awkward", true));
        for (const TValueCase& C : AwkwardValues())
            WriteValue(Writer, C);
    }
    RegistryStore::Install(SecondStore());
    TRegistry Reader;
    ASSERT_TRUE(Reader.OpenKeyReadOnly("Software\\Awkward"));
    for (const TValueCase& C : AwkwardValues())
        ExpectValue(Reader, C);
    std::vector<String> Expected;
    for (const TValueCase& C : AwkwardValues())
        Expected.push_back(C.Name);
    EXPECT_EQ(ValueNamesOf(Reader), Expected);
}

TEST_F(RegistryTest, MissingValuesAndWrongTypes)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Types", true));
    Reg.WriteString("Text", "12");
    Reg.WriteInteger("Number", 7);
    Reg.WriteBool("Flag", true);
    const char Bytes[] = {1, 2, 3};
    Reg.WriteBinaryData("Bytes", Bytes, 3);

    // A missing value reads as empty text, reports rdUnknown, has size -1 and copies 0 bytes. The
    // integer and bool reads below raise instead.
    EXPECT_EQ(Reg.ReadString("Missing"), "");
    EXPECT_EQ(Reg.GetDataType("Missing"), rdUnknown);
    EXPECT_EQ(Reg.GetDataSize("Missing"), -1);
    char Buffer[3];
    EXPECT_EQ(Reg.ReadBinaryData("Missing", Buffer, 3), 0);
    // WriteBool is stored as an integer and ReadBool reads it back.
    EXPECT_EQ(Reg.GetDataType("Flag"), rdInteger);
    EXPECT_TRUE(Reg.ReadBool("Flag"));

    struct {
        const char* About;
        std::function<void()> Read;
        const char* Message;
    } Cases[] = {
        {"integer missing", [&] { Reg.ReadInteger("Missing"); }, "Invalid data type for 'Missing'"},
        {"bool missing", [&] { Reg.ReadBool("Missing"); }, "Invalid data type for 'Missing'"},
        {"integer from text", [&] { Reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {"integer from binary", [&] { Reg.ReadInteger("Bytes"); }, "Invalid data type for 'Bytes'"},
        {"text from integer", [&] { Reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {"binary from text", [&] { Reg.ReadBinaryData("Text", Buffer, 3); }, "Invalid data type for 'Text'"},
        {"buffer too small", [&] { Reg.ReadBinaryData("Bytes", Buffer, 2); }, "Invalid data type for 'Bytes'"},
    };
    // Each read is wrapped so its error message is compared. A buffer that is too small gives the
    // same message as a wrong type.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.About);
        EXPECT_EQ(RegistryErrorOf(C.Read), C.Message);
    }
}

TEST_F(RegistryTest, OverwritingChangesTypeAndDeleteValueRemovesIt)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Over", true));
    Reg.WriteString("V", "text");
    Reg.WriteInteger("V", 5);
    EXPECT_EQ(Reg.GetDataType("V"), rdInteger);
    EXPECT_EQ(Reg.ReadInteger("V"), 5);
    // The lower-case "v" still finds "V". The second DeleteValue returns false because nothing is
    // left to delete.
    EXPECT_TRUE(Reg.DeleteValue("v"));
    EXPECT_FALSE(Reg.ValueExists("V"));
    EXPECT_FALSE(Reg.DeleteValue("V"));
}

// --- Keys ---

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheFirstSpelling)
{
    // "Ärger" and "ärger" name the same key, so case is also ignored for these non-ASCII letters.
    // The leading backslash in the second OpenKey starts from the root, not from the open key.
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Ärger\\Mixed", true));
    Reg.WriteString("ValueName", "first");
    ASSERT_TRUE(Reg.OpenKey("\\SOFTWARE\\ärger\\mIxEd", true));
    EXPECT_EQ(Reg.ReadString("VALUENAME"), "first");
    Reg.WriteString("valuename", "second");
    // The second write reuses the stored spelling "ValueName" rather than adding "valuename".
    EXPECT_EQ(ValueNamesOf(Reg), std::vector<String>{"ValueName"});
    EXPECT_EQ(Reg.ReadString("ValueName"), "second");
    // CurrentPath gives the spelling passed to OpenKey, without the leading backslash, not the
    // spelling stored first.
    EXPECT_EQ(Reg.CurrentPath(), "SOFTWARE\\ärger\\mIxEd");

    ASSERT_TRUE(Reg.OpenKey("\\software", false));
    EXPECT_EQ(KeyNamesOf(Reg), std::vector<String>{"Ärger"});
    EXPECT_TRUE(Reg.KeyExists("ÄRGER\\MIXED"));
}

TEST_F(RegistryTest, OpenKeyResolvesPathsFromTheCurrentKeyOrTheRoot)
{
    // Builds A\B and X, then closes the key so the steps below start from the root.
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("A\\B", true));
    ASSERT_TRUE(Reg.OpenKey("\\X", true));
    Reg.CloseKey();

    struct {
        const char* Open;
        bool CanCreate;
        bool Opened;
        const char* PathAfter;
    } Steps[] = {
        {"A", false, true, "A"},
        {"B", false, true, "A\\B"},          // relative to the open key
        {"C", true, true, "A\\B\\C"},        // created below it
        {"\\X", false, true, "X"},           // from the root
        {"Missing", false, false, "X"},      // a failed open keeps the key
        {"\\A\\B\\", false, true, "A\\B"},   // trailing '\' ignored
        {"\\", false, true, ""},             // the root itself
        {"A\\\\B", false, true, "A\\B"},     // doubled '\' ignored
    };
    // Each step starts from the path the step before it left, so the table order matters.
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Open);
        EXPECT_EQ(Reg.OpenKey(S.Open, S.CanCreate), S.Opened);
        EXPECT_EQ(Reg.CurrentPath(), S.PathAfter);
    }

    Reg.CloseKey();
    EXPECT_EQ(Reg.CurrentPath(), "");
    EXPECT_TRUE(Reg.KeyExists("A\\B\\C"));
    // KeyExists resolves a path without a leading backslash from the current key. From the root
    // "B" is missing; after opening A it is found.
    EXPECT_FALSE(Reg.KeyExists("B"));
    EXPECT_TRUE(Reg.OpenKeyReadOnly("A"));
    EXPECT_TRUE(Reg.KeyExists("B"));
    EXPECT_TRUE(Reg.KeyExists("\\X"));
}

TEST_F(RegistryTest, KeyNamesAreSortedValueNamesKeepTheirOrder)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\List", true));
    // Each OpenKey moves the current key into the new child, which is why the parent is opened
    // again below.
    for (const char* Name : {"b", "C", "a"})
        ASSERT_TRUE(Reg.OpenKey("\\Software\\List\\" + String(Name), true));
    ASSERT_TRUE(Reg.OpenKey("\\Software\\List", false));
    for (const char* Name : {"zeta", "Alpha", "mid"})
        Reg.WriteInteger(Name, 1);

    // Key names come back sorted with case ignored ("a", "b", "C"); value names keep the order
    // they were written in.
    EXPECT_EQ(KeyNamesOf(Reg), (std::vector<String>{"a", "b", "C"}));
    EXPECT_EQ(ValueNamesOf(Reg), (std::vector<String>{"zeta", "Alpha", "mid"}));
    EXPECT_TRUE(Reg.HasSubKeys());
    ASSERT_TRUE(Reg.OpenKey("a", false));
    EXPECT_FALSE(Reg.HasSubKeys());

    // The lists are replaced, not appended to, and are empty without an open key.
    TStringList List;
    // The stale entry shows that GetKeyNames clears the list before filling it.
    List.Add("stale");
    Reg.CloseKey();
    Reg.GetKeyNames(&List);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_FALSE(Reg.HasSubKeys());
}

TEST_F(RegistryTest, DeleteKeyRemovesEverythingBelowIt)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Doomed\\Child\\Grandchild", true));
    Reg.WriteString("v", "x");
    ASSERT_TRUE(Reg.OpenKey("\\Doomed", false));
    Reg.WriteInteger("w", 1);
    ASSERT_TRUE(Reg.OpenKey("\\Kept", true));
    Reg.CloseKey();

    // A lower-case name deletes "Doomed" with all its children, grandchildren and their values.
    EXPECT_TRUE(Reg.DeleteKey("doomed"));
    EXPECT_FALSE(Reg.KeyExists("Doomed"));
    EXPECT_FALSE(Reg.KeyExists("Doomed\\Child\\Grandchild"));
    EXPECT_TRUE(Reg.KeyExists("Kept"));
    // Created again, it starts empty.
    ASSERT_TRUE(Reg.OpenKey("Doomed", true));
    EXPECT_FALSE(Reg.HasSubKeys());
    EXPECT_FALSE(Reg.ValueExists("w"));

    EXPECT_FALSE(Reg.DeleteKey("Missing"));
    EXPECT_FALSE(Reg.DeleteKey(""));   // never the open key by accident
    EXPECT_FALSE(Reg.DeleteKey("\\")); // nor the root
    // The refused deletes left the recreated key in place.
    EXPECT_TRUE(Reg.KeyExists("\\Doomed"));
}

TEST_F(RegistryTest, RootKeysAreSeparate)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Shared\\Path", true));
    Reg.WriteString("Who", "user");
    // Each root key has its own tree: the same path under HKEY_CLASSES_ROOT starts out missing,
    // and its "Who" value does not touch the one under HKEY_CURRENT_USER.
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_EQ(Reg.CurrentPath(), ""); // changing the root closes the key
    EXPECT_FALSE(Reg.KeyExists("Shared\\Path"));
    ASSERT_TRUE(Reg.OpenKey("Shared\\Path", true));
    Reg.WriteString("Who", "classes");
    Reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(Reg.OpenKey("Shared\\Path", false));
    EXPECT_EQ(Reg.ReadString("Who"), "user");
}

TEST_F(RegistryTest, KeyNamesWithControlCharactersAreRefused)
{
    TRegistry Reg;
    // A name with a line break is refused, and no part of it, not even "Bad", is created.
    EXPECT_FALSE(Reg.OpenKey("Bad\nName", true));
    EXPECT_FALSE(Reg.KeyExists("Bad\nName"));
    EXPECT_FALSE(Reg.KeyExists("Bad"));
}

// --- Writes that cannot be made ---

TEST_F(RegistryTest, WritesWithoutAWritableKeyRaise)
{
    TRegistry Reg;
    // With no key open, a write has nowhere to go and raises.
    EXPECT_EQ(RegistryErrorOf([&] { Reg.WriteString("Name", "v"); }), "Failed to set data for 'Name'");

    ASSERT_TRUE(Reg.OpenKey("Software\\Locked", true));
    Reg.WriteString("Kept", "v");
    // Opened read-only, the key refuses both writes and deletes, and the old value stays.
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\Software\\Locked"));
    EXPECT_EQ(RegistryErrorOf([&] { Reg.WriteInteger("Kept", 1); }), "Failed to set data for 'Kept'");
    EXPECT_FALSE(Reg.DeleteValue("Kept"));
    EXPECT_EQ(Reg.ReadString("Kept"), "v");

    // A key deleted while open takes no more values.
    ASSERT_TRUE(Reg.OpenKey("\\Software\\Gone", true));
    // Other uses the same memory store, so its DeleteKey removes the key that Reg still has open.
    TRegistry Other;
    ASSERT_TRUE(Other.DeleteKey("Software\\Gone"));
    EXPECT_EQ(RegistryErrorOf([&] { Reg.WriteBool("B", true); }), "Failed to set data for 'B'");
    EXPECT_FALSE(Other.KeyExists("Software\\Gone"));

    const char Byte = 0;
    // A negative length is refused with the same message as a write that has no key.
    EXPECT_EQ(RegistryErrorOf([&] { Reg.WriteBinaryData("Neg", &Byte, -1); }), "Failed to set data for 'Neg'");
}

TEST_F(RegistryTest, AReadOnlyRootCanBeReadButNotWritten)
{
    TRegistry Admin;
    // The value is written before the root is locked. SetReadOnlyKey with an empty path protects
    // the whole HKEY_LOCAL_MACHINE tree.
    Admin.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(Admin.OpenKey("Software\\Vendor\\Product", true));
    Admin.WriteString("Installed", "yes");
    RegistryStore::SetReadOnlyKey(HKEY_LOCAL_MACHINE, "");

    TRegistry Reg;
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(Reg.OpenKey("Software\\New", true));
    EXPECT_FALSE(Reg.KeyExists("Software\\New"));
    EXPECT_FALSE(Reg.DeleteKey("Software\\Vendor"));
    // CanCreate is true, but the key already exists, so nothing has to be created and the open
    // succeeds.
    ASSERT_TRUE(Reg.OpenKey("Software\\Vendor\\Product", true)); // exists: opening is fine
    EXPECT_EQ(Reg.ReadString("Installed"), "yes");
    EXPECT_EQ(RegistryErrorOf([&] { Reg.WriteString("Installed", "no"); }), "Failed to set data for 'Installed'");
    EXPECT_FALSE(Reg.DeleteValue("Installed"));
    EXPECT_EQ(Reg.ReadString("Installed"), "yes");

    // The rest of the registry stays writable.
    Reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(Reg.OpenKey("Software\\New", true));
    Reg.WriteString("Fine", "yes");
}

TEST_F(RegistryTest, AReadOnlyKeyProtectsItsSubtreeAndAncestorsFromDeletion)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Policy\\Locked", true));
    // The path is given in a different case from the one created, so read-only paths are matched
    // with case ignored. Deleting an ancestor is refused because it would remove the locked key,
    // while a sibling such as Free can still be created and deleted.
    Store->SetReadOnlyKey(HKEY_CURRENT_USER, "software\\POLICY\\locked");
    EXPECT_FALSE(Reg.OpenKey("\\Software\\Policy\\Locked\\Sub", true));
    EXPECT_FALSE(Reg.DeleteKey("\\Software\\Policy"));
    EXPECT_FALSE(Reg.DeleteKey("\\Software\\Policy\\Locked"));
    EXPECT_TRUE(Reg.OpenKey("\\Software\\Policy\\Free", true));
    EXPECT_TRUE(Reg.DeleteKey("\\Software\\Policy\\Free"));
    Store->ClearReadOnlyKeys();
    EXPECT_TRUE(Reg.DeleteKey("\\Software\\Policy"));
}

// --- The file ---

TEST_F(RegistryFileTest, TheFileLivesWhereTheEnvironmentSays)
{
    // Each row sets all three variables: VCL_CONFIG_HOME, then XDG_CONFIG_HOME, then HOME. A
    // non-empty VCL_CONFIG_HOME names the folder itself, with a trailing '/' dropped. Otherwise an
    // absolute XDG_CONFIG_HOME gets "tmllang" added. An empty VCL_CONFIG_HOME or a relative
    // XDG_CONFIG_HOME falls back to HOME/.config/tmllang.
    struct {
        const char* ConfigHome;
        const char* XdgHome;
        const char* Home;
        const char* Expected;
    } Cases[] = {
        {"/tmp/cfg", "/xdg", "/home/u", "/tmp/cfg/registry.txt"},
        {"/tmp/cfg/", nullptr, "/home/u", "/tmp/cfg/registry.txt"},
        {nullptr, "/xdg", "/home/u", "/xdg/tmllang/registry.txt"},
        {"", "/xdg", "/home/u", "/xdg/tmllang/registry.txt"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.config/tmllang/registry.txt"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/tmllang/registry.txt"},
    };
    for (const auto& C : Cases) {
        // The three guards restore the fixture's own values at the end of each row, in reverse
        // order.
        TScopedEnv A("VCL_CONFIG_HOME", C.ConfigHome), B("XDG_CONFIG_HOME", C.XdgHome), H("HOME", C.Home);
        EXPECT_EQ(RegistryStore::DefaultFileName(), C.Expected);
    }
}

TEST_F(RegistryFileTest, ValuesPersistAcrossRegistriesAndStores)
{
    {
        TRegistry Reg;
        ASSERT_TRUE(Reg.OpenKey("Software\\Borland\\TmlLang", true));
        Reg.WriteString("Language", "Deutsch");
        Reg.WriteInteger("Count", 3);
    }
    // The file exists once the writer's scope has ended.
    EXPECT_TRUE(fs::exists(File()));
    RegistryStore::Reset(); // as a new program would start
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Borland\\TmlLang", false));
    EXPECT_EQ(Reg.ReadString("Language"), "Deutsch");
    EXPECT_EQ(Reg.ReadInteger("Count"), 3);
}

// A writer killed before its rename leaves its temporary file behind; the next write removes it.
TEST_F(RegistryFileTest, AWriteRemovesTheTemporaryFileAKilledWriterLeft)
{
    // A temporary file named like the one a writer would leave in the same folder: a dot, the file
    // name, ".tmp" and a suffix.
    const fs::path Stale = Dir / ".registry.txt.tmpk1lled00";
    WriteFileAtomically(Stale.string(), "; half a registry");
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Tml", true));
    Reg.WriteString("Name", "value");
    EXPECT_FALSE(fs::exists(Stale));
    // A new store reads the value straight from the file, so the write finished after the stale
    // file was removed.
    EXPECT_EQ(SecondStore()->FindValue(HKEY_CURRENT_USER, {"Software", "Tml"}, "Name"), Str("value"));
}

TEST_F(RegistryFileTest, ReadingAMissingFileFindsNothingAndCreatesNothing)
{
    TRegistry Reg;
    EXPECT_FALSE(Reg.OpenKey("Software", false));
    EXPECT_FALSE(Reg.KeyExists("Software"));
    EXPECT_FALSE(Reg.DeleteKey("Software"));
    // A failed read or delete must not create the file; is_empty checks the folder as a whole.
    EXPECT_TRUE(fs::is_empty(Dir)); // not even a lock file
}

// These writes cover each value type, the default value, escapes, control characters, bytes that
// are not valid UTF-8, a second key and a second root. The file must match the golden text byte
// for byte, so any change to the file format has to update that data file.
TEST_F(RegistryFileTest, TheFileIsTheGoldenTextAndReadsBack)
{
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Tml", true));
    Reg.WriteString("", "default");
    Reg.WriteString("Path", "C:\\dir\\file.txt");
    Reg.WriteString("Quote", "say \"hi\"");
    Reg.WriteInteger("Count", 42);
    Reg.WriteInteger("Negative", -1);
    // The literal starts with a NUL, so the length 4 is given explicitly.
    Reg.WriteBinaryData("Blob", "\x00\x01\xfe\xff", 4);
    Reg.WriteBinaryData("Empty", nullptr, 0);
    Reg.WriteExpandString("Expand", "$HOME/x");
    Reg.WriteString("Controls", "a\tb\nc\rd\x01\x7f");
    Reg.WriteString("Not UTF-8", "\xff\xc3(");
    Reg.WriteString("Unicode", "français \xc2\x85");
    ASSERT_TRUE(Reg.OpenKey("Sub", true));
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Reg.OpenKey(".ltf", true));
    Reg.WriteString("", "TmlLang.File");

    String Golden = ReadBytes(fs::path(TML_TEST_DATA) / "registry" / "golden.txt");
    ASSERT_FALSE(Golden.empty());
    EXPECT_EQ(ReadBytes(File()), Golden);

    // The golden text, read by another store, gives the values back.
    fs::path Copy = Dir / "copy.txt";
    WriteBytes(Copy, Golden);
    RegistryStore::Install(std::make_shared<TFileRegistryStore>(Copy.string()));
    TRegistry Back;
    ASSERT_TRUE(Back.OpenKeyReadOnly("Software\\Tml"));
    EXPECT_EQ(Back.ReadString(""), "default");
    EXPECT_EQ(Back.ReadString("Quote"), "say \"hi\"");
    EXPECT_EQ(Back.ReadInteger("Negative"), -1);
    EXPECT_EQ(Back.ReadString("Controls"), "a\tb\nc\rd\x01\x7f");
    EXPECT_EQ(Back.ReadString("Not UTF-8"), "\xff\xc3(");
    EXPECT_EQ(Back.ReadString("Unicode"), "français \xc2\x85");
    EXPECT_EQ(KeyNamesOf(Back), std::vector<String>{"Sub"});
    Back.SetRootKey(HKEY_CLASSES_ROOT);
    // ".LTF" finds ".ltf", so names read from a file are also matched with case ignored.
    ASSERT_TRUE(Back.OpenKeyReadOnly(".LTF"));
    EXPECT_EQ(Back.ReadString(""), "TmlLang.File");
}

TEST_F(RegistryFileTest, ReadsSeeWhatAnotherProgramWrote)
{
    TRegistry Mine;
    ASSERT_TRUE(Mine.OpenKey("Software\\Shared", true));
    Mine.WriteString("Value", "old");
    // Mine has read the value once before the other store changes the file.
    EXPECT_EQ(Mine.ReadString("Value"), "old");

    RegistryStore::Install(SecondStore());
    TRegistry Theirs;
    ASSERT_TRUE(Theirs.OpenKey("Software\\Shared", false));
    Theirs.WriteString("Value", "new");

    // Mine still sees the other store's write, so a read goes back to the file rather than using
    // only what it has already loaded.
    EXPECT_EQ(Mine.ReadString("Value"), "new");
}

TEST_F(RegistryFileTest, TwoWritersKeepEachOthersChanges)
{
    TRegistry First;
    RegistryStore::Install(SecondStore());
    TRegistry Second;
    ASSERT_TRUE(First.OpenKey("Software\\Merge", true));
    ASSERT_TRUE(Second.OpenKey("Software\\Merge", true));
    First.WriteString("Doomed", "x");
    // Reading "Doomed" makes Second load it. If Second later wrote back its own stale copy, the
    // delete would be undone and the other store's values would be lost.
    Second.ReadString("Doomed"); // the second store now holds it in memory

    // The two stores write in turn, and First deletes "Doomed" in the middle, at I == 10.
    for (int I = 0; I < 20; ++I) {
        First.WriteInteger("First" + std::to_string(I), I);
        Second.WriteInteger("Second" + std::to_string(I), I);
        if (I == 10) {
            ASSERT_TRUE(First.DeleteValue("Doomed"));
        }
    }
    ASSERT_TRUE(Second.OpenKey("Other", true));

    RegistryStore::Install(SecondStore());
    TRegistry Check;
    ASSERT_TRUE(Check.OpenKey("Software\\Merge", false));
    for (int I = 0; I < 20; ++I) {
        EXPECT_EQ(Check.ReadInteger("First" + std::to_string(I)), I);
        EXPECT_EQ(Check.ReadInteger("Second" + std::to_string(I)), I);
    }
    EXPECT_FALSE(Check.ValueExists("Doomed")); // a later write of the other store did not bring it back
    EXPECT_TRUE(Check.KeyExists("Other"));
}

TEST_F(RegistryFileTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int Count = 40;
    // Returns false only when the key cannot be opened; a failed write raises instead.
    auto WriteMany = [](const String& Prefix) {
        TRegistry Reg;
        if (!Reg.OpenKey("Software\\Race", true))
            return false;
        for (int I = 0; I < Count; ++I)
            Reg.WriteInteger(Prefix + std::to_string(I), I);
        return true;
    };

    pid_t Child = fork();
    ASSERT_GE(Child, 0);
    // In the child, _exit skips gtest's teardown and exit handlers, so only the parent removes the
    // folder and reports results. Any exception in the child becomes exit status 1.
    if (Child == 0) {
        // The child is another program with a store of its own.
        bool Ok = false;
        try {
            RegistryStore::Install(SecondStore());
            Ok = WriteMany("Child");
        } catch (...) {
        }
        _exit(Ok ? 0 : 1);
    }
    bool ParentOk = WriteMany("Parent");
    int Status = 0;
    // The child is waited for before any assertion can return, so it is never left writing.
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(ParentOk);
    ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);

    RegistryStore::Install(SecondStore());
    TRegistry Check;
    ASSERT_TRUE(Check.OpenKey("Software\\Race", false));
    // 2 × 40 = 80 names, so neither process lost the other's values.
    EXPECT_EQ(ValueNamesOf(Check).size(), 2u * Count);
    for (int I = 0; I < Count; ++I) {
        EXPECT_EQ(Check.ReadInteger("Child" + std::to_string(I)), I);
        EXPECT_EQ(Check.ReadInteger("Parent" + std::to_string(I)), I);
    }
}

TEST_F(RegistryFileTest, ADamagedFileIsReportedAndLeftAlone)
{
    // Each case gives the line the error should name and a fragment of its message. For example,
    // the dword case has 9 hex digits where the tests only show values of up to 8, and the
    // duplicate case uses two names that differ only in case.
    struct {
        const char* About;
        String Text;
        int Line;
        const char* What;
    } Cases[] = {
        {"stray text", "[HKEY_CURRENT_USER\\A]\n\"a\"=str:\"x\"\ngarbage\n", 3, "expected a [key] line"},
        {"unknown root", "; c\n[HKEY_NOWHERE\\A]\n", 2, "unknown root key 'HKEY_NOWHERE'"},
        {"key line not closed", "[HKEY_CURRENT_USER\\A\n", 1, "must end with ']'"},
        {"empty key name", "[HKEY_CURRENT_USER\\A\\\\B]\n", 1, "empty key name"},
        {"value before any key", "\"a\"=str:\"x\"\n", 1, "before the first [key]"},
        {"missing quote", "[HKEY_CURRENT_USER\\A]\n\"a\"=str:\"x\n", 2, "missing closing quote"},
        {"unknown escape", "[HKEY_CURRENT_USER\\A]\n\"a\"=str:\"\\q\"\n", 2, "unknown escape"},
        {"short hex escape", "[HKEY_CURRENT_USER\\A]\n\"a\"=str:\"\\x4\"\n", 2, "two hex digits"},
        {"no equals", "[HKEY_CURRENT_USER\\A]\n\"a\" str:\"x\"\n", 2, "expected '='"},
        {"unknown type", "[HKEY_CURRENT_USER\\A]\n\"a\"=float:1.5\n", 2, "unknown value type 'float'"},
        {"long dword", "[HKEY_CURRENT_USER\\A]\n\"a\"=dword:123456789\n", 2, "dword"},
        {"bad hex", "[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,2\n", 2, "hex"},
        {"trailing comma", "[HKEY_CURRENT_USER\\A]\n\"a\"=hex:01,\n", 2, "hex"},
        {"text after the value", "[HKEY_CURRENT_USER\\A]\n\"a\"=str:\"x\" y\n", 2, "after the closing quote"},
        {"duplicate value", "[HKEY_CURRENT_USER\\A]\n\"a\"=dword:1\n\"A\"=dword:2\n", 3, "appears twice"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.About);
        WriteBytes(File(), C.Text);
        // Reset makes each case load the planted file afresh instead of reusing the previous
        // case's store.
        RegistryStore::Reset();
        TRegistry Reg;
        String Expected = "Registry file " + File().string() + ", line " + std::to_string(C.Line) + ": ";
        String Read = RegistryErrorOf([&] { Reg.KeyExists("A"); });
        EXPECT_EQ(Read.substr(0, Expected.size()), Expected);
        EXPECT_NE(Read.find(C.What), String::npos) << Read;
        // OpenKey with create and DeleteKey raise the same error as the read, and the file's bytes
        // stay unchanged.
        EXPECT_EQ(RegistryErrorOf([&] { Reg.OpenKey("New", true); }), Read);
        EXPECT_EQ(RegistryErrorOf([&] { Reg.DeleteKey("A"); }), Read);
        EXPECT_EQ(ReadBytes(File()), C.Text);
    }
}

TEST_F(RegistryFileTest, ARepairedFileIsUsedAgain)
{
    // The first write creates a valid file, which is saved in Good.
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Fix", true));
    Reg.WriteString("Good", "yes");
    String Good = ReadBytes(File());
    WriteBytes(File(), Good + "oops\n");
    // A write raises the parse error and does not overwrite the damaged file.
    EXPECT_NE(RegistryErrorOf([&] { Reg.WriteString("More", "no"); }).find("line"), String::npos);
    EXPECT_EQ(ReadBytes(File()), Good + "oops\n");

    // Once the file is valid again, the next write succeeds and keeps the earlier value, so the
    // error does not stick to the store.
    WriteBytes(File(), Good);
    Reg.WriteString("More", "yes");
    EXPECT_EQ(Reg.ReadString("Good"), "yes");
    EXPECT_EQ(Reg.ReadString("More"), "yes");
}

TEST_F(RegistryFileTest, HandEditedFilesAreRead)
{
    // The file mixes things a hand editor might leave: a byte-order mark, ';' and '#' comments,
    // CRLF endings, a blank line, a lower-case root name, blanks after ']', a raw tab in a quoted
    // name, a one-digit dword (A gives 10), upper-case hex, and a key path spelled with different
    // case.
    WriteBytes(File(), "\xEF\xBB\xBF; edited by hand\r\n"
                       "# another comment\r\n"
                       "\r\n"
                       "[hkey_current_user\\Software\\Hand]   \r\n"
                       "\"Raw\ttab\"=str:\"ok\"\r\n"
                       "\"Short\"=dword:A\r\n"
                       "\"Upper\"=hex:AB,cd\r\n"
                       "[HKEY_CURRENT_USER\\SOFTWARE\\hand\\Deeper]\r\n");
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKeyReadOnly("Software\\Hand"));
    EXPECT_EQ(Reg.ReadString("Raw\ttab"), "ok");
    EXPECT_EQ(Reg.ReadInteger("Short"), 10);
    char Bytes[2];
    EXPECT_EQ(Reg.ReadBinaryData("Upper", Bytes, 2), 2);
    EXPECT_EQ(String(Bytes, 2), "\xab\xcd");
    // "Deeper" is listed under Hand even though its line spells the parent path in another case.
    EXPECT_EQ(KeyNamesOf(Reg), std::vector<String>{"Deeper"});
}

// --- TRegIniFile ---

TEST_F(RegistryTest, IniFileSectionsAreSubKeys)
{
    // The path given to the constructor is opened at once and reported by both FileName and
    // CurrentPath. Each section is a subkey of that path: "" means the key itself, and
    // "Window\Main" is two levels down.
    TRegIniFile Ini("Software\\Borland\\TmlLang");
    EXPECT_EQ(Ini.FileName(), "Software\\Borland\\TmlLang");
    EXPECT_EQ(Ini.CurrentPath(), "Software\\Borland\\TmlLang");
    Ini.WriteString("Options", "Language", "Français");
    Ini.WriteInteger("Options", "Count", -12);
    Ini.WriteBool("Options", "Active", true);
    Ini.WriteString("", "TopLevel", "here");
    Ini.WriteString("Window\\Main", "Left", "10");

    EXPECT_EQ(Ini.ReadString("options", "LANGUAGE", "?"), "Français");
    EXPECT_EQ(Ini.ReadInteger("Options", "Count", 0), -12);
    EXPECT_TRUE(Ini.ReadBool("Options", "Active", false));
    // Integers written through TRegIniFile read back as text, and text "10" reads back as an
    // integer.
    EXPECT_EQ(Ini.ReadString("Options", "Count", ""), "-12");
    EXPECT_EQ(Ini.ReadString("", "TopLevel", ""), "here");
    EXPECT_EQ(Ini.ReadInteger("Window\\Main", "Left", 0), 10);

    // Missing entries and sections give the default and create nothing.
    EXPECT_EQ(Ini.ReadString("Options", "Missing", "dflt"), "dflt");
    EXPECT_EQ(Ini.ReadInteger("Nowhere", "Missing", 7), 7);
    EXPECT_TRUE(Ini.ReadBool("Nowhere", "Missing", true));
    // Reads of missing entries do not create the section key.
    EXPECT_FALSE(Ini.KeyExists("\\Software\\Borland\\TmlLang\\Nowhere"));

    // Values written by TRegistry read as the ini file would have them.
    TRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey("Software\\Borland\\TmlLang\\Options", false));
    Reg.WriteInteger("Dword", 5);
    Reg.WriteString("NotANumber", "abc");
    Reg.WriteBinaryData("Blob", "x", 1);
    // A dword written by TRegistry reads as a number or as its decimal text. Text that is not a
    // number gives the default, and binary data raises.
    EXPECT_EQ(Ini.ReadInteger("Options", "Dword", 0), 5);
    EXPECT_EQ(Ini.ReadString("Options", "Dword", ""), "5");
    EXPECT_EQ(Ini.ReadInteger("Options", "NotANumber", 3), 3);
    EXPECT_EQ(RegistryErrorOf([&] { Ini.ReadString("Options", "Blob", ""); }), "Invalid data type for 'Blob'");
    // TRegistry reads "Count" as text, so TRegIniFile::WriteInteger stores the number as text.
    EXPECT_EQ(Reg.ReadString("Count"), "-12");
}

TEST_F(RegistryTest, IniFileListsAndErasesSections)
{
    // The leading backslash opens the path from the root.
    TRegIniFile Ini("\\Software\\Ini");
    Ini.WriteString("Second", "b", "2");
    Ini.WriteString("First", "z", "26");
    Ini.WriteString("First", "a", "1");
    Ini.WriteInteger("First", "n", 3);

    TStringList List;
    // Sections come back sorted; entries keep the order they were written in.
    Ini.ReadSections(&List);
    EXPECT_EQ(List.ToVector(), (std::vector<String>{"First", "Second"}));
    Ini.ReadSection("First", &List);
    EXPECT_EQ(List.ToVector(), (std::vector<String>{"z", "a", "n"}));
    // The section name matches with case ignored, and each line is "name=value", with the integer
    // n shown as 3.
    Ini.ReadSectionValues("first", &List);
    EXPECT_EQ(List.ToVector(), (std::vector<String>{"z=26", "a=1", "n=3"}));
    Ini.ReadSection("Missing", &List);
    EXPECT_EQ(List.Count(), 0);

    // Entry names match with case ignored; a missing entry or section is ignored without an error.
    Ini.DeleteKey("First", "A");
    Ini.DeleteKey("First", "missing");
    Ini.ReadSection("First", &List);
    EXPECT_EQ(List.ToVector(), (std::vector<String>{"z", "n"}));

    Ini.EraseSection("First");
    Ini.EraseSection("Missing");
    Ini.ReadSections(&List);
    EXPECT_EQ(List.ToVector(), std::vector<String>{"Second"});
    EXPECT_EQ(Ini.ReadString("First", "z", "gone"), "gone");
}

TEST_F(RegistryTest, IniFileUnderAReadOnlyKeyRaisesOnWrite)
{
    // The Ini path sits below the read-only key, so it cannot be created. Reads give the default,
    // and writes raise a message that names the entry.
    Store->SetReadOnlyKey(HKEY_CURRENT_USER, "Software\\Policies");
    TRegIniFile Ini("Software\\Policies\\Tml");
    EXPECT_FALSE(Ini.KeyExists("\\Software\\Policies\\Tml"));
    EXPECT_EQ(Ini.ReadString("S", "I", "default"), "default");
    EXPECT_EQ(RegistryErrorOf([&] { Ini.WriteString("S", "I", "v"); }), "Failed to set data for 'I'");
    EXPECT_EQ(RegistryErrorOf([&] { Ini.WriteInteger("", "N", 1); }), "Failed to set data for 'N'");

    Store->ClearReadOnlyKeys();
    Ini.WriteString("S", "I", "v");
    // The lock is set again after the write, so erasing and deleting raise here, unlike
    // TRegistry::DeleteKey, which returns false. The value survives both attempts.
    Store->SetReadOnlyKey(HKEY_CURRENT_USER, "Software\\Policies");
    EXPECT_THROW(Ini.EraseSection("S"), ERegistryException);
    EXPECT_THROW(Ini.DeleteKey("S", "I"), ERegistryException);
    EXPECT_EQ(Ini.ReadString("S", "I", ""), "v");
}

} // namespace
