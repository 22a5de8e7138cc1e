#include "vcl/Filer.h"

#include "vcl/Placeholders.h"
#include "vcl/Stream.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <any>
#include <optional>

namespace {

template <class T> bool Contains(const std::vector<T>& Items, const T& Item)
{
    return std::find(Items.begin(), Items.end(), Item) != Items.end();
}

std::vector<String> SplitPath(const String& Path)
{
    std::vector<String> Parts;
    size_t Start = 0;
    for (size_t Dot; (Dot = Path.find('.', Start)) != String::npos; Start = Dot + 1)
        Parts.push_back(Path.substr(Start, Dot - Start));
    Parts.push_back(Path.substr(Start));
    return Parts;
}

// The component reached from Start by the dotted names of Path ("Panel1.Button1"), or nullptr.
TComponent* FindPath(TComponent* Start, const String& Path)
{
    TComponent* Found = Start;
    for (const String& Name : SplitPath(Path))
        if (!(Found = Found->FindComponent(Name)))
            return nullptr;
    return Found;
}

// --- Roots that were read, and references waiting for a root of some name ---

struct TPendingReference {
    TComponent* Holder; // the component whose definition holds the reference
    TObject* Instance;  // the holder or one of its sub-objects
    PPropInfo Prop;
    String RootName;
    String Path;
};

// Hears of the destruction of the roots it lists and of the holders of pending references, so
// that neither list keeps a dangling pointer. A pending reference on a sub-object (a collection
// item) relies on its holder: the sub-object must live as long as the component that has it.
class TLoadedRoots : public TComponent {
public:
    TLoadedRoots() : TComponent(nullptr) {}

    void Add(TComponent* Root)
    {
        if (!Contains(FRoots, Root)) {
            FRoots.push_back(Root);
            Root->FreeNotification(this);
        }
    }

    TComponent* Find(const String& Name) const
    {
        for (TComponent* Root : FRoots)
            if (!Root->Name().empty() && SameText(Root->Name(), Name))
                return Root;
        return nullptr;
    }

    void AddPending(TPendingReference Reference)
    {
        Reference.Holder->FreeNotification(this);
        FPending.push_back(std::move(Reference));
    }

    void ForgetHolders(const std::vector<TComponent*>& Holders)
    {
        std::erase_if(FPending, [&](const TPendingReference& R) { return Contains(Holders, R.Holder); });
    }

    // Sets the pending references into Root. Root's read succeeded; a reference that the other
    // form's setter refuses is that form's matter and is dropped, not raised into this read.
    void ResolvePending(TComponent* Root)
    {
        std::vector<TPendingReference> Ready;
        std::erase_if(FPending, [&](TPendingReference& R) {
            if (!SameText(R.RootName, Root->Name()))
                return false;
            Ready.push_back(std::move(R));
            return true;
        });
        for (const TPendingReference& R : Ready) {
            TComponent* Target = FindPath(Root, R.Path);
            if (!Target || !Target->InheritsFrom(R.Prop->PropType->ClassType))
                continue;
            try {
                SetObjectProp(R.Instance, R.Prop, Target);
            } catch (const Exception&) {
            }
        }
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove)
            return;
        std::erase(FRoots, AComponent);
        ForgetHolders({AComponent});
    }

private:
    std::vector<TComponent*> FRoots;
    std::vector<TPendingReference> FPending;
};

// Never destroyed: components that outlive static destruction still notify it.
TLoadedRoots& LoadedRoots()
{
    static TLoadedRoots* Roots = new TLoadedRoots;
    return *Roots;
}

[[noreturn]] void InvalidPropertyValue()
{
    throw EReadError("Invalid property value");
}

[[noreturn]] void PropertyNotFound(const String& Name)
{
    throw EReadError(Format("Property %s does not exist", {Name}));
}

[[noreturn]] void PropertyReadOnly(const String& Name)
{
    throw EReadError(Format("Property %s is read-only", {Name}));
}

// Wide string properties are held as WideString, reached through the any-typed accessors.
String GetStringValue(const TObject* Instance, PPropInfo Prop)
{
    if (Prop->Kind() == tkWString && !Prop->GetStr && Prop->GetAny) {
        std::any Value = Prop->GetAny(Instance);
        const WideString* Wide = std::any_cast<WideString>(&Value);
        return Wide ? Utf16ToUtf8(*Wide) : String();
    }
    return GetStrProp(Instance, Prop);
}

void SetStringValue(TObject* Instance, PPropInfo Prop, const String& Value)
{
    if (Prop->Kind() == tkWString && !Prop->SetStr && Prop->SetAny)
        return Prop->SetAny(Instance, Utf8ToUtf16(Value));
    SetStrProp(Instance, Prop, Value);
}

// An ordinal property's value as a definition holds it; nothing for an enumeration value that
// has no name.
std::optional<TFormValue> OrdinalValue(PPropInfo Prop, Int64 Ord)
{
    switch (Prop->Kind()) {
    case tkChar:
        return TFormValue::StringValue(String(1, static_cast<char>(Ord)));
    case tkWChar:
        return TFormValue::StringValue(Utf16ToUtf8(WideString(1, static_cast<char16_t>(Ord))));
    case tkEnumeration: {
        String Name = GetEnumName(Prop->PropType, static_cast<Integer>(Ord));
        if (Name.empty())
            return std::nullopt;
        return TFormValue::IdentValue(Name);
    }
    case tkSet: {
        std::vector<String> Names;
        for (int Bit = 0; Bit < 64; ++Bit)
            if (static_cast<std::uint64_t>(Ord) >> Bit & 1) {
                String Name = GetEnumName(Prop->PropType->CompType, Bit);
                if (!Name.empty())
                    Names.push_back(Name);
            }
        return TFormValue::SetValue(std::move(Names));
    }
    default:
        // Integer types with named values ("clBtnFace") are written by name where one fits.
        if (TIntToIdent ToIdent = FindIntToIdent(Prop->PropType)) {
            String Ident;
            if (Ord >= INT32_MIN && Ord <= INT32_MAX && ToIdent(static_cast<Integer>(Ord), Ident))
                return TFormValue::IdentValue(Ident);
        }
        return TFormValue::IntValue(Ord);
    }
}

