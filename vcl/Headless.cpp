/*
 * Implements the headless backend's event loop, modal script, timers and recorded desktop
 * services, plus the Headless test functions, which reach the backend through Instance().
 * WaitMessage first handles pending work through HandlePending: posted calls, then due timers,
 * then event sources. When nothing is pending, it runs the topmost modal form's script once per
 * showing. A later wait for the same showing may last up to ModalPatienceMs in total before
 * EUnexpectedModal is raised. FPostedLock guards FPosted and FWakeSleeper because Post can come
 * from another thread. The input helpers check that a control is reachable, then call its Handle
 * methods and stop once a step's handlers free it.
 */
#include "vcl/Headless.h"

#include "vcl/SysUtils.h"

#include <algorithm>

namespace {

// Gives e.g. "TfrmX frmX 'Caption'"; with an empty Name it gives "TfrmX 'Caption'".
String Describe(const TCustomForm& Form)
{
    String Text = Form.ClassName();
    if (!Form.Name().empty())
        Text += " " + Form.Name();
    return Text + " '" + Form.Caption() + "'";
}

// The first showing form in Screen's order; null without a Screen or a showing form.
TCustomForm* AnyShowingForm()
{
    for (Integer I = 0; Screen && I < Screen->FormCount(); ++I)
        if (Screen->Forms(I)->Showing())
            return Screen->Forms(I);
    return nullptr;
}

// Answer keeps its default mrNone; the caller sets it once the box has been answered.
Headless::TBoxRecord RecordOf(const TMessageBoxInfo& Info)
{
    Headless::TBoxRecord Record;
    Record.Caption = Info.Caption;
    Record.Text = Info.Text;
    Record.Type = Info.Type;
    for (const TMessageButton& Button : Info.Buttons)
        Record.Buttons.push_back(Button.Caption);
    Record.DefaultButton = Info.DefaultButton;
    Record.CancelButton = Info.CancelButton;
    return Record;
}

// Compares the buttons' Result values, not their captions.
bool HasButtonFor(const TMessageBoxInfo& Info, TModalResult Answer)
{
    return std::any_of(Info.Buttons.begin(), Info.Buttons.end(),
                       [Answer](const TMessageButton& B) { return B.Result == Answer; });
}

} // namespace

// --- Event loop ---

void THeadlessBackend::ProcessMessages()
{
    HandlePending();
}

bool THeadlessBackend::HandlePending()
{
    bool Handled = RunPostedCalls();
    // The call comes first in each || so that it runs even when an earlier step handled something.
    Handled = FireDueTimers() || Handled;
    Handled = PumpEventSources() || Handled;
    return Handled;
}

// Runs the calls posted before this turn, one at a time, so that a call that raises leaves the
// others queued; calls posted meanwhile wait for the next turn.
bool THeadlessBackend::RunPostedCalls()
{
    std::size_t Count;
    {
        std::lock_guard<std::mutex> Lock(FPostedLock);
        // Only this many calls run; calls posted during this turn wait for the next one.
        Count = FPosted.size();
    }
    for (std::size_t I = 0; I < Count; ++I) {
        std::function<void()> Call;
        {
            std::lock_guard<std::mutex> Lock(FPostedLock);
            // The queue may be emptied meanwhile, e.g. by Reset from inside a call.
            if (FPosted.empty())
                break;
            Call = std::move(FPosted.front());
            FPosted.pop_front();
        }
        // Runs outside the lock, so the call may Post again without deadlocking.
        Call();
    }
    // True when calls were queued at the start, even if the loop stopped early.
    return Count > 0;
}

void THeadlessBackend::Post(std::function<void()> Call)
{
    std::lock_guard<std::mutex> Lock(FPostedLock);
    FPosted.push_back(std::move(Call));
    // Wakes a sleep on the condition; FWakeSleeper wakes a sleep inside an event source's waiter.
    // Both are read under the lock that SleepUntil uses to set them.
    FPostedArrived.notify_one();
    if (FWakeSleeper)
        FWakeSleeper();
}

