/*
 * Resolves automation class names and class identifiers, creates automation objects, dispatches
 * calls to them by name, and registers or unregisters their server. Lookups consult the
 * process-wide list of in-process factories first and fall back to HKEY_CLASSES_ROOT. An object
 * found only in the registry is reached over the bus through BusCreateObject. TAutoClass collects
 * the declared members and routes each Invoke through FindMember and argument placement to the
 * member's Call. Member errors are rewrapped as EOleException, and registration writes registry
 * keys plus a service file for bus activation.
 */
#include "vcl/ComObj.h"

#include "vcl/ComServ.h"
#include "vcl/DBusTransport.h"
#include "vcl/Registry.h"

#include <cstdio>

namespace {

// The standard marshaller of dispatch interfaces, named in an interface's registration.
const char* const DispatchProxyStub = "{00020424-0000-0000-C000-000000000046}";

// A function-local static, so the list exists on first use whatever order other files initialise
// in. Lookups, object creation, and server registration and unregistration all share this one
// list.
std::vector<std::shared_ptr<TAutoObjectFactory>>& InprocFactories()
{
    static std::vector<std::shared_ptr<TAutoObjectFactory>> Factories;
    return Factories;
}

// ProgIDs compare case-insensitively. RegisterInprocServer keeps at most one factory per ProgID,
// so the first match is the only one.
std::shared_ptr<TAutoObjectFactory> FindInprocFactory(const String& ProgID)
{
    for (const auto& Factory : InprocFactories())
        if (AnsiSameText(Factory->ProgID(), ProgID))
            return Factory;
    return nullptr;
}

// When two factories share a class identifier, the one earlier in the list wins.
std::shared_ptr<TAutoObjectFactory> FindInprocFactory(const TCLSID& ClassID)
{
    for (const auto& Factory : InprocFactories())
        if (Factory->AutoClass().ClassID() == ClassID)
            return Factory;
    return nullptr;
}

// A ProgID names a registry key: it is not empty and holds no '\' and no control character.
bool IsValidProgID(const String& ProgID)
{
    if (ProgID.empty())
        return false;
    // Iterating as unsigned char keeps bytes above 0x7F positive, so they count as valid rather
    // than as control characters.
    for (unsigned char Ch : ProgID)
        if (Ch == '\\' || Ch < ' ' || Ch == 0x7F)
            return false;
    return true;
}

String ClassKey(const TCLSID& ClassID)
{
    // The leading backslash makes the path absolute from the root key, for example
    // "\CLSID\{00020424-0000-0000-C000-000000000046}".
    return "\\CLSID\\" + GUIDToString(ClassID);
}

// The default value of a key of HKEY_CLASSES_ROOT; "" when the key does not exist.
String ReadClassesValue(const String& Key)
{
    TRegistry Reg(KEY_READ);
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    // A missing key and an empty default value both give "". Every caller rejects "" through
    // TryStringToGUID or IsValidProgID.
    if (!Reg.OpenKeyReadOnly(Key))
        return "";
    return Reg.ReadString("");
}

bool ClassesKeyExists(const String& Key)
{
    TRegistry Reg(KEY_READ);
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    return Reg.KeyExists(Key);
}

Variant NewObject(const TAutoObjectFactory& Factory)
{
    // CreateInstance has already refused objects of another class, so the Variant always wraps an
    // object of this factory's class.
    return Variant(IDispatchPtr(Factory.CreateInstance()));
}

[[noreturn]] void RaiseDeclarationError(const String& ProgID, const String& Problem)
{
    throw EOleError("Automation class " + ProgID + ": " + Problem);
}

const char* KindName(TAutoMemberKind Kind)
{
    switch (Kind) {
    case TAutoMemberKind::Method:
        return "method";
    case TAutoMemberKind::PropertyGet:
        return "property getter";
    case TAutoMemberKind::PropertyPut:
        return "property setter";
    }
    // Reached only for a value outside the enumerators.
    return "member";
}

[[noreturn]] void RaiseRegistrationError(const String& Detail)
{
    throw EOleRegistrationError("Cannot register the automation server: " + Detail);
}

void WriteClassesValue(TRegistry& Reg, const String& Key, const String& Name, const String& Value)
{
    try {
        // The leading backslash opens the key from HKEY_CLASSES_ROOT rather than relative to any
        // key the same TRegistry left open.
        if (!Reg.OpenKey("\\" + Key, true))
            RaiseRegistrationError("cannot create the key HKEY_CLASSES_ROOT\\" + Key);
        Reg.WriteString(Name, Value);
    } catch (const ERegistryException& E) {
        RaiseRegistrationError(E.Message());
    }
}

void DeleteClassesKey(TRegistry& Reg, const String& Key)
{
    try {
        // A key that does not exist is no error, so unregistering twice succeeds.
        if (Reg.KeyExists("\\" + Key) && !Reg.DeleteKey("\\" + Key))
            RaiseRegistrationError("cannot delete the key HKEY_CLASSES_ROOT\\" + Key);
    } catch (const ERegistryException& E) {
        RaiseRegistrationError(E.Message());
    }
}

String VersionText(const TAutoClass& Class)
{
    // Major 1 and minor 0 give "1.0", the form used for type-library subkeys and the Version
    // values.
    return IntToStr(Class.MajorVersion()) + "." + IntToStr(Class.MinorVersion());
}

} // namespace

