#include "vcl/qt/QtText.h"

#include <algorithm>

namespace {

// The bytes and the UTF-16 units of the character (or line break) that starts at Index.
struct TCharSpan {
    Integer Bytes = 1;
    int Units = 1;
};

TCharSpan SpanAt(const String& Text, std::size_t Index, bool Lines)
{
    const auto Lead = static_cast<unsigned char>(Text[Index]);
    if (Lines && Lead == '\r' && Index + 1 < Text.size() && Text[Index + 1] == '\n')
        return {2, 1};
    if (Lead < 0xC0)
        return {1, 1};
    // A sequence cut short by the end of the text is taken whole: Qt turns it into one character.
    const Integer Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
    const Integer Available = static_cast<Integer>(Text.size() - Index);
    return {std::min(Length, Available), Length == 4 ? 2 : 1};
}

} // namespace

QString ToQt(const String& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

String FromQt(const QString& Text)
{
    const QByteArray Bytes = Text.toUtf8();
    return String(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

QString ToQtLines(const String& Text)
{
    String Normal;
    Normal.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r') {
            Normal += '\n';
            if (I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
        } else
            Normal += Text[I];
    }
    return ToQt(Normal);
}

int BytesToQtUnits(const String& Text, Integer Bytes, bool Lines)
{
    int Units = 0;
    std::size_t I = 0;
    while (I < Text.size() && static_cast<Integer>(I) < Bytes) {
        const TCharSpan Span = SpanAt(Text, I, Lines);
        Units += Span.Units;
        I += static_cast<std::size_t>(Span.Bytes);
    }
    return Units;
}

Integer QtUnitsToBytes(const String& Text, int Units, bool Lines)
{
    int Seen = 0;
    std::size_t I = 0;
    while (I < Text.size() && Seen < Units) {
        const TCharSpan Span = SpanAt(Text, I, Lines);
        Seen += Span.Units;
        I += static_cast<std::size_t>(Span.Bytes);
    }
    return static_cast<Integer>(I);
}
