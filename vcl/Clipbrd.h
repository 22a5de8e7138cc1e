// The clipboard: text through the backend's clipboard service (the desktop's under Qt, a
// recording one headless).
#pragma once

#include "vcl/Persistent.h"

inline constexpr Word CF_TEXT = 1;

class TClipboard : public TPersistent {
    VCL_CLASS(TClipboard, TPersistent)
public:
    String AsText() const;
    void SetAsText(const String& Value);
    // Only text is kept on the clipboard: true for CF_TEXT while there is text that is not empty.
    bool HasFormat(Word Format) const;
    void Clear();
    // Opens the clipboard for several operations in a row; calls nest, and each Open needs its
    // Close. A Close without Open does nothing.
    void Open();
    void Close();
    bool IsOpen() const { return FOpenCount > 0; }

private:
    Integer FOpenCount = 0;
};

// The program's clipboard, created on first use.
TClipboard* Clipboard();
