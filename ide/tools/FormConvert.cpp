// ide_formconvert TEXT-FORM BINARY-FORM
//
// Writes the form file that the platform's designer would write for a form definition in text.
#include "ide/FormDefinitionFile.h"

#include "vcl/SysUtils.h"

#include <iostream>

int main(int Argc, char** Argv)
{
    if (Argc != 3) {
        std::cerr << "usage: ide_formconvert TEXT-FORM BINARY-FORM\n";
        return 2;
    }
    try {
        WriteFormDefinitionFile(Argv[2], ReadTextForm(ReadFileBytes(Argv[1])));
    } catch (const Exception& E) {
        std::cerr << Argv[1] << ": " << E.Message() << '\n';
        return 1;
    }
    return 0;
}
