// The grid translation editor as a real window on Qt's offscreen platform, opened on the stores of
// the multilingual example's main window: the grid fills the window at every size, the
// drop-down list of the Fonts editor lies over its cell, and a screenshot of each editor is taken.
// With EDITOR_SCREENSHOTS naming a folder the screenshots are kept there to be looked at.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "editors/NewCapt.h"
#include "ide/LibIntf.h"

#include "MainForm.h"
#include "MultilingualApp.h"

#include "vcl/Backend.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// A stand-in palette icon: a framed tile in the class's colour with a mark of its kind, drawn
// inside the part of the icon the component list shows.
void PaintPaletteIcon(TBitmap& Icon, TColor Tile, bool Framed)
{
    Icon.SetSize(24, 24);
    TCanvas& C = *Icon.Canvas();
    C.Brush()->SetColor(clWhite);
    C.FillRect(TRect{0, 0, 24, 24});
    C.Brush()->SetColor(Tile);
    C.Pen()->SetColor(clBlack);
    C.Rectangle(5, 5, 23, 23);
    if (Framed) {
        C.Brush()->SetColor(clWhite);
        C.Rectangle(8, 10, 20, 18);
    }
}

void InstallPaletteIcons()
{
    TPaletteImages& Images = PaletteImages();
    const struct {
        const char* ClassName;
        TColor Tile;
        bool Framed;
    } Icons[] = {
        {"TButton", clSilver, false}, {"TLabel", clYellow, false},  {"TmlLabel", clOlive, false},
        {"TEdit", clAqua, true},      {"TComboBox", clLime, true},  {"TListBox", clTeal, true},
        {"TMemo", clWhite, true},     {"TCheckBox", clGreen, false}, {"TGroupBox", clGray, true},
        {"TTreeView", clNavy, true},  {"TListView", clBlue, true},  {"TStatusBar", clMaroon, false},
        {"TMenuItem", clFuchsia, false},
    };
    for (const auto& Icon : Icons)
        if (TClass Class = GetClass(Icon.ClassName)) {
            TBitmap Picture;
            PaintPaletteIcon(Picture, Icon.Tile, Icon.Framed);
            Images.RegisterPaletteImage(Class, Picture);
        }
    InstallDelphiIDE(&Images);
}

class GridEditorOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegistryStore::UseMemory();
        RegisterMultilingualClasses();
        CreateMultilingualForms();
        InstallPaletteIcons();
    }
    static void TearDownTestSuite()
    {
        InstallDelphiIDE(nullptr);
        FreeMultilingualForms();
        Application->ProcessMessages();
        RegistryStore::Reset();
    }

    static fs::path ShotFolder()
    {
        const char* Kept = std::getenv("EDITOR_SCREENSHOTS");
        return Kept ? fs::path(Kept) : fs::temp_directory_path();
    }

    // Opens the editor on a store of the main window; while it is on the screen, Look runs with
    // it, then it is cancelled.
    void OpenEditor(const String& Caption, TStringsType Type, const std::function<void(TDlgForm&)>& Look)
    {
        TmlCustomLang* Lang = frmMain->mlLang1;
        NewCapt::ResetHandOver();
        NewCapt::Comp = Lang;
        NewCapt::ACaption = Caption;
        NewCapt::AStringsType = Type;
        bool Looked = false;
        const Integer Timer = Backend().StartTimer(30, [&] {
            TDlgForm* Form = nullptr;
            for (Integer I = 0; I < Screen->FormCount() && !Form; ++I)
                Form = dynamic_cast<TDlgForm*>(Screen->Forms(I));
            if (Looked || !Form || !QtWidgetOf(Form) || !QtWidgetOf(Form)->isVisible())
                return;
            Looked = true;
            // The window's size and place as a first opening shows them, whatever the tests
            // before left in the registry.
            Form->SetBounds(100, 100, 550, 425);
            Settle();
            Look(*Form);
            Form->BitBtn2Click(Form);
        });
        NewCapt::ShowDesigner(Lang->GetPropListByType(Type));
        Backend().StopTimer(Timer);
        ASSERT_TRUE(Looked);
        EXPECT_FALSE(NewCapt::OK);
    }

    static void Settle()
    {
        for (int I = 0; I < 5; ++I)
            Application->ProcessMessages();
    }

    static void Shoot(TDlgForm& Form, const String& Name)
    {
        Settle();
        const fs::path File = ShotFolder() / ("grid-editor-" + Name + ".png");
        ASSERT_TRUE(Backend().SaveScreenshot(Form, File.string()));
        QImage Image;
        ASSERT_TRUE(Image.load(QString::fromStdString(File.string()), "PNG"));
        EXPECT_GE(Image.width(), Form.ClientWidth());
        if (!std::getenv("EDITOR_SCREENSHOTS"))
            fs::remove(File);
    }

    // The tool bar on top, the status bar at the bottom and the grid filling the rest.
    static void ExpectGridFillsWindow(TDlgForm& Form)
    {
        EXPECT_EQ(Form.Panel2->Width(), Form.ClientWidth());
        EXPECT_EQ(Form.Grid1->Top(), Form.Panel2->Height());
        EXPECT_EQ(Form.Grid1->Width(), Form.ClientWidth());
        EXPECT_EQ(Form.Grid1->Top() + Form.Grid1->Height(), Form.StatusBar1->Top());
        EXPECT_EQ(Form.StatusBar1->Top() + Form.StatusBar1->Height(), Form.ClientHeight());
    }
};

