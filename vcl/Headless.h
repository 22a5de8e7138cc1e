// The headless backend: no screen and no peers. The framework's objects hold all state, so
// everything runs without windows; tests drive it through the functions of namespace Headless.
//
// The event loop: posted calls run in the order posted, timers fire when due in real time, and
// the extra event sources (Backend.h) are pumped. WaitMessage, used by modal loops and
// Application.Run, handles what is pending; when nothing is, it runs the test's script for the
// topmost modal form, once per showing:
//   - a handler registered with OnModal whose match fits the form (its class name, name or
//     caption, or a predicate) acts on the form's controls and sets ModalResult;
//   - a message box (TMessageForm) without such a handler is answered from the queue of answers
//     (QueueAnswer). Every message box is recorded in Boxes(), whoever answers it.
// When nothing can make progress it raises EUnexpectedModal ("a modal window nobody answers:
// TfrmX frmX 'Caption'") instead of hanging: for a modal form without a script, a message box
// without an answer (or with an answer that is none of its buttons), a modal form whose script
// did not close it, and a loop that waits while only non-modal forms are showing. Timers and event
// sources are waited for: indefinitely without a modal form, up to ModalPatienceMs with one.
//
//   Headless::QueueAnswer(mrYes);
//   Headless::OnModal("TfrmOptions", [](TCustomForm& F) {
//       Headless::Click(dynamic_cast<TfrmOptions&>(F).btnOK);
//   });
//   Form->DoSomething();                  // shows the options dialog and asks a question
//   ASSERT_EQ(Headless::Boxes().size(), 1u);
//   Headless::Reset();                    // between tests
//
// Desktop services are recorded: the clipboard, shell "open" (ShellOpens), help (HelpCalls), the
// screen cursor. Text is measured with FixedTextExtent, the screen is 1024 x 768, the fonts are a
// fixed list, and screenshots are not available.
#pragma once

#include "vcl/Backend.h"
#include "vcl/Forms.h"
#include "vcl/MessageForm.h"
#include "vcl/RecordingCanvas.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace Headless {

using TModalMatch = std::function<bool(TCustomForm& Form)>;
using TModalHandler = std::function<void(TCustomForm& Form)>;

// A message box as it was shown, and how it was answered (mrNone: nobody answered).
struct TBoxRecord {
    String Caption;
    String Text;
    TMsgDlgType Type = mtCustom;
    std::vector<String> Buttons;
    Integer DefaultButton = 0;
    Integer CancelButton = -1;
    TModalResult Answer = mrNone;
};

struct THelpCall {
    String HelpFile;
    Cardinal Command = 0;
    std::uintptr_t Data = 0;
};

} // namespace Headless

class THeadlessBackend : public TBackend {
public:
    // How long a modal form whose script did not close it may wait for timers and event sources.
    static constexpr int ModalPatienceMs = 5000;

    String Name() const override { return "headless"; }
    std::unique_ptr<TControlPeer> CreatePeer(TControl&) override { return nullptr; }

    void ProcessMessages() override;
    void WaitMessage() override;
    void WaitForEvents() override;
    void Post(std::function<void()> Call) override;
    Integer StartTimer(Cardinal IntervalMs, std::function<void()> OnTimer) override;
    void StopTimer(Integer Id) override;
    void Quit() override { ++FQuitRequests; }

    TSize TextExtent(const String& Text, const TFont& Font) override;
    TRect ScreenRect() const override { return Rect(0, 0, 1024, 768); }
    std::vector<String> ScreenFonts() const override;
    String ClipboardText() const override { return FClipboard; }
    void SetClipboardText(const String& Text) override;
    bool ClipboardHasText() const override { return FClipboardHasText; }
    bool ShellOpen(const String& FileOrUrl) override;
    bool ShowHelp(const String& HelpFile, Cardinal Command, std::uintptr_t Data) override;
    void SetScreenCursor(TCursor Cursor) override { FScreenCursor = Cursor; }
    bool SaveScreenshot(TCustomForm&, const String&) override { return false; }

