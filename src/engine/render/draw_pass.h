#pragma once
// The draw pass: each frame, every enabled renderer gives its quads in world space; each camera, in depth
// order, keeps those that meet its view and sorts them; consecutive quads from one image form a batch, which
// a display draws with one call. The pass needs no window: without a display it still culls, so that
// OnBecameVisible and OnBecameInvisible reach game code the same way in tests.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/text.h"

namespace engine {

class World;

/// A textured quad in world space (or a triangle, whose fourth corner is unused). Corners of art go
/// bottom-left, bottom-right, top-right, top-left; a quad is drawn as the triangles 0-1-2 and 0-2-3, so any
/// convex quad, and any fan of four points, draws as given.
struct DrawQuad {
  const Image* image = nullptr;  ///< Null for a flat colour.
  glm::vec2 corners[4];
  glm::vec2 uv[4];
  uint32_t colors[4] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};  ///< RGBA at each corner.
  BlendMode blend = BlendMode::Normal;
  bool triangle = false;
};

/// A corner of a shape given to the draw context: where, which point of the image, and its colour.
struct DrawVertex {
  glm::vec2 position;
  glm::vec2 uv{0, 0};
  Color color;
};

/// Images that the engine makes itself rather than reading from content.
struct BuiltinArt {
  /// Soft round glows side by side, white with alpha falling from the centre to the rim; glow k is fully
  /// bright out to k / (kGlows - 1) of its radius. For lights and soft particles.
  static constexpr int kGlows = 8;
  const Image* glows = nullptr;
  glm::vec2 GlowUvMin(int k) const { return {static_cast<float>(k) / kGlows, 0}; }
  glm::vec2 GlowUvMax(int k) const { return {static_cast<float>(k + 1) / kGlows, 1}; }
};

/// Packs a colour into 8-bit RGBA, clamped, a NaN as 0.
uint32_t PackColor(const Color& c);
Color UnpackColor(uint32_t rgba);

/// What a renderer draws into during the pass. Shapes are given in the renderer's local space (before its
/// object's world matrix) unless the context is switched to world space.
class DrawContext {
 public:
  /// A quad over the rectangle [localMin, localMax], showing the image from uvMin (top-left) to uvMax
  /// (bottom-right). Mirrored about the local origin by the flips; nothing when the world matrix collapses it
  /// (a scale of 0).
  void AddQuad(const Image* image, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin, glm::vec2 uvMax,
               const Color& color, bool flipX = false, bool flipY = false);
  /// Any convex quad (or fan of four points), with a colour at each corner.
  void AddQuad(const Image* image, const DrawVertex (&corners)[4]);
  void AddTriangle(const Image* image, const DrawVertex (&corners)[3]);
  /// The same with packed colours, for renderers that keep their shapes from frame to frame.
  void AddQuad(const Image* image, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4],
               const uint32_t (&colors)[4]) {
    Push(image, corners, uv, colors, false);
  }
  /// A convex polygon (a fan from its first corner): trails, caps, clipped pieces.
  void AddConvex(const Image* image, const DrawVertex* corners, size_t count);
  /// Shapes from now on are in world coordinates (trails, particles left behind), or back in local ones.
  void SetWorldSpace(bool world);
  /// The matrix that shapes go through: the object's world matrix, or the identity in world space.
  const glm::mat3& matrix() const { return world_ ? identity_ : matrix_; }
  /// False when the object's matrix collapses the plane (a scale of 0): local shapes draw nothing then.
  bool drawable() const;
  /// A quad with its own corners in the renderer's local space (bottom-left, bottom-right, top-right,
  /// top-left of the art), for art that turns and stretches inside one renderer (skeletons, afterimages).
  void AddQuad(const Image* image, const glm::vec2 (&local)[4], glm::vec2 uvMin, glm::vec2 uvMax,
               const Color& color);
  TextCache& texts();
  const BuiltinArt& builtins();
  int frame() const;

 private:
  friend class DrawPass;
  DrawContext(class DrawPass& pass, const glm::mat3& matrix) : pass_(pass), matrix_(matrix) {}
  void Push(const Image* image, const glm::vec2* positions, const glm::vec2* uvs, const uint32_t* colors,
            bool triangle);
  DrawPass& pass_;
  glm::mat3 matrix_;
  glm::mat3 identity_{1};
  bool world_ = false;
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
    BlendMode blend;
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

  /// Images made from another one, with the same layout so that texture coordinates carry over: its grey
  /// look, or its silhouette in white with its alpha (what a fill toward a flat colour adds). Made on first
  /// use and again when the source changes.
  enum class Variant { Grey, Silhouette };
  const Image* Derived(const Image* source, Variant variant);
  const BuiltinArt& builtins();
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
  /// The renderer-wide looks, over the quads that it has just added from `first` on.
  void ApplyLooks(Renderer& renderer, uint32_t first);
  void ClipToMask(const SpriteMask& mask, bool inside, uint32_t first);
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
  struct DerivedImage {
    std::unique_ptr<Image> image;
    uint32_t sourceVersion = 0;
    int lastUsed = 0;
  };
  std::unordered_map<uint64_t, DerivedImage> derived_;  // by source id and variant
  std::unique_ptr<Image> glows_;
  BuiltinArt builtins_;
  std::vector<DrawQuad> scratch_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // phase hooks test it: the pass may go first
};

}  // namespace engine