void THeadlessBackend::WaitMessage()
{
    if (HandlePending())
        return;
    // A modal form's script runs on the first empty wait of its showing; later empty waits of the
    // same showing go to WaitWhileStuck.
    if (TCustomForm* Modal = Screen ? Screen->TopModalForm() : nullptr) {
        if (!AnswerModal(*Modal))
            WaitWhileStuck(*Modal);
        return;
    }
    WaitIdle();
}

bool THeadlessBackend::CanWait() const
{
    // Posted calls do not count: HandlePending has just run them.
    return !FTimers.empty() || HasEventSources();
}

void THeadlessBackend::WaitForEvents()
{
    WaitForEventsUntil(TClock::time_point::max());
}

bool THeadlessBackend::WaitForEventsUntil(TClock::time_point Deadline)
{
    for (;;) {
        if (HandlePending())
            return true;
        if (TClock::now() >= Deadline)
            return false;
        // Sleeps to the earliest of the deadline and the timers' due times. With a timer due in
        // 200 ms and a 5 s deadline, it wakes at 200 ms; the next turn fires the timer and returns
        // true.
        TClock::time_point Wake = Deadline;
        for (const auto& [Id, Timer] : FTimers)
            Wake = std::min(Wake, Timer.Due);
        SleepUntil(Wake);
    }
}

// Sleeps until a call is posted, an event source has events or Until passes. A call posted after
// the loop last looked is seen under the lock before sleeping; one posted later wakes the sleep.
void THeadlessBackend::SleepUntil(TClock::time_point Until)
{
    const TEventWaiter* SourceWaiter = EventSourceWaiter();
    std::unique_lock<std::mutex> Lock(FPostedLock);
    if (!FPosted.empty())
        return;
    if (!SourceWaiter) {
        const auto Posted = [this] { return !FPosted.empty(); };
        if (Until == TClock::time_point::max())
            FPostedArrived.wait(Lock, Posted);
        else
            FPostedArrived.wait_until(Lock, Until, Posted);
        return;
    }
    // Copied so that the wait does not depend on the source's waiter staying in place.
    const TEventWaiter Waiter = *SourceWaiter;
    FWakeSleeper = Waiter.Wake;
    // Unlocked while waiting, so that Post can queue a call and call FWakeSleeper.
    Lock.unlock();
    Waiter.Wait(Until);
    Lock.lock();
    FWakeSleeper = nullptr;
}

// The form's script ran and did not close it: only timers and event sources can still do it.
void THeadlessBackend::WaitWhileStuck(TCustomForm& Form)
{
    // The clock restarts only for a new showing, so repeated waits for one showing share a single
    // ModalPatienceMs budget. Once that budget has passed, each call still handles anything
    // pending, then raises.
    if (FStuckShowing != Form.ModalShowingId()) {
        FStuckShowing = Form.ModalShowingId();
        FStuckSince = TClock::now();
    }
    if (CanWait() && WaitForEventsUntil(FStuckSince + std::chrono::milliseconds(ModalPatienceMs)))
        return;
    throw EUnexpectedModal("a modal window nobody answers: " + Describe(Form) + " (its script did not close it)");
}

void THeadlessBackend::WaitIdle()
{
    if (CanWait()) {
        WaitForEventsUntil(TClock::time_point::max());
        return;
    }
    // With nothing to wait for and no form showing, it returns quietly.
    if (TCustomForm* Form = AnyShowingForm())
        throw EUnexpectedModal("the event loop waits for input that nobody gives: " + Describe(*Form));
}

// --- Modal script ---

