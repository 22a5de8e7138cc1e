/*
 * Run-time type information. TObject's class queries are answered by its TClassInfo. Type
 * descriptions are created on the heap and kept for the program's lifetime. Each TClassInfo keeps
 * its declared properties, published properties, methods and fields, and lookups walk the parent
 * chain. Properties() merges the ancestors' published lists once and caches the result. Classes
 * are registered by upper-cased name. The property access functions dispatch through the getter
 * and setter functions held by TPropInfo, raising EPropertyError for missing, read-only or wrongly
 * typed properties. Enumerations and sets convert to and from text, and a registry maps type names
 * to identifier converters.
 */
#include "vcl/TypInfo.h"

#include "vcl/SysUtils.h"

#include <atomic>
#include <map>

// --- TObject ---

TClass TObject::StaticClass()
{
    // The class information is created on first use. Its null parent ends every walk up the parent
    // chain.
    static TClass Info = TClassInfo::Make<TObject>("TObject", nullptr);
    return Info; // TObject publishes nothing
}

String TObject::ClassName() const
{
    // ClassType is virtual, so this gives the name of the most-derived class.
    return ClassType()->Name();
}

bool TObject::InheritsFrom(TClass AClass) const
{
    return ClassType()->InheritsFrom(AClass);
}

// An error that BeforeDestruction lets out once its work is done does not keep the object alive.
void TObject::Free()
{
    // Deletion happens on both paths: after a normal return, and before an error from
    // BeforeDestruction is rethrown.
    try {
        BeforeDestruction();
    } catch (...) {
        delete this;
        throw;
    }
    delete this;
}

// --- Method keys ---

TMethodKey TMethodKey::Unique()
{
    // The atomic counter gives each call a distinct number, starting at 1, even across threads.
    // That number fills the start of Bytes, and Type is set to TMethodKey's own type_info.
    static std::atomic<std::uint64_t> Counter{0};
    TMethodKey K;
    std::uint64_t N = ++Counter;
    std::memcpy(K.Bytes.data(), &N, sizeof(N));
    K.Type = &typeid(TMethodKey);
    return K;
}

// --- Type descriptions ---

namespace typinfo_detail {

// This splits a list such as "a = 1, , b" into names by dropping whatever follows '=', trimming
// spaces and skipping empty items, giving {"a","b"}. The ordinal of a name is its position in this
// list, not any value written after '='.
static std::vector<String> SplitEnumValues(const char* Values)
{
    std::vector<String> Names;
    String Current;
    auto Flush = [&] {
        String Trimmed = Trim(Current);
        auto Eq = Trimmed.find('=');
        if (Eq != String::npos)
            Trimmed = Trim(Trimmed.substr(0, Eq));
        if (!Trimmed.empty())
            Names.push_back(Trimmed);
        Current.clear();
    };
    for (const char* P = Values; *P; ++P) {
        if (*P == ',')
            Flush();
        else
            Current += *P;
    }
    // The last item has no comma after it, so it must be flushed here.
    Flush();
    return Names;
}

// Type descriptions live as long as the program: they are referenced from static tables.
static TTypeInfo* NewType(TTypeKind Kind, const String& Name)
{
    auto* T = new TTypeInfo;
    T->Kind = Kind;
    T->Name = Name;
    return T;
}

PTypeInfo MakeEnumType(const char* Name, const char* CommaSeparatedValues)
{
    TTypeInfo* T = NewType(tkEnumeration, Name);
    T->EnumNames = SplitEnumValues(CommaSeparatedValues);
    return T;
}

PTypeInfo MakeSetType(const char* Name, PTypeInfo CompType)
{
    TTypeInfo* T = NewType(tkSet, Name);
    T->CompType = CompType;
    return T;
}

PTypeInfo MakeClassType(TClass Class)
{
    // The description takes its name from the class itself.
    TTypeInfo* T = NewType(tkClass, Class->Name());
    T->ClassType = Class;
    return T;
}

PTypeInfo MakeMethodType(const char* Name, const std::type_info& Signature)
{
    TTypeInfo* T = NewType(tkMethod, Name);
    T->Signature = &Signature;
    return T;
}

PTypeInfo BasicType(TTypeKind Kind, const char* Name)
{
    // Never destroyed, like the descriptions it holds: static destructors that run after this
    // unit's may still look a type up, and the descriptions stay reachable for the leak checker.
    static auto& Types = *new std::map<std::pair<int, String>, PTypeInfo>;
    // Each kind and name pair is created once; later calls with the same pair get the same
    // description back.
    auto Key = std::make_pair(static_cast<int>(Kind), String(Name));
    auto It = Types.find(Key);
    if (It != Types.end())
        return It->second;
    PTypeInfo T = NewType(Kind, Name);
    Types.emplace(Key, T);
    return T;
}

PTypeInfo BooleanType()
{
    // False comes first and True second, so their ordinals are 0 and 1, the same as bool's.
    static PTypeInfo Info = MakeEnumType("Boolean", "False, True");
    return Info;
}

void RaiseInvalidCast()
{
    throw EInvalidCast("Invalid class typecast");
}

void RaiseMethodMismatch(const String& Name)
{
    throw EPropertyError("Invalid property value: the method assigned to " + Name + " does not fit the event");
}

} // namespace typinfo_detail

