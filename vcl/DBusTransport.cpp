#include "vcl/DBusTransport.h"

#include "vcl/DBusArguments.h"

#include "vcl/Backend.h"
#include "vcl/ComServ.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QStringDecoder>
#include <QtCore/QTimer>
#include <QtCore/QXmlStreamReader>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusServiceWatcher>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>

namespace {

// A server's bus name is this prefix plus the escaped ProgID; interface names are this prefix plus
// the escaped namespace of the ProgID and the interface name.
const char* const NamePrefix = "org.tmllang.Automation";
const char* const RootPath = "/org/tmllang/Automation";
const char* const FactoryPath = "/org/tmllang/Automation/Factory";
const char* const ObjectsPath = "/org/tmllang/Automation/Object";
const char* const FactoryInterface = "org.tmllang.Automation.Factory";
// Names of this framework's own errors; ErrorNameWithDetails appends the result code and source to
// them.
const char* const ExceptionError = "org.tmllang.Automation.Error.Exception";
const char* const ClassNotRegisteredError = "org.tmllang.Automation.Error.ClassNotRegistered";
const char* const ServerEndingError = "org.tmllang.Automation.Error.ServerEnding";
// Standard bus errors: the server answers with the last three, and the client treats NoReply as a
// sign that the server has gone and as a reason to retry a create.
const char* const NoReplyError = "org.freedesktop.DBus.Error.NoReply";
const char* const InvalidArgsError = "org.freedesktop.DBus.Error.InvalidArgs";
const char* const UnknownMethodError = "org.freedesktop.DBus.Error.UnknownMethod";
const char* const UnknownObjectError = "org.freedesktop.DBus.Error.UnknownObject";
// InterfaceXml writes all three annotations on each method; ParseMembers reads back the member and
// kind annotations.
const char* const DispIdAnnotation = "org.tmllang.Automation.DispId";
const char* const MemberAnnotation = "org.tmllang.Automation.Member";
const char* const KindAnnotation = "org.tmllang.Automation.Kind";
// The path of the reference to no object.
const char* const NoObjectPath = "/";
// How often a server checks that its bus is still there.
const int BusCheckMs = 1000;
// A create that reached a server while it was ending is sent again, this many times at most.
const int CreateAttempts = 5;
// With five attempts, a create waits through at most four pauses, which is 200 ms, plus the time
// of the calls themselves.
const int CreateRetryPauseMs = 50;

// --- Names ---

bool IsAsciiAlnum(unsigned char Ch)
{
    // Checks only ASCII ranges, so the result never depends on the C locale as isalnum's would.
    return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || (Ch >= '0' && Ch <= '9');
}

// Writes '_' and two uppercase hex digits; for example '-' (0x2D) becomes "_2D" and '_' itself
// becomes "_5F", so a plain underscore never appears in escaped text except as a lone element.
void AppendEscaped(String& Out, unsigned char Ch)
{
    static const char Hex[] = "0123456789ABCDEF";
    Out += '_';
    Out += Hex[Ch >> 4];
    Out += Hex[Ch & 15];
}

// One element of a bus or interface name per part of the text between dots.
String EscapedElements(const String& Text)
{
    // Keeps ASCII letters and digits and escapes every other byte, including each byte of a
    // multibyte UTF-8 character; for example "my-app.1x" becomes "my_2Dapp._31x", "a..b" becomes
    // "a._.b", and empty text becomes "_".
    String Out;
    bool AtElementStart = true;
    // Runs one step past the end so that the end of the text closes the last element the same way
    // a dot does.
    for (size_t I = 0; I <= Text.size(); ++I) {
        if (I == Text.size() || Text[I] == '.') {
            // An element with no characters becomes a lone '_', because the bus refuses empty
            // elements; UnescapedElements drops it again.
            if (AtElementStart)
                Out += '_';
            if (I < Text.size())
                Out += '.';
            AtElementStart = true;
            continue;
        }
        const unsigned char Ch = static_cast<unsigned char>(Text[I]);
        // A digit that starts an element is escaped, because elements of bus names may not begin
        // with a digit.
        if (IsAsciiAlnum(Ch) && !(AtElementStart && Ch >= '0' && Ch <= '9'))
            Out += static_cast<char>(Ch);
        else
            AppendEscaped(Out, Ch);
        AtElementStart = false;
    }
    return Out;
}

// Returns Name unchanged when it has 255 bytes or fewer.
String CheckedName(const String& Name)
{
    // The bus refuses longer names.
    if (Name.size() > 255)
        RaiseOleError(CO_E_CLASSSTRING);
    return Name;
}

// --- Activation files ---

// Quotes a word for the bus's command-line parser, which follows the shell's quoting rules.
String QuotedForExec(const String& Word)
{
    // Each single quote closes the quoting, adds an escaped quote and reopens it; for example
    // "it's" becomes 'it'\''s'.
    String Out = "'";
    for (char Ch : Word) {
        if (Ch == '\'')
            Out += "'\\''";
        else
            Out += Ch;
    }
    return Out + "'";
}

// --- Text ---

// Invalid UTF-8 becomes U+FFFD; a leading U+FEFF is a character of the text, not a byte order mark.
QString ToQStringLossy(const String& S)
{
    // Stateless makes each call decode on its own. ConvertInitialBom keeps a leading U+FEFF in the
    // result as a character. The result is used for names and error texts, where altered text is
    // still sent.
    QStringDecoder Decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return Decoder(QByteArrayView(S.data(), static_cast<qsizetype>(S.size())));
}

// The bus carries text as valid UTF-8 without NUL characters. Text that is no such text is
// refused rather than changed, so that nothing arrives altered; so is text that starts with U+FEFF,
// which the receiver's bus library drops as a byte order mark.
bool IsBusText(const WideString& Wide)
{
    // Looks at UTF-16 units: NUL and unpaired surrogates are refused, and a high surrogate
    // followed by a low one counts as one character.
    if (!Wide.empty() && Wide.front() == 0xFEFF)
        return false;
    for (size_t I = 0; I < Wide.size(); ++I) {
        const char16_t Unit = Wide[I];
        if (Unit == 0)
            return false;
        // For example the pair D83D DE00 is accepted and both units are skipped, while D83D
        // followed by 0041 falls to the next branch and is refused.
        if (Unit >= 0xD800 && Unit <= 0xDBFF && I + 1 < Wide.size() && Wide[I + 1] >= 0xDC00 && Wide[I + 1] <= 0xDFFF)
            ++I;
        else if (Unit >= 0xD800 && Unit <= 0xDFFF)
            return false;
    }
    return true;
}

// Result is written only on success; the check works on the UTF-16 form produced by Utf8ToUtf16.
bool TryToQString(const String& S, QString& Result)
{
    const WideString Wide = Utf8ToUtf16(S);
    if (!IsBusText(Wide))
        return false;
    Result = QString(reinterpret_cast<const QChar*>(Wide.data()), static_cast<qsizetype>(Wide.size()));
    return true;
}

// Raises DISP_E_TYPEMISMATCH for text that IsBusText refuses; ToWire uses this for every string it
// sends.
QString ToQString(const String& S)
{
    QString Result;
    if (!TryToQString(S, Result))
        RaiseOleError(DISP_E_TYPEMISMATCH);
    return Result;
}

// Copies the UTF-16 units as they are, without any check; FromWire applies IsBusText afterwards.
WideString ToWide(const QString& Q)
{
    return WideString(reinterpret_cast<const char16_t*>(Q.utf16()), static_cast<size_t>(Q.size()));
}

String FromQString(const QString& Q)
{
    return Utf16ToUtf8(ToWide(Q));
}

} // namespace

// 'n' is a signed 16-bit and 'i' a signed 32-bit integer. The final return covers a value outside
// the listed enumerators.
const char* DBusArguments::SignatureOf(TAutoType Type)
{
    switch (Type) {
    case atString:
        return "s";
    case atBoolean:
        return "b";
    case atSmallInt:
        return "n";
    case atInteger:
        return "i";
    case atDouble:
        return "d";
    case atDispatch:
        return "o";
    case atVariant:
        return "v";
    }
    return "v";
}