// Runs the form's script once per showing; false when it ran already.
bool THeadlessBackend::AnswerModal(TCustomForm& Form)
{
    // The insert fails when this showing's id is already in the set, i.e. its script ran.
    if (!FScriptedShowings.insert(Form.ModalShowingId()).second)
        return false;
    if (auto* Box = dynamic_cast<TMessageForm*>(&Form))
        AnswerMessageBox(*Box);
    else if (!RunModalHandler(Form))
        throw EUnexpectedModal("a modal window nobody answers: " + Describe(Form));
    return true;
}

bool THeadlessBackend::RunModalHandler(TCustomForm& Form)
{
    auto Fits = std::find_if(FModalHandlers.begin(), FModalHandlers.end(),
                             [&](const TModalScript& Script) { return Script.Match(Form); });
    if (Fits == FModalHandlers.end())
        return false;
    // The handler may register others, so it runs from a copy.
    Headless::TModalHandler Handler = Fits->Handler;
    // A one-shot handler is removed before it runs, so a modal loop nested in the handler cannot
    // pick it again.
    if (!Fits->Persistent)
        FModalHandlers.erase(Fits);
    Handler(Form);
    return true;
}

// A handler that fits the box answers it; else the next queued answer, which must be one of the
// box's buttons. The box is recorded either way, also when nobody answers it.
void THeadlessBackend::AnswerMessageBox(TMessageForm& Box)
{
    Headless::TBoxRecord Record = RecordOf(Box.Info());
    if (RunModalHandler(Box)) {
        // Whatever ModalResult the handler left, mrNone if it set none.
        Record.Answer = Box.ModalResult();
        FBoxes.push_back(Record);
        return;
    }
    if (FAnswers.empty()) {
        FBoxes.push_back(Record);
        throw EUnexpectedModal("a message box nobody answers: '" + Box.Info().Text + "'");
    }
    // The answer is used up even when it fits no button and the call raises.
    TModalResult Answer = FAnswers.front();
    FAnswers.pop_front();
    if (!HasButtonFor(Box.Info(), Answer)) {
        FBoxes.push_back(Record);
        throw EUnexpectedModal(Format("the answer %d is none of the buttons of the message box '%s'",
                                      {Answer, Box.Info().Text}));
    }
    Record.Answer = Answer;
    FBoxes.push_back(Record);
    Box.SetModalResult(Answer);
}

void THeadlessBackend::AddModalHandler(Headless::TModalMatch Match, Headless::TModalHandler Handler, bool Persistent)
{
    FModalHandlers.push_back({std::move(Match), std::move(Handler), Persistent});
}

// --- Timers ---

Integer THeadlessBackend::StartTimer(Cardinal IntervalMs, std::function<void()> OnTimer)
{
    // Ids start at 1 and keep counting across Reset; the first firing is one interval from now.
    Integer Id = FNextTimerId++;
    FTimers[Id] = {IntervalMs, std::move(OnTimer), TClock::now() + std::chrono::milliseconds(IntervalMs)};
    return Id;
}

void THeadlessBackend::StopTimer(Integer Id)
{
    FTimers.erase(Id);
}

// The timer's call runs from a copy: it may stop its own timer.
bool THeadlessBackend::FireTimer(Integer Id)
{
    auto It = FTimers.find(Id);
    // A call fired earlier in the same round may have stopped this timer.
    if (It == FTimers.end())
        return false;
    // The next due time counts from this firing, so a late timer fires once, not once per missed
    // interval.
    It->second.Due = TClock::now() + std::chrono::milliseconds(It->second.IntervalMs);
    std::function<void()> OnTimer = It->second.OnTimer;
    OnTimer();
    return true;
}

bool THeadlessBackend::FireDueTimers()
{
    TClock::time_point Now = TClock::now();
    // Ids are collected first, since the timers' calls may start or stop timers while the map is
    // walked.
    std::vector<Integer> Due;
    for (const auto& [Id, Timer] : FTimers)
        if (Timer.Due <= Now)
            Due.push_back(Id);
    bool Fired = false;
    for (Integer Id : Due)
        Fired = FireTimer(Id) || Fired;
    return Fired;
}

