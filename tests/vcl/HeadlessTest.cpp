/*
 * Tests for the headless backend, covering five areas: message boxes answered from a queue or a
 * modal handler and recorded; the event loop's timers, posted calls and event-source waiters;
 * simulated keys, clicks and painting recorded as canvas operations; fixed desktop services; and
 * choosing the backend by name. Most tests use a fixture that resets the headless state before and
 * after each test and owns a fresh empty form. Tests in the same suite therefore see no answers,
 * handlers or records left by one another. The backend-choice tests save the environment variable
 * and command line and restore them afterwards.
 */
#include "IdleLoopTestSupport.h"

#include "vcl/Headless.h"
#include "vcl/MessageForm.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Paints its caption in its font and a frame in red.
class THdlSwatch : public TGraphicControl {
    VCL_CLASS(THdlSwatch, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    // Draws the text at (2,3), then sets the brush to red, then draws a frame. The paint test sees
    // only three operations, clip, text and frame. The red brush appears as the frame operation's
    // BrushColor rather than as an operation of its own.
    void Paint() override
    {
        Canvas()->TextOut(2, 3, Caption());
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FrameRect(ClientRect());
    }
};

class THdlKeyEdit : public TWinControl {
    VCL_CLASS(THdlKeyEdit, TWinControl)
public:
    // Sets TabStop; the key test expects this control to end up focused after PressKey.
    explicit THdlKeyEdit(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }
};

VCL_IMPLEMENT_CLASS(THdlSwatch);
VCL_IMPLEMENT_CLASS(THdlKeyEdit);
// Neither test class declares any properties of its own.
void THdlSwatch::DeclareProperties(TClassInfo&) {}
void THdlKeyEdit::DeclareProperties(TClassInfo&) {}

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset runs after InitApplication so that queued answers, modal handlers and records from
        // an earlier test are gone.
        InitApplication();
        Headless::Reset();
        // The form has no owner; FormPtr frees it through TFreeDeleter, which also frees controls
        // owned by it.
        Form.reset(new TForm(nullptr, CreateNew));
    }
    void TearDown() override
    {
        // The form is freed before the final Reset, while the headless state it was shown with
        // still exists.
        Form.reset();
        Headless::Reset();
    }
    FormPtr Form;
};

// Builds a Yes/No question whose caption is "Question", the name the modal-handler test registers
// for.
TMessageBoxInfo Question(const String& Text)
{
    return MessageBoxInfoFromFlags(Text, "Question", MB_YESNO | MB_ICONQUESTION);
}

// --- Message boxes ---

using HeadlessBoxes = HeadlessFixture;

// Answers are used first in, first out. Yes/No has no cancel button, so CancelButton is -1, and
// button captions keep their '&' markers.
TEST_F(HeadlessBoxes, QueuedAnswersAnswerTheBoxesInOrderAndEveryBoxIsRecorded)
{
    Headless::QueueAnswer(mrYes);
    Headless::QueueAnswer(mrNo);
    EXPECT_EQ(ShowFrameworkMessageBox(Question("First?")), mrYes);
    EXPECT_EQ(ShowFrameworkMessageBox(Question("Second?")), mrNo);
    ASSERT_EQ(Headless::Boxes().size(), 2u);
    EXPECT_EQ(Headless::Boxes()[0].Text, "First?");
    EXPECT_EQ(Headless::Boxes()[0].Caption, "Question");
    EXPECT_EQ(Headless::Boxes()[0].Buttons, (std::vector<String>{"&Yes", "&No"}));
    EXPECT_EQ(Headless::Boxes()[0].CancelButton, -1);
    EXPECT_EQ(Headless::Boxes()[1].Answer, mrNo);
}

// With no queued answer and no handler the box raises EUnexpectedModal quoting its text. It is
// still recorded, with the answer mrNone.
TEST_F(HeadlessBoxes, ABoxWithoutAnAnswerRaisesAndIsStillRecorded)
{
    try {
        ShowFrameworkMessageBox(Question("Delete everything?"));
        FAIL() << "the box returned";
    } catch (const EUnexpectedModal& E) {
        EXPECT_EQ(E.Message(), "a message box nobody answers: 'Delete everything?'");
    }
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Answer, mrNone);
}

