/*
 * Builds and reads method type data, keeps the component and property editor registrations, and
 * implements the base editors. Registrations go into two function-local static lists, and each
 * entry is stamped with the number that SetRegisteringPackage last set, so
 * UnregisterPackageEditors can drop one package's entries. Lookups walk each list from its end, so
 * a later registration wins over an earlier one. The base property editor converts text by the
 * property's kind, reads from the first instance, writes to every instance and then calls Modified
 * to tell the designer.
 */
#include "ide/DsgnIntf.h"

#include "vcl/Component.h"
#include "vcl/SysUtils.h"

#include <algorithm>

// --- Method type data ---

namespace {

// Writes a length byte followed by the characters, so "Sender" becomes 6 and then six bytes; the
// check keeps the length within one byte.
void AppendShortString(std::vector<Byte>& Data, const String& Text)
{
    if (Text.size() > 255)
        throw EDesignError("A name in method type data is longer than 255 characters: " + Text);
    Data.push_back(static_cast<Byte>(Text.size()));
    Data.insert(Data.end(), Text.begin(), Text.end());
}

// Reads the type data from the front; every read checks that the bytes are there.
class TTypeDataReader {
public:
    explicit TTypeDataReader(std::span<const Byte> Data) : FData(Data) {}
    Byte ReadByte()
    {
        // Truncated throws, so the index below is never past the end.
        if (FPos >= FData.size())
            Truncated();
        return FData[FPos++];
    }
    String ReadShortString()
    {
        const std::size_t Length = ReadByte();
        // FPos is at most the size here, so the subtraction cannot wrap, and comparing against the
        // remaining bytes avoids overflowing FPos + Length.
        if (FData.size() - FPos < Length)
            Truncated();
        String Text(reinterpret_cast<const char*>(FData.data() + FPos), Length);
        FPos += Length;
        return Text;
    }

private:
    // Being noreturn lets callers go on after a bare if without an else.
    [[noreturn]] static void Truncated() { throw EDesignError("The method type data ends too early"); }
    std::span<const Byte> FData;
    std::size_t FPos = 0;
};

} // namespace

// Example: a procedure with one parameter Sender of type TObject gives the kind byte, count 1, a
// flags byte, 6 "Sender", 7 "TObject", which is 18 bytes, then 16 zeros for 34 in all.
std::vector<Byte> MethodTypeData(const TMethodSignature& Signature)
{
    // The count must fit the single count byte.
    if (Signature.Params.size() > 255)
        throw EDesignError("A method has more than 255 parameters");
    std::vector<Byte> Data{static_cast<Byte>(Signature.Kind), static_cast<Byte>(Signature.Params.size())};
    for (const TMethodParam& Param : Signature.Params) {
        Data.push_back(static_cast<Byte>(Param.Flags.Mask()));
        AppendShortString(Data, Param.Name);
        AppendShortString(Data, Param.TypeName);
    }
    if (Signature.Kind == mkFunction)
        AppendShortString(Data, Signature.ResultType);
    // The reader stops after the last field, so this padding never affects parsing.
    Data.resize(Data.size() + 16, 0);
    return Data;
}

// Bytes after the last field are ignored, so MethodTypeData's output parses back to the same
// signature.
TMethodSignature ParseMethodTypeData(std::span<const Byte> TypeData)
{
    TTypeDataReader Reader(TypeData);
    TMethodSignature Signature;
    const Byte Kind = Reader.ReadByte();
    // The kind byte is checked before the cast, so an out-of-range value never becomes a
    // TMethodKind.
    if (Kind != mkProcedure && Kind != mkFunction)
        throw EDesignError(Format("The method type data names kind %d, not a procedure or function", {Integer(Kind)}));
    Signature.Kind = static_cast<TMethodKind>(Kind);
    const Byte Count = Reader.ReadByte();
    for (Byte I = 0; I < Count; ++I) {
        TMethodParam Param;
        // Only the low six bits are kept, as many as TParamFlag has enumerators.
        Param.Flags = TParamFlags::FromMask(Reader.ReadByte() & 0x3F);
        Param.Name = Reader.ReadShortString();
        Param.TypeName = Reader.ReadShortString();
        // A zero length byte reads as "", which is rejected here for names and types.
        if (Param.Name.empty() || Param.TypeName.empty())
            throw EDesignError("A parameter in the method type data has no name or no type");
        Signature.Params.push_back(std::move(Param));
    }
    if (Signature.Kind == mkFunction)
        Signature.ResultType = Reader.ReadShortString();
    return Signature;
}

