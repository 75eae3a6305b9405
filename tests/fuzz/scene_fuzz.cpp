// The scene loader on arbitrary bytes: parse, then a trial build in a scratch engine as
// --check-scene does. Problems are expected; crashes and sanitizer reports are the faults.
#include "game_host.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    krimble::RegisterAllComponents();
    krimble::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krimble::Log::ClearCapture();
    std::vector<std::string> problems;
    auto file = krimble::SceneFile::FromText("fuzz.json", std::string(reinterpret_cast<const char*>(data), size),
                                             problems);
    if (!file) return 0;
    krimble::Engine scratch;
    scratch.BeginBuild();
    file->Build(scratch, &problems);
    for (krimble::GameObject* r : std::vector<krimble::GameObject*>(scratch.roots())) scratch.Destroy(r);
    scratch.EndBuild();
    return 0;
}
