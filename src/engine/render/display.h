#pragma once
// The display: the game's window (or a target in memory) and what draws into it. Each drawing step it runs
// the draw pass and sends each batch as one geometry call; Present() then shows the frame.

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_pass.h"
#include "engine/render/screen_pieces.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class World;

struct DisplayOptions {
  bool window = true;          ///< False: draw into memory with no window at all (tools, tests).
  glm::ivec2 size{1280, 720};  ///< The window's size, or the target's in pixels.
  bool fullscreen = false;     ///< Fullscreen at the desktop's resolution.
  bool vsync = true;
  /// False: each frame only builds the pass (culling, visibility, what presses reach), and pixels are drawn
  /// when a screenshot asks for them (scripts, which run as fast as they can).
  bool drawEveryFrame = true;
  std::string title = "Verov";
  std::filesystem::path fontFolder = TextCache::DefaultFontFolder();
};

class Display {
 public:
  /// Opens the window (or the target); throws std::runtime_error when that fails.
  explicit Display(const DisplayOptions& options = {});
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  ~Display();

  /// Draws the world in each of its drawing steps from now on.
  void Attach(World& world);
  /// What the drawing step does: the draw pass, then each camera's batches (with no camera, only a clear).
  void Draw(World& world);
  /// Shows what was drawn.
  void Present();
  /// Writes a PNG of what was drawn since the last Present(); false (logged) when it cannot.
  bool Screenshot(const std::filesystem::path& file);

  /// The output's size in pixels (which may differ from the window's size on high-density screens).
  glm::ivec2 outputSize() const;
  /// The window's size in its own units (pointer positions use them); the output's size without a window.
  glm::ivec2 windowSize() const;
  /// Pixels per world unit under a camera: its height always fills the output, whatever the aspect.
  float PixelsPerUnit(const Camera& camera) const;
  void SetFullscreen(bool fullscreen);
  /// A new size for the window, or for the target in memory.
  void Resize(glm::ivec2 size);

  const DrawStats& stats() const { return pass_.stats(); }
  DrawPass& pass() { return pass_; }
  /// For the engine's other drawing code.
  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }

 private:
  struct Slot {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    int lastUsed = 0;
    bool keep = false;
  };
  SDL_Texture* TextureFor(const Image* image);
  void SweepTextures();
  void Rasterize();
  void Open(const DisplayOptions& options);
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;  // without a window
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool software_ = false;  // the software renderer: corners go to whole pixels
  DrawPass pass_;
  std::unordered_map<uint64_t, Slot> textures_;  // by image id
  std::vector<ScreenVertex> pieces_;             // one batch, cut to sizes that every renderer samples right
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int frame_ = 0;
  bool drawEveryFrame_ = true;
  bool rasterized_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // phase hooks test it: the display may go first
};

/// The size in pixels of what the current world is drawn to: its display's output, or the draw pass's
/// default output when no display draws it.
glm::ivec2 ScreenSize();

}  // namespace engine
