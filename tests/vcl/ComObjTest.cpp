/*
 * Tests the automation layer end to end. An in-process calculator (TCalc with its item, collection
 * and slot objects) is described by TAutoClass dispatch tables, registered once through
 * RegisterInprocServer, created by ProgID with CreateOleObject and then driven by late binding
 * through Variant Call, Get, Set, Exec and Invoke. Further suites check ProgID and class ID lookup
 * in the registry, GUID text parsing, refusal of inconsistent class tables, bus names and
 * activation files derived from ProgIDs, and how command-line switches choose between registering,
 * unregistering and serving. Both fixtures put RegistryStore in memory in SetUp and reset it in
 * TearDown, so registry writes stay inside one test.
 */
#include "vcl/ComObj.h"

#include "vcl/ComServ.h"
#include "vcl/DBusTransport.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unistd.h>

namespace {

// --- An in-process test server ---

class TCalcItem;
// Declared ahead because TCalcItem's constructor needs the item table, which is defined further
// down.
const TAutoClass& CalcClass();
const TAutoClass& CalcItemClass();

// The object returned by Item calls; the tests read its Name and call Fail to check that errors
// carry this class's ProgID as their source.
class TCalcItem : public TAutoObject {
public:
    // Each item binds to the item table, and its name is whatever the creating call passed in.
    explicit TCalcItem(String AName) : TAutoObject(CalcItemClass()), FName(std::move(AName)) {}
    String Name() const { return FName; }
    void Fail() { throw Exception("the item fails"); }

private:
    String FName;
};

// The items of a calculator: a collection whose default member is Item.
class TCalcItems : public TAutoObject {
public:
    // Defined after CalcItemsClass, because the constructor needs that table.
    TCalcItems();
    // Registered under DISPID_VALUE, so arguments given to the calculator's Items property are
    // passed on to it; AsString turns the index into the new item's name, so Items("first") yields
    // an item named "first".
    std::shared_ptr<TCalcItem> Item(const Variant& Index) { return std::make_shared<TCalcItem>(Index.AsString()); }
};

// One cell of a calculator, whose default member is its Value.
class TCalcSlot : public TAutoObject {
public:
    // Keeps a reference to the calculator's cell map, so a slot is valid only while the TCalc that
    // made it is alive.
    TCalcSlot(std::map<std::pair<Integer, Integer>, String>& Cells, Integer Row, Integer Col);
    // Uses operator[] through the reference member, so reading a cell with no entry adds an empty
    // one and raises the calculator's CellCount.
    String Value() const { return FCells[{FRow, FCol}]; }
    void SetValue(String Text) { FCells[{FRow, FCol}] = std::move(Text); }

private:
    // Shared with the owning TCalc, so a write here shows up in TCalc::Cell.
    std::map<std::pair<Integer, Integer>, String>& FCells;
    Integer FRow;
    Integer FCol;
};

// The main test object; every public member is exposed through CalcClass under its own dispatch
// ID.
class TCalc : public TAutoObject {
public:
    TCalc() : TAutoObject(CalcClass()) {}
    String Echo(const String& Text) { return Text; }
    Integer Add(Integer A, Integer B) { return A + B; }
    bool Negate(bool Value) { return !Value; }
    // The product is cast back to SmallInt, so 21 gives 42; the 70000 case in the tests is refused
    // while the argument is converted, before this body runs.
    SmallInt Twice(SmallInt Value) { return static_cast<SmallInt>(Value * 2); }
    // Thrown as a plain Exception; the tests expect it to reach the caller as EOleException with
    // this message and the calculator's ProgID as source.
    void Fail(const String& Message) { throw Exception(Message); }
    // Which of the optional arguments were given.
    String Describe(const Variant& First, const Variant& Second)
    {
        // A parameter that was left out arrives as a varError variant, so calling Describe with no
        // arguments gives "missing,missing".
        auto Text = [](const Variant& V) { return VarType(V) == varError ? String("missing") : V.AsString(); };
        return Text(First) + "," + Text(Second);
    }
    String Caption() const { return FCaption; }
    void SetCaption(String Value) { FCaption = std::move(Value); }
    // Uses find so that a read never adds an entry, unlike TCalcSlot::Value.
    String Cell(Integer Row, Integer Col) const
    {
        const auto It = FCells.find({Row, Col});
        return It == FCells.end() ? String() : It->second;
    }
    // Registered as the setter of Cell: Row and Col are the index, and the last parameter receives
    // the value being put.
    void SetCell(Integer Row, Integer Col, String Value) { FCells[{Row, Col}] = std::move(Value); }
    Integer CellCount() const { return static_cast<Integer>(FCells.size()); }
    std::shared_ptr<TCalcItem> Item(const String& Name) { return std::make_shared<TCalcItem>(Name); }
    std::shared_ptr<TCalcItems> Items() const { return std::make_shared<TCalcItems>(); }
    // The slot shares FCells, so Set("Slot", {2, 3}, text) writes the same entry as Set("Cell",
    // {2, 3}, text).
    std::shared_ptr<TCalcSlot> Slot(Integer Row, Integer Col) { return std::make_shared<TCalcSlot>(FCells, Row, Col); }
    // Returns the type code exactly as received, so a by-reference argument reports varByRef |
    // varVariant rather than the type it points at.
    Integer TypeOf(const Variant& Value) { return VarType(Value); }
    // A default member that gives no object.
    IDispatchPtr Nothing() const { return nullptr; }

private:
    String FCaption;
    std::map<std::pair<Integer, Integer>, String> FCells;
};

const char* const CalcProgID = "TmlTest.InprocCalc";
const char* const CalcClassID = "{3B6A2F10-5C1D-4E8B-9A70-1F2E3D4C5B6A}";

const TAutoClass& CalcClass()
{
    // Built once, on the first call; Property entries with index names take the getter's
    // parameters as the index and the setter's last parameter as the value.
    static const TAutoClass Class = TAutoClass(CalcProgID)
                                        .ClassID(CalcClassID)
                                        .Description("In-process calculator")
                                        .Method("Echo", 1, &TCalc::Echo, {"Text"})
                                        .Method("Add", 2, &TCalc::Add, {"A", "B"})
                                        .Method("Negate", 3, &TCalc::Negate, {"Value"})
                                        .Method("Twice", 4, &TCalc::Twice, {"Value"})
                                        .Method("Fail", 5, &TCalc::Fail, {"Message"})
                                        .Method("Describe", 6, &TCalc::Describe, {"First", "Second"})
                                        .Property("Caption", 7, &TCalc::Caption, &TCalc::SetCaption)
                                        .Property("Cell", 8, &TCalc::Cell, &TCalc::SetCell, {"Row", "Col"})
                                        .ReadOnlyProperty("CellCount", 9, &TCalc::CellCount)
                                        .Method("Item", 10, &TCalc::Item, {"Name"})
                                        .ReadOnlyProperty("Items", 11, &TCalc::Items)
                                        .ReadOnlyProperty("Slot", 12, &TCalc::Slot, {"Row", "Col"})
                                        .ReadOnlyProperty("Nothing", 13, &TCalc::Nothing)
                                        .Method("TypeOf", 14, &TCalc::TypeOf, {"Value"});
    return Class;
}

const TAutoClass& CalcItemsClass()
{
    // Its only member sits at DISPID_VALUE, which makes Item the default member that arguments to
    // Items are forwarded to.
    static const TAutoClass Class =
        TAutoClass("TmlTest.InprocCalcItems").Method("Item", DISPID_VALUE, &TCalcItems::Item, {"Index"});
    return Class;
}

const TAutoClass& CalcSlotClass()
{
    // Value is the default member, so Get("") on a slot reads its cell.
    static const TAutoClass Class = TAutoClass("TmlTest.InprocCalcSlot")
                                        .Property("Value", DISPID_VALUE, &TCalcSlot::Value, &TCalcSlot::SetValue);
    return Class;
}

TCalcItems::TCalcItems() : TAutoObject(CalcItemsClass()) {}

TCalcSlot::TCalcSlot(std::map<std::pair<Integer, Integer>, String>& Cells, Integer Row, Integer Col)
    : TAutoObject(CalcSlotClass()), FCells(Cells), FRow(Row), FCol(Col)
{
}

const TAutoClass& CalcItemClass()
{
    // Dispatch IDs belong to each table, so IDs 1 and 2 can appear here as well as in CalcClass.
    static const TAutoClass Class = TAutoClass("TmlTest.InprocCalcItem")
                                        .ReadOnlyProperty("Name", 1, &TCalcItem::Name)
                                        .Method("Fail", 2, &TCalcItem::Fail);
    return Class;
}

// Each test gets a new calculator in Calc, created by ProgID from the in-process registration.
class ComObjInprocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistryStore::UseMemory();
        // A function-local static runs the registration only once per process, although SetUp runs
        // for every test; later tests still create Calc after each TearDown reset.
        static const bool Registered = [] {
            RegisterInprocServer(TAutoObjectFactory::Of<TCalc>(CalcClass()));
            return true;
        }();
        (void)Registered;
        Calc = CreateOleObject(CalcProgID);
    }
    void TearDown() override { RegistryStore::Reset(); }

    // The message of the error that Call raises, with the class name of the exception.
    template <class E, class F> String ErrorOf(F Call)
    {
        try {
            Call();
        } catch (const E& Error) {
            return Error.Message();
        } catch (const std::exception& Other) {
            return String("unexpected error: ") + Other.what();
        }
        return "no error";
    }

    Variant Calc;
};

