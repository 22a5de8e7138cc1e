/*
 * Registers the three office servers, one after another, in a single call.
 */
#include "OfficeServers.h"

#include "ExcelApplication.h"
#include "WordApplication.h"
#include "WordBasic.h"

void RegisterOfficeServers()
{
    RegisterWordApplication();
    RegisterWordBasic();
    RegisterExcelApplication();
}
