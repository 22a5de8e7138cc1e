/*
 * Works out whether form bytes are binary or text, parses them into a TFormObject tree and records
 * how they were stored in a TFormFileLayout: the format, the resource header and the first line
 * break. It also turns a tree and a layout back into bytes. The file functions wrap this pair:
 * reading adds the file's name to reader and parser errors, and writing goes through
 * WriteFileAtomically. Loading and saving a component pass through TReader and TWriter on the same
 * tree, so the layout a load returns can be handed unchanged to the matching save.
 */
#include "vcl/FormFiles.h"

#include "vcl/Stream.h"
#include "vcl/SysUtils.h"

namespace {

const String ByteOrderMark = "\xEF\xBB\xBF";

bool StartsWith(const String& S, std::string_view Prefix, size_t At = 0)
{
    return S.compare(At, Prefix.size(), Prefix) == 0;
}

bool StartsWithWord(const String& S, size_t At, std::string_view Word)
{
    if (S.size() < At + Word.size())
        return false;
    for (size_t I = 0; I < Word.size(); ++I)
        if ((S[At + I] | 0x20) != Word[I])
            return false;
    // The word must end the text or be followed by a byte at or below a space, so "objects" is
    // rejected.
    return S.size() == At + Word.size() || static_cast<unsigned char>(S[At + Word.size()]) <= ' ';
}

String FirstLineBreak(const String& Text)
{
    size_t Lf = Text.find('\n');
    // Only the first LF counts: "a\nb\r\n" gives "\n" because the byte before that LF is 'a'. Text
    // with no LF at all falls back to "\r\n", the layout's default.
    return Lf != String::npos && Lf > 0 && Text[Lf - 1] == '\r' ? String("\r\n") : Lf != String::npos ? "\n" : "\r\n";
}

// The reader's message with the file it is about.
template <class E> [[noreturn]] void RaiseForFile(const String& FileName, const E& Error)
{
    throw E(ExtractFileName(FileName) + ": " + Error.Message());
}

String WithResourceHeader(const String& Binary, const TFormObject& Root, const TFormResourceHeader& Read)
{
    TFormResourceHeader Header = Read;
    const String Name = FormResourceName(Root.ClassName);
    // The name is compared ignoring case, so a header whose name differs only in case keeps its
    // own spelling.
    if (!SameText(Header.Name, Name))
        Header.Name = Name;
    // The header is written for the new binary's size, and the padding for that size goes after
    // the binary.
    return WriteFormResourceHeader(Header, Binary.size()) + Binary + FormResourcePadding(Header, Binary.size());
}

} // namespace

TFormFileLayout TFormFileLayout::Binary()
{
    TFormFileLayout Layout;
    Layout.Format = sofBinary;
    Layout.ResourceHeader = TFormResourceHeader();
    return Layout;
}

TFormFileLayout TFormFileLayout::Text()
{
    return TFormFileLayout();
}

TStreamOriginalFormat TestFormFormat(const String& Bytes)
{
    TFormResourceHeader Header;
    size_t Length = 0;
    try {
        if (StartsWith(Bytes, "TPF0") || ReadFormResourceHeader(Bytes, Header, Length))
            return sofBinary;
    } catch (const EReadError&) {
        // A header that fails to read still counts as binary, so ParseFormFile reads it again and
        // the reader's error reaches the caller instead of a text parse being tried.
        return sofBinary;
    }
    const bool Marked = StartsWith(Bytes, ByteOrderMark);
    size_t At = Marked ? ByteOrderMark.size() : 0;
    while (At < Bytes.size() && static_cast<unsigned char>(Bytes[At]) <= ' ')
        ++At;
    for (std::string_view Word : {"object", "inherited", "inline"})
        if (StartsWithWord(Bytes, At, Word))
            return Marked ? sofUTF8Text : sofText;
    return sofUnknown;
}

TStreamOriginalFormat TestStreamFormat(TStream& Stream)
{
    const Int64 Start = Stream.Position();
    String Head(512, '\0');
    // Reads at most 512 bytes; a negative Read result is clamped to zero, which leaves an empty
    // head.
    Head.resize(static_cast<size_t>(std::max<Int64>(0, Stream.Read(Head.data(), static_cast<Int64>(Head.size())))));
    // Restored before the test so that the caller reads the stream from where it started.
    Stream.SetPosition(Start);
    return TestFormFormat(Head);
}

TFormFile ParseFormFile(const String& Bytes)
{
    TFormFile File;
    File.Layout.Format = TestFormFormat(Bytes);
    if (File.Layout.Format == sofBinary) {
        TFormResourceHeader Header;
        size_t Length = 0;
        // A bare "TPF0" stream leaves ResourceHeader empty, so writing it back gives a bare stream
        // again.
        if (ReadFormResourceHeader(Bytes, Header, Length))
            File.Layout.ResourceHeader = Header;
        File.Root = ReadBinaryForm(Bytes);
        return File;
    }
    File.Root = ReadTextForm(Bytes);
    // Bytes with no recognised keyword that ReadTextForm still accepted are recorded as plain
    // text.
    if (File.Layout.Format == sofUnknown)
        File.Layout.Format = sofText;
    File.Layout.LineBreak = FirstLineBreak(Bytes);
    return File;
}

String FormFileBytes(const TFormObject& Root, const TFormFileLayout& Layout)
{
    if (Layout.Format == sofBinary) {
        const String Binary = WriteBinaryForm(Root);
        return Layout.ResourceHeader ? WithResourceHeader(Binary, Root, *Layout.ResourceHeader) : Binary;
    }
    return WriteTextForm(Root, {Layout.LineBreak, Layout.Format == sofUTF8Text});
}

TFormFile ReadFormFile(const String& FileName)
{
    const String Bytes = ReadFileBytes(FileName);
    try {
        return ParseFormFile(Bytes);
    } catch (const EParserError& E) {
        RaiseForFile(FileName, E);
    } catch (const EReadError& E) {
        RaiseForFile(FileName, E);
    }
}

void WriteFormFile(const String& FileName, const TFormObject& Root, const TFormFileLayout& Layout)
{
    WriteFileAtomically(FileName, FormFileBytes(Root, Layout));
}

TComponent* LoadComponentFromFormFile(const TFormFile& File, TComponent* Root, const TReaderError& OnError)
{
    TReader Reader(File.Root);
    Reader.KeepUnknown = true;
    Reader.OnError = OnError;
    return Reader.ReadRootComponent(Root);
}

TFormFileLayout LoadComponentFromFile(const String& FileName, TComponent* Root, const TReaderError& OnError)
{
    TFormFile File = ReadFormFile(FileName);
    try {
        LoadComponentFromFormFile(File, Root, OnError);
    } catch (const EReadError& E) {
        RaiseForFile(FileName, E);
    }
    return File.Layout;
}

String ComponentFormFileBytes(TComponent* Root, const TFormFileLayout& Layout)
{
    TWriter Writer;
    Writer.WriteRootComponent(Root);
    // The writer's tree goes through the same FormFileBytes as a parsed file, so both are written
    // the same way for one layout.
    return FormFileBytes(Writer.Tree(), Layout);
}

void SaveComponentToFile(const String& FileName, TComponent* Root, const TFormFileLayout& Layout)
{
    WriteFileAtomically(FileName, ComponentFormFileBytes(Root, Layout));
}