// Member names match regardless of case. Arguments are converted to the declared types ("2" and
// 3.0 give 2 + 3 = 5), and results are compared through AsString, so true reads as "True".
TEST_F(ComObjInprocTest, CallsMembersByNameIgnoringCase)
{
    struct TCase {
        const char* Name;
        std::vector<Variant> Args;
        String Expected;
    };
    const TCase Cases[] = {
        {"Echo", {"Gr\xC3\xBC\xC3\x9F" "e"}, "Gr\xC3\xBC\xC3\x9F" "e"},
        {"ECHO", {"x"}, "x"},
        {"add", {2, 40}, "42"},
        {"Add", {"2", 3.0}, "5"},
        {"Negate", {false}, "True"},
        {"Twice", {SmallInt(21)}, "42"},
        {"celLcount", {}, "0"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Invoking with the Method kind also reads a property, as the CellCount case shows.
        EXPECT_EQ(Calc.Invoke(Case.Name, TInvokeKind::Method, Case.Args).AsString(), Case.Expected);
    }
}

// Named arguments match parameter names regardless of case, and EmptyParam or a missing trailing
// position counts as an omitted argument.
TEST_F(ComObjInprocTest, NamedAndMissingArguments)
{
    EXPECT_EQ(Calc.Call("Describe", {1, 2}).AsString(), "1,2");
    EXPECT_EQ(Calc.Call("Describe", {}, {{"second", "b"}}).AsString(), "missing,b");
    EXPECT_EQ(Calc.Call("Describe", {EmptyParam, 2}).AsString(), "missing,2");
    EXPECT_EQ(Calc.Call("Describe").AsString(), "missing,missing");
    EXPECT_EQ(Calc.Call("Add", {1}, {{"B", 2}}).AsString(), "3");

    // Add has two required parameters, so giving one, or three, is a count error.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Add", {1}); }), "Invalid number of parameters");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Add", {1, 2, 3}); }), "Invalid number of parameters");
    // EmptyParam is refused for a required parameter.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Add", {1, EmptyParam}); }), "Parameter not optional");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Add", {1}, {{"C", 2}}); }), "Parameter not found");
    // Naming A when A has already been given by position is reported as a count error.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Add", {1}, {{"A", 2}}); }), "Invalid number of parameters");
}

// Each conversion failure is raised before the member runs, so the caption and the cells are left
// untouched.
TEST_F(ComObjInprocTest, WrongArgumentTypesFailAndChangeNothing)
{
    Calc.Set("Caption", "kept");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Add", {"two", 1}); }), "Type mismatch");
    // 70000 is outside the SmallInt range of Twice's parameter.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Twice", {70000}); }), "Type mismatch");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Set("Caption", Null); }), "Type mismatch");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Set("Cell", {"row", 1}, "x"); }), "Type mismatch");
    EXPECT_EQ(Calc.Get("Caption").AsString(), "kept");
    EXPECT_EQ(Calc.Get("CellCount").AsInteger(), 0);
}

// Call on a property reads it, and a put may give its index by name in any order.
TEST_F(ComObjInprocTest, PropertiesWithAndWithoutIndex)
{
    Calc.Set("caption", "Title");
    EXPECT_EQ(Calc.Get("Caption").AsString(), "Title");
    EXPECT_EQ(Calc.Call("Caption").AsString(), "Title");
    Calc.Set("Cell", {2, 3}, "two-three");
    Calc.Invoke("Cell", TInvokeKind::PropertyPut, {"four-one"}, {{"Col", 1}, {"Row", 4}});
    EXPECT_EQ(Calc.Get("Cell", {2, 3}).AsString(), "two-three");
    EXPECT_EQ(Calc.Get("Cell", {4, 1}).AsString(), "four-one");
    EXPECT_EQ(Calc.Get("CellCount").AsInteger(), 2);
    // A read-only property refuses a put with "Member not found", whereas an unknown name fails
    // earlier, at name lookup, with EOleError.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Set("CellCount", 5); }), "Member not found");
    EXPECT_EQ(ErrorOf<EOleError>([&] { Calc.Get("Colour"); }), "Method 'Colour' not supported by automation object");
}

// Arguments and puts that the member itself does not take are passed on to the default member of
// the object it returns.
TEST_F(ComObjInprocTest, ArgumentsAndPutsReachTheDefaultMemberOfAnObjectResult)
{
    EXPECT_EQ(Calc.Get("Items", {"first"}).Get("Name").AsString(), "first");
    EXPECT_EQ(Calc.Call("ITEMS", {}, {{"index", "second"}}).Get("Name").AsString(), "second");
    EXPECT_EQ(Calc.Get("Items").Call("Item", {"third"}).Get("Name").AsString(), "third");
    Calc.Set("Slot", {2, 3}, "two-three");
    Calc.Invoke("slot", TInvokeKind::PropertyPut, {"four-one"}, {{"Col", 1}, {"Row", 4}});
    EXPECT_EQ(Calc.Get("Cell", {2, 3}).AsString(), "two-three");
    EXPECT_EQ(Calc.Get("Cell", {4, 1}).AsString(), "four-one");
    // Get("") reaches the slot's default member, Value; the same call on Calc, which has no
    // default member, fails in the last check below.
    EXPECT_EQ(Calc.Get("Slot", {4, 1}).Get("").AsString(), "four-one");

    // CellCount takes no index and returns a number rather than an object, so the surplus argument
    // has nowhere to go.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Get("CellCount", {1}); }), "Invalid number of parameters");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Get("Items", {1, 2}); }), "Invalid number of parameters");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Get("Nothing", {1}); }), "Member not found");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Set("Items", "x"); }), "Member not found");
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Get(""); }), "Member not found");
}

