// The shape, scroll box, scroll bar, track bar, static text, labeled edit and a placeholder of an
// unknown class in a real window: each has its widget, and the native ones report the user's
// scrolling and sliding to their controls.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "vcl/Backend.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFiles.h"
#include "vcl/Forms.h"
#include "vcl/Placeholders.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The form file loaded by each test: ScrollBar1's Position 30 and TrackBar1's Max 20 and Position
// 5 are the values the tests read back, and the class TJvPanel is loaded as a placeholder control,
// as the first test checks.
const char* const NewClassesForm = R"(object Form1: TForm1
  Left = 40
  Top = 30
  Caption = 'New classes'
  ClientHeight = 260
  ClientWidth = 420
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  object Shape1: TShape
    Left = 8
    Top = 8
    Width = 65
    Height = 65
    Brush.Color = clYellow
    Pen.Width = 2
    Shape = stCircle
  end
  object ScrollBox1: TScrollBox
    Left = 80
    Top = 8
    Width = 185
    Height = 65
    TabOrder = 0
    object Button1: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Inside'
      TabOrder = 0
    end
  end
  object ScrollBar1: TScrollBar
    Left = 8
    Top = 84
    Width = 257
    Height = 17
    PageSize = 0
    Position = 30
    TabOrder = 1
  end
  object TrackBar1: TTrackBar
    Left = 8
    Top = 108
    Width = 257
    Height = 45
    Max = 20
    Position = 5
    TabOrder = 2
  end
  object StaticText1: TStaticText
    Left = 8
    Top = 160
    Width = 90
    Height = 21
    Caption = 'Sunken &text'
    BorderStyle = sbsSunken
    TabOrder = 3
  end
  object LabeledEdit1: TLabeledEdit
    Left = 8
    Top = 210
    Width = 121
    Height = 21
    EditLabel.Width = 42
    EditLabel.Height = 13
    EditLabel.Caption = '&Surname'
    TabOrder = 4
    Text = 'Smith'
  end
  object JvPanel1: TJvPanel
    Left = 280
    Top = 8
    Width = 130
    Height = 145
    Caption = 'third party'
    TabOrder = 5
  end
end
)";

// Builds the form afresh for each test on the offscreen Qt platform, so no display is needed; the
// Register calls make the form file's class names loadable.
class NewClassesOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegisterStdCtrls();
        RegisterExtCtrls();
        RegisterComCtrls();
        RegisterFrames();
        Form.reset(new TForm(nullptr, 0));
        TFormFile File = ParseFormFile(NewClassesForm);
        LoadComponentFromFormFile(File, Form.get());
        Form->Show();
        // The message pass after Show lets the backend handle the show before a test inspects
        // widgets.
        Application->ProcessMessages();
    }
    void TearDown() override
    {
        // The form is freed and then messages are processed, so its widgets are torn down within
        // the test.
        Form.reset();
        Application->ProcessMessages();
    }
    // Gives nullptr when no component has the name or it is of another class.
    template <class T> T* Find(const char* Name) { return dynamic_cast<T*>(Form->FindComponent(Name)); }
    std::unique_ptr<TForm, TFreeDeleter> Form;
};

TEST_F(NewClassesOnScreen, EveryControlHasItsWidgetAndTheNativeOnesShowTheControlsState)
{
    // Button1 lies inside ScrollBox1 but is still found by name on the form, its owner.
    for (const char* Name : {"Shape1", "ScrollBox1", "Button1", "ScrollBar1", "TrackBar1", "StaticText1",
                             "LabeledEdit1", "JvPanel1"}) {
        SCOPED_TRACE(Name);
        QWidget* Widget = QtWidgetOf(dynamic_cast<TControl*>(Form->FindComponent(Name)));
        ASSERT_NE(Widget, nullptr);
        EXPECT_TRUE(Widget->isVisible());
    }
    // The labeled edit's label is a control of its own with a separate widget.
    EXPECT_NE(QtWidgetOf(Find<TLabeledEdit>("LabeledEdit1")->EditLabel()), nullptr) << "the edit's label";
    auto* Bar = qobject_cast<QScrollBar*>(QtWidgetOf(Find<TScrollBar>("ScrollBar1")));
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(Bar->value(), 30);
    auto* Slider = qobject_cast<QSlider*>(QtWidgetOf(Find<TTrackBar>("TrackBar1")));
    ASSERT_NE(Slider, nullptr);
    EXPECT_EQ(Slider->maximum(), 20);
    EXPECT_EQ(Slider->value(), 5);
    // The labeled edit itself is shown by a Qt line edit.
    EXPECT_NE(qobject_cast<QLineEdit*>(QtWidgetOf(Find<TLabeledEdit>("LabeledEdit1"))), nullptr);
    EXPECT_NE(dynamic_cast<TPlaceholderControl*>(Form->FindComponent("JvPanel1")), nullptr);

    // Writes an image of the form for inspection by hand, only when the variable names a file.
    if (const char* Shot = std::getenv("VCL_SCREENSHOT_NEW_CLASSES"))
        Backend().SaveScreenshot(*Form, Shot);
}

TEST_F(NewClassesOnScreen, TheUsersScrollingAndSlidingReachTheControls)
{
    auto* ScrollBar = Find<TScrollBar>("ScrollBar1");
    Integer Scrolls = 0;
    // The handler counts scrolls and caps the position at 31, so the checks show that the
    // control's answer, not the bar's step, decides where both end.
    ScrollBar->OnScroll = [&](TObject*, TScrollCode, Integer& Position) {
        ++Scrolls;
        Position = std::min<Integer>(Position, 31);
    };
    auto* Bar = qobject_cast<QScrollBar*>(QtWidgetOf(ScrollBar));
    // Each of the two page steps causes one OnScroll.
    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    Application->ProcessMessages();
    EXPECT_EQ(Scrolls, 2);
    EXPECT_EQ(ScrollBar->Position(), 31);
    EXPECT_EQ(Bar->value(), 31) << "the bar shows where the control settled";

    auto* TrackBar = Find<TTrackBar>("TrackBar1");
    Integer Changes = 0;
    TrackBar->OnChange = [&](TObject*) { ++Changes; };
    auto* Slider = qobject_cast<QSlider*>(QtWidgetOf(TrackBar));
    // One single step from 5 moves the track bar to 6 and fires OnChange once.
    Slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Application->ProcessMessages();
    EXPECT_EQ(TrackBar->Position(), 6);
    EXPECT_EQ(Changes, 1);
}

} // namespace
