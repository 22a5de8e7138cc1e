// End-to-end tests of the Qt backend on Qt's offscreen platform: a form read from a form
// definition shown as a real window, and input sent to its widgets as Qt events.
#include "../vcl/IdleLoopTestSupport.h"

#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtPeer.h"

#include "vcl/Backend.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/FormResources.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A form with a button, a grid whose cell (1, 1) the form paints red, and a main menu.
class TQtTestForm : public TForm {
    VCL_CLASS(TQtTestForm, TForm)
public:
    // CreateNew builds an empty form, and ReadFormResource then fills it from the definition
    // registered for TQtTestForm below.
    explicit TQtTestForm(TComponent* AOwner) : TForm(AOwner, CreateNew) { ReadFormResource(); }
    // The form reader sets OkButton and Grid through the Field declarations in DeclareProperties,
    // matched by object name.
    TButton* OkButton = nullptr;
    TStringGrid* Grid = nullptr;
    Integer Clicks = 0;
    String EditedText;
    void OkButtonClick(TObject*) { ++Clicks; }
    void GridDrawCell(TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState)
    {
        // Only cell (1, 1) is painted red; AnOwnerDrawnCellIsPaintedOnScreen checks that red pixel
        // and that cell (2, 2) is not red.
        if (ACol == 1 && ARow == 1) {
            Grid->Canvas()->Brush()->SetColor(clRed);
            Grid->Canvas()->FillRect(Rect);
        }
    }
    // Keeps the last text the grid reported, so the typing test can compare it with the cell.
    void GridSetEditText(TObject*, Integer, Integer, const String& Value) { EditedText = Value; }
};

VCL_IMPLEMENT_CLASS(TQtTestForm);

void TQtTestForm::DeclareProperties(TClassInfo& c)
{
    // These names must match the object names and event names in the definition; otherwise the
    // reader leaves the field null or cannot bind the handler.
    c.Field("OkButton", &TQtTestForm::OkButton);
    c.Field("Grid", &TQtTestForm::Grid);
    c.Method("OkButtonClick", &TQtTestForm::OkButtonClick);
    c.Method("GridDrawCell", &TQtTestForm::GridDrawCell);
    c.Method("GridSetEditText", &TQtTestForm::GridSetEditText);
}

// The definition is registered during static initialization, before any test builds a form from
// it.
const bool TestFormRegistered = RegisterFormResource("TQtTestForm", R"(object QtTestForm: TQtTestForm
  Left = 40
  Top = 30
  Caption = 'Qt test'
  ClientHeight = 220
  ClientWidth = 360
  Menu = MainMenu
  object OkButton: TButton
    Left = 270
    Top = 180
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    TabOrder = 1
    OnClick = OkButtonClick
  end
  object Grid: TStringGrid
    Left = 8
    Top = 8
    Width = 340
    Height = 160
    ColCount = 3
    RowCount = 4
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing]
    TabOrder = 0
    OnDrawCell = GridDrawCell
    OnSetEditText = GridSetEditText
  end
  object MainMenu: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        ShortCut = 16465
      end
    end
  end
end
)");

using FormPtr = std::unique_ptr<TQtTestForm, TFreeDeleter>;

class QtBackendFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Never a window on the desktop of the person running the tests.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The backend is set before InitApplication, and the control classes are registered before
        // the form is read, so that the reader can create TButton, TStringGrid and the menu
        // classes by name.
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegisterStdCtrls();
        RegisterMenus();
        RegisterGrids();
        Form.reset(new TQtTestForm(nullptr));
        Form->Show();
        // Pumping the events lets the window actually appear before any test looks at its widgets.
        Application->ProcessMessages();
    }
    void TearDown() override
    {
        // The form is freed first, and the events are pumped afterwards so that any pending work
        // of its widgets runs before the next test.
        Form.reset();
        Application->ProcessMessages();
    }

    static void Click(const TControl* Control, QPoint At = QPoint(5, 5))
    {
        QWidget* Target = QtInputWidgetOf(Control);
        ASSERT_NE(Target, nullptr);
        // The event needs both the local and the global position; the global one comes from the
        // widget's current place.
        const QPointF Global = Target->mapToGlobal(QPointF(At));
        // On the press the left button is pressed and held; on the release no button is held any
        // more. This pair is how a real click arrives.
        QMouseEvent Press(QEvent::MouseButtonPress, QPointF(At), Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(At), Global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Target, &Press);
        QCoreApplication::sendEvent(Target, &Release);
    }

    static void Type(const TControl* Control, const QString& Text)
    {
        QWidget* Target = QtInputWidgetOf(Control);
        ASSERT_NE(Target, nullptr);
        for (QChar C : Text) {
            // A letter becomes its upper-case Qt key code: for 'b', Qt::Key_A + ('B' - 'A') gives
            // Qt::Key_B. Any other character uses its own code as the key.
            const int Key = C.isLetter() ? Qt::Key_A + (C.toUpper().unicode() - 'A') : C.unicode();
            QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, QString(C));
            QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, QString(C));
            QCoreApplication::sendEvent(Target, &Press);
            QCoreApplication::sendEvent(Target, &Release);
        }
    }

    FormPtr Form;
};

TEST_F(QtBackendFixture, AFormFromItsDefinitionShowsAsAWindowWithItsCaptionAndClientSize)
{
    QWidget* Window = QtWidgetOf(Form.get());
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->isWindow());
    EXPECT_EQ(Window->windowTitle(), QString("Qt test"));
    QWidget* Client = QtInputWidgetOf(Form.get());
    EXPECT_EQ(Client->size(), QSize(360, 220));
    QWidget* Button = QtWidgetOf(Form->OkButton);
    ASSERT_NE(Button, nullptr);
    EXPECT_TRUE(Button->isVisible());
    EXPECT_EQ(Button->geometry(), QRect(270, 180, 75, 25));
}

TEST_F(QtBackendFixture, AClickOnAButtonThroughQtFiresOnClick)
{
    Click(Form->OkButton);
    EXPECT_EQ(Form->Clicks, 1);
    Form->OkButton->SetEnabled(false);
    Click(Form->OkButton);
    EXPECT_EQ(Form->Clicks, 1) << "a disabled button takes no clicks";
}

TEST_F(QtBackendFixture, AFormFreedByItsButtonsOnClickThroughQtIsGoneAndNothingTouchesIt)
{
    // The fixture lets go of the form because the button's OnClick frees it; TearDown would
    // otherwise free it a second time.
    TQtTestForm* Doomed = Form.release();
    bool Destroyed = false;
    Doomed->OnDestroy = [&](TObject*) { Destroyed = true; };
    Doomed->OkButton->OnClick = [Doomed](TObject*) { Doomed->Free(); };
    Click(Doomed->OkButton);
    Application->ProcessMessages();
    EXPECT_TRUE(Destroyed);
    // A freed form must also be gone from Screen's list of forms.
    for (Integer I = 0; I < Screen->FormCount(); ++I)
        EXPECT_NE(Screen->Forms(I), Doomed);
}

TEST_F(QtBackendFixture, AGridsScrollBarsTakeTheirRoomSoThatTheLastCellShowsWhole)
{
    TStringGrid* Grid = Form->Grid;
    Grid->SetColCount(12);
    Grid->SetRowCount(30);
    Grid->SetCol(11);
    Grid->SetRow(29);
    Application->ProcessMessages();
    const TCustomGrid::TScrollBarsShown Bars = Grid->ShownScrollBars();
    // With 12 columns and 30 rows the grid needs both scroll bars; without them the check below
    // tests nothing.
    ASSERT_TRUE(Bars.Horizontal && Bars.Vertical);

    QWidget* Window = QtWidgetOf(Form.get());
    QWidget* View = QtInputWidgetOf(Grid);
    EXPECT_EQ(View->size(), QSize(Grid->ClientWidth(), Grid->ClientHeight())) << "the view is the grid's client area";
    const TRect Last = Grid->CellRect(11, 29);
    ASSERT_FALSE(Last.IsEmpty());
    // The cell rectangle is in the view's coordinates. Moving it into window coordinates lets it
    // be compared with each scroll bar.
    const QRect LastOnScreen(View->mapTo(Window, QPoint(Last.Left, Last.Top)), QSize(Last.Width(), Last.Height()));
    for (QScrollBar* Bar : QtWidgetOf(Grid)->findChildren<QScrollBar*>()) {
        if (!Bar->isVisible())
            continue;
        const QRect BarOnScreen(Bar->mapTo(Window, QPoint(0, 0)), Bar->size());
        EXPECT_FALSE(BarOnScreen.intersects(LastOnScreen)) << "a scroll bar covers the last cell";
        // Each visible bar must be 16 pixels thick, whatever its orientation.
        EXPECT_EQ(Bar->orientation() == Qt::Vertical ? Bar->width() : Bar->height(), 16);
    }
}

