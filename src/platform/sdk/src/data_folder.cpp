#include "platform/sdk/data_folder.h"

#include <cstdlib>
#include <filesystem>

namespace krimble {

std::string DefaultDataFolder() {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data != nullptr && data[0] == '/') base = data;
    else if (home != nullptr && home[0] != '\0') base = fs::path(home) / ".local" / "share";
    return (base / "krimble").string();
}

}  // namespace krimble
