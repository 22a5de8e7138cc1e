// ComObj: automation objects, their creation by ProgID, and the declaration of the automation
// classes that a program serves.
//
// Client side: CreateOleObject(ProgID) gives a Variant holding the object; calls go by member
// name (vcl/Variants.h). The ProgID is looked up in the registry (HKEY_CLASSES_ROOT\<ProgID>\CLSID,
// then CLSID\{...}\LocalServer32 or InprocServer32). A local server is another program reached over
// the user's D-Bus session bus: the bus starts it when it does not run (its activation file names
// the program with the switch /AUTOMATION), and joins the running one otherwise. An in-process
// server is a class factory registered in this program with RegisterInprocServer; it is found by
// its ProgID even without registry entries, and its objects are called directly.
//
// Server side: a program declares each class it serves as a table, registers a factory for it
// with the program's automation server (vcl/ComServ.h) and calls ComServer().Initialize():
//
//   class TTmlLangLexDesk : public TAutoObject {
//   public:
//       TTmlLangLexDesk() : TAutoObject(LexDeskClass()) {}
//       bool OpenFile(const String& FileName);
//       String GetTranslation(const String& BaseLang, const String& ActLang, const String& Item);
//       SmallInt IndexOfLang(const String& LangName);
//       void SetVisible(bool Value);
//   };
//
//   const TAutoClass& LexDeskClass()
//   {
//       static const TAutoClass Class = TAutoClass("lexdesk.TmlLangLexDesk")
//           .ClassID("{6A1E3C52-7B0D-4E0B-9C47-3E5C0B1D2A01}")
//           .Description("TmlLangLexDesk Object")
//           .TypeLibrary("{6A1E3C52-7B0D-4E0B-9C47-3E5C0B1D2A00}", "lexdesk Library", 1, 0)
//           .Interface("ITmlLangLexDesk", "{6A1E3C52-7B0D-4E0B-9C47-3E5C0B1D2A02}",
//                      "Dispatch interface for TmlLangLexDesk Object")
//           .Method("OpenFile", 1, &TTmlLangLexDesk::OpenFile, {"FileName"})
//           .Method("GetTranslation", 6, &TTmlLangLexDesk::GetTranslation, {"BaseLang", "ActLang", "Item"})
//           .Method("SetVisible", 11, &TTmlLangLexDesk::SetVisible, {"Value"})
//           .Method("IndexOfLang", 12, &TTmlLangLexDesk::IndexOfLang, {"LangName"});
//       return Class;
//   }
//
//   ComServer().RegisterFactory(TAutoObjectFactory::Of<TTmlLangLexDesk>(LexDeskClass()));
//
// Parameter and result types come from the member function: String, bool, SmallInt, Integer,
// double, Variant (any value; may be omitted) and object references (IDispatchPtr or a
// std::shared_ptr of an automation object class). A property has a getter and a setter whose last
// parameter is the value; the parameters before it are index parameters ("Cells(Row, Col)").
// An error raised in a member reaches the client as EOleException with the error's message and
// the class's ProgID as source. Objects are made by their factory and held by shared pointers.
#pragma once

#include "vcl/Variants.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// --- Result codes ---
using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000Fu);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);
inline constexpr HRESULT RPC_S_SERVER_UNAVAILABLE = static_cast<HRESULT>(0x800706BAu);

// The dispatch identifier of a class's default member.
inline constexpr Integer DISPID_VALUE = 0;

inline bool Succeeded(HRESULT Code) { return Code >= 0; }
inline bool Failed(HRESULT Code) { return Code < 0; }

// --- Errors ---
VCL_EXCEPTION(EOleError, Exception);

// A failed operation with its result code; the message is the code's system text.
class EOleSysError : public EOleError {
public:
    EOleSysError(String Msg, HRESULT Code) : EOleError(std::move(Msg)), FErrorCode(Code) {}
    HRESULT ErrorCode() const { return FErrorCode; }
    const char* ClassName() const override { return "EOleSysError"; }

private:
    HRESULT FErrorCode;
};

