/*
 * Brings up SDL, a window and an OpenGL ES context in that order and takes them down in reverse.
 * Opening makes up to two attempts, the second without multisampling, and what a failed attempt
 * made is released before the next. The other calls pass the window straight to SDL, so they need
 * a successful Open first.
 */
#include "gl_window.h"

#include "platform/core/log.h"

namespace krimble {

// Each step has its own guard, so an Open that failed halfway is undone only as far as it got.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool GlWindow::Open(const std::string& title, int width, int height, bool vsync, int samples, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Set before the window is made, since SDL chooses the window's pixel format from these
    // attributes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // A GL without multisampled configurations fails the window or the context: then once more
    // without.
    const int tries[2] = {samples > 1 ? samples : 0, 0};
    // Asking for 4 samples tries 4, then 0; asking for 0 or 1 tries once, as a second attempt
    // would be the same.
    for (int k = 0; k < (samples > 1 ? 2 : 1); ++k) {
        const int asked = tries[k];
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, asked > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, asked > 1 ? asked : 0);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // The message is read before the window is destroyed, as later SDL calls may replace it.
        error = window_ ? std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError()
                        : std::string("cannot open the window: ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        // Cleared so that the destructor does not destroy the same window again.
        window_ = nullptr;
        if (asked > 1) Log::Warning("window: no {}x multisampling here ({}); drawing without", asked, error);
    }
    if (!context_) return false;
    // A failed first attempt left its message here although the second succeeded.
    error.clear();
    int buffers = 0, got = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
    // The driver may grant a different count than was asked for, so the granted one is kept.
    samples_ = buffers > 0 ? got : 0;
    // Without vsync (or where the driver has none) the loop runs as fast as it can.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return true;
}

void GlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace krimble
