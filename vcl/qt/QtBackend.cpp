#include "vcl/qt/QtBackend.h"

#include "vcl/qt/QtCanvas.h"
#include "vcl/qt/QtDispatch.h"
#include "vcl/qt/QtFormPeer.h"
#include "vcl/qt/QtMenus.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtText.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QMimeData>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QToolTip>
#include <QUrl>

#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

namespace {

// How long after its first paint the main form's screenshot is taken: its children paint too.
constexpr int ScreenshotDelayMs = 100;

bool HasDisplay()
{
    auto Set = [](const char* Name) {
        const char* Value = std::getenv(Name);
        return Value && *Value;
    };
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// Qt's offscreen platform says for every window what it cannot do (raise it, pass size hints
// on), and Qt for each program without a runtime directory that it uses /tmp: noise, not news.
void FilterQtMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Message.startsWith(QLatin1String("This plugin does not support")) ||
        Message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(Type, Context, Message)) << '\n';
}

// The widgets take the framework's colours, which the framework paints its own controls in: one
// selection colour everywhere (a grid's selection and a tree's), check boxes whose frame shows on
// the button face, tool tips in the framework's hint colours.
QPalette FrameworkPalette()
{
    QPalette Palette;
    const std::pair<QPalette::ColorRole, TColor> Roles[] = {
        {QPalette::Window, clBtnFace},           {QPalette::WindowText, clWindowText},
        {QPalette::Base, clWindow},              {QPalette::AlternateBase, clBtnFace},
        {QPalette::Text, clWindowText},          {QPalette::Button, clBtnFace},
        {QPalette::ButtonText, clBtnText},       {QPalette::Light, clBtnHighlight},
        {QPalette::Midlight, cl3DLight},         {QPalette::Mid, clBtnShadow},
        {QPalette::Dark, clBtnShadow},           {QPalette::Shadow, cl3DDkShadow},
        {QPalette::Highlight, clHighlight},      {QPalette::HighlightedText, clHighlightText},
        {QPalette::ToolTipBase, clInfoBk},       {QPalette::ToolTipText, clInfoText},
        {QPalette::PlaceholderText, clGrayText},
    };
    for (const auto& [Role, Color] : Roles)
        Palette.setColor(Role, ToQColor(Color));
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Palette.setColor(QPalette::Disabled, Role, ToQColor(clGrayText));
    return Palette;
}

void MakeQtApplication()
{
    if (QCoreApplication::instance())
        return;
    if (!HasDisplay() && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(FilterQtMessages);
    // Qt reads its own options from the arguments; the program's arguments stay the program's.
    static String ProgramName = ParamStr(0).empty() ? String("vcl") : ParamStr(0);
    static char* Argv[] = {ProgramName.data(), nullptr};
    static int Argc = 1;
    auto* App = new QApplication(Argc, Argv);
    App->setQuitOnLastWindowClosed(false);
    QApplication::setPalette(FrameworkPalette());
    QToolTip::setPalette(FrameworkPalette());
    InstallQtInputFilter();
    RegisterQtPopupPresenter();
}

// Writes the screenshot that VCL_SCREENSHOT asks for once the main form has been painted.
void TakeRequestedScreenshot(TCustomForm& Form)
{
    static bool Taken = false;
    const char* File = std::getenv("VCL_SCREENSHOT");
    if (Taken || !File || !*File || !Application || Application->MainForm() != &Form)
        return;
    Taken = true;
    const String PngFile = File;
    QTimer::singleShot(ScreenshotDelayMs, qApp, [PngFile] {
        QtDispatch::Deliver([&] {
            TCustomForm* Main = Application ? Application->MainForm() : nullptr;
            if (!Main)
                return;
            if (Backend().SaveScreenshot(*Main, PngFile))
                std::cerr << "vcl: screenshot of " << Main->Name() << " written to " << PngFile << '\n';
            else
                std::cerr << "vcl: could not write the screenshot " << PngFile << '\n';
            const char* Exit = std::getenv("VCL_SCREENSHOT_EXIT");
            if (Exit && String(Exit) == "1")
                Application->Terminate();
        });
    });
}

} // namespace

// Timers and posted calls, on Qt's event loop.
class TQtEventHub : public QObject {
public:
    Integer StartTimer(Cardinal IntervalMs, std::function<void()> OnTimer)
    {
        const int QtId = startTimer(static_cast<int>(std::min<Cardinal>(IntervalMs, INT32_MAX)));
        const Integer Id = FNextId++;
        FTimers[QtId] = {Id, std::move(OnTimer)};
        FQtIds[Id] = QtId;
        return Id;
    }

    void StopTimer(Integer Id)
    {
        auto It = FQtIds.find(Id);
        if (It == FQtIds.end())
            return;
        killTimer(It->second);
        FTimers.erase(It->second);
        FQtIds.erase(It);
    }

protected:
    void timerEvent(QTimerEvent* Event) override
    {
        auto It = FTimers.find(Event->timerId());
        if (It == FTimers.end())
            return;
        // The call runs from a copy: it may stop its own timer.
        std::function<void()> OnTimer = It->second.OnTimer;
        QtDispatch::Deliver(OnTimer);
    }

private:
    struct TTimer {
        Integer Id = 0;
        std::function<void()> OnTimer;
    };
    std::map<int, TTimer> FTimers;
    std::map<Integer, int> FQtIds;
    Integer FNextId = 1;
};

TQtBackend::TQtBackend()
{
    MakeQtApplication();
    FHub = std::make_unique<TQtEventHub>();
    SetFormPaintedHook(TakeRequestedScreenshot);
}

