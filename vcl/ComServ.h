// ComServ: the program's automation server. It keeps the registration of the classes the program
// serves, serves them to other programs over the user's D-Bus session bus, counts their objects
// and tells the program when the last one is released.
//
//   int main(int argc, char** argv)
//   {
//       SetCommandLine(argc, argv);
//       ComServer().RegisterFactory(TAutoObjectFactory::Of<TTmlLangLexDesk>(LexDeskClass()));
//       ComServer().OnLastRelease = [](bool& Shutdown) { ... };   // optional
//       if (!ComServer().Initialize())
//           return 0;           // registered, unregistered, or started for a client but not needed
//       ... create the main window, run the event loop ...
//   }
//
// Switches, written with '-' or '/' in any letter case: REGSERVER registers the classes and ends,
// UNREGSERVER removes their registration and ends; AUTOMATION or EMBEDDING mean that the bus
// started the program for a client. Every other start registers the classes too, ignoring
// failures. Requests arrive through the program's event loop on the GUI thread (every event
// loop, modal ones included, dispatches them), one at a time and between the user's commands.
//
// One process serves every object of every client: the bus name of a class (derived from its
// ProgID) is owned by the first instance, and a second instance serves nothing. Objects that a
// client holds are released when the client releases them, disconnects or dies. When the object
// count drops to zero, OnLastRelease is called with Shutdown set when the program was started for
// a client; when Shutdown is still set afterwards, the program's event loop is asked to end
// (Application->Terminate). It is called from the release itself: a program that ends otherwise
// should ask its loop to end too rather than free its windows there and then.
#pragma once

#include "vcl/ComObj.h"

enum TStartMode { smStandalone, smAutomation, smRegServer, smUnregServer };

// The start mode that the command line's switches ask for.
TStartMode CommandLineStartMode();

class TComServer {
public:
    TComServer() = default;
    TComServer(const TComServer&) = delete;
    TComServer& operator=(const TComServer&) = delete;

    // Adds a class that this program serves; before Initialize.
    void RegisterFactory(std::shared_ptr<TAutoObjectFactory> Factory);
    const std::vector<std::shared_ptr<TAutoObjectFactory>>& Factories() const { return FFactories; }

    // Reads the switches, keeps the registration current and starts serving. False when the
    // program should end now: after REGSERVER or UNREGSERVER, and when it was started for a client
    // but another instance serves its classes or the bus cannot be reached. Registration errors
    // raise EOleRegistrationError only when the start was for registering.
    bool Initialize();
    TStartMode StartMode() const { return FStartMode; }
    // True while the classes are offered on the bus.
    bool Serving() const { return FServing; }
    // Nobody can reach the program: no client, as it does not serve on the bus, and no user, as
    // it has no screen to show its windows on (the headless backend). A program then has nothing
    // to wait for. Asked before the main window shows, so a program with a screen is reachable.
    bool Unreachable() const { return !FServing && !HasScreen(); }

    // Writes or removes the registration of every class, with this program as local server.
    void UpdateRegistry(bool Register);

    // The objects of automation classes alive in this program.
    Integer ObjectCount() const { return FObjectCount; }
    std::function<void(bool& Shutdown)> OnLastRelease;

    // Object bookkeeping of TAutoObject.
    void ObjectCreated();
    void ObjectDestroyed();
    // The bus went away; the objects its clients held are released already. A program without a
    // window on a screen (headless, or with every window hidden) says so on standard error and
    // ends without saving anything. Otherwise a program started for a client has nobody left to
    // serve and is told so as at a last release; its user can still close its window.
    void BusLost();

private:
    void LastReleased();
    static bool HasScreen();
    static bool ShowsWindowOnScreen();
    static void EndProgram();

    std::vector<std::shared_ptr<TAutoObjectFactory>> FFactories;
    TStartMode FStartMode = smStandalone;
    bool FServing = false;
    Integer FObjectCount = 0;
    // Whether OnLastRelease was called since the last object was created.
    bool FLastReleaseDone = false;
};

// The program's automation server.
TComServer& ComServer();
// The absolute path of the running program, as registrations name it.
String ProgramFileName();
