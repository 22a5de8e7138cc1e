// The grid translation editor as a real window on Qt's offscreen platform, opened on the stores of
// the multilingual example's main window: the grid fills the window at every size, the
// drop-down list of the Fonts editor lies over its cell, the popup menu with its "&Sort by"
// submenu sorts, the multi-line value dialog, the desktop's clipboard, a file dropped on the
// window with the import's questions, the toolbar's naming box, delimiter field, save dialog,
// Clear question and about prompt, and a screenshot of each. With EDITOR_SCREENSHOTS naming a
// folder the screenshots are kept there to be looked at.
#include "vcl/qt/QtBackend.h"
#include "vcl/qt/QtPeer.h"

#include "editors/NewCapt.h"
#include "ide/LibIntf.h"

#include "MainForm.h"
#include "MultilingualApp.h"

#include "vcl/Backend.h"
#include "vcl/ComObj.h"
#include "vcl/DialogForms.h"
#include "vcl/Menus.h"
#include "vcl/MessageForm.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QUrl>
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

// The dictionary manager as far as the toggle needs it: it shows and it saves.
class TShownDictionary : public TAutoObject {
public:
    TShownDictionary();
    void SetVisible(bool Value) { Shown = Value; }
    bool Save() { return true; }
    static inline bool Shown = false;
};

const TAutoClass& ShownDictionaryClass()
{
    static const TAutoClass Class = TAutoClass("lexdesk.TmlLangLexDesk")
                                        .Method("Save", 3, &TShownDictionary::Save)
                                        .Method("SetVisible", 11, &TShownDictionary::SetVisible, {"Value"});
    return Class;
}

TShownDictionary::TShownDictionary() : TAutoObject(ShownDictionaryClass()) {}

class GridEditorOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetBackend(std::make_unique<TQtBackend>());
        InitApplication();
        RegistryStore::UseMemory();
        // The example reads what its user edited from the user's data folder: here an empty one.
        setenv("XDG_DATA_HOME", mkdtemp(DataHome), 1);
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
        fs::remove_all(DataHome);
    }
    static inline char DataHome[] = "/tmp/tmllang-data-XXXXXX";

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

    static void Shoot(TCustomForm& Form, const String& Name)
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

    // Opens the grid's popup menu over cell (ACol, ARow), opens its submenu Caption and, while
    // both are on the screen, hands the submenu to Look; then closes both. Answers whether Look ran.
    static bool LookAtPopupSubmenu(TDlgForm& Form, Integer ACol, Integer ARow, const char* Caption,
                                   const std::function<void(QMenu&)>& Look)
    {
        const TRect Cell = Form.Grid1->CellRect(ACol, ARow);
        const TPoint Where{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2};
        bool Looked = false;
        QMenu* Menu = nullptr;
        const Integer Timer = Backend().StartTimer(50, [&] {
            if (!Menu)
                Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (Looked || !Menu)
                return;
            QAction* Item = nullptr;
            for (QAction* Action : Menu->actions())
                if (Action->menu() && Action->text() == Caption)
                    Item = Action;
            if (!Item) {
                Looked = true;
                ADD_FAILURE() << "no \"" << Caption << "\" submenu";
                Menu->close();
                return;
            }
            QMenu* Sub = Item->menu();
            if (!Sub->isVisible()) {
                Menu->setActiveAction(Item);
                Sub->popup(Menu->mapToGlobal(Menu->actionGeometry(Item).topRight()));
                return;
            }
            Looked = true;
            Look(*Sub);
            Sub->close();
            Menu->close();
        });
        EXPECT_TRUE(PopupContextMenu(*Form.Grid1, Where));
        Backend().StopTimer(Timer);
        return Looked;
    }

    // Runs Act once, from the event loop, when a form that Match accepts is on the screen (a
    // modal window shown after this call); the returned id stops the watch.
    static Integer WhenShown(std::function<bool(TCustomForm&)> Match, std::function<void(TCustomForm&)> Act)
    {
        auto Done = std::make_shared<bool>(false);
        return Backend().StartTimer(30, [=] {
            if (*Done)
                return;
            for (Integer I = 0; I < Screen->FormCount(); ++I) {
                TCustomForm* Form = Screen->Forms(I);
                if (Form->Visible() && QtWidgetOf(Form) && QtWidgetOf(Form)->isVisible() && Match(*Form)) {
                    *Done = true;
                    Settle();
                    Act(*Form);
                    return;
                }
            }
        });
    }

    static bool IsBox(TCustomForm& Form, const String& Text)
    {
        auto* Box = dynamic_cast<TMessageForm*>(&Form);
        return Box && Box->Message() && Box->Message()->Caption() == Text;
    }

    // A key as the desktop delivers it to a control of the window.
    static void SendKey(TWinControl* Control, Qt::Key Key, Qt::KeyboardModifiers Modifiers, QChar Char)
    {
        Control->SetFocus();
        QKeyEvent Press(QEvent::KeyPress, Key, Modifiers, QString(Char));
        QKeyEvent Release(QEvent::KeyRelease, Key, Modifiers, QString(Char));
        QCoreApplication::sendEvent(QtInputWidgetOf(Control), &Press);
        QCoreApplication::sendEvent(QtInputWidgetOf(Control), &Release);
    }

    // A press and a release of the left button as the desktop delivers them, at a client point.
    static void SendPress(const TControl* Control, TPoint Down, TPoint Up)
    {
        QWidget* Target = QtInputWidgetOf(Control);
        ASSERT_NE(Target, nullptr);
        const QPointF From(Down.X, Down.Y), To(Up.X, Up.Y);
        QMouseEvent Press(QEvent::MouseButtonPress, From, Target->mapToGlobal(From), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent Release(QEvent::MouseButtonRelease, To, Target->mapToGlobal(To), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Target, &Press);
        QCoreApplication::sendEvent(Target, &Release);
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

        // Clear leaves no list over the row it removed.
        Form.Grid1->SetRow(2);
        Settle();
        ASSERT_TRUE(Form.ComboBox1->Visible());
        const Integer Clearing = WhenShown([](TCustomForm& F) { return IsBox(F, "Delete all information?"); },
                                           [](TCustomForm& Box) { Box.SetModalResult(mrYes); });
        SendPress(Form.sbClear, {5, 5}, {5, 5});
        Backend().StopTimer(Clearing);
        ASSERT_EQ(Form.Grid1->RowCount(), 2);
        EXPECT_FALSE(Form.ComboBox1->Visible());
        EXPECT_FALSE(QtWidgetOf(Form.ComboBox1)->isVisible());
        Shoot(Form, "Fonts-cleared");
    });
}

TEST_F(GridEditorOnScreen, ThePopupMenuSortsThroughItsSubmenu)
{
    OpenEditor("Captions", stCaptions, [&](TDlgForm& Form) {
        const Integer Rows = Form.Grid1->RowCount();
        ASSERT_GT(Rows, 3);
        // While the menu is open: open "&Sort by", look, then choose the second language.
        ASSERT_TRUE(LookAtPopupSubmenu(Form, 1, 2, "&Sort by", [&](QMenu& Sub) {
            EXPECT_EQ(Sub.actions().size(), Form.Grid1->ColCount());
            Shoot(Form, "popup-sort-by");
            QAction* Column2 = Sub.actions().value(2);
            ASSERT_TRUE(Column2);
            EXPECT_EQ(Column2->text().toStdString(), Form.Grid1->Cells(2, 0));
            Column2->trigger();
        }));
        EXPECT_TRUE(Form.Cut1->Enabled()) << "the popup was over a cell";
        EXPECT_EQ(Form.Grid1->Row(), 2);
        EXPECT_EQ(Form.SortColumn(), 2);
        for (Integer Row = 3; Row < Rows; ++Row)
            EXPECT_LE(Form.Grid1->Cells(2, Row - 1), Form.Grid1->Cells(2, Row)) << Row;
        Shoot(Form, "sorted");
    });
}