// An error raised by the automation object itself: its message, and the ProgID of the object's
// class as source.
class EOleException : public EOleSysError {
public:
    EOleException(String Msg, HRESULT Code, String Source, String HelpFile = "", Integer AHelpContext = 0)
        : EOleSysError(std::move(Msg), Code), FSource(std::move(Source)), FHelpFile(std::move(HelpFile))
    {
        HelpContext = AHelpContext;
    }
    const String& Source() const { return FSource; }
    const String& HelpFile() const { return FHelpFile; }
    const char* ClassName() const override { return "EOleException"; }

private:
    String FSource;
    String FHelpFile;
};

// The system's text for a result code ("Class not registered").
String OleErrorMessage(HRESULT Code);
// Raises EOleSysError for a failure code.
void OleCheck(HRESULT Code);
[[noreturn]] void RaiseOleError(HRESULT Code);

// --- Class identifiers ---
struct TGUID {
    Cardinal D1 = 0;
    Word D2 = 0;
    Word D3 = 0;
    Byte D4[8] = {};
    bool operator==(const TGUID&) const = default;
};
using TCLSID = TGUID;
using TIID = TGUID;

inline constexpr TGUID GUID_NULL{};
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex digits.
String GUIDToString(const TGUID& GUID);
// Reads the text form (either letter case); EOleSysError "Invalid class string" otherwise.
TGUID StringToGUID(const String& Text);
bool TryStringToGUID(const String& Text, TGUID& GUID);
inline bool IsEqualGUID(const TGUID& A, const TGUID& B) { return A == B; }

// --- Client ---
// The class of a registered ProgID: S_OK, or CO_E_CLASSSTRING when the ProgID is not registered.
// A registry read; nothing is started.
HRESULT CLSIDFromProgID(const String& ProgID, TCLSID& ClassID);
// As CLSIDFromProgID, raising EOleSysError "Invalid class string" when not registered.
TCLSID ProgIDToClassID(const String& ProgID);
// The ProgID registered for a class; "" when none.
String ClassIDToProgID(const TCLSID& ClassID);
// Creates an automation object. Raises EOleSysError "Invalid class string" for a ProgID that is
// not registered, "Class not registered" when the class has no server, "Server execution failed"
// when the server could not be started or reached.
Variant CreateOleObject(const String& ClassName);

// --- Server: the declaration of an automation class ---
class TAutoObject;

// The types of parameters and results, each with its D-Bus type.
enum TAutoType {
    atString,    // s
    atBoolean,   // b
    atSmallInt,  // n
    atInteger,   // i
    atDouble,    // d
    atDispatch,  // o
    atVariant,   // v
};

struct TAutoParam {
    String Name;
    TAutoType Type;
};

enum class TAutoMemberKind { Method, PropertyGet, PropertyPut };

struct TAutoMember {
    String Name;
    Integer DispId = 0;
    TAutoMemberKind Kind = TAutoMemberKind::Method;
    // A put's last parameter is the value assigned.
    std::vector<TAutoParam> Params;
    bool HasResult = false;
    TAutoType ResultType = atVariant;
    // Calls the member with one argument per parameter, in order (omitted Variant parameters
    // hold EmptyParam). Arguments are converted before the member runs, so a call with a bad
    // argument changes nothing; EOleSysError for such an argument, EOleException for an error
    // raised by the member.
    std::function<Variant(TAutoObject& Object, const std::vector<Variant>& Args)> Call;
};

class TAutoClass {
public:
    explicit TAutoClass(String ProgID);

    TAutoClass& ClassID(const String& GUIDText);
    TAutoClass& Description(String Text);
    TAutoClass& TypeLibrary(const String& LibIDText, String HelpString, Word MajorVersion = 1,
                            Word MinorVersion = 0);
    // The class's dispatch interface; its name defaults to "I" and the last part of the ProgID.
    TAutoClass& Interface(String Name, const String& IIDText, String HelpString);

