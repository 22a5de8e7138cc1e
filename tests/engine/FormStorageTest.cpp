// The form placement storage: restoring a form's placement when it is loaded and writing it when
// the form goes, in a registry kept in memory.
#include "EngineFormSupport.h"

#include "vcl/FormResources.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The same path appears in the form resource below with single backslashes, because backslashes
// are not escaped inside form text.
const char* const Key = "Software\\Tests\\Placed";

// A window of the system's own that streams its storage from its form definition.
class TPlacedForm : public TForm {
    VCL_CLASS(TPlacedForm, TForm)
public:
    // The form definition is streamed in during construction, so Storage is already set and active
    // before the constructor returns.
    explicit TPlacedForm(TComponent* AOwner) : TForm(AOwner, CreateNew) { ReadFormResource(); }
    TmlFormStorage* Storage = nullptr;
};

VCL_IMPLEMENT_CLASS(TPlacedForm);

void TPlacedForm::DeclareProperties(TClassInfo& c)
{
    // Declaring Storage as a field lets reading the definition point it at the child object named
    // Storage; without the declaration the member would stay null.
    c.Field("Storage", &TPlacedForm::Storage);
}

// The resource is registered during static initialisation, so it is in place before any
// TPlacedForm is built.
const bool PlacedFormRegistered = RegisterFormResource("TPlacedForm", R"(object PlacedForm: TPlacedForm
  Left = 100
  Top = 80
  Caption = 'Placed'
  ClientHeight = 150
  ClientWidth = 250
  object Storage: TmlFormStorage
    SubKey = 'Software\Tests\Placed'
  end
end
)");

// Values under a key: integers as their decimal text, strings as they are; empty when the key
// does not exist.
std::map<String, String> ValuesOf(HKEY Root, const String& Path)
{
    std::map<String, String> Values;
    TRegistry Registry;
    Registry.SetRootKey(Root);
    // A key that cannot be opened gives an empty map, which the tests compare against to mean
    // nothing was written.
    if (!Registry.OpenKeyReadOnly(Path))
        return Values;
    auto Names = TOwned<TStringList>(new TStringList);
    Registry.GetValueNames(Names.get());
    for (Integer I = 0; I < Names->Count(); ++I) {
        const String Name = Names->Strings(I);
        // Integers become decimal text, so a single string map can be compared with both numeric
        // and text values.
        Values[Name] = Registry.GetDataType(Name) == rdInteger ? IntToStr(Registry.ReadInteger(Name))
                                                                : Registry.ReadString(Name);
    }
    return Values;
}

void WritePlacement(const std::map<String, String>& Values, const String& Path = Key)
{
    TRegistry Registry;
    // The key is created when it is missing. A failed ASSERT here returns only from this helper.
    ASSERT_TRUE(Registry.OpenKey(Path, true));
    for (const auto& [Name, Value] : Values) {
        Integer Number = 0;
        // State is always written as a string, even if it looks numeric. Other values are written
        // as integers when they parse and as strings otherwise, which is how "wide" plants a Width
        // of the wrong data type.
        if (Name != "State" && TryStrToInt(Value, Number))
            Registry.WriteInteger(Name, Number);
        else
            Registry.WriteString(Name, Value);
    }
}

using TStringMap = std::map<String, String>;

class FormStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        // Each test gets a fresh in-memory registry, and TearDown resets the store, so values
        // never carry from one test into the next.
        Store = RegistryStore::UseMemory();
    }
    void TearDown() override { RegistryStore::Reset(); }

    // A form at (100, 80) sized 258 x 177 with a storage that has not been loaded yet.
    static TOwned<TForm> FormWithStorage(TmlFormStorage*& Storage, const String& SubKey = Key)
    {
        TOwned<TForm> Form = MakeForm();
        // The bounds are set before the storage is placed, so they count as the designed
        // placement.
        Form->SetBounds(100, 80, 258, 177);
        // Place does not call Loaded, so the storage has not read anything until Load is called.
        Storage = Place<TmlFormStorage>(Form.get(), "Storage");
        Storage->SetSubKey(SubKey);
        return Form;
    }
    // Calls Loaded by hand, the way the end of streaming would.
    static void Load(TComponent* Storage) { Storage->Loaded(); }

    std::shared_ptr<TMemoryRegistryStore> Store;
};

TEST_F(FormStorage, TheLastPlacementIsWrittenWhenTheFormGoesAndRestoredAtTheNextStart)
{
    TOwned<TPlacedForm> First(new TPlacedForm(nullptr));
    ASSERT_NE(First->Storage, nullptr);
    const TRect Designed = First->BoundsRect();
    EXPECT_EQ(Designed.Left, 100);
    // Constructing the form reads but writes nothing, so no Top exists yet.
    EXPECT_TRUE(ValuesOf(HKEY_CURRENT_USER, Key).count("Top") == 0);
    // The user moves and sizes the window, then closes the program.
    First->SetBounds(30, 40, 400, 300);
    // Destroying the form is what writes State and the four bounds.
    First.reset();
    EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, Key),
              (TStringMap{{"State", "Normal"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}}));

    TOwned<TPlacedForm> Second(new TPlacedForm(nullptr));
    // A second instance restores the written placement instead of the designed one.
    EXPECT_EQ(Second->BoundsRect(), Bounds(30, 40, 400, 300));
    EXPECT_EQ(Second->WindowState(), wsNormal);
}