// --- TClassInfo ---

bool TClassInfo::InheritsFrom(TClass Ancestor) const
{
    // The walk starts at this class, so a class inherits from itself. A null Ancestor never
    // matches and gives false.
    for (TClass C = this; C; C = C->FParent)
        if (C == Ancestor)
            return true;
    return false;
}

TObject* TClassInfo::Create(TObject* Arg) const
{
    // A class without a factory cannot be instantiated and is reported as abstract.
    if (!FFactory)
        throw EInvalidOperation("Cannot create an instance of the abstract class " + FName);
    return FFactory(Arg);
}

TPropInfo& TClassInfo::AddProperty(std::shared_ptr<TPropInfo> Prop, bool Published)
{
    // Every property is declared. A published one is also added to the published list as the same
    // shared object.
    FDeclared.push_back(Prop);
    if (Published)
        FPublished.push_back(Prop);
    return *Prop;
}

TPropInfo& TClassInfo::Publish(const char* Name)
{
    // FindDeclared walks the ancestors, so a property declared by an ancestor can be published
    // here.
    PPropInfo Declared = FindDeclared(Name);
    if (!Declared)
        throw EPropertyError(String("Cannot publish the undeclared property ") + Name + " of " + FName);
    // A copy, so that this class may give it another default without changing the ancestor's.
    auto Copy = std::make_shared<TPropInfo>(*Declared);
    FPublished.push_back(Copy);
    return *Copy;
}

PPropInfo TClassInfo::FindDeclared(const String& Name) const
{
    // The nearest class wins. Within a class, the newest declaration is searched first, then the
    // published copies, so an ancestor's republished copy is also found. Names are compared
    // case-insensitively.
    for (TClass C = this; C; C = C->FParent) {
        for (auto It = C->FDeclared.rbegin(); It != C->FDeclared.rend(); ++It)
            if (SameText((*It)->Name, Name))
                return It->get();
        for (auto It = C->FPublished.rbegin(); It != C->FPublished.rend(); ++It)
            if (SameText((*It)->Name, Name))
                return It->get();
    }
    return nullptr;
}

const TPropList& TClassInfo::Properties() const
{
    // The merged list is built on the first call and reused afterwards. Properties published after
    // that first call do not appear, so all declarations must come first.
    if (!FAllPublished) {
        auto List = std::make_unique<TPropList>();
        // The list starts from the parent's merged order. A republished name replaces the
        // ancestor's entry in its place, and new names are appended. Example: parent [Align,
        // Enabled] plus child Enabled, Max gives [Align, Enabled (child's copy), Max].
        if (FParent)
            *List = FParent->Properties();
        for (const auto& Prop : FPublished) {
            auto Same = std::find_if(List->begin(), List->end(),
                                     [&](PPropInfo P) { return SameText(P->Name, Prop->Name); });
            if (Same != List->end())
                *Same = Prop.get();
            else
                List->push_back(Prop.get());
        }
        FAllPublished = std::move(List);
    }
    return *FAllPublished;
}

void TClassInfo::AddMethod(TMethodEntry Entry)
{
    // A method whose name is already listed is ignored, so the first entry with that name is kept.
    for (const auto& M : FMethods)
        if (SameText(M.Name, Entry.Name))
            return;
    FMethods.push_back(std::move(Entry));
}

const TMethodEntry* TClassInfo::FindMethod(const String& Name) const
{
    // This class is searched before its ancestors, so an override found first hides an inherited
    // entry with the same name.
    for (TClass C = this; C; C = C->FParent)
        for (const auto& M : C->FMethods)
            if (SameText(M.Name, Name))
                return &M;
    return nullptr;
}