// Records the regions the grid's view is asked to paint.
class TPaintRecorder : public QObject {
public:
    std::vector<QRegion> Regions;
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent*>(Event)->region());
        // Returning false lets the paint reach the viewport, so recording does not change what is
        // shown.
        return false;
    }
};

TEST_F(QtBackendFixture, AChangedCellRepaintsOnlyItsRectangleAndNothingWhenOutOfView)
{
    TStringGrid* Grid = Form->Grid;
    Grid->SetRowCount(100);
    Application->ProcessMessages();
    auto* Table = QtWidgetOf(Grid)->findChild<QAbstractItemView*>();
    ASSERT_NE(Table, nullptr);
    // Qt may hold a window's repaint back for a few milliseconds after the last one: wait until
    // Painted says the paint came (at most two seconds, for a slow machine), then a little longer so
    // that a repaint asked for beside it would have come too.
    const auto Settle = [](const std::function<bool()>& Painted) {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!Painted() && std::chrono::steady_clock::now() < Deadline) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int Round = 0; Round < 3; ++Round) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Application->ProcessMessages();
    };
    const auto Nothing = [] { return false; };
    // Nothing never reports a paint, so this waits out the whole deadline and drains the paints
    // from showing the form and adding rows.
    Settle(Nothing);
    TPaintRecorder Recorder;
    const auto SomePaint = [&Recorder] { return !Recorder.Regions.empty(); };
    Table->viewport()->installEventFilter(&Recorder);

    // Row 90 of 100 is below the visible rows, so its cell rectangle is empty.
    ASSERT_TRUE(Grid->CellRect(1, 90).IsEmpty());
    Grid->SetCells(1, 90, "out of view");
    Settle(Nothing);
    EXPECT_TRUE(Recorder.Regions.empty()) << "a cell out of view repaints nothing";

    Grid->SetCells(2, 2, "in view");
    Settle(SomePaint);
    const TRect Cell = Grid->CellRect(2, 2);
    ASSERT_FALSE(Cell.IsEmpty());
    // Exactly one paint must come for a single changed cell.
    ASSERT_EQ(Recorder.Regions.size(), 1u);
    EXPECT_EQ(Recorder.Regions[0], QRegion(QRect(Cell.Left, Cell.Top, Cell.Width(), Cell.Height())))
        << "only the changed cell is repainted";

    Recorder.Regions.clear();
    // A new column width moves every cell after it; the recorded regions are added up because the
    // repaint may come in several events.
    Grid->SetColWidths(1, 90);
    Settle(SomePaint);
    QRegion Painted;
    for (const QRegion& Region : Recorder.Regions)
        Painted += Region;
    EXPECT_EQ(Painted, QRegion(Table->viewport()->rect())) << "a changed layout repaints the whole view";
    Table->viewport()->removeEventFilter(&Recorder);
}

TEST_F(QtBackendFixture, ADisabledFormDropsTheUsersInput)
{
    // The form is disabled but the button itself is not, so this tests the form's own input
    // filtering.
    Form->SetEnabled(false);
    Click(Form->OkButton);
    EXPECT_EQ(Form->Clicks, 0);
    EXPECT_TRUE(QtWidgetOf(Form->OkButton)->isEnabled()) << "its controls keep their look";
}

