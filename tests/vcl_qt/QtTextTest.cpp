// Positions between the framework's UTF-8 text (bytes, CR LF) and the QString a Qt widget shows.
#include "vcl/qt/QtText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

struct TPositionCase {
    const char* Name;
    String Text;
    // Whether the text is converted as multi-line text, where a line break is one unit, or as a
    // single line.
    bool Lines;
    // A byte offset in the framework's text, always at a character's start.
    Integer Bytes;
    // The same position counted in QString UTF-16 units.
    int Units;
};

// Bytes is a position at a character's start; Units the same position in the QString.
const TPositionCase PositionCases[] = {
    {"ascii", "abc", false, 2, 2},
    {"two-byte characters", "\xC3\xA4\xC3\xB6x", false, 4, 2},
    {"a character beyond the basic plane takes two units", "\xF0\x9F\x98\x80x", false, 4, 2},
    {"CR LF is one line break in a text widget", "ab\r\ncd", true, 4, 3},
    {"a lone CR is one too", "ab\rcd", true, 3, 3},
    {"CR LF in a single-line edit are two characters", "ab\r\ncd", false, 4, 4},
    {"each byte of a broken sequence is one character", "\xC3"
                                                        "A\xE2\x82x",
     false, 4, 4},
    {"an overlong sequence is broken", "\xC0\x80x", false, 2, 2},
    {"an encoded surrogate is broken", "\xED\xA0\x80x", false, 3, 3},
    {"a leading U+FEFF is a character", "\xEF\xBB\xBFx", false, 3, 1},
};

// GoogleTest prints the case's name in failure messages instead of a raw memory dump.
void PrintTo(const TPositionCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class QtTextPositions : public ::testing::TestWithParam<TPositionCase> {};

TEST_P(QtTextPositions, MapBothWaysAndAgreeWithTheQString)
{
    const TPositionCase& Case = GetParam();
    EXPECT_EQ(BytesToQtUnits(Case.Text, Case.Bytes, Case.Lines), Case.Units);
    // Each case is checked in both directions, so the mapping must be exact both ways.
    EXPECT_EQ(QtUnitsToBytes(Case.Text, Case.Units, Case.Lines), Case.Bytes);
    const QString Shown = Case.Lines ? ToQtLines(Case.Text) : ToQt(Case.Text);
    // The whole text's byte length must map to the length of the QString that is actually shown.
    EXPECT_EQ(BytesToQtUnits(Case.Text, static_cast<Integer>(Case.Text.size()), Case.Lines), Shown.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, QtTextPositions, ::testing::ValuesIn(PositionCases),
                         [](const ::testing::TestParamInfo<TPositionCase>& Info) {
                             String Name;
                             for (const char* C = Info.param.Name; *C; ++C)
                                 Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
                             return Name;
                         });

TEST(QtText, TextShownAndReadBackKeepsALeadingU_FEFF)
{
    for (const char* Text : {"\xEF\xBB\xBFx", "\xEF\xBF\xBE\xC3\xA9"}) {
        // Converting to a QString and back must return the same bytes, for single-line and for
        // multi-line conversion.
        EXPECT_EQ(FromQt(ToQt(Text)), Text);
        EXPECT_EQ(FromQt(ToQtLines(Text)), Text);
    }
}

TEST(QtText, APositionInsideACharacterCountsAsItsStart)
{
    EXPECT_EQ(BytesToQtUnits("\xC3\xA4x", 1, false), 1) << "the whole character before the position";
    EXPECT_EQ(QtUnitsToBytes("\xF0\x9F\x98\x80x", 1, false), 4) << "half a surrogate pair takes the pair";
}

} // namespace