// A by-reference argument is read through its reference when the parameter is converted.
TEST_F(ComObjInprocTest, ArgumentsPassedByReferenceAreReadThroughTheReference)
{
    Variant Name = "file.txt";
    Variant Omitted = EmptyParam;
    EXPECT_EQ(Calc.Call("Echo", {Variant::ByRef(Name)}).AsString(), "file.txt");
    EXPECT_EQ(Calc.Call("TypeOf", {Variant::ByRef(Name)}).AsInteger(), varByRef | varVariant);
    Variant Two = 2;
    EXPECT_EQ(Calc.Call("Add", {Variant::ByRef(Two), 3}).AsInteger(), 5);
    // A reference to EmptyParam still counts as an omitted argument.
    EXPECT_EQ(ErrorOf<EOleSysError>([&] { Calc.Call("Echo", {Variant::ByRef(Omitted)}); }), "Parameter not optional");
}

// ObjectCount counts live server objects. The first item is a temporary, released by the end of
// its statement, and Copy shares the second item, so the count falls only after both variants are
// cleared.
TEST_F(ComObjInprocTest, ObjectResultsChainAndAreReleased)
{
    const Integer Before = ComServer().ObjectCount();
    EXPECT_EQ(Calc.Call("Item", {"first"}).Get("Name").AsString(), "first");
    Variant Item = Calc.Call("Item", {"second"});
    Variant Copy = Item;
    EXPECT_EQ(ComServer().ObjectCount(), Before + 1);
    Item = Unassigned;
    EXPECT_EQ(ComServer().ObjectCount(), Before + 1);
    Copy = Unassigned;
    EXPECT_EQ(ComServer().ObjectCount(), Before);
}

