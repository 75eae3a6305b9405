#pragma once
// The SDL2 window and its OpenGL ES 3.0 context (double-buffered, 24-bit depth, multisampled
// when asked and the GL offers it), current on this thread for the window's whole life.

#include <SDL.h>

#include <string>

namespace krimble {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Opens a resizable window of that size in screen points, with `samples` per pixel (0 or 1:
    /// none) where the GL offers them, else with one warning line and none; false with `error`
    /// set when SDL, the window or an ES 3.0 context cannot be had.
    bool Open(const std::string& title, int width, int height, bool vsync, int samples, std::string& error);
    /// Samples per pixel of the window's framebuffer (0: not multisampled).
    int samples() const { return samples_; }
    /// Pixels of the drawing surface (more than points on a high-density screen).
    void DrawableSize(int& width, int& height) const;
    /// Size in the window points SDL reports pointer positions in.
    void PointSize(int& width, int& height) const;
    void Swap();
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    int samples_ = 0;
};

}  // namespace krimble
