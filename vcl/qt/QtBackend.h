// The Qt backend: the framework's windows as Qt 6 widgets (see README.md in this folder).
//
// A program links vcl_qt and calls RegisterQtBackend() before InitApplication(); the framework's
// Backend() then picks it unless "--backend=headless" or VCL_BACKEND=headless asks otherwise. The
// backend creates the QApplication when it is created, on Qt's offscreen platform when there is no
// display (no DISPLAY or WAYLAND_DISPLAY, and QT_QPA_PLATFORM not set).
//
// VCL_SCREENSHOT=file.png writes a PNG of the main form once it has been shown and painted;
// with VCL_SCREENSHOT_EXIT=1 the program then terminates.
#pragma once

#include "vcl/Backend.h"

#include <memory>

class TQtEventHub;

class TQtBackend : public TBackend {
public:
    TQtBackend();
    ~TQtBackend() override;

    String Name() const override { return "qt"; }
    std::unique_ptr<TControlPeer> CreatePeer(TControl& Control) override;

    void ProcessMessages() override;
    void WaitMessage() override;
    void WaitForEvents() override;
    void Post(std::function<void()> Call) override;
    Integer StartTimer(Cardinal IntervalMs, std::function<void()> OnTimer) override;
    void StopTimer(Integer Id) override;
    void Quit() override;

    TSize TextExtent(const String& Text, const TFont& Font) override;
    TRect ScreenRect() const override;
    std::vector<String> ScreenFonts() const override;
    String ClipboardText() const override;
    void SetClipboardText(const String& Text) override;
    bool ClipboardHasText() const override;
    bool ShellOpen(const String& FileOrUrl) override;
    // Opens the HTML page beside the help file the program names ("x.hlp" opens "x.html"; a
    // relative name is taken beside the program). False, with a line on stderr, when there is
    // no such page.
    bool ShowHelp(const String& HelpFile, Cardinal Command, std::uintptr_t Data) override;
    void SetScreenCursor(TCursor Cursor) override;
    bool SaveScreenshot(TCustomForm& Form, const String& PngFile) override;

    // The page ShowHelp opens for a help file.
    static String HelpPageFor(const String& HelpFile);

private:
    void AfterDispatch();
    std::unique_ptr<TQtEventHub> FHub;
};

// Makes the Qt backend available as "qt" (RegisterBackend) and the default of the program.
void RegisterQtBackend();
