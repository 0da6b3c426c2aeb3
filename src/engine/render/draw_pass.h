#pragma once
// The draw pass: each frame, every enabled renderer gives its quads in world space; each camera, in depth
// order, keeps those that meet its view and sorts them; consecutive quads from one image form a batch, which
// a display draws with one call. The pass needs no window: without a display it still culls, so that
// OnBecameVisible and OnBecameInvisible reach game code the same way in tests.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/text.h"

namespace engine {

class World;

/// A textured quad in world space. Corners go bottom-left, bottom-right, top-right, top-left of the art.
struct DrawQuad {
  const Image* image = nullptr;  ///< Null for a flat colour.
  glm::vec2 corners[4];
  glm::vec2 uv[4];
  uint32_t color = 0xffffffff;  ///< RGBA, 8 bits each, multiplying the image.
};

/// A corner of a shape given to the draw context: where, which point of the image, and its colour.
struct DrawVertex {
  glm::vec2 position;
  glm::vec2 uv{0, 0};
  Color color;
};

/// What a renderer draws into during the pass.
class DrawContext {
 public:
  /// A quad over the rectangle [localMin, localMax] of the renderer's object (before its world matrix),
  /// showing the image from uvMin (top-left) to uvMax (bottom-right). Mirrored about the local origin by the
  /// flips; nothing when the world matrix collapses it (a scale of 0).
  void AddQuad(const Image* image, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin, glm::vec2 uvMax,
               const Color& color, bool flipX = false, bool flipY = false);
  /// A convex polygon in local space (a fan from its first corner), in the colour of its first corner:
  /// radial fills, clipped pieces.
  void AddConvex(const Image* image, const DrawVertex* corners, size_t count);
  TextCache& texts();
  int frame() const;

 private:
  friend class DrawPass;
  DrawContext(class DrawPass& pass, const glm::mat3& matrix) : pass_(pass), matrix_(matrix) {}
  DrawPass& pass_;
  glm::mat3 matrix_;
};

/// Counts of the last frame, for benchmarks and tests.
struct DrawStats {
  int cameras = 0;
  int renderers = 0;  ///< Renderers drawn, counted once for each camera that drew them.
  int quads = 0;
  int drawCalls = 0;  ///< Batches: each is one geometry call.
};

class DrawPass {
 public:
  /// The output assumed before a display says otherwise, and without one.
  static constexpr glm::ivec2 kDefaultOutput{1920, 1080};

  explicit DrawPass(std::filesystem::path fontFolder = TextCache::DefaultFontFolder());
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;
  ~DrawPass();

  /// Runs Build in each drawing step of the world, for an output of this size (without a display).
  void Attach(World& world, glm::ivec2 output = kDefaultOutput);
  /// Collects, culls and sorts for every camera of the world, then tells the objects whose renderers came
  /// into or went out of every camera's view.
  void Build(World& world, glm::ivec2 output);

  struct Batch {
    const Image* image;
    uint32_t first, count;  ///< Into order().
  };
  struct View {
    glm::mat3 worldToPixels;
    Color clearColor;
    bool clear;
    uint32_t firstBatch, batchCount;  ///< Into batches().
  };
  const std::vector<View>& views() const { return views_; }
  const std::vector<Batch>& batches() const { return batches_; }
  /// Indices into quads() in drawing order, camera after camera.
  const std::vector<uint32_t>& order() const { return order_; }
  const std::vector<DrawQuad>& quads() const { return quads_; }
  const DrawStats& stats() const { return stats_; }
  TextCache& texts() { return texts_; }

  /// Renderers of the interface layers (UI, Overlay) under a pixel of the output, topmost first, as drawn at
  /// the last build: what a press there reaches.
  std::vector<Renderer*> InterfaceAt(glm::vec2 pixel) const;
  /// The pixel rectangle (min, max) of what an object and its descendants drew in the interface layers at
  /// the last build; false when they drew nothing there.
  bool InterfaceBounds(const Object& object, glm::vec2& min, glm::vec2& max) const;
  int frame() const { return frame_; }

  /// Runs at the start of every build, before anything is collected, with the output's size: where the
  /// interface lays itself out and places its renderers (Place). Added once for every pass.
  using Preparer = void (*)(World& world, DrawPass& pass, glm::ivec2 output);
  static void AddPreparer(Preparer preparer);
  /// Puts a renderer in the interface's order for the build that is running.
  void Place(Renderer& renderer, const InterfacePlace& place);

 private:
  friend class DrawContext;
  friend class Renderer;
  friend class Camera;
  // Renderers and cameras enlist when enabled and leave the lists when found disabled or gone, so that a
  // frame visits only what may draw.
  static void Enlist(Renderer& renderer);
  static void Enlist(Camera& camera);
  static std::vector<Ref<Renderer>>& ListedRenderers();
  static std::vector<Ref<Camera>>& ListedCameras();

  struct Item {
    Renderer* renderer;
    int layer, order;
    float z;
    uint64_t id;
    uint32_t tree;  // place in the interface's order, 0 outside it
    uint32_t firstQuad, quadCount;
    glm::vec2 min, max;  // world bounds
    uint32_t layerBit;
    bool seen;
  };

  void CollectCameras(World& world, glm::ivec2 output);
  void CollectRenderers(World& world);
  void Cull(const Camera& camera, glm::ivec2 output);
  void UpdateVisibility(World& world);
  /// Fades and clips the quads that a placed renderer has just added from `first` on.
  void ApplyPlace(const InterfacePlace& place, uint32_t first);
  static std::vector<Preparer>& Preparers();

  TextCache texts_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> collected_;
  std::vector<Item> items_;
  std::vector<uint32_t> sorted_;  // items of one camera
  std::vector<DrawQuad> quads_;
  std::vector<uint32_t> order_;
  std::vector<Batch> batches_;
  std::vector<View> views_;
  std::vector<Ref<Renderer>> visible_;  // seen at the last build, in collection order
  struct Target {
    Ref<Renderer> renderer;
    glm::vec2 corners[4];  // in output pixels
  };
  std::vector<Target> targets_;  // interface quads in drawing order
  std::vector<DrawQuad> clipped_;
  DrawStats stats_;
  int frame_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // phase hooks test it: the pass may go first
};

}  // namespace engine