TEST_F(QtBackendFixture, TypingIntoAGridCellReachesOnSetEditTextAndTheCell)
{
    Form->Grid->SetCol(1);
    Form->Grid->SetRow(2);
    Form->Grid->SetFocus();
    // With goEditing a typed letter opens the in-place editor, and the letter becomes the first
    // character of the cell.
    Type(Form->Grid, "a");
    ASSERT_TRUE(Form->Grid->EditorMode());
    TInplaceEdit* Editor = Form->Grid->InplaceEditor();
    ASSERT_NE(Editor, nullptr);
    ASSERT_NE(QtWidgetOf(Editor), nullptr) << "the in-place editor is a real edit";
    EXPECT_TRUE(QtWidgetOf(Editor)->isVisible());
    // Once the editor exists, the keys go to its own widget, not to the grid's widget.
    Type(Editor, "bc");
    EXPECT_EQ(Form->Grid->Cells(1, 2), "abc");
    EXPECT_EQ(Form->EditedText, "abc");
}

TEST_F(QtBackendFixture, AnOwnerDrawnCellIsPaintedOnScreen)
{
    QWidget* Window = QtWidgetOf(Form.get());
    const QImage Image = Window->grab().toImage();
    const TRect Cell = Form->Grid->CellRect(1, 1);
    const QPoint GridClient = QtInputWidgetOf(Form->Grid)->mapTo(Window, QPoint(0, 0));
    // The grid client's origin in the window plus the centre of the cell gives the pixel that must
    // be red.
    const QPoint Middle = GridClient + QPoint(Cell.Left + Cell.Width() / 2, Cell.Top + Cell.Height() / 2);
    EXPECT_EQ(Image.pixelColor(Middle), QColor(Qt::red));
    const TRect Other = Form->Grid->CellRect(2, 2);
    const QPoint Elsewhere = GridClient + QPoint(Other.Left + Other.Width() / 2, Other.Top + Other.Height() / 2);
    EXPECT_NE(Image.pixelColor(Elsewhere), QColor(Qt::red)) << "only the cell the form paints is red";
}

TEST_F(QtBackendFixture, AModalDialogClosesOnAScriptedClickOfItsButton)
{
    FormPtr Dialog(new TQtTestForm(nullptr));
    bool OwnerEnabledMeanwhile = true;
    TQtTestForm* DialogPtr = Dialog.get();
    // ShowModal runs its own loop until the dialog closes. The timer fires inside that loop and
    // clicks only once the dialog is showing and its button has a widget.
    const Integer Timer = Backend().StartTimer(20, [&] {
        if (!DialogPtr->Showing() || !QtWidgetOf(DialogPtr->OkButton))
            return;
        // Records whether the main form was enabled while the dialog ran; this is read before the
        // click closes the dialog.
        OwnerEnabledMeanwhile = Form->Enabled();
        Click(DialogPtr->OkButton);
    });
    // The OK button's ModalResult from the definition is what ShowModal returns.
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    Backend().StopTimer(Timer);
    EXPECT_FALSE(OwnerEnabledMeanwhile) << "the other form was disabled while the dialog ran";
    EXPECT_TRUE(Form->Enabled());
    EXPECT_FALSE(QtWidgetOf(Dialog.get())->isVisible());
}

// Qt's loop sleeps until something comes; the extra event sources are pumped when it wakes, never
// by a timer of their own.
TEST_F(QtBackendFixture, AnIdleLoopDoesNotLookAtItsSourcesPeriodically)
{
    EXPECT_LE(PumpsWhileWaitingForAPostedCall(), 5);
}

// The window takes the form's size constraints as its own limits: the user cannot make it
// smaller or larger, and what reaches the form stays inside them.
TEST_F(QtBackendFixture, AWindowKeepsItsFormsSizeConstraints)
{
    Form->Constraints()->SetMinWidth(300);
    Form->Constraints()->SetMinHeight(200);
    Form->Constraints()->SetMaxWidth(500);
    Application->ProcessMessages();
    QWidget* Window = QtWidgetOf(Form.get());
    // One size below the minimum and one above the maximum; each must end up inside the
    // constraints.
    for (const QSize Asked : {QSize(40, 30), QSize(2000, 1500)}) {
        Window->resize(Asked);
        Application->ProcessMessages();
        EXPECT_GE(Form->Width(), 300) << Asked.width();
        EXPECT_LE(Form->Width(), 500) << Asked.width();
        EXPECT_GE(Form->Height(), 200) << Asked.height();
        EXPECT_EQ(Window->width(), Form->ClientWidth());
    }
}

