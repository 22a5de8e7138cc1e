/*
 * Tests for forms and the application object, run against a headless backend that records message
 * boxes, help calls and modal showings in place of real windows. A few small control classes and a
 * streamed form class, with a text definition registered at static initialization, feed the
 * form-definition tests. The fixture resets the application, the backend and the shared Log before
 * each test. The checks cover the window frame, showing and hiding, modal loops and their scripted
 * answers, closing and releasing, unhandled exceptions, message boxes, help, reading and writing
 * definitions, size constraints, data modules and backend peers.
 */
#include "vcl/FormResources.h"
#include "vcl/Forms.h"
#include "vcl/Dialogs.h"
#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Headless.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Shared by the event handlers below to record what happened in order; FormsFixture clears it
// before each test, and tests that share it compare the whole vector.
std::vector<String> Log;

// Controls a form definition can hold.
class TFrmEdit : public TWinControl {
    VCL_CLASS(TFrmEdit, TWinControl)
public:
    // Tab stops start on, matching the Default(true) published below, so a definition need not
    // store TabStop = True for these edits.
    explicit TFrmEdit(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }
};

class TFrmPanel : public TWinControl {
    VCL_CLASS(TFrmPanel, TWinControl)
public:
    using TWinControl::TWinControl;
};

void TFrmEdit::DeclareProperties(TClassInfo& c)
{
    c.Publish("Align");
    c.Publish("Text");
    c.Publish("Font");
    c.Publish("ParentFont");
    c.Publish("TabOrder");
    // With this default the writer leaves TabStop out while it is true.
    c.Publish("TabStop").Default(true);
}

void TFrmPanel::DeclareProperties(TClassInfo& c)
{
    c.Publish("Align");
    c.Publish("Caption");
    c.Publish("Font");
    c.Publish("TabOrder");
}

// A form with a definition of its own, read at construction.
class TFrmStreamed : public TForm {
    VCL_CLASS(TFrmStreamed, TForm)
public:
    // CreateNew keeps the base constructor from reading a definition, and ReadFormResource then
    // reads the one registered under this class's name, so the fields below and OnCreate are
    // filled before the constructor returns.
    explicit TFrmStreamed(TComponent* AOwner) : TForm(AOwner, CreateNew) { ReadFormResource(); }
    TFrmPanel* Header = nullptr;
    TFrmEdit* First = nullptr;
    TFrmEdit* Second = nullptr;
    TFrmEdit* Third = nullptr;
    String SeenAtCreate;
    // Reads Header's caption when OnCreate fires; the streaming test uses this to show the
    // children were already read at that point.
    void FormCreate(TObject*) { SeenAtCreate = Header ? Header->Caption() : "no header"; }
};

void TFrmStreamed::DeclareProperties(TClassInfo& c)
{
    // Binds each child named in the definition to its pointer member; Third2 has no field and is
    // found with FindComponent.
    c.Field("Header", &TFrmStreamed::Header);
    c.Field("First", &TFrmStreamed::First);
    c.Field("Second", &TFrmStreamed::Second);
    c.Field("Third", &TFrmStreamed::Third);
    // Lets the text "OnCreate = FormCreate" resolve to this member function by name.
    c.Method("FormCreate", &TFrmStreamed::FormCreate);
}

// A form class without a definition.
class TFrmMissing : public TForm {
    VCL_CLASS(TFrmMissing, TForm)
public:
    // No definition is registered under this class, so ReadFormResource raises EResNotFound from
    // the constructor, as AFormWithoutADefinitionRaises expects.
    explicit TFrmMissing(TComponent* AOwner) : TForm(AOwner, CreateNew) { ReadFormResource(); }
};
void TFrmMissing::DeclareProperties(TClassInfo&) {}

VCL_IMPLEMENT_CLASS(TFrmEdit);
VCL_IMPLEMENT_CLASS(TFrmPanel);
VCL_IMPLEMENT_CLASS(TFrmStreamed);
VCL_IMPLEMENT_CLASS(TFrmMissing);

// Registered at static initialization so the definition exists before any test constructs
// TFrmStreamed. Third sits inside Header while Third2 sits on the form, and the TabOrder values
// are chosen so that the tab order differs from the order in which the controls are read.
const bool StreamedRegistered = RegisterFormResource("TFrmStreamed", R"(object FrmStreamed: TFrmStreamed
  Left = 10
  Top = 20
  BorderStyle = bsDialog
  Caption = 'Streamed'
  ClientHeight = 200
  ClientWidth = 300
  Font.Name = 'Arial'
  ActiveControl = Second
  OnCreate = FormCreate
  object Header: TFrmPanel
    Height = 40
    Align = alTop
    Caption = 'Header'
    TabOrder = 3
    object Third: TFrmEdit
      Left = 8
      Top = 8
      Width = 100
      Height = 21
      TabOrder = 0
    end
  end
  object First: TFrmEdit
    Left = 8
    Top = 50
    Width = 100
    Height = 21
    TabOrder = 2
  end
  object Second: TFrmEdit
    Left = 8
    Top = 80
    Width = 100
    Height = 21
    TabOrder = 1
  end
  object Third2: TFrmEdit
    Width = 100
    Height = 21
    Align = alBottom
    TabOrder = 0
  end
end
)");

using FormPtr = std::unique_ptr<TForm, TFreeDeleter>;

