#include "headless_fallback.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace krimble {
namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Asks the runner for its options rather than assuming a version of it.
bool HasAutoplay(const std::string& runner) {
    const std::string command = "'" + runner + "' --help 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    std::string text;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) text += buffer.data();
    pclose(pipe);
    return text.find("--autoplay") != std::string::npos;
}

}  // namespace

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

int ExecHeadless(const std::vector<std::string>& passOn) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Built trees keep each app in its own folder (apps/krimble, apps/krimble-run); installed
    // ones keep them side by side.
    std::filesystem::path runner;
    for (const auto& candidate :
         {self.parent_path() / "krimble-run", self.parent_path().parent_path() / "krimble-run" / "krimble-run"}) {
        std::error_code missing;
        if (std::filesystem::is_regular_file(candidate, missing)) {
            runner = candidate;
            break;
        }
    }
    if (runner.empty()) {
        std::cerr << "krimble: no krimble-run next to " << self.string() << "\n";
        return 1;
    }
    std::vector<std::string> args{runner.string()};
    args.insert(args.end(), passOn.begin(), passOn.end());
    if (HasAutoplay(runner.string())) args.insert(args.end(), {"--autoplay", "3"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::cout.flush();
    execv(argv[0], argv.data());
    std::perror("krimble: cannot start krimble-run");
    return 1;
}

}  // namespace krimble