void THeadlessBackend::FireTimers()
{
    // A copy of the ids, as in FireDueTimers; a timer stopped by an earlier call in the round is
    // skipped.
    std::vector<Integer> All;
    for (const auto& [Id, Timer] : FTimers)
        All.push_back(Id);
    for (Integer Id : All)
        FireTimer(Id);
}

// --- Drawing and desktop services ---

TSize THeadlessBackend::TextExtent(const String& Text, const TFont& Font)
{
    return FixedTextExtent(Text, Font);
}

std::vector<String> THeadlessBackend::ScreenFonts() const
{
    return {"Arial", "Courier New", "MS Sans Serif", "MS Serif", "Symbol", "Tahoma", "Times New Roman", "Verdana"};
}

void THeadlessBackend::SetClipboardText(const String& Text)
{
    FClipboard = Text;
    FClipboardHasText = true;
}

bool THeadlessBackend::ShellOpen(const String& FileOrUrl)
{
    FShellOpens.push_back(FileOrUrl);
    return true;
}

bool THeadlessBackend::ShowHelp(const String& HelpFile, Cardinal Command, std::uintptr_t Data)
{
    FHelpCalls.push_back({HelpFile, Command, Data});
    return true;
}

void THeadlessBackend::Reset()
{
    FModalHandlers.clear();
    FAnswers.clear();
    FBoxes.clear();
    FScriptedShowings.clear();
    // A 0 makes the next stuck form start its patience afresh.
    FStuckShowing = 0;
    {
        // Locked because Post may run on another thread at the same time.
        std::lock_guard<std::mutex> Lock(FPostedLock);
        FPosted.clear();
    }
    FTimers.clear();
    FClipboard.clear();
    FClipboardHasText = false;
    FShellOpens.clear();
    FHelpCalls.clear();
    FScreenCursor = crDefault;
    FQuitRequests = 0;
}

// --- The test seam ---

