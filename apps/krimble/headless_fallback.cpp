#include "headless_fallback.h"

#include <unistd.h>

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

// A regular file this process may execute; nothing is run to find out.
bool IsProgram(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

std::filesystem::path FindRunner(const std::filesystem::path& self) {
    // Built trees keep each app in its own folder (apps/krimble, apps/krimble-run); installed
    // ones keep them side by side.
    for (const auto& candidate :
         {self.parent_path() / "krimble-run", self.parent_path().parent_path() / "krimble-run" / "krimble-run"})
        if (IsProgram(candidate)) return candidate;
    return {};
}

std::vector<std::string> RunnerArguments(const std::string& runner, const std::vector<Option>& passOn) {
    std::vector<std::string> args{runner};
    // One "--name=value" word each: a value that starts with '-' stays a value, and no word is
    // ever read by a shell.
    for (const Option& o : passOn) args.push_back(o.name + "=" + o.value);
    // The runner is built and installed with this app, so it has autoplay.
    args.insert(args.end(), {"--autoplay", "3"});
    return args;
}

int ExecHeadless(const std::vector<Option>& passOn) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path runner = FindRunner(self);
    if (runner.empty()) {
        std::cerr << "krimble: no krimble-run next to " << self.string() << "\n";
        return 1;
    }
    std::vector<std::string> args = RunnerArguments(runner.string(), passOn);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::cout.flush();
    execv(argv[0], argv.data());
    std::perror("krimble: cannot start krimble-run");
    return 1;
}

}  // namespace krimble
