// How the automation layer's values cross the bus (see DBusTransport.h): the arguments of a call
// a server receives, as QtDBus hands them over, become the framework's Variants, and a result
// becomes the reply's value. Defined in DBusTransport.cpp; declared here for the transport and for
// the fuzz harness of the decoding, which has no bus message to build from bytes.
#pragma once

#include "vcl/ComObj.h"

#include <QtCore/QVariant>
#include <QtDBus/QDBusObjectPath>

#include <functional>
#include <vector>

namespace DBusArguments {

// How object references cross the bus: as object paths of the server's objects.
using TObjectEncoder = std::function<QDBusObjectPath(const IDispatchPtr& Object)>;
using TObjectDecoder = std::function<IDispatchPtr(const QString& Path)>;

// The D-Bus signature of a parameter or result type ("s", "b", "n", "i", "d", "o", "v").
const char* SignatureOf(TAutoType Type);

// The type QtDBus gives an argument of that signature.
QMetaType WireTypeOf(TAutoType Type);

// The arguments of a call to a member with the parameters Params, one Variant each; a variant
// argument gives the value it carries. EOleSysError DISP_E_BADPARAMCOUNT for another number of
// arguments, DISP_E_TYPEMISMATCH for an argument of another type than its parameter's, for a
// variant that carries no value of the automation types and for text the bus does not carry
// unchanged (see ToWire); the decoder's errors for an object path.
std::vector<Variant> DecodeArguments(const QVariantList& WireArgs, const std::vector<TAutoParam>& Params,
                                     const TObjectDecoder& Decode);

// A value received as an automation value; DISP_E_TYPEMISMATCH as DecodeArguments.
Variant FromWire(const QVariant& Value, const TObjectDecoder& Decode);

// Value as the bus's value of Type (a variant carries the value with its own type). EOleSysError
// for a value that does not convert, for Unassigned, Null and omitted values as variants, and for
// text that the bus cannot carry unchanged: not UTF-8, holding NUL, or starting with U+FEFF.
QVariant ToWire(const Variant& Value, TAutoType Type, const TObjectEncoder& Encode);

} // namespace DBusArguments