// Whether an integer fits the property's type. An Integer takes any 32-bit pattern, so that
// "$FFFFFFFF" means -1 the way the text writes colours and masks.
bool IntegerFits(PPropInfo Prop, Int64 Value)
{
    const String& Type = Prop->PropType->Name;
    if (Prop->Kind() == tkInt64)
        return true;
    if (Type == "Byte")
        return Value >= 0 && Value <= 0xFF;
    if (Type == "Word")
        return Value >= 0 && Value <= 0xFFFF;
    if (Type == "Cardinal")
        return Value >= 0 && Value <= 0xFFFFFFFF;
    return Value >= INT32_MIN && Value <= 0xFFFFFFFF;
}

Int64 CharValue(PPropInfo Prop, const TFormValue& Value)
{
    if (Value.IsInteger())
        return Value.Int;
    if (!Value.IsString())
        InvalidPropertyValue();
    if (Prop->Kind() == tkChar) {
        if (Value.Str.size() != 1)
            InvalidPropertyValue();
        return static_cast<unsigned char>(Value.Str[0]);
    }
    WideString Wide = Utf8ToUtf16(Value.Str);
    if (Wide.size() != 1)
        InvalidPropertyValue();
    return Wide[0];
}

// The members the type knows; Unknown tells whether there were others.
std::uint64_t SetMask(PTypeInfo CompType, const std::vector<String>& Names, bool& Unknown)
{
    std::uint64_t Mask = 0;
    Unknown = false;
    for (const String& Name : Names) {
        Integer Ord = GetEnumValue(CompType, Name);
        if (Ord < 0 || Ord >= 64)
            Unknown = true;
        else
            Mask |= std::uint64_t(1) << Ord;
    }
    return Mask;
}

TClass ComponentClass(const String& Name)
{
    TClass Class = FindClass(Name);
    if (!Class->InheritsFrom(TComponent::StaticClass()) || !Class->CanCreate())
        throw EReadError(Format("Class %s is not a component class", {Name}));
    return Class;
}

// A value that is neither an object nor a reference, as a definition holds it; nothing for one a
// definition cannot name (an enumeration value without a name, a handler that is no published
// method).
std::optional<TFormValue> SimpleValue(const TObject* Instance, PPropInfo Prop)
{
    switch (Prop->Kind()) {
    case tkInteger: case tkInt64: case tkChar: case tkWChar: case tkEnumeration: case tkSet:
        return OrdinalValue(Prop, GetOrdProp(Instance, Prop));
    case tkFloat:
        return TFormValue::FloatValue(GetFloatProp(Instance, Prop), Prop->PropType->Name == "Single" ? vaSingle : vaExtended);
    case tkString: case tkLString: case tkWString:
        return TFormValue::StringValue(GetStringValue(Instance, Prop));
    case tkMethod: {
        TMethod Method = GetMethodProp(Instance, Prop);
        if (!Method.Assigned())
            return TFormValue::IdentValue("nil");
        if (!Method.Data)
            return std::nullopt;
        const TMethodEntry* Entry = Method.Data->ClassType()->FindMethod(Method.Code);
        if (!Entry)
            return std::nullopt;
        return TFormValue::IdentValue(Entry->Name);
    }
    default:
        return std::nullopt;
    }
}

// Whether Value is what the property holds when a reader does not set it.
bool IsDefaultValue(const TObject* Instance, PPropInfo Prop, const TFormValue& Value)
{
    switch (Prop->Kind()) {
    case tkInteger: case tkInt64: case tkChar: case tkWChar: case tkEnumeration: case tkSet:
        return Prop->HasDefault && GetOrdProp(Instance, Prop) == Prop->DefaultValue;
    case tkFloat:
        return Value.AsFloat() == 0;
    case tkString: case tkLString: case tkWString:
        return Value.Str.empty();
    default:
        return Value.Type == vaNil;
    }
}

// The ancestor's property of the same name and kind; nullptr when there is no ancestor or its
// class lacks the property.
PPropInfo AncestorProperty(const TObject* Ancestor, PPropInfo Prop)
{
    if (!Ancestor)
        return nullptr;
    PPropInfo Found = GetPropInfo(Ancestor, Prop->Name);
    return Found && Found->Kind() == Prop->Kind() ? Found : nullptr;
}

// An object property that holds a reference to a component rather than a sub-object of its own.
bool IsReference(PPropInfo Prop, const TObject* Value)
{
    if (Value) {
        auto* Component = dynamic_cast<const TComponent*>(Value);
        return Component && !Component->IsSubComponent();
    }
    TClass PropClass = Prop->PropType->ClassType;
    return PropClass && PropClass->InheritsFrom(TComponent::StaticClass());
}

TFormValue LinesValue(const TStrings* Strings)
{
    std::vector<TFormValue> Lines;
    for (Integer I = 0; I < Strings->Count(); ++I)
        Lines.push_back(TFormValue::StringValue(Strings->Strings(I)));
    return TFormValue::ListValue(std::move(Lines));
}

// "Button1" for a component of LookupRoot, "Form2.Button1" for one of another named root, empty
// for one that cannot be named.
String ReferenceName(const TComponent* Component, const TComponent* LookupRoot)
{
    if (Component->Name().empty())
        return String();
    if (Component == LookupRoot || Component->Owner() == LookupRoot)
        return Component->Name();
    if (Component->Owner() && !Component->Owner()->Name().empty())
        return Component->Owner()->Name() + "." + Component->Name();
    return String();
}

} // namespace

// --- TComponent's streaming defaults ---

void TComponent::ReadState(TReader& Reader)
{
    Reader.ReadData(this);
}

void TComponent::WriteState(TWriter& Writer)
{
    Writer.WriteData(this);
}

// A control's Left and Top are published; for it these stay 0 and are not written.
void TComponent::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    auto Half = [this](int Shift) { return static_cast<Word>(static_cast<std::uint32_t>(FDesignInfo) >> Shift); };
    auto SetHalf = [this](int Shift, Int64 Value) {
        std::uint32_t Info = static_cast<std::uint32_t>(FDesignInfo) & ~(0xFFFFu << Shift);
        FDesignInfo = static_cast<Integer>(Info | (static_cast<std::uint32_t>(Value) & 0xFFFF) << Shift);
    };
    for (const auto& [Name, Shift] : {std::pair<const char*, int>{"Left", 0}, {"Top", 16}})
        Filer->DefineProperty(
            Name, [SetHalf, Shift = Shift](TReader& Reader) { SetHalf(Shift, Reader.ReadInteger()); },
            [Half, Shift = Shift](TWriter& Writer) { Writer.WriteInteger(Half(Shift)); }, Half(Shift) != 0);
}