TEST_F(ComObjInprocTest, ErrorsCarryMessageAndSource)
{
    try {
        Calc.Exec("Fail", {"Language \"xx\" is not included in dictionary!"});
        FAIL() << "no error";
    } catch (const EOleException& E) {
        EXPECT_EQ(E.Message(), "Language \"xx\" is not included in dictionary!");
        EXPECT_EQ(E.Source(), CalcProgID);
    }
    try {
        Calc.Call("Item", {"x"}).Exec("Fail");
        FAIL() << "no error";
    } catch (const EOleException& E) {
        EXPECT_EQ(E.Message(), "the item fails");
        EXPECT_EQ(E.Source(), "TmlTest.InprocCalcItem");
    }
    EXPECT_EQ(ErrorOf<EOleError>([&] { Calc.Exec("Nope"); }), "Method 'Nope' not supported by automation object");
}

// --- Looking classes up ---

void WriteClassesValue(const String& Key, const String& Value)
{
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(Reg.OpenKey(Key, true));
    Reg.WriteString("", Value);
}

// NoServer maps to a class ID that nothing serves, and InprocElsewhere names an InprocServer32
// that this program does not serve, so both give "Class not registered". An unknown or malformed
// ProgID gives "Invalid class string".
TEST_F(ComObjInprocTest, ProgIDsAreLookedUpInTheRegistry)
{
    const String Other = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    WriteClassesValue("\\TmlTest.NoServer\\CLSID", Other);
    WriteClassesValue("\\TmlTest.InprocElsewhere\\CLSID", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FA}");
    WriteClassesValue("\\CLSID\\{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FA}\\InprocServer32", "elsewhere");
    // A second ProgID that maps to the calculator's class ID; creation goes by the class ID, so it
    // still reaches TCalc.
    WriteClassesValue("\\TmlTest.Inproc\\CLSID", CalcClassID);

    TCLSID ClassID;
    EXPECT_EQ(CLSIDFromProgID("TmlTest.NoServer", ClassID), S_OK);
    EXPECT_EQ(GUIDToString(ClassID), Other);
    EXPECT_EQ(CLSIDFromProgID(CalcProgID, ClassID), S_OK);
    EXPECT_EQ(GUIDToString(ClassID), CalcClassID);
    EXPECT_EQ(CLSIDFromProgID("TmlTest.Unknown", ClassID), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID("Bad\\Name", ClassID), CO_E_CLASSSTRING);
    EXPECT_EQ(ErrorOf<EOleSysError>([] { ProgIDToClassID("TmlTest.Unknown"); }), "Invalid class string");
    EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject("TmlTest.Unknown"); }), "Invalid class string");
    EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject("TmlTest.NoServer"); }), "Class not registered");
    EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject("TmlTest.InprocElsewhere"); }), "Class not registered");
    // A registered ProgID of a class that this program serves in process.
    EXPECT_EQ(CreateOleObject("TmlTest.Inproc").Call("Echo", {"here"}).AsString(), "here");
    EXPECT_EQ(ClassIDToProgID(StringToGUID(CalcClassID)), CalcProgID);
}