// --- Errors ---

String OleErrorMessage(HRESULT Code)
{
    switch (Code) {
    case E_UNEXPECTED:
        return "Catastrophic failure";
    case E_FAIL:
        return "Unspecified error";
    case DISP_E_MEMBERNOTFOUND:
        return "Member not found";
    case DISP_E_PARAMNOTFOUND:
        return "Parameter not found";
    case DISP_E_TYPEMISMATCH:
        return "Type mismatch";
    case DISP_E_UNKNOWNNAME:
        return "Unknown name";
    case DISP_E_EXCEPTION:
        return "Exception occurred";
    case DISP_E_BADPARAMCOUNT:
        return "Invalid number of parameters";
    case DISP_E_PARAMNOTOPTIONAL:
        return "Parameter not optional";
    case CO_E_CLASSSTRING:
        return "Invalid class string";
    case REGDB_E_CLASSNOTREG:
        return "Class not registered";
    case CO_E_SERVER_EXEC_FAILURE:
        return "Server execution failed";
    case RPC_E_DISCONNECTED:
        return "The object invoked has disconnected from its clients";
    case RPC_S_SERVER_UNAVAILABLE:
        return "The RPC server is unavailable";
    default:
        // Unknown codes print as eight uppercase hex digits, so 0x80001234 gives "OLE error
        // 80001234".
        return "OLE error " + IntToHex(static_cast<Cardinal>(Code), 8);
    }
}

void RaiseOleError(HRESULT Code)
{
    // The HRESULT travels with the exception, so handlers such as RaiseMemberError can carry it
    // on.
    throw EOleSysError(OleErrorMessage(Code), Code);
}

void OleCheck(HRESULT Code)
{
    // Only failure codes raise; success codes other than S_OK pass through.
    if (Failed(Code))
        RaiseOleError(Code);
}

// --- Class identifiers ---

String GUIDToString(const TGUID& GUID)
{
    // 38 characters of braced GUID text plus the terminating null.
    char Text[39];
    std::snprintf(Text, sizeof Text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", GUID.D1, GUID.D2, GUID.D3,
                  GUID.D4[0], GUID.D4[1], GUID.D4[2], GUID.D4[3], GUID.D4[4], GUID.D4[5], GUID.D4[6], GUID.D4[7]);
    return Text;
}

