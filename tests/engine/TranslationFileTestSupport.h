// Helpers of the translation-file tests: a scratch folder, files written and read with "\n" for
// CR LF, and a form of class TForm1 named Form1, as in the file examples.
#pragma once

#include "EngineFormSupport.h"
#include "engine/mlLngTLV.h"

#include "vcl/SysUtils.h"

#include <gtest/gtest.h>


class TForm1 : public TForm {
    VCL_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
};

inline const String LtfData = String(TML_TEST_DATA) + "/ltf/";

// A TForm1 named Form1 with a language component of class L on it.
template <class L = TmlLang> struct TLangForm {
    TOwned<TForm1> Form;
    L* Lang = nullptr;

    explicit TLangForm(Integer Languages = 2, const String& Name = "Form1")
    {
        InitApplication();
        Form.reset(new TForm1(nullptr));
        Form->SetName(Name);
        Lang = new L(Form.get());
        Lang->SetNumLang(Languages);
    }
    template <class T> T* Add(const String& Name) { return Place<T>(Form.get(), Name, Form.get()); }
    // Empties every store, so that a test sees only the lines it puts in.
    void ClearStores()
    {
        for (Integer T = 0; T < StringsTypeCount; ++T)
            if (TStrings* Store = Lang->GetPropListByType(static_cast<TStringsType>(T)))
                Store->Clear();
    }
};

class TranslationFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(Dir.empty()); }

    String PathOf(const String& Name) const { return Scratch.PathOf(Name); }
    // Writes Text to a file of the scratch folder, each "\n" as CR LF.
    String WriteLtf(const String& Name, const String& Text) const
    {
        String Bytes;
        for (char C : Text) {
            if (C == '\n')
                Bytes += '\r';
            Bytes += C;
        }
        WriteFileAtomically(PathOf(Name), Bytes);
        return PathOf(Name);
    }
    // The file's bytes with CR LF shown as "\n".
    String ReadLtf(const String& Path) const
    {
        String Text;
        const String Bytes = ReadFileBytes(Path);
        for (std::size_t I = 0; I < Bytes.size(); ++I)
            if (!(Bytes[I] == '\r' && I + 1 < Bytes.size() && Bytes[I + 1] == '\n'))
                Text += Bytes[I];
        return Text;
    }

    TScratchFolder Scratch;
    const String& Dir = Scratch.Path();
};