// --- TWriter ---

void TWriter::WriteRootComponent(TComponent* Root)
{
    WriteDescendent(Root, nullptr);
}

void TWriter::WriteDescendent(TComponent* Root, TComponent* Ancestor)
{
    FRoot = FLookupRoot = Root;
    FAncestorRoot = Ancestor;
    FTree = TFormObject();
    FCurrent = &FTree;
    try {
        Root->WriteState(*this);
    } catch (...) {
        FCurrent = nullptr;
        FAncestorRoot = nullptr;
        throw;
    }
    FCurrent = nullptr;
    FAncestorRoot = nullptr;
}

void TWriter::WriteComponent(TComponent* Component)
{
    TFormObject* Parent = FCurrent;
    if (!Parent)
        throw EWriteError("No form definition is being written");
    if (FPath.size() > static_cast<size_t>(MaxFormNesting))
        throw EWriteError("Components nested too deeply to be written");
    Parent->Children.emplace_back();
    FCurrent = &Parent->Children.back();
    FPath.push_back(Component);
    Component->WriteState(*this);
    FPath.pop_back();
    FCurrent = Parent;
}

void TWriter::WriteData(TComponent* Instance)
{
    TFormObject* Node = FCurrent;
    if (!Node)
        throw EWriteError("No form definition is being written");
    TComponent* Ancestor = AncestorOf(Instance);
    if (Ancestor)
        Node->Flags.Include(ffInherited);
    const TKeptFormData* Kept = Instance->KeptFormData();
    Node->ClassName = Kept && !Kept->ClassName.empty() ? Kept->ClassName : Instance->ClassName();
    Node->Name = Instance->Name();
    if (Kept && Kept->Recorded) {
        Node->Flags = Node->Flags + Kept->Flags;
        Node->ChildPos = Kept->ChildPos;
    }
    Node->Properties = FromRecord(Kept, OwnProperties(Instance, Ancestor), !Ancestor);
    const std::vector<size_t> Positions = ChildPositions(Instance);
    Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
    OrderAsRead(Kept, Node->Children, Positions);
    MergeKeptChildren(Kept, Node->Children);
}

// A placeholder's properties are all in its record.
std::vector<TFormProperty> TWriter::OwnProperties(TComponent* Instance, TComponent* Ancestor)
{
    std::vector<TFormProperty> Properties;
    const TKeptFormData* Kept = Instance->KeptFormData();
    if (!(Kept && Kept->Placeholder))
        WriteProperties(Instance, Ancestor, String(), Properties);
    return Properties;
}

void TWriter::NoteLoadedState(TComponent* Root, const std::vector<TComponent*>& Components)
{
    FRoot = FLookupRoot = Root;
    FAncestorRoot = nullptr;
    for (TComponent* Component : Components)
        if (TKeptFormData* Kept = Component->FKeptFormData.get(); Kept && Kept->Recorded) {
            // A component that cannot be written now is no reason for its read to fail: without
            // a note, everything it writes later counts as set since.
            try {
                Kept->Loaded = OwnProperties(Component, nullptr);
                Kept->LoadedChildOrder = ChildPositions(Component);
            } catch (const Exception&) {
                Kept->Loaded.reset();
                FPath.clear();
            }
        }
}

// The places among the definition's children of the children written now, npos for one made since.
std::vector<size_t> TWriter::ChildPositions(TComponent* Instance)
{
    std::vector<size_t> Positions;
    Instance->GetChildren(
        [&](TComponent* Child) {
            const TKeptFormData* Kept = Child->KeptFormData();
            Positions.push_back(Kept ? Kept->Position : String::npos);
        },
        FRoot);
    return Positions;
}

namespace {

const TFormProperty* FindFormProperty(const std::vector<TFormProperty>& Properties, const String& Name)
{
    for (const TFormProperty& P : Properties)
        if (SameText(P.Name, Name))
            return &P;
    return nullptr;
}

// A set written anew keeps the members it was read with that its type lacks: those never
// reached the object, so they are the read ones missing from what was written once loaded.
TFormProperty WithUnknownMembers(TFormProperty Now, const TFormValue& Read, const TFormProperty* Loaded)
{
    if (Now.Value.Type != vaSet || Read.Type != vaSet || !Loaded || Loaded->Value.Type != vaSet)
        return Now;
    for (const String& Name : Read.Names)
        if (!Contains(Loaded->Value.Names, Name) && !Contains(Now.Value.Names, Name))
            Now.Value.Names.push_back(Name);
    return Now;
}

} // namespace