// --- Registrations ---

namespace {

// Function-local statics are built on first call, so a registration made from any static
// initializer finds them ready.
Integer& RegisteringPackage()
{
    static Integer Number = 0;
    return Number;
}

struct TComponentEditorEntry {
    TClass ComponentClass;
    TComponentEditorClass EditorClass;
    Integer Package;
};

struct TPropertyEditorEntry {
    PTypeInfo PropertyType;
    TClass ComponentClass;
    String PropertyName;
    TPropertyEditorClass EditorClass;
    Integer Package;
};

std::vector<TComponentEditorEntry>& ComponentEditors()
{
    static std::vector<TComponentEditorEntry> Entries;
    return Entries;
}

std::vector<TPropertyEditorEntry>& PropertyEditors()
{
    static std::vector<TPropertyEditorEntry> Entries;
    return Entries;
}

// Identical pointers match, including two nulls. A null on only one side never matches. Class
// types match by inheritance, so a TFont property matches an editor registered for an ancestor of
// TFont. Other kinds match on case-insensitive name.
bool SameType(PTypeInfo Registered, PTypeInfo Actual)
{
    if (Registered == Actual)
        return true;
    if (!Registered || !Actual || Registered->Kind != Actual->Kind)
        return false;
    if (Actual->Kind == tkClass)
        return Actual->ClassType && Registered->ClassType && Actual->ClassType->InheritsFrom(Registered->ClassType);
    // Types made in two places (the program's and a package's copy of one type) are one type when
    // they agree on kind and name.
    return AnsiSameText(Registered->Name, Actual->Name);
}

} // namespace

void SetRegisteringPackage(Integer PackageNumber)
{
    RegisteringPackage() = PackageNumber;
}

void UnregisterPackageEditors(Integer PackageNumber)
{
    // The entries that remain keep their order, so precedence among them is unchanged.
    std::erase_if(ComponentEditors(), [&](const TComponentEditorEntry& E) { return E.Package == PackageNumber; });
    std::erase_if(PropertyEditors(), [&](const TPropertyEditorEntry& E) { return E.Package == PackageNumber; });
}

void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass)
{
    if (!ComponentClass || !EditorClass)
        throw EDesignError("RegisterComponentEditor needs a component class and an editor class");
    // Duplicates are kept; registering the same class again adds an entry that wins because it is
    // later.
    ComponentEditors().push_back({ComponentClass, EditorClass, RegisteringPackage()});
}

// Component must not be null. Because the scan is reverse, registering TButton with A and then
// TControl with B gives a TButton the editor B.
std::unique_ptr<TComponentEditor, TFreeDeleter> GetComponentEditor(TComponent* Component, IFormDesigner* Designer)
{
    const auto& Entries = ComponentEditors();
    for (auto It = Entries.rbegin(); It != Entries.rend(); ++It)
        if (Component->InheritsFrom(It->ComponentClass))
            return std::unique_ptr<TComponentEditor, TFreeDeleter>(It->EditorClass(Component, Designer));
    return std::unique_ptr<TComponentEditor, TFreeDeleter>(new TDefaultEditor(Component, Designer));
}