// These are the types QtDBus gives decoded arguments of each signature; DecodeArguments compares
// received arguments against them exactly, with no conversion.
QMetaType DBusArguments::WireTypeOf(TAutoType Type)
{
    switch (Type) {
    case atString:
        return QMetaType::fromType<QString>();
    case atBoolean:
        return QMetaType::fromType<bool>();
    case atSmallInt:
        return QMetaType::fromType<short>();
    case atInteger:
        return QMetaType::fromType<int>();
    case atDouble:
        return QMetaType::fromType<double>();
    case atDispatch:
        return QMetaType::fromType<QDBusObjectPath>();
    case atVariant:
        break;
    }
    return QMetaType::fromType<QDBusVariant>();
}

namespace {

using DBusArguments::SignatureOf;
using DBusArguments::WireTypeOf;

// The reverse of SignatureOf, found by trying each type in turn. It returns false and leaves Type
// as it was for any other signature, such as "u" or "as".
bool TypeOfSignature(const QString& Signature, TAutoType& Type)
{
    static const TAutoType Types[] = {atString, atBoolean, atSmallInt, atInteger, atDouble, atDispatch, atVariant};
    for (TAutoType Candidate : Types)
        if (Signature == QLatin1String(SignatureOf(Candidate))) {
            Type = Candidate;
            return true;
        }
    return false;
}

// ParseMembers turns "get" and "put" back into property kinds and treats any other value as a
// method.
const char* KindText(TAutoMemberKind Kind)
{
    switch (Kind) {
    case TAutoMemberKind::Method:
        return "method";
    case TAutoMemberKind::PropertyGet:
        return "get";
    case TAutoMemberKind::PropertyPut:
        return "put";
    }
    return "method";
}

// --- Values on the bus ---

using DBusArguments::TObjectDecoder;
using DBusArguments::TObjectEncoder;
using DBusArguments::FromWire;
using DBusArguments::ToWire;


} // namespace

// A typed parameter converts Value with the AutomationDetail conversions, which raise for values
// that do not convert. A variant parameter recurses with the type of Value itself and wraps the
// result, so for example an Integer 5 sent as atVariant goes out as a "v" holding "i" 5.
QVariant DBusArguments::ToWire(const Variant& Value, TAutoType Type, const TObjectEncoder& Encode)
{
    using namespace AutomationDetail;
    // By-reference values are sent as the value they refer to, so a reference crosses the bus as a
    // copy.
    if (Value.IsByRef())
        return ToWire(Value.Deref(), Type, Encode);
    switch (Type) {
    case atString:
        return ToQString(ArgAsString(Value));
    case atBoolean:
        return ArgAsBoolean(Value);
    case atSmallInt:
        return QVariant::fromValue<short>(ArgAsSmallInt(Value));
    case atInteger:
        return QVariant::fromValue<int>(ArgAsInteger(Value));
    case atDouble:
        return ArgAsDouble(Value);
    case atDispatch:
        return QVariant::fromValue(Encode(ArgAsDispatch(Value)));
    case atVariant:
        break;
    }
    // A variant carries the value with its own type; nothing on the bus stands for the values
    // that are no value (Unassigned, Null, an omitted argument).
    switch (Value.VType()) {
    case varString:
    case varOleStr:
        return QVariant::fromValue(QDBusVariant(ToWire(Value, atString, Encode)));
    case varBoolean:
        return QVariant::fromValue(QDBusVariant(ToWire(Value, atBoolean, Encode)));
    case varSmallint:
        return QVariant::fromValue(QDBusVariant(ToWire(Value, atSmallInt, Encode)));
    case varInteger:
        return QVariant::fromValue(QDBusVariant(ToWire(Value, atInteger, Encode)));
    case varDouble:
        return QVariant::fromValue(QDBusVariant(ToWire(Value, atDouble, Encode)));
    case varDispatch:
        return QVariant::fromValue(QDBusVariant(ToWire(Value, atDispatch, Encode)));
    // varError is how an omitted argument is held, so it is reported as a missing parameter rather
    // than a type mismatch.
    case varError:
        RaiseOleError(DISP_E_PARAMNOTOPTIONAL);
    default:
        RaiseOleError(DISP_E_TYPEMISMATCH);
    }
}

// Chooses by the exact meta type QtDBus produced. Any type not handled here, such as an unsigned
// integer, a structure or an array, is a type mismatch.
Variant DBusArguments::FromWire(const QVariant& Value, const TObjectDecoder& Decode)
{
    const QMetaType Type = Value.metaType();
    if (Type == QMetaType::fromType<QString>()) {
        // Text the bus would not carry back unchanged is no text of a call either.
        const WideString Text = ToWide(Value.toString());
        if (!IsBusText(Text))
            RaiseOleError(DISP_E_TYPEMISMATCH);
        return Variant(Text);
    }
    if (Type == QMetaType::fromType<bool>())
        return Variant(Value.toBool());
    if (Type == QMetaType::fromType<short>())
        return Variant(static_cast<SmallInt>(Value.value<short>()));
    if (Type == QMetaType::fromType<int>())
        return Variant(static_cast<Integer>(Value.toInt()));
    if (Type == QMetaType::fromType<double>())
        return Variant(Value.toDouble());
    if (Type == QMetaType::fromType<QDBusObjectPath>())
        return Variant(Decode(Value.value<QDBusObjectPath>().path()));
    // A variant is unwrapped recursively, so a variant nested inside a variant yields its
    // innermost value.
    if (Type == QMetaType::fromType<QDBusVariant>())
        return FromWire(Value.value<QDBusVariant>().variant(), Decode);
    RaiseOleError(DISP_E_TYPEMISMATCH);
}

// Rejects the call if the argument count is wrong, then checks every argument's type before
// converting any of them, so a mismatch later in the list is reported before Decode has run for an
// earlier object path. For example, parameters (atString, atInteger) accept (QString, int) and
// refuse (QString, uint) with DISP_E_TYPEMISMATCH.
std::vector<Variant> DBusArguments::DecodeArguments(const QVariantList& WireArgs, const std::vector<TAutoParam>& Params,
                                                    const TObjectDecoder& Decode)
{
    if (static_cast<size_t>(WireArgs.size()) != Params.size())
        RaiseOleError(DISP_E_BADPARAMCOUNT);
    // A variant parameter needs a QDBusVariant here; the carried value's type is checked
    // afterwards by FromWire.
    for (size_t I = 0; I < Params.size(); ++I)
        if (WireArgs[static_cast<qsizetype>(I)].metaType() != WireTypeOf(Params[I].Type))
            RaiseOleError(DISP_E_TYPEMISMATCH);
    // The result keeps the order of WireArgs, which is the order of Params.
    std::vector<Variant> Args;
    for (const QVariant& Arg : WireArgs)
        Args.push_back(FromWire(Arg, Decode));
    return Args;
}