// Current is what the designer's rules write of the object now. Without a record it is written
// as it is. With one, the recorded properties come in their order, each as read while its value
// is what it was once loaded (SinceLoaded) and as it is now otherwise; a property the record lacks
// is written when it was set since, after the property the published order puts before it.
// Without SinceLoaded (a descendant written against its ancestor) every property written counts
// as set.
std::vector<TFormProperty> TWriter::FromRecord(const TKeptFormData* Kept, std::vector<TFormProperty> Current,
                                               bool SinceLoaded)
{
    if (!Kept || !Kept->Recorded)
        return Current;
    const std::vector<TFormProperty>* Loaded = SinceLoaded && Kept->Loaded ? &*Kept->Loaded : nullptr;
    auto LoadedValue = [&](const String& Name) { return Loaded ? FindFormProperty(*Loaded, Name) : nullptr; };
    auto SetSince = [&](const TFormProperty* Now, const String& Name) {
        if (!Loaded)
            return true;
        const TFormProperty* Then = LoadedValue(Name);
        return Now && Then ? !(Now->Value == Then->Value) : Now != Then;
    };
    // Per property of Current: whether the record names it, and whether it is written there.
    std::vector<bool> Recorded(Current.size()), Written(Current.size());
    auto Find = [&](const String& Name) {
        for (size_t I = 0; I < Current.size(); ++I)
            if (SameText(Current[I].Name, Name))
                return I;
        return String::npos;
    };
    std::vector<TFormProperty> Out;
    std::vector<size_t> Sources; // per written property, its index in Current, or npos
    for (const TKeptFormData::TProperty& Read : Kept->Properties) {
        const String& Name = Read.Property.Name;
        const size_t At = Find(Name);
        const TFormProperty* Now = At == String::npos ? nullptr : &Current[At];
        if (Now)
            Recorded[At] = true;
        if (Now && SetSince(Now, Name))
            Out.push_back(WithUnknownMembers(*Now, Read.Property.Value, LoadedValue(Name)));
        else if (Read.Refused || !SetSince(Now, Name))
            Out.push_back(Read.Property);
        else
            continue;
        Sources.push_back(At);
        if (Now)
            Written[At] = true;
    }
    // The properties set since, each after the last one before it in Current that is written.
    std::vector<std::pair<size_t, TFormProperty>> Added;
    size_t After = String::npos;
    for (size_t I = 0; I < Current.size(); ++I) {
        if (Written[I])
            After = I;
        else if (!Recorded[I] && SetSince(&Current[I], Current[I].Name))
            Added.emplace_back(After, std::move(Current[I]));
    }
    if (Added.empty())
        return Out;
    std::vector<TFormProperty> Merged;
    auto AddAfter = [&](size_t Anchor) {
        for (auto& [At, Property] : Added)
            if (At == Anchor)
                Merged.push_back(std::move(Property));
    };
    AddAfter(String::npos);
    for (size_t I = 0; I < Out.size(); ++I) {
        Merged.push_back(std::move(Out[I]));
        if (Sources[I] != String::npos)
            AddAfter(Sources[I]);
    }
    return Merged;
}

// Children read from a definition go back in the order read (a placeholder of a graphic control
// stays before the windowed controls that followed it), children made since after them; unless
// they were reordered since it was loaded (brought to the front, sent to the back).
void TWriter::OrderAsRead(const TKeptFormData* Kept, std::vector<TFormObject>& Children,
                          const std::vector<size_t>& Positions)
{
    auto Read = [](std::vector<size_t> Order) {
        std::erase(Order, String::npos);
        return Order;
    };
    if (!Kept || Children.size() != Positions.size() || std::is_sorted(Positions.begin(), Positions.end()) ||
        Read(Positions) != Read(Kept->LoadedChildOrder))
        return;
    std::vector<size_t> Order(Children.size());
    for (size_t I = 0; I < Order.size(); ++I)
        Order[I] = I;
    std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return Positions[A] < Positions[B]; });
    std::vector<TFormObject> Sorted;
    Sorted.reserve(Children.size());
    for (size_t I : Order)
        Sorted.push_back(std::move(Children[I]));
    Children = std::move(Sorted);
}

void TWriter::MergeKeptChildren(const TKeptFormData* Kept, std::vector<TFormObject>& Children)
{
    if (!Kept)
        return;
    for (const TKeptFormData::TChild& Child : Kept->Children)
        Children.insert(Children.begin() + static_cast<std::ptrdiff_t>(std::min(Child.Position, Children.size())),
                        Child.Object);
}

// The ancestor's component of the same name: the reader finds an inherited component by its name.
TComponent* TWriter::AncestorOf(TComponent* Instance) const
{
    if (!FAncestorRoot)
        return nullptr;
    if (Instance == FRoot)
        return FAncestorRoot;
    if (Instance->Name().empty())
        return nullptr;
    return FAncestorRoot->FindComponent(Instance->Name());
}

void TWriter::WriteProperties(TObject* Instance, TObject* Ancestor, const String& Prefix, std::vector<TFormProperty>& Out)
{
    // A sub-object that leads back to an object being written would never end.
    if (!Prefix.empty() && Contains(FPath, static_cast<const TObject*>(Instance)))
        return;
    FPath.push_back(Instance);
    for (PPropInfo Prop : GetPropList(Instance))
        WriteProperty(Instance, Ancestor, Prop, Prefix, Out);
    if (auto* Persistent = dynamic_cast<TPersistent*>(Instance))
        WriteDefinedProperties(Persistent, dynamic_cast<TPersistent*>(Ancestor), Prefix, Out);
    FPath.pop_back();
}

// Without an ancestor a value is written unless it is what a reader leaves untouched (the
// default, an empty string, 0, nil); with one, when it differs from the ancestor's.
void TWriter::WriteProperty(TObject* Instance, TObject* Ancestor, PPropInfo Prop, const String& Prefix,
                            std::vector<TFormProperty>& Out)
{
    if (!Prop->IsStored(Instance))
        return;
    String Name = Prefix + Prop->Name;
    if (Prop->Kind() == tkClass)
        return WriteObjectProperty(Instance, Ancestor, Prop, Name, Out);
    // A read-only value could not be read back.
    if (!Prop->IsWritable())
        return;
    std::optional<TFormValue> Value = SimpleValue(Instance, Prop);
    if (!Value)
        return;
    if (PPropInfo AncestorProp = AncestorProperty(Ancestor, Prop)) {
        if (Value == SimpleValue(Ancestor, AncestorProp))
            return;
    } else if (IsDefaultValue(Instance, Prop, *Value))
        return;
    Out.push_back({Name, std::move(*Value)});
}

void TWriter::WriteObjectProperty(TObject* Instance, TObject* Ancestor, PPropInfo Prop, const String& Name,
                                  std::vector<TFormProperty>& Out)
{
    TObject* Obj = GetObjectProp(Instance, Prop);
    PPropInfo AncestorProp = AncestorProperty(Ancestor, Prop);
    TObject* AncestorObj = AncestorProp ? GetObjectProp(Ancestor, AncestorProp) : nullptr;
    if (IsReference(Prop, Obj)) {
        if (!Prop->IsWritable())
            return;
        std::optional<TFormValue> Value = ReferenceValue(Obj, false);
        if (!Value)
            return;
        if (AncestorProp ? Value == ReferenceValue(AncestorObj, true) : Value->Type == vaNil)
            return;
        Out.push_back({Name, std::move(*Value)});
        return;
    }
    if (!Obj)
        return;
    if (auto* Strings = dynamic_cast<TStrings*>(Obj)) {
        TFormValue Lines = LinesValue(Strings);
        auto* AncestorStrings = dynamic_cast<TStrings*>(AncestorObj);
        if (AncestorStrings ? Lines == LinesValue(AncestorStrings) : Lines.Items.empty())
            return;
        Out.push_back({Name + ".Strings", std::move(Lines)});
    } else if (auto* Collection = dynamic_cast<TCollection*>(Obj)) {
        TFormValue Items = CollectionValue(Collection);
        auto* AncestorCollection = dynamic_cast<TCollection*>(AncestorObj);
        if (AncestorCollection && Items == CollectionValue(AncestorCollection))
            return;
        Out.push_back({Name, std::move(Items)});
    } else
        WriteProperties(Obj, AncestorObj, Name + ".", Out);
}

