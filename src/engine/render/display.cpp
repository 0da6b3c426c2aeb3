/*
 * Draws a world's quads through an SDL renderer, into a window or a surface in memory. Draw builds
 * the pass for a frame and, when every frame is wanted, Rasterize sends its batches to the
 * renderer; Present then shows them. Without that option the pixels are made only when Screenshot
 * asks for them. Textures are cached by image id, uploaded again when the image's version changes,
 * and swept after going unused. Attach ties Draw to a world's draw phase and lets ScreenSize find
 * the display.
 */
#include "engine/render/display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/render/screen_pieces.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

// The largest side, in pixels, of a piece handed to the renderer: the software one samples textures right
// only on triangles small enough that its fixed-point arithmetic does not overflow.
constexpr float kMaxPieceSide = 256;

Uint8 Byte(float x) { return static_cast<Uint8>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); }

/// Drivers that have no screen: the software renderer is the one that works there.
bool Headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Display::Display(const DisplayOptions& options) : pass_(options.fontFolder) {
  try {
    Open(options);
  } catch (...) {
    // The destructor does not run when a constructor throws, so whatever Open had made is released
    // here.
    Close();
    throw;
  }
}

Display::~Display() { Close(); }

void Display::Open(const DisplayOptions& options) {
  drawEveryFrame_ = options.drawEveryFrame;
  const int w = std::max(options.size.x, 1), h = std::max(options.size.y, 1);
  if (!options.window) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) Fail("cannot make the drawing target");
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) Fail("cannot draw into memory");
    software_ = true;
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start video");
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) Fail("cannot open the window");
  if (Headless()) {
    // The window's pixels stay in memory: no GL texture behind them (which would load a GL driver).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  }
  // Reached without a renderer both on a headless driver and when the accelerated one could not be
  // made, so neither case is fatal yet.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) Fail("cannot draw into the window");
  SDL_RendererInfo info;
  // Asks the renderer actually obtained, since Rasterize rounds corners to whole pixels only for a
  // software one.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures go before their renderer, and the renderer before the surface or window it draws on.
// Each handle is tested and then cleared, so this works after a partly finished Open and does
// nothing when repeated.
void Display::Close() {
  for (auto& [id, slot] : textures_) SDL_DestroyTexture(slot.texture);
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (target_) SDL_FreeSurface(target_);
  target_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

namespace {
// The display that draws a world, for game code that asks for the screen's size.
struct AttachedDisplay : WorldSystem {
  explicit AttachedDisplay(World&) {}
  const Display* display = nullptr;
  std::weak_ptr<int> alive;
};
}  // namespace

glm::ivec2 ScreenSize() {
  if (World::Exists()) {
    // The stored pointer is followed only while the display's token lives, because the world may
    // outlast the display.
    if (const auto* attached = World::Current().FindSystem<AttachedDisplay>();
        attached && !attached->alive.expired())
      return attached->display->outputSize();
  }
  return DrawPass::kDefaultOutput;
}

void Display::Attach(World& world) {
  // The callback holds a weak token: a strong one would keep the token alive and hide the
  // display's end from both the callback and ScreenSize.
  std::weak_ptr<int> alive = alive_;
  AttachedDisplay& attached = world.System<AttachedDisplay>();
  attached.display = this;
  attached.alive = alive_;
  world.OnPhase(Phase::Draw, [this, alive, &world] {
    if (!alive.expired()) Draw(world);
  });
}

glm::ivec2 Display::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

// In window units, which can differ from the output's pixels on a high-density screen: a 1280x720
// window at double density has a 2560x1440 output.
glm::ivec2 Display::windowSize() const {
  if (!window_) return outputSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

// The same scale as Camera::WorldToPixels; the two must stay equal for sizes computed from it to
// match what is drawn.
float Display::PixelsPerUnit(const Camera& camera) const {
  return static_cast<float>(outputSize().y) / (2 * std::max(camera.size, 1e-4f));
}

void Display::SetFullscreen(bool fullscreen) {
  if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Display::Resize(glm::ivec2 size) {
  const int w = std::max(size.x, 1), h = std::max(size.y, 1);
  if (window_) {
    SDL_SetWindowSize(window_, w, h);
    return;
  }
  // A target in memory: a new surface and a renderer over it; the textures go with the old renderer.
  for (auto& [id, slot] : textures_) SDL_DestroyTexture(slot.texture);
  textures_.clear();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(target_);
  // Cleared before anything below can throw, so that Close does not destroy the old renderer a
  // second time.
  renderer_ = nullptr;
  target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target_) Fail("cannot make the drawing target");
  renderer_ = SDL_CreateSoftwareRenderer(target_);
  if (!renderer_) Fail("cannot draw into memory");
}

SDL_Texture* Display::TextureFor(const Image* image) {
  if (!image) return nullptr;
  Slot& slot = textures_[image->id()];
  slot.lastUsed = frame_;
  slot.keep = image->keep;
  if (!slot.texture) {
    const glm::ivec2 size = image->size();
    slot.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!slot.texture) {
      LogError("cannot make a texture of {}x{}: {}", size.x, size.y, SDL_GetError());
      // The lookup above has already added a slot; removing it leaves no entry without a texture,
      // and the next call tries again.
      textures_.erase(image->id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    // Counts on image versions being above 0, so that the comparison below uploads the pixels of a
    // new texture.
    slot.version = 0;
  }
  if (slot.version != image->version()) {
    SDL_Surface* s = image->surface();
    // The pixels are handed over as they are, so the surface must be in the texture's ARGB8888
    // format and of the size it was created with.
    SDL_UpdateTexture(slot.texture, nullptr, s->pixels, s->pitch);
    slot.version = image->version();
  }
  return slot.texture;
}

void Display::SweepTextures() {
  std::erase_if(textures_, [this](const auto& entry) {
    const Slot& slot = entry.second;
    // With a sweep every 60 frames, a texture goes 120 to 179 frames after its last use: one last
    // used on frame 70 survives frame 180 (110 frames) and goes on frame 240.
    if (slot.keep || frame_ - slot.lastUsed < 120) return false;
    SDL_DestroyTexture(slot.texture);
    return true;
  });
}

void Display::Draw(World& world) {
  ++frame_;
  pass_.Build(world, outputSize());
  // The pixels now belong to an older pass; until Rasterize runs again, Present does nothing and
  // Screenshot draws first.
  rasterized_ = false;
  if (drawEveryFrame_) Rasterize();
  // Comes after rasterizing, so textures used in this frame are already stamped with its number
  // and stay.
  if (frame_ % 60 == 0) SweepTextures();
}

void Display::Rasterize() {
  rasterized_ = true;
  // With no view there is nothing to clear the output, so it is made black instead of keeping old
  // pixels.
  if (pass_.views().empty()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const std::vector<DrawQuad>& quads = pass_.quads();
  const std::vector<uint32_t>& order = pass_.order();
  for (const DrawPass::View& view : pass_.views()) {
    // The clear covers the whole output, so a later view that clears also wipes what earlier views
    // drew.
    if (view.clear) {
      const Color& c = view.clearColor;
      SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
      SDL_RenderClear(renderer_);
    }
    for (uint32_t b = view.firstBatch; b < view.firstBatch + view.batchCount; ++b) {
      const DrawPass::Batch& batch = pass_.batches()[b];
      pieces_.clear();
      indices_.clear();
      // A batch is a range of the order list, whose entries index the quads. The pieces of all its
      // quads gather in shared buffers, so that a single geometry call draws them.
      for (uint32_t k = batch.first; k < batch.first + batch.count; ++k) {
        const DrawQuad& q = quads[order[k]];
        ScreenVertex corners[4];
        for (int i = 0; i < (q.triangle ? 3 : 4); ++i) {
          const glm::vec3 p = view.worldToPixels * glm::vec3(q.corners[i], 1);
          corners[i] = {{p.x, p.y}, q.uv[i], q.colors[i]};
        }
        AppendScreenPieces(corners, q.triangle, kMaxPieceSide, pieces_, indices_);
      }
      vertices_.clear();
      for (const ScreenVertex& v : pieces_) {
        // Red sits in the highest byte and alpha in the lowest: 0xff8000ff becomes 255, 128, 0,
        // 255.
        const uint32_t c = v.color;
        const SDL_Color color{static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16),
                              static_cast<Uint8>(c >> 8), static_cast<Uint8>(c)};
        // The software renderer cuts corners to whole pixels, and its texture coordinates with them:
        // a corner cut off by most of a pixel stretches the art by it and samples past the sprite's edge
        // (a seam of the background between pieces). Corners at their nearest pixels keep it within half.
        const glm::vec2 at = software_ ? glm::round(v.position) : v.position;
        vertices_.push_back(SDL_Vertex{{at.x, at.y}, color, {v.uv.x, v.uv.y}});
      }
      SDL_Texture* texture = TextureFor(batch.image);
      const SDL_BlendMode mode = batch.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
      // Set for every batch, because a cached texture keeps the mode of its previous use. Without
      // a texture, SDL takes the blend mode from the renderer.
      if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
      }
      SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    }
  }
}

void Display::Present() {
  if (rasterized_) SDL_RenderPresent(renderer_);
}

bool Display::Screenshot(const std::filesystem::path& file) {
  // Draws the pass last built by Draw, which is how a display that does not draw every frame still
  // yields a picture.
  if (!rasterized_) Rasterize();
  const glm::ivec2 size = outputSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0;
  if (ok) {
    // The frame is opaque, whatever the output keeps in its alpha.
    for (int y = 0; y < size.y; ++y) {
      // Rows are found by pitch, in bytes, since a surface may pad them beyond four bytes per
      // pixel.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < size.x; ++x) row[x] |= 0xff000000u;
    }
    std::error_code ec;
    // A failure to make the folder is not reported here; saving then fails and is logged below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = IMG_SavePNG(shot, file.c_str()) == 0;
  }
  if (!ok) LogError("cannot write the screenshot {}: {}", file.string(), SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