const TMethodEntry* TClassInfo::FindMethod(const TMethodKey& Key) const
{
    for (TClass C = this; C; C = C->FParent)
        for (const auto& M : C->FMethods)
            if (M.Key == Key)
                return &M;
    return nullptr;
}

const TFieldEntry* TClassInfo::FindField(const String& Name) const
{
    for (TClass C = this; C; C = C->FParent)
        for (const auto& F : C->FFields)
            if (SameText(F.Name, Name))
                return &F;
    return nullptr;
}

// --- Class registry ---

namespace {
std::map<String, TClass>& ClassRegistry()
{
    // Registering a second class with the same name replaces the first.
    static std::map<String, TClass> Registry; // upper-cased name -> class
    return Registry;
}
} // namespace

void RegisterClass(TClass AClass)
{
    ClassRegistry()[UpperCase(AClass->Name())] = AClass;
}

void RegisterClasses(std::initializer_list<TClass> Classes)
{
    for (TClass C : Classes)
        RegisterClass(C);
}

void UnRegisterClass(TClass AClass)
{
    auto It = ClassRegistry().find(UpperCase(AClass->Name()));
    // The entry is erased only if it still points to this class, so a class that replaced it stays
    // registered.
    if (It != ClassRegistry().end() && It->second == AClass)
        ClassRegistry().erase(It);
}

TClass GetClass(const String& Name)
{
    auto It = ClassRegistry().find(UpperCase(Name));
    return It == ClassRegistry().end() ? nullptr : It->second;
}

TClass FindClass(const String& Name)
{
    TClass C = GetClass(Name);
    // GetClass answers null for an unknown name; FindClass raises an error instead.
    if (!C)
        throw EClassNotFound(Format("Class %s not found", {Name}));
    return C;
}

// --- Property access ---

namespace {
[[noreturn]] void PropertyKindError(PPropInfo Prop)
{
    throw EPropertyError("Invalid property type: " + Prop->Name + " is of type " + Prop->PropType->Name);
}

[[noreturn]] void ReadOnlyError(PPropInfo Prop)
{
    throw EPropertyError("Property " + Prop->Name + " is read-only");
}

PPropInfo NeedProp(const TObject* Instance, const String& PropName)
{
    PPropInfo P = GetPropInfo(Instance, PropName);
    if (!P)
        throw EPropertyError("Property " + PropName + " does not exist");
    return P;
}
} // namespace

TPropList GetPropList(TClass AClass, TTypeKinds Kinds)
{
    TPropList Result;
    // The kept properties stay in published order.
    for (PPropInfo P : AClass->Properties())
        if (Kinds.Contains(P->Kind()))
            Result.push_back(P);
    return Result;
}

TPropList GetPropList(const TObject* Instance, TTypeKinds Kinds)
{
    return GetPropList(Instance->ClassType(), Kinds);
}

PPropInfo GetPropInfo(TClass AClass, const String& PropName, TTypeKinds Kinds)
{
    // The first property with the name decides the result. If its kind is not in Kinds, the answer
    // is null.
    for (PPropInfo P : AClass->Properties())
        if (SameText(P->Name, PropName))
            return Kinds.Contains(P->Kind()) ? P : nullptr;
    return nullptr;
}

PPropInfo GetPropInfo(const TObject* Instance, const String& PropName, TTypeKinds Kinds)
{
    return GetPropInfo(Instance->ClassType(), PropName, Kinds);
}

bool IsPublishedProp(const TObject* Instance, const String& PropName)
{
    return GetPropInfo(Instance, PropName) != nullptr;
}

bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind Kind)
{
    // An unknown property raises an error through NeedProp instead of giving false.
    return PropType(Instance, PropName) == Kind;
}

TTypeKind PropType(const TObject* Instance, const String& PropName)
{
    return NeedProp(Instance, PropName)->Kind();
}

bool IsStoredProp(const TObject* Instance, PPropInfo Prop)
{
    return Prop->IsStored(Instance);
}

String GetStrProp(const TObject* Instance, PPropInfo Prop)
{
    if (Prop->GetStr)
        return Prop->GetStr(Instance);
    // A char property that has only an ordinal getter reads as a one-character string.
    if (Prop->Kind() == tkChar)
        return String(1, static_cast<char>(Prop->GetOrd(Instance)));
    PropertyKindError(Prop);
}

String GetStrProp(const TObject* Instance, const String& PropName)
{
    return GetStrProp(Instance, NeedProp(Instance, PropName));
}

