// The replay reader on arbitrary bytes; what it accepts must format and read back the same.
#include "game_host.h"
#include "platform/runner/replay.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    krimble::RegisterAllComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krimble::Replay replay;
    std::string error;
    if (!krimble::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), replay, error))
        return 0;
    krimble::Replay again;
    if (!krimble::ParseReplay(krimble::FormatReplay(replay), again, error)) __builtin_trap();
    if (again.entries.size() != replay.entries.size()) __builtin_trap();
    return 0;
}