    // --- The test's script (see namespace Headless) ---
    void AddModalHandler(Headless::TModalMatch Match, Headless::TModalHandler Handler, bool Persistent);
    void ClearModalHandlers() { FModalHandlers.clear(); }
    void QueueAnswer(TModalResult Answer) { FAnswers.push_back(Answer); }
    const std::vector<Headless::TBoxRecord>& Boxes() const { return FBoxes; }
    // Fires every timer once, due or not.
    void FireTimers();
    const std::vector<String>& ShellOpens() const { return FShellOpens; }
    const std::vector<Headless::THelpCall>& HelpCalls() const { return FHelpCalls; }
    TCursor ScreenCursor() const { return FScreenCursor; }
    Integer QuitRequests() const { return FQuitRequests; }
    // Forgets the script, the answers, the records, the posted calls and the timers.
    void Reset();

private:
    using TClock = std::chrono::steady_clock;
    struct TTimer {
        Cardinal IntervalMs = 0;
        std::function<void()> OnTimer;
        TClock::time_point Due;
    };
    struct TModalScript {
        Headless::TModalMatch Match;
        Headless::TModalHandler Handler;
        bool Persistent = false;
    };

    bool HandlePending();
    bool RunPostedCalls();
    bool FireDueTimers();
    bool FireTimer(Integer Id);
    bool CanWait() const;
    // Handles what comes, sleeping while nothing does, until something was handled (true) or
    // Deadline passed (false).
    bool WaitForEventsUntil(TClock::time_point Deadline);
    void SleepUntil(TClock::time_point Until);
    bool AnswerModal(TCustomForm& Form);
    void AnswerMessageBox(TMessageForm& Box);
    bool RunModalHandler(TCustomForm& Form);
    void WaitWhileStuck(TCustomForm& Form);
    void WaitIdle();

    std::mutex FPostedLock;
    std::deque<std::function<void()>> FPosted;
    // Wakes the loop's sleep when a call is posted: the condition, or the waiter of the event
    // source it sleeps in (set while it does).
    std::condition_variable FPostedArrived;
    std::function<void()> FWakeSleeper;
    std::map<Integer, TTimer> FTimers;
    Integer FNextTimerId = 1;
    std::vector<TModalScript> FModalHandlers;
    std::deque<TModalResult> FAnswers;
    std::vector<Headless::TBoxRecord> FBoxes;
    // Modal showings whose script ran, and since when the current one waits without a script.
    std::set<Integer> FScriptedShowings;
    Integer FStuckShowing = 0;
    TClock::time_point FStuckSince;
    String FClipboard;
    bool FClipboardHasText = false;
    std::vector<String> FShellOpens;
    std::vector<Headless::THelpCall> FHelpCalls;
    TCursor FScreenCursor = crDefault;
    Integer FQuitRequests = 0;
};

// The test seam: each function acts on the backend in use, which must be the headless one
// (EInvalidOperation otherwise). The input helpers call the controls' Handle... methods the way a
// backend does; they raise EInvalidOperation for a control the user could not reach (hidden, or
// of no size for a click).
namespace Headless {

THeadlessBackend& Instance();

// Runs Handler when a form whose class name, name or caption is Match (ignoring case) is shown
// modally; a one-shot handler is dropped when it runs, a persistent one stays. The first handler
// that fits runs.
void OnModal(const String& Match, TModalHandler Handler, bool Persistent = false);
void OnModal(TModalMatch Match, TModalHandler Handler, bool Persistent = false);
void ClearModalHandlers();
// The answer (mrYes, mrOk ...) of the next message box that no handler answers.
void QueueAnswer(TModalResult Answer);
const std::vector<TBoxRecord>& Boxes();

void Click(TControl* Control);
void DblClick(TControl* Control);
void MouseDown(TControl* Control, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
void MouseUp(TControl* Control, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
void MouseMove(TControl* Control, TShiftState Shift, Integer X, Integer Y);
// Focuses Control if needed, then presses and releases Key: the key press with its character
// (letters, digits, space, Return, Escape, Backspace, Tab; Ctrl+letter gives the control
// character) follows when the key down was not handled. Returns whether the key down was handled.
bool PressKey(TWinControl* Control, Word Key, TShiftState Shift = {});
// Focuses Control if needed and types Text into it.
void TypeText(TWinControl* Control, const String& Text);
void DropFiles(TWinControl* Control, const std::vector<String>& Files, TPoint Where = {});
// What one paint of the control draws.
std::vector<TCanvasOp> Paint(TControl* Control);

void FireTimers();
const std::vector<String>& ShellOpens();
const std::vector<THelpCall>& HelpCalls();
TCursor ScreenCursor();
void Reset();

} // namespace Headless