TEST_F(GridEditorOnScreen, TheMultilineDialogOnAText)
{
    OpenEditor("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetRow(2);
        Form.Grid1->SetCol(1);
        Form.Grid1->SetCells(1, 2, "First line\r\nSecond line");
        const String Key = Form.Grid1->Cells(0, 2);
        bool Looked = false;
        const Integer Timer = WhenShown(
            [](TCustomForm& F) { return F.Caption().rfind("Input new value for ", 0) == 0; },
            [&](TCustomForm& Dialog) {
                Looked = true;
                EXPECT_EQ(Dialog.Caption(), "Input new value for " + Key + " property.");
                Shoot(Dialog, "multiline-dialog");
                Dialog.SetModalResult(mrOk);
            });
        SendKey(Form.Grid1, Qt::Key_Return, Qt::ControlModifier, QChar(10));
        Backend().StopTimer(Timer);
        EXPECT_TRUE(Looked);
        EXPECT_EQ(Form.Grid1->Cells(1, 2), "First line\r\nSecond line\r\n");
    });
}

TEST_F(GridEditorOnScreen, CellsGoToTheDesktopsClipboardAndComeBack)
{
    OpenEditor("Captions", stCaptions, [&](TDlgForm& Form) {
        Form.Grid1->SetRow(1);
        Form.Grid1->SetCol(1);
        const String Text = Form.Grid1->Cells(1, 1);
        ASSERT_FALSE(Text.empty());
        SendKey(Form.Grid1, Qt::Key_C, Qt::ControlModifier, QChar(3));
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Text);
        // Text another program put there.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("Übersetzt"));
        SendKey(Form.Grid1, Qt::Key_V, Qt::ControlModifier, QChar(22));
        EXPECT_EQ(Form.Grid1->Cells(1, 1), "Übersetzt");
    });
}

