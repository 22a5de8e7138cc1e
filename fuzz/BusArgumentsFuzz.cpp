// The automation server's decoding of a call's arguments under the fuzzer. The input gives the
// member's parameters and the call's arguments as QtDBus hands them over: the first byte the
// number of parameters, one byte each for their types, one byte the number of arguments, then
// each argument as a tag and its value (texts as UTF-16 units with lone surrogates and NUL, or as
// bytes that need not be UTF-8; integers of every width at their limits, Booleans, doubles of
// any bits, object paths, variants nested in variants, arrays, structures, values of no type).
//
// Rules: a call decodes into one Variant per parameter or is refused with EOleSysError (wrong
// number of arguments, or a type mismatch); every decoded argument encodes back to the argument
// received (a variant in a variant as the one variant it carries) and decodes again to the same
// value; a decoded value encoded as a result of another type is refused with EOleSysError or
// gives a reply that decodes and encodes again to itself. Any value received as a result decodes
// to a Variant that encodes back to it, or is refused with EOleSysError.
#include "fuzz/FuzzSupport.h"

#include "vcl/DBusArguments.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusSignature>
#include <QtDBus/QDBusVariant>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

using fuzz::Require;

namespace {

const char* const ObjectsPrefix = "/org/tmllang/Automation/Object/";
const TAutoType Types[] = {atString, atBoolean, atSmallInt, atInteger, atDouble, atDispatch, atVariant};
const int TypeCount = sizeof Types / sizeof Types[0];

class TFuzzObject : public IDispatch {
public:
    Variant Invoke(const String&, TInvokeKind, const std::vector<Variant>&, const std::vector<TNamedArg>&) override
    {
        RaiseOleError(DISP_E_MEMBERNOTFOUND);
    }
};

// The server's objects: paths .../0 to .../3 are served, .../4 to .../7 are not, "/" is no object.
const int ObjectCount = 4;
const std::vector<IDispatchPtr>& Objects()
{
    static const std::vector<IDispatchPtr> Served = [] {
        std::vector<IDispatchPtr> List;
        for (int I = 0; I < ObjectCount; ++I)
            List.push_back(std::make_shared<TFuzzObject>());
        return List;
    }();
    return Served;
}

IDispatchPtr Decode(const QString& Path)
{
    if (Path == QLatin1String("/"))
        return nullptr;
    for (int I = 0; I < ObjectCount; ++I)
        if (Path == QLatin1String(ObjectsPrefix) + QString::number(I))
            return Objects()[static_cast<size_t>(I)];
    RaiseOleError(DISP_E_TYPEMISMATCH);
}

QDBusObjectPath Encode(const IDispatchPtr& Object)
{
    if (!Object)
        return QDBusObjectPath(QStringLiteral("/"));
    for (int I = 0; I < ObjectCount; ++I)
        if (Objects()[static_cast<size_t>(I)] == Object)
            return QDBusObjectPath(QLatin1String(ObjectsPrefix) + QString::number(I));
    RaiseOleError(DISP_E_TYPEMISMATCH);
}

class TInput {
public:
    TInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    template <class T> T Raw()
    {
        unsigned char Bytes[sizeof(T)] = {};
        for (unsigned char& B : Bytes)
            B = Byte();
        T Value;
        std::memcpy(&Value, Bytes, sizeof Value);
        return Value;
    }
    // An integer, often at one of its type's limits.
    template <class T> T Integer()
    {
        switch (Byte() % 5) {
        case 0:
            return std::numeric_limits<T>::min();
        case 1:
            return std::numeric_limits<T>::max();
        case 2:
            return T(0);
        case 3:
            return static_cast<T>(-1);
        default:
            return Raw<T>();
        }
    }
    bool AtEnd() const { return FPos >= FSize; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

QVariant ReadValue(TInput& In, int Depth)
{
    switch (In.Byte() % 19) {
    case 0: {
        const int Length = In.Byte() % 32;
        QString Text;
        for (int I = 0; I < Length; ++I)
            Text += QChar(In.Raw<char16_t>());
        return Text;
    }
    case 1: {
        const int Length = In.Byte() % 64;
        QByteArray Bytes;
        for (int I = 0; I < Length; ++I)
            Bytes += static_cast<char>(In.Byte());
        return QString::fromUtf8(Bytes);
    }
    case 2:
        return bool(In.Byte() & 1);
    case 3:
        return QVariant::fromValue<short>(In.Integer<short>());
    case 4:
        return QVariant::fromValue<int>(In.Integer<int>());
    case 5:
        return In.Raw<double>();
    case 6: {
        const int Index = In.Byte() % 9;
        if (Index == 8)
            return QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
        return QVariant::fromValue(QDBusObjectPath(QLatin1String(ObjectsPrefix) + QString::number(Index)));
    }
    case 7:
        if (Depth >= 64)
            return QVariant::fromValue(QDBusVariant(QString()));
        return QVariant::fromValue(QDBusVariant(ReadValue(In, Depth + 1)));
    case 8:
        return QVariant::fromValue<uchar>(In.Byte());
    case 9:
        return QVariant::fromValue<uint>(In.Integer<uint>());
    case 10:
        return QVariant::fromValue<qlonglong>(In.Integer<qlonglong>());
    case 11:
        return QVariant::fromValue<qulonglong>(In.Integer<qulonglong>());
    case 12:
        return QVariant::fromValue<ushort>(In.Integer<ushort>());
    case 13: {
        QStringList List;
        for (int I = In.Byte() % 4; I > 0; --I)
            List << QString::number(In.Byte());
        return List;
    }
    case 14: {
        QList<int> List;
        for (int I = In.Byte() % 4; I > 0; --I)
            List << In.Integer<int>();
        return QVariant::fromValue(List);
    }
    case 15: {
        QByteArray Bytes;
        for (int I = In.Byte() % 8; I > 0; --I)
            Bytes += static_cast<char>(In.Byte());
        return Bytes;
    }
    case 16:
        return QVariant::fromValue(QDBusSignature(QStringLiteral("s")));
    case 17: {
        QDBusArgument Structure;
        Structure.beginStructure();
        Structure << In.Integer<int>() << QString::number(In.Byte());
        Structure.endStructure();
        return QVariant::fromValue(Structure);
    }
    default:
        return QVariant();
    }
}

// What a server's reply carries for a value received: a variant in a variant as the one variant.
QVariant Normalized(const QVariant& Value)
{
    if (Value.metaType() != QMetaType::fromType<QDBusVariant>())
        return Value;
    QVariant Inner = Value.value<QDBusVariant>().variant();
    while (Inner.metaType() == QMetaType::fromType<QDBusVariant>())
        Inner = Inner.value<QDBusVariant>().variant();
    return QVariant::fromValue(QDBusVariant(Inner));
}

bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

bool SameWire(const QVariant& A, const QVariant& B)
{
    if (A.metaType() != B.metaType())
        return false;
    const QMetaType Type = A.metaType();
    if (Type == QMetaType::fromType<QString>())
        return A.toString() == B.toString();
    if (Type == QMetaType::fromType<bool>())
        return A.toBool() == B.toBool();
    if (Type == QMetaType::fromType<short>())
        return A.value<short>() == B.value<short>();
    if (Type == QMetaType::fromType<int>())
        return A.toInt() == B.toInt();
    if (Type == QMetaType::fromType<double>())
        return SameBits(A.toDouble(), B.toDouble());
    if (Type == QMetaType::fromType<QDBusObjectPath>())
        return A.value<QDBusObjectPath>().path() == B.value<QDBusObjectPath>().path();
    if (Type == QMetaType::fromType<QDBusVariant>())
        return SameWire(A.value<QDBusVariant>().variant(), B.value<QDBusVariant>().variant());
    return false;
}

bool SameValue(const Variant& A, const Variant& B)
{
    if (A.VType() != B.VType())
        return false;
    switch (A.VType()) {
    case varString:
    case varOleStr:
        return A.AsString() == B.AsString();
    case varBoolean:
        return A.AsBoolean() == B.AsBoolean();
    case varSmallint:
    case varInteger:
        return A.AsInteger() == B.AsInteger();
    case varDouble:
        return SameBits(A.AsDouble(), B.AsDouble());
    case varDispatch:
        return A.AsDispatch() == B.AsDispatch();
    default:
        return false;
    }
}

// Encodes Value as Type: empty when refused with EOleSysError.
bool TryToWire(const Variant& Value, TAutoType Type, QVariant& Wire)
{
    try {
        Wire = DBusArguments::ToWire(Value, Type, Encode);
        return true;
    } catch (const EOleSysError&) {
        return false;
    }
}

void CheckReply(const Variant& Value, TAutoType Type)
{
    QVariant Reply;
    if (!TryToWire(Value, Type, Reply))
        return;
    Require(Reply.metaType() == DBusArguments::WireTypeOf(Type), "a result is a value of its type");
    const Variant Received = DBusArguments::FromWire(Reply, Decode);
    QVariant Again;
    Require(TryToWire(Received, Type, Again) && SameWire(Again, Reply), "a reply decodes and encodes again to itself");
}

void CheckDecoded(const QVariant& Wire, const Variant& Value, TAutoType Type)
{
    QVariant Back;
    Require(TryToWire(Value, Type, Back), "a decoded argument encodes again");
    Require(SameWire(Back, Normalized(Wire)), "a decoded argument encodes back to the argument received");
    Variant Again;
    try {
        Again = DBusArguments::FromWire(Back, Decode);
    } catch (const EOleSysError&) {
        Require(false, "an argument encoded again decodes");
    }
    Require(SameValue(Again, Value), "an argument encoded again decodes to the same value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TInput In(Data, Size);
    std::vector<TAutoParam> Params(In.Byte() % 6);
    for (TAutoParam& Param : Params)
        Param.Type = Types[In.Byte() % TypeCount];
    QVariantList WireArgs;
    for (int I = In.Byte() % 7; I > 0 && !In.AtEnd(); --I)
        WireArgs << ReadValue(In, 0);
    const TAutoType ResultType = Types[In.Byte() % TypeCount];

    try {
        const std::vector<Variant> Args = DBusArguments::DecodeArguments(WireArgs, Params, Decode);
        Require(Args.size() == Params.size(), "one argument per parameter");
        for (size_t I = 0; I < Args.size(); ++I) {
            CheckDecoded(WireArgs[static_cast<qsizetype>(I)], Args[I], Params[I].Type);
            CheckReply(Args[I], ResultType);
        }
    } catch (const EOleSysError& E) {
        const bool CountDiffers = static_cast<size_t>(WireArgs.size()) != Params.size();
        Require(E.ErrorCode() == (CountDiffers ? DISP_E_BADPARAMCOUNT : DISP_E_TYPEMISMATCH),
                "a call is refused for the number of its arguments, else for a type");
    }

    // Each value as a result that a client receives.
    for (const QVariant& Wire : WireArgs) {
        Variant Value;
        try {
            Value = DBusArguments::FromWire(Wire, Decode);
        } catch (const EOleSysError& E) {
            Require(E.ErrorCode() == DISP_E_TYPEMISMATCH, "a result of no automation type is a type mismatch");
            continue;
        }
        TAutoType Type = atVariant;
        for (TAutoType Candidate : Types)
            if (Wire.metaType() == DBusArguments::WireTypeOf(Candidate))
                Type = Candidate;
        CheckDecoded(Wire, Value, Type);
    }
    return 0;
}
