#include "platform/render/gl/gpu_textures.h"

#include "platform/core/log.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace krimble::gl {
namespace {

GLuint MakeSampler(GLint wrap) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    return s;
}

// The live caches: a texture destroyed anywhere takes its GL copies with it at once (a snapshot
// of the whole screen is large, and a new texture may soon take its address).
std::vector<GpuTextures*>& Live() {
    static std::vector<GpuTextures*> live;
    return live;
}

void ForgetEverywhere(const Texture* t) {
    for (GpuTextures* g : Live()) g->Forget(t);
}

// The next smaller copy of an image, as a GL makes it: each new texel is the bilinear sample of
// the larger image at its centre (edges clamped), which for even sizes is the mean of a 2 x 2
// block; rounded to the nearest 8-bit value.
void HalveInto(const std::vector<Color32>& src, int w, int h, int nw, int nh, std::vector<Color32>& out) {
    out.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh));
    const auto taps = [](int n, int from, int i, int& a, int& b, float& f) {
        const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(n) - 0.5f;
        const float lo = std::floor(at);
        f = at - lo;
        a = std::clamp(static_cast<int>(lo), 0, from - 1);
        b = std::clamp(static_cast<int>(lo) + 1, 0, from - 1);
    };
    for (int y = 0; y < nh; ++y) {
        int y0 = 0, y1 = 0;
        float fy = 0.f;
        taps(nh, h, y, y0, y1, fy);
        const Color32* r0 = &src[static_cast<std::size_t>(y0) * static_cast<std::size_t>(w)];
        const Color32* r1 = &src[static_cast<std::size_t>(y1) * static_cast<std::size_t>(w)];
        for (int x = 0; x < nw; ++x) {
            int x0 = 0, x1 = 0;
            float fx = 0.f;
            taps(nw, w, x, x0, x1, fx);
            const auto mix = [&](std::uint8_t Color32::*c) {
                const float top = static_cast<float>(r0[x0].*c) * (1.f - fx) + static_cast<float>(r0[x1].*c) * fx;
                const float bottom = static_cast<float>(r1[x0].*c) * (1.f - fx) + static_cast<float>(r1[x1].*c) * fx;
                return static_cast<std::uint8_t>(std::lround(top * (1.f - fy) + bottom * fy));
            };
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)] =
                Color32{mix(&Color32::r), mix(&Color32::g), mix(&Color32::b), mix(&Color32::a)};
        }
    }
}

}  // namespace

GpuTextures::GpuTextures() {
    Live().push_back(this);
    Texture::OnDestroyed(&ForgetEverywhere);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    repeat_ = MakeSampler(GL_REPEAT);
    clamp_ = MakeSampler(GL_CLAMP_TO_EDGE);
    CheckErrors("GpuTextures");
}

GpuTextures::~GpuTextures() {
    std::erase(Live(), this);
    if (Live().empty()) Texture::OnDestroyed(nullptr);
    for (auto& [t, u] : uploads_) glDeleteTextures(1, &u.name);
    for (auto& [rt, e] : targets_) Release(e.target);
    glDeleteSamplers(1, &repeat_);
    glDeleteSamplers(1, &clamp_);
    glDeleteTextures(1, &white_);
}

int GpuTextures::LevelsDrawnSmall(int width, int height, float texelsPerPixel) {
    if (width <= 0 || height <= 0 || !(texelsPerPixel > 0.f) || !std::isfinite(texelsPerPixel)) return 0;
    // A GL's level of detail is log2 of the texels per pixel; a software GL estimates the texels
    // per pixel from the larger of the partial derivatives rather than their length, which reads
    // up to half a level lower: a level is left out only past that and a little more.
    constexpr float kRoom = 0.6f;
    int skip = static_cast<int>(std::clamp(std::floor(std::log2(texelsPerPixel) - kRoom), 0.f, 30.f));
    while (skip > 0 && ((width % (1 << skip)) != 0 || (height % (1 << skip)) != 0 || std::max(width, height) >> skip < 2))
        --skip;
    return std::max(skip, 0);
}

GLuint GpuTextures::Get(const Texture* texture, int unusedLevels) {
    if (!texture) return white_;
    if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        const Target& t = TargetOf(*rt);
        return t.drawn ? t.color : white_;
    }
    const auto* t2 = dynamic_cast<const Texture2D*>(texture);
    if (!t2) return white_;
    Upload& u = uploads_[texture];
    u.lastUsed = frame_;
    // Levels are only left out of a copy with smaller copies: without them a GL draws the one
    // level whatever the size on screen.
    const int skip = t2->mipmaps ? std::clamp(unusedLevels, 0, LevelsDrawnSmall(t2->width(), t2->height(), 1e30f)) : 0;
    const bool changed = !u.name || u.serial != t2->serial() || u.version != t2->version() || u.width != t2->width() ||
                         u.height != t2->height();
    // An unchanged copy that leaves out no level this draw samples serves it as it is (a later
    // draw further off keeps the larger levels already there).
    if (changed) Refresh(u, *t2, skip);
    else if (skip < u.skipped) Refresh(u, *t2, skip);
    return u.name;
}