// A reference by name ("Button1", "Form2.Button1"), nil, or nothing for a component that has no
// name to refer by. A reference to the ancestor root is one to the root being written.
std::optional<TFormValue> TWriter::ReferenceValue(TObject* Obj, bool OfAncestor) const
{
    auto* Component = dynamic_cast<TComponent*>(Obj);
    if (!Component)
        return TFormValue::IdentValue("nil");
    TComponent* LookupRoot = OfAncestor ? FAncestorRoot : FLookupRoot;
    if (Component == LookupRoot && !FLookupRoot->Name().empty())
        return TFormValue::IdentValue(FLookupRoot->Name());
    String Reference = ReferenceName(Component, LookupRoot);
    if (Reference.empty())
        return std::nullopt;
    return TFormValue::IdentValue(Reference);
}

TFormValue TWriter::CollectionValue(TCollection* Collection)
{
    std::vector<TFormCollectionItem> Items(static_cast<size_t>(Collection->Count()));
    for (Integer I = 0; I < Collection->Count(); ++I) {
        std::vector<TFormProperty>& Properties = Items[static_cast<size_t>(I)].Properties;
        TCollectionItem* Item = Collection->Items(I);
        WriteProperties(Item, nullptr, String(), Properties);
        // An item's state once loaded is noted the first time it is written, which is while
        // NoteLoadedState writes the component that holds its collection.
        if (Item->FKeptFormData && Item->FKeptFormData->Recorded && !Item->FKeptFormData->Loaded)
            Item->FKeptFormData->Loaded = Properties;
        Properties = FromRecord(Item->KeptFormData(), std::move(Properties), true);
    }
    return TFormValue::CollectionValue(std::move(Items));
}

// --- Defined properties, writing ---

// Against an ancestor a definition is written when its value differs from the ancestor's, also
// when it has no data of its own but the ancestor has (its empty state is written then).
void TWriter::WriteDefinedProperties(TPersistent* Instance, TPersistent* Ancestor, const String& Prefix,
                                     std::vector<TFormProperty>& Out)
{
    std::vector<TDefinition> AncestorDefinitions;
    if (Ancestor)
        AncestorDefinitions = Definitions(Ancestor);
    for (const TDefinition& Definition : Definitions(Instance)) {
        auto Inherited = std::find_if(AncestorDefinitions.begin(), AncestorDefinitions.end(),
                                      [&](const TDefinition& D) { return SameText(D.Name, Definition.Name); });
        std::optional<TFormValue> AncestorValue;
        if (Inherited != AncestorDefinitions.end() && Inherited->HasData)
            AncestorValue = Inherited->Value();
        if (!Definition.HasData && !AncestorValue)
            continue;
        TFormValue Value = Definition.Value();
        if (AncestorValue && *AncestorValue == Value)
            continue;
        Out.push_back({Prefix + Definition.Name, std::move(Value)});
    }
}

std::vector<TWriter::TDefinition> TWriter::Definitions(TPersistent* Instance)
{
    std::vector<TDefinition> Collected;
    std::vector<TDefinition>* Saved = FCollectedDefinitions;
    FCollectedDefinitions = &Collected;
    try {
        Instance->DefineProperties(this);
    } catch (...) {
        FCollectedDefinitions = Saved;
        throw;
    }
    FCollectedDefinitions = Saved;
    return Collected;
}

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData)
{
    if (!FCollectedDefinitions || !WriteData)
        return;
    FCollectedDefinitions->push_back({Name, HasData, [this, Name, WriteData] { return DefinedValue(Name, WriteData); }});
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData, bool HasData)
{
    if (!FCollectedDefinitions || !WriteData)
        return;
    FCollectedDefinitions->push_back({Name, HasData, [WriteData] {
                                          TStringStream Stream;
                                          WriteData(Stream);
                                          return TFormValue::BinaryValue(Stream.DataString());
                                      }});
}

TFormValue TWriter::DefinedValue(const String& Name, const TWriterProc& WriteData)
{
    std::optional<TFormValue> Value;
    std::optional<TFormValue>* Saved = FDefinedValue;
    FDefinedValue = &Value;
    try {
        WriteData(*this);
    } catch (...) {
        FDefinedValue = Saved;
        throw;
    }
    FDefinedValue = Saved;
    if (!Value)
        throw EWriteError(Format("Property %s wrote no value", {Name}));
    return std::move(*Value);
}

void TWriter::WriteValue(TFormValue Value)
{
    if (!FDefinedValue)
        throw EWriteError("No defined property is being written");
    if (*FDefinedValue)
        throw EWriteError("A defined property holds one value");
    *FDefinedValue = std::move(Value);
}

// --- TReader ---

TReader::TReader(TFormObject Definition)
{
    FDefinitions.push_back(std::move(Definition));
}

TReader::TReader(std::vector<TFormObject> Definitions) : FDefinitions(std::move(Definitions)) {}

TComponent* TReader::ReadRootComponent(TComponent* Root)
{
    if (FDefinitions.empty())
        throw EReadError("No form definition to read");
    FCreated.clear();
    FLoaded.clear();
    FFixups.clear();
    if (!Root) {
        Root = CreateComponent(ComponentClass(FDefinitions.back().ClassName), nullptr);
        FCreated.push_back(Root);
    }
    FRoot = FLookupRoot = Root;
    try {
        if (KeepUnknown && !SameText(Root->ClassName(), FDefinitions.back().ClassName))
            KeptData(Root).ClassName = FDefinitions.back().ClassName;
        for (const TFormObject& Definition : FDefinitions)
            ReadLevel(Definition);
        FinishLoading();
        TWriter().NoteLoadedState(Root, FLoaded);
    } catch (...) {
        Abandon();
        throw;
    }
    LoadedRoots().Add(Root);
    LoadedRoots().ResolvePending(Root);
    return Root;
}