// mrOk is not among Yes/No's buttons, so the queued answer is rejected rather than returned.
TEST_F(HeadlessBoxes, AnAnswerThatIsNoneOfTheButtonsRaises)
{
    Headless::QueueAnswer(mrOk);
    EXPECT_THROW(ShowFrameworkMessageBox(Question("Yes or no?")), EUnexpectedModal);
}

TEST_F(HeadlessBoxes, AModalHandlerMayAnswerABoxAndItIsRecordedToo)
{
    // Answer takes a button index: 1 is the second button, No, so the box returns mrNo.
    Headless::OnModal("Question", [](TCustomForm& F) { dynamic_cast<TMessageForm&>(F).Answer(1); });
    EXPECT_EQ(ShowFrameworkMessageBox(Question("Sure?")), mrNo);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    EXPECT_EQ(Headless::Boxes()[0].Answer, mrNo);
}

TEST_F(HeadlessBoxes, ReturnAndEscapeAnswerTheMinimalBox)
{
    // MB_DEFBUTTON2 makes Cancel the default, so Return gives mrCancel. Escape picks the cancel
    // button, which is also Cancel. Answer(0) picks the first button, Ok.
    TMessageForm Box(nullptr, MessageBoxInfoFromFlags("Go on?", "Demo", MB_OKCANCEL | MB_DEFBUTTON2));
    EXPECT_TRUE(Box.HandleKeyDown(VK_RETURN, {}));
    EXPECT_EQ(Box.ModalResult(), mrCancel);
    // The result is cleared between steps so each check sees only the effect of the next key.
    Box.SetModalResult(mrNone);
    EXPECT_TRUE(Box.HandleKeyDown(VK_ESCAPE, {}));
    EXPECT_EQ(Box.ModalResult(), mrCancel);
    Box.SetModalResult(mrNone);
    Box.Answer(0);
    EXPECT_EQ(Box.ModalResult(), mrOk);
}

TEST_F(HeadlessBoxes, ResetForgetsScriptAnswersAndRecords)
{
    Headless::QueueAnswer(mrYes);
    ShowFrameworkMessageBox(Question("Once?"));
    Headless::QueueAnswer(mrYes);
    Headless::OnModal("Anything", [](TCustomForm&) {});
    // After Reset the queued Yes and the handler are both gone, so the next box has no answer and
    // raises.
    Headless::Reset();
    EXPECT_TRUE(Headless::Boxes().empty());
    EXPECT_THROW(ShowFrameworkMessageBox(Question("Again?")), EUnexpectedModal);
}

// --- The event loop ---

using HeadlessLoop = HeadlessFixture;

TEST_F(HeadlessLoop, TimersFireWhenDueOrWhenTheTestSaysSo)
{
    THeadlessBackend& Backend = Headless::Instance();
    Integer Quick = 0, Slow = 0;
    // A 0 ms timer is due at once, so one ProcessMessages runs it once. FireTimers fires every
    // timer, due or not, so the hourly one ticks too.
    Integer QuickId = Backend.StartTimer(0, [&] { ++Quick; });
    Integer SlowId = Backend.StartTimer(60 * 60 * 1000, [&] { ++Slow; });
    Application->ProcessMessages();
    EXPECT_EQ(Quick, 1);
    EXPECT_EQ(Slow, 0);
    Headless::FireTimers();
    EXPECT_EQ(Quick, 2);
    EXPECT_EQ(Slow, 1);
    Backend.StopTimer(QuickId);
    Application->ProcessMessages();
    EXPECT_EQ(Quick, 2);
    // The slow timer is stopped so it does not outlive the test.
    Backend.StopTimer(SlowId);
}

