// Run-time type information: type descriptions, published properties, published methods and
// fields, event (method pointer) types, and the class registry.
//
// A class publishes its properties in its DeclareProperties function, one call per property in
// published order; the list of a class is its ancestors' published properties followed by its own
// (a property published again keeps its ancestor's place). Streaming, the property functions below
// and the design-time inspector all read that one table.
//
//   void TmlLang::DeclareProperties(TClassInfo& c)
//   {
//       c.Property("Captions", &TmlLang::FCaptions, &TmlLang::SetCaptions);
//       c.Property("NumOfLanguages", &TmlLang::FNumOfLanguages, &TmlLang::SetNumLang).Default(1);
//       c.Property("OnChangeLanguage", &TmlLang::OnChangeLanguage, &TmlLang::OnChangeLanguage);
//   }
//
// A getter is a data member or a const member function; a setter is a data member, a member
// function taking the value, or nullptr for a read-only property. The value type decides the
// property's type kind. `Declare` records a property without publishing it, so that a descendant
// can publish a subset of what its ancestor declares (`Publish("Caption")`).
#pragma once

#include "vcl/System.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

class TCollection;

enum TTypeKind {
    tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
    tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray
};
using TTypeKinds = Set<TTypeKind>;

inline constexpr TTypeKinds tkAny = TTypeKinds::FromMask((std::uint64_t(1) << (tkDynArray + 1)) - 1);
// Every kind but the one that marks a missing type and the method kind: the kinds of the
// property lists that the localization engine builds.
inline constexpr TTypeKinds tkProperties = tkAny - TTypeKinds{tkUnknown, tkMethod};
inline constexpr TTypeKinds tkStrings = TTypeKinds{tkString, tkLString, tkWString};
inline constexpr TTypeKinds tkOrdinal = TTypeKinds{tkInteger, tkChar, tkEnumeration, tkSet, tkWChar, tkInt64};

struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    String Name;
    // Enumerations: the names of the values 0..n-1.
    std::vector<String> EnumNames;
    // Sets: the element type.
    const TTypeInfo* CompType = nullptr;
    // Classes: the class.
    TClass ClassType = nullptr;
    // Methods: the handler signature, void(Args...).
    const std::type_info* Signature = nullptr;
};
using PTypeInfo = const TTypeInfo*;

// The identity of a method: which member function (or which assigned function object). Two
// method pointers are equal when they have the same identity and the same data object.
struct TMethodKey {
    std::array<unsigned char, 2 * sizeof(void*)> Bytes{};
    const std::type_info* Type = nullptr;
    bool operator==(const TMethodKey& O) const { return Type == O.Type && Bytes == O.Bytes; }
    bool IsNull() const { return Type == nullptr; }

    template <class M> static TMethodKey Of(M Member)
    {
        static_assert(sizeof(M) <= sizeof(Bytes));
        TMethodKey K;
        std::memcpy(K.Bytes.data(), &Member, sizeof(M));
        K.Type = &typeid(M);
        return K;
    }
    // A key of its own for a function object assigned from code.
    static TMethodKey Unique();
};

// A method pointer as the property system sees it: the object and the identity of the method.
struct TMethod {
    TObject* Data = nullptr;
    TMethodKey Code;
    bool Assigned() const { return !Code.IsNull(); }
    bool operator==(const TMethod&) const = default;
};

// A published method: a handler that a form definition binds by name.
struct TMethodEntry {
    String Name;
    TMethodKey Key;
    // std::function<std::function<void(Args...)>(TObject*)>: binds the method to an object.
    std::any Binder;
};