void TReader::ReadLevel(const TFormObject& Definition)
{
    StartLoading(FRoot);
    SetRootName(Definition.Name);
    FOwner = FParent = FRoot;
    FCurrent = &Definition;
    FRoot->ReadState(*this);
    FCurrent = nullptr;
    // Each level resolves its own references, so that a later level's value for the same
    // property wins.
    ResolveFixups();
}

// A second instance of a form beside the first (both owned by the application) gets a name of
// its own: "Form1_1".
void TReader::SetRootName(const String& Name)
{
    if (Name.empty() || FRoot->Name() == Name)
        return;
    String Unique = Name;
    if (TComponent* Owner = FRoot->Owner())
        for (Integer I = 1; Owner->FindComponent(Unique) && Owner->FindComponent(Unique) != FRoot; ++I)
            Unique = Name + "_" + IntToStr(I);
    FRoot->SetName(Unique);
}

void TReader::ReadData(TComponent* Instance)
{
    if (!FCurrent)
        throw EReadError("No form definition is being read");
    const TFormObject& Node = *FCurrent;
    TComponent* SavedHolder = FHolder;
    FHolder = Instance;
    TKeptFormData& Kept = KeptData(Instance);
    Kept.Flags = Node.Flags;
    Kept.ChildPos = Node.ChildPos;
    if (IsPlaceholder(Instance)) {
        Record(Instance, Node.Properties);
        Kept.Placeholder = true;
        for (TKeptFormData::TProperty& P : Kept.Properties)
            P.Refused = true;
        if (auto* Control = dynamic_cast<TPlaceholderControl*>(Instance))
            Control->TakeKeptLayout();
        else if (auto* Component = dynamic_cast<TPlaceholderComponent*>(Instance))
            Component->TakeKeptLayout();
    } else
        ReadProperties(Instance, Node.Properties, Instance);
    FHolder = SavedHolder;
    ReadChildren(Instance, Node);
}

void TReader::ReadChildren(TComponent* Instance, const TFormObject& Node)
{
    if (IsPlaceholder(Instance) &&
        !(dynamic_cast<TPlaceholderControl*>(Instance) && TPlaceholderControl::ReadsChildren(Node))) {
        for (size_t I = 0; I < Node.Children.size(); ++I)
            KeepChild(Instance, Node.Children[I], I);
        return;
    }
    TComponent* SavedOwner = FOwner;
    TComponent* SavedParent = FParent;
    FOwner = Instance->GetChildOwner();
    if (!FOwner)
        FOwner = FRoot;
    FParent = Instance->GetChildParent();
    if (!FParent)
        FParent = FRoot;
    TComponent* SavedContainer = FContainer;
    FContainer = Instance;
    for (size_t I = 0; I < Node.Children.size(); ++I)
        ReadComponent(Node.Children[I], I);
    FContainer = SavedContainer;
    FOwner = SavedOwner;
    FParent = SavedParent;
}

void TReader::KeepChild(TComponent* Container, const TFormObject& Node, size_t Position)
{
    KeptData(Container).Children.push_back({Position, Node});
}

// An object that cannot be created or placed is kept on its container (KeepUnknown) or skipped
// when OnError handles the error; the component made for it so far goes again.
void TReader::ReadComponent(const TFormObject& Node, size_t Position)
{
    bool Inherited = Node.Flags.Contains(ffInherited);
    TComponent* Component = nullptr;
    bool Created = false;
    try {
        if (Inherited) {
            Component = FOwner->FindComponent(Node.Name);
            if (!Component)
                throw EReadError(Format("Ancestor for '%s' not found", {Node.Name}));
        } else {
            Component = CreateChild(Node);
            Created = Component != nullptr;
            if (!Component) {
                KeepChild(FContainer, Node, Position);
                return;
            }
        }
        StartLoading(Component);
        KeptData(Component).Position = Position;
        if (!Inherited) {
            if (!Node.Name.empty()) {
                Component->SetName(Node.Name);
                if (const TFieldEntry* Field = FOwner->ClassType()->FindField(Node.Name))
                    Field->Set(FOwner, Component);
            }
            Component->SetParentComponent(FParent);
        }
        if (Node.Flags.Contains(ffChildPos) && Node.ChildPos.IsInteger())
            FParent->SetChildOrder(Component, static_cast<Integer>(Node.ChildPos.Int));
    } catch (const Exception& E) {
        if (Created) {
            std::erase(FCreated, Component);
            std::erase(FLoaded, Component);
            Component->Free();
        }
        if (KeepUnknown && FContainer) {
            KeepChild(FContainer, Node, Position);
            return;
        }
        if (Handled(E.Message()))
            return;
        throw;
    }

    const TFormObject* Saved = FCurrent;
    FCurrent = &Node;
    Component->ReadState(*this);
    FCurrent = Saved;
}

// An unknown class is a placeholder when unknown things are kept; nullptr when the object is to
// be kept as data.
TComponent* TReader::CreateChild(const TFormObject& Node)
{
    TComponent* Component = nullptr;
    if (KeepUnknown && !GetClass(Node.ClassName))
        Component = CreatePlaceholder(Node, FOwner, FContainer, FRoot);
    else
        Component = CreateComponent(ComponentClass(Node.ClassName), FOwner);
    if (Component) {
        FCreated.push_back(Component);
        if (IsPlaceholder(Component))
            KeptData(Component).ClassName = Node.ClassName;
    }
    return Component;
}

void TReader::StartLoading(TComponent* Component)
{
    Component->SetLoading(true);
    Component->SetReading(true);
    if (!Contains(FLoaded, Component))
        FLoaded.push_back(Component);
}

// Records the properties on KeepOn as they are read. What is kept is still reported; the
// handler's answer does not matter then.
void TReader::ReadProperties(TObject* Instance, const std::vector<TFormProperty>& Properties, TPersistent* KeepOn)
{
    Record(KeepOn, Properties);
    TSource Saved = FSource;
    for (size_t I = 0; I < Properties.size(); ++I) {
        FSource = {&Properties, I, KeepOn};
        try {
            ReadProperty(Instance, Properties[I]);
        } catch (const Exception& E) {
            const String Message = PropertyError(Properties[I].Name, E.Message());
            if (Keep(FSource))
                Handled(Message);
            else if (!Handled(Message)) {
                FSource = Saved;
                throw;
            }
        }
    }
    FSource = Saved;
}

