// The automation layer's D-Bus side: how automation classes appear on the user's session bus,
// the client's proxies for remote objects, and the server's export of objects. Used by ComObj and
// ComServ only; the Qt parts stay in DBusTransport.cpp.
//
// On the bus, a class with ProgID "lexdesk.TmlLangLexDesk" is served under the well-known name
// "org.tmllang.Automation.lexdesk.TmlLangLexDesk". The server's factory object
// /org/tmllang/Automation/Factory (interface org.tmllang.Automation.Factory) has
//   CreateObject(s ClassID) -> o   a new object for the caller, released when the caller goes away
//   Release(o Object)              releases an object the caller created or received
// Objects live at /org/tmllang/Automation/Object/<n> with the class's dispatch interface, named
// from the ProgID's namespace and the interface name ("org.tmllang.Automation.lexdesk.
// ITmlLangLexDesk"). Its methods are the automation methods with their typed parameters; a
// property "Visible" is the pair get_Visible / put_Visible. Annotations give each method's
// automation name, dispatch identifier and kind, so a late-bound client can find members by
// name. Errors are D-Bus errors whose one argument is the description, as the bus's tools
// show it; the result code and the source are the error name's last elements
// ("org.tmllang.Automation.Error.Exception.x80020009.lexdesk.TmlLangLexDesk"). An error raised by
// a member is org.tmllang.Automation.Error.Exception, and a server that is ending refuses creates
// with org.tmllang.Automation.Error.ServerEnding (the client tries again, which starts a new
// instance).
//
// Characters of a ProgID outside [A-Za-z0-9] (and a digit starting a part) are written "_XX" in
// hex, an empty part "_", so that every ProgID has its own valid name.
#pragma once

#include "vcl/ComObj.h"

class TComServer;

// --- Names ---
// The well-known bus name of a ProgID; EOleSysError "Invalid class string" when none can be made.
String AutomationBusName(const String& ProgID);
// The D-Bus interface of a class's objects.
String AutomationInterfaceName(const TAutoClass& Class);
// The D-Bus method name of a member: its name for methods, get_ and put_ for properties.
String AutomationBusMember(const TAutoMember& Member);

// --- Activation files ---
// The session bus's folder of activation files of the user: $XDG_DATA_HOME/dbus-1/services, or
// ~/.local/share/dbus-1/services.
String DBusServicesDirectory();
// The activation file of a class: its bus name and the program, started with /AUTOMATION. The
// program's path is quoted for the bus's command-line parser; a path holding control characters
// is refused (EOleRegistrationError).
String DBusServiceFileText(const String& ProgID, const String& Program);
String DBusServiceFileName(const String& ProgID);

// --- Client ---
// Creates an object of a class served by another program (starting it when none runs).
IDispatchPtr BusCreateObject(const String& ProgID, const TCLSID& ClassID);

// --- Server ---
// Offers the server's classes on the bus. False when no class could be offered: the bus cannot
// be reached or other instances own every name.
bool BusStartServing(TComServer& Server);
// Stops offering the classes of a program that is about to end: its names are given up at once,
// so that a client's next create starts a new instance, and creates that still reach this one
// are refused with an error after which the client tries again.
void BusStopServing();