bool TryStringToGUID(const String& Text, TGUID& GUID)
{
    // {8-4-4-4-12}: the positions of the dashes, and hex digits everywhere else.
    if (Text.size() != 38 || Text.front() != '{' || Text.back() != '}')
        return false;
    // Each part holds at most 8 hex digits, so 64-bit accumulation cannot overflow before the
    // narrowing casts below.
    std::uint64_t Digits[11] = {};
    const int Widths[] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
    size_t Pos = 1;
    for (int Part = 0; Part < 11; ++Part) {
        // The dashes sit after the 8-, 4- and 4-digit groups and after the first two bytes of D4.
        // Each dash is checked just before the part that follows it.
        if (Pos == 9 || Pos == 14 || Pos == 19 || Pos == 24) {
            if (Text[Pos] != '-')
                return false;
            ++Pos;
        }
        for (int I = 0; I < Widths[Part]; ++I, ++Pos) {
            const int Value = ValueOfHexDigit(Text[Pos]);
            if (Value < 0)
                return false;
            Digits[Part] = Digits[Part] * 16 + static_cast<std::uint64_t>(Value);
        }
    }
    if (Pos != 37)
        return false;
    GUID.D1 = static_cast<Cardinal>(Digits[0]);
    GUID.D2 = static_cast<Word>(Digits[1]);
    GUID.D3 = static_cast<Word>(Digits[2]);
    for (int I = 0; I < 8; ++I)
        GUID.D4[I] = static_cast<Byte>(Digits[3 + I]);
    return true;
}

TGUID StringToGUID(const String& Text)
{
    TGUID GUID;
    // Malformed text raises CO_E_CLASSSTRING, the same code as an unknown ProgID.
    if (!TryStringToGUID(Text, GUID))
        RaiseOleError(CO_E_CLASSSTRING);
    return GUID;
}

// --- Client ---

HRESULT CLSIDFromProgID(const String& ProgID, TCLSID& ClassID)
{
    // In-process factories take precedence, so a program resolves its own classes without any
    // registry entry.
    if (auto Factory = FindInprocFactory(ProgID)) {
        ClassID = Factory->AutoClass().ClassID();
        return S_OK;
    }
    // Checked before building the registry path, so a name containing '\' cannot address some
    // other key.
    if (!IsValidProgID(ProgID))
        return CO_E_CLASSSTRING;
    TGUID Registered;
    // A missing key reads as "", which fails to parse and gives CO_E_CLASSSTRING, just as
    // malformed content does.
    if (!TryStringToGUID(ReadClassesValue("\\" + ProgID + "\\CLSID"), Registered))
        return CO_E_CLASSSTRING;
    ClassID = Registered;
    return S_OK;
}

TCLSID ProgIDToClassID(const String& ProgID)
{
    TCLSID ClassID;
    OleCheck(CLSIDFromProgID(ProgID, ClassID));
    return ClassID;
}

String ClassIDToProgID(const TCLSID& ClassID)
{
    if (auto Factory = FindInprocFactory(ClassID))
        return Factory->ProgID();
    // Returns "" when the class is unknown in-process and has no ProgID key.
    return ReadClassesValue(ClassKey(ClassID) + "\\ProgID");
}

Variant CreateOleObject(const String& ClassName)
{
    if (auto Factory = FindInprocFactory(ClassName))
        return NewObject(*Factory);
    // Raises CO_E_CLASSSTRING when the name resolves nowhere. The in-process check by identifier
    // then covers a registry ProgID that aliases a class this program serves itself.
    const TCLSID ClassID = ProgIDToClassID(ClassName);
    if (auto Factory = FindInprocFactory(ClassID))
        return NewObject(*Factory);
    // Only a LocalServer32 key makes the class reachable out of process; without it the call fails
    // with REGDB_E_CLASSNOTREG even though the ProgID resolved.
    if (!ClassesKeyExists(ClassKey(ClassID) + "\\LocalServer32"))
        RaiseOleError(REGDB_E_CLASSNOTREG);
    // The server owns the name of its class's own ProgID, which the name used here may only alias.
    String ServerProgID = ReadClassesValue(ClassKey(ClassID) + "\\ProgID");
    // Covers both a missing ProgID key, which reads as "", and a value that cannot name a key.
    if (!IsValidProgID(ServerProgID))
        ServerProgID = ClassName;
    return Variant(BusCreateObject(ServerProgID, ClassID));
}