TQtBackend::~TQtBackend()
{
    SetFormPaintedHook(nullptr);
}

std::unique_ptr<TControlPeer> TQtBackend::CreatePeer(TControl& Control)
{
    return CreateQtPeer(Control);
}

// --- Event loop ---

void TQtBackend::AfterDispatch()
{
    if (QtDispatch::Depth() == 0) {
        QtDispatch::DeleteDisposed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QtDispatch::RethrowPending();
}

void TQtBackend::ProcessMessages()
{
    QtDispatch::RethrowPending();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    PumpEventSources();
    AfterDispatch();
}

// Qt's loop sleeps until an event comes: the bus's messages are Qt events too, so the extra
// event sources are pumped after every wake without a period of their own.
void TQtBackend::WaitMessage()
{
    QtDispatch::RethrowPending();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    PumpEventSources();
    AfterDispatch();
}

void TQtBackend::WaitForEvents()
{
    WaitMessage();
}

void TQtBackend::Post(std::function<void()> Call)
{
    QMetaObject::invokeMethod(
        FHub.get(), [Call = std::move(Call)] { QtDispatch::Deliver(Call); }, Qt::QueuedConnection);
}

Integer TQtBackend::StartTimer(Cardinal IntervalMs, std::function<void()> OnTimer)
{
    return FHub->StartTimer(IntervalMs, std::move(OnTimer));
}

void TQtBackend::StopTimer(Integer Id)
{
    FHub->StopTimer(Id);
}

// The framework's loops end on Application.Terminated; a loop waiting for events wakes up to see it.
void TQtBackend::Quit()
{
    if (QAbstractEventDispatcher* Dispatcher = QAbstractEventDispatcher::instance(qApp->thread()))
        Dispatcher->wakeUp();
}

// --- Drawing, screen and desktop services ---

TSize TQtBackend::TextExtent(const String& Text, const TFont& Font)
{
    return QtTextExtent(Text, Font);
}

TRect TQtBackend::ScreenRect() const
{
    QScreen* Primary = QGuiApplication::primaryScreen();
    return Primary ? FromQRect(Primary->geometry()) : Rect(0, 0, 1024, 768);
}

std::vector<String> TQtBackend::ScreenFonts() const
{
    std::vector<String> Fonts;
    for (const QString& Family : QFontDatabase::families())
        Fonts.push_back(FromQt(Family));
    return Fonts;
}

String TQtBackend::ClipboardText() const
{
    return FromQt(QGuiApplication::clipboard()->text());
}

void TQtBackend::SetClipboardText(const String& Text)
{
    QGuiApplication::clipboard()->setText(ToQt(Text));
}

bool TQtBackend::ClipboardHasText() const
{
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && Data->hasText();
}

bool TQtBackend::ShellOpen(const String& FileOrUrl)
{
    const QUrl Url = QUrl::fromUserInput(ToQt(FileOrUrl), QDir::currentPath(), QUrl::AssumeLocalFile);
    return Url.isValid() && QDesktopServices::openUrl(Url);
}

String TQtBackend::HelpPageFor(const String& HelpFile)
{
    String Page = ChangeFileExt(HelpFile, ".html");
    if (!Page.empty() && Page[0] != '/')
        Page = ExtractFilePath(ParamStr(0)) + Page;
    return Page;
}

bool TQtBackend::ShowHelp(const String& HelpFile, Cardinal Command, std::uintptr_t)
{
    if (Command == HELP_QUIT)
        return true;
    const String Page = HelpPageFor(HelpFile);
    if (!FileExists(Page)) {
        std::cerr << "vcl: no help page " << Page << " for the help file " << HelpFile << '\n';
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(Page)));
}

void TQtBackend::SetScreenCursor(TCursor Cursor)
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (Cursor != crDefault)
        QGuiApplication::setOverrideCursor(QtCursorShape(Cursor));
}

// The window as it shows, with the lists dropped down and the menus open over it: those are
// windows of their own, drawn in where they lie (the picture grows to hold them).
bool TQtBackend::SaveScreenshot(TCustomForm& Form, const String& PngFile)
{
    QWidget* Window = QtWidgetOf(&Form);
    if (!Window)
        return false;
    const QPixmap Shot = Window->grab();
    const QPoint Origin = Window->mapToGlobal(QPoint(0, 0));
    QRect Area(QPoint(0, 0), Window->size());
    std::vector<std::pair<QPoint, QPixmap>> Popups;
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top != Window && Top->isVisible() && Top->windowType() == Qt::Popup) {
            const QPoint At = Top->mapToGlobal(QPoint(0, 0)) - Origin;
            Popups.emplace_back(At, Top->grab());
            Area |= QRect(At, Top->size());
        }
    if (Popups.empty())
        return Shot.save(ToQt(PngFile), "PNG");
    QPixmap Whole(Area.size() * Shot.devicePixelRatio());
    Whole.setDevicePixelRatio(Shot.devicePixelRatio());
    Whole.fill(Qt::transparent);
    QPainter Painter(&Whole);
    Painter.drawPixmap(-Area.topLeft(), Shot);
    for (const auto& [At, Picture] : Popups)
        Painter.drawPixmap(At - Area.topLeft(), Picture);
    Painter.end();
    return Whole.save(ToQt(PngFile), "PNG");
}

void RegisterQtBackend()
{
    RegisterBackend("qt", []() -> std::unique_ptr<TBackend> {
        // Widgets need the widget application; a program that made a plain Qt application
        // first (without the Qt backend) cannot have them.
        if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::cerr << "vcl: a Qt core application exists already; the Qt backend cannot show windows\n";
            return nullptr;
        }
        return std::make_unique<TQtBackend>();
    });
}
