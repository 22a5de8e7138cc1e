// The package as the development environment loads it: its resources first, then the localized
// dialogs, which register themselves on their own page, then the suite's main registration.
#include "package/mlreg.h"
#include "package/mlregres.h"

#include "engine/mlDialog.h"

#include "ide/Packages.h"

IDE_PACKAGE("TmlLang components", IDE_PACKAGE_EDITION,
            {{"mlregres", &mlregres::Register}, {"mlDialog", &mlDialog::Register}, {"mlreg", &mlreg::Register}})