void RegisterInprocServer(std::shared_ptr<TAutoObjectFactory> Factory)
{
    auto& Factories = InprocFactories();
    // A factory with the same ProgID, compared case-insensitively, is replaced in place and keeps
    // its position; otherwise the new one is appended.
    for (auto& Registered : Factories)
        if (AnsiSameText(Registered->ProgID(), Factory->ProgID())) {
            Registered = std::move(Factory);
            return;
        }
    Factories.push_back(std::move(Factory));
}

void UnregisterInprocServer(const String& ProgID)
{
    // Removes every factory whose ProgID matches, and does nothing when none does.
    std::erase_if(InprocFactories(), [&](const auto& Factory) { return AnsiSameText(Factory->ProgID(), ProgID); });
}

// --- Declaration of automation classes ---

TAutoClass::TAutoClass(String ProgID) : FProgID(std::move(ProgID))
{
    if (!IsValidProgID(FProgID))
        RaiseOleError(CO_E_CLASSSTRING);
    const size_t LastDot = FProgID.rfind('.');
    // The default interface name is "I" plus the last dotted segment, so "Demo.Calc" gives "ICalc"
    // and "Calc" also gives "ICalc". Interface() can replace it.
    FInterfaceName = "I" + (LastDot == String::npos ? FProgID : FProgID.substr(LastDot + 1));
}

TAutoClass& TAutoClass::ClassID(const String& GUIDText)
{
    // Like the other setters, returns *this so declarations can be chained.
    FClassID = StringToGUID(GUIDText);
    return *this;
}

TAutoClass& TAutoClass::Description(String Text)
{
    FDescription = std::move(Text);
    return *this;
}

TAutoClass& TAutoClass::TypeLibrary(const String& LibIDText, String HelpString, Word MajorVersion, Word MinorVersion)
{
    FLibID = StringToGUID(LibIDText);
    FLibHelpString = std::move(HelpString);
    FMajorVersion = MajorVersion;
    FMinorVersion = MinorVersion;
    return *this;
}

TAutoClass& TAutoClass::Interface(String Name, const String& IIDText, String HelpString)
{
    // The name is validated before any field changes, so a rejected call leaves the declaration
    // untouched.
    if (!IsValidIdent(Name))
        RaiseDeclarationError(FProgID, "the interface name '" + Name + "' is no identifier");
    FInterfaceName = std::move(Name);
    FInterfaceID = StringToGUID(IIDText);
    FInterfaceHelpString = std::move(HelpString);
    return *this;
}

void TAutoClass::AddMember(TAutoMember Member)
{
    if (!IsValidIdent(Member.Name))
        RaiseDeclarationError(FProgID, "the member name '" + Member.Name + "' is no identifier");
    for (size_t I = 0; I < Member.Params.size(); ++I) {
        if (!IsValidIdent(Member.Params[I].Name))
            RaiseDeclarationError(FProgID, Member.Name + ": the parameter name '" + Member.Params[I].Name +
                                               "' is no identifier");
        // Compares each parameter only with earlier ones, so every pair is checked once,
        // case-insensitively.
        for (size_t J = 0; J < I; ++J)
            if (AnsiSameText(Member.Params[I].Name, Member.Params[J].Name))
                RaiseDeclarationError(FProgID, Member.Name + ": two parameters are named " + Member.Params[I].Name);
    }
    for (const TAutoMember& Other : FMembers) {
        const bool SameName = AnsiSameText(Other.Name, Member.Name);
        // A second getter, setter or method with the same name and kind is refused.
        if (SameName && Other.Kind == Member.Kind)
            RaiseDeclarationError(FProgID, String("the ") + KindName(Member.Kind) + " " + Member.Name +
                                               " is declared twice");
        // Only a property's getter and setter share a name, and then their dispatch identifier.
        const bool PropertyPair = SameName && Other.Kind != TAutoMemberKind::Method &&
                                  Member.Kind != TAutoMemberKind::Method && Other.DispId == Member.DispId;
        // A getter and setter named "Value" with DispId 0 pass. The same setter with DispId 1
        // clashes, as does any method sharing a property's name or DispId, or two differently
        // named properties sharing one DispId.
        if ((SameName || Other.DispId == Member.DispId) && !PropertyPair)
            RaiseDeclarationError(FProgID, Member.Name + " clashes with " + Other.Name + " (dispatch identifier " +
                                               IntToStr(Other.DispId) + ")");
    }
    FMembers.push_back(std::move(Member));
}

