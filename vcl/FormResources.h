// Form definitions and bitmaps compiled into the program, registered by name at static
// initialisation. Form definitions:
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

// Bitmaps (the bytes of a BMP file), as the program's bitmap resources: TBitmap's
// LoadFromResourceName and TImageList's ResourceLoad read them. Registered like a definition
// (cmake/TmlEmbedForm.cmake: tml_embed_bitmap), found ignoring case.
bool RegisterBitmapResource(const String& Name, const String& Bytes);
const String* FindBitmapResource(const String& Name);

// The program's module, in which its resources are looked up.
inline constexpr Integer HInstance = 0;

// Reads the definition registered under ResName into Instance, or into a new component of the
// definition's class when Instance is nullptr; EResNotFound when there is none. Returns the root.
TComponent* ReadComponentRes(const String& ResName, TComponent* Instance);
// Reads into Instance the definitions registered for its class and for its ancestors up to, not
// including, RootAncestor: the farthest ancestor's first, all within one loading. False when none
// of those classes has a definition.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);