void SetStrProp(TObject* Instance, PPropInfo Prop, const String& Value)
{
    // Writability is checked before the kind, so a read-only property reports read-only even when
    // its type is wrong.
    if (!Prop->IsWritable())
        ReadOnlyError(Prop);
    if (Prop->SetStr)
        return Prop->SetStr(Instance, Value);
    PropertyKindError(Prop);
}

void SetStrProp(TObject* Instance, const String& PropName, const String& Value)
{
    SetStrProp(Instance, NeedProp(Instance, PropName), Value);
}

Int64 GetOrdProp(const TObject* Instance, PPropInfo Prop)
{
    if (Prop->GetOrd)
        return Prop->GetOrd(Instance);
    if (Prop->GetObj)
        return static_cast<Int64>(reinterpret_cast<std::intptr_t>(Prop->GetObj(Instance)));
    PropertyKindError(Prop);
}

Int64 GetOrdProp(const TObject* Instance, const String& PropName)
{
    return GetOrdProp(Instance, NeedProp(Instance, PropName));
}

void SetOrdProp(TObject* Instance, PPropInfo Prop, Int64 Value)
{
    if (!Prop->IsWritable())
        ReadOnlyError(Prop);
    if (Prop->SetOrd)
        return Prop->SetOrd(Instance, Value);
    PropertyKindError(Prop);
}

void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value)
{
    SetOrdProp(Instance, NeedProp(Instance, PropName), Value);
}

double GetFloatProp(const TObject* Instance, PPropInfo Prop)
{
    if (Prop->GetFloat)
        return Prop->GetFloat(Instance);
    PropertyKindError(Prop);
}

void SetFloatProp(TObject* Instance, PPropInfo Prop, double Value)
{
    if (!Prop->IsWritable())
        ReadOnlyError(Prop);
    if (Prop->SetFloat)
        return Prop->SetFloat(Instance, Value);
    PropertyKindError(Prop);
}

TObject* GetObjectProp(const TObject* Instance, PPropInfo Prop, TClass MinClass)
{
    if (!Prop->GetObj)
        PropertyKindError(Prop);
    TObject* Obj = Prop->GetObj(Instance);
    // An object not of MinClass gives null rather than an error. A null MinClass accepts any
    // object.
    if (Obj && MinClass && !Obj->InheritsFrom(MinClass))
        return nullptr;
    return Obj;
}

TObject* GetObjectProp(const TObject* Instance, const String& PropName, TClass MinClass)
{
    return GetObjectProp(Instance, NeedProp(Instance, PropName), MinClass);
}

void SetObjectProp(TObject* Instance, PPropInfo Prop, TObject* Value)
{
    if (!Prop->IsWritable())
        ReadOnlyError(Prop);
    if (!Prop->SetObj)
        PropertyKindError(Prop);
    Prop->SetObj(Instance, Value);
}

TMethod GetMethodProp(const TObject* Instance, PPropInfo Prop)
{
    if (!Prop->GetMethod)
        PropertyKindError(Prop);
    return Prop->GetMethod(Instance);
}

void SetMethodProp(TObject* Instance, PPropInfo Prop, const TMethod& Value)
{
    if (!Prop->IsWritable())
        ReadOnlyError(Prop);
    if (!Prop->SetMethod)
        PropertyKindError(Prop);
    Prop->SetMethod(Instance, Value);
}

String GetEnumName(PTypeInfo TypeInfo, Integer Value)
{
    // A null type or an ordinal outside the names gives an empty string.
    if (!TypeInfo || Value < 0 || Value >= static_cast<Integer>(TypeInfo->EnumNames.size()))
        return "";
    return TypeInfo->EnumNames[Value];
}

Integer GetEnumValue(PTypeInfo TypeInfo, const String& Name)
{
    if (!TypeInfo)
        return -1;
    // The name is matched case-insensitively. Its index is the ordinal, and -1 means not found.
    for (size_t I = 0; I < TypeInfo->EnumNames.size(); ++I)
        if (SameText(TypeInfo->EnumNames[I], Name))
            return static_cast<Integer>(I);
    return -1;
}

String GetEnumProp(const TObject* Instance, PPropInfo Prop)
{
    return GetEnumName(Prop->PropType, static_cast<Integer>(GetOrdProp(Instance, Prop)));
}

void SetEnumProp(TObject* Instance, PPropInfo Prop, const String& Value)
{
    Integer V = GetEnumValue(Prop->PropType, Value);
    // An unknown name is refused before any setter runs.
    if (V < 0)
        throw EPropertyError("Invalid property value: " + Value);
    SetOrdProp(Instance, Prop, V);
}