// Unregistering matches the ProgID regardless of case. After that the name no longer resolves,
// while the calculator's own registration keeps working.
TEST_F(ComObjInprocTest, AnInprocClassTakenBackIsNoLongerCreated)
{
    static const TAutoClass Class = TAutoClass("TmlTest.TakenBack").Method("Echo", 1, &TCalc::Echo, {"Text"});
    // The factory's creator is never called, because no object of this class is created before it
    // is unregistered.
    RegisterInprocServer(std::make_shared<TAutoObjectFactory>(Class, [] { return nullptr; }));
    TCLSID ClassID;
    EXPECT_EQ(CLSIDFromProgID("TmlTest.TakenBack", ClassID), S_OK);
    UnregisterInprocServer("tmltest.takenback");
    EXPECT_EQ(CLSIDFromProgID("TmlTest.TakenBack", ClassID), CO_E_CLASSSTRING);
    EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject("TmlTest.TakenBack"); }), "Invalid class string");
    EXPECT_EQ(CreateOleObject(CalcProgID).Call("Echo", {"still"}).AsString(), "still");
}

// Parsing accepts lowercase hex and printing gives uppercase. The bad inputs are an empty string,
// a missing brace pair, one digit short, a wrong separator and a non-hex character.
TEST(ComObjGuidTest, TextFormRoundTrips)
{
    const TGUID GUID = StringToGUID("{3b6a2f10-5c1d-4e8b-9a70-1f2e3d4c5b6a}");
    EXPECT_EQ(GUIDToString(GUID), "{3B6A2F10-5C1D-4E8B-9A70-1F2E3D4C5B6A}");
    EXPECT_EQ(StringToGUID(GUIDToString(GUID)), GUID);
    for (const char* Bad : {"", "3B6A2F10-5C1D-4E8B-9A70-1F2E3D4C5B6A", "{3B6A2F10-5C1D-4E8B-9A70-1F2E3D4C5B6}",
                            "{3B6A2F10-5C1D-4E8B-9A70+1F2E3D4C5B6A}", "{3B6A2F10-5C1D-4E8B-9A70-1F2E3D4C5B6G}"}) {
        TGUID Ignored;
        EXPECT_FALSE(TryStringToGUID(Bad, Ignored)) << Bad;
    }
}

