// Test support: the framework's component classes that developers' form files name, registered
// so that a form text creates them by class name (any other class becomes a placeholder).
#pragma once

#include "vcl/ActnList.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

inline void RegisterFormClasses()
{
    InitApplication();
    RegisterStdCtrls();
    RegisterExtCtrls();
    RegisterComCtrls();
    RegisterButtons();
    RegisterMenus();
    RegisterDialogs();
    RegisterGrids();
    RegisterActnList();
    RegisterFrames();
}