TEST_F(FormStorage, AFormClosedMaximisedKeepsItsLastNormalBoundsAndOpensMaximisedOnThem)
{
    WritePlacement({{"State", "Normal"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}});
    TOwned<TPlacedForm> First(new TPlacedForm(nullptr));
    First->SetWindowState(wsMaximized);
    // Bounds set while maximised do not reach the registry; the written bounds stay the normal
    // ones restored at load.
    First->SetBounds(0, 0, 1024, 768);
    First.reset();
    EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, Key),
              (TStringMap{{"State", "Maximized"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}}));

    TOwned<TPlacedForm> Second(new TPlacedForm(nullptr));
    EXPECT_EQ(Second->WindowState(), wsMaximized);
    // The restored bounds become the normal bounds under the maximised state.
    EXPECT_EQ(Second->NormalBounds(), Bounds(30, 40, 400, 300));
}

TEST_F(FormStorage, TheStateTextsThirdLetterGivesTheWindowState)
{
    struct TCase {
        const char* State;
        TWindowState Designed;
        TWindowState Expected;
    };
    // Only the third letter matters: r gives normal, n minimised and x maximised. Each case starts
    // from a designed state that differs from its expected one, except the two that are expected
    // to keep the designed state.
    const TCase Cases[] = {{"Normal", wsMaximized, wsNormal},
                           {"Minimized", wsNormal, wsMinimized},
                           {"Maximized", wsNormal, wsMaximized},
                           // Anything else keeps the designed state; the bounds are restored.
                           {"Mx", wsNormal, wsNormal},
                           {"Unknown", wsMaximized, wsMaximized}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.State);
        WritePlacement({{"State", Case.State}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}});
        TmlFormStorage* Storage = nullptr;
        TOwned<TForm> Form = FormWithStorage(Storage);
        Form->SetWindowState(Case.Designed);
        Load(Storage);
        EXPECT_EQ(Form->WindowState(), Case.Expected);
        EXPECT_EQ(Form->BoundsRect(), Bounds(30, 40, 400, 300));
        // Deactivating the storage keeps the form's destruction from writing over the placement.
        Storage->SetMyActive(false);
    }
}

TEST_F(FormStorage, APlacementThatCannotBeReadWholeLeavesTheFormAsDesigned)
{
    const std::pair<const char*, TStringMap> Cases[] = {
        {"no State: nothing is read", {{"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}}},
        {"empty State", {{"State", ""}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}}},
        {"State without Top", {{"State", "Maximized"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}}},
        {"Top set, then Left missing", {{"State", "Maximized"}, {"Top", "40"}, {"Height", "300"}, {"Width", "400"}}},
        {"Width is text", {{"State", "Maximized"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "wide"}}},
    };
    for (const auto& [Name, Values] : Cases) {
        SCOPED_TRACE(Name);
        // WritePlacement adds values but never removes them, so each case needs an empty store for
        // a missing value to really be missing.
        Store = RegistryStore::UseMemory();
        WritePlacement(Values);
        TmlFormStorage* Storage = nullptr;
        TOwned<TForm> Form = FormWithStorage(Storage);
        Load(Storage);
        // Even when Top is read before Left turns out to be missing, the form ends with its
        // designed bounds and a normal state.
        EXPECT_EQ(Form->BoundsRect(), Bounds(100, 80, 258, 177));
        EXPECT_EQ(Form->WindowState(), wsNormal);
        Storage->SetMyActive(false);
    }
}

// A form that fails once when its bounds change.
class TFailingForm : public TForm {
public:
    TFailingForm() : TForm(nullptr, CreateNew) {}
    bool FailNextChange = false;

protected:
    // The base handler runs first. The flag is cleared before the throw, so only the first bounds
    // change fails and later changes go through.
    void BoundsChanged() override
    {
        TForm::BoundsChanged();
        if (FailNextChange) {
            FailNextChange = false;
            throw EInvalidOperation("bounds refused");
        }
    }
};

// Only what the registry raises means a placement that cannot be read; any other error is the
// caller's.
TEST_F(FormStorage, AnErrorThatIsNotTheRegistrysReachesTheCaller)
{
    WritePlacement({{"State", "Normal"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}});
    TOwned<TFailingForm> Form(new TFailingForm);
    auto* Storage = Place<TmlFormStorage>(Form.get(), "Storage");
    Storage->SetSubKey(Key);
    Form->FailNextChange = true;
    // The form's own exception comes out of Load unchanged instead of being treated as an
    // unreadable placement.
    EXPECT_THROW(Load(Storage), EInvalidOperation);
    // Deactivating the storage here means destroying the form writes nothing.
    Storage->SetMyActive(false);
}

TEST_F(FormStorage, InactiveOrAtDesignTimeNothingIsReadOrWritten)
{
    const TStringMap Saved{{"State", "Maximized"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}};
    for (bool Designing : {false, true}) {
        SCOPED_TRACE(Designing ? "design time" : "inactive");
        Store = RegistryStore::UseMemory();
        WritePlacement(Saved);
        TmlFormStorage* Storage = nullptr;
        TOwned<TForm> Form = FormWithStorage(Storage);
        // Both design time and deactivation have to stop reading at Load and writing at
        // destruction.
        if (Designing)
            Storage->SetDesigning(true);
        else
            Storage->SetMyActive(false);
        Load(Storage);
        EXPECT_EQ(Form->BoundsRect(), Bounds(100, 80, 258, 177));
        EXPECT_EQ(Form->WindowState(), wsNormal);
        Form.reset();
        // The registry still holds exactly what was planted, so destruction wrote nothing.
        EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, Key), Saved);
    }
}