TEST_F(HeadlessLoop, ATimerMayStopItselfAndAModalLoopWaitsForIt)
{
    THeadlessBackend& Backend = Headless::Instance();
    Integer Id = 0, Ticks = 0;
    // The timer stops itself from inside its own callback on the third tick and sets the modal
    // result. That ends ShowModal after exactly three ticks.
    Id = Backend.StartTimer(10, [&] {
        if (++Ticks == 3) {
            Backend.StopTimer(Id);
            Form->SetModalResult(mrOk);
        }
    });
    // A do-nothing handler for every form lets ShowModal run its loop instead of raising, until
    // the timer sets the result.
    Headless::OnModal([](TCustomForm&) { return true; }, [](TCustomForm&) {});
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Ticks, 3);
}

TEST_F(HeadlessLoop, PostedCallsRunInOrderAlsoFromOtherThreads)
{
    std::vector<int> Order;
    Application->Post([&] { Order.push_back(1); });
    std::thread Poster([&] { Application->Post([&] { Order.push_back(2); }); });
    // Joining first guarantees both calls are queued before ProcessMessages runs them in posting
    // order.
    Poster.join();
    Application->ProcessMessages();
    EXPECT_EQ(Order, (std::vector<int>{1, 2}));
}

// An event source's waiter that sleeps until it is woken or its deadline passes, and records the
// deadlines it was given.
class TRecordingWaiter {
public:
    // The first callback is the sleep, given the deadline, and the second wakes it.
    TEventWaiter Waiter()
    {
        return {[this](std::chrono::steady_clock::time_point Deadline) { Wait(Deadline); },
                [this] { Wake(); }};
    }
    // Blocks until Wait has started, so a caller knows the loop is asleep in this waiter.
    void WaitUntilSleeping()
    {
        std::unique_lock<std::mutex> Hold(FLock);
        FChanged.wait(Hold, [this] { return FSleeping; });
    }
    std::vector<std::chrono::steady_clock::time_point> Deadlines() const { return FDeadlines; }

private:
    void Wait(std::chrono::steady_clock::time_point Deadline)
    {
        std::unique_lock<std::mutex> Hold(FLock);
        FDeadlines.push_back(Deadline);
        FSleeping = true;
        FChanged.notify_all();
        // A Wake that came before this wait leaves FWoken set, so the wait returns at once instead
        // of sleeping to the deadline.
        FChanged.wait_until(Hold, Deadline, [this] { return FWoken; });
        // Both flags are cleared so the next Wait starts as neither sleeping nor woken.
        FSleeping = FWoken = false;
    }
    void Wake()
    {
        std::lock_guard<std::mutex> Hold(FLock);
        FWoken = true;
        FChanged.notify_all();
    }

    std::mutex FLock;
    std::condition_variable FChanged;
    bool FSleeping = false;
    bool FWoken = false;
    std::vector<std::chrono::steady_clock::time_point> FDeadlines;
};

// An idle loop sleeps once, until its next timer is due, in the waiter of the event source; a
// call posted from another thread ends the sleep at once.
TEST_F(HeadlessLoop, AnIdleLoopSleepsInTheSourcesWaiterUntilTheNextTimerOrAPostedCall)
{
    using namespace std::chrono;
    TRecordingWaiter Sleeper;
    // The source's check always reports false, so only the hourly timer and the posted call can
    // end the loop's sleep.
    const Integer Source = AddEventSource([] { return false; }, Sleeper.Waiter());
    // Taken just before the timer starts, so the recorded deadline should lie within a minute of
    // it.
    const auto HourDue = steady_clock::now() + hours(1);
    const Integer Hourly = Headless::Instance().StartTimer(60 * 60 * 1000, [] {});
    bool Ran = false;
    std::thread Poster([&] {
        // Posting only once the loop sleeps makes the post's wake-up, not an earlier check, the
        // thing that ends the sleep.
        Sleeper.WaitUntilSleeping();
        Application->Post([&] { Ran = true; });
    });
    while (!Ran)
        Application->HandleMessage();
    Poster.join();
    Headless::Instance().StopTimer(Hourly);
    RemoveEventSource(Source);
    const auto Deadlines = Sleeper.Deadlines();
    // One recorded deadline means the loop slept once; being near HourDue shows the deadline came
    // from the hourly timer.
    ASSERT_EQ(Deadlines.size(), 1u);
    EXPECT_LT(abs(duration_cast<seconds>(Deadlines[0] - HourDue).count()), 60);
}