TEST(ComObjDeclarationTest, InconsistentTablesAreRefused)
{
    // Builds into a fresh class and returns the EOleError message, or "accepted" if nothing
    // throws.
    auto Declare = [](auto Build) {
        try {
            TAutoClass Class("TmlTest.Bad");
            Build(Class);
        } catch (const EOleError& E) {
            return String(E.Message());
        }
        return String("accepted");
    };
    EXPECT_EQ(Declare([](TAutoClass& C) { C.Method("Echo", 1, &TCalc::Echo, {"Text"}); }), "accepted");
    // The refused tables have a repeated dispatch ID, names equal apart from case, fewer parameter
    // names than parameters, duplicate parameter names, or a name with a space.
    EXPECT_NE(Declare([](TAutoClass& C) { C.Method("Echo", 1, &TCalc::Echo, {"Text"}).Method("Add", 1, &TCalc::Add, {"A", "B"}); }),
              "accepted");
    EXPECT_NE(Declare([](TAutoClass& C) { C.Method("Echo", 1, &TCalc::Echo, {"Text"}).Method("ECHO", 2, &TCalc::Echo, {"Text"}); }),
              "accepted");
    EXPECT_NE(Declare([](TAutoClass& C) { C.Method("Add", 1, &TCalc::Add, {"A"}); }), "accepted");
    EXPECT_NE(Declare([](TAutoClass& C) { C.Method("Add", 1, &TCalc::Add, {"A", "a"}); }), "accepted");
    EXPECT_NE(Declare([](TAutoClass& C) { C.Method("No Name", 1, &TCalc::Echo, {"Text"}); }), "accepted");
    EXPECT_EQ(Declare([](TAutoClass& C) { C.ClassID("{not a guid}"); }), "Invalid class string");
}