    template <class F> TAutoClass& Method(const String& Name, Integer DispId, F Member,
                                         std::vector<String> ParamNames = {});
    // Getter: R (T::*)(Index...) const; setter: void (T::*)(Index..., R).
    template <class G, class S> TAutoClass& Property(const String& Name, Integer DispId, G Getter, S Setter,
                                                    std::vector<String> IndexNames = {});
    template <class G> TAutoClass& ReadOnlyProperty(const String& Name, Integer DispId, G Getter,
                                                   std::vector<String> IndexNames = {});

    const String& ProgID() const { return FProgID; }
    const TCLSID& ClassID() const { return FClassID; }
    const String& Description() const { return FDescription; }
    const TGUID& LibID() const { return FLibID; }
    const String& LibHelpString() const { return FLibHelpString; }
    Word MajorVersion() const { return FMajorVersion; }
    Word MinorVersion() const { return FMinorVersion; }
    const String& InterfaceName() const { return FInterfaceName; }
    const TIID& InterfaceID() const { return FInterfaceID; }
    const String& InterfaceHelpString() const { return FInterfaceHelpString; }
    const std::vector<TAutoMember>& Members() const { return FMembers; }

    // The member a late-bound call of this kind reaches, by name ignoring case: a call or a get
    // finds a method or a property's getter, a put the setter. The empty name reaches the
    // default member, the one whose dispatch identifier is DISPID_VALUE. Null when there is none.
    const TAutoMember* FindMember(const String& Name, TInvokeKind Kind) const;
    // Calls a member by name on an object of this class, placing named arguments by their
    // parameter names. Two calls reach the default member of the object a member gives:
    // arguments given to a get or call of a member that takes none (Workbooks(1) is
    // Workbooks.Item(1) when Item is the default member of the collection), and a put on a
    // property that has only a getter (Sheet.Cells(2, 1) := Text puts the cell's default Value).
    Variant Invoke(TAutoObject& Object, const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>& NamedArgs) const;

private:
    void AddMember(TAutoMember Member);

    String FProgID;
    TCLSID FClassID;
    String FDescription;
    TGUID FLibID;
    String FLibHelpString;
    Word FMajorVersion = 1;
    Word FMinorVersion = 0;
    String FInterfaceName;
    TIID FInterfaceID;
    String FInterfaceHelpString;
    std::vector<TAutoMember> FMembers;
};

// The base of the objects of automation classes. Each object is counted by the program's
// automation server while it lives.
class TAutoObject : public IDispatch, public std::enable_shared_from_this<TAutoObject> {
public:
    explicit TAutoObject(const TAutoClass& Class);
    ~TAutoObject() override;
    TAutoObject(const TAutoObject&) = delete;
    TAutoObject& operator=(const TAutoObject&) = delete;

    const TAutoClass& AutoClass() const { return *FClass; }
    Variant Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>& NamedArgs) override;

private:
    const TAutoClass* FClass;
};

// Makes the objects of one class; one factory serves every object of every client.
class TAutoObjectFactory {
public:
    using TCreateFunc = std::function<std::shared_ptr<TAutoObject>()>;
    TAutoObjectFactory(const TAutoClass& Class, TCreateFunc Create);
    template <class T> static std::shared_ptr<TAutoObjectFactory> Of(const TAutoClass& Class)
    {
        static_assert(std::is_base_of_v<TAutoObject, T>);
        return std::make_shared<TAutoObjectFactory>(Class, [] { return std::make_shared<T>(); });
    }

    const TAutoClass& AutoClass() const { return *FClass; }
    const String& ProgID() const { return FClass->ProgID(); }
    std::shared_ptr<TAutoObject> CreateInstance() const;
    // Writes (or removes) the registration of the class as a local server of Program: the
    // ProgID, class, interface and type-library keys in HKEY_CLASSES_ROOT and the bus activation
    // file. Raises EOleRegistrationError when something cannot be written.
    void UpdateRegistry(bool Register, const String& Program) const;

private:
    const TAutoClass* FClass;
    TCreateFunc FCreate;
};

VCL_EXCEPTION(EOleRegistrationError, EOleError);