TEST_F(QtBackendFixture, AScreenshotOfAFormIsAPngOfTheWindow)
{
    const std::filesystem::path File = std::filesystem::temp_directory_path() / "vcl_qt_screenshot_test.png";
    // An old file from an earlier run is deleted first, so that only a new screenshot can pass the
    // load below.
    std::filesystem::remove(File);
    ASSERT_TRUE(Backend().SaveScreenshot(*Form, File.string()));
    QImage Image;
    ASSERT_TRUE(Image.load(QString::fromStdString(File.string()), "PNG"));
    // The image must match the size of the whole window, not only the client area.
    EXPECT_EQ(Image.size(), QtWidgetOf(Form.get())->size());
    std::filesystem::remove(File);
}

// The widgets take the framework's colours: one selection colour with what the framework paints
// itself, hints in the hint colours, and the frame of a check box showing on the button face.
TEST_F(QtBackendFixture, TheWidgetsTakeTheFrameworksColours)
{
    const QPalette Palette = QApplication::palette();
    const std::pair<QPalette::ColorRole, TColor> Roles[] = {
        {QPalette::Highlight, clHighlight},  {QPalette::HighlightedText, clHighlightText},
        {QPalette::ToolTipBase, clInfoBk},   {QPalette::ToolTipText, clInfoText},
        {QPalette::Window, clBtnFace},       {QPalette::Base, clWindow},
    };
    // Each Qt palette role must equal the framework's colour for the same purpose.
    for (const auto& [Role, Color] : Roles)
        EXPECT_EQ(Palette.color(Role), ToQColor(Color)) << Role;

    auto* Check = new TCheckBox(Form.get());
    Check->SetParent(Form.get());
    Check->SetBounds(8, 180, 120, 19);
    Check->SetCaption("Check");
    Application->ProcessMessages();
    const QImage Image = QtWidgetOf(Check)->grab().toImage();
    ASSERT_FALSE(Image.isNull());
    // Unchecked, only the indicator's frame is drawn left of the caption.
    int Darkest = 255;
    // Scans the first 18 columns on the middle row for the darkest grey; only the indicator's
    // frame can be there.
    for (int X = 0; X < 18 && X < Image.width(); ++X)
        Darkest = std::min(Darkest, qGray(Image.pixel(X, Image.height() / 2)));
    EXPECT_LT(Darkest, qGray(ToQColor(clBtnFace).rgb()) - 40) << "the check box's frame does not show";
}

// Pixels of the part of a form's screenshot under Control whose colour fits; the client area is
// at the bottom of the window, below the menu bar.
template <class Fits> int CountPixels(const QImage& Shot, const TControl* Control, Fits&& Fit)
{
    // The menu bar sits above the client area. For example, a shot 240 pixels high with a client
    // height of 220 has its client area start at row 20, and Control->Top() counts from there.
    const int ClientTop = Shot.height() - Control->Parent()->ClientHeight();
    int Count = 0;
    for (int Y = ClientTop + Control->Top(); Y < ClientTop + Control->Top() + Control->Height(); ++Y)
        for (int X = Control->Left(); X < Control->Left() + Control->Width(); ++X)
            if (Fit(QColor(Shot.pixel(X, Y))))
                ++Count;
    return Count;
}