namespace {

// --- Errors on the bus ---
//
// The message of an error is the reply's one argument, where the bus's own tools (gdbus,
// dbus-send, the language bindings) show it. The result code and the source, which this
// framework's client reads too, go into the error name's last elements:
// "org.tmllang.Automation.Error.Exception.x80020009.lexdesk.TmlLangLexDesk" is the name
// org.tmllang.Automation.Error.Exception with the code 0x80020009 and the source
// "lexdesk.TmlLangLexDesk" (written as EscapedElements writes a ProgID).

struct TBusError {
    // The error's name without the code and source elements.
    QString Name;
    // Whether the name carried a code (it came from an automation server).
    bool HasCode = false;
    // E_FAIL remains when the name carried no code.
    HRESULT Code = E_FAIL;
    String Source;
};

// The code element starts with a letter because bus name elements may not begin with a digit.
const char* const ErrorCodeMark = "x";

// The code is written as eight uppercase hex digits, so code 5 becomes "x00000005". The source is
// written as EscapedElements writes it.
String ErrorNameWithDetails(const char* Name, HRESULT Code, const String& Source)
{
    // The cast to uint makes a failure code such as 0x80020009 print as its unsigned bit pattern
    // instead of a negative number.
    const QString Hex = QString::number(static_cast<uint>(Code), 16).rightJustified(8, QLatin1Char('0')).toUpper();
    const String WithCode = String(Name) + "." + ErrorCodeMark + FromQString(Hex);
    const String WithSource = Source.empty() ? WithCode : WithCode + "." + EscapedElements(Source);
    // When the name with the source would exceed the bus's 255-byte limit, the source is dropped
    // and the client receives an empty source.
    return WithSource.size() <= 255 ? WithSource : WithCode;
}

// The text of elements written by EscapedElements.
String UnescapedElements(const String& Elements)
{
    // Turns "_2D" back into '-' and drops a lone '_' element; for example "my_2Dapp._31x" becomes
    // "my-app.1x". An underscore not followed by two hex digits is kept as it is.
    String Out;
    for (size_t I = 0; I < Elements.size(); ++I) {
        // A lone underscore is one at the very end or right before a dot, which is
        // EscapedElements' mark for an empty element.
        const bool LoneUnderscore = Elements[I] == '_' && (I + 1 == Elements.size() || Elements[I + 1] == '.');
        if (Elements[I] == '_' && !LoneUnderscore && I + 2 < Elements.size() &&
            std::isxdigit(static_cast<unsigned char>(Elements[I + 1])) &&
            std::isxdigit(static_cast<unsigned char>(Elements[I + 2]))) {
            // Two hex digits always fit in one byte, so the value passed to stoi stays within 0 to
            // 255.
            Out += static_cast<char>(std::stoi(Elements.substr(I + 1, 2), nullptr, 16));
            I += 2;
        } else if (!LoneUnderscore)
            Out += Elements[I];
    }
    return Out;
}

// Takes the first element after the first one that is exactly 'x' plus eight hex digits.
// Everything before it is the name and everything after it is the source. A name without such an
// element, such as org.freedesktop.DBus.Error.NoReply, keeps HasCode false and its whole text as
// Name.
TBusError DecodeErrorName(const QString& ErrorName)
{
    TBusError Error;
    Error.Name = ErrorName;
    const QStringList Elements = ErrorName.split(QLatin1Char('.'));
    for (qsizetype I = 1; I < Elements.size(); ++I) {
        const QString& Element = Elements[I];
        bool Hex = false;
        const uint Code = Element.mid(1).toUInt(&Hex, 16);
        // Both the length and the mark are checked as well as the number, so an element like "x12"
        // or "abcdef012" is not taken as a code.
        if (Element.size() != 9 || !Element.startsWith(QLatin1String(ErrorCodeMark)) || !Hex)
            continue;
        // Error.Name loses the code and source, which lets callers compare it with the constants
        // above.
        Error.Name = Elements.mid(0, I).join(QLatin1Char('.'));
        Error.HasCode = true;
        Error.Code = static_cast<HRESULT>(Code);
        Error.Source = UnescapedElements(FromQString(Elements.mid(I + 1).join(QLatin1Char('.'))));
        break;
    }
    return Error;
}

// Uses lossy conversion so that an error reply can always be built, even from a description that
// is not bus text.
QDBusMessage ErrorReply(const QDBusMessage& Call, const char* Name, const String& Description, const String& Source,
                        HRESULT Code)
{
    return Call.createErrorReply(ToQStringLossy(ErrorNameWithDetails(Name, Code, Source)), ToQStringLossy(Description));
}

// Maps argument and member errors to the standard bus names that generic tools recognise. The
// exact code still travels in the name's code element, so the client recovers it.
const char* ErrorNameOf(HRESULT Code)
{
    switch (Code) {
    case DISP_E_TYPEMISMATCH:
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL:
    case DISP_E_PARAMNOTFOUND:
        return InvalidArgsError;
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        return UnknownMethodError;
    case REGDB_E_CLASSNOTREG:
        return ClassNotRegisteredError;
    default:
        return "org.tmllang.Automation.Error.Failed";
    }
}

// The reply for the exception being handled while serving Call.
QDBusMessage ErrorReplyForCurrentException(const QDBusMessage& Call)
{
    // Must be called from inside a catch handler, where throw rethrows the exception being
    // handled. The first matching clause wins, so the clauses go from the most specific exception
    // type to the most general. Only EOleException keeps a source, and exceptions outside the OLE
    // ones are reported as E_UNEXPECTED.
    try {
        throw;
    } catch (const EOleException& E) {
        return ErrorReply(Call, ExceptionError, E.Message(), E.Source(), E.ErrorCode());
    } catch (const EOleSysError& E) {
        return ErrorReply(Call, ErrorNameOf(E.ErrorCode()), E.Message(), "", E.ErrorCode());
    } catch (const Exception& E) {
        return ErrorReply(Call, ExceptionError, E.Message(), "", E_UNEXPECTED);
    } catch (const std::exception& E) {
        return ErrorReply(Call, ExceptionError, E.what(), "", E_UNEXPECTED);
    } catch (...) {
        return ErrorReply(Call, ExceptionError, OleErrorMessage(E_UNEXPECTED), "", E_UNEXPECTED);
    }
}

// Bus errors that mean the server cannot be reached, whether it is not running, has died or timed
// out; RaiseReplyError reports them as RPC_S_SERVER_UNAVAILABLE.
bool IsServerGone(const QString& ErrorName)
{
    static const char* const Names[] = {
        NoReplyError,                               "org.freedesktop.DBus.Error.ServiceUnknown",
        "org.freedesktop.DBus.Error.NameHasNoOwner", "org.freedesktop.DBus.Error.Disconnected",
        "org.freedesktop.DBus.Error.NoServer",      "org.freedesktop.DBus.Error.Timeout",
        "org.freedesktop.DBus.Error.TimedOut",
    };
    for (const char* Name : Names)
        if (ErrorName == QLatin1String(Name))
            return true;
    return false;
}

// Raises the client's exception for an error reply.
[[noreturn]] void RaiseReplyError(const QDBusMessage& Reply)
{
    // A reply that carries a code is rebuilt as the exception the server raised: an EOleException
    // with its source for the exception name, and an EOleSysError for any other name. For example
    // "org.freedesktop.DBus.Error.InvalidArgs.x80020005" raises EOleSysError 0x80020005.
    const TBusError Error = DecodeErrorName(Reply.errorName());
    const QString& Name = Error.Name;
    const String Description = FromQString(Reply.errorMessage());
    // The code is checked first, so the server's coded unknown-object reply already ends here; the
    // uncoded checks below cover replies without a code.
    if (Error.HasCode) {
        if (Name == QLatin1String(ExceptionError))
            throw EOleException(Description, Error.Code, Error.Source);
        throw EOleSysError(Description.empty() ? OleErrorMessage(Error.Code) : Description, Error.Code);
    }
    // The server unavailable and disconnected codes keep these error names apart from other
    // failures for the client, which otherwise receives E_FAIL.
    if (IsServerGone(Name))
        RaiseOleError(RPC_S_SERVER_UNAVAILABLE);
    if (Name == QLatin1String(UnknownObjectError))
        RaiseOleError(RPC_E_DISCONNECTED);
    throw EOleSysError(Description.empty() ? OleErrorMessage(E_FAIL) : Description, E_FAIL);
}

// --- The connection ---

// The user's session bus, shared by the program's clients and its server. The event loop of
// the Qt backend dispatches the bus; under any other backend the framework's event loops pump it
// as an event source.
class TBus {
public:
    // Created once, on the first use by either client or server, and kept until the program ends.
    // Proxies hold only weak references to it.
    static std::shared_ptr<TBus> Get()
    {
        static std::shared_ptr<TBus> Instance = Create();
        return Instance;
    }