// Makes a class creatable inside this program: CreateOleObject of its ProgID (or of a ProgID whose
// registered class is this one) calls the factory, with no other program involved.
void RegisterInprocServer(std::shared_ptr<TAutoObjectFactory> Factory);
// Takes back the class registered under ProgID (ignoring case): creating it in the program ends.
void UnregisterInprocServer(const String& ProgID);

// --- Implementation of the declaration templates ---
namespace AutomationDetail {

// Checks and converts one argument; raises EOleSysError "Type mismatch" or "Parameter not
// optional".
String ArgAsString(const Variant& V);
bool ArgAsBoolean(const Variant& V);
SmallInt ArgAsSmallInt(const Variant& V);
Integer ArgAsInteger(const Variant& V);
double ArgAsDouble(const Variant& V);
IDispatchPtr ArgAsDispatch(const Variant& V);
[[noreturn]] void RaiseTypeMismatch();
// Raises the error a client sees for the exception being handled inside a member of Object.
[[noreturn]] void RaiseMemberError(const TAutoObject& Object);
[[noreturn]] void RaiseWrongObject(const TAutoObject& Object);

// Places positional and named arguments by parameter name (ignoring case); a put's value, the
// last of Args, goes to the last parameter. Positions not given are empty. Raises EOleSysError
// "Invalid number of parameters" or "Parameter not found".
std::vector<std::optional<Variant>> PlaceArguments(const std::vector<String>& ParamNames, TInvokeKind Kind,
                                                   const std::vector<Variant>& Args,
                                                   const std::vector<TNamedArg>& NamedArgs);

template <class T> struct TAutoValue;
template <> struct TAutoValue<String> {
    static constexpr TAutoType Type = atString;
    static String From(const Variant& V) { return ArgAsString(V); }
    static Variant To(String Value) { return Variant(std::move(Value)); }
};
template <> struct TAutoValue<bool> {
    static constexpr TAutoType Type = atBoolean;
    static bool From(const Variant& V) { return ArgAsBoolean(V); }
    static Variant To(bool Value) { return Variant(Value); }
};
template <> struct TAutoValue<SmallInt> {
    static constexpr TAutoType Type = atSmallInt;
    static SmallInt From(const Variant& V) { return ArgAsSmallInt(V); }
    static Variant To(SmallInt Value) { return Variant(Value); }
};
template <> struct TAutoValue<Integer> {
    static constexpr TAutoType Type = atInteger;
    static Integer From(const Variant& V) { return ArgAsInteger(V); }
    static Variant To(Integer Value) { return Variant(Value); }
};
template <> struct TAutoValue<double> {
    static constexpr TAutoType Type = atDouble;
    static double From(const Variant& V) { return ArgAsDouble(V); }
    static Variant To(double Value) { return Variant(Value); }
};
template <> struct TAutoValue<Variant> {
    static constexpr TAutoType Type = atVariant;
    static Variant From(const Variant& V) { return V; }
    static Variant To(Variant Value) { return Value; }
};
template <class T> struct TAutoValue<std::shared_ptr<T>> {
    static_assert(std::is_base_of_v<IDispatch, T>, "an object parameter is a pointer to an automation object");
    static constexpr TAutoType Type = atDispatch;
    static std::shared_ptr<T> From(const Variant& V)
    {
        IDispatchPtr Object = ArgAsDispatch(V);
        if constexpr (std::is_same_v<T, IDispatch>) {
            return Object;
        } else {
            auto Typed = std::dynamic_pointer_cast<T>(Object);
            if (Object && !Typed)
                RaiseTypeMismatch();
            return Typed;
        }
    }
    static Variant To(std::shared_ptr<T> Value) { return Variant(IDispatchPtr(std::move(Value))); }
};

template <class F> struct TMemberTraits;
template <class C, class R, class... A> struct TMemberTraits<R (C::*)(A...)> {
    using Object = C;
    using Result = std::decay_t<R>;
    using Args = std::tuple<std::decay_t<A>...>;
    static constexpr std::size_t Arity = sizeof...(A);
};
template <class C, class R, class... A> struct TMemberTraits<R (C::*)(A...) const> : TMemberTraits<R (C::*)(A...)> {
};

template <class F, std::size_t... I>
Variant CallMember(F Member, TAutoObject& Object, const std::vector<Variant>& Args, std::index_sequence<I...>)
{
    using Traits = TMemberTraits<F>;
    using Target = typename Traits::Object;
    auto* Self = dynamic_cast<Target*>(&Object);
    if (!Self)
        RaiseWrongObject(Object);
    // Braced initialisation converts the arguments in order, all before the member runs.
    typename Traits::Args Converted{TAutoValue<std::tuple_element_t<I, typename Traits::Args>>::From(Args[I])...};
    try {
        if constexpr (std::is_void_v<typename Traits::Result>) {
            (Self->*Member)(std::move(std::get<I>(Converted))...);
            return Variant();
        } else {
            return TAutoValue<typename Traits::Result>::To((Self->*Member)(std::move(std::get<I>(Converted))...));
        }
    } catch (...) {
        RaiseMemberError(Object);
    }
}

template <class F, std::size_t... I>
std::vector<TAutoParam> MemberParams(const std::vector<String>& Names, std::index_sequence<I...>)
{
    using Traits = TMemberTraits<F>;
    return {TAutoParam{Names[I], TAutoValue<std::tuple_element_t<I, typename Traits::Args>>::Type}...};
}

void CheckParamNames(const String& Member, std::size_t Arity, const std::vector<String>& Names);

template <class F>
TAutoMember MakeMember(const String& Name, Integer DispId, TAutoMemberKind Kind, F Member,
                       const std::vector<String>& ParamNames)
{
    using Traits = TMemberTraits<F>;
    static_assert(std::is_base_of_v<TAutoObject, typename Traits::Object>,
                  "members belong to a class derived from TAutoObject");
    CheckParamNames(Name, Traits::Arity, ParamNames);
    TAutoMember Result;
    Result.Name = Name;
    Result.DispId = DispId;
    Result.Kind = Kind;
    Result.Params = MemberParams<F>(ParamNames, std::make_index_sequence<Traits::Arity>{});
    if constexpr (!std::is_void_v<typename Traits::Result>) {
        Result.HasResult = true;
        Result.ResultType = TAutoValue<typename Traits::Result>::Type;
    }
    Result.Call = [Member](TAutoObject& Object, const std::vector<Variant>& Args) {
        return CallMember(Member, Object, Args, std::make_index_sequence<Traits::Arity>{});
    };
    return Result;
}

} // namespace AutomationDetail