void RegisterPropertyEditor(PTypeInfo PropertyType, TClass ComponentClass, const String& PropertyName,
                            TPropertyEditorClass EditorClass)
{
    // A null ComponentClass or an empty PropertyName is allowed and matches every class or every
    // name.
    if (!PropertyType || !EditorClass)
        throw EDesignError("RegisterPropertyEditor needs a property type and an editor class");
    PropertyEditors().push_back({PropertyType, ComponentClass, PropertyName, EditorClass, RegisteringPackage()});
}

std::unique_ptr<TPropertyEditor, TFreeDeleter> GetPropertyEditor(const std::vector<TPersistent*>& Instances,
                                                                 TClass ComponentClass, PPropInfo Prop,
                                                                 IFormDesigner* Designer)
{
    TPropertyEditorClass Found = nullptr;
    const auto& Entries = PropertyEditors();
    // The !Found test stops the scan at the latest entry that matches type, class and name.
    for (auto It = Entries.rbegin(); It != Entries.rend() && !Found; ++It)
        if (SameType(It->PropertyType, Prop->PropType) &&
            (!It->ComponentClass || (ComponentClass && ComponentClass->InheritsFrom(It->ComponentClass))) &&
            (It->PropertyName.empty() || SameText(It->PropertyName, Prop->Name)))
            Found = It->EditorClass;
    TPropertyEditor* Editor = nullptr;
    // The fallback order is: TComponent descendants get TComponentProperty, other class types get
    // TClassProperty, everything else gets the base editor.
    if (Found)
        Editor = Found();
    else if (Prop->Kind() == tkClass && Prop->PropType->ClassType &&
             Prop->PropType->ClassType->InheritsFrom(TComponent::StaticClass()))
        Editor = new TComponentProperty;
    else if (Prop->Kind() == tkClass)
        Editor = new TClassProperty;
    else
        Editor = new TPropertyEditor;
    std::unique_ptr<TPropertyEditor, TFreeDeleter> Result(Editor);
    // The editor is set up before it is returned, so callers never hold one without instances or a
    // property.
    Result->Initialize(Designer, Instances, Prop);
    return Result;
}

// --- TComponentEditor ---

TComponentEditor::TComponentEditor(TComponent* AComponent, IFormDesigner* ADesigner)
    : FComponent(AComponent), FDesigner(ADesigner)
{
}