const TAutoMember* TAutoClass::FindMember(const String& Name, TInvokeKind Kind) const
{
    // An empty Name selects the member whose DispId is DISPID_VALUE, the class's default member.
    auto Find = [&](TAutoMemberKind MemberKind) -> const TAutoMember* {
        for (const TAutoMember& Member : FMembers)
            if (Member.Kind == MemberKind &&
                (Name.empty() ? Member.DispId == DISPID_VALUE : AnsiSameText(Member.Name, Name)))
                return &Member;
        return nullptr;
    };
    // A method call may find a getter and a property read may find a method, so clients can use
    // either syntax. A put only ever finds a setter.
    switch (Kind) {
    case TInvokeKind::Method:
        if (auto* Member = Find(TAutoMemberKind::Method))
            return Member;
        return Find(TAutoMemberKind::PropertyGet);
    case TInvokeKind::PropertyGet:
        if (auto* Member = Find(TAutoMemberKind::PropertyGet))
            return Member;
        return Find(TAutoMemberKind::Method);
    case TInvokeKind::PropertyPut:
        return Find(TAutoMemberKind::PropertyPut);
    }
    return nullptr;
}

namespace {

bool GivesObject(const TAutoMember& Member)
{
    // True for a method or getter declared to return a dispatch object.
    return Member.Kind != TAutoMemberKind::PropertyPut && Member.HasResult && Member.ResultType == atDispatch;
}

Variant CallPlaced(const TAutoMember& Member, TAutoObject& Object, TInvokeKind Kind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>& NamedArgs)
{
    std::vector<String> ParamNames;
    for (const TAutoParam& Param : Member.Params)
        ParamNames.push_back(Param.Name);
    // Placed holds one slot per parameter; an empty slot means the caller gave no value for it.
    const auto Placed = AutomationDetail::PlaceArguments(ParamNames, Kind, Args, NamedArgs);
    std::vector<Variant> Arguments;
    for (size_t I = 0; I < Placed.size(); ++I) {
        if (Placed[I])
            Arguments.push_back(*Placed[I]);
        else if (Member.Params[I].Type == atVariant)
            Arguments.push_back(EmptyParam);
        else
            RaiseOleError(DISP_E_BADPARAMCOUNT);
    }
    // Member.Call always receives exactly one argument per declared parameter, in declaration
    // order.
    return Member.Call(Object, Arguments);
}

// The default member of the object a member gave; an object reference to no object has none.
Variant InvokeDefault(const Variant& Target, TInvokeKind Kind, const std::vector<Variant>& Args,
                      const std::vector<TNamedArg>& NamedArgs)
{
    // A null object reference raises DISP_E_MEMBERNOTFOUND instead of dispatching to nothing.
    if (!Target.AsDispatch())
        RaiseOleError(DISP_E_MEMBERNOTFOUND);
    return Target.Invoke("", Kind, Args, NamedArgs);
}

} // namespace