namespace Headless {

THeadlessBackend& Instance()
{
    // Raises EInvalidOperation naming the backend in use when it is not this one.
    auto* Current = dynamic_cast<THeadlessBackend*>(&Backend());
    if (!Current)
        throw EInvalidOperation("Headless: the backend in use is " + Backend().Name() + ", not headless");
    return *Current;
}

void OnModal(const String& Match, TModalHandler Handler, bool Persistent)
{
    OnModal(
        [Match](TCustomForm& Form) {
            // Any one of the three fits. For example, "frmOptions" fits a form with that Name
            // whatever its class or caption.
            return SameText(Form.ClassName(), Match) || SameText(Form.Name(), Match) ||
                   SameText(Form.Caption(), Match);
        },
        std::move(Handler), Persistent);
}

void OnModal(TModalMatch Match, TModalHandler Handler, bool Persistent)
{
    Instance().AddModalHandler(std::move(Match), std::move(Handler), Persistent);
}

void ClearModalHandlers()
{
    Instance().ClearModalHandlers();
}

void QueueAnswer(TModalResult Answer)
{
    Instance().QueueAnswer(Answer);
}

const std::vector<TBoxRecord>& Boxes()
{
    return Instance().Boxes();
}

namespace {

TControl& Reachable(TControl* Control)
{
    if (!Control)
        throw EInvalidOperation("Headless: no control given");
    // The form itself may be hidden: tests act on forms they did not show.
    for (const TControl* C = Control; C && C->Parent(); C = C->Parent())
        if (!C->Visible())
            throw EInvalidOperation("Headless: the control " + Control->Name() + " is not visible");
    return *Control;
}

TControl& Clickable(TControl* Control)
{
    TControl& C = Reachable(Control);
    // An empty client rect, e.g. a width or height of 0, cannot take a click.
    if (C.ClientRect().IsEmpty())
        throw EInvalidOperation("Headless: the control " + C.Name() + " has no size to click");
    return C;
}

TWinControl& Focusable(TWinControl* Control)
{
    Reachable(Control);
    // A control that cannot take focus gets the key events anyway, unfocused, without an error.
    if (!Control->Focused() && Control->CanFocus())
        Control->SetFocus();
    return *Control;
}

// The character a key types, 0 for none.
char KeyChar(Word Key, TShiftState Shift)
{
    // Alt gives no character. Ctrl+'C' gives 3, 'A' alone gives 'a', and Shift+'1' gives '1',
    // since digits ignore Shift.
    if (Shift.Contains(ssAlt))
        return 0;
    bool Letter = Key >= 'A' && Key <= 'Z';
    if (Shift.Contains(ssCtrl))
        return Letter ? static_cast<char>(Key - 'A' + 1) : 0;
    if (Letter)
        return static_cast<char>(Shift.Contains(ssShift) ? Key : Key - 'A' + 'a');
    if ((Key >= '0' && Key <= '9') || Key == VK_SPACE)
        return static_cast<char>(Key);
    switch (Key) {
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return '\x1b';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    default:
        return 0;
    }
}

} // namespace

void Click(TControl* Control)
{
    Clickable(Control).HandleClick();
}

void DblClick(TControl* Control)
{
    TControl& C = Clickable(Control);
    // The centre, e.g. 75 x 25 gives (37, 12).
    Integer X = C.Width() / 2, Y = C.Height() / 2;
    // Each step's handlers may free the control.
    TControlGuard Guard(C);
    C.HandleMouseDown(mbLeft, TShiftState{ssLeft}, X, Y);
    if (!Guard.Gone())
        C.HandleMouseUp(mbLeft, TShiftState{}, X, Y);
    if (!Guard.Gone())
        C.HandleDblClick(TShiftState{ssLeft}, X, Y);
    if (!Guard.Gone())
        C.HandleMouseUp(mbLeft, TShiftState{}, X, Y);
}

void MouseDown(TControl* Control, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    Reachable(Control).HandleMouseDown(Button, Shift, X, Y);
}

void MouseUp(TControl* Control, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    Reachable(Control).HandleMouseUp(Button, Shift, X, Y);
}

void MouseMove(TControl* Control, TShiftState Shift, Integer X, Integer Y)
{
    Reachable(Control).HandleMouseMove(Shift, X, Y);
}

bool PressKey(TWinControl* Control, Word Key, TShiftState Shift)
{
    TWinControl& C = Focusable(Control);
    // Each step's handlers may free the control.
    TControlGuard Guard(C);
    bool Handled = C.HandleKeyDown(Key, Shift);
    // The character is delivered only when the key down was not handled.
    if (!Handled && !Guard.Gone())
        if (char Char = KeyChar(Key, Shift))
            C.HandleKeyPress(Char);
    if (!Guard.Gone())
        C.HandleKeyUp(Key, Shift);
    return Handled;
}

void TypeText(TWinControl* Control, const String& Text)
{
    Focusable(Control).HandleTypeText(Text);
}

void DropFiles(TWinControl* Control, const std::vector<String>& Files, TPoint Where)
{
    // The cast is needed because Reachable returns a TControl&.
    static_cast<TWinControl&>(Reachable(Control)).HandleDropFiles(Files, Where);
}

std::vector<TCanvasOp> Paint(TControl* Control)
{
    TControl& C = Reachable(Control);
    TRecordingCanvas Device;
    PaintControl(C, Device, C.ClientRect());
    // The recorded operations are moved out of the canvas that drew them.
    return std::move(Device.Ops);
}

void FireTimers()
{
    Instance().FireTimers();
}

const std::vector<String>& ShellOpens()
{
    return Instance().ShellOpens();
}

const std::vector<THelpCall>& HelpCalls()
{
    return Instance().HelpCalls();
}

TCursor ScreenCursor()
{
    return Instance().ScreenCursor();
}

void Reset()
{
    Instance().Reset();
}

} // namespace Headless
