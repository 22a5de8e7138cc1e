// The widget-set backend: what the framework asks of the platform that shows its windows.
//
// Two backends implement it: the headless one (no screen; tests and scripted runs) and the Qt one
// (real windows). The framework's objects hold all state; a backend
//   - creates a peer for a control when the control's form is shown (CreatePeer may return null),
//   - runs the event loop: posted calls, timers, and the user's input turned into the controls'
//     Handle... methods,
//   - measures text and paints controls through a TCanvasDevice,
//   - provides the desktop services (clipboard, shell "open", help, screen, fonts, screenshots).
// Choosing one: the command-line switch "--backend=qt" / "--backend=headless" or the environment
// variable VCL_BACKEND (qt | headless); tests use headless unless they ask for Qt. The Qt backend
// runs on Qt's offscreen platform when there is no display.
#pragma once

#include "vcl/Controls.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class TCustomForm;

class TBackend {
public:
    virtual ~TBackend() = default;
    virtual String Name() const = 0;

    // --- Peers ---
    // A peer for the control, or null when this backend shows nothing. Called when the control's
    // form is shown and for controls created on a shown form.
    virtual std::unique_ptr<TControlPeer> CreatePeer(TControl& Control) = 0;

    // --- Event loop ---
    // Handles every pending event once and returns.
    virtual void ProcessMessages() = 0;
    // Waits until at least one event is pending, then handles the pending events. Used by modal
    // loops and Application.Run. The headless backend runs the test's script for the topmost
    // modal form here, and raises EUnexpectedModal when nothing can make progress.
    virtual void WaitMessage() = 0;
    // Waits until at least one event is pending (a posted call, a timer, an event source's), then
    // handles the pending events; no modal script runs. Used while the program waits for another
    // program's answer, which arrives through an event source.
    virtual void WaitForEvents() = 0;
    // Runs Call on the GUI thread from the event loop (may be called from any thread).
    virtual void Post(std::function<void()> Call) = 0;
    // Starts a repeating timer; returns its identifier (> 0).
    virtual Integer StartTimer(Cardinal IntervalMs, std::function<void()> OnTimer) = 0;
    virtual void StopTimer(Integer Id) = 0;
    // Asks the loop of Application.Run to end.
    virtual void Quit() = 0;

    // --- Drawing ---
    virtual TSize TextExtent(const String& Text, const TFont& Font) = 0;

    // --- Screen and desktop services ---
    virtual TRect ScreenRect() const = 0;
    virtual std::vector<String> ScreenFonts() const = 0;
    virtual String ClipboardText() const = 0;
    virtual void SetClipboardText(const String& Text) = 0;
    virtual bool ClipboardHasText() const = 0;
    // Opens a file or address with the desktop's opener; false when that failed.
    virtual bool ShellOpen(const String& FileOrUrl) = 0;
    // Shows help: the file a program names, with the platform's help command and data.
    virtual bool ShowHelp(const String& HelpFile, Cardinal Command, std::uintptr_t Data) = 0;
    // The cursor shown over every window (crDefault: each control's own).
    virtual void SetScreenCursor(TCursor Cursor) = 0;
    // Writes a PNG image of the form as shown; false when this backend has no pixels.
    virtual bool SaveScreenshot(TCustomForm& Form, const String& PngFile) = 0;
};

// The backend in use; created on first use from the switch or variable named above.
TBackend& Backend();
// Installs a backend (tests, programs that choose one themselves) before any window is shown:
// the peers of the old backend's windows go with it.
void SetBackend(std::unique_ptr<TBackend> NewBackend);
// Picks the backend named on the command line or in VCL_BACKEND; when none is named, qt if the
// program links it (registered), else headless. A named backend that is not registered raises
// EInvalidOperation naming the ones there are.
std::unique_ptr<TBackend> CreateDefaultBackend();
// For a program's main: sets the command line, installs the backend it names (as
// CreateDefaultBackend picks it), then sets the command line again without the "--backend="
// switch, so that the program reads only its own arguments. Raises as CreateDefaultBackend.
void SetBackendFromCommandLine(int Argc, char** Argv);
// For a program's main: whether nobody can answer its boxes (Application.SetUnattended): it runs
// under the headless backend, or only to take the screenshot that VCL_SCREENSHOT asks for.
bool RunsUnattended();
// Extra sources of events outside the backend, such as the automation layer's bus connection.
// Every event loop (ProcessMessages, WaitMessage, WaitForEvents, modal loops) calls
// PumpEventSources; a pump handles what is pending and returns true when it handled anything
// since the last pump, also while its waiter waited.
// No loop looks at its sources periodically. A loop with nothing to do sleeps until a call is
// posted, its next timer is due or a source has events: a source whose events arrive on their own
// gives a waiter, whose Wait blocks until the source has events or Deadline passes (it may handle
// them itself) and whose Wake, callable from any thread, ends a Wait early or makes the next one
// return at once. A backend whose own loop already receives a source's events (Qt's loop and the
// bus) sleeps in that loop instead.
struct TEventWaiter {
    std::function<void(std::chrono::steady_clock::time_point Deadline)> Wait;
    std::function<void()> Wake;
};
Integer AddEventSource(std::function<bool()> Pump, TEventWaiter Waiter = {});
void RemoveEventSource(Integer Id);
bool PumpEventSources();
// Whether any source is registered (an idle loop with one waits for it instead of giving up).
bool HasEventSources();
// The waiter of the first source that has one, or null: a loop can sleep in one waiter only.
const TEventWaiter* EventSourceWaiter();

// While the program waits for another program (an automation call), its event loops keep painting
// and running timers and posted calls, but hold the user's keyboard and mouse input back: a backend
// that sees InputBlocked() leaves such input pending (or drops it) instead of delivering it.
// TInputBlocker sets it for its lifetime; blockers nest.
bool InputBlocked();
class TInputBlocker {
public:
    TInputBlocker();
    ~TInputBlocker();
    TInputBlocker(const TInputBlocker&) = delete;
    TInputBlocker& operator=(const TInputBlocker&) = delete;
};

// Registers a backend factory by name ("qt"), so that the framework core does not depend on it.
void RegisterBackend(const String& Name, std::function<std::unique_ptr<TBackend>()> Factory);
