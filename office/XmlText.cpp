/*
 * Escapes text for XML byte by byte. Markup characters, and on request CR, LF and TAB, become
 * references. Any other byte must begin well-formed UTF-8 for a character XML 1.0 allows, or it is
 * replaced.
 */
#include "XmlText.h"

namespace {

// The UTF-8 bytes of U+FFFD. One is written for each rejected byte, and scanning resumes at the
// next byte.
const char* const Replacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at P holding a character XML allows, or 0.
std::size_t AllowedSequence(const String& Text, std::size_t P)
{
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(P);
    std::size_t Length;
    char32_t Code;
    if (Lead < 0x80)
        return Lead >= 0x20 || Lead == '\t' || Lead == '\r' || Lead == '\n' ? 1 : 0;
    // Lead bytes 0xC0 and 0xC1 can only start overlong forms, and bytes above 0xF4 start codes
    // past U+10FFFF, so they are rejected.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Code = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Code = Lead & 0x0F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Code = Lead & 0x07;
    } else {
        return 0;
    }
    if (P + Length > Text.size())
        return 0;
    for (std::size_t I = 1; I < Length; ++I) {
        if ((Byte(P + I) & 0xC0) != 0x80)
            return 0;
        Code = Code << 6 | (Byte(P + I) & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800. Two-byte forms are
    // already shortest, since 0xC0 and 0xC1 never get here.
    const bool Shortest = (Length == 3 && Code >= 0x800) || (Length == 4 && Code >= 0x10000) || Length == 2;
    // Surrogate codes and the noncharacters U+FFFE and U+FFFF are rejected.
    const bool Allowed = Code <= 0x10FFFF && !(Code >= 0xD800 && Code <= 0xDFFF) && Code != 0xFFFE && Code != 0xFFFF;
    return Shortest && Allowed ? Length : 0;
}

} // namespace

void AppendXmlText(String& Out, const String& Text, bool Attribute, bool KeepBreaks)
{
    for (std::size_t P = 0; P < Text.size();) {
        const char Ch = Text[P];
        switch (Ch) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += Attribute ? "&quot;" : "\"";
            break;
        case '\r':
            Out += KeepBreaks ? "&#13;" : "\r";
            break;
        case '\n':
            Out += KeepBreaks ? "&#10;" : "\n";
            break;
        case '\t':
            // A literal TAB in an attribute value is normalised to a space by XML readers, so it
            // needs a reference there; in element content it survives as it is.
            Out += KeepBreaks && Attribute ? "&#9;" : "\t";
            break;
        default: {
            const std::size_t Length = AllowedSequence(Text, P);
            if (Length == 0) {
                Out += Replacement;
                ++P;
            } else {
                Out.append(Text, P, Length);
                P += Length;
            }
            // P has already moved past the sequence, so the common increment is skipped.
            continue;
        }
        }
        ++P;
    }
}
