/*
 * Reads one file whole through SDL and answers with either all of its bytes or a problem and no
 * bytes.
 */
#include "apk_files.h"

#include <SDL.h>

namespace krimble {

FileRead ApkFiles::Read(const std::string& path, std::size_t maxBytes) {
    FileRead r;
    r.path = path;
    // Clearing the bytes keeps a read that broke off halfway from handing out part of a file.
    const auto refuse = [&r](FileProblem problem, std::string what) {
        r.problem = problem;
        r.what = std::move(what);
        r.bytes.clear();
        return r;
    };
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (!in) return refuse(FileProblem::NOT_FOUND, "no such file");
    struct Closer {
        SDL_RWops* rw;
        ~Closer() { SDL_RWclose(rw); }
    } closer{in};
    const Sint64 size = SDL_RWsize(in);
    if (size < 0) return refuse(FileProblem::UNREADABLE, std::string("cannot be read (") + SDL_GetError() + ")");
    if (static_cast<std::uint64_t>(size) > maxBytes)
        return refuse(FileProblem::TOO_LARGE, "larger than the limit of " + std::to_string(maxBytes) + " bytes");
    r.bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // SDL may deliver less than asked, so reading resumes at `done`; zero before the full size is
    // a failure. An empty file skips the loop and succeeds with no bytes.
    while (done < r.bytes.size()) {
        const std::size_t n = SDL_RWread(in, r.bytes.data() + done, 1, r.bytes.size() - done);
        if (n == 0) return refuse(FileProblem::UNREADABLE, "ends before its size");
        done += n;
    }
    return r;
}

}  // namespace krimble
