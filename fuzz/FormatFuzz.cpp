// Feeds arbitrary format strings and arguments to Format: format strings come from translation
// files, which end users edit, so any of them either formats, within the bound on the output, or
// raises EConvertError.
//
// Input: one byte with the number of arguments (its value modulo 8), then each argument as a kind
// byte and its bytes (integers and floats 8 bytes, a text a length byte and that many bytes, a
// character 1 byte), then the format string.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target FormatFuzz
//   /tmp/fuzzbuild/fuzz/FormatFuzz -max_total_time=60 /tmp/corpus/format tests/data/format
#include "fuzz/FuzzSupport.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using fuzz::Require;

namespace {

class TInput {
public:
    TInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }

    template <class T> T Value()
    {
        T Result{};
        std::uint8_t Bytes[sizeof(T)] = {};
        for (std::uint8_t& B : Bytes)
            B = Byte();
        std::memcpy(&Result, Bytes, sizeof(T));
        return Result;
    }

    String Text(std::size_t Length)
    {
        Length = std::min(Length, FSize - FPos);
        String Result(reinterpret_cast<const char*>(FData + FPos), Length);
        FPos += Length;
        return Result;
    }

    String Rest() { return Text(FSize - FPos); }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

TVarRec Argument(TInput& In)
{
    switch (In.Byte() % 6) {
    case 0:
        return TVarRec(In.Value<std::int32_t>());
    case 1:
        return TVarRec(static_cast<long long>(In.Value<std::int64_t>()));
    case 2:
        return TVarRec(In.Value<double>());
    case 3:
        return TVarRec(In.Text(In.Byte()));
    case 4:
        return TVarRec(static_cast<char>(In.Byte()));
    default:
        return TVarRec(In.Byte() % 2 == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TInput In(Data, Size);
    std::vector<TVarRec> Args;
    for (int Count = In.Byte() % 8; Count > 0; --Count)
        Args.push_back(Argument(In));
    const String Fmt = In.Rest();
    try {
        const String Result = Format(Fmt, Args);
        Require(Result.size() <= MaxFormatLength, "Format wrote more than its bound");
    } catch (const EConvertError&) {
    }
    return 0;
}
