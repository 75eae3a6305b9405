#pragma once
// Files served from memory through the file seam, the way a packaged build serves its assets:
// a test that installs one proves the code under test reads through ReadFile.

#include "platform/core/files.h"

#include <map>
#include <string>

namespace krimble::test {

class PackageFiles : public FileSource {
public:
    std::map<std::string, std::string> files;
    FileRead Read(const std::string& path, std::size_t maxBytes) override {
        FileRead r;
        r.path = path;
        auto it = files.find(path);
        if (it == files.end()) r.problem = FileProblem::NOT_FOUND, r.what = "not in the package";
        else if (it->second.size() > maxBytes) r.problem = FileProblem::TOO_LARGE, r.what = "too large";
        else r.bytes = it->second;
        return r;
    }
};

}  // namespace krimble::test