void GpuTextures::Refresh(Upload& u, const Texture2D& t, int skip) {
    const bool sameSize = u.name && u.width == t.width() && u.height == t.height() && u.skipped == skip;
    if (!u.name) glGenTextures(1, &u.name);
    glBindTexture(GL_TEXTURE_2D, u.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Without its smaller copies the texture has one level, so that the samplers' mipmapped
    // filter finds it complete; said before the upload, so that GL sets aside no room for them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t.mipmaps ? 1000 : 0);
    // Rows are stored bottom first, which is where GL puts texture row 0: v runs up as it does.
    // A texture changed in place (a fade rewriting its snapshot every frame) keeps its storage.
    // The copy's level 0 is the picture's level `skip`: levels above it are only made on the CPU.
    const auto put = [&](int level, int w, int h, const std::vector<Color32>& px) {
        if (level < skip) return;
        if (sameSize && (level == 0 || u.mipmaps))
            glTexSubImage2D(GL_TEXTURE_2D, level - skip, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        else
            glTexImage2D(GL_TEXTURE_2D, level - skip, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    };
    put(0, t.width(), t.height(), t.pixels());
    // The smaller copies are made here rather than by glGenerateMipmap: a software GL builds
    // (compiles) its drawing path for that on first use, tens of milliseconds of the first frame.
    if (t.mipmaps) {
        std::vector<Color32> halves[2];
        const std::vector<Color32>* from = &t.pixels();
        int w = t.width(), h = t.height();
        for (int level = 1; w > 1 || h > 1; ++level) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            std::vector<Color32>& into = halves[level & 1];
            HalveInto(*from, w, h, nw, nh, into);
            from = &into;
            w = nw;
            h = nh;
            put(level, w, h, into);
        }
    }
    u.skipped = skip;
    u.mipmaps = t.mipmaps;
    u.version = t.version();
    u.width = t.width();
    u.height = t.height();
    u.serial = t.serial();
    // A picture from a file has its copy in GL now: its pixels go until they are needed again.
    t.ReleasePixels();
    CheckErrors("texture upload");
}

GpuTextures::Target& GpuTextures::TargetOf(const RenderTexture& rt) {
    TargetEntry& e = targets_[&rt];
    e.lastUsed = frame_;
    Target& t = e.target;
    if (t.framebuffer && t.width == rt.width() && t.height == rt.height() && t.version == rt.version()) return t;
    Release(t);
    t.width = rt.width();
    t.height = rt.height();
    t.version = rt.version();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    // One level only: the samplers' mipmapped filter would make an incomplete texture otherwise
    // (said before the storage is made, so that GL sets aside no room for smaller copies).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (rt.depthBits > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, rt.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture '{}' ({} x {}): the GL framebuffer is incomplete", rt.name, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckErrors("render texture");
    return t;
}

const GpuTextures::Target* GpuTextures::FindTarget(const RenderTexture& rt) const {
    auto it = targets_.find(&rt);
    return it == targets_.end() ? nullptr : &it->second.target;
}

void GpuTextures::Release(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.color) glDeleteTextures(1, &t.color);
    t = Target{};
}

GpuTextures::Bytes GpuTextures::bytes() const {
    Bytes b;
    for (const auto& [t, u] : uploads_)
        b.textures += (static_cast<std::size_t>(u.width >> u.skipped) * static_cast<std::size_t>(u.height >> u.skipped)) * 4 *
                      (u.mipmaps ? 4 : 3) / 3;
    for (const auto& [t, e] : targets_) {
        const auto pixels = static_cast<std::size_t>(e.target.width) * static_cast<std::size_t>(e.target.height);
        b.targets += pixels * 4 + (e.target.depth ? pixels * 4 : 0);
    }
    return b;
}

void GpuTextures::Forget(const Texture* texture) {
    if (auto it = uploads_.find(texture); it != uploads_.end()) {
        glDeleteTextures(1, &it->second.name);
        uploads_.erase(it);
    }
    if (auto it = targets_.find(texture); it != targets_.end()) {
        Release(it->second.target);
        targets_.erase(it);
    }
}

void GpuTextures::EndFrame() {
    ++frame_;
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.name);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Release(it->second.target);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace krimble::gl