// Builds a bare form without a definition; the unique_ptr releases it through TFreeDeleter so that
// Free runs the form's destruction path.
FormPtr NewForm(const String& Name, const String& Caption = "")
{
    FormPtr Form(new TForm(nullptr, CreateNew));
    Form->SetName(Name);
    Form->SetCaption(Caption);
    return Form;
}

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a fresh application and the backend's reset state; the checks that
        // Boxes() and HelpCalls() hold exactly one or two entries depend on this.
        InitApplication();
        Headless::Reset();
        Log.clear();
    }
    void TearDown() override { Headless::Reset(); }
};

// --- The fixed frame ---

TEST(FormsClientArea, TheFrameDependsOnTheBorderStyle)
{
    InitApplication();
    // The expected client sizes are derived from the frame constants rather than fixed numbers:
    // every style except bsNone loses two frame widths across and two frame widths plus the
    // caption height down.
    const Integer Frame = TCustomForm::FrameWidth, Caption = TCustomForm::CaptionHeight;
    struct {
        TFormBorderStyle Style;
        Integer ClientWidth, ClientHeight;
    } const Cases[] = {
        {bsSizeable, 300 - 2 * Frame, 200 - 2 * Frame - Caption},
        {bsSingle, 300 - 2 * Frame, 200 - 2 * Frame - Caption},
        {bsDialog, 300 - 2 * Frame, 200 - 2 * Frame - Caption},
        {bsToolWindow, 300 - 2 * Frame, 200 - 2 * Frame - Caption},
        {bsNone, 300, 200},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(GetEnumName(TypeInfo<TFormBorderStyle>(), Case.Style));
        FormPtr Form = NewForm("");
        Form->SetBorderStyle(Case.Style);
        Form->SetBounds(0, 0, 300, 200);
        EXPECT_EQ(Form->ClientWidth(), Case.ClientWidth);
        EXPECT_EQ(Form->ClientHeight(), Case.ClientHeight);
        Form->SetClientWidth(400);
        Form->SetClientHeight(100);
        // Setting the client size keeps the frame overhead, so the outer width is 400 plus the 300
        // minus ClientWidth measured above; for bsNone this is just 400 and 100.
        EXPECT_EQ(Form->Width(), 400 + (300 - Case.ClientWidth));
        EXPECT_EQ(Form->Height(), 100 + (200 - Case.ClientHeight));
    }
}

TEST(FormsClientArea, AlignedChildrenFillTheClientArea)
{
    InitApplication();
    FormPtr Form = NewForm("Form");
    Form->SetBounds(0, 0, 300, 200);
    auto* Panel = new TFrmPanel(Form.get());
    Panel->SetParent(Form.get());
    Panel->SetAlign(alClient);
    EXPECT_EQ(Panel->BoundsRect(), Rect(0, 0, Form->ClientWidth(), Form->ClientHeight()));
    Integer Resizes = 0;
    // Counting starts after the panel is aligned, so only the border-style change and the move are
    // counted.
    Form->OnResize = [&](TObject*) { ++Resizes; };
    // Dropping the frame keeps the outer 300 by 200 but enlarges the client area, which realigns
    // the alClient panel and fires OnResize once.
    Form->SetBorderStyle(bsNone);
    EXPECT_EQ(Panel->BoundsRect(), Rect(0, 0, 300, 200));
    Form->SetLeft(50);
    // The one resize counted is the border change; moving the form keeps its size and fires
    // nothing.
    EXPECT_EQ(Resizes, 1) << "moving is no resize";
}

// --- Showing ---

using FormsShow = FormsFixture;

TEST_F(FormsShow, ShowActivatesAndFocusesTheFirstControl)
{
    FormPtr Form = NewForm("Form", "Main");
    auto* Edit = new TFrmEdit(Form.get());
    Edit->SetParent(Form.get());
    // Captures Form by reference to show that Showing() is already true when OnShow runs.
    Form->OnShow = [&](TObject*) { Log.push_back(Form->Showing() ? "show (showing)" : "show"); };
    Form->OnActivate = [](TObject*) { Log.push_back("activate"); };
    Form->OnHide = [](TObject*) { Log.push_back("hide"); };
    Form->OnDeactivate = [](TObject*) { Log.push_back("deactivate"); };
    Edit->OnEnter = [](TObject*) { Log.push_back("enter"); };

    EXPECT_FALSE(Form->Visible());
    Form->Show();
    EXPECT_TRUE(Form->Showing());
    EXPECT_TRUE(Form->Active());
    EXPECT_EQ(Screen->ActiveForm(), Form.get());
    EXPECT_EQ(Screen->ActiveControl(), Edit);
    Form->Hide();
    EXPECT_FALSE(Form->Showing());
    // Order on showing: OnShow, then activation, then the first tab-stop control is entered;
    // hiding fires OnHide before OnDeactivate.
    EXPECT_EQ(Log, (std::vector<String>{"show (showing)", "activate", "enter", "hide", "deactivate"}));
}

TEST_F(FormsShow, ScreenCentredFormsAreCentredWhenShown)
{
    FormPtr Form = NewForm("Form");
    Form->SetBounds(0, 0, 400, 300);
    Form->SetPosition(poScreenCenter);
    Form->Show();
    // The backend's screen is 1024 by 768, so a 400 by 300 form is placed at (312, 234) when
    // shown, even though it was first placed at 0, 0.
    EXPECT_EQ(Form->BoundsRect(), Bounds((1024 - 400) / 2, (768 - 300) / 2, 400, 300));
}

