// What the fuzz harnesses share: reporting a broken rule, and a scratch folder of their own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

// A harness reports a broken rule by aborting: libFuzzer keeps the input, and the seed replay
// of the test suite fails on it.
inline void Require(bool Condition, const char* What)
{
    if (!Condition) {
        std::fprintf(stderr, "fuzz rule broken: %s\n", What);
        std::abort();
    }
}

// A new folder under the temporary folder, removed with what it holds when the harness ends
// normally (after a crash it stays, beside the input that libFuzzer kept).
class TScratchFolder {
public:
    explicit TScratchFolder(const char* Prefix)
    {
        std::string Template = (std::filesystem::temp_directory_path() / (std::string(Prefix) + "-XXXXXX")).string();
        Require(mkdtemp(Template.data()) != nullptr, "cannot create the scratch folder");
        FPath = Template;
    }
    ~TScratchFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(FPath, Ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string File(const char* Name) const { return FPath + "/" + Name; }

private:
    std::string FPath;
};

} // namespace fuzz