// "Error reading Panel1.Color: Invalid property value"; an error a definition's reading raised
// names its property already.
String TReader::PropertyError(const String& Property, const String& Message) const
{
    if (Message.starts_with("Error reading "))
        return Message;
    const String Holder = FHolder && !FHolder->Name().empty() ? FHolder->Name() + "." : String();
    return Format("Error reading %s%s: %s", {Holder, Property, Message});
}

// The record of Object's definition, its properties as they are read (for the last definition
// read into it, when an inherited form's levels are read one after the other).
TKeptFormData& TReader::Record(TPersistent* Object, const std::vector<TFormProperty>& Properties)
{
    TKeptFormData& Kept = KeptData(Object);
    Kept.Recorded = true;
    Kept.Properties.clear();
    for (const TFormProperty& P : Properties)
        Kept.Properties.push_back({P, false});
    return Kept;
}

bool TReader::Keep(const TSource& Source)
{
    if (!KeepUnknown || !Source.KeepOn || !Source.Properties)
        return false;
    TKeptFormData& Kept = KeptData(Source.KeepOn);
    if (Kept.Properties.size() != Source.Properties->size())
        Record(Source.KeepOn, *Source.Properties);
    Kept.Properties[Source.Index].Refused = true;
    return true;
}

TKeptFormData& TReader::KeptData(TPersistent* Object)
{
    if (!Object->FKeptFormData)
        Object->FKeptFormData = std::make_unique<TKeptFormData>();
    return *Object->FKeptFormData;
}

bool TReader::Handled(const String& Message)
{
    bool IsHandled = false;
    if (OnError)
        OnError(this, Message, IsHandled);
    return IsHandled;
}

// "Font.Name" sets Name on the object that Font holds; "Lines.Strings" fills the string list
// that Lines holds.
void TReader::ReadProperty(TObject* Instance, const TFormProperty& Property)
{
    std::vector<String> Names = SplitPath(Property.Name);
    TObject* Target = Instance;
    for (size_t I = 0; I + 1 < Names.size(); ++I) {
        PPropInfo Prop = GetPropInfo(Target, Names[I]);
        TObject* Sub = Prop && Prop->Kind() == tkClass ? GetObjectProp(Target, Prop) : nullptr;
        if (!Sub)
            PropertyNotFound(Property.Name);
        if (auto* Strings = dynamic_cast<TStrings*>(Sub); Strings && I + 2 == Names.size() && SameText(Names.back(), "Strings"))
            return ReadStrings(Strings, Property.Value);
        Target = Sub;
    }
    PPropInfo Prop = GetPropInfo(Target, Names.back());
    if (!Prop)
        return ReadDefinedProperty(Target, Names.back(), Property);
    SetPropertyValue(Target, Prop, Property.Value, Property.Name);
}

// --- Defined properties, reading ---

// A property that is not published is one Instance defines, or none. What its reading raises is
// reported with the component and the property it happened in.
void TReader::ReadDefinedProperty(TObject* Instance, const String& Name, const TFormProperty& Property)
{
    auto* Persistent = dynamic_cast<TPersistent*>(Instance);
    if (!Persistent)
        PropertyNotFound(Property.Name);
    TDefinedRead Read{Name, Property.Value};
    TDefinedRead* Saved = FDefined;
    FDefined = &Read;
    try {
        Persistent->DefineProperties(this);
    } catch (const Exception& E) {
        FDefined = Saved;
        if (!Read.Found)
            throw;
        throw EReadError(PropertyError(Property.Name, E.Message()));
    } catch (...) {
        FDefined = Saved;
        throw;
    }
    FDefined = Saved;
    if (!Read.Found)
        PropertyNotFound(Property.Name);
}

// A definition without a read procedure takes its value and ignores it.
void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool)
{
    if (!FDefined || FDefined->Found || !SameText(Name, FDefined->Name))
        return;
    FDefined->Found = true;
    if (ReadData)
        ReadData(*this);
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&, bool)
{
    if (!FDefined || FDefined->Found || !SameText(Name, FDefined->Name))
        return;
    FDefined->Found = true;
    if (FDefined->Value.Type != vaBinary)
        InvalidPropertyValue();
    if (!ReadData)
        return;
    TStringStream Stream(FDefined->Value.Str);
    ReadData(Stream);
}

const TFormValue& TReader::ReadValue()
{
    if (!FDefined || !FDefined->Found || FDefined->ValueTaken)
        throw EReadError("No defined property value to read");
    FDefined->ValueTaken = true;
    return FDefined->Value;
}

Int64 TReader::ReadInteger()
{
    const TFormValue& Value = ReadValue();
    if (!Value.IsInteger())
        InvalidPropertyValue();
    return Value.Int;
}

String TReader::ReadString()
{
    const TFormValue& Value = ReadValue();
    if (!Value.IsString())
        InvalidPropertyValue();
    return Value.Str;
}

bool TReader::ReadBoolean()
{
    const TFormValue& Value = ReadValue();
    if (Value.Type != vaTrue && Value.Type != vaFalse)
        InvalidPropertyValue();
    return Value.Type == vaTrue;
}

