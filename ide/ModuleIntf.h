// The interfaces of a module (EditIntf.h) over the environment's modules. Each interface holds
// the module weakly: once the module is closed the interface answers as an inert one.
#pragma once

#include "ide/EditIntf.h"

#include <memory>

class TIdeModule;

TIModuleInterface* NewModuleInterface(const std::shared_ptr<TIdeModule>& Module);
