// A form in design state with a designer: the designer sees the user's input before the controls,
// hears of inserted, removed and renamed components, and the form shows where it was designed.
#include "vcl/Forms.h"
#include "vcl/Headless.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every designer callback as a line in Log. Take is what IsDesignMsg returns, so it
// decides whether the designer swallows the input or lets it reach the control.
class TRecordingDesigner : public IDesigner {
public:
    bool Take = true;
    std::vector<String> Log;

    bool IsDesignMsg(TControl* Sender, const TDesignMessage& Message) override
    {
        // Indexed by Message.Kind, so the order must match the message kinds down, move, up,
        // dblclick and key.
        static const char* const Kinds[] = {"down", "move", "up", "dblclick", "key"};
        // Key messages log the key code and mouse messages the position. A click on the 80 x 24
        // button lands at its centre and is logged as 40,12.
        const String What = Message.Kind == TDesignMessage::dmKeyDown
                                ? IntToStr(Message.Key)
                                : IntToStr(Message.Pos.X) + "," + IntToStr(Message.Pos.Y);
        Log.push_back(Sender->Name() + " " + Kinds[Message.Kind] + " " + What);
        return Take;
    }
    void Modified() override { Log.push_back("modified"); }
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // An inserted component is still being constructed: only its address is safe to use.
        Log.push_back(Operation == opInsert ? String("insert") : "remove " + AComponent->ClassName());
    }
    void ValidateRename(TComponent*, const String& CurName, const String& NewName) override
    {
        Log.push_back("rename '" + CurName + "' '" + NewName + "'");
    }
};

struct DesignStateTest : ::testing::Test {
    void SetUp() override
    {
        InitApplication();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("Form1");
        // The form is put in design state first, so the button created afterwards is in design
        // state too. The designer is attached last and its log cleared, so each test starts with
        // an empty log.
        Form->SetDesigning(true);
        Button = new TButton(Form.get());
        Button->SetName("Button1");
        Button->SetParent(Form.get());
        Button->SetBounds(10, 10, 80, 24);
        Button->OnClick = [this](TObject*) { Clicks++; };
        Form->SetDesigner(&Designer);
        Designer.Log.clear();
    }
    void TearDown() override
    {
        // Detaching the designer first keeps the removals made while the form is freed from
        // reaching it.
        Form->SetDesigner(nullptr);
        Form.reset();
        Headless::Reset();
    }

    TRecordingDesigner Designer;
    std::unique_ptr<TForm, TFreeDeleter> Form;
    TButton* Button = nullptr;
    int Clicks = 0;
};

TEST_F(DesignStateTest, TheDesignerTakesMouseAndKeysBeforeTheControl)
{
    Form->Show();
    Headless::Click(Button);
    Headless::DblClick(Button);
    Headless::PressKey(Form.get(), VK_DELETE);
    EXPECT_EQ(Clicks, 0);
    // A double click is logged as down, up, dblclick, up after the single click's down, up, and
    // the Delete key (code 46) goes to the form. The designer takes all of them, so OnClick never
    // runs.
    EXPECT_EQ(Designer.Log, (std::vector<String>{"Button1 down 40,12", "Button1 up 40,12", "Button1 down 40,12",
                                                 "Button1 up 40,12", "Button1 dblclick 40,12", "Button1 up 40,12",
                                                 "Form1 key 46"}));
}

TEST_F(DesignStateTest, InputTheDesignerLeavesReachesTheControl)
{
    Designer.Take = false;
    Form->Show();
    Headless::Click(Button);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(DesignStateTest, ControlsOutsideDesignStateAreNotOffered)
{
    // A control taken out of design state is not offered to the designer at all.
    Button->SetDesigning(false);
    Form->Show();
    Headless::Click(Button);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Designer.Log.empty());
}

TEST_F(DesignStateTest, TheDesignerHearsInsertionsRemovalsAndRenames)
{
    auto* Edit = new TEdit(Form.get());
    Edit->SetName("Edit1");
    Edit->Free();
    Button->SetName("btnOK");
    // The new edit is announced as inserted before it has a name, so its naming shows as a rename
    // from the empty name.
    EXPECT_EQ(Designer.Log, (std::vector<String>{"insert", "rename '' 'Edit1'", "remove TEdit",
                                                 "rename 'Button1' 'btnOK'"}));
}

TEST_F(DesignStateTest, PositionWindowStateAndTheFocusActAtRunTimeOnly)
{
    auto* Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Form->SetBounds(300, 200, 400, 300);
    Form->SetPosition(poScreenCenter);
    Form->Show();
    // In design state poScreenCenter does not move the form, and no control gets the focus.
    EXPECT_EQ(Form->Left(), 300);
    EXPECT_EQ(Form->Top(), 200);
    EXPECT_EQ(Form->ActiveControl(), nullptr) << "no control takes the focus";

    Form->SetWindowState(wsMaximized);
    // A reported change of window state keeps the maximized state set in design, but the reported
    // bounds are taken, so Left becomes 50.
    Form->HandleWindowStateChanged(wsNormal, Bounds(50, 60, 400, 300));
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    EXPECT_EQ(Form->Left(), 50);
}

} // namespace
