// Unit mlreg: the package's registration, which the development environment runs when it loads
// the package. It puts the language components, the dispatcher, the 3-D label and the form
// storage on the palette page "Norvexa" and binds the translation editors to the language
// components: the eleven-verb component editor, the store property editors, the do-not-translate
// list editor and, on TmlLangTLV, the item list's editor. (The localized dialogs register
// themselves, mlDialog::Register.)
#pragma once

namespace mlreg {

void Register();

} // namespace mlreg