// --- Names on the bus ---

bool IsValidBusName(const String& Name)
{
    size_t Start = 0;
    int Elements = 0;
    for (;;) {
        // find returns npos for the last element, and min turns that into the string's length.
        const size_t End = std::min(Name.find('.', Start), Name.size());
        if (End == Start || std::isdigit(static_cast<unsigned char>(Name[Start])))
            return false;
        for (size_t I = Start; I < End; ++I)
            if (!std::isalnum(static_cast<unsigned char>(Name[I])) && Name[I] != '_')
                return false;
        ++Elements;
        if (End == Name.size())
            return Elements >= 2 && Name.size() <= 255;
        Start = End + 1;
    }
}

// Shown by the cases: the bus name is a fixed prefix plus the ProgID; each byte other than a
// letter or digit becomes an underscore and two hex digits ('-' becomes _2D and '_' becomes _5F);
// an empty element becomes "_"; and an element starting with a digit is escaped, so "8" becomes
// "_38".
TEST(ComObjBusNameTest, EveryProgIDHasItsOwnValidName)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"lexdesk.TmlLangLexDesk", "org.tmllang.Automation.lexdesk.TmlLangLexDesk"},
        {"Word.Application.8", "org.tmllang.Automation.Word.Application._38"},
        {"a-b.c_d", "org.tmllang.Automation.a_2Db.c_5Fd"},
        {"x..y", "org.tmllang.Automation.x._.y"},
        {".x.", "org.tmllang.Automation._.x._"},
        {"\xC3\x9C" "ber", "org.tmllang.Automation._C3_9Cber"},
    };
    for (const auto& [ProgID, Expected] : Cases) {
        SCOPED_TRACE(ProgID);
        EXPECT_EQ(AutomationBusName(ProgID), Expected);
        EXPECT_TRUE(IsValidBusName(AutomationBusName(ProgID)));
    }
    EXPECT_EQ(AutomationInterfaceName(CalcClass()), "org.tmllang.Automation.TmlTest.IInprocCalc");
    // 300 characters already exceed the 255-character limit before the prefix is added.
    EXPECT_THROW(AutomationBusName(String(300, 'a')), EOleSysError);
}

TEST(ComObjBusNameTest, ActivationFileQuotesTheProgram)
{
    // The program path is single-quoted, and each quote inside it is written as '\'' to end the
    // quoting, add a literal quote and reopen it; a newline is refused outright.
    EXPECT_EQ(DBusServiceFileText("TmlTest.Calc", "/opt/my tools/it's here/server"),
              "[D-BUS Service]\nName=org.tmllang.Automation.TmlTest.Calc\n"
              "Exec='/opt/my tools/it'\\''s here/server' /AUTOMATION\n");
    EXPECT_THROW(DBusServiceFileText("TmlTest.Calc", "/opt/bad\nname"), EOleRegistrationError);
}

// --- Registration ---

