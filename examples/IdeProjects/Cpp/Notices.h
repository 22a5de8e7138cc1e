//---------------------------------------------------------------------------
#ifndef NoticesH
#define NoticesH
//---------------------------------------------------------------------------
#include <System.hpp>
//---------------------------------------------------------------------------
extern const AnsiString SOrdersFile;
extern const AnsiString SWelcome;
AnsiString OrderSummary(int Count);
//---------------------------------------------------------------------------
#endif