TEST_F(FormStorage, EachRootKeyTypeWritesUnderItsRoot)
{
    const std::pair<TMyHKeyType, HKEY> Cases[] = {
        {mlHKEY_CURRENT_USER, HKEY_CURRENT_USER},     {mlHKEY_CLASSES_ROOT, HKEY_CLASSES_ROOT},
        {mlHKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE},   {mlHKEY_USERS, HKEY_USERS},
        {mlHKEY_CURRENT_CONFIG, HKEY_CURRENT_CONFIG}, {mlHKEY_DYN_DATA, HKEY_DYN_DATA}};
    for (const auto& [Type, Root] : Cases) {
        SCOPED_TRACE(RootKeyName(Root));
        Store = RegistryStore::UseMemory();
        TmlFormStorage* Storage = nullptr;
        TOwned<TForm> Form = FormWithStorage(Storage);
        // The root is changed after construction, and it decides only where the placement is
        // written at destruction.
        Storage->SetRegRootKey(Type);
        Form.reset();
        for (const auto& [OtherType, OtherRoot] : Cases)
            EXPECT_EQ(ValuesOf(OtherRoot, Key).size(), OtherRoot == Root ? 5u : 0u) << RootKeyName(OtherRoot);
    }
}

TEST_F(FormStorage, ALeadingBackslashNamesTheSameKeyAndAnEmptySubKeyTheRoot)
{
    WritePlacement({{"State", "Normal"}, {"Top", "40"}, {"Left", "30"}, {"Height", "300"}, {"Width", "400"}});
    TmlFormStorage* Storage = nullptr;
    // The leading backslash still finds the planted key, so the placement is restored from it.
    TOwned<TForm> Form = FormWithStorage(Storage, "\\Software\\Tests\\Placed");
    Load(Storage);
    EXPECT_EQ(Form->BoundsRect(), Bounds(30, 40, 400, 300));
    // With an empty SubKey the values are written directly under the root key itself.
    Storage->SetSubKey("");
    Form.reset();
    EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, "")["Top"], "40");
    EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, "")["State"], "Normal");
}

TEST_F(FormStorage, AKeyThatCannotBeWrittenStopsNeitherTheFormsDestructionNorTheCaller)
{
    // Writing under this key fails in the in-memory store with ERegistryException.
    RegistryStore::SetReadOnlyKey(HKEY_CURRENT_USER, "Software\\Locked");
    TmlFormStorage* Storage = nullptr;
    TOwned<TForm> Form = FormWithStorage(Storage, "Software\\Locked\\Form");
    // Called directly, the destruction handler lets the registry error through to its caller.
    EXPECT_THROW(Storage->FormDestroing(Storage), ERegistryException);
    // Destroying the form runs the same write, yet the error does not escape.
    EXPECT_NO_THROW(Form.reset());
    EXPECT_TRUE(ValuesOf(HKEY_CURRENT_USER, "Software\\Locked\\Form").empty());
}

TEST_F(FormStorage, WithoutAnOwnerFormNothingHappensAndAnotherOwnerIsRefused)
{
    TOwned<TmlFormStorage> Alone(new TmlFormStorage(nullptr));
    Alone->SetSubKey(Key);
    // Without an owner, loading and freeing do nothing, so no key is created.
    Load(Alone.get());
    Alone.reset();
    EXPECT_TRUE(ValuesOf(HKEY_CURRENT_USER, Key).empty());

    TOwned<TComponent> Module = MakeOwner("DataModule1");
    // An owner that is not a form makes the constructor throw EInvalidCast, and the owner does not
    // keep the half-built component.
    EXPECT_THROW(new TmlFormStorage(Module.get()), EInvalidCast);
    EXPECT_EQ(Module->ComponentCount(), 0);
}

TEST_F(FormStorage, FreeingTheStorageAloneWritesTheFormsPlacement)
{
    TmlFormStorage* Storage = nullptr;
    TOwned<TForm> Form = FormWithStorage(Storage);
    Form->SetBounds(1, 2, 300, 200);
    // Freeing only the storage still writes the form's current bounds and removes the storage from
    // the form's components.
    Storage->Free();
    EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, Key)["Left"], "1");
    EXPECT_EQ(Form->ComponentCount(), 0);
}

} // namespace