TEST_F(FormsShow, FormsRegisterWithTheScreenAndGoWithTheirOwner)
{
    Integer Before = Screen->FormCount();
    auto* Owner = new TComponent(nullptr);
    auto* Form = new TForm(Owner, CreateNew);
    EXPECT_EQ(Screen->FormCount(), Before + 1);
    EXPECT_EQ(Screen->Forms(Before), Form);
    // Freeing the owner frees the form it owns, and the form leaves Screen's list.
    Owner->Free();
    EXPECT_EQ(Screen->FormCount(), Before);
    // The slot the form had is gone, so indexing it raises EListError instead of returning a stale
    // pointer.
    EXPECT_THROW(Screen->Forms(Before), EListError);
}

TEST_F(FormsShow, OnDestroyRunsWhileTheComponentsAreAlive)
{
    auto* Form = new TForm(nullptr, CreateNew);
    auto* Panel = new TFrmPanel(Form);
    Panel->SetName("Panel");
    Panel->SetCaption("still here");
    // Looks the panel up by name at destruction time; "gone" would mean the owned components were
    // freed before OnDestroy ran.
    Form->OnDestroy = [Form](TObject*) {
        auto* P = dynamic_cast<TFrmPanel*>(Form->FindComponent("Panel"));
        Log.push_back(P ? P->Caption() : "gone");
    };
    Form->Free();
    EXPECT_EQ(Log, (std::vector<String>{"still here"}));
}

// Tells when it is destroyed.
class TWatchedComponent : public TComponent {
public:
    // Holds a reference to the caller's flag, so the flag must outlive the component.
    TWatchedComponent(TComponent* AOwner, bool& Gone) : TComponent(AOwner), FGone(Gone) {}
    ~TWatchedComponent() override { FGone = true; }

private:
    bool& FGone;
};

// A message box nobody answers in OnDestroy fails the test, and the form or data module goes
// all the same; any other exception there is shown and swallowed.
TEST_F(FormsShow, AnUnansweredBoxInOnDestroyReachesTheTestAndTheObjectGoes)
{
    const Integer Forms = Screen->FormCount();
    const Integer Modules = Screen->DataModuleCount();
    auto* Form = new TForm(nullptr, CreateNew);
    bool PanelGone = false;
    new TWatchedComponent(Form, PanelGone);
    Form->OnDestroy = [](TObject*) { MessageDlg("Save changes?", mtConfirmation, {mbYes, mbNo}, 0); };
    // No answer is queued, so MessageDlg raises EUnexpectedModal; Free lets it reach the caller
    // but still completes the destruction.
    EXPECT_THROW(Form->Free(), EUnexpectedModal);
    // The owned component was destroyed even though OnDestroy raised.
    EXPECT_TRUE(PanelGone);
    EXPECT_EQ(Screen->FormCount(), Forms);

    auto* Module = new TDataModule(nullptr, CreateNew);
    Module->OnDestroy = [](TObject*) { MessageDlg("Save changes?", mtConfirmation, {mbYes, mbNo}, 0); };
    EXPECT_THROW(Module->Free(), EUnexpectedModal);
    EXPECT_EQ(Screen->DataModuleCount(), Modules);

    auto* Quiet = new TForm(nullptr, CreateNew);
    // An exception other than an unanswered box, here EAbort, does not escape Free.
    Quiet->OnDestroy = [](TObject*) { throw EAbort("handler failed"); };
    EXPECT_NO_THROW(Quiet->Free());
    EXPECT_EQ(Screen->FormCount(), Forms);
}

// --- Modal showing ---

using FormsModal = FormsFixture;