// Without a waiter the loop sleeps until the posted call: the source is not looked at meanwhile.
TEST_F(HeadlessLoop, AnIdleLoopDoesNotLookAtItsSourcesPeriodically)
{
    EXPECT_LE(PumpsWhileWaitingForAPostedCall(), 3);
}

TEST_F(HeadlessLoop, WaitingWithNothingToDoBesideAShownFormRaises)
{
    Form->Show();
    // Waiting with nothing to do while a form is shown raises EUnexpectedModal. Once the form is
    // hidden, the same call returns without raising.
    EXPECT_THROW(Application->HandleMessage(), EUnexpectedModal);
    Form->Hide();
    Application->HandleMessage();
}

// --- Input and painting ---

using HeadlessInput = HeadlessFixture;

TEST_F(HeadlessInput, PressKeyFocusesAndTypesTheKeysCharacter)
{
    // Owned by the form, so it is freed with it.
    auto* Edit = new THdlKeyEdit(Form.get());
    Edit->SetParent(Form.get());
    String Typed;
    Edit->OnKeyPress = [&](TObject*, char& Key) { Typed += Key; };
    struct {
        Word Key;
        TShiftState Shift;
        const char* Char;
    } const Keys[] = {{'A', {}, "a"}, {'A', {ssShift}, "A"}, {'7', {}, "7"}, {VK_SPACE, {}, " "},
                      {'C', {ssCtrl}, "\x03"}, {'X', {ssAlt}, ""}, {VK_F2, {}, ""}, {VK_BACK, {}, "\b"}};
    for (const auto& K : Keys) {
        // Cleared per key so each check sees only that key's characters.
        Typed.clear();
        Headless::PressKey(Edit, K.Key, K.Shift);
        EXPECT_EQ(Typed, K.Char) << "key " << K.Key;
    }
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(HeadlessInput, HiddenOrSizelessControlsCannotBeClicked)
{
    auto* Swatch = new THdlSwatch(Form.get());
    Swatch->SetParent(Form.get());
    // Without bounds the control has no size, so the click is refused; after SetBounds, hiding it
    // is refused too.
    EXPECT_THROW(Headless::Click(Swatch), EInvalidOperation);
    Swatch->SetBounds(0, 0, 20, 10);
    Swatch->SetVisible(false);
    EXPECT_THROW(Headless::Click(Swatch), EInvalidOperation);
    Swatch->SetVisible(true);
    Integer Clicks = 0;
    Swatch->OnClick = [&](TObject*) { ++Clicks; };
    Headless::Click(Swatch);
    Integer DoubleClicks = 0;
    Swatch->OnDblClick = [&](TObject*) { ++DoubleClicks; };
    // A double click delivers a click first, so Clicks reaches 2 from one Click and one DblClick.
    Headless::DblClick(Swatch);
    EXPECT_EQ(Clicks, 2) << "the first click of a double click is a click";
    EXPECT_EQ(DoubleClicks, 1);
}

TEST_F(HeadlessInput, PaintRecordsWhatTheControlDrawsWithItsFont)
{
    auto* Swatch = new THdlSwatch(Form.get());
    Swatch->SetParent(Form.get());
    Swatch->SetBounds(0, 0, 40, 20);
    Swatch->SetCaption("Hi");
    Swatch->Font()->SetName("Courier New");
    std::vector<TCanvasOp> Ops = Headless::Paint(Swatch);
    ASSERT_EQ(Ops.size(), 3u);
    // Painting begins by clipping to the control's client rectangle, 40 by 20.
    EXPECT_EQ(Ops[0].Kind, TCanvasOpKind::SetClipRect);
    EXPECT_EQ(Ops[0].Rect, Rect(0, 0, 40, 20));
    EXPECT_EQ(Ops[1].Kind, TCanvasOpKind::TextOut);
    EXPECT_EQ(Ops[1].Text, "Hi");
    EXPECT_EQ(Ops[1].From, Point(2, 3));
    EXPECT_EQ(Ops[1].FontName, "Courier New");
    EXPECT_EQ(Ops[2].Kind, TCanvasOpKind::FrameRect);
    EXPECT_EQ(Ops[2].Rect, Rect(0, 0, 40, 20));
    EXPECT_EQ(Ops[2].BrushColor, clRed);
    EXPECT_EQ(Swatch->Canvas()->Device(), nullptr) << "the device is lent for one paint";
}

// --- Desktop services ---

TEST(HeadlessServices, ClipboardShellAndMetricsAreRecordedOrFixed)
{
    // Not a fixture test, so it initialises and resets the state itself.
    InitApplication();
    Headless::Reset();
    TBackend& B = Backend();
    EXPECT_EQ(B.Name(), "headless");
    EXPECT_FALSE(B.ClipboardHasText());
    B.SetClipboardText("copied");
    EXPECT_EQ(B.ClipboardText(), "copied");
    EXPECT_TRUE(B.ShellOpen("https://example.org/"));
    EXPECT_EQ(Headless::ShellOpens(), (std::vector<String>{"https://example.org/"}));
    TFont Font;
    // Text is measured by FixedTextExtent rather than by a real font.
    EXPECT_EQ(B.TextExtent("abc", Font), FixedTextExtent("abc", Font));
    FormPtr Form(new TForm(nullptr, CreateNew));
    EXPECT_FALSE(B.SaveScreenshot(*Form, "/tmp/none.png"));
    // Reset also clears the clipboard.
    Headless::Reset();
    EXPECT_FALSE(B.ClipboardHasText());
}

// --- Choosing the backend ---

class TFakeBackend : public THeadlessBackend {
public:
    // Differs from the headless backend only by its name, so the choice tests can tell which one
    // was created.
    String Name() const override { return "fake"; }
};

class HeadlessChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* Saved = std::getenv("VCL_BACKEND");
        // The variable and arguments are saved so TearDown can restore them after the cases change
        // both.
        FSavedVariable = Saved ? std::optional<String>(Saved) : std::nullopt;
        for (Integer I = 0; I <= ParamCount(); ++I)
            FSavedArgs.push_back(ParamStr(I));
        // Registers "fake" so the cases can choose a backend besides headless.
        RegisterBackend("fake", [] { return std::make_unique<TFakeBackend>(); });
    }
    void TearDown() override
    {
        if (FSavedVariable)
            setenv("VCL_BACKEND", FSavedVariable->c_str(), 1);
        else
            unsetenv("VCL_BACKEND");
        SetCommandLine(FSavedArgs);
    }
    std::optional<String> FSavedVariable;
    std::vector<String> FSavedArgs;
};

