// The scene loader on arbitrary bytes: parse, then a trial build in a scratch engine as
// --check-scene does. Problems are expected; crashes and sanitizer reports are the faults.
//
// An input may hold several files, so that the fuzzer builds include graphs of its own (cycles,
// diamonds, files named twice, names that climb out): the scene comes first, and each line
// "--- NAME" starts a file of that name beside it. They are served from memory: nothing is read
// from the disk.
#include "game_host.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kFolder = "fuzz/";
constexpr std::string_view kSeparator = "\n--- ";

class InputFiles : public krimble::FileSource {
public:
    std::map<std::string, std::string, std::less<>> files;
    krimble::FileRead Read(const std::string& path, std::size_t maxBytes) override {
        krimble::FileRead r;
        r.path = path;
        auto it = files.find(path);
        if (it == files.end()) r.problem = krimble::FileProblem::NOT_FOUND, r.what = "no such file";
        else if (it->second.size() > maxBytes) r.problem = krimble::FileProblem::TOO_LARGE, r.what = "too large";
        else r.bytes = it->second;
        return r;
    }
};

InputFiles* g_files = nullptr;

// Splits the input into the scene and the files after it.
void Split(std::string_view input) {
    g_files->files.clear();
    std::string name = "scene.json";
    for (;;) {
        const std::size_t cut = input.find(kSeparator);
        const std::string_view body = input.substr(0, cut);
        g_files->files[std::string(kFolder) + name] = std::string(body);
        if (cut == std::string_view::npos) return;
        input.remove_prefix(cut + kSeparator.size());
        const std::size_t end = input.find('\n');
        name = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    krimble::RegisterAllComponents();
    krimble::Log::SetEcho(false);
    // No include may resolve to a real file: the assets root is a folder that does not exist.
    krimble::SetAssetsRoot("fuzz-assets-none");
    auto files = std::make_unique<InputFiles>();
    g_files = files.get();
    krimble::SetFileSource(std::move(files));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krimble::Log::ClearCapture();
    Split(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> problems;
    auto file = krimble::SceneFile::Parse(std::string(kFolder) + "scene.json", problems);
    if (!file) return 0;
    krimble::Engine scratch;
    scratch.BeginBuild();
    file->Build(scratch, &problems);
    for (krimble::GameObject* r : std::vector<krimble::GameObject*>(scratch.roots())) scratch.Destroy(r);
    scratch.EndBuild();
    return 0;
}
