/*
 * Brings the GPU copies of a world's things up to date, decides whether the picture would differ
 * from the one last drawn, and only then draws it camera by camera with the overlays on top.
 * Render syncs static batches, cached shapes and terrain first, because the signature and the
 * movement test read the lists those steps fill. Within a camera the opaque things come first,
 * then the water, the sky and the transparent passes, sharing one depth buffer. The draw helpers
 * also share the GL state set in DrawCamera and a pointer to the program in use, so a change to
 * either must reach both.
 */
#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/procedural_textures.h"
#include "frontend/screen_motion.h"
#include "frontend/shaders.h"
#include "frontend/value_hash.h"
#include "frontend/view_math.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "platform/render/textures.h"

namespace frontend {

using namespace platform;

namespace {

// Counted in calls of Render, skipped pictures included: at 60 calls a second it is ten seconds.
constexpr uint64_t kMeshIdleFrames = 600;  // a shape unused this long leaves the cache
// Things smaller than this on the screen (pixels across their bounds) are not drawn: a distant
// hut or mast would cost a draw call and its triangles' set-up for a pixel or two.
constexpr float kMinScreenPixels = 2.5f;

// Whether bounds `distance` metres off span fewer than kMinScreenPixels.
bool TooSmallToSee(const Bounds& b, float distance, float pixelsPerRadian) {
  // The diagonal over the distance approximates the angle in radians; multiplying both sides by
  // the distance saves a division. At 1000 pixels per radian, bounds 4 m across vanish beyond 1600
  // m, as 4 * 1000 = 2.5 * 1600. With the eye inside the bounds the distance is 0 and the thing is
  // kept.
  return distance > 0 && 2 * glm::length(b.Extents()) * pixelsPerRadian < kMinScreenPixels * distance;
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The upper part of a unit sphere, its bands packed near the horizon where the colour changes most.
MeshData SkyDome() {
  // Below −6° the camera's clear colour (the fog colour) stands in for the sky: the ground and the
  // sea cover it nearly always, and the dome's pixels are the frame's most numerous.
  const float latitudes[] = {-6, -2, 0, 2, 5, 9, 14, 20, 28, 38, 50, 65, 90};
  // 12 bands of 24 quads, each 15° wide, make 576 triangles.
  constexpr int kSegments = 24;
  MeshData m;
  // Y is up; longitude 0 looks along +z and 90 along +x.
  const auto at = [](float lat, float lon) {
    const float a = lat * kDegToRad, b = lon * kDegToRad;
    return Vec3{std::cos(a) * std::sin(b), std::sin(a), std::cos(a) * std::cos(b)};
  };
  for (size_t i = 0; i + 1 < std::size(latitudes); ++i)
    for (int k = 0; k < kSegments; ++k) {
      const float l0 = 360.0f * float(k) / kSegments, l1 = 360.0f * float(k + 1) / kSegments;
      const Vec3 a = at(latitudes[i], l0), b = at(latitudes[i], l1), c = at(latitudes[i + 1], l1), d = at(latitudes[i + 1], l0);
      m.AddTriangle(a, b, c, 0xFFFFFFFFu);
      // In the last band c and d meet at the pole, so this triangle has practically no area there.
      m.AddTriangle(a, c, d, 0xFFFFFFFFu);
    }
  return m;
}

// The sun's disc, about 2.6° across, in a frame whose +z points at the sun.
MeshData SunDisc() {
  constexpr int kSegments = 12;
  // Seen from distance 1, this radius spans 2 * atan(0.023), about 2.6°.
  constexpr float kRadius = 0.023f;
  MeshData m;
  for (int k = 0; k < kSegments; ++k) {
    const float a0 = 2 * kPi * float(k) / kSegments, a1 = 2 * kPi * float(k + 1) / kSegments;
    m.AddTriangle({0, 0, 1}, {kRadius * std::cos(a0), kRadius * std::sin(a0), 1}, {kRadius * std::cos(a1), kRadius * std::sin(a1), 1},
                  0xFFFFFFFFu);
  }
  return m;
}


}  // namespace

StaticBatcher PrepareStaticBatches(const World& world) {
  StaticBatcher batcher;
  // Without a RenderScene the batcher comes back as constructed. Nothing is uploaded here, which
  // is what lets this run away from the GL thread; SyncStatic does that part.
  if (const auto* scene = world.Get<RenderScene>()) batcher.Update(scene->Renderers());
  return batcher;
}

SceneRenderer::SceneRenderer(Log& log) : log_(log) {
  // The chain stops at the first program that fails, and Render then only clears to black. The
  // textured program shares the lit vertex source, with a define put in front of it.
  ready_ = Build(lit_, "lit", shaders::kLitVertex, shaders::kLitFragment) &&
           Build(textured_, "textured", std::string(shaders::kTexturedDefine) + shaders::kLitVertex,
                 shaders::kTexturedFragment) &&
           Build(water_, "water", shaders::kWaterVertex, shaders::kWaterFragment) &&
           Build(sky_, "sky", shaders::kSkyVertex, shaders::kSkyFragment);
  skyDome_ = GpuMesh(SkyDome());
  sunDisc_ = GpuMesh(SunDisc());
  instanceBuffer_ = CreateBuffer();
  // The order matters: TextureIndex returns a position in kProceduralTextures, and UseTexture
  // looks up textures_ with it.
  for (std::string_view name : kProceduralTextures) {
    GlTexture texture = CreateTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    const std::vector<Image> levels = MipChain(GenerateTexture(name));
    for (size_t level = 0; level < levels.size(); ++level)
      glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, levels[level].width, levels[level].height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, levels[level].rgba.data());
    // GL otherwise expects levels down to 1×1 and treats a chain that ends sooner as incomplete,
    // which would spoil the sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // cheap in software
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures_.push_back(std::move(texture));
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Build(Program& p, const char* name, const std::string& vertex, const char* fragment) {
  std::string error;
  p.gl = BuildProgram(vertex, fragment, error);
  if (!p.gl) {
    log_.Write(std::string("Renderer: the ") + name + " shader does not build: " + error);
    return false;
  }
  const GLuint g = p.gl.Get();
  // A uniform that the program does not use gives −1, and GL ignores a set at −1. That is why
  // SetViewUniforms can send one list of values to programs with different needs.
  p.worldToClip = glGetUniformLocation(g, "uWorldToClip");
  p.cameraPosition = glGetUniformLocation(g, "uCameraPosition");
  p.fog = glGetUniformLocation(g, "uFog");
  p.fogColor = glGetUniformLocation(g, "uFogColor");
  p.sunDirection = glGetUniformLocation(g, "uSunDirection");
  p.sunColor = glGetUniformLocation(g, "uSunColor");
  p.ambient = glGetUniformLocation(g, "uAmbient");
  p.texture = glGetUniformLocation(g, "uTexture");
  p.skyTop = glGetUniformLocation(g, "uSkyTop");
  p.skyHorizon = glGetUniformLocation(g, "uSkyHorizon");
  p.basis = glGetUniformLocation(g, "uBasis");
  p.solid = glGetUniformLocation(g, "uSolid");
  p.skyRadius = glGetUniformLocation(g, "uSkyRadius");
  return true;
}

void SceneRenderer::Adopt(StaticBatcher batcher) {
  batcher_ = std::move(batcher);
  // SyncStatic recognises a batch by its revision alone, so meshes uploaded for the old batcher
  // must not be matched against the new one's numbers. The empty list also makes the counts
  // differ, which gets the adopted batches uploaded even if Update rebuilds none.
  gpuBatches_.clear();
}

// Passes of one stage are drawn in the order they were added.
void SceneRenderer::AddWorldPass(WorldStage stage, std::unique_ptr<WorldPass> pass) {
  (stage == WorldStage::AfterOpaque ? afterOpaque_ : transparent_).push_back(std::move(pass));
}

void SceneRenderer::AddOverlayPass(std::unique_ptr<OverlayPass> pass) { overlays_.push_back(std::move(pass)); }

int SceneRenderer::TextureIndex(const std::string& name) const {
  // −1 makes UseTexture choose the plain lit program.
  if (name.empty()) return -1;
  for (size_t i = 0; i < kProceduralTextures.size(); ++i)
    if (kProceduralTextures[i] == name) return int(i);
  return -1;  // unknown names were reported when the renderer woke; drawn untextured
}

void SceneRenderer::SyncStatic(const std::vector<MeshRenderer*>& renderers) {
  stats_.batchesRebuilt = batcher_.Update(renderers);
  // The count is checked too, because a batch can disappear, or a whole set be adopted, without
  // anything being rebuilt.
  if (stats_.batchesRebuilt == 0 && gpuBatches_.size() == batcher_.Batches().size()) return;
  std::vector<GpuBatch> next;
  next.reserve(batcher_.Batches().size());
  for (const StaticBatch& b : batcher_.Batches()) {
    auto old = std::find_if(gpuBatches_.begin(), gpuBatches_.end(), [&](const GpuBatch& g) { return g.revision == b.revision; });
    if (old != gpuBatches_.end()) {
      // Moving the entry keeps its GPU buffers, so an unchanged batch is not uploaded again.
      next.push_back(std::move(*old));
    } else {
      next.push_back(GpuBatch{b.revision, GpuMesh(b.mesh), TextureIndex(b.key.texture), b.key.layer});
    }
  }
  // Old entries that found no match are destroyed here, and their GPU meshes with them.
  gpuBatches_ = std::move(next);
  batcher_.ReleaseMeshes();  // the GPU has them now
}

void SceneRenderer::GatherDynamic(const std::vector<MeshRenderer*>& renderers) {
  dynamic_.clear();
  for (const MeshRenderer* r : renderers) {
    // Terrain has its own renderer and never enters dynamic_.
    if (r->shape.kind == PrimitiveKind::Terrain) {
      if (const auto* terrain = r->GetGameObject().GetComponent<Terrain>()) terrain_.Sync(*terrain);
      continue;
    }
    // These are already in the batches that SyncStatic uploaded, and would be drawn twice.
    if (IsBatchedStatic(*r)) continue;
    // Paint is part of the key, as it goes into the built mesh: one shape in two paints takes two
    // entries.
    MeshKey key{r->shape, r->Paint()};
    auto it = meshes_.find(key);
    if (it == meshes_.end()) it = meshes_.emplace(key, CachedMesh{GpuMesh(MeshBuilder::Build(r->shape, r->Paint())), 0}).first;
    CachedMesh& cached = it->second;
    // Marked before the test for emptiness, so that a shape with no triangles stays cached too and
    // is not rebuilt on every call.
    cached.lastUsed = frame_;
    if (cached.mesh.Empty()) continue;
    const Mat4& m = r->GetTransform().LocalToWorld();
    // The pointer to the cache entry stays good while others are added, since an unordered_map
    // does not move its elements when it grows. Only erasing the entry would break it, and Render
    // erases none used in the current frame.
    dynamic_.push_back({&cached, TextureIndex(r->texture), r->GetGameObject().Layer(), m, r->textureOffset,
                        cached.mesh.Bounds().Transformed(m)});
  }
  // Grouped by material, then by shape, so each run is one instanced draw.
  std::sort(dynamic_.begin(), dynamic_.end(), [](const DynamicItem& a, const DynamicItem& b) {
    // The address stands in for the shape: its order means nothing, it only brings equal ones
    // together. Untextured items, at −1, come first and go on with the lit program that DrawCamera
    // left in use.
    return a.texture != b.texture ? a.texture < b.texture : a.mesh < b.mesh;
  });
}

bool SceneRenderer::Render(World& world, int width, int height) {
  ++frame_;
  // Kept so that a skipped picture can give back the figures of the one still showing.
  const FrameStats lastDrawn = stats_;
  stats_ = {};
  auto* scene = world.Get<RenderScene>();
  if (!ready_ || !scene) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (!scene && !warnedNoScene_) {
      log_.Write("Renderer: the world has no RenderScene service (call platform::AddRenderServices); nothing is drawn");
      warnedNoScene_ = true;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
  }
  const auto* settings = world.Get<RenderSettings>();
  const RenderLook look = settings ? settings->look : RenderLook{};

  // The sun: the first enabled directional light.
  Vec3 toSun{0, 1, 0}, sunColor{0, 0, 0};
  for (const Light* l : scene->Lights())
    if (l->type == LightType::Directional) {
      // A light's direction is the way its rays travel; the shaders and the sun's disc want the
      // way back to it.
      toSun = -l->Direction();
      sunColor = Rgb(l->color) * std::max(l->intensity, 0.0f);
      break;
    }

  // GatherDynamic calls terrain_.Sync for each terrain it meets, so it has to stay between
  // BeginFrame and Sweep.
  terrain_.BeginFrame();
  SyncStatic(scene->Renderers());
  GatherDynamic(scene->Renderers());
  terrain_.Sweep();
  stats_.staticBatches = gpuBatches_.size();

  std::vector<const Camera*> cameras(scene->Cameras().begin(), scene->Cameras().end());
  // Lower depth draws first and higher depth lies over it. The sort is stable so that cameras of
  // equal depth keep the scene's order from one call to the next.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  ValueHash whole;
  whole.U(Signature(cameras, look, toSun, sunColor, width, height));
  // Prepare runs even when the picture is then skipped. Its result joins the hash, and so is a
  // pass's way to ask for a redraw.
  for (const auto& pass : afterOpaque_) whole.U(pass->Prepare(world));
  for (const auto& pass : transparent_) whole.U(pass->Prepare(world));
  for (const auto& pass : overlays_) whole.U(pass->Prepare(world, width, height));
  // Setting the lowest bit keeps the value off 0, which Invalidate stores to force a draw. It
  // costs one bit: hashes 6 and 7 both become 7.
  const uint64_t signature = whole.h | 1;
  if (signature == lastSignature_ && !MovedOnScreen(cameras, height)) {
    stats_ = lastDrawn;  // what the picture on the screen took
    return false;
  }
  lastSignature_ = signature;
  // The poses are recorded only when a picture is drawn, so that MovedOnScreen measures from what
  // is showing and not from the previous call.
  drawnCameras_.clear();
  for (const Camera* c : cameras) drawnCameras_.push_back(c->GetTransform().LocalToWorld());
  drawnDynamic_.clear();
  for (const DynamicItem& d : dynamic_) drawnDynamic_.push_back(d.matrix);

  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // With cameras, DrawCamera does the clearing, each in its own rectangle.
  if (cameras.empty()) {
    glClearColor(look.skyHorizon.r, look.skyHorizon.g, look.skyHorizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Time is not in the signature, so its passing alone brings no redraw. A pass that animates must
  // change the value its Prepare returns.
  const double time = world.GetTime().UnscaledSeconds();
  for (const Camera* camera : cameras) DrawCamera(*camera, look, toSun, sunColor, time, width, height);

  // The last camera leaves its own rectangle behind, while overlays cover the whole window. With
  // the depth test off they stack in the order they were added.
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  for (const auto& overlay : overlays_) overlay->Draw(width, height, stats_);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);

  // Items gathered in this call have lastUsed equal to frame_, so nothing dynamic_ points to is
  // erased.
  std::erase_if(meshes_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kMeshIdleFrames; });
  terrain_.DropUnusedLevels();
  return true;
}

uint64_t SceneRenderer::Signature(const std::vector<const Camera*>& cameras, const RenderLook& look, Vec3 toSun,
                                  Vec3 sunColor, int width, int height) const {
  // Everything the picture depends on but where the cameras and moving things stand (see
  // MovedOnScreen); equal signatures draw equal pictures.
  ValueHash h;
  h.I(width), h.I(height);
  for (const Camera* c : cameras) {
    h.F(c->fieldOfView), h.F(c->nearClip), h.F(c->farClip), h.I(int(c->clearMode)), h.C(c->background);
    h.V(c->viewport), h.I(c->cullingMask);
    for (float d : c->layerCullDistances) h.F(d);
  }
  h.C(look.ambient), h.I(int(look.fogMode)), h.C(look.fogColor), h.F(look.fogStart), h.F(look.fogEnd);
  h.F(look.fogDensity), h.C(look.skyTop), h.C(look.skyHorizon), h.C(look.sunColor), h.V(toSun), h.V(sunColor);
  for (const GpuBatch& b : gpuBatches_) h.U(b.revision);
  for (const DynamicItem& d : dynamic_) {
    // The cache holds one entry per shape and paint, so its address identifies both. The matrix is
    // left out on purpose, since any tiny movement would change the hash.
    h.U(uint64_t(reinterpret_cast<uintptr_t>(d.mesh))), h.I(d.texture), h.I(d.layer);
    h.F(d.uvOffset.x), h.F(d.uvOffset.y);
  }
  h.U(terrain_.Revision());
  return h.h | 1;  // never 0, which means "draw"
}

bool SceneRenderer::MovedOnScreen(const std::vector<const Camera*>& cameras, int height) const {
  // Poses are compared by index, so lists of different length cannot be paired. Lists of equal
  // length do pair up, because Render asks only when the signature, which covers the items in
  // order, is unchanged.
  if (drawnCameras_.size() != cameras.size() || drawnDynamic_.size() != dynamic_.size()) return true;
  float pixelsPerRadian = 0;
  for (size_t i = 0; i < cameras.size(); ++i) {
    const Camera& c = *cameras[i];
    // The whole window's height is used even for a camera with a smaller viewport, which
    // overstates the movement and errs towards drawing.
    const float ppr = PixelsPerRadian(c.fieldOfView, height);
    pixelsPerRadian = std::max(pixelsPerRadian, ppr);
    if (CameraMotion(drawnCameras_[i], c.GetTransform().LocalToWorld(), c.nearClip) * ppr > kStillPixels) return true;
  }
  for (size_t i = 0; i < dynamic_.size(); ++i) {
    const DynamicItem& d = dynamic_[i];
    if (d.matrix == drawnDynamic_[i]) continue;
    // The nearest camera is combined with the largest scale of any camera, again erring towards
    // drawing. The near plane is the least distance, so an eye inside the bounds does not divide
    // by 0.
    float nearest = std::numeric_limits<float>::max();
    for (const Camera* c : cameras)
      nearest = std::min(nearest, std::max(DistanceToBounds(c->GetTransform().Position(), d.world), c->nearClip));
    // At 1000 pixels per radian and 10 m, a move of 1 mm is 0.1 pixel and is let pass; 3 mm is 0.3
    // pixel and draws.
    if (FurthestMove(d.mesh->mesh.Bounds(), drawnDynamic_[i], d.matrix) / nearest * pixelsPerRadian > kStillPixels)
      return true;
  }
  return false;
}

void SceneRenderer::SetViewUniforms(const Program& p, const ViewContext& view, Vec3 sunColor) const {
  // Uniform values belong to a program, so each one needs its own copy for every camera.
  glUseProgram(p.gl.Get());
  const RenderLook& look = view.look;
  glUniformMatrix4fv(p.worldToClip, 1, GL_FALSE, &view.worldToClip[0][0]);
  glUniform3fv(p.cameraPosition, 1, &view.cameraPosition[0]);
  const Vec4 fog = FogUniform(look);
  glUniform4fv(p.fog, 1, &fog[0]);
  glUniform3f(p.fogColor, look.fogColor.r, look.fogColor.g, look.fogColor.b);
  glUniform3fv(p.sunDirection, 1, &view.toSun[0]);
  glUniform3fv(p.sunColor, 1, &sunColor[0]);
  glUniform3f(p.ambient, look.ambient.r, look.ambient.g, look.ambient.b);
  glUniform3f(p.skyTop, look.skyTop.r, look.skyTop.g, look.skyTop.b);
  glUniform3f(p.skyHorizon, look.skyHorizon.r, look.skyHorizon.g, look.skyHorizon.b);
  // Unit 0 is the one DrawCamera makes active and UseTexture binds to.
  glUniform1i(p.texture, 0);
}

void SceneRenderer::UseTexture(const Program*& current, int texture) {
  const Program* wanted = texture >= 0 ? &textured_ : &lit_;
  // Skips needless program switches. This works only while `current` is what GL really has in use,
  // so code that calls glUseProgram itself must not go on to rely on it.
  if (wanted != current) {
    glUseProgram(wanted->gl.Get());
    current = wanted;
  }
  if (texture >= 0) glBindTexture(GL_TEXTURE_2D, textures_[size_t(texture)].Get());
}

void SceneRenderer::DrawCamera(const Camera& camera, const RenderLook& look, Vec3 toSun, Vec3 sunColor, double time,
                               int width, int height) {
  ++stats_.cameras;
  const Vec4 rect = glm::clamp(camera.viewport, Vec4(0), Vec4(1));
  const int x = int(std::lround(rect.x * float(width))), y = int(std::lround(rect.y * float(height)));
  // The size is cut to what is left of the window: x 0.5 and width 0.8 on 1280 pixels start at 640
  // and get min(0.8, 0.5) * 1280 = 640.
  const int w = int(std::lround(std::min(rect.z, 1 - rect.x) * float(width)));
  const int h = int(std::lround(std::min(rect.w, 1 - rect.y) * float(height)));
  // An empty rectangle has nothing to show, and a height of 0 would break the aspect ratio below.
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor; without it this camera would wipe the
  // others' pictures.
  glEnable(GL_SCISSOR_TEST);
  // glClear leaves depth alone while depth writes are off, so they have to be on before the clears
  // below.
  glDepthMask(GL_TRUE);
  if (camera.clearMode == CameraClear::SolidColor) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearMode == CameraClear::Sky) {
    // The dome covers what lies above the horizon; below it the haze colour shows.
    glClearColor(look.fogColor.r, look.fogColor.g, look.fogColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The colours stay, so this camera draws over the earlier ones; fresh depth keeps their things
    // from hiding its own.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const float aspect = float(w) / float(h);
  const Vec3 eye = camera.GetTransform().Position();
  const ViewContext view{camera, GlViewProjection(camera, aspect), eye, {x, y, w, h}, look, glm::normalize(toSun), time};
  const Frustum frustum = Frustum::FromClipMatrix(view.worldToClip);

  // Set afresh for each camera, because the passes of the one before may have left other state.
  glEnable(GL_DEPTH_TEST);
  // Equality must pass: DrawSky pins its depth to 1, the same value the clear leaves.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see view_math.h: the mirror into OpenGL's frame
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  // lit_ comes last, so it is the program left in use and `current` starts out true.
  for (const Program* p : {&textured_, &water_, &sky_, &lit_}) SetViewUniforms(*p, view, sunColor);
  const Program* current = &lit_;

  // Opaque things nearest first, so that what they hide fails the depth test before it is shaded:
  // the moving ones (the aeroplane, close to the camera), the props by distance, then the ground.
  DrawDynamic(view, frustum, current);
  DrawStatic(view, frustum, current);
  UseTexture(current, -1);  // the ground is drawn lit, untextured
  terrain_.DrawGround(frustum, eye, camera, stats_);

  // A pass may switch programs, so `current` is not used after this point and the water sets its
  // program itself.
  for (const auto& pass : afterOpaque_) pass->Draw(view, stats_);

  // The sea, then the sky where nothing was drawn.
  glUseProgram(water_.gl.Get());
  terrain_.DrawWater(frustum, camera, stats_);
  if (camera.clearMode == CameraClear::Sky) DrawSky(view);

  // Transparent things blend with what is behind them, so the sea and the sky must be there
  // already.
  for (const auto& pass : transparent_) pass->Draw(view, stats_);
}

void SceneRenderer::DrawDynamic(const ViewContext& view, const Frustum& frustum, const Program*& current) {
  // The visible ones, one instanced draw per run of shape and material.
  instances_.clear();
  draws_.clear();
  const float ppr = PixelsPerRadian(view.camera.fieldOfView, view.viewport[3]);
  for (const DynamicItem& item : dynamic_) {
    if (!view.camera.DrawsLayer(item.layer) || !frustum.Intersects(item.world)) continue;
    const float distance = DistanceToBounds(view.cameraPosition, item.world);
    if (distance > view.camera.CullDistance(item.layer) || TooSmallToSee(item.world, distance, ppr)) continue;
    // Since dynamic_ is sorted, a change of shape or texture ends a run, and culled items leave no
    // gap. Visible items A A B give two draws: first 0 count 2, and first 2 count 1.
    if (draws_.empty() || draws_.back().mesh != &item.mesh->mesh || draws_.back().texture != item.texture)
      draws_.push_back({&item.mesh->mesh, item.texture, instances_.size(), 0});
    instances_.push_back(MakeInstance(item.matrix, item.uvOffset));
    ++draws_.back().count;
  }
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
  // New storage for every camera lets the driver keep the old contents for draws still under way,
  // where overwriting them might have to wait.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(GpuInstance)), instances_.data(), GL_STREAM_DRAW);
  for (const InstancedDraw& d : draws_) {
    UseTexture(current, d.texture);
    // glDrawArraysInstanced has no argument for the first instance, so the run's start goes in
    // with the attribute binding.
    d.mesh->BindInstances(instanceBuffer_.Get(), d.first);
    glDrawArraysInstanced(GL_TRIANGLES, 0, d.mesh->VertexCount(), GLsizei(d.count));
    stats_.Draw(size_t(d.mesh->VertexCount()), d.count);
  }
  stats_.instances += instances_.size();
}

void SceneRenderer::DrawStatic(const ViewContext& view, const Frustum& frustum, const Program*& current) {
  // World space, nearest first.
  visibleBatches_.clear();
  const float ppr = PixelsPerRadian(view.camera.fieldOfView, view.viewport[3]);
  for (const GpuBatch& b : gpuBatches_) {
    if (b.mesh.Empty() || !view.camera.DrawsLayer(b.layer) || !frustum.Intersects(b.mesh.Bounds())) continue;
    const float distance = DistanceToBounds(view.cameraPosition, b.mesh.Bounds());
    if (distance <= view.camera.CullDistance(b.layer) && !TooSmallToSee(b.mesh.Bounds(), distance, ppr))
      visibleBatches_.emplace_back(distance, &b);
  }
  std::sort(visibleBatches_.begin(), visibleBatches_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Batch vertices are in world space already, so the instance matrix they share is the identity.
  SetConstantInstance(Mat4(1.0f));
  for (const auto& [distance, b] : visibleBatches_) {
    UseTexture(current, b->texture);
    b->mesh.Bind();
    glDrawArrays(GL_TRIANGLES, 0, b->mesh.VertexCount());
    stats_.Draw(size_t(b->mesh.VertexCount()));
  }
}

void SceneRenderer::DrawSky(const ViewContext& view) {
  const Camera& camera = view.camera;
  glUseProgram(sky_.gl.Get());
  // Halfway between the clip planes, neither cuts the dome: near 0.1 and far 1000 give about 500.
  glUniform1f(sky_.skyRadius, (std::max(camera.nearClip, 0.001f) + std::max(camera.farClip, 0.01f)) * 0.5f);
  glDepthRange(1.0, 1.0);  // behind everything: drawn only where the depth buffer is still clear
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // seen from inside
  const glm::mat3 identity(1.0f);
  glUniformMatrix3fv(sky_.basis, 1, GL_FALSE, &identity[0][0]);
  // The last component is 0 for the dome and 1 for the sun's disc, which brings its own colour.
  glUniform4f(sky_.solid, 0, 0, 0, 0);
  skyDome_.Bind();
  glDrawArrays(GL_TRIANGLES, 0, skyDome_.VertexCount());
  // This limit is about 2.9° below the horizon. The disc's radius is about 1.3°, so it has sunk
  // wholly below before it is dropped.
  if (view.toSun.y > -0.05f) {
    const Vec3 forward = view.toSun;
    // The cross product with the up axis shrinks to nothing as the sun nears the zenith, so within
    // about 8° of vertical the x axis is used.
    const Vec3 right = glm::normalize(glm::cross(std::fabs(forward.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), forward));
    // The columns are right, up and forward, which turns the disc's +z towards the sun.
    const glm::mat3 sun(right, glm::cross(forward, right), forward);
    const Color& c = view.look.sunColor;
    glUniformMatrix3fv(sky_.basis, 1, GL_FALSE, &sun[0][0]);
    glUniform4f(sky_.solid, std::min(c.r * 1.15f, 1.0f), std::min(c.g * 1.15f, 1.0f), std::min(c.b * 1.15f, 1.0f), 1);
    sunDisc_.Bind();
    // Drawn after the dome at the same depth, the disc replaces it, since equal depths pass.
    glDrawArrays(GL_TRIANGLES, 0, sunDisc_.VertexCount());
    stats_.Draw(size_t(sunDisc_.VertexCount()));
  }
  stats_.Draw(size_t(skyDome_.VertexCount()));
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  // DrawCamera does not set the depth range, so leaving it pinned would flatten the transparent
  // passes and the next camera.
  glDepthRange(0.0, 1.0);
}

}  // namespace frontend
