// A C++Builder unit for the source scanner: literals the language joins, prefixes, raw literals
// and directives in a routine body. Stub declarations above the body let it compile alone.
struct AnsiString { AnsiString(const char*); };
struct TmlLang { AnsiString GetText(const char*); };
struct TForm1 { TmlLang* mlLang1; void Button1Click(); };
TForm1* Form1;
void Use(const AnsiString&);
template <class T> void UseAny(const T*);

void TForm1::Button1Click()
{
  Use("plain");
  UseAny(L"Wide ""text");
  UseAny(L"a" /* c */ "b");
  UseAny("x" L"y");
  UseAny(L"split"
         "wide");
#include "Unit2.h"
#pragma message("Building")
#line 20 "Unit1.cpp"
#define GREETING "Hello"
  Use(GREETING);
  UseAny(R"(say "hi")");
  UseAny(LR"x(a)" b)x");
  UseAny(u8R"(q)" "r");
  Use("a" "b");
  Use("A long text split "
      "over two lines");
  Use("one " /* c */ "two" // c
      "three");
  Use(Form1->mlLang1->GetText( "IDS_9" ));
}