    QDBusConnection& Connection() { return FConnection; }
    bool Connected() const { return FConnection.isConnected(); }
    // Only the change of this counter matters to Pump, so wrapping around past the largest
    // unsigned value does no harm.
    void NoteActivity() { ++FActivity; }

    // Sends a call and waits for its reply. While waiting, the framework's events (painting,
    // timers, posted calls, calls into this program's own objects) go on; the user's input waits.
    // There is no time limit: a slow server is waited for, a server that dies ends the wait with
    // an error reply from the bus.
    QDBusMessage Call(const QDBusMessage& Message)
    {
        // The timeout is in milliseconds, and the largest int is about 24.8 days.
        QDBusPendingCall Pending = FConnection.asyncCall(Message, std::numeric_limits<int>::max());
        WaitFor(Pending);
        return Pending.reply();
    }

private:
    TBus() : FConnection(QDBusConnection::sessionBus()) {}

    // The Qt application must exist before the constructor opens the session bus. Under the Qt
    // backend, that backend's own loop delivers the bus's events, so no source is added.
    static std::shared_ptr<TBus> Create()
    {
        MakeQtApplication();
        std::shared_ptr<TBus> Bus(new TBus);
        // The source holds the bus weakly and reports nothing once the bus is destroyed, so
        // registering it does not keep the bus alive.
        if (Backend().Name() != "qt") {
            std::weak_ptr<TBus> Weak = Bus;
            AddEventSource(
                [Weak] {
                    const auto Alive = Weak.lock();
                    return Alive && Alive->Pump();
                },
                {WaitForQtEvents, WakeQtEvents()});
        }
        return Bus;
    }