Variant TAutoClass::Invoke(TAutoObject& Object, const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                           const std::vector<TNamedArg>& NamedArgs) const
{
    const TAutoMember* Member = FindMember(Name, Kind);
    // A put with no setter may still assign through a getter that returns an object. Obj.Item(2) =
    // X becomes the getter Item called with [2], then a put of X on the default member of the
    // object it returns.
    if (!Member && Kind == TInvokeKind::PropertyPut && !Args.empty())
        if (const TAutoMember* Getter = FindMember(Name, TInvokeKind::PropertyGet);
            Getter && Getter->Kind == TAutoMemberKind::PropertyGet && GivesObject(*Getter)) {
            const std::vector<Variant> Index(Args.begin(), Args.end() - 1);
            const Variant Target = CallPlaced(*Getter, Object, TInvokeKind::PropertyGet, Index, NamedArgs);
            return InvokeDefault(Target, TInvokeKind::PropertyPut, {Args.back()}, {});
        }
    if (!Member) {
        if (Name.empty())
            RaiseOleError(DISP_E_MEMBERNOTFOUND);
        // A name declared only for another kind of access raises DISP_E_MEMBERNOTFOUND. A name
        // declared nowhere raises the "not supported" message instead.
        for (const TAutoMember& Other : FMembers)
            if (AnsiSameText(Other.Name, Name))
                RaiseOleError(DISP_E_MEMBERNOTFOUND);
        throw EOleError("Method '" + Name + "' not supported by automation object");
    }
    // Arguments given to a parameterless object-returning member are forwarded to the returned
    // object's default member. Obj.Items(3) then indexes the collection that Items returns.
    if (Member->Params.empty() && GivesObject(*Member) && (!Args.empty() || !NamedArgs.empty())) {
        const Variant Target = CallPlaced(*Member, Object, Kind, {}, {});
        return InvokeDefault(Target, Kind, Args, NamedArgs);
    }
    return CallPlaced(*Member, Object, Kind, Args, NamedArgs);
}

