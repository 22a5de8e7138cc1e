// Small helpers shared by the engine tests: owners, store lines written with '|' for the
// delimiter, and a language component that records what collecting and applying were asked to do.
#pragma once

#include "engine/mlComp.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

template <class T> using TOwned = std::unique_ptr<T, TFreeDeleter>;

template <class T, class... A> TOwned<T> Make(A&&... Args)
{
    return TOwned<T>(new T(std::forward<A>(Args)...));
}

// A plain component standing in for a form or data module.
inline TOwned<TComponent> MakeOwner(const String& Name = "Form1")
{
    auto Owner = Make<TComponent>(nullptr);
    Owner->SetName(Name);
    return Owner;
}

inline TComponent* AddComponent(TComponent* Owner, const String& Name)
{
    auto* C = new TComponent(Owner);
    C->SetName(Name);
    return C;
}

// A folder of its own under /tmp, removed with what it holds when the scratch folder goes. A file
// dialog may have made it the current directory: the one before comes back first, so that
// nothing runs on in a directory that is gone.
class TScratchFolder {
public:
    TScratchFolder()
    {
        char Template[] = "/tmp/engine-test-XXXXXX";
        if (mkdtemp(Template))
            FPath = Template;
    }
    ~TScratchFolder()
    {
        std::error_code Ignored;
        std::filesystem::current_path(FWorkingDir, Ignored);
        if (!FPath.empty())
            std::filesystem::remove_all(FPath, Ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const String& Path() const { return FPath; }
    String PathOf(const String& Name) const { return FPath + "/" + Name; }

private:
    String FPath;
    std::filesystem::path FWorkingDir = std::filesystem::current_path();
};

// A store line written with '|' for the TAB delimiter: L("OK1|OK|Valider|").
inline String L(String Text)
{
    for (char& C : Text)
        if (C == '|')
            C = '\t';
    return Text;
}

inline void SetLines(TStrings* Store, const std::vector<String>& Lines)
{
    Store->Clear();
    for (const String& Line : Lines)
        Store->Add(L(Line));
}

inline std::vector<String> LinesOf(const TStrings* Store)
{
    return Store->ToVector();
}

inline std::vector<String> TabLines(const std::vector<String>& Lines)
{
    std::vector<String> Result;
    for (const String& Line : Lines)
        Result.push_back(L(Line));
    return Result;
}

// Records each BuildList and each ChangeLanguage (with the store marker it ran under); can be
// told to fail while applying.
class TRecordingLang : public TmlLang {
    VCL_CLASS(TRecordingLang, TmlLang)
public:
    explicit TRecordingLang(TComponent* AOwner) : TmlLang(AOwner) {}

    Integer BuildCount = 0;
    std::vector<Integer> AppliedMarkers;
    bool FailApplying = false;

    Integer ChangedStore() const { return FChangedStore; }
    Integer ApplyCount() const { return static_cast<Integer>(AppliedMarkers.size()); }

    void BuildList() override { ++BuildCount; }
    void ChangeLanguage() override
    {
        AppliedMarkers.push_back(FChangedStore);
        if (FailApplying)
            throw EAbort("applying failed");
        TmlLang::ChangeLanguage();
    }
};
