#include "vcl/ComServ.h"

#include "vcl/Backend.h"
#include "vcl/DBusTransport.h"
#include "vcl/Forms.h"

#include <climits>
#include <iostream>
#include <unistd.h>

namespace {

// Set while the program's static objects are destroyed: objects released then must not call
// back into a program that is going away.
bool ProgramEnding = false;

struct TEndingGuard {
    ~TEndingGuard() { ProgramEnding = true; }
};

} // namespace

TStartMode CommandLineStartMode()
{
    if (FindCmdLineSwitch("REGSERVER"))
        return smRegServer;
    if (FindCmdLineSwitch("UNREGSERVER"))
        return smUnregServer;
    if (FindCmdLineSwitch("AUTOMATION") || FindCmdLineSwitch("EMBEDDING"))
        return smAutomation;
    return smStandalone;
}

TComServer& ComServer()
{
    // Never destroyed: objects released during the program's end still count themselves here.
    static TComServer* Server = new TComServer;
    static TEndingGuard Guard;
    return *Server;
}

String ProgramFileName()
{
    char Buffer[PATH_MAX];
    const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer);
    if (Length > 0 && static_cast<size_t>(Length) < sizeof Buffer)
        return String(Buffer, static_cast<size_t>(Length));
    return ExpandFileName(ParamStr(0));
}

void TComServer::RegisterFactory(std::shared_ptr<TAutoObjectFactory> Factory)
{
    FFactories.push_back(std::move(Factory));
}

bool TComServer::Initialize()
{
    FStartMode = CommandLineStartMode();
    if (FStartMode == smRegServer) {
        UpdateRegistry(true);
        return false;
    }
    if (FStartMode == smUnregServer) {
        UpdateRegistry(false);
        return false;
    }
    try {
        UpdateRegistry(true);
    } catch (const std::exception&) {
        // The program is usable without a current registration; clients find it while it runs.
    }
    if (FFactories.empty() || FServing)
        return true;
    FServing = BusStartServing(*this);
    return FServing || FStartMode != smAutomation;
}

void TComServer::UpdateRegistry(bool Register)
{
    const String Program = ProgramFileName();
    for (const auto& Factory : FFactories)
        Factory->UpdateRegistry(Register, Program);
}

void TComServer::ObjectCreated()
{
    ++FObjectCount;
    FLastReleaseDone = false;
}

void TComServer::ObjectDestroyed()
{
    if (--FObjectCount == 0 && !ProgramEnding)
        LastReleased();
}

void TComServer::BusLost()
{
    FServing = false;
    if (!ShowsWindowOnScreen()) {
        // No client can reach the program any more and no user can close it: it ends, and what it
        // holds unsaved stays so, as nobody asked for it to be saved.
        std::cerr << ExtractFileName(ProgramFileName())
                  << ": the session bus has gone and no window shows on a screen: ending without saving\n";
        EndProgram();
        return;
    }
    if (FStartMode == smAutomation && FObjectCount == 0 && !FLastReleaseDone)
        LastReleased();
}

bool TComServer::HasScreen()
{
    return Backend().Name() != "headless" && Screen;
}

bool TComServer::ShowsWindowOnScreen()
{
    if (!HasScreen())
        return false;
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        if (Screen->Forms(I)->Showing())
            return true;
    return false;
}

void TComServer::EndProgram()
{
    if (Application)
        Application->Terminate();
    else
        Backend().Quit();
}

void TComServer::LastReleased()
{
    FLastReleaseDone = true;
    bool Shutdown = FStartMode == smAutomation;
    if (OnLastRelease)
        OnLastRelease(Shutdown);
    if (!Shutdown)
        return;
    if (FServing) {
        BusStopServing();
        FServing = false;
    }
    EndProgram();
}
