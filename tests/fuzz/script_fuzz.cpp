// The runner's script parser on arbitrary bytes, and Unquote on every argument it keeps.
#include "game_host.h"
#include "platform/runner/script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    krimble::RegisterAllComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parse = krimble::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& c : parse.commands) {
        if (c.verb.empty()) __builtin_trap();
        for (const auto& a : c.args) (void)krimble::Unquote(a);
    }
    return 0;
}
