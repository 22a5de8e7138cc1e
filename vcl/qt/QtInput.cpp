/*
 * Translates Qt key and mouse events into the framework's virtual key codes, shift states, mouse
 * buttons and typed text. VirtualKeyOf tries the keypad first, then letters and digits, then
 * function keys, and last a table of named keys. TypedText then uses the event's text, together
 * with the code and shift state already worked out, to decide what the key types. The only state
 * is the table, which is built once on first use.
 */
#include "vcl/qt/QtInput.h"

#include "vcl/qt/QtText.h"

#include <map>

namespace {

// The keypad digit codes run consecutively from VK_NUMPAD0, so KeypadKey adds the digit's offset
// to it.
constexpr Word VK_NUMPAD0 = 0x60;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_DIVIDE = 0x6F;
constexpr Word VK_PAUSE = 0x13;
constexpr Word VK_CAPITAL = 0x14;
constexpr Word VK_SNAPSHOT = 0x2C;
constexpr Word VK_APPS = 0x5D;
constexpr Word VK_NUMLOCK = 0x90;
constexpr Word VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA;      // ;:
constexpr Word VK_OEM_PLUS = 0xBB;   // =+
constexpr Word VK_OEM_COMMA = 0xBC;  // ,<
constexpr Word VK_OEM_MINUS = 0xBD;  // -_
constexpr Word VK_OEM_PERIOD = 0xBE; // .>
constexpr Word VK_OEM_2 = 0xBF;      // /?
constexpr Word VK_OEM_3 = 0xC0;      // `~
constexpr Word VK_OEM_4 = 0xDB;      // [{
constexpr Word VK_OEM_5 = 0xDC;      // \|
constexpr Word VK_OEM_6 = 0xDD;      // ]}
constexpr Word VK_OEM_7 = 0xDE;      // '"

// Built on the first call and shared after that; a key that is not in it gets code 0 from
// VirtualKeyOf. The unshifted and shifted Qt keys of one physical key map to the same code, e.g.
// Key_Semicolon and Key_Colon both give VK_OEM_1, so the code does not depend on Shift.
const std::map<int, Word>& NamedKeys()
{
    static const std::map<int, Word> Map = {
        {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_AltGr, VK_MENU},
        {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Print, VK_SNAPSHOT},   {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
        {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
        {Qt::Key_Plus, VK_OEM_PLUS},    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
        {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS},
        {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
        {Qt::Key_Slash, VK_OEM_2},      {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3},
        {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4},
        {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6},
        {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
        // The shifted digits of a US keyboard.
        {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
    };
    return Map;
}

// Consulted only when the event carries KeypadModifier. It returns 0 for a key with no keypad
// code, so VirtualKeyOf falls through to the ordinary mapping. Example: Key_7 gives VK_NUMPAD0 +
// 7; Period and Comma both give VK_DECIMAL.
Word KeypadKey(int Key)
{
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
        return static_cast<Word>(VK_NUMPAD0 + (Key - Qt::Key_0));
    switch (Key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

} // namespace

// The keypad check comes first so that keypad digits and operators get numpad codes instead of
// '0'..'9' or the OEM codes from the table. Qt's values for Key_A..Key_Z and Key_0..Key_9 are
// their uppercase ASCII codes and are returned as they are. Function keys are offsets from VK_F1,
// e.g. Key_F3 gives VK_F1 + 2.
Word VirtualKeyOf(const QKeyEvent& Event)
{
    const int Key = Event.key();
    if (Event.modifiers().testFlag(Qt::KeypadModifier))
        if (Word Code = KeypadKey(Key))
            return Code;
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return static_cast<Word>(Key);
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return static_cast<Word>(VK_F1 + (Key - Qt::Key_F1));
    auto It = NamedKeys().find(Key);
    return It == NamedKeys().end() ? 0 : It->second;
}

// Builds the set flag by flag; modifiers other than Shift, Ctrl and Alt (keypad, meta) are not
// carried over. Key events pass Qt::NoButton, so only modifier flags appear for them.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState Shift;
    if (Modifiers.testFlag(Qt::ShiftModifier))
        Shift.Include(ssShift);
    if (Modifiers.testFlag(Qt::ControlModifier))
        Shift.Include(ssCtrl);
    if (Modifiers.testFlag(Qt::AltModifier))
        Shift.Include(ssAlt);
    if (Buttons.testFlag(Qt::LeftButton))
        Shift.Include(ssLeft);
    if (Buttons.testFlag(Qt::RightButton))
        Shift.Include(ssRight);
    if (Buttons.testFlag(Qt::MiddleButton))
        Shift.Include(ssMiddle);
    return Shift;
}

// On false, Result is left untouched, so the caller keeps the default it put there.
bool MouseButtonOf(Qt::MouseButton Button, TMouseButton& Result)
{
    switch (Button) {
    case Qt::LeftButton:
        Result = mbLeft;
        return true;
    case Qt::RightButton:
        Result = mbRight;
        return true;
    case Qt::MiddleButton:
        Result = mbMiddle;
        return true;
    default:
        return false;
    }
}

// Alt without Ctrl types nothing, which leaves a lone Alt+key free for the menu accelerators tried
// in TQtPeer::FilterKey. Ctrl+Alt keeps the event's own text.
String TypedText(const QKeyEvent& Event, Word Key, TShiftState Shift)
{
    if (Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl))
        return String();
    // Ctrl+letter types its control character also where the platform plugin gives no text.
    if (Shift.Contains(ssCtrl) && Key >= 'A' && Key <= 'Z')
        return Shift.Contains(ssAlt) ? FromQt(Event.text()) : String(1, static_cast<char>(Key - 'A' + 1));
    String Text = FromQt(Event.text());
    // Delete types nothing on the platform; some keyboards give it DEL.
    if (Text == "\x7f" || Key == VK_DELETE)
        return String();
    // When the platform gives no text for Return, Backspace, Escape or Tab, their control
    // character is supplied, so these keys still reach HandleKeyPress.
    if (Text.empty()) {
        switch (Key) {
        case VK_RETURN:
            return "\r";
        case VK_BACK:
            return "\b";
        case VK_ESCAPE:
            return "\x1b";
        case VK_TAB:
            return "\t";
        default:
            break;
        }
    }
    return Text;
}
