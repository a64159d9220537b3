#pragma once
// SceneRenderer: draws a World's cameras with OpenGL (see render_passes.h for the order within
// a frame and the places where other drawers plug in).
//
// What it draws comes from the world's RenderScene: static renderers merged into batches by
// material and map cell (static_batcher.h), other renderers instanced by shape and material, the
// terrain in patches with levels of detail (terrain_renderer.h), then the sea and the sky.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gl_objects.h"
#include "frontend/gpu_mesh.h"
#include "frontend/render_passes.h"
#include "frontend/static_batcher.h"
#include "frontend/terrain_renderer.h"

namespace platform {
class World;
class Log;
}  // namespace platform

namespace frontend {

/// The static batches of a world as it stands, made on any thread while no other thread touches
/// the world (the loader's, while the window opens): SceneRenderer::Adopt takes them.
StaticBatcher PrepareStaticBatches(const platform::World& world);

class SceneRenderer {
 public:
  /// Needs a current GL context. Compiles the shaders and makes the textures; check Ready().
  explicit SceneRenderer(platform::Log& log);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Shaders compiled and linked (the reason is in the log when not).
  bool Ready() const { return ready_; }
  /// Draws every enabled camera of the world into the current framebuffer of `width` × `height`.
  /// Returns false, drawing nothing, when the picture would be the same as the last one drawn
  /// (nothing changed, nothing moved by a visible fraction of a pixel): the window keeps
  /// showing it, and an idle screen costs next to nothing.
  bool Render(platform::World& world, int width, int height);
  /// The next Render draws whatever happens (the window was uncovered, a screenshot is due).
  void Invalidate() { lastSignature_ = 0; }

  /// Takes static batches made ahead: the next Render uploads them rather than making them, and
  /// makes again only those whose renderers changed since.
  void Adopt(StaticBatcher batcher);

  void AddWorldPass(WorldStage stage, std::unique_ptr<WorldPass> pass);
  void AddOverlayPass(std::unique_ptr<OverlayPass> pass);
  /// What the last drawn frame took.
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct Program {
    GlProgram gl;
    GLint worldToClip = -1, cameraPosition = -1, fog = -1, fogColor = -1, sunDirection = -1, sunColor = -1,
          ambient = -1, texture = -1, skyTop = -1, skyHorizon = -1, basis = -1, solid = -1, skyRadius = -1;
  };
  struct CachedMesh {
    GpuMesh mesh;
    uint64_t lastUsed = 0;
  };
  struct GpuBatch {
    uint64_t revision = 0;
    GpuMesh mesh;
    int texture = -1;
    int layer = 0;
  };
  struct DynamicItem {
    const CachedMesh* mesh;
    int texture;
    int layer;
    platform::Mat4 matrix;
    platform::Vec2 uvOffset;
    platform::Bounds world;
  };
  struct InstancedDraw {
    const GpuMesh* mesh;
    int texture;
    size_t first, count;
  };

  bool Build(Program& program, const char* name, const std::string& vertex, const char* fragment);
  int TextureIndex(const std::string& name) const;
  void SyncStatic(const std::vector<platform::MeshRenderer*>& renderers);
  void GatherDynamic(const std::vector<platform::MeshRenderer*>& renderers);
  void DrawCamera(const platform::Camera& camera, const platform::RenderLook& look, platform::Vec3 toSun,
                  platform::Vec3 sunColor, double time, int width, int height);
  void SetViewUniforms(const Program& p, const ViewContext& view, platform::Vec3 sunColor) const;
  void UseTexture(const Program*& current, int texture);
  void DrawDynamic(const ViewContext& view, const Frustum& frustum, const Program*& current);
  void DrawStatic(const ViewContext& view, const Frustum& frustum, const Program*& current);
  void DrawSky(const ViewContext& view);
  /// Whether a camera or a moving thing stands visibly apart from where the last drawn picture
  /// showed it (screen_motion.h).
  bool MovedOnScreen(const std::vector<const platform::Camera*>& cameras, int height) const;
  uint64_t Signature(const std::vector<const platform::Camera*>& cameras, const platform::RenderLook& look,
                     platform::Vec3 toSun, platform::Vec3 sunColor, int width, int height) const;

  platform::Log& log_;
  bool ready_ = false;
  Program lit_, textured_, water_, sky_;
  GpuMesh skyDome_, sunDisc_;
  std::vector<GlTexture> textures_;  // by index of kProceduralTextures
  std::unordered_map<MeshKey, CachedMesh, MeshKeyHash> meshes_;
  StaticBatcher batcher_;
  std::vector<GpuBatch> gpuBatches_;
  std::vector<DynamicItem> dynamic_;
  std::vector<GpuInstance> instances_;
  std::vector<InstancedDraw> draws_;
  std::vector<std::pair<float, const GpuBatch*>> visibleBatches_;
  GlBuffer instanceBuffer_;
  TerrainRenderer terrain_;
  std::vector<std::unique_ptr<WorldPass>> afterOpaque_, transparent_;
  std::vector<std::unique_ptr<OverlayPass>> overlays_;
  FrameStats stats_;
  uint64_t frame_ = 0;
  uint64_t lastSignature_ = 0;
  std::vector<platform::Mat4> drawnCameras_, drawnDynamic_;  // where the last drawn picture saw them
  bool warnedNoScene_ = false;
};

}  // namespace frontend