TEST_F(HeadlessChoice, TheSwitchOrTheVariableNamesTheBackend)
{
    struct {
        const char* Name;
        std::vector<String> Args;
        const char* Variable;
        const char* Expected; // nullptr: refused
    } const Cases[] = {
        {"nothing named", {"prog"}, nullptr, "headless"},
        {"the variable", {"prog"}, "fake", "fake"},
        {"the switch wins", {"prog", "--backend=fake"}, "headless", "fake"},
        {"letter case does not matter", {"prog", "--backend=FAKE"}, nullptr, "fake"},
        {"an unknown backend is refused", {"prog"}, "qt-not-linked", nullptr},
        {"an unknown switch is refused", {"prog", "--backend=gtk"}, "fake", nullptr},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetCommandLine(Case.Args);
        // Set or cleared in every case so a previous case's variable does not leak into the next.
        if (Case.Variable)
            setenv("VCL_BACKEND", Case.Variable, 1);
        else
            unsetenv("VCL_BACKEND");
        if (!Case.Expected) {
            try {
                CreateDefaultBackend();
                ADD_FAILURE() << "no error";
            } catch (const EInvalidOperation& E) {
                // The refusal names the backends that can be chosen, here fake and headless.
                EXPECT_NE(E.Message().find("fake or headless"), String::npos) << E.Message();
            }
            continue;
        }
        // A switch outranks the variable, names ignore letter case, and with neither set the
        // backend is headless.
        EXPECT_EQ(CreateDefaultBackend()->Name(), Case.Expected);
    }
}

} // namespace
