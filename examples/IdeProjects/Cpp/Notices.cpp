//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop

#include "Notices.h"
//---------------------------------------------------------------------------
#pragma package(smart_init)

const AnsiString SOrdersFile = "orders.txt";
const AnsiString SWelcome = "Welcome to the order list!";
//---------------------------------------------------------------------------
AnsiString OrderSummary(int Count)
{
    if (Count == 1)
        return "There is one order.";
    return "There are " + IntToStr(Count) + " orders.";
}
//---------------------------------------------------------------------------