namespace AutomationDetail {

void RaiseTypeMismatch()
{
    RaiseOleError(DISP_E_TYPEMISMATCH);
}

namespace {
void CheckGiven(const Variant& V)
{
    // After dereferencing a by-reference variant, a varError value counts as an omitted argument,
    // and the parameter is required here.
    if (V.Deref().VType() == varError)
        RaiseOleError(DISP_E_PARAMNOTOPTIONAL);
}

template <class Convert> auto Converted(const Variant& V, Convert Conversion)
{
    CheckGiven(V);
    // Only EVariantError becomes DISP_E_TYPEMISMATCH; any other exception from the conversion
    // propagates unchanged.
    try {
        return Conversion();
    } catch (const EVariantError&) {
        RaiseTypeMismatch();
    }
}
} // namespace

String ArgAsString(const Variant& V)
{
    return Converted(V, [&] { return V.AsString(); });
}

bool ArgAsBoolean(const Variant& V)
{
    return Converted(V, [&] { return V.AsBoolean(); });
}

SmallInt ArgAsSmallInt(const Variant& V)
{
    return Converted(V, [&] { return V.AsSmallInt(); });
}

Integer ArgAsInteger(const Variant& V)
{
    return Converted(V, [&] { return V.AsInteger(); });
}

double ArgAsDouble(const Variant& V)
{
    return Converted(V, [&] { return V.AsDouble(); });
}

IDispatchPtr ArgAsDispatch(const Variant& V)
{
    return Converted(V, [&] { return V.AsDispatch(); });
}

void RaiseMemberError(const TAutoObject& Object)
{
    const String& Source = Object.AutoClass().ProgID();
    try {
        // Must be called inside a catch handler, because the bare throw rethrows the active
        // exception. Every exception leaves as EOleException whose source is the class's ProgID.
        throw;
    } catch (const EOleException& E) {
        // Message, code and help data are kept where the exception carries them. Exceptions
        // without an HRESULT get E_UNEXPECTED.
        throw EOleException(E.Message(), E.ErrorCode(), Source, E.HelpFile(), E.HelpContext);
    } catch (const EOleSysError& E) {
        throw EOleException(E.Message(), E.ErrorCode(), Source, "", E.HelpContext);
    } catch (const Exception& E) {
        throw EOleException(E.Message(), E_UNEXPECTED, Source, "", E.HelpContext);
    } catch (const std::exception& E) {
        throw EOleException(E.what(), E_UNEXPECTED, Source);
    } catch (...) {
        throw EOleException(OleErrorMessage(E_UNEXPECTED), E_UNEXPECTED, Source);
    }
}

void RaiseWrongObject(const TAutoObject& Object)
{
    throw EOleError("Automation class " + Object.AutoClass().ProgID() +
                    ": a member was declared for another class of objects");
}

void CheckParamNames(const String& Member, std::size_t Arity, const std::vector<String>& Names)
{
    // The declared name list must match the member's parameter count exactly.
    if (Names.size() != Arity)
        throw EOleError("Automation member " + Member + ": " + IntToStr(static_cast<Int64>(Arity)) +
                        " parameters but " + IntToStr(static_cast<Int64>(Names.size())) + " names");
}

std::vector<std::optional<Variant>> PlaceArguments(const std::vector<String>& ParamNames, TInvokeKind Kind,
                                                   const std::vector<Variant>& Args,
                                                   const std::vector<TNamedArg>& NamedArgs)
{
    std::vector<std::optional<Variant>> Placed(ParamNames.size());
    size_t Positional = Args.size();
    size_t Indexes = ParamNames.size();
    // For a put, the last argument is the assigned value and fills the last parameter. The
    // remaining arguments and parameters are the index part.
    if (Kind == TInvokeKind::PropertyPut) {
        if (Args.empty() || ParamNames.empty())
            RaiseOleError(DISP_E_BADPARAMCOUNT);
        Placed.back() = Args.back();
        // With parameters (Index, Value) and Args [5, X], X goes to Value, Positional and Indexes
        // both become 1, and 5 goes to Index.
        --Positional;
        --Indexes;
    }
    // More positional arguments than index parameters is a count error.
    if (Positional > Indexes)
        RaiseOleError(DISP_E_BADPARAMCOUNT);
    for (size_t I = 0; I < Positional; ++I)
        Placed[I] = Args[I];
    for (const TNamedArg& Named : NamedArgs) {
        size_t Index = 0;
        // Named arguments match index parameters only, case-insensitively, so the value parameter
        // of a put can never be given by name.
        while (Index < Indexes && !AnsiSameText(ParamNames[Index], Named.Name))
            ++Index;
        if (Index == Indexes)
            RaiseOleError(DISP_E_PARAMNOTFOUND);
        // A parameter already filled by position or by an earlier named argument is a count error.
        if (Placed[Index])
            RaiseOleError(DISP_E_BADPARAMCOUNT);
        Placed[Index] = Named.Value;
    }
    return Placed;
}

} // namespace AutomationDetail

// --- Objects and factories ---

TAutoObject::TAutoObject(const TAutoClass& Class) : FClass(&Class)
{
    // Paired with ObjectDestroyed in the destructor, so the server's count follows the number of
    // live objects.
    ComServer().ObjectCreated();
}

TAutoObject::~TAutoObject()
{
    ComServer().ObjectDestroyed();
}

Variant TAutoObject::Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                            const std::vector<TNamedArg>& NamedArgs)
{
    // The object stays alive while its member runs, even when the member releases the last
    // reference that a client held.
    const auto Self = weak_from_this().lock();
    return FClass->Invoke(*this, Name, Kind, Args, NamedArgs);
}

TAutoObjectFactory::TAutoObjectFactory(const TAutoClass& Class, TCreateFunc Create)
    : FClass(&Class), FCreate(std::move(Create))
{
}

std::shared_ptr<TAutoObject> TAutoObjectFactory::CreateInstance() const
{
    std::shared_ptr<TAutoObject> Object = FCreate();
    // Compares the TAutoClass instance by address, not by class identifier, so an object built
    // against a copy of the declaration is refused.
    if (!Object || &Object->AutoClass() != FClass)
        throw EOleError("Automation class " + ProgID() + ": the factory made an object of another class");
    return Object;
}