TEST_F(FormsModal, AHandlerAnswersAndTheOtherFormsComeBack)
{
    FormPtr Main = NewForm("Main");
    Main->Show();
    FormPtr Dialog = NewForm("Options", "Options");
    Headless::OnModal("Options", [&](TCustomForm& F) {
        // The handler runs while the modal loop is active, so it sees the main form disabled and
        // the dialog flagged as modal.
        Log.push_back(Main->Enabled() ? "main enabled" : "main disabled");
        Log.push_back(F.IsModal() ? "modal" : "not modal");
        F.SetModalResult(mrOk);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(Log, (std::vector<String>{"main disabled", "modal"}));
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->IsModal());
    EXPECT_TRUE(Main->Enabled());
    EXPECT_EQ(Screen->ActiveForm(), Main.get());
    // The second check: ShowModal refuses a form that is already visible and raises
    // EInvalidOperation.
    EXPECT_THROW(Main->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(FormsModal, CloseQueryMayRefuseAndTheLoopGoesOn)
{
    FormPtr Dialog = NewForm("Dialog", "Ask");
    Integer Queries = 0;
    // The first query sees Queries become 1, and 1 > 1 refuses; the second sees 2 and allows.
    // Setting mrCancel from the handler therefore does not end the loop, and the posted mrOk does.
    Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Queries > 1; };
    Headless::OnModal("Dialog", [&](TCustomForm& F) {
        F.SetModalResult(mrCancel);
        // Posted to the application's queue, so it runs as the modal loop keeps processing
        // messages after the refused close.
        Application->Post([&F] { F.SetModalResult(mrOk); });
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(Queries, 2);
}

TEST_F(FormsModal, OnCloseMayKeepTheFormOpen)
{
    FormPtr Dialog = NewForm("Dialog");
    Integer Closes = 0;
    Dialog->OnClose = [&](TObject*, TCloseAction& Action) {
        // The first Close is cancelled by caNone and the form stays modal; the second, posted call
        // leaves the action unchanged and closes it.
        if (++Closes == 1)
            Action = caNone;
    };
    Headless::OnModal("Dialog", [&](TCustomForm& F) {
        F.Close();
        Application->Post([&F] { F.Close(); });
    });
    // Closing a modal form without setting a modal result gives mrCancel.
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_EQ(Closes, 2);
}

TEST_F(FormsModal, AModalWindowNobodyAnswersRaisesInsteadOfHanging)
{
    FormPtr Main = NewForm("Main");
    Main->Show();
    FormPtr Dialog = NewForm("frmAsk", "Really?");
    try {
        Dialog->ShowModal();
        FAIL() << "ShowModal returned";
    } catch (const EUnexpectedModal& E) {
        // The message names the class, the form's name and its caption in quotes.
        EXPECT_EQ(E.Message(), "a modal window nobody answers: TForm frmAsk 'Really?'");
    }
    // Even when ShowModal raises, the dialog is hidden, leaves modal state and gives the main form
    // its enabled state back.
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->IsModal());
    EXPECT_TRUE(Main->Enabled());
}

TEST_F(FormsModal, AScriptThatDoesNotCloseTheFormRaisesToo)
{
    FormPtr Dialog = NewForm("Dialog");
    Integer Runs = 0;
    // The handler runs once and leaves the form open, so ShowModal raises instead of waiting.
    Headless::OnModal("Dialog", [&](TCustomForm&) { ++Runs; }, true);
    EXPECT_THROW(Dialog->ShowModal(), EUnexpectedModal);
    EXPECT_EQ(Runs, 1);
    // A persistent handler answers every showing of a form used again.
    Headless::ClearModalHandlers();
    // The form is shown three times and each showing gets mrYes from the same persistent handler.
    Headless::OnModal("Dialog", [](TCustomForm& F) { F.SetModalResult(mrYes); }, true);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Dialog->ShowModal(), mrYes);
}

TEST_F(FormsModal, NestedModalFormsAreAnsweredInnermostFirst)
{
    FormPtr Outer = NewForm("Outer");
    FormPtr Inner = NewForm("Inner");
    Headless::OnModal("Outer", [&](TCustomForm& F) {
        // ShowModal of the inner form is called from inside the outer form's handler, so the inner
        // loop runs and finishes first; mrNo is logged as its integer value, 7 in the expected
        // log.
        Log.push_back("inner said " + IntToStr(Inner->ShowModal()));
        Log.push_back(Outer->Enabled() ? "outer enabled" : "outer disabled");
        F.SetModalResult(mrOk);
    });
    Headless::OnModal("Inner", [&](TCustomForm& F) {
        Log.push_back(Outer->Enabled() ? "outer enabled" : "outer disabled");
        F.SetModalResult(mrNo);
    });
    EXPECT_EQ(Outer->ShowModal(), mrOk);
    // The outer form is disabled while the inner one is modal and enabled again once the inner
    // loop ends, before the outer handler sets its result.
    EXPECT_EQ(Log, (std::vector<String>{"outer disabled", "inner said 7", "outer enabled"}));
}

TEST_F(FormsModal, AnExceptionInTheLoopGivesTheOtherFormsBack)
{
    FormPtr Main = NewForm("Main");
    Main->Show();
    FormPtr Dialog = NewForm("Dialog");
    // An exception thrown from the handler leaves ShowModal, and the checks after it show the
    // loop's cleanup still ran.
    Headless::OnModal("Dialog", [](TCustomForm&) { throw EUnexpectedModal("stop"); });
    EXPECT_THROW(Dialog->ShowModal(), EUnexpectedModal);
    EXPECT_TRUE(Main->Enabled());
    EXPECT_FALSE(Dialog->Showing());
}

// --- Closing and releasing ---

using FormsClose = FormsFixture;

TEST_F(FormsClose, ReleaseFreesTheFormFromTheEventLoop)
{
    auto* Form = new TForm(nullptr, CreateNew);
    Form->OnDestroy = [](TObject*) { Log.push_back("destroyed"); };
    // Release only queues the free; nothing is destroyed until the event loop processes it.
    Form->Release();
    EXPECT_TRUE(Log.empty());
    Application->ProcessMessages();
    EXPECT_EQ(Log, (std::vector<String>{"destroyed"}));

    // A form freed before the loop comes round is not freed twice.
    auto* Early = new TForm(nullptr, CreateNew);
    // Release queues a free and Free destroys the form at once; the later ProcessMessages must
    // find the queued entry cancelled, so the form is not freed a second time.
    Early->Release();
    Early->Free();
    Application->ProcessMessages();
}

TEST_F(FormsClose, CloseHidesOrFreesAsOnCloseSays)
{
    FormPtr Form = NewForm("Form");
    Form->Show();
    Form->Close();
    EXPECT_FALSE(Form->Visible());

    auto* Freed = new TForm(nullptr, CreateNew);
    Freed->OnDestroy = [](TObject*) { Log.push_back("destroyed"); };
    Freed->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
    Freed->Show();
    // With caFree the form is freed through the event loop, so OnDestroy only logs after
    // ProcessMessages.
    Freed->Close();
    Application->ProcessMessages();
    EXPECT_EQ(Log, (std::vector<String>{"destroyed"}));

    FormPtr Kept = NewForm("Kept");
    Kept->Show();
    Kept->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
    // A close request while OnCloseQuery refuses leaves the form visible.
    Kept->HandleCloseRequest();
    EXPECT_TRUE(Kept->Visible());
}

// The main form closing ends the application; a private Application keeps the shared one usable.
TEST_F(FormsClose, ClosingTheMainFormTerminatesTheApplication)
{
    TApplication* Shared = Application;
    // Test code swaps a fresh application into the global Application, and the shared one is put
    // back at the end.
    Application = new TApplication(nullptr);
    auto* Main = Application->CreateForm<TForm>();
    auto* Second = Application->CreateForm<TForm>();
    EXPECT_EQ(Application->MainForm(), Main);
    // Both closes are posted before Run; closing Second only hides it, and closing Main terminates
    // the application, which makes Run return.
    Application->Post([Second] { Second->Close(); });
    Application->Post([Main] { Main->Close(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Second->Visible());
    // Freeing the application clears the global pointer, as the next check shows, so Shared must
    // be stored back.
    Application->Free();
    EXPECT_EQ(Application, nullptr);
    Application = Shared;
}

// A hidden main form keeps the loop running: a server hides its window and goes on serving.
TEST_F(FormsClose, HidingTheMainFormKeepsTheLoopRunning)
{
    TApplication* Shared = Application;
    Application = new TApplication(nullptr);
    auto* Main = Application->CreateForm<TForm>();
    bool RanAfterHide = false;
    // Hiding is posted ahead of the next task, so the second task running shows that the loop went
    // on after the main form was hidden, until Terminate.
    Application->Post([Main] { Main->Hide(); });
    Application->Post([&RanAfterHide] {
        RanAfterHide = true;
        Application->Terminate();
    });
    Application->Run();
    EXPECT_TRUE(RanAfterHide);
    EXPECT_FALSE(Main->Visible());
    Application->Free();
    Application = Shared;
}

// --- The application ---

using FormsApplication = FormsFixture;

TEST_F(FormsApplication, AnEscapingExceptionIsShownAndTheProgramGoesOn)
{
    Application->SetTitle("Demo");
    // Answers the error box the application shows, so that showing it does not raise
    // EUnexpectedModal.
    Headless::QueueAnswer(mrOk);
    // The exception escapes a posted task; the application shows it and keeps processing, so the
    // second task still logs.
    Application->Post([] { throw EConvertError("'x' is not a valid integer value"); });
    Application->Post([] { Log.push_back("next event"); });
    Application->ProcessMessages();
    Application->ProcessMessages();
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    const Headless::TBoxRecord& Box = Headless::Boxes()[0];
    EXPECT_EQ(Box.Caption, "Demo");
    // The box takes the application's title as its caption and adds a period to the exception's
    // message.
    EXPECT_EQ(Box.Text, "'x' is not a valid integer value.");
    EXPECT_EQ(Box.Type, mtError);
    EXPECT_EQ(Box.Buttons, (std::vector<String>{"OK"}));
    EXPECT_EQ(Box.Answer, mrOk);
    EXPECT_EQ(Log, (std::vector<String>{"next event"}));
}

TEST_F(FormsApplication, OnExceptionReplacesTheErrorBoxAndAbortIsSilent)
{
    String Seen;
    Application->OnException = [&](TObject*, const Exception& E) { Seen = E.Message(); };
    Application->HandleException(Exception("custom"));
    Application->OnException = nullptr;
    Application->HandleException(EAbort("quiet"));
    EXPECT_EQ(Seen, "custom");
    EXPECT_TRUE(Headless::Boxes().empty());
}

TEST_F(FormsApplication, MessageBoxFlagsGiveButtonsTypeAndDefault)
{
    Headless::QueueAnswer(mrNo);
    // YESNOCANCEL gives three buttons, ICONQUESTION gives mtConfirmation, and DEFBUTTON2 selects
    // the second button, index 1; the queued mrNo comes back as IDNO.
    EXPECT_EQ(Application->MessageBox("Save?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(Headless::Boxes().size(), 1u);
    const Headless::TBoxRecord& Box = Headless::Boxes()[0];
    EXPECT_EQ(Box.Buttons, (std::vector<String>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(Box.Type, mtConfirmation);
    // Indexes are zero-based: "&No" is the default at 1 and "Cancel" answers Escape at 2.
    EXPECT_EQ(Box.DefaultButton, 1);
    EXPECT_EQ(Box.CancelButton, 2);
}

TEST_F(FormsApplication, HelpGoesToTheBackendWhenThereIsAHelpFile)
{
    Application->SetHelpFile("");
    // With no help file, HelpContext returns false and records no call, so the two calls checked
    // below are the ones made after a file is set.
    EXPECT_FALSE(Application->HelpContext(10));
    Application->SetHelpFile("demo.hlp");
    EXPECT_TRUE(Application->HelpContext(10));
    EXPECT_TRUE(Application->HelpCommand(HELP_FINDER, 0));
    ASSERT_EQ(Headless::HelpCalls().size(), 2u);
    EXPECT_EQ(Headless::HelpCalls()[0].HelpFile, "demo.hlp");
    EXPECT_EQ(Headless::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(Headless::HelpCalls()[0].Data, 10u);
    EXPECT_EQ(Headless::HelpCalls()[1].Command, HELP_FINDER);
    // Clears the help file again so that later tests do not inherit it.
    Application->SetHelpFile("");
}

TEST_F(FormsApplication, TheScreenAsksTheBackend)
{
    EXPECT_EQ(Screen->Width(), 1024);
    EXPECT_EQ(Screen->Height(), 768);
    const std::vector<String>& Fonts = Screen->Fonts();
    // The font list is sorted case-insensitively through AnsiCompareText.
    EXPECT_TRUE(std::is_sorted(Fonts.begin(), Fonts.end(),
                               [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; }));
    for (const char* Expected : {"Arial", "Courier New", "MS Sans Serif", "Times New Roman"})
        EXPECT_NE(std::find(Fonts.begin(), Fonts.end(), Expected), Fonts.end()) << Expected;
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Headless::ScreenCursor(), crHourGlass);
    // Sets the cursor back so that later tests start with crDefault.
    Screen->SetCursor(crDefault);
}

// --- Form definitions ---

using FormsStreaming = FormsFixture;

TEST_F(FormsStreaming, AFormReadsItsDefinitionWhenConstructed)
{
    // The constructor alone reads the whole definition; nothing else needs to be called.
    std::unique_ptr<TFrmStreamed, TFreeDeleter> Form(new TFrmStreamed(nullptr));
    EXPECT_EQ(Form->Caption(), "Streamed");
    EXPECT_EQ(Form->BorderStyle(), bsDialog);
    EXPECT_EQ(Form->ClientWidth(), 300);
    EXPECT_EQ(Form->ClientHeight(), 200);
    ASSERT_NE(Form->Header, nullptr);
    ASSERT_NE(Form->Third, nullptr);
    EXPECT_EQ(Form->Header->Parent(), Form.get());
    EXPECT_EQ(Form->Third->Parent(), Form->Header);
    // OnCreate found Header's caption already read, so it runs after the children and their
    // properties are loaded.
    EXPECT_EQ(Form->SeenAtCreate, "Header") << "OnCreate runs after the children are read";
    EXPECT_FALSE(Form->Visible());

    // Aligned after loading, in the client area.
    EXPECT_EQ(Form->Header->BoundsRect(), Rect(0, 0, 300, 40));
    auto* Bottom = dynamic_cast<TFrmEdit*>(Form->FindComponent("Third2"));
    ASSERT_NE(Bottom, nullptr);
    // Third2 is aligned alBottom with Height 21, so in the 300 by 200 client area it spans from
    // 200 - 21 = 179 to 200, below Header's 0 to 40.
    EXPECT_EQ(Bottom->BoundsRect(), Rect(0, 179, 300, 200));

    // The tab order asked for, though the controls come in another order.
    EXPECT_EQ(Form->TabList(), (std::vector<TWinControl*>{Bottom, Form->Second, Form->First, Form->Header}));
    // ActiveControl = Second names a component declared later in the definition and still
    // resolves. Above, the tab list orders the form's direct children by TabOrder: Third2 0,
    // Second 1, First 2, Header 3, and leaves out Third, which sits inside Header.
    EXPECT_EQ(Form->ActiveControl(), Form->Second);

    // Children follow the form's font from the definition.
    EXPECT_EQ(Form->First->Font()->Name(), "Arial");
    // Third gets the font through Header, two levels of parents below the form.
    EXPECT_EQ(Form->Third->Font()->Name(), "Arial");
}

TEST_F(FormsStreaming, AFormWithoutADefinitionRaises)
{
    auto Create = [] { delete new TFrmMissing(nullptr); };
    EXPECT_THROW(Create(), EResNotFound);
}

// As the designer does, a scrolling form (AutoScroll True, the default) stores its outer size,
// any other its client size; a definition keeps the AutoScroll line it had or had not.
TEST_F(FormsStreaming, AFormStoresItsOuterSizeWhenItScrollsAndItsClientSizeOtherwise)
{
    FormPtr Built = NewForm("Form");
    // A form built in code scrolls by default, so Width and Height are stored and the client size
    // is not.
    EXPECT_TRUE(Built->AutoScroll());
    for (const char* Stored : {"Width", "Height"})
        EXPECT_TRUE(GetPropInfo(TForm::StaticClass(), Stored)->IsStored(Built.get())) << Stored;
    for (const char* Left : {"ClientWidth", "ClientHeight"})
        EXPECT_FALSE(GetPropInfo(TForm::StaticClass(), Left)->IsStored(Built.get())) << Left;
    // Turning AutoScroll off swaps which pair of size properties is stored.
    Built->SetAutoScroll(false);
    for (const char* Stored : {"ClientWidth", "ClientHeight"})
        EXPECT_TRUE(GetPropInfo(TForm::StaticClass(), Stored)->IsStored(Built.get())) << Stored;
    EXPECT_FALSE(GetPropInfo(TForm::StaticClass(), "Width")->IsStored(Built.get()));

    struct TSizeCase {
        const char* Lines;
        bool AutoScroll;
    };
    // The client size 312 by 213 plus the frame gives the same outer 320 by 240 as the Width and
    // Height cases. The third case has no AutoScroll line and still reads as false, because its
    // size is given as ClientWidth and ClientHeight.
    const TSizeCase Cases[] = {
        {"  Width = 320\n  Height = 240\n", true},
        {"  AutoScroll = False\n  ClientHeight = 213\n  ClientWidth = 312\n", false},
        {"  ClientHeight = 213\n  ClientWidth = 312\n", false},
        {"  Width = 320\n  Height = 240\n  AutoScroll = True\n", true},
    };
    for (const TSizeCase& Case : Cases) {
        SCOPED_TRACE(Case.Lines);
        const String Text = String("object SizedForm: TForm\n  Left = 0\n  Top = 0\n") + Case.Lines +
                            "  Color = clBtnFace\n  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n"
                            "  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n  Font.Style = []\nend\n";
        // Reads the text into a tree, then builds a new root form from it with no owner; the
        // unique_ptr takes ownership.
        FormPtr Read(static_cast<TForm*>(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr)));
        EXPECT_EQ(Read->AutoScroll(), Case.AutoScroll);
        EXPECT_EQ(Read->Width(), 320);
        EXPECT_EQ(Read->Height(), 240);
        TWriter Writer;
        Writer.WriteRootComponent(Read.get());
        // Writing back must reproduce the input exactly, which shows that the AutoScroll line is
        // written only when the definition had one.
        EXPECT_EQ(WriteTextForm(Writer.Tree(), {"\n"}), Text);
    }
}

// The form's own popup menu, between ParentFont and Position in the published order.
TEST_F(FormsStreaming, AFormReadsAndWritesItsPopupMenu)
{
    const String Text = R"(object PopupForm: TForm
  Left = 0
  Top = 0
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  PopupMenu = PopupMenu1
  Position = poScreenCenter
  object PopupMenu1: TPopupMenu
  end
end
)";
    // Registers the menu classes so that the reader can construct TPopupMenu1's class by name.
    RegisterMenus();
    FormPtr Read(static_cast<TForm*>(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr)));
    ASSERT_NE(Read->PopupMenu(), nullptr);
    EXPECT_EQ(Read->PopupMenu(), Read->FindComponent("PopupMenu1"));

    TWriter Writer;
    Writer.WriteRootComponent(Read.get());
    EXPECT_EQ(WriteTextForm(Writer.Tree(), {"\n"}), Text);
}

// Size constraints come from the form's definition, are written back after Color as the designer
// writes them, and keep every later size inside them: the program's, the user's resizing of the
// window, and a change of the constraints themselves.
TEST_F(FormsStreaming, AFormsConstraintsAreReadWrittenAndKeptByEveryResize)
{
    const String Text = R"(object LimitedForm: TForm
  Left = 0
  Top = 0
  Width = 516
  Height = 382
  Color = clBtnFace
  Constraints.MinHeight = 190
  Constraints.MinWidth = 320
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
end
)";
    // The constraints are read from the nested Constraints.MinWidth and Constraints.MinHeight
    // lines and written back in the same place after Color.
    FormPtr Read(static_cast<TForm*>(TReader(ReadTextForm(Text)).ReadRootComponent(nullptr)));
    TSizeConstraints& Limits = *Read->Constraints();
    EXPECT_EQ(Limits.MinWidth(), 320);
    EXPECT_EQ(Limits.MinHeight(), 190);
    EXPECT_EQ(Read->Width(), 516);
    TWriter Writer;
    Writer.WriteRootComponent(Read.get());
    EXPECT_EQ(WriteTextForm(Writer.Tree(), {"\n"}), Text);

    // A size below the minimum is raised to 320 by 190 while the position is kept.
    Read->SetBounds(5, 6, 100, 50);
    EXPECT_EQ(Read->BoundsRect(), Bounds(5, 6, 320, 190));
    // A resize from the window itself is clamped too: width 200 becomes 320, height 600 stays
    // because there is no maximum yet.
    Read->HandleWindowStateChanged(wsNormal, Bounds(7, 8, 200, 600));
    EXPECT_EQ(Read->BoundsRect(), Bounds(7, 8, 320, 600));
    // A new maximum shrinks the current height from 600 to 400 at once.
    Limits.SetMaxHeight(400);
    EXPECT_EQ(Read->Height(), 400);
    // A maximum below the minimum takes the minimum down with it.
    Limits.SetMaxWidth(250);
    // Max width 250 is below the min of 320, so the min drops to 250 and the width of 320 is cut
    // to 250.
    EXPECT_EQ(Limits.MinWidth(), 250);
    EXPECT_EQ(Read->Width(), 250);
    // A negative minimum is stored as 0, so height 10 is then allowed.
    Limits.SetMinHeight(-5);
    EXPECT_EQ(Limits.MinHeight(), 0);
    Read->SetHeight(10);
    EXPECT_EQ(Read->Height(), 10);

    auto* Edit = new TFrmEdit(Read.get());
    Edit->SetParent(Read.get());
    Edit->Constraints()->SetMinWidth(50);
    // Constraints apply to controls as well as to forms: 10 is raised to the edit's min of 50.
    Edit->SetWidth(10);
    EXPECT_EQ(Edit->Width(), 50);
}

// --- Data modules ---

TEST(FormsDataModule, RegistersWithTheScreen)
{
    InitApplication();
    Integer Before = Screen->DataModuleCount();
    // Creating the module registers it with Screen; Free runs OnDestroy and unregisters it.
    auto* Module = new TDataModule(nullptr, CreateNew);
    EXPECT_EQ(Screen->DataModuleCount(), Before + 1);
    bool Destroyed = false;
    Module->OnDestroy = [&](TObject*) { Destroyed = true; };
    Module->Free();
    EXPECT_TRUE(Destroyed);
    EXPECT_EQ(Screen->DataModuleCount(), Before);
}

} // namespace

namespace {

// --- Peers ---

// A backend whose peers log what the framework tells them.
class TLogPeer : public TControlPeer {
public:
    // Logs "create <name>" when the backend makes a peer and "release <name>" when it is
    // destroyed, giving the order in which peers come and go.
    explicit TLogPeer(TControl& Control) : FControl(Control) { Log.push_back("create " + Control.Name()); }
    ~TLogPeer() override { Log.push_back("release " + FControl.Name()); }
    void Changed(TPeerChange What) override
    {
        if (What == pcText)
            Log.push_back(FControl.Name() + " text " + FControl.Text());
    }
    void Invalidate(const TRect*) override {}
    void SetFocus() override { Log.push_back("focus " + FControl.Name()); }
    void BringToFront() override {}
    void SendToBack() override {}
    // A fixed origin makes ClientToScreen easy to check: client point (1, 1) maps to (1001, 2001).
    TPoint ClientOrigin() const override { return {1000, 2000}; }

private:
    TControl& FControl;
};

class TPeerBackend : public THeadlessBackend {
public:
    // Each control the framework asks about gets a logging peer.
    std::unique_ptr<TControlPeer> CreatePeer(TControl& Control) override
    {
        return std::make_unique<TLogPeer>(Control);
    }
};

TEST_F(FormsShow, ShowingAFormGivesItAndItsControlsPeers)
{
    // Swaps in the logging backend; the default one is restored at the end so that later tests are
    // unaffected.
    SetBackend(std::make_unique<TPeerBackend>());
    {
        FormPtr Form = NewForm("Form");
        auto* Panel = new TFrmPanel(Form.get());
        Panel->SetName("Panel");
        Panel->SetParent(Form.get());
        auto* Edit = new TFrmEdit(Form.get());
        Edit->SetName("Edit");
        Edit->SetParent(Panel);
        // No peer exists before the form is shown.
        EXPECT_EQ(Edit->Peer(), nullptr);

        Form->Show();
        // Showing creates peers from the form down, parent before child, and then focuses the
        // first tab-stop control through its peer.
        EXPECT_EQ(Log, (std::vector<String>{"create Form", "create Panel", "create Edit", "focus Edit"}));
        // ClientToScreen asks the edit's peer, which returns the fixed origin.
        EXPECT_EQ(Edit->ClientToScreen(Point(1, 1)), Point(1001, 2001)) << "the peer knows where it is";

        Log.clear();
        Edit->SetText("typed");
        auto* Late = new TFrmEdit(Form.get());
        Late->SetName("Late");
        Late->SetParent(Panel);
        // Parenting under a showing panel creates a peer at once, and removing the parent releases
        // it.
        Late->SetParent(nullptr);
        EXPECT_EQ(Log, (std::vector<String>{"Edit text typed", "create Late", "release Late"}));
        Log.clear();
    }
    // Destroying the form at the end of the block releases peers child first: Edit, then Panel,
    // then Form.
    EXPECT_EQ(Log, (std::vector<String>{"release Edit", "release Panel", "release Form"}))
        << "every peer goes with its control";
    SetBackend(std::make_unique<THeadlessBackend>());
}

TEST_F(FormsShow, WindowStateKeepsTheNormalBounds)
{
    FormPtr Form = NewForm("Form");
    Form->SetBounds(10, 10, 300, 200);
    // Maximizing from code keeps the earlier bounds as NormalBounds.
    Form->SetWindowState(wsMaximized);
    EXPECT_EQ(Form->NormalBounds(), Bounds(10, 10, 300, 200));
    Form->SetWindowState(wsNormal);

    // The user maximises and restores the window.
    Form->HandleWindowStateChanged(wsMaximized, Rect(0, 0, 1024, 768));
    // A state change reported by the window sets WindowState and the maximized bounds while
    // NormalBounds keeps the earlier rectangle.
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    EXPECT_EQ(Form->BoundsRect(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(Form->NormalBounds(), Bounds(10, 10, 300, 200));
    // Restoring to wsNormal takes the reported bounds as both the new NormalBounds and the form's
    // bounds.
    Form->HandleWindowStateChanged(wsNormal, Bounds(20, 30, 300, 200));
    EXPECT_EQ(Form->NormalBounds(), Bounds(20, 30, 300, 200));
    EXPECT_EQ(Form->BoundsRect(), Bounds(20, 30, 300, 200));
}

TEST_F(FormsShow, AFormPaintsThroughOnPaint)
{
    FormPtr Form = NewForm("Form");
    Form->OnPaint = [&](TObject*) { Form->Canvas()->TextOut(5, 6, "painted"); };
    // Paint runs OnPaint against a recording canvas and returns its operations; the form's own
    // painting may come first, so only the last operation is checked.
    std::vector<TCanvasOp> Ops = Headless::Paint(Form.get());
    ASSERT_FALSE(Ops.empty());
    EXPECT_EQ(Ops.back().Text, "painted");
    EXPECT_EQ(Ops.back().From, Point(5, 6));
}

} // namespace
