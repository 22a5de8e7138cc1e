#include "vcl/qt/QtText.h"

#include <QStringDecoder>

namespace {

// The bytes and the UTF-16 units of the character (or line break) that starts at Index.
struct TCharSpan {
    Integer Bytes = 1;
    int Units = 1;
};

// The length of the valid UTF-8 sequence that starts at Index, or 0 when the bytes there are not
// one (cut short, overlong, a surrogate, beyond U+10FFFF).
Integer ValidSequenceAt(const String& Text, std::size_t Index)
{
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(Index);
    Integer Length;
    unsigned char Low = 0x80, High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF)
        Length = 2;
    else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        if (Lead == 0xE0)
            Low = 0xA0;
        else if (Lead == 0xED)
            High = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        if (Lead == 0xF0)
            Low = 0x90;
        else if (Lead == 0xF4)
            High = 0x8F;
    } else
        return 0;
    if (Index + static_cast<std::size_t>(Length) > Text.size())
        return 0;
    if (Byte(Index + 1) < Low || Byte(Index + 1) > High)
        return 0;
    for (Integer I = 2; I < Length; ++I)
        if ((Byte(Index + static_cast<std::size_t>(I)) & 0xC0) != 0x80)
            return 0;
    return Length;
}

// Qt turns each byte of a sequence that is not valid UTF-8 into one U+FFFD.
TCharSpan SpanAt(const String& Text, std::size_t Index, bool Lines)
{
    const auto Lead = static_cast<unsigned char>(Text[Index]);
    if (Lines && Lead == '\r' && Index + 1 < Text.size() && Text[Index + 1] == '\n')
        return {2, 1};
    if (Lead < 0x80)
        return {1, 1};
    const Integer Length = ValidSequenceAt(Text, Index);
    if (Length == 0)
        return {1, 1};
    return {Length, Length == 4 ? 2 : 1};
}

} // namespace

// QString::fromUtf8 would drop a leading U+FEFF as a byte order mark; here it is the text's own.
QString ToQt(const String& Text)
{
    QStringDecoder Decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return Decoder(QByteArrayView(Text.data(), static_cast<qsizetype>(Text.size())));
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
