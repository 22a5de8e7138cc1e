// The environment's own components: the framework's standard classes on the palette pages
// "Standard", "Additional", "Win32", "System" and "Dialogs", registered when the environment
// starts, before any package.
#pragma once

void RegisterStandardComponents();