template <class F>
TAutoClass& TAutoClass::Method(const String& Name, Integer DispId, F Member, std::vector<String> ParamNames)
{
    AddMember(AutomationDetail::MakeMember(Name, DispId, TAutoMemberKind::Method, Member, ParamNames));
    return *this;
}

template <class G, class S>
TAutoClass& TAutoClass::Property(const String& Name, Integer DispId, G Getter, S Setter, std::vector<String> IndexNames)
{
    using GetTraits = AutomationDetail::TMemberTraits<G>;
    using SetTraits = AutomationDetail::TMemberTraits<S>;
    static_assert(SetTraits::Arity == GetTraits::Arity + 1, "a setter takes the getter's index parameters and the value");
    static_assert(std::is_void_v<typename SetTraits::Result>, "a setter returns nothing");
    ReadOnlyProperty(Name, DispId, Getter, IndexNames);
    IndexNames.push_back("Value");
    AddMember(AutomationDetail::MakeMember(Name, DispId, TAutoMemberKind::PropertyPut, Setter, IndexNames));
    return *this;
}

template <class G>
TAutoClass& TAutoClass::ReadOnlyProperty(const String& Name, Integer DispId, G Getter, std::vector<String> IndexNames)
{
    static_assert(!std::is_void_v<typename AutomationDetail::TMemberTraits<G>::Result>, "a getter returns the value");
    AddMember(AutomationDetail::MakeMember(Name, DispId, TAutoMemberKind::PropertyGet, Getter, IndexNames));
    return *this;
}
