// Form definitions compiled into the program, registered by name at static initialisation:
//
//   static const bool MainFormResource = RegisterFormResource("TMainForm", R"(object MainForm: TMainForm
//     Caption = 'Main'
//   end
//   )");
//
// A form reads the definition named like its class when it is constructed (InitInheritedComponent);
// an inherited form's class has a definition of its own beside its ancestor's, holding only what
// differs ("inherited MainForm2: TMainForm2 ... end").
#pragma once

#include "vcl/Component.h"

VCL_EXCEPTION(EResNotFound, Exception); // "Resource %s not found"

// Registers a definition in the text format under Name (ignoring case); a later registration of
// the same name replaces the earlier. Returns true, for use in a static initialiser.
bool RegisterFormResource(const String& Name, const String& Text);
// The text registered under Name, or nullptr.
const String* FindFormResource(const String& Name);

// Reads the definition registered under ResName into Instance, or into a new component of the
// definition's class when Instance is nullptr; EResNotFound when there is none. Returns the root.
TComponent* ReadComponentRes(const String& ResName, TComponent* Instance);
// Reads into Instance the definitions registered for its class and for its ancestors up to, not
// including, RootAncestor: the farthest ancestor's first, all within one loading. False when none
// of those classes has a definition.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);