String SetToString(PTypeInfo SetType, std::uint64_t Mask, bool Brackets)
{
    String Result;
    PTypeInfo Comp = SetType->CompType;
    // Only bits that have a name (at most 64) are written; other bits are ignored. Example: Mask 5
    // with names {a,b,c} gives "a,c", or "[a,c]" with brackets.
    for (size_t I = 0; Comp && I < Comp->EnumNames.size() && I < 64; ++I)
        if (Mask & (std::uint64_t(1) << I)) {
            if (!Result.empty())
                Result += ',';
            Result += Comp->EnumNames[I];
        }
    return Brackets ? "[" + Result + "]" : Result;
}

std::uint64_t StringToSet(PTypeInfo SetType, const String& Value)
{
    // Brackets and spaces are optional, and empty items are skipped. Example: "[ a, c ]" with
    // names {a,b,c} gives mask 5. Any unknown name raises an error.
    String Body = Trim(Value);
    if (!Body.empty() && Body.front() == '[')
        Body.erase(0, 1);
    if (!Body.empty() && Body.back() == ']')
        Body.pop_back();
    std::uint64_t Mask = 0;
    size_t Start = 0;
    while (Start <= Body.size()) {
        size_t Comma = Body.find(',', Start);
        String Name = Trim(Body.substr(Start, Comma == String::npos ? String::npos : Comma - Start));
        if (!Name.empty()) {
            Integer V = GetEnumValue(SetType->CompType, Name);
            if (V < 0)
                throw EPropertyError("Invalid property element: " + Name);
            Mask |= std::uint64_t(1) << V;
        }
        // The last item has no comma after it, so the loop ends after reading it.
        if (Comma == String::npos)
            break;
        Start = Comma + 1;
    }
    return Mask;
}

String GetSetProp(const TObject* Instance, PPropInfo Prop, bool Brackets)
{
    return SetToString(Prop->PropType, static_cast<std::uint64_t>(GetOrdProp(Instance, Prop)), Brackets);
}

void SetSetProp(TObject* Instance, PPropInfo Prop, const String& Value)
{
    SetOrdProp(Instance, Prop, static_cast<Int64>(StringToSet(Prop->PropType, Value)));
}

// --- Identifiers of integer types ---

namespace {
struct TIntegerIdents {
    TIdentToInt IdentToInt = nullptr;
    TIntToIdent IntToIdent = nullptr;
};

std::map<String, TIntegerIdents>& IntegerIdentRegistry()
{
    static std::map<String, TIntegerIdents> Registry;
    return Registry;
}

const TIntegerIdents* FindIntegerIdents(PTypeInfo TypeInfo)
{
    if (!TypeInfo)
        return nullptr;
    // The lookup is by the exact type name, which is case-sensitive, unlike the class registry.
    auto It = IntegerIdentRegistry().find(TypeInfo->Name);
    return It == IntegerIdentRegistry().end() ? nullptr : &It->second;
}
} // namespace

bool IdentToInt(const String& Ident, Integer& Value, const TIdentMapEntry* Map, size_t Count)
{
    // Names are matched case-insensitively, and the first matching entry wins. On failure Value is
    // left unchanged.
    for (size_t I = 0; I < Count; ++I)
        if (SameText(Map[I].Name, Ident)) {
            Value = Map[I].Value;
            return true;
        }
    return false;
}

bool IntToIdent(Integer Value, String& Ident, const TIdentMapEntry* Map, size_t Count)
{
    // The first entry with the value wins. On failure Ident is left unchanged.
    for (size_t I = 0; I < Count; ++I)
        if (Map[I].Value == Value) {
            Ident = Map[I].Name;
            return true;
        }
    return false;
}

void RegisterIntegerIdents(const String& TypeName, TIdentToInt IdentToInt, TIntToIdent IntToIdent)
{
    // Registering the same type name again replaces both converters.
    IntegerIdentRegistry()[TypeName] = {IdentToInt, IntToIdent};
}

TIdentToInt FindIdentToInt(PTypeInfo TypeInfo)
{
    const TIntegerIdents* Idents = FindIntegerIdents(TypeInfo);
    return Idents ? Idents->IdentToInt : nullptr;
}

TIntToIdent FindIntToIdent(PTypeInfo TypeInfo)
{
    const TIntegerIdents* Idents = FindIntegerIdents(TypeInfo);
    return Idents ? Idents->IntToIdent : nullptr;
}