void TComponentEditor::Edit()
{
    // Edit goes through the virtual verb methods, so a subclass that overrides only those gets
    // double-click behaviour.
    if (GetVerbCount() > 0)
        ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(Integer) {}

String TComponentEditor::GetVerb(Integer)
{
    return String();
}

Integer TComponentEditor::GetVerbCount()
{
    return 0;
}

// --- TPropertyEditor ---

namespace {

String CharText(Int64 Code)
{
    // Only codes 33 to 126 show as the character; a space shows as "#32" and 127 as "#127".
    return Code > 32 && Code < 127 ? String(1, static_cast<char>(Code)) : "#" + IntToStr(Code);
}

Int64 CharValue(const String& Text)
{
    // A single character is taken as itself, so "#" alone gives its own code, not an error.
    if (Text.size() == 1)
        return static_cast<Byte>(Text[0]);
    Integer Code = 0;
    // "#65" gives 65. A number without "#", such as "65", or a code outside 0 to 255 throws.
    if (Text.size() > 1 && Text[0] == '#' && TryStrToInt(Text.substr(1), Code) && Code >= 0 && Code <= 255)
        return Code;
    throw EPropertyError("Invalid property value: " + Text);
}

} // namespace

void TPropertyEditor::Initialize(IFormDesigner* ADesigner, std::vector<TPersistent*> Instances, PPropInfo Prop)
{
    FDesigner = ADesigner;
    FInstances = std::move(Instances);
    FProp = Prop;
}

TPropertyAttributes TPropertyEditor::GetAttributes()
{
    // Every property starts multi-select and revertable. Enumerations add a sorted value list,
    // sets add sub-properties, and unwritable properties become read-only.
    TPropertyAttributes Attributes{paMultiSelect, paRevertable};
    switch (FProp->Kind()) {
    case tkEnumeration:
        Attributes.Include(paValueList).Include(paSortList);
        break;
    case tkSet:
        Attributes.Include(paSubProperties);
        break;
    default:
        break;
    }
    if (!FProp->IsWritable())
        Attributes.Include(paReadOnly);
    return Attributes;
}

void TPropertyEditor::Edit() {}

String TPropertyEditor::GetValue()
{
    // GetInstance checks the index, so an editor with no instances fails here instead of reading
    // past the list.
    const TObject* Instance = GetInstance(0);
    switch (FProp->Kind()) {
    case tkInteger: case tkInt64: {
        const Int64 Value = GetOrdProp(Instance, FProp);
        String Ident;
        // If a conversion function is registered for the type and it knows the value, the
        // identifier is shown instead of the number.
        if (TIntToIdent ToIdent = FindIntToIdent(FProp->PropType); ToIdent && ToIdent(static_cast<Integer>(Value), Ident))
            return Ident;
        return IntToStr(Value);
    }
    case tkChar: case tkWChar:
        return CharText(GetOrdProp(Instance, FProp));
    case tkEnumeration:
        return GetEnumProp(Instance, FProp);
    case tkSet:
        return GetSetProp(Instance, FProp, true);
    case tkFloat:
        return FloatToStr(GetFloatProp(Instance, FProp));
    case tkString: case tkLString: case tkWString:
        return GetStrProp(Instance, FProp);
    default:
        return String();
    }
}

void TPropertyEditor::SetValue(const String& Value)
{
    switch (FProp->Kind()) {
    case tkInteger: case tkInt64: {
        Integer Number = 0;
        TIdentToInt ToInt = FindIdentToInt(FProp->PropType);
        // A registered identifier takes precedence. Only when there is none, or it fails, is the
        // text parsed as a 64-bit integer, and a conversion error is rethrown as EPropertyError.
        if (!(ToInt && ToInt(Value, Number))) {
            Int64 Big = 0;
            try {
                Big = StrToInt64(Value);
            } catch (const EConvertError&) {
                throw EPropertyError(Format("'%s' is not a valid integer value", {Value}));
            }
            SetOrdValue(Big);
            return;
        }
        SetOrdValue(Number);
        return;
    }
    case tkChar: case tkWChar:
        SetOrdValue(CharValue(Value));
        return;
    case tkEnumeration: {
        // The text is trimmed first so surrounding spaces are accepted; a negative result means no
        // such name.
        const Integer Ordinal = GetEnumValue(FProp->PropType, Trim(Value));
        if (Ordinal < 0)
            throw EPropertyError("Invalid property value: " + Value);
        SetOrdValue(Ordinal);
        return;
    }
    case tkSet:
        SetOrdValue(static_cast<Int64>(StringToSet(FProp->PropType, Value)));
        return;
    case tkFloat: {
        double Number = 0;
        if (!TryStrToFloat(Value, Number))
            throw EPropertyError(Format("'%s' is not a valid floating point value", {Value}));
        SetFloatValue(Number);
        return;
    }
    case tkString: case tkLString: case tkWString:
        SetStrValue(Value);
        return;
    default:
        // Class, method and other kinds cannot be set from text.
        throw EPropertyError("Property " + FProp->Name + " cannot be typed in");
    }
}

void TPropertyEditor::GetValues(const std::function<void(const String&)>& Proc)
{
    // Names come in declaration order; sorting is left to the paSortList attribute.
    if (FProp->Kind() == tkEnumeration)
        for (const String& Name : FProp->PropType->EnumNames)
            Proc(Name);
}

String TPropertyEditor::GetName() const
{
    return FProp->Name;
}

TComponent* TPropertyEditor::GetComponent(Integer Index) const
{
    // The result is null for instances that are not components.
    return dynamic_cast<TComponent*>(GetInstance(Index));
}

TPersistent* TPropertyEditor::GetInstance(Integer Index) const
{
    if (Index < 0 || Index >= PropCount())
        ListIndexError(Index);
    return FInstances[Index];
}

Int64 TPropertyEditor::GetOrdValue() const
{
    return GetOrdProp(GetInstance(0), FProp);
}

void TPropertyEditor::SetOrdValue(Int64 Value)
{
    // Every selected instance gets the value, and the designer is told once after the loop.
    for (TPersistent* Instance : FInstances)
        SetOrdProp(Instance, FProp, Value);
    Modified();
}

String TPropertyEditor::GetStrValue() const
{
    return GetStrProp(GetInstance(0), FProp);
}

void TPropertyEditor::SetStrValue(const String& Value)
{
    for (TPersistent* Instance : FInstances)
        SetStrProp(Instance, FProp, Value);
    Modified();
}

double TPropertyEditor::GetFloatValue() const
{
    return GetFloatProp(GetInstance(0), FProp);
}

void TPropertyEditor::SetFloatValue(double Value)
{
    for (TPersistent* Instance : FInstances)
        SetFloatProp(Instance, FProp, Value);
    Modified();
}

TObject* TPropertyEditor::GetObjectValue() const
{
    return GetObjectProp(GetInstance(0), FProp);
}

void TPropertyEditor::Modified()
{
    // An editor set up without a designer changes the instances silently.
    if (FDesigner)
        FDesigner->Modified();
}

// --- TClassProperty, TComponentProperty ---

TPropertyAttributes TClassProperty::GetAttributes()
{
    // This editor is always read-only and has no paRevertable, whatever the property's
    // writability.
    return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

String TClassProperty::GetValue()
{
    return "(" + GetPropInfo()->PropType->Name + ")";
}

TPropertyAttributes TComponentProperty::GetAttributes()
{
    TPropertyAttributes Attributes{paMultiSelect, paValueList, paSortList, paRevertable};
    if (!GetPropInfo()->IsWritable())
        Attributes.Include(paReadOnly);
    return Attributes;
}

String TComponentProperty::GetValue()
{
    // A null object and a non-component object both show as "".
    auto* Referenced = dynamic_cast<TComponent*>(GetObjectValue());
    if (!Referenced)
        return String();
    // A component of another form is named through its form.
    TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
    // A component owned by something other than the designed root is qualified as "Owner.Name".
    // With no designer Root is null, so every owned component is qualified.
    if (Referenced->Owner() && Referenced->Owner() != Root)
        return Referenced->Owner()->Name() + "." + Referenced->Name();
    return Referenced->Name();
}

void TComponentProperty::SetValue(const String& Value)
{
    TComponent* Target = nullptr;
    // An empty or all-blank text clears the reference on every instance.
    const String Name = Trim(Value);
    if (!Name.empty()) {
        TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
        // The root is matched by its own name; otherwise the name is looked up through the root's
        // FindComponent. Without a designer every non-empty name is rejected.
        Target = Root ? (SameText(Root->Name(), Name) ? Root : Root->FindComponent(Name)) : nullptr;
        // The component found must fit the property's class.
        if (!Target || !Target->InheritsFrom(GetPropInfo()->PropType->ClassType))
            throw EPropertyError("Invalid property value: " + Value);
    }
    for (Integer I = 0; I < PropCount(); ++I)
        SetObjectProp(GetInstance(I), GetPropInfo(), Target);
    Modified();
}

void TComponentProperty::GetValues(const std::function<void(const String&)>& Proc)
{
    TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
    if (!Root)
        return;
    const TClass Wanted = GetPropInfo()->PropType->ClassType;
    // The root is offered first when its class fits. Unnamed components are skipped because no
    // typed text could select them.
    if (Root->InheritsFrom(Wanted))
        Proc(Root->Name());
    for (Integer I = 0; I < Root->ComponentCount(); ++I) {
        TComponent* C = Root->Components(I);
        if (!C->Name().empty() && C->InheritsFrom(Wanted))
            Proc(C->Name());
    }
}
