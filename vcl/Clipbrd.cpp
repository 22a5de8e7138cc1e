/*
 * Passes clipboard text to and from the backend through one TClipboard that is created on first
 * use. Reads and writes go straight to the backend and nothing is cached. Open and Close only keep
 * the nesting count that IsOpen reports.
 */
#include "vcl/Clipbrd.h"

#include "vcl/Backend.h"

#include <memory>

VCL_IMPLEMENT_CLASS(TClipboard);

void TClipboard::DeclareProperties(TClassInfo&) {}

String TClipboard::AsText() const
{
    return Backend().ClipboardText();
}

void TClipboard::SetAsText(const String& Value)
{
    Backend().SetClipboardText(Value);
}

bool TClipboard::HasFormat(Word Format) const
{
    // An empty text is nothing to paste: the clipboard counts as holding no text.
    return Format == CF_TEXT && Backend().ClipboardHasText() && !Backend().ClipboardText().empty();
}

void TClipboard::Clear()
{
    // Clearing stores an empty text, which HasFormat then reports as no CF_TEXT.
    Backend().SetClipboardText("");
}

void TClipboard::Open()
{
    ++FOpenCount;
}

void TClipboard::Close()
{
    if (FOpenCount > 0)
        --FOpenCount;
}

TClipboard* Clipboard()
{
    static std::unique_ptr<TClipboard, TFreeDeleter> TheClipboard(new TClipboard);
    return TheClipboard.get();
}