    // The bus's messages reach this thread as Qt events, so an idle loop sleeps in Qt's event
    // dispatcher, which wakes for them, for a Qt timer at Deadline, or for WakeQtEvents.
    static void WaitForQtEvents(std::chrono::steady_clock::time_point Deadline)
    {
        // An unbounded deadline starts no timer, and the wait then ends only on an event or a
        // wake-up.
        QTimer Alarm;
        if (Deadline != std::chrono::steady_clock::time_point::max()) {
            // Rounded up, so a deadline 2.3 ms away gives a 3 ms timer rather than a wake-up just
            // before it; a deadline already passed returns without processing anything.
            const auto Left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
            if (Left.count() <= 0)
                return;
            Alarm.setSingleShot(true);
            Alarm.setTimerType(Qt::PreciseTimer);
            Alarm.start(static_cast<int>(std::min<std::int64_t>(Left.count(), std::numeric_limits<int>::max())));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    static std::function<void()> WakeQtEvents()
    {
        QAbstractEventDispatcher* Dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
        return [Dispatcher] { Dispatcher->wakeUp(); };
    }

    // QtDBus runs on a Qt application object; the Qt backend makes its own, first.
    static void MakeQtApplication()
    {
        // Calling Backend() first gives the Qt backend the chance to create its application before
        // this function checks for one.
        Backend();
        if (QCoreApplication::instance())
            return;
        // QCoreApplication keeps referring to argc and argv while it lives, so both are static.
        // The name falls back to "vcl" when ParamStr(0) is empty.
        static String ProgramName = ParamStr(0).empty() ? String("vcl") : ParamStr(0);
        static char* Argv[] = {ProgramName.data(), nullptr};
        static int Argc = 1;
        new QCoreApplication(Argc, Argv);
    }

    // Reports what was handled since the last pump, also while the loop slept in WaitForQtEvents.
    bool Pump()
    {
        // Whether anything was handled is read from the activity counter rather than from
        // processEvents.
        QCoreApplication::processEvents();
        const bool Handled = FActivity != FPumpedActivity;
        FPumpedActivity = FActivity;
        return Handled;
    }

    // The reply arrives as a Qt event that the watcher turns into activity, so the loop's wait
    // ends with it.
    void WaitFor(QDBusPendingCall& Pending)
    {
        // A reply that has already arrived needs no wait and no input blocking.
        if (Pending.isFinished())
            return;
        TInputBlocker Blocker;
        QDBusPendingCallWatcher Watcher(Pending);
        // The finished signal changes the activity counter, which makes Pump report work so the
        // backend's WaitForEvents returns and the loop re-checks Pending. While waiting, calls
        // into this program's own served objects can run, so Call may be entered again.
        QObject::connect(&Watcher, &QDBusPendingCallWatcher::finished, [this] { NoteActivity(); });
        while (!Pending.isFinished())
            Backend().WaitForEvents();
    }

    QDBusConnection FConnection;
    unsigned FActivity = 0;
    unsigned FPumpedActivity = 0;
};

// --- Client: a remote object ---

struct TRemoteParam {
    // The parameter name is used for matching named arguments in Invoke.
    QString Name;
    TAutoType Type = atVariant;
    // False when the signature is none of the automation signatures; Invoke refuses to send an
    // argument for such a parameter.
    bool Known = false;
};

struct TRemoteMember {
    // Taken from the member annotation when one is present, otherwise it stays the bus method
    // name, such as "get_Caption".
    String Name;
    QString Interface;
    QString BusMember;
    TAutoMemberKind Kind = TAutoMemberKind::Method;
    std::vector<TRemoteParam> Params;
    bool HasResult = false;
    TRemoteParam Result;
};

// Reads the automation members of an object from its introspection data.
std::vector<TRemoteMember> ParseMembers(const QString& Xml)
{
    // Collects methods from every interface except the bus's standard ones, in document order, and
    // FindMember takes the first match. An "out" arg becomes the result, and a later one replaces
    // an earlier one. Any arg without direction "out" counts as a parameter, which matches the
    // bus's default of "in" for methods.
    std::vector<TRemoteMember> Members;
    QXmlStreamReader Reader(Xml);
    QString Interface;
    bool InMethod = false;
    // Counts open arg elements, so that annotations nested inside an arg are not read as the
    // method's own annotations.
    int ArgDepth = 0;
    TRemoteMember Current;
    while (!Reader.atEnd()) {
        Reader.readNext();
        const auto Attrs = Reader.attributes();
        if (Reader.isStartElement()) {
            const auto Tag = Reader.name();
            if (Tag == QLatin1String("interface")) {
                Interface = Attrs.value(QLatin1String("name")).toString();
            } else if (Tag == QLatin1String("method") && !Interface.startsWith(QLatin1String("org.freedesktop.DBus."))) {
                InMethod = true;
                Current = TRemoteMember();
                Current.Interface = Interface;
                Current.BusMember = Attrs.value(QLatin1String("name")).toString();
                Current.Name = FromQString(Current.BusMember);
            } else if (InMethod && Tag == QLatin1String("arg")) {
                ++ArgDepth;
                TRemoteParam Param;
                Param.Name = Attrs.value(QLatin1String("name")).toString();
                Param.Known = TypeOfSignature(Attrs.value(QLatin1String("type")).toString(), Param.Type);
                // The member's Kind stays Method unless a kind annotation changes it.
                if (Attrs.value(QLatin1String("direction")) == QLatin1String("out")) {
                    Current.HasResult = true;
                    Current.Result = Param;
                } else {
                    Current.Params.push_back(Param);
                }
            } else if (InMethod && ArgDepth == 0 && Tag == QLatin1String("annotation")) {
                const QString Name = Attrs.value(QLatin1String("name")).toString();
                const QString Value = Attrs.value(QLatin1String("value")).toString();
                if (Name == QLatin1String(MemberAnnotation))
                    Current.Name = FromQString(Value);
                else if (Name == QLatin1String(KindAnnotation))
                    Current.Kind = Value == QLatin1String("get")   ? TAutoMemberKind::PropertyGet
                                   : Value == QLatin1String("put") ? TAutoMemberKind::PropertyPut
                                                                   : TAutoMemberKind::Method;
            }
        } else if (Reader.isEndElement()) {
            const auto Tag = Reader.name();
            if (Tag == QLatin1String("arg") && ArgDepth > 0) {
                --ArgDepth;
            } else if (Tag == QLatin1String("method") && InMethod) {
                InMethod = false;
                // The member is stored only when its method element closes, after all its args and
                // annotations have been read.
                Members.push_back(Current);
            } else if (Tag == QLatin1String("interface")) {
                Interface.clear();
            }
        }
    }
    return Members;
}

// Must be owned by a shared_ptr, because Invoke calls shared_from_this to keep itself alive inside
// the argument encoder; both creation sites use make_shared.
class TBusDispatch : public IDispatch, public std::enable_shared_from_this<TBusDispatch> {
public:
    TBusDispatch(std::shared_ptr<TBus> Bus, QString Service, QString Path)
        : FBus(Bus), FService(std::move(Service)), FPath(std::move(Path))
    {
    }

    // Sends the release without waiting for an answer. Each proxy releases exactly one server
    // entry, the path it was made for.
    ~TBusDispatch() override
    {
        // The server releases what a client holds when the client goes away; at the program's
        // end the bus may be gone already.
        const auto Bus = FBus.lock();
        if (!Bus || !Bus->Connected())
            return;
        QDBusMessage Release = QDBusMessage::createMethodCall(FService, QLatin1String(FactoryPath),
                                                              QLatin1String(FactoryInterface), QStringLiteral("Release"));
        Release << QVariant::fromValue(QDBusObjectPath(FPath));
        // A release must never start a new server that holds nothing to release.
        Release.setAutoStartService(false);
        Bus->Connection().send(Release);
    }

    const QString& Service() const { return FService; }
    const QString& Path() const { return FPath; }

    // Finds the member, places positional and named arguments in parameter order, and encodes each
    // one for its parameter's signature. It then makes the call and decodes the result. Object
    // paths in the result become new proxies on the same service, and "/" becomes no object.
    Variant Invoke(const String& Name, TInvokeKind Kind, const std::vector<Variant>& Args,
                   const std::vector<TNamedArg>& NamedArgs) override
    {
        const auto Bus = Connection();
        const TRemoteMember& Member = FindMember(*Bus, Name, Kind);
        std::vector<String> ParamNames;
        for (const TRemoteParam& Param : Member.Params)
            ParamNames.push_back(FromQString(Param.Name));
        // Placed has one optional slot per parameter; an empty slot is an argument the caller left
        // out.
        const auto Placed = AutomationDetail::PlaceArguments(ParamNames, Kind, Args, NamedArgs);
        const auto Self = shared_from_this();
        // The encoder holds Self, so the proxy outlives the encoding even if the caller drops its
        // last reference in the meantime.
        const TObjectEncoder Encode = [Self](const IDispatchPtr& Object) { return Self->PathOf(Object); };
        QVariantList WireArgs;
        for (size_t I = 0; I < Placed.size(); ++I) {
            // The bus has no value for an omitted argument: every parameter is required.
            if (!Placed[I])
                RaiseOleError(DISP_E_BADPARAMCOUNT);
            // Sending a value for a parameter of unknown signature would be refused by the server
            // anyway, so it is refused here before the call.
            if (!Member.Params[I].Known)
                RaiseOleError(DISP_E_TYPEMISMATCH);
            WireArgs << ToWire(*Placed[I], Member.Params[I].Type, Encode);
        }
        QDBusMessage Message = QDBusMessage::createMethodCall(FService, FPath, Member.Interface, Member.BusMember);
        Message.setArguments(WireArgs);
        // Calls go only to the process this proxy was made for, and never start a new server.
        Message.setAutoStartService(false);
        const QDBusMessage Reply = Bus->Call(Message);
        if (Reply.type() != QDBusMessage::ReplyMessage)
            RaiseReplyError(Reply);
        if (!Member.HasResult)
            return Variant();
        // The decoder holds the bus weakly, so proxies made from the result do not keep the bus
        // alive either.
        const std::weak_ptr<TBus> WeakBus = Bus;
        const QString Service = FService;
        return FromWire(Reply.arguments().value(0), [WeakBus, Service](const QString& Path) -> IDispatchPtr {
            if (Path == QLatin1String(NoObjectPath))
                return nullptr;
            return std::make_shared<TBusDispatch>(WeakBus.lock(), Service, Path);
        });
    }

private:
    // Raises RPC_S_SERVER_UNAVAILABLE once the bus object is gone or disconnected.
    std::shared_ptr<TBus> Connection() const
    {
        auto Bus = FBus.lock();
        if (!Bus || !Bus->Connected())
            RaiseOleError(RPC_S_SERVER_UNAVAILABLE);
        return Bus;
    }

    // Objects passed to a server are its own objects.
    QDBusObjectPath PathOf(const IDispatchPtr& Object) const
    {
        // No object crosses as "/"; only proxies of this same service can be passed, because the
        // server can resolve only its own paths.
        if (!Object)
            return QDBusObjectPath(QLatin1String(NoObjectPath));
        const auto Remote = std::dynamic_pointer_cast<TBusDispatch>(Object);
        if (!Remote || Remote->FService != FService)
            RaiseOleError(DISP_E_TYPEMISMATCH);
        return QDBusObjectPath(Remote->FPath);
    }

    // Names match without regard to case. A method call falls back to a property getter and a
    // property get falls back to a method, so Count can be read either way; a property put has no
    // fallback. The returned reference points into FMembers, which is filled once and never
    // changed afterwards.
    const TRemoteMember& FindMember(TBus& Bus, const String& Name, TInvokeKind Kind)
    {
        LoadMembers(Bus);
        auto Find = [&](TAutoMemberKind MemberKind) -> const TRemoteMember* {
            for (const TRemoteMember& Member : FMembers)
                if (Member.Kind == MemberKind && AnsiSameText(Member.Name, Name))
                    return &Member;
            return nullptr;
        };
        const TRemoteMember* Found = nullptr;
        switch (Kind) {
        case TInvokeKind::Method:
            Found = Find(TAutoMemberKind::Method);
            if (!Found)
                Found = Find(TAutoMemberKind::PropertyGet);
            break;
        case TInvokeKind::PropertyGet:
            Found = Find(TAutoMemberKind::PropertyGet);
            if (!Found)
                Found = Find(TAutoMemberKind::Method);
            break;
        case TInvokeKind::PropertyPut:
            Found = Find(TAutoMemberKind::PropertyPut);
            break;
        }
        if (Found)
            return *Found;
        // The name exists under another kind, for example a put on a read-only property, so
        // DISP_E_MEMBERNOTFOUND is raised rather than the error for an unknown name.
        for (const TRemoteMember& Member : FMembers)
            if (AnsiSameText(Member.Name, Name))
                RaiseOleError(DISP_E_MEMBERNOTFOUND);
        throw EOleError("Method '" + Name + "' not supported by automation object");
    }

    // Introspects once per proxy and caches the result. A failed introspection raises before
    // FMembersLoaded is set, so the next call tries again.
    void LoadMembers(TBus& Bus)
    {
        if (FMembersLoaded)
            return;
        QDBusMessage Message = QDBusMessage::createMethodCall(
            FService, FPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        Message.setAutoStartService(false);
        const QDBusMessage Reply = Bus.Call(Message);
        if (Reply.type() != QDBusMessage::ReplyMessage)
            RaiseReplyError(Reply);
        // An empty or missing reply argument gives empty XML and thus no members.
        FMembers = ParseMembers(Reply.arguments().value(0).toString());
        FMembersLoaded = true;
    }

    std::weak_ptr<TBus> FBus;
    QString FService;
    QString FPath;
    bool FMembersLoaded = false;
    std::vector<TRemoteMember> FMembers;
};

// --- Server: the exported objects ---

QString InterfaceXml(const TAutoClass& Class)
{
    // Writes one interface per class, with one method per member. Each method carries the member,
    // dispatch id and kind annotations, an "in" arg per parameter, and an "out" arg named Value
    // when the member has a result. Member and parameter names are HTML-escaped because they go
    // into attribute values.
    QString Xml;
    Xml += QStringLiteral("  <interface name=\"%1\">\n").arg(ToQStringLossy(AutomationInterfaceName(Class)));
    for (const TAutoMember& Member : Class.Members()) {
        // The bus method name carries the get_ or put_ prefix, so a getter and a setter of the
        // same property are separate methods.
        Xml += QStringLiteral("    <method name=\"%1\">\n").arg(ToQStringLossy(AutomationBusMember(Member)));
        Xml += QStringLiteral("      <annotation name=\"%1\" value=\"%2\"/>\n")
                   .arg(QLatin1String(MemberAnnotation), ToQStringLossy(Member.Name).toHtmlEscaped());
        Xml += QStringLiteral("      <annotation name=\"%1\" value=\"%2\"/>\n")
                   .arg(QLatin1String(DispIdAnnotation))
                   .arg(Member.DispId);
        Xml += QStringLiteral("      <annotation name=\"%1\" value=\"%2\"/>\n")
                   .arg(QLatin1String(KindAnnotation), QLatin1String(KindText(Member.Kind)));
        for (const TAutoParam& Param : Member.Params)
            Xml += QStringLiteral("      <arg name=\"%1\" type=\"%2\" direction=\"in\"/>\n")
                       .arg(ToQStringLossy(Param.Name).toHtmlEscaped(), QLatin1String(SignatureOf(Param.Type)));
        if (Member.HasResult)
            Xml += QStringLiteral("      <arg name=\"Value\" type=\"%1\" direction=\"out\"/>\n")
                       .arg(QLatin1String(SignatureOf(Member.ResultType)));
        Xml += QStringLiteral("    </method>\n");
    }
    Xml += QStringLiteral("  </interface>\n");
    return Xml;
}

// Describes exactly the two calls FactoryCall accepts, with the same signatures it checks.
const char* const FactoryXml = "  <interface name=\"org.tmllang.Automation.Factory\">\n"
                               "    <method name=\"CreateObject\">\n"
                               "      <arg name=\"ClassID\" type=\"s\" direction=\"in\"/>\n"
                               "      <arg name=\"Object\" type=\"o\" direction=\"out\"/>\n"
                               "    </method>\n"
                               "    <method name=\"Release\">\n"
                               "      <arg name=\"Object\" type=\"o\" direction=\"in\"/>\n"
                               "    </method>\n"
                               "  </interface>\n";

// ServedTree is set only after BusStartServing has taken at least one name, and is cleared when
// the bus is lost.
class TAutomationTree;
// The tree of the program's served classes, while it serves them.
TAutomationTree* ServedTree = nullptr;

// Serves the program's classes under /org/tmllang/Automation. Every object a client creates or
// receives is an entry owned by that client (its unique bus name); the entries of a client that
// leaves the bus are released.
class TAutomationTree : public QDBusVirtualObject {
public:
    // The watcher starts with no service and gains one client name per client that owns entries.
    // Both connections use FWatcher as their context, so they are dropped when the tree is
    // destroyed. The timer checks the connection every BusCheckMs.
    TAutomationTree(TComServer& Server, std::shared_ptr<TBus> Bus)
        : FServer(Server), FBus(std::move(Bus)),
          FWatcher(QString(), FBus->Connection(), QDBusServiceWatcher::WatchForUnregistration)
    {
        QObject::connect(&FWatcher, &QDBusServiceWatcher::serviceUnregistered, &FWatcher,
                         [this](const QString& Client) { ReleaseClient(Client); });
        // When the bus is lost, the timer stops and all entries are released. ServedTree is
        // cleared first, so BusStopServing does nothing afterwards, and the server is told last.
        QObject::connect(&FBusCheck, &QTimer::timeout, &FWatcher, [this] {
            if (FBus->Connected())
                return;
            FBus->NoteActivity();
            FBusCheck.stop();
            // Cleared before ReleaseAll, because the last release may end the program.
            ServedTree = nullptr;
            ReleaseAll();
            FServer.BusLost();
        });
        FBusCheck.start(BusCheckMs);
    }

    // Answers introspection for the whole tree: the root lists its two children, the object path
    // lists one node per entry id, and an entry's path gets its class's interface. Any other path
    // gets empty XML.
    QString introspect(const QString& Path) const override
    {
        if (Path == QLatin1String(RootPath))
            return QStringLiteral("  <node name=\"Factory\"/>\n  <node name=\"Object\"/>\n");
        if (Path == QLatin1String(FactoryPath))
            return QLatin1String(FactoryXml);
        if (Path == QLatin1String(ObjectsPath)) {
            QString Xml;
            // Ids are listed in ascending order, because FObjects is a std::map.
            for (const auto& [Id, Entry] : FObjects)
                Xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(Id);
            return Xml;
        }
        if (const TEntry* Entry = FindEntry(Path))
            return InterfaceXml(Entry->Object->AutoClass());
        return QString();
    }

    // Returning false leaves the message to QtDBus. Every exception from Dispatch becomes an error
    // reply, so no exception escapes into QtDBus.
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override
    {
        // Replies and signals addressed to these paths are not handled here.
        if (Message.type() != QDBusMessage::MethodCallMessage)
            return false;
        // Introspection and the standard interfaces are answered by QtDBus.
        if (Message.interface().startsWith(QLatin1String("org.freedesktop.DBus.")) ||
            (Message.interface().isEmpty() && Message.member() == QLatin1String("Introspect")))
            return false;
        // Counts as activity, so a loop waiting inside TBus::WaitFor in this same process notices
        // that a served call ran.
        FBus->NoteActivity();
        QDBusMessage Reply;
        try {
            Reply = Dispatch(Message);
        } catch (...) {
            Reply = ErrorReplyForCurrentException(Message);
        }
        // A caller that asked for no reply gets none, even after an error.
        if (Message.isReplyRequired())
            Connection.send(Reply);
        return true;
    }

    // From now on creates are refused: the program is ending.
    void Close() { FClosed = true; }

    // Moves every object out before clearing the table and dropping the watches, so an object's
    // destructor runs only once the tree is consistent.
    void ReleaseAll()
    {
        std::vector<std::shared_ptr<TAutoObject>> Released;
        for (auto& [Id, Entry] : FObjects)
            Released.push_back(std::move(Entry.Object));
        FObjects.clear();
        for (const QString& Client : FWatcher.watchedServices())
            FWatcher.removeWatchedService(Client);
        // Released here, after the table is consistent: the last release may end the program.
        Released.clear();
    }

private:
    // Owner is the caller's unique bus name, taken from the message that created or received the
    // object.
    struct TEntry {
        std::shared_ptr<TAutoObject> Object;
        // Only the owner may release an entry, and all of an owner's entries go when it leaves the
        // bus.
        QString Owner;
    };

    // Routes by path: the factory path to FactoryCall, entry paths to ObjectCall, and everything
    // else, including the root and the object container, to an unknown-object error coded
    // RPC_E_DISCONNECTED.
    QDBusMessage Dispatch(const QDBusMessage& Message)
    {
        const QString Path = Message.path();
        if (Path == QLatin1String(FactoryPath))
            return FactoryCall(Message);
        if (FindEntry(Path))
            return ObjectCall(Message);
        // The reply carries a code, so the client's RaiseReplyError takes its coded branch and
        // raises EOleSysError RPC_E_DISCONNECTED.
        return ErrorReply(Message, UnknownObjectError, "No object at " + FromQString(Path), "", RPC_E_DISCONNECTED);
    }

    // Accepts only CreateObject with one string and Release with one object path; any other member
    // or signature is an unknown method.
    QDBusMessage FactoryCall(const QDBusMessage& Message)
    {
        const QString Client = Message.service();
        const QVariantList Args = Message.arguments();
        if (Message.member() == QLatin1String("CreateObject") && Message.signature() == QLatin1String("s")) {
            // Coded CO_E_SERVER_EXEC_FAILURE; BusCreateObject recognises this name and sends the
            // create again, which may reach a fresh server.
            if (FClosed)
                return ErrorReply(Message, ServerEndingError, "The server is ending", "", CO_E_SERVER_EXEC_FAILURE);
            TGUID ClassID;
            // The first factory whose class ID equals the parsed string creates the object. Text
            // that does not parse matches no factory and ends in REGDB_E_CLASSNOTREG, which
            // handleMessage turns into the ClassNotRegistered error.
            for (const auto& Factory : FServer.Factories())
                if (TryStringToGUID(FromQString(Args[0].toString()), ClassID) &&
                    Factory->AutoClass().ClassID() == ClassID)
                    return Message.createReply(QVariant::fromValue(Export(Factory->CreateInstance(), Client)));
            RaiseOleError(REGDB_E_CLASSNOTREG);
        }
        if (Message.member() == QLatin1String("Release") && Message.signature() == QLatin1String("o")) {
            Release(Args[0].value<QDBusObjectPath>().path(), Client);
            return Message.createReply();
        }
        return ErrorReply(Message, UnknownMethodError, OleErrorMessage(DISP_E_MEMBERNOTFOUND), "",
                          DISP_E_MEMBERNOTFOUND);
    }

    // Runs a member of an entry's object: it finds the member by bus name, decodes the arguments,
    // calls the member and encodes the result.
    QDBusMessage ObjectCall(const QDBusMessage& Message)
    {
        // Held while the member runs: the client may go away meanwhile.
        const std::shared_ptr<TAutoObject> Object = FindEntry(Message.path())->Object;
        const TAutoClass& Class = Object->AutoClass();
        const TAutoMember* Member = nullptr;
        // There is no break, so if two members share a bus name the last one wins.
        for (const TAutoMember& Candidate : Class.Members())
            if (Message.member() == ToQStringLossy(AutomationBusMember(Candidate)))
                Member = &Candidate;
        // A call without an interface is accepted; one that names an interface must name this
        // class's interface.
        if (!Member || (!Message.interface().isEmpty() &&
                        Message.interface() != ToQStringLossy(AutomationInterfaceName(Class))))
            return ErrorReply(Message, UnknownMethodError, OleErrorMessage(DISP_E_MEMBERNOTFOUND), "",
                              DISP_E_MEMBERNOTFOUND);
        // Accepts "/" as no object and the path of any entry in the table; a path with no entry is
        // a type mismatch.
        const TObjectDecoder Decode = [this](const QString& Path) -> IDispatchPtr {
            if (Path == QLatin1String(NoObjectPath))
                return nullptr;
            const TEntry* Entry = FindEntry(Path);
            if (!Entry)
                RaiseOleError(DISP_E_TYPEMISMATCH);
            return Entry->Object;
        };
        // Conversion errors from DecodeArguments and exceptions from the member's Call reach
        // handleMessage's catch.
        const std::vector<Variant> Args = DBusArguments::DecodeArguments(Message.arguments(), Member->Params, Decode);
        const Variant Result = Member->Call(*Object, Args);
        if (!Member->HasResult)
            return Message.createReply();
        const QString Client = Message.service();
        // Each object the member returns gets a new entry owned by the caller, even when it is
        // already exported. Returning the same object twice therefore gives two paths, each
        // released on its own. Only the server's own automation objects can be returned.
        const TObjectEncoder Encode = [this, Client](const IDispatchPtr& Returned) {
            if (!Returned)
                return QDBusObjectPath(QLatin1String(NoObjectPath));
            auto Served = std::dynamic_pointer_cast<TAutoObject>(Returned);
            if (!Served)
                RaiseOleError(DISP_E_TYPEMISMATCH);
            return Export(std::move(Served), Client);
        };
        return Message.createReply(ToWire(Result, Member->ResultType, Encode));
    }

    // Ids start at 1 and only grow, so id 0, which IdOf returns for any path it cannot read, never
    // names an entry.
    QDBusObjectPath Export(std::shared_ptr<TAutoObject> Object, const QString& Client)
    {
        // A 64-bit counter that is never reused, so a released path cannot later point to a
        // different object.
        const quint64 Id = FNextId++;
        FObjects[Id] = TEntry{std::move(Object), Client};
        // The watch and the presence check are set up only for a client's first entry.
        if (!FWatcher.watchedServices().contains(Client)) {
            FWatcher.addWatchedService(Client);
            CheckClientPresent(Client);
        }
        return QDBusObjectPath(QStringLiteral("%1/%2").arg(QLatin1String(ObjectsPath)).arg(Id));
    }

    // A client that left before its watch was in place is noticed here: the bus answers in order.
    void CheckClientPresent(const QString& Client)
    {
        // Sent through the same connection after the watch is added, so its answer comes after any
        // notice that the client left before the watch took effect.
        QDBusMessage Question = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        Question << Client;
        auto* Watcher = new QDBusPendingCallWatcher(FBus->Connection().asyncCall(Question), &FWatcher);
        QObject::connect(Watcher, &QDBusPendingCallWatcher::finished, &FWatcher,
                         [this, Client](QDBusPendingCallWatcher* Finished) {
                             FBus->NoteActivity();
                             const QDBusMessage Answer = Finished->reply();
                             // An error answer releases nothing; only a clear "no owner" releases
                             // the client's entries.
                             if (Answer.type() == QDBusMessage::ReplyMessage && !Answer.arguments().value(0).toBool())
                                 ReleaseClient(Client);
                             Finished->deleteLater();
                         });
    }

    // Raises RPC_E_DISCONNECTED for an unknown path or one owned by another client. When the
    // client owns nothing more, its watch is dropped.
    void Release(const QString& Path, const QString& Client)
    {
        const auto It = FObjects.find(IdOf(Path));
        if (It == FObjects.end() || It->second.Owner != Client)
            RaiseOleError(RPC_E_DISCONNECTED);
        // Held until the function returns, so the object is destroyed only after the table and the
        // watch are up to date.
        const std::shared_ptr<TAutoObject> Released = std::move(It->second.Object);
        FObjects.erase(It);
        if (!OwnsAny(Client))
            FWatcher.removeWatchedService(Client);
    }

    // Called from the watcher and from the presence check; a second call for the same client finds
    // no entries and removes nothing.
    void ReleaseClient(const QString& Client)
    {
        FBus->NoteActivity();
        std::vector<std::shared_ptr<TAutoObject>> Released;
        for (auto It = FObjects.begin(); It != FObjects.end();) {
            if (It->second.Owner == Client) {
                Released.push_back(std::move(It->second.Object));
                It = FObjects.erase(It);
            } else {
                ++It;
            }
        }
        FWatcher.removeWatchedService(Client);
        Released.clear();
    }

    bool OwnsAny(const QString& Client) const
    {
        for (const auto& [Id, Entry] : FObjects)
            if (Entry.Owner == Client)
                return true;
        return false;
    }

    // For example ".../Automation/Object/7" gives 7. A path outside the object container, or one
    // without a number, gives 0, which is never an entry id.
    static quint64 IdOf(const QString& Path)
    {
        const QString Prefix = QLatin1String(ObjectsPath) + QLatin1Char('/');
        if (!Path.startsWith(Prefix))
            return 0;
        bool Ok = false;
        const quint64 Id = Path.mid(Prefix.size()).toULongLong(&Ok);
        return Ok ? Id : 0;
    }

    // The returned pointer stays valid only until that entry is erased.
    const TEntry* FindEntry(const QString& Path) const
    {
        const auto It = FObjects.find(IdOf(Path));
        return It == FObjects.end() ? nullptr : &It->second;
    }

    TComServer& FServer;
    std::shared_ptr<TBus> FBus;
    QDBusServiceWatcher FWatcher;
    QTimer FBusCheck;
    std::map<quint64, TEntry> FObjects;
    quint64 FNextId = 1;
    bool FClosed = false;
};

// Names taken by BusStartServing, kept so that BusStopServing can give exactly those back.
std::vector<QString> OwnedNames;

// Waits a moment with the framework's events going on.
void PauseProcessingEvents(int Milliseconds)
{
    // Runs the backend's pending messages before and after the timed Qt loop; the user's input is
    // held back for the whole pause.
    TInputBlocker Blocker;
    QEventLoop Loop;
    QTimer::singleShot(Milliseconds, &Loop, &QEventLoop::quit);
    Backend().ProcessMessages();
    Loop.exec(QEventLoop::ExcludeUserInputEvents);
    Backend().ProcessMessages();
}

} // namespace

// --- Names ---

String AutomationBusName(const String& ProgID)
{
    // For example "lexdesk.TmlLangLexDesk" becomes
    // "org.tmllang.Automation.lexdesk.TmlLangLexDesk". A result over 255 bytes raises
    // CO_E_CLASSSTRING.
    return CheckedName(String(NamePrefix) + "." + EscapedElements(ProgID));
}

String AutomationInterfaceName(const TAutoClass& Class)
{
    // The namespace is the ProgID up to its last dot. For example ProgID "lexdesk.TmlLangLexDesk"
    // with interface "ILexDesk" gives "org.tmllang.Automation.lexdesk.ILexDesk", and a ProgID
    // without a dot adds no namespace.
    const String& ProgID = Class.ProgID();
    const size_t LastDot = ProgID.rfind('.');
    const String Namespace = LastDot == String::npos ? String() : EscapedElements(ProgID.substr(0, LastDot)) + ".";
    return CheckedName(String(NamePrefix) + "." + Namespace + EscapedElements(Class.InterfaceName()));
}

String AutomationBusMember(const TAutoMember& Member)
{
    // Property Caption gives get_Caption and put_Caption; a method keeps its name unchanged.
    switch (Member.Kind) {
    case TAutoMemberKind::PropertyGet:
        return "get_" + Member.Name;
    case TAutoMemberKind::PropertyPut:
        return "put_" + Member.Name;
    case TAutoMemberKind::Method:
        break;
    }
    return Member.Name;
}

// --- Activation files ---

String DBusServicesDirectory()
{
    // XDG_DATA_HOME is used only when it holds an absolute path; otherwise the directory is under
    // the home directory's .local/share.
    const char* DataHome = std::getenv("XDG_DATA_HOME");
    if (DataHome && *DataHome == '/')
        return IncludeTrailingPathDelimiter(DataHome) + "dbus-1/services";
    const char* Home = std::getenv("HOME");
    return IncludeTrailingPathDelimiter(Home ? Home : "") + ".local/share/dbus-1/services";
}

String DBusServiceFileName(const String& ProgID)
{
    return IncludeTrailingPathDelimiter(DBusServicesDirectory()) + AutomationBusName(ProgID) + ".service";
}

String DBusServiceFileText(const String& ProgID, const String& Program)
{
    // The activation file is read line by line, so a control character such as a newline in the
    // path would break the Exec line.
    for (unsigned char Ch : Program)
        if (Ch < ' ' || Ch == 0x7F)
            throw EOleRegistrationError("Cannot register the automation server: the program's path holds a "
                                        "control character");
    // The program is started with the /AUTOMATION argument.
    return "[D-BUS Service]\nName=" + AutomationBusName(ProgID) + "\nExec=" + QuotedForExec(Program) +
           " /AUTOMATION\n";
}

// --- Client ---

IDispatchPtr BusCreateObject(const String& ProgID, const TCLSID& ClassID)
{
    // Calls the factory under the ProgID's bus name, retrying while a server that is ending
    // refuses the call or vanishes. Remaining errors become exceptions, and a reply with an object
    // path becomes a proxy bound to the answering process.
    const String Name = AutomationBusName(ProgID);
    const auto Bus = TBus::Get();
    if (!Bus->Connected())
        RaiseOleError(CO_E_SERVER_EXEC_FAILURE);
    QDBusMessage Message = QDBusMessage::createMethodCall(ToQStringLossy(Name), QLatin1String(FactoryPath),
                                                          QLatin1String(FactoryInterface), QStringLiteral("CreateObject"));
    // The class ID goes as its string form, which the server's TryStringToGUID parses.
    Message << ToQStringLossy(GUIDToString(ClassID));
    // The bus starts the server when none runs, and holds the call until the server has taken its
    // name, which it does once it is ready.
    Message.setAutoStartService(true);
    QDBusMessage Reply = Bus->Call(Message);
    // A server that was ending as the call reached it refused it or went away without answering;
    // the next call starts a new one.
    auto ErrorNamed = [&](const char* Name) {
        return Reply.type() == QDBusMessage::ErrorMessage && DecodeErrorName(Reply.errorName()).Name == QLatin1String(Name);
    };
    // At most CreateAttempts calls in all: for example, a server that ends twice and then answers
    // takes three calls and two pauses.
    for (int Attempt = 1; Attempt < CreateAttempts && (ErrorNamed(ServerEndingError) || ErrorNamed(NoReplyError));
         ++Attempt) {
        PauseProcessingEvents(CreateRetryPauseMs);
        Reply = Bus->Call(Message);
    }
    // Class-not-registered and exception errors keep their code and message. Every other error,
    // including an unreachable bus service, becomes CO_E_SERVER_EXEC_FAILURE.
    if (Reply.type() == QDBusMessage::ErrorMessage) {
        if (ErrorNamed(ClassNotRegisteredError) || ErrorNamed(ExceptionError))
            RaiseReplyError(Reply);
        RaiseOleError(CO_E_SERVER_EXEC_FAILURE);
    }
    const QVariant Object = Reply.arguments().value(0);
    if (Reply.type() != QDBusMessage::ReplyMessage || Object.metaType() != QMetaType::fromType<QDBusObjectPath>())
        RaiseOleError(CO_E_SERVER_EXEC_FAILURE);
    // Later calls go to the process that answered, never to another that might own the name later.
    return std::make_shared<TBusDispatch>(Bus, Reply.service(), Object.value<QDBusObjectPath>().path());
}

// --- Server ---

bool BusStartServing(TComServer& Server)
{
    // Returns true only when at least one factory's bus name was taken.
    const auto Bus = TBus::Get();
    QDBusConnection& Connection = Bus->Connection();
    if (!Bus->Connected())
        return false;
    // Lives as long as the program: the bus may call it until the end.
    auto* Tree = new TAutomationTree(Server, Bus);
    // SubPath makes every path below the root reach the tree, so the entries' paths need no
    // registration of their own.
    if (!Connection.registerVirtualObject(QLatin1String(RootPath), Tree, QDBusConnection::SubPath)) {
        delete Tree;
        return false;
    }
    // The names come last, once everything is in place: a client's create waits for them.
    bool Serving = false;
    for (const auto& Factory : Server.Factories()) {
        // A name is taken only if it is free right now: no queueing and no replacing. Names
        // already owned by another process are skipped.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> Reply = Connection.interface()->registerService(
            ToQStringLossy(AutomationBusName(Factory->ProgID())), QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (Reply.isValid() && Reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            OwnedNames.push_back(ToQStringLossy(AutomationBusName(Factory->ProgID())));
            Serving = true;
        }
    }
    // Without any name no client can reach the tree, so it is unregistered and deleted.
    if (!Serving) {
        Connection.unregisterObject(QLatin1String(RootPath), QDBusConnection::UnregisterTree);
        delete Tree;
        return false;
    }
    ServedTree = Tree;
    return true;
}

void BusStopServing()
{
    // Only refuses new creates and gives up the names. Existing entries stay, so clients keep
    // using the objects they already hold.
    if (!ServedTree)
        return;
    ServedTree->Close();
    const auto Bus = TBus::Get();
    for (const QString& Name : OwnedNames)
        Bus->Connection().interface()->unregisterService(Name);
    OwnedNames.clear();
}
