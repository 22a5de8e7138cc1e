// Variants: the variant type with the automation types, and the late-bound calls that a variant
// holding an automation object makes on it.
//
// A Variant holds one of: nothing (Unassigned), Null, a 16- or 32-bit integer, a Boolean, a
// double, a string, an automation object (a counted reference: copies share the object, and the
// last copy released releases it) or an error code (EmptyParam marks an omitted argument).
// Strings are the program's UTF-8 text; a WideString is converted losslessly. A variant may also
// be a reference to another variant (Variant::ByRef), for an argument passed by reference.
//
// Calls by member name, ignoring case:
//
//   Variant Dict = CreateOleObject("lexdesk.TmlLangLexDesk");
//   String Text = Dict.Call("GetTranslation", {"English", "German", Item}).AsString();
//   Dict.Exec("SetVisible", {true});
//   Variant Excel = CreateOleObject("Excel.Application");
//   Excel.Set("Visible", false);                           // property put
//   Variant Sheet = Excel.Get("Workbooks", {1}).Get("Worksheets", {1});
//   Sheet.Set("Cells", {Row, Col}, Text);                  // put with index arguments
//   Book.Exec("SaveAs", {FileName, EmptyParam, EmptyParam, true});
//   Book.Exec("SaveAs", {}, {{"FileName", FileName}});     // named arguments
//   Dict = Unassigned;                                     // releases the object
//
// Conversions follow the platform's rules: Unassigned is 0, "" and false; Null converts to no
// number, Boolean or string (VarToStr gives ""); true is -1 as a number and "True" as a string;
// strings convert to numbers when they hold one and to Booleans when they hold "True", "False" or
// a number. A conversion that is not possible raises EVariantError "Invalid variant type
// conversion".
#pragma once

#include "vcl/SysUtils.h"

#include <initializer_list>
#include <memory>
#include <vector>

VCL_EXCEPTION(EVariantError, Exception);

// Variant type codes, as the platform numbers them.
using TVarType = Word;
inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varDispatch = 0x0009;
inline constexpr TVarType varError = 0x000A;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varVariant = 0x000C;
inline constexpr TVarType varString = 0x0100;
// Added to the type of a reference: a reference to a variant is varByRef | varVariant.
inline constexpr TVarType varByRef = 0x4000;

class Variant;
struct TNamedArg;

enum class TInvokeKind { Method, PropertyGet, PropertyPut };

// An automation object: its members are called by name, ignoring case.
class IDispatch {
public:
    virtual ~IDispatch() = default;
    // Calls the member Name. For PropertyPut the last of Args is the value assigned and the others
    // are index arguments. Named arguments give parameters by their names.
    virtual Variant Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                           const std::vector<TNamedArg>& NamedArgs) = 0;
};
using IDispatchPtr = std::shared_ptr<IDispatch>;

class Variant {
public:
    constexpr Variant() = default;
    Variant(bool Value) : FType(varBoolean), FNumber(Value ? -1 : 0) {}
    Variant(SmallInt Value) : FType(varSmallint), FNumber(Value) {}
    Variant(int Value) : FType(varInteger), FNumber(Value) {}
    Variant(double Value) : FType(varDouble), FDouble(Value) {}
    Variant(const char* Value) : FType(varString), FString(Value ? Value : "") {}
    Variant(String Value) : FType(varString), FString(std::move(Value)) {}
    // Kept as UTF-8, converted losslessly.
    Variant(const WideString& Value);
    // An object reference; a null pointer is the object reference to no object.
    Variant(IDispatchPtr Value) : FType(varDispatch), FDispatch(std::move(Value)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<IDispatch, T>>>
    Variant(std::shared_ptr<T> Value) : Variant(IDispatchPtr(std::move(Value)))
    {
    }

    // Null and error values (EmptyParam is one): Variant(Variant::TSpecial{varError, Code}).
    struct TSpecial {
        TVarType Type;
        Integer Code;
    };
    constexpr explicit Variant(TSpecial Special) : FType(Special.Type), FNumber(Special.Code) {}

    // An argument passed by reference: the callee reads Target through it while the call runs,
    // so Target must outlive the call. Conversions and calls go to Target; VType is
    // varByRef | varVariant. Over the bus the value travels.
    static Variant ByRef(Variant& Target);
    bool IsByRef() const { return FType == (varByRef | varVariant); }
    // The variant referenced, or this one when it is no reference.
    const Variant& Deref() const { return IsByRef() ? *FRef : *this; }

    TVarType VType() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }
    // The code of an error value.
    Integer ErrorCode() const;

    bool AsBoolean() const;
    SmallInt AsSmallInt() const;
    Integer AsInteger() const;
    double AsDouble() const;
    String AsString() const;
    WideString AsWideString() const;
    // The object referenced; null for Unassigned and for the reference to no object.
    IDispatchPtr AsDispatch() const;

    // Late-bound calls. They raise EVariantError "Variant does not reference an automation
    // object" when the variant holds no object, and the object's errors otherwise.
    Variant Call(const String& Name, std::initializer_list<Variant> Args = {},
                 std::initializer_list<TNamedArg> NamedArgs = {}) const;
    // A call whose result is not wanted.
    void Exec(const String& Name, std::initializer_list<Variant> Args = {},
              std::initializer_list<TNamedArg> NamedArgs = {}) const;
    Variant Get(const String& Name, std::initializer_list<Variant> Index = {}) const;
    void Set(const String& Name, const Variant& Value) const;
    void Set(const String& Name, std::initializer_list<Variant> Index, const Variant& Value) const;
    // The general form: argument lists built at run time. (Two overloads rather than a default
    // argument: an empty vector of TNamedArg needs the type complete, and it is declared below.)
    Variant Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args) const;
    Variant Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>& NamedArgs) const;

private:
    [[noreturn]] void ConversionError() const;

    TVarType FType = varEmpty;
    // Integers, Booleans (0 or -1) and error codes.
    Int64 FNumber = 0;
    double FDouble = 0;
    String FString;
    IDispatchPtr FDispatch;
    Variant* FRef = nullptr;
};

using OleVariant = Variant;

// An argument given by the name of its parameter.
struct TNamedArg {
    String Name;
    Variant Value;
};

// DISP_E_PARAMNOTFOUND: the code of the value passed for an omitted optional argument.
inline constexpr Integer VariantParamNotFound = static_cast<Integer>(0x80020004u);

inline const Variant Unassigned;
inline const Variant Null{Variant::TSpecial{varNull, 0}};
inline const Variant EmptyParam{Variant::TSpecial{varError, VariantParamNotFound}};

inline TVarType VarType(const Variant& V) { return V.VType(); }
inline bool VarIsEmpty(const Variant& V) { return V.IsEmpty(); }
inline bool VarIsNull(const Variant& V) { return V.IsNull(); }
// The variant as text; Null gives "".
String VarToStr(const Variant& V);