TEST_F(GridEditorOnScreen, EditorsOfTheExampleWindowAtSeveralSizes)
{
    struct {
        const char* Caption;
        TStringsType Type;
    } Stores[] = {{"Captions", stCaptions}, {"Strings", stStrings}, {"Locales", stLocales}};
    for (const auto& Store : Stores) {
        SCOPED_TRACE(Store.Caption);
        OpenEditor(Store.Caption, Store.Type, [&](TDlgForm& Form) {
            EXPECT_EQ(Form.Caption(), String("TmlLang.") + Store.Caption + " Editor");
            ExpectGridFillsWindow(Form);
            Shoot(Form, Store.Caption);
            // The component list open, each entry with its picture.
            Form.cbComponents->SetDroppedDown(true);
            Shoot(Form, String(Store.Caption) + "-components");
            Form.cbComponents->SetDroppedDown(false);
            for (const TSize Size : {TSize{820, 560}, TSize{460, 260}}) {
                Form.SetBounds(Form.Left(), Form.Top(), Size.cx, Size.cy);
                Settle();
                ExpectGridFillsWindow(Form);
                EXPECT_GT(Form.Grid1->VisibleRowCount(), 0);
            }
            Shoot(Form, String(Store.Caption) + "-small");
        });
    }
}

TEST_F(GridEditorOnScreen, TheFontsEditorShowsItsListOverTheCell)
{
    OpenEditor("Fonts", stFonts, [&](TDlgForm& Form) {
        Form.Grid1->SetCol(2);
        Form.Grid1->SetRow(1);
        ASSERT_TRUE(Form.ComboBox1);
        Settle();
        ASSERT_TRUE(Form.ComboBox1->Visible());
        const TRect Cell = Form.Grid1->CellRect(2, 1);
        const TPoint Where = Form.ScreenToClient(Form.Grid1->ClientToScreen(TPoint{Cell.Left, Cell.Top}));
        EXPECT_EQ(Form.ComboBox1->Left(), Where.X);
        EXPECT_EQ(Form.ComboBox1->Top(), Where.Y);
        EXPECT_EQ(Form.ComboBox1->Text(), Form.Grid1->Cells(2, 1));
        Form.ComboBox1->SetDroppedDown(true);
        Shoot(Form, "Fonts");
        Form.ComboBox1->SetDroppedDown(false);
    });
}

} // namespace
