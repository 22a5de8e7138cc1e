// The main-menu interfaces (ToolIntf.h) over the host's TMainMenu. An item's interface watches
// its item: once the item is freed the interface is inert.
#pragma once

#include "ide/ToolIntf.h"

class TMainMenu;

TIMainMenuIntf* NewMainMenuInterface(TMainMenu* Menu);