// A method pointer type: a handler with the given arguments, bound to an object's member function
// or holding a function object. Declare named types with VCL_EVENT.
template <class... A> class TEvent {
public:
    using Signature = void(A...);
    using Function = std::function<void(A...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <class C, class B> TEvent(C* Obj, void (B::*Member)(A...))
        : FData(Obj), FCode(TMethodKey::Of(Member)),
          FFunction([Obj, Member](A... Args) { (Obj->*Member)(std::forward<A>(Args)...); })
    {
    }
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> &&
                                                !std::is_base_of_v<TEvent, std::decay_t<F>> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    TEvent(F&& Fn) : FCode(TMethodKey::Unique()), FFunction(std::forward<F>(Fn))
    {
    }

    explicit operator bool() const { return static_cast<bool>(FFunction); }
    void operator()(A... Args) const
    {
        if (FFunction)
            FFunction(std::forward<A>(Args)...);
    }
    bool operator==(const TEvent& O) const { return FData == O.FData && FCode == O.FCode; }

    TObject* Data() const { return FData; }
    TMethod AsMethod() const { return TMethod{FData, FCode}; }

    // Binds a published method to an object; false when the method's signature differs. A method
    // without code (one a form designer declared, Binder empty) binds to any event type and does
    // nothing when fired.
    bool Bind(TObject* Obj, const TMethodEntry& Entry)
    {
        if (!Entry.Binder.has_value()) {
            FData = Obj;
            FCode = Entry.Key;
            FFunction = nullptr;
            return true;
        }
        auto* Binder = std::any_cast<std::function<Function(TObject*)>>(&Entry.Binder);
        if (!Binder)
            return false;
        FData = Obj;
        FCode = Entry.Key;
        FFunction = (*Binder)(Obj);
        return true;
    }

private:
    TObject* FData = nullptr;
    TMethodKey FCode;
    Function FFunction;
};

// Declares a named method pointer type: VCL_EVENT(TNotifyEvent, TObject*).
#define VCL_EVENT(Name, ...)                                                      \
    struct Name : TEvent<__VA_ARGS__> {                                           \
        using TEvent<__VA_ARGS__>::TEvent;                                        \
        Name() = default;                                                         \
        Name(const TEvent<__VA_ARGS__>& E) : TEvent<__VA_ARGS__>(E) {}            \
        static const char* TypeName() { return #Name; }                           \
    }

class TPropInfo;
using PPropInfo = const TPropInfo*;
using TPropList = std::vector<PPropInfo>;

// One published (or declared) property: its name, type, accessors, default and stored rule.
class TPropInfo {
public:
    String Name;
    PTypeInfo PropType = nullptr;
    // Ordinal default; a value equal to it is not written to a form definition.
    bool HasDefault = false;
    Int64 DefaultValue = 0;

    TTypeKind Kind() const { return PropType->Kind; }
    bool IsWritable() const { return Writable; }
    bool IsStored(const TObject* Obj) const { return !StoredFn || StoredFn(Obj); }

    TPropInfo& Default(Int64 Value)
    {
        HasDefault = true;
        DefaultValue = Value;
        return *this;
    }
    TPropInfo& NoDefault()
    {
        HasDefault = false;
        return *this;
    }
    // Gives the property a named type of the same kind (an Integer property typed "TColor").
    TPropInfo& Type(PTypeInfo Value)
    {
        PropType = Value;
        return *this;
    }
    TPropInfo& Stored(bool Value)
    {
        StoredFn = [Value](const TObject*) { return Value; };
        return *this;
    }
    template <class C> TPropInfo& Stored(bool (C::*Pred)() const)
    {
        StoredFn = [Pred](const TObject* Obj) { return (static_cast<const C*>(Obj)->*Pred)(); };
        return *this;
    }

    // Accessors by kind group; the ones that do not fit the kind are empty.
    std::function<Int64(const TObject*)> GetOrd;
    std::function<void(TObject*, Int64)> SetOrd;
    std::function<String(const TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, const TMethod&)> SetMethod;
    // Variants and other kinds that a later unit adds: a value as std::any.
    std::function<std::any(const TObject*)> GetAny;
    std::function<void(TObject*, const std::any&)> SetAny;

    bool Writable = false;
    std::function<bool(const TObject*)> StoredFn;
};

// Type information of a C++ type. Enumerations and sets declared with VCL_ENUM / VCL_SET,
// TObject descendants (as pointers), method pointer types, and the basic types have it.
template <class T> PTypeInfo TypeInfo();

namespace typinfo_detail {
PTypeInfo MakeEnumType(const char* Name, const char* CommaSeparatedValues);
PTypeInfo MakeSetType(const char* Name, PTypeInfo CompType);
PTypeInfo MakeClassType(TClass Class);
PTypeInfo MakeMethodType(const char* Name, const std::type_info& Signature);
PTypeInfo BasicType(TTypeKind Kind, const char* Name);
PTypeInfo BooleanType();
[[noreturn]] void RaiseInvalidCast();
[[noreturn]] void RaiseMethodMismatch(const String& Name);

template <class T, class = void> struct IsEvent : std::false_type {};
template <class T> struct IsEvent<T, std::void_t<typename T::Signature, decltype(T::TypeName())>> : std::true_type {};
} // namespace typinfo_detail

// Declares an enumeration with type information: VCL_ENUM(TAlign, alNone, alTop, alBottom).
// The values are numbered from 0 as written.
#define VCL_ENUM(Name, ...)                                                       \
    enum Name { __VA_ARGS__ };                                                    \
    inline PTypeInfo TypeInfoOf(Name*)                                            \
    {                                                                             \
        static PTypeInfo Info = typinfo_detail::MakeEnumType(#Name, #__VA_ARGS__); \
        return Info;                                                              \
    }

// Declares a set type over an enumeration declared with VCL_ENUM: VCL_SET(TAnchors, TAnchorKind).
#define VCL_SET(Name, Enum)                                                       \
    using Name = Set<Enum>;                                                       \
    inline const char* SetTypeName(Enum*) { return #Name; }

template <class E> PTypeInfo TypeInfoOf(Set<E>*)
{
    static PTypeInfo Info = typinfo_detail::MakeSetType(SetTypeName(static_cast<E*>(nullptr)), TypeInfo<E>());
    return Info;
}

template <class T> PTypeInfo TypeInfo()
{
    using namespace typinfo_detail;
    if constexpr (std::is_same_v<T, bool>)
        return BooleanType();
    else if constexpr (std::is_same_v<T, char>)
        return BasicType(tkChar, "Char");
    else if constexpr (std::is_same_v<T, char16_t>)
        return BasicType(tkWChar, "WideChar");
    else if constexpr (std::is_same_v<T, Int64>)
        return BasicType(tkInt64, "Int64");
    else if constexpr (std::is_same_v<T, Byte>)
        return BasicType(tkInteger, "Byte");
    else if constexpr (std::is_same_v<T, Word>)
        return BasicType(tkInteger, "Word");
    else if constexpr (std::is_same_v<T, Cardinal>)
        return BasicType(tkInteger, "Cardinal");
    else if constexpr (std::is_integral_v<T>)
        return BasicType(tkInteger, "Integer");
    else if constexpr (std::is_floating_point_v<T>)
        return BasicType(tkFloat, std::is_same_v<T, float> ? "Single" : "Double");
    else if constexpr (std::is_same_v<T, String>)
        return BasicType(tkLString, "string");
    else if constexpr (std::is_same_v<T, WideString>)
        return BasicType(tkWString, "WideString");
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_pointer_t<T>>) {
        static PTypeInfo Info = MakeClassType(std::remove_pointer_t<T>::StaticClass());
        return Info;
    } else if constexpr (IsEvent<T>::value) {
        static PTypeInfo Info = MakeMethodType(T::TypeName(), typeid(typename T::Signature));
        return Info;
    } else
        return TypeInfoOf(static_cast<T*>(nullptr));
}

// A published component field of a form or data module: set by the form reader when it creates
// the component of that name, cleared when that component goes away.
struct TFieldEntry {
    String Name;
    TClass FieldClass = nullptr;
    std::function<void(TObject* Self, TComponent* Value)> Set;
};

// The class information of a TObject descendant: name, parent, factory (the virtual
// constructor), published properties, methods and fields.
class TClassInfo {
public:
    TClassInfo(String Name, TClass Parent) : FName(std::move(Name)), FParent(Parent) {}
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const String& Name() const { return FName; }
    TClass Parent() const { return FParent; }
    bool InheritsFrom(TClass Ancestor) const;
    // Whether instances can be created by class: false for abstract classes.
    bool CanCreate() const { return FFactory != nullptr; }
    // Creates an instance through the most derived constructor. The argument is the owner for
    // components and the collection for collection items.
    TObject* Create(TObject* Arg = nullptr) const;

    // --- Declaration (inside DeclareProperties) ---
    template <class G, class S> TPropInfo& Property(const char* Name, G Getter, S Setter)
    {
        return AddProperty(MakeProperty(Name, Getter, Setter), true);
    }
    template <class G, class S> TPropInfo& Declare(const char* Name, G Getter, S Setter)
    {
        return AddProperty(MakeProperty(Name, Getter, Setter), false);
    }
    // Publishes a property that this class or an ancestor declared.
    TPropInfo& Publish(const char* Name);
    template <class C, class... A> void Method(const char* Name, void (C::*Member)(A...))
    {
        using Function = std::function<void(A...)>;
        TMethodEntry E;
        E.Name = Name;
        E.Key = TMethodKey::Of(Member);
        E.Binder = std::function<Function(TObject*)>([Member](TObject* Obj) -> Function {
            C* Self = static_cast<C*>(Obj);
            return [Self, Member](A... Args) { (Self->*Member)(std::forward<A>(Args)...); };
        });
        FMethods.push_back(std::move(E));
    }
    template <class C, class T> void Field(const char* Name, T* C::*Member)
    {
        TFieldEntry F;
        F.Name = Name;
        F.FieldClass = T::StaticClass();
        F.Set = [Member](TObject* Self, TComponent* Value) {
            static_cast<C*>(Self)->*Member = Value ? dynamic_cast<T*>(Value) : nullptr;
        };
        FFields.push_back(std::move(F));
    }

    // A published method added at run time, to a class that a designer declares while it runs (a
    // developer's form class); a name the class has already keeps its method.
    void AddMethod(TMethodEntry Entry);

    // --- Queries ---
    // Published properties, ancestors' first, in published order.
    const TPropList& Properties() const;
    // A property this class or an ancestor declared or published, ignoring case.
    PPropInfo FindDeclared(const String& Name) const;
    const TMethodEntry* FindMethod(const String& Name) const;
    const TMethodEntry* FindMethod(const TMethodKey& Key) const;
    const TFieldEntry* FindField(const String& Name) const;

    // Used by VCL_IMPLEMENT_CLASS: Make creates the information, Declare fills in the class's
    // published properties, methods and fields.
    template <class T> static TClassInfo* Make(const char* Name, TClass Parent);
    template <class T> static void Declare(TClassInfo& Info) { T::DeclareProperties(Info); }

private:
    template <class G, class S> std::shared_ptr<TPropInfo> MakeProperty(const char* Name, G Getter, S Setter);
    TPropInfo& AddProperty(std::shared_ptr<TPropInfo> Prop, bool Published);

    String FName;
    TClass FParent;
    TObject* (*FFactory)(TObject*) = nullptr;
    std::vector<std::shared_ptr<TPropInfo>> FDeclared;
    std::vector<std::shared_ptr<TPropInfo>> FPublished;
    std::vector<TMethodEntry> FMethods;
    std::vector<TFieldEntry> FFields;
    mutable std::unique_ptr<TPropList> FAllPublished;
};

// --- The class registry ---
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
// The registered class of that name (ignoring case), or nullptr.
TClass GetClass(const String& Name);
// As GetClass, but raises EClassNotFound "Class %s not found".
TClass FindClass(const String& Name);

// Defines the class information declared by VCL_CLASS and registers the class by name.
#define VCL_IMPLEMENT_CLASS(Self)                                                 \
    TClass Self::StaticClass()                                                    \
    {                                                                             \
        /* The class information exists before its properties are declared, so a   \
           property typed as this class or a descendant finds it. */              \
        static TClassInfo* Info = nullptr;                                        \
        if (!Info) {                                                              \
            Info = TClassInfo::Make<Self>(#Self, Self::inherited::StaticClass()); \
            TClassInfo::Declare<Self>(*Info);                                     \
        }                                                                         \
        return Info;                                                              \
    }                                                                             \
    static const TClass Self##_ClassRegistered = (RegisterClass(Self::StaticClass()), Self::StaticClass())

// --- Identifiers of integer types ---
// Integer types whose values have names in form definitions ("clBtnFace" for a TColor): the form
// writer writes the name where there is one and the reader accepts names, per type name.
using TIdentToInt = bool (*)(const String& Ident, Integer& Value);
using TIntToIdent = bool (*)(Integer Value, String& Ident);
void RegisterIntegerIdents(const String& TypeName, TIdentToInt IdentToInt, TIntToIdent IntToIdent);
// The converters registered for the type's name, or nullptr.
TIdentToInt FindIdentToInt(PTypeInfo TypeInfo);
TIntToIdent FindIntToIdent(PTypeInfo TypeInfo);

// --- Property access (the run-time library's TypInfo functions) ---
TPropList GetPropList(TClass AClass, TTypeKinds Kinds = tkAny);
TPropList GetPropList(const TObject* Instance, TTypeKinds Kinds = tkAny);
PPropInfo GetPropInfo(TClass AClass, const String& PropName, TTypeKinds Kinds = tkAny);
PPropInfo GetPropInfo(const TObject* Instance, const String& PropName, TTypeKinds Kinds = tkAny);
bool IsPublishedProp(const TObject* Instance, const String& PropName);
bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind Kind);
TTypeKind PropType(const TObject* Instance, const String& PropName);
bool IsStoredProp(const TObject* Instance, PPropInfo Prop);

String GetStrProp(const TObject* Instance, PPropInfo Prop);
String GetStrProp(const TObject* Instance, const String& PropName);
void SetStrProp(TObject* Instance, PPropInfo Prop, const String& Value);
void SetStrProp(TObject* Instance, const String& PropName, const String& Value);
Int64 GetOrdProp(const TObject* Instance, PPropInfo Prop);
Int64 GetOrdProp(const TObject* Instance, const String& PropName);
void SetOrdProp(TObject* Instance, PPropInfo Prop, Int64 Value);
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value);
double GetFloatProp(const TObject* Instance, PPropInfo Prop);
void SetFloatProp(TObject* Instance, PPropInfo Prop, double Value);
TObject* GetObjectProp(const TObject* Instance, PPropInfo Prop, TClass MinClass = nullptr);
TObject* GetObjectProp(const TObject* Instance, const String& PropName, TClass MinClass = nullptr);
void SetObjectProp(TObject* Instance, PPropInfo Prop, TObject* Value);
TMethod GetMethodProp(const TObject* Instance, PPropInfo Prop);
void SetMethodProp(TObject* Instance, PPropInfo Prop, const TMethod& Value);
String GetEnumProp(const TObject* Instance, PPropInfo Prop);
void SetEnumProp(TObject* Instance, PPropInfo Prop, const String& Value);
// A set property as "a,b" (or "[a,b]" with brackets).
String GetSetProp(const TObject* Instance, PPropInfo Prop, bool Brackets = false);
void SetSetProp(TObject* Instance, PPropInfo Prop, const String& Value);

// The name of enumeration value Value, or "" when out of range; Boolean gives "False"/"True".
String GetEnumName(PTypeInfo TypeInfo, Integer Value);
// The value of an enumeration name, ignoring case; -1 when the type has no such name.
Integer GetEnumValue(PTypeInfo TypeInfo, const String& Name);
String SetToString(PTypeInfo SetType, std::uint64_t Mask, bool Brackets = false);
std::uint64_t StringToSet(PTypeInfo SetType, const String& Value);

// --- Template definitions ---

namespace typinfo_detail {
template <class G> struct Getter;
template <class C, class T> struct Getter<T C::*> {
    using Class = C;
    using Value = T;
    static const T& Get(const C* Obj, T C::*M) { return Obj->*M; }
};
template <class C, class R> struct Getter<R (C::*)() const> {
    using Class = C;
    using Value = std::decay_t<R>;
    static Value Get(const C* Obj, R (C::*M)() const) { return (Obj->*M)(); }
};

template <class S, class T> struct Setter;
template <class T> struct Setter<std::nullptr_t, T> {
    static constexpr bool Writable = false;
};
template <class C, class T> struct Setter<T C::*, T> {
    static constexpr bool Writable = true;
    static void Set(TObject* Obj, T C::*M, T V) { static_cast<C*>(Obj)->*M = std::move(V); }
};
template <class C, class P, class T> struct Setter<void (C::*)(P), T> {
    static constexpr bool Writable = true;
    static void Set(TObject* Obj, void (C::*M)(P), T V) { (static_cast<C*>(Obj)->*M)(std::move(V)); }
};
} // namespace typinfo_detail

template <class G, class S>
std::shared_ptr<TPropInfo> TClassInfo::MakeProperty(const char* Name, G GetterMember, S SetterMember)
{
    using namespace typinfo_detail;
    using Get = Getter<G>;
    using C = typename Get::Class;
    using T = typename Get::Value;
    using Put = Setter<S, T>;

    auto P = std::make_shared<TPropInfo>();
    P->Name = Name;
    P->PropType = TypeInfo<T>();
    P->Writable = Put::Writable;

    auto Read = [GetterMember](const TObject* Obj) -> T { return Get::Get(static_cast<const C*>(Obj), GetterMember); };
    auto Write = [SetterMember](TObject* Obj, T Value) {
        if constexpr (Put::Writable)
            Put::Set(Obj, SetterMember, std::move(Value));
        else
            (void)SetterMember;
    };

    if constexpr (std::is_same_v<T, String>) {
        P->GetStr = Read;
        P->SetStr = [Write](TObject* Obj, const String& V) { Write(Obj, V); };
    } else if constexpr (std::is_same_v<T, bool>) {
        P->GetOrd = [Read](const TObject* Obj) -> Int64 { return Read(Obj) ? 1 : 0; };
        P->SetOrd = [Write](TObject* Obj, Int64 V) { Write(Obj, V != 0); };
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        P->GetOrd = [Read](const TObject* Obj) -> Int64 { return static_cast<Int64>(Read(Obj)); };
        P->SetOrd = [Write](TObject* Obj, Int64 V) { Write(Obj, static_cast<T>(V)); };
    } else if constexpr (std::is_floating_point_v<T>) {
        P->GetFloat = [Read](const TObject* Obj) -> double { return static_cast<double>(Read(Obj)); };
        P->SetFloat = [Write](TObject* Obj, double V) { Write(Obj, static_cast<T>(V)); };
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_pointer_t<T>>) {
        P->GetObj = [Read](const TObject* Obj) -> TObject* { return Read(Obj); };
        P->SetObj = [Write](TObject* Obj, TObject* V) {
            T Typed = nullptr;
            if (V) {
                Typed = dynamic_cast<T>(V);
                if (!Typed)
                    RaiseInvalidCast();
            }
            Write(Obj, Typed);
        };
    } else if constexpr (IsEvent<T>::value) {
        P->GetMethod = [Read](const TObject* Obj) -> TMethod { return Read(Obj).AsMethod(); };
        P->SetMethod = [Write, Name = String(Name)](TObject* Obj, const TMethod& M) {
            T Event;
            if (M.Assigned()) {
                const TMethodEntry* Entry = M.Data ? M.Data->ClassType()->FindMethod(M.Code) : nullptr;
                if (!Entry || !Event.Bind(M.Data, *Entry))
                    RaiseMethodMismatch(Name);
            }
            Write(Obj, Event);
        };
    } else if constexpr (requires(T V) { V.Mask(); T::FromMask(0); }) {
        P->GetOrd = [Read](const TObject* Obj) -> Int64 { return static_cast<Int64>(Read(Obj).Mask()); };
        P->SetOrd = [Write](TObject* Obj, Int64 V) { Write(Obj, T::FromMask(static_cast<std::uint64_t>(V))); };
    } else {
        P->GetAny = [Read](const TObject* Obj) -> std::any { return Read(Obj); };
        P->SetAny = [Write](TObject* Obj, const std::any& V) {
            const T* Typed = std::any_cast<T>(&V);
            if (!Typed)
                RaiseInvalidCast();
            Write(Obj, *Typed);
        };
    }
    return P;
}

namespace typinfo_detail {
template <class T, class Arg> TObject* ConstructWith(TObject* A)
{
    T* Obj = new T(A ? dynamic_cast<Arg>(A) : nullptr);
    Obj->AfterConstruction();
    return Obj;
}
template <class T> TObject* ConstructDefault(TObject*)
{
    T* Obj = new T();
    Obj->AfterConstruction();
    return Obj;
}
} // namespace typinfo_detail

template <class T> TClassInfo* TClassInfo::Make(const char* Name, TClass Parent)
{
    auto* Info = new TClassInfo(Name, Parent);
    if constexpr (!std::is_abstract_v<T>) {
        if constexpr (std::is_constructible_v<T, TComponent*>)
            Info->FFactory = &typinfo_detail::ConstructWith<T, TComponent*>;
        else if constexpr (std::is_constructible_v<T, TCollection*>)
            Info->FFactory = &typinfo_detail::ConstructWith<T, TCollection*>;
        else if constexpr (std::is_default_constructible_v<T>)
            Info->FFactory = &typinfo_detail::ConstructDefault<T>;
    }
    return Info;
}
