// Runs a fuzz harness once on every file of the folders (or on the files) named on the command
// line, in name order, folders recursively: the test suite's way of checking each harness's seed
// corpus, built with any compiler and without libFuzzer. A harness reports a broken rule by
// aborting, so a failed input ends the program; the input's name is printed before it runs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& Argument)
{
    std::vector<fs::path> Inputs;
    if (fs::is_directory(Argument)) {
        for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Argument))
            if (Entry.is_regular_file())
                Inputs.push_back(Entry.path());
        std::sort(Inputs.begin(), Inputs.end());
    } else if (fs::is_regular_file(Argument)) {
        Inputs.push_back(Argument);
    }
    return Inputs;
}

std::string BytesOf(const fs::path& File)
{
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER_OR_FILE...\n", Argv[0]);
        return 2;
    }
    std::size_t Count = 0;
    for (int I = 1; I < Argc; ++I) {
        const std::vector<fs::path> Inputs = InputsOf(Argv[I]);
        // A seed folder that moved must fail the test rather than check nothing.
        if (Inputs.empty()) {
            std::fprintf(stderr, "%s: no seed inputs in %s\n", Argv[0], Argv[I]);
            return 1;
        }
        for (const fs::path& Input : Inputs) {
            std::printf("%s\n", Input.c_str());
            std::fflush(stdout);
            const std::string Bytes = BytesOf(Input);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
            ++Count;
        }
    }
    std::printf("%zu inputs passed\n", Count);
    return 0;
}