TEST_F(GridEditorOnScreen, AFileDroppedOnTheWindowIsImportedAfterItsQuestions)
{
    TmlCustomLang* Lang = frmMain->mlLang1;
    const fs::path File = ShotFolder() / "grid-editor-drop.ltf";
    ASSERT_GT(Lang->SaveToFile(stCaptions, File.string(), '|'), 1);
    // The entry of the second row once more, keyed with the form's name: the import asks.
    const String Owner = Lang->Owner()->Name();
    String Bytes = ReadFileBytes(File.string());
    const String Section = "[Captions]\r\n";
    const std::size_t At = Bytes.find(Section);
    ASSERT_NE(At, String::npos);
    OpenEditor("Captions", stCaptions, [&](TDlgForm& Form) {
        const String Twice = Form.Grid1->Cells(0, 2);
        Bytes.insert(Bytes.find("\r\n\r\n", At) + 2, Owner + "." + Twice + "=Dropped|Fallen|\r\n");
        WriteFileAtomically(File.string(), Bytes);
        const Integer Rows = Form.Grid1->RowCount();
        Form.Grid1->SetCells(1, 1, "changed");

        std::vector<String> Asked;
        auto Answer = [&](const String& Question, const char* Shot) {
            return WhenShown([=](TCustomForm& F) { return IsBox(F, Question); },
                             [&, Shot, Question](TCustomForm& Box) {
                                 Asked.push_back(Question);
                                 Shoot(Box, Shot);
                                 Box.SetModalResult(mrYes);
                             });
        };
        const Integer First = Answer("The current settings will be replaced by new information. Continue?", "import-question");
        const Integer Second =
            Answer("The translation of \"" + Twice + "\" is already included. Overwrite it?", "overwrite-question");
        QMimeData Data;
        Data.setUrls({QUrl::fromLocalFile(QString::fromStdString(File.string()))});
        const QPoint Inside(40, 40);
        // As a file manager's drag arrives: it enters the window, then drops.
        QDragEnterEvent Enter(Inside, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(QtInputWidgetOf(Form.Grid1), &Enter);
        QDropEvent Drop(Inside, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(QtInputWidgetOf(Form.Grid1), &Drop);
        Backend().StopTimer(First);
        Backend().StopTimer(Second);
        EXPECT_EQ(Asked.size(), 2u);
        EXPECT_EQ(Form.Grid1->RowCount(), Rows) << "the spare row is gone";
        EXPECT_NE(Form.Grid1->Cells(1, 1), "changed");
        EXPECT_EQ(Form.Grid1->Cells(1, 2), "Dropped");
        EXPECT_EQ(Form.odLoad->FileName(), File.string());
    });
    fs::remove(File);
}

TEST_F(GridEditorOnScreen, TheToolbarTheHeadersAndTheShortcutsInTheRealWindow)
{
    OpenEditor("Strings", stStrings, [&](TDlgForm& Form) {
        const Integer Rows = Form.Grid1->RowCount();
        ASSERT_GT(Rows, 2);
        SendPress(Form.sbAdd, {5, 5}, {5, 5});
        EXPECT_EQ(Form.Grid1->RowCount(), Rows + 1);
        EXPECT_EQ(Form.Grid1->Row(), Rows);

        // A press on the header of column 1 and its release on column 2 sort by column 1.
        const TRect Header1 = Form.Grid1->CellRect(1, 0), Header2 = Form.Grid1->CellRect(2, 0);
        SendPress(Form.Grid1, {(Header1.Left + Header1.Right) / 2, 8}, {(Header2.Left + Header2.Right) / 2, 8});
        EXPECT_EQ(Form.SortColumn(), 1);
        EXPECT_EQ(Form.PressedColumn(), -1);
        EXPECT_EQ(Form.Grid1->Cells(0, 1), "") << "the new row, its texts empty, first";

        // Ctrl+R asks before it deletes the current row.
        Form.Grid1->SetRow(1);
        bool Asked = false;
        const Integer Timer = WhenShown([](TCustomForm& F) { return IsBox(F, "Delete selected row: \"\"?"); },
                                        [&](TCustomForm& Box) {
                                            Asked = true;
                                            Box.SetModalResult(mrYes);
                                        });
        SendKey(Form.Grid1, Qt::Key_R, Qt::ControlModifier, QChar(18));
        Backend().StopTimer(Timer);
        EXPECT_TRUE(Asked);
        EXPECT_EQ(Form.Grid1->RowCount(), Rows);
    });
}

TEST_F(GridEditorOnScreen, TheNamingTheDelimiterTheExportClearAndAboutFromTheToolbar)
{
    const fs::path File = ShotFolder() / "grid-editor-export.ltf";
    fs::remove(File);
    OpenEditor("Captions", stCaptions, [&](TDlgForm& Form) {
        // The first language renamed, the box of the second cancelled: the later keep their names.
        const String Second = Form.Grid1->Cells(2, 0), Third = Form.Grid1->Cells(3, 0);
        auto NamingBox = [](const String& Header) {
            return [=](TCustomForm& F) {
                auto* Box = dynamic_cast<TInputQueryForm*>(&F);
                return Box && Box->Caption() == "Languages naming" &&
                       Box->Prompt->Caption() == "Input language name for \"" + Header + "\":";
            };
        };
        const Integer Naming1 = WhenShown(NamingBox(Form.Grid1->Cells(1, 0)), [&](TCustomForm& Box) {
            Shoot(Box, "naming-box");
            dynamic_cast<TInputQueryForm&>(Box).Edit->SetText("ANGLAIS");
            Box.SetModalResult(mrOk);
        });
        const Integer Naming2 = WhenShown(NamingBox(Second), [](TCustomForm& Box) { Box.SetModalResult(mrCancel); });
        SendPress(Form.sbLanguages, {5, 5}, {5, 5});
        Backend().StopTimer(Naming1);
        Backend().StopTimer(Naming2);
        EXPECT_EQ(Form.Grid1->Cells(1, 0), "ANGLAIS");
        EXPECT_EQ(Form.Grid1->Cells(2, 0), Second);
        EXPECT_EQ(Form.Grid1->Cells(3, 0), Third);

        // The delimiter button pressed shows its field, focused; Enter there takes the new one.
        SendPress(Form.sbDelimiter, {5, 5}, {5, 5});
        EXPECT_TRUE(Form.sbDelimiter->Down());
        EXPECT_TRUE(Form.edDelim->Visible());
        EXPECT_TRUE(Form.edDelim->Focused());
        Form.edDelim->SetText("#");
        Shoot(Form, "delimiter-field");
        SendKey(Form.edDelim, Qt::Key_Return, Qt::NoModifier, QChar('\r'));
        Settle();
        EXPECT_TRUE(Form.Grid1->Focused());
        EXPECT_FALSE(Form.edDelim->Visible());
        EXPECT_FALSE(Form.sbDelimiter->Down());
        EXPECT_EQ(Form.sbDelimiter->Caption(), "#");

        // Save: the save dialog, then the file with the new delimiter and name.
        const Integer Saving = WhenShown([](TCustomForm& F) { return dynamic_cast<TSaveDialogForm*>(&F) != nullptr; },
                                         [&](TCustomForm& F) {
                                             Shoot(F, "save-dialog");
                                             auto& Save = dynamic_cast<TOpenDialogForm&>(F);
                                             Save.FileNameEdit->SetText(File.string());
                                             Save.OkButton->Click();
                                         });
        SendPress(Form.sbSave, {5, 5}, {5, 5});
        Backend().StopTimer(Saving);
        ASSERT_TRUE(fs::exists(File));
        const String Bytes = ReadFileBytes(File.string());
        EXPECT_NE(Bytes.find("DELIMITER=#"), String::npos);
        EXPECT_NE(Bytes.find("Language_1=ANGLAIS"), String::npos);
        EXPECT_NE(Bytes.find("[Captions]"), String::npos);

        // Clear asks first; No keeps every row.
        const Integer Rows = Form.Grid1->RowCount();
        bool Asked = false;
        const Integer Clearing = WhenShown([](TCustomForm& F) { return IsBox(F, "Delete all information?"); },
                                           [&](TCustomForm& Box) {
                                               Asked = true;
                                               Shoot(Box, "clear-question");
                                               Box.SetModalResult(mrNo);
                                           });
        SendPress(Form.sbClear, {5, 5}, {5, 5});
        Backend().StopTimer(Clearing);
        EXPECT_TRUE(Asked);
        EXPECT_EQ(Form.Grid1->RowCount(), Rows);

        // The about prompt, answered No (Yes would start the desktop's mail program).
        Asked = false;
        const Integer About = WhenShown(
            [](TCustomForm& F) {
                auto* Box = dynamic_cast<TMessageForm*>(&F);
                const String Text = Box && Box->Message() ? Box->Message()->Caption() : String();
                return Text.size() > 18 && Text.compare(Text.size() - 18, 18, "Send comments now?") == 0;
            },
            [&](TCustomForm& Box) {
                Asked = true;
                Shoot(Box, "about-prompt");
                Box.SetModalResult(mrNo);
            });
        SendPress(Form.sbAbout, {5, 5}, {5, 5});
        Backend().StopTimer(About);
        EXPECT_TRUE(Asked);
    });
    fs::remove(File);
}

TEST_F(GridEditorOnScreen, TheDictionaryToggleAndSubmenu)
{
    RegisterInprocServer(TAutoObjectFactory::Of<TShownDictionary>(ShownDictionaryClass()));
    OpenEditor("Captions", stCaptions, [&](TDlgForm& Form) {
        SendPress(Form.sbDictMan, {5, 5}, {5, 5});
        EXPECT_TRUE(Form.sbDictMan->Down());
        EXPECT_TRUE(TShownDictionary::Shown);
        Form.Grid1->SetFocus();
        Settle();
        ASSERT_TRUE(LookAtPopupSubmenu(Form, 1, 2, "D&ictionary", [&](QMenu& Sub) {
            std::vector<std::string> Texts;
            for (QAction* Action : Sub.actions()) {
                Texts.push_back(Action->text().toStdString());
                EXPECT_TRUE(Action->isEnabled()) << Texts.back();
            }
            EXPECT_EQ(Texts, (std::vector<std::string>{"&Show / Hide\tCtrl+Alt+D", "Add &Row\tCtrl+Alt+R",
                                                       "Add &All\tCtrl+Alt+A", "&Get translation\tCtrl+Alt+G",
                                                       "&Translate all\tCtrl+Alt+T"}));
            Shoot(Form, "dictionary-submenu");
        }));
        SendPress(Form.sbDictMan, {5, 5}, {5, 5});
        EXPECT_FALSE(Form.sbDictMan->Down());
        EXPECT_TRUE(Form.DictServer().IsEmpty()) << "saved, so released";
    });
    UnregisterInprocServer("lexdesk.TmlLangLexDesk");
}

} // namespace