// Disabled controls look disabled on the screen: the text of buttons and edits in the disabled
// grey instead of the font's colour, a speed button's glyph greyed and engraved instead of in its
// colours. Each control is shown twice, enabled on the left and disabled on the right.
TEST_F(QtBackendFixture, DisabledControlsLookDisabled)
{
    FormPtr Window(new TQtTestForm(nullptr));
    // With the button and the grid hidden, only the added controls show in the client area.
    Window->OkButton->SetVisible(false);
    Window->Grid->SetVisible(false);
    TBitmap Glyph;
    Glyph.SetSize(16, 16);
    // An olive square with a red square of 10 by 10 pixels, 100 pixels in all, in its middle. The
    // enabled glyph must show red, and the disabled one must not.
    Glyph.Canvas()->Brush()->SetColor(clOlive);
    Glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    Glyph.Canvas()->Brush()->SetColor(clRed);
    Glyph.Canvas()->FillRect(Rect(3, 3, 13, 13));
    std::vector<std::pair<TControl*, TControl*>> Pairs;
    const auto AddPair = [&](auto Make, Integer Top, Integer Height) {
        TControl* Pair[2];
        for (int Side = 0; Side < 2; ++Side) {
            TControl* Control = Make();
            Control->SetParent(Window.get());
            // The enabled control is at x = 8 and the disabled one at x = 178, so each pair sits
            // side by side without overlapping.
            Control->SetBounds(8 + Side * 170, Top, 150, Height);
            Control->Font()->SetColor(clBlue);
            Control->SetEnabled(Side == 0);
            Pair[Side] = Control;
        }
        Pairs.emplace_back(Pair[0], Pair[1]);
    };
    AddPair([&] { auto* B = new TButton(Window.get()); B->SetCaption("WWWWWWWW"); return B; }, 8, 25);
    AddPair([&] { auto* E = new TEdit(Window.get()); E->SetText("WWWWWWWW"); return E; }, 40, 21);
    AddPair([&] { auto* S = new TSpeedButton(Window.get()); S->SetFlat(true); S->SetGlyph(&Glyph); return S; }, 70, 22);
    Window->Show();
    Application->ProcessMessages();
    const std::filesystem::path File = std::filesystem::temp_directory_path() / "vcl_qt_disabled_test.png";
    ASSERT_TRUE(Backend().SaveScreenshot(*Window, File.string()));
    QImage Shot;
    ASSERT_TRUE(Shot.load(QString::fromStdString(File.string()), "PNG"));
    std::filesystem::remove(File);
    // Converting the shot gives every pixel a colour without alpha, which the exact comparisons
    // below need.
    Shot = Shot.convertToFormat(QImage::Format_RGB32);
    const auto Bluish = [](const QColor& C) { return C.blue() > C.red() + 60 && C.blue() > C.green() + 60; };
    const auto Reddish = [](const QColor& C) { return C.red() > C.green() + 60 && C.red() > C.blue() + 60; };
    const QColor Shadow = ToQColor(clBtnShadow);
    const auto InShadow = [&](const QColor& C) { return C == Shadow; };
    // Pairs 0 and 1 are the button and the edit, the two controls whose text is blue.
    for (int Text = 0; Text < 2; ++Text) {
        const auto [Enabled, Disabled] = Pairs[Text];
        EXPECT_GT(CountPixels(Shot, Enabled, Bluish), 20) << Enabled->ClassName();
        EXPECT_EQ(CountPixels(Shot, Disabled, Bluish), 0) << Disabled->ClassName() << " shows the font's colour";
    }
    const auto [Speed, GreyedSpeed] = Pairs[2];
    EXPECT_GT(CountPixels(Shot, Speed, Reddish), 50);
    EXPECT_EQ(CountPixels(Shot, GreyedSpeed, Reddish), 0) << "the disabled glyph keeps its colours";
    // The disabled glyph must have at least 100 pixels in exactly the shadow colour.
    EXPECT_GE(CountPixels(Shot, GreyedSpeed, InShadow), 100) << "the disabled glyph is not drawn in the shadow colour";
}

TEST_F(QtBackendFixture, AMenuShortcutIsTheFrameworksAndQtOnlyShowsIt)
{
    TMenuItem* Exit = Form->FindComponent("ExitItem") ? static_cast<TMenuItem*>(Form->FindComponent("ExitItem")) : nullptr;
    ASSERT_NE(Exit, nullptr);
    Integer Fired = 0;
    Exit->OnClick = TNotifyEvent([&](TObject*) { ++Fired; });
    Form->Grid->SetFocus();
    // Ctrl+Q is sent to the focused grid, not to the menu. Fired must count exactly one call of
    // the Exit item's handler.
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QString(QChar(17)));
    QCoreApplication::sendEvent(QtInputWidgetOf(Form->Grid), &Press);
    EXPECT_EQ(Fired, 1);
}

} // namespace