class ComServRegistrationTest : public ::testing::Test {
protected:
    // Saves the command line and XDG_DATA_HOME, then points the data home at a directory named
    // with the process ID, so service files are written there and removed again in TearDown.
    void SetUp() override
    {
        RegistryStore::UseMemory();
        for (Integer I = 0; I <= ParamCount(); ++I)
            SavedCommandLine.push_back(ParamStr(I));
        const char* Saved = std::getenv("XDG_DATA_HOME");
        SavedDataHome = Saved ? std::optional<String>(Saved) : std::nullopt;
        DataHome = std::filesystem::temp_directory_path() / ("comserv-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(DataHome);
        setenv("XDG_DATA_HOME", DataHome.c_str(), 1);
    }
    void TearDown() override
    {
        SetCommandLine(SavedCommandLine);
        if (SavedDataHome)
            setenv("XDG_DATA_HOME", SavedDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(DataHome);
        RegistryStore::Reset();
    }
    static String ClassesValue(const String& Key)
    {
        TRegistry Reg;
        Reg.SetRootKey(HKEY_CLASSES_ROOT);
        // "<missing>" marks a key that does not exist, so it stays distinct from an empty default
        // value.
        return Reg.OpenKeyReadOnly(Key) ? Reg.ReadString("") : "<missing>";
    }

    std::vector<String> SavedCommandLine;
    std::optional<String> SavedDataHome;
    std::filesystem::path DataHome;
};

// A switch needs a leading '-' or '/' and matches regardless of case; a bare word or a longer word
// such as /AutomationX leaves the program standalone.
TEST_F(ComServRegistrationTest, SwitchesChooseTheStartMode)
{
    const std::pair<std::vector<String>, TStartMode> Cases[] = {
        {{}, smStandalone},
        {{"-regserver"}, smRegServer},
        {{"/RegServer"}, smRegServer},
        {{"/UNREGSERVER"}, smUnregServer},
        {{"-Automation"}, smAutomation},
        {{"/embedding"}, smAutomation},
        {{"REGSERVER"}, smStandalone},
        {{"/AutomationX", "file.dic"}, smStandalone},
    };
    for (const auto& [Args, Mode] : Cases) {
        std::vector<String> CommandLine = {"server"};
        CommandLine.insert(CommandLine.end(), Args.begin(), Args.end());
        SetCommandLine(CommandLine);
        EXPECT_EQ(CommandLineStartMode(), Mode) << (Args.empty() ? "" : Args[0]);
    }
}

TEST_F(ComServRegistrationTest, RegServerWritesAndUnregServerRemoves)
{
    TComServer Server;
    Server.RegisterFactory(TAutoObjectFactory::Of<TCalc>(CalcClass()));
    SetCommandLine(std::vector<String>{"server", "/RegServer"});
    // Initialize returns false in the registration modes and does not start serving. It writes the
    // ProgID and class keys, with LocalServer32 set to this program, and a service file under
    // DataHome/dbus-1/services.
    EXPECT_FALSE(Server.Initialize());
    EXPECT_FALSE(Server.Serving());

    const String ClassKey = String("\\CLSID\\") + CalcClassID;
    EXPECT_EQ(ClassesValue(String("\\") + CalcProgID), "In-process calculator");
    EXPECT_EQ(ClassesValue(String("\\") + CalcProgID + "\\CLSID"), CalcClassID);
    EXPECT_EQ(ClassesValue(ClassKey + "\\ProgID"), CalcProgID);
    EXPECT_EQ(ClassesValue(ClassKey + "\\LocalServer32"), ProgramFileName());
    const String ServiceFile = DBusServiceFileName(CalcProgID);
    EXPECT_EQ(ExtractFileDir(ServiceFile), DataHome.string() + "/dbus-1/services");
    EXPECT_EQ(ReadFileBytes(ServiceFile), DBusServiceFileText(CalcProgID, ProgramFileName()));

    // Unregistering removes both registry keys and the service file.
    SetCommandLine(std::vector<String>{"server", "-unregserver"});
    EXPECT_FALSE(Server.Initialize());
    EXPECT_EQ(ClassesValue(String("\\") + CalcProgID), "<missing>");
    EXPECT_EQ(ClassesValue(ClassKey), "<missing>");
    EXPECT_FALSE(FileExists(ServiceFile));
}

} // namespace