void TReader::SetPropertyValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value, const String& FullName)
{
    TTypeKind Kind = Prop->Kind();
    if (Kind == tkClass)
        return SetObjectValue(Instance, Prop, Value, FullName);
    if (!Prop->IsWritable())
        PropertyReadOnly(FullName);
    switch (Kind) {
    case tkInteger:
    case tkInt64:
        if (Value.IsIdent())
            if (TIdentToInt ToInt = FindIdentToInt(Prop->PropType)) {
                Integer Named = 0;
                if (!ToInt(Value.Str, Named))
                    InvalidPropertyValue();
                return SetOrdProp(Instance, Prop, Named);
            }
        if (!Value.IsInteger() || !IntegerFits(Prop, Value.Int))
            InvalidPropertyValue();
        return SetOrdProp(Instance, Prop, Value.Int);
    case tkChar:
    case tkWChar:
        return SetOrdProp(Instance, Prop, CharValue(Prop, Value));
    case tkEnumeration: {
        Integer Ord = Value.IsIdent() ? GetEnumValue(Prop->PropType, Value.Str) : -1;
        if (Ord < 0)
            InvalidPropertyValue();
        return SetOrdProp(Instance, Prop, Ord);
    }
    case tkSet: {
        // A member of a newer version of the type leaves the others applied (a grid keeps
        // goEditing beside an option it does not have) and is reported.
        if (Value.Type != vaSet)
            InvalidPropertyValue();
        bool Unknown = false;
        SetOrdProp(Instance, Prop, static_cast<Int64>(SetMask(Prop->PropType->CompType, Value.Names, Unknown)));
        if (Unknown)
            InvalidPropertyValue();
        return;
    }
    case tkFloat:
        if (Value.IsFloat())
            return SetFloatProp(Instance, Prop, static_cast<double>(Value.AsFloat()));
        if (Value.IsInteger())
            return SetFloatProp(Instance, Prop, static_cast<double>(Value.Int));
        InvalidPropertyValue();
    case tkString:
    case tkLString:
    case tkWString:
        if (!Value.IsString())
            InvalidPropertyValue();
        return SetStringValue(Instance, Prop, Value.Str);
    case tkMethod:
        return SetMethodValue(Instance, Prop, Value);
    default:
        InvalidPropertyValue();
    }
}

// A component reference waits until the whole definition is read; a collection is filled in
// place.
void TReader::SetObjectValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value, const String& FullName)
{
    if (Value.Type == vaNil) {
        if (!Prop->IsWritable())
            PropertyReadOnly(FullName);
        return SetObjectProp(Instance, Prop, nullptr);
    }
    if (Value.Type == vaIdent) {
        TClass PropClass = Prop->PropType->ClassType;
        if (!PropClass || !PropClass->InheritsFrom(TComponent::StaticClass()))
            InvalidPropertyValue();
        if (!Prop->IsWritable())
            PropertyReadOnly(FullName);
        FFixups.push_back({FHolder, Instance, Prop, Value.Str, FSource});
        return;
    }
    if (Value.Type == vaCollection) {
        auto* Collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
        if (!Collection)
            InvalidPropertyValue();
        return ReadCollection(Collection, Value);
    }
    InvalidPropertyValue();
}

// Handlers are the published methods of the root's class, bound to the root; one it lacks is kept
// when unknown things are.
void TReader::SetMethodValue(TObject* Instance, PPropInfo Prop, const TFormValue& Value)
{
    if (Value.Type == vaNil)
        return SetMethodProp(Instance, Prop, TMethod{});
    if (Value.Type != vaIdent)
        InvalidPropertyValue();
    const TMethodEntry* Entry = FLookupRoot->ClassType()->FindMethod(Value.Str);
    // A host that opens a developer's form has none of its handlers: that is no error to report.
    if (!Entry && Keep(FSource))
        return;
    if (!Entry)
        throw EReadError(Format("Method %s not found", {Value.Str}));
    try {
        SetMethodProp(Instance, Prop, TMethod{FLookupRoot, Entry->Key});
    } catch (const EPropertyError& E) {
        throw EReadError(E.Message());
    }
}

void TReader::ReadStrings(TStrings* Strings, const TFormValue& Value)
{
    if (Value.Type != vaList)
        InvalidPropertyValue();
    for (const TFormValue& Line : Value.Items)
        if (!Line.IsString())
            InvalidPropertyValue();
    TUpdateScope Update(*Strings);
    Strings->Clear();
    for (const TFormValue& Line : Value.Items)
        Strings->Add(Line.Str);
}

void TReader::ReadCollection(TCollection* Collection, const TFormValue& Value)
{
    TUpdateScope Update(*Collection);
    Collection->Clear();
    for (const TFormCollectionItem& Item : Value.Collection) {
        TCollectionItem* Added = Collection->Add();
        ReadProperties(Added, Item.Properties, Added);
    }
}

// "Button1" and "Panel1.Button1" name components of this root (or the root itself);
// "Form2.Button1" names a component of another root, which may not be loaded yet. A name that
// names nothing leaves the property as it is, or is kept when unknown things are; so is a
// reference into another root then.
void TReader::ResolveFixups()
{
    std::vector<TFixup> Fixups = std::move(FFixups);
    FFixups.clear();
    for (const TFixup& Fixup : Fixups) {
        size_t Dot = Fixup.Path.find('.');
        String Head = Fixup.Path.substr(0, Dot);
        String Rest = Dot == String::npos ? String() : Fixup.Path.substr(Dot + 1);
        TComponent* Target = nullptr;
        if (TComponent* Local = FRoot->FindComponent(Head))
            Target = Rest.empty() ? Local : FindPath(Local, Rest);
        else if (SameText(Head, FRoot->Name()))
            Target = Rest.empty() ? FRoot : FindPath(FRoot, Rest);
        else if (Head.empty() || Rest.empty()) {
            Keep(Fixup.Source);
            continue;
        } else if (TComponent* Other = LoadedRoots().Find(Head))
            Target = FindPath(Other, Rest);
        else {
            if (!Keep(Fixup.Source))
                LoadedRoots().AddPending({Fixup.Holder, Fixup.Instance, Fixup.Prop, Head, Rest});
            continue;
        }
        if (!Target) {
            Keep(Fixup.Source);
            continue;
        }
        try {
            if (!Target->InheritsFrom(Fixup.Prop->PropType->ClassType))
                InvalidPropertyValue();
            SetObjectProp(Fixup.Instance, Fixup.Prop, Target);
        } catch (const Exception& E) {
            if (!Keep(Fixup.Source) && !Handled(E.Message()))
                throw;
        }
    }
}

void TReader::FinishLoading()
{
    for (TComponent* Component : FLoaded)
        Component->SetReading(false);
    for (TComponent* Component : FLoaded)
        Component->Loaded();
}

// Frees what this read created, last first (an owned or parented component goes before its
// owner or parent), and takes the others out of the loading state.
void TReader::Abandon()
{
    FFixups.clear();
    LoadedRoots().ForgetHolders(FLoaded);
    for (TComponent* Component : FLoaded)
        if (!Contains(FCreated, Component)) {
            Component->SetReading(false);
            Component->SetLoading(false);
        }
    for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It)
        (*It)->Free();
    FCreated.clear();
    FLoaded.clear();
    FCurrent = nullptr;
}
