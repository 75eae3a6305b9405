// The settings reader on arbitrary bytes: it must refuse or accept, never crash.
#include "game_host.h"
#include "platform/sdk/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    krimble::RegisterAllComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    auto settings = krimble::Settings::TryParse(
        std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!settings && problem.empty()) __builtin_trap();  // a refusal must say why
    return 0;
}