void TAutoObjectFactory::UpdateRegistry(bool Register, const String& Program) const
{
    const TAutoClass& Class = *FClass;
    const String ClassIDText = GUIDToString(Class.ClassID());
    const String LibIDText = GUIDToString(Class.LibID());
    const String InterfaceKey = "Interface\\" + GUIDToString(Class.InterfaceID());
    const String LibKey = "TypeLib\\" + LibIDText;
    const String ServiceFile = DBusServiceFileName(Class.ProgID());
    TRegistry Reg;
    Reg.SetRootKey(HKEY_CLASSES_ROOT);
    // Unregistering removes the ProgID key, the CLSID key, the interface and type-library keys
    // when their identifiers are set, and the service file. Keys that are already missing are
    // skipped.
    if (!Register) {
        DeleteClassesKey(Reg, Class.ProgID());
        DeleteClassesKey(Reg, "CLSID\\" + ClassIDText);
        if (Class.InterfaceID() != GUID_NULL)
            DeleteClassesKey(Reg, InterfaceKey);
        if (Class.LibID() != GUID_NULL)
            DeleteClassesKey(Reg, LibKey);
        if (FileExists(ServiceFile) && !DeleteFile(ServiceFile))
            RaiseRegistrationError("cannot delete " + ServiceFile);
        return;
    }
    // Made first: a program path that the activation file cannot hold is refused before anything
    // is written.
    const String ServiceText = DBusServiceFileText(Class.ProgID(), Program);
    const String ClassKeyPath = "CLSID\\" + ClassIDText;
    // The ProgID maps to the class identifier and back through CLSID\...\ProgID.
    WriteClassesValue(Reg, Class.ProgID(), "", Class.Description());
    WriteClassesValue(Reg, Class.ProgID() + "\\CLSID", "", ClassIDText);
    WriteClassesValue(Reg, ClassKeyPath, "", Class.Description());
    WriteClassesValue(Reg, ClassKeyPath + "\\ProgID", "", Class.ProgID());
    // LocalServer32 holds the program path and is the key CreateOleObject requires before creating
    // over the bus.
    WriteClassesValue(Reg, ClassKeyPath + "\\LocalServer32", "", Program);
    if (Class.LibID() != GUID_NULL) {
        // Version 1.0 stores the library under TypeLib\{LibID}\1.0, with its help directory taken
        // from the program's folder.
        const String Version = VersionText(Class);
        WriteClassesValue(Reg, ClassKeyPath + "\\TypeLib", "", LibIDText);
        WriteClassesValue(Reg, ClassKeyPath + "\\Version", "", Version);
        WriteClassesValue(Reg, LibKey + "\\" + Version, "", Class.LibHelpString());
        WriteClassesValue(Reg, LibKey + "\\" + Version + "\\0\\win32", "", Program);
        WriteClassesValue(Reg, LibKey + "\\" + Version + "\\FLAGS", "", "0");
        WriteClassesValue(Reg, LibKey + "\\" + Version + "\\HELPDIR", "", ExtractFileDir(Program));
    }
    if (Class.InterfaceID() != GUID_NULL) {
        WriteClassesValue(Reg, InterfaceKey, "", Class.InterfaceName());
        WriteClassesValue(Reg, InterfaceKey + "\\ProxyStubClsid32", "", DispatchProxyStub);
        // An interface names its type library only when the class declares one.
        if (Class.LibID() != GUID_NULL) {
            WriteClassesValue(Reg, InterfaceKey + "\\TypeLib", "", LibIDText);
            WriteClassesValue(Reg, InterfaceKey + "\\TypeLib", "Version", VersionText(Class));
        }
    }
    try {
        // The service file is written after all registry keys, with its directory created first.
        // File-system failures are rethrown as registration errors.
        ForceDirectories(ExtractFileDir(ServiceFile));
        WriteFileAtomically(ServiceFile, ServiceText);
    } catch (const Exception& E) {
        RaiseRegistrationError(E.Message());
    }
}
