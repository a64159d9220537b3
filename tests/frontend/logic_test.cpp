// Front-end logic that needs no display: the conversion into OpenGL's frame, culling, static
// batching, frame pacing, textures and PNG writing.
#include <gtest/gtest.h>

#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "frontend/frame_pacer.h"
#include "frontend/gpu_mesh.h"
#include "frontend/procedural_textures.h"
#include "frontend/screen_motion.h"
#include "frontend/screenshot.h"
#include "frontend/static_batcher.h"
#include "frontend/texture_baking.h"
#include "frontend/view_math.h"
#include "platform/core/world.h"
#include "platform/math/rotation.h"
#include "platform/math/scalar.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/register.h"
#include "platform/render/textures.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace frontend;
using namespace testing_support;

namespace {

// Gives the tests a world with the render types registered, and makers for the cameras and props
// they put in it. A test builds a small scene, passes its camera or renderers to a front-end
// function and checks the returned numbers, so no window or OpenGL context is involved. The plain
// TESTs further down need no world: they work on values, images and made-up times.
class FrontEnd : public WorldTest {
 protected:
  FrontEnd() { RegisterRenderTypes(); }
  Camera& MakeCamera(Vec3 at, Vec3 euler) {
    GameObject& o = world.CreateObject("Eye");
    o.GetTransform().SetPositionAndRotation(at, Euler(euler));
    Camera& c = o.AddComponent<Camera>();
    c.fieldOfView = 50;
    c.nearClip = 0.5f;
    // The test points and boxes are chosen against this 0.5 to 5,000 range: a point at 4,900 is
    // still inside, a box starting at 5,050 is not.
    c.farClip = 5000;
    return c;
  }
  // The shape stays at its default, a box 1 m a side with 36 vertices; the bounds and vertex
  // counts expected below rest on that.
  MeshRenderer& MakeProp(const char* name, Vec3 at, bool isStatic = true, const char* texture = "") {
    GameObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.isStatic = isStatic;
    r.texture = texture;
    return r;
  }
  std::vector<MeshRenderer*> Renderers() { return world.FindObjectsOfType<MeshRenderer>(); }
};

// Meant for points in front of the camera. Behind it w is negative and the division would mirror
// the point back into view.
Vec3 ToNdc(const Mat4& m, Vec3 p) {
  const Vec4 clip = m * Vec4(p, 1);
  return Vec3(clip) / clip.w;
}

}  // namespace

TEST_F(FrontEnd, GlProjectionAgreesWithTheCameraAboutWhereThingsAre) {
  struct Pose { Vec3 at, euler; };
  const float aspect = 16.0f / 9.0f;
  for (const Pose pose : {Pose{{0, 0, 0}, {0, 0, 0}}, Pose{{100, 50, -20}, {10, 75, 0}}, Pose{{-5, 300, 8}, {-20, -130, 15}}}) {
    Camera& camera = MakeCamera(pose.at, pose.euler);
    const Mat4 m = GlViewProjection(camera, aspect);
    const Transform& t = camera.GetTransform();
    for (const Vec3 local : {Vec3{0, 0, 100}, Vec3{20, -10, 60}, Vec3{-30, 25, 400}, Vec3{1, 1, 4900}}) {
      const Vec3 point = t.Position() + t.Rotation() * local;
      const Vec3 viewport = camera.WorldToViewportPoint(point, aspect);
      const Vec3 ndc = ToNdc(m, point);
      // The viewport runs from 0 to 1 and OpenGL's coordinates from -1 to 1, so the middle, 0.5,
      // must land on 0.
      EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-4f) << "right is +x on screen";
      EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-4f) << "up is +y on screen";
      EXPECT_GT(ndc.z, -1);
      EXPECT_LT(ndc.z, 1);
    }
    // Checks w before any division, since its sign is what tells behind from in front.
    EXPECT_LT((m * Vec4(t.Position() - t.Forward() * 10.0f, 1)).w, 0) << "behind the camera";
    // The next pose makes a camera of its own, so this one goes first.
    world.DestroyImmediate(camera.GetGameObject());
  }
}

TEST_F(FrontEnd, OutwardFacesFacingTheCameraWindClockwiseOnScreen) {
  // The renderer culls with glFrontFace(GL_CW); a box's face toward the camera must be a front face
  // and the face away from it a back face.
  Camera& camera = MakeCamera({3, 2, -20}, {5, -8, 0});
  const Mat4 m = GlViewProjection(camera, 1.5f);
  const MeshData box = MeshBuilder::Build(PrimitiveDesc{});
  int front = 0, back = 0;
  for (size_t i = 0; i < box.vertices.size(); i += 3) {
    const Vec3 a = ToNdc(m, box.vertices[i].position), b = ToNdc(m, box.vertices[i + 1].position),
               c = ToNdc(m, box.vertices[i + 2].position);
    // Twice the triangle's area; the sign alone matters, and it gives the winding.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);  // > 0: counter-clockwise
    const Vec3 toCamera = camera.GetTransform().Position() - box.vertices[i].position;
    // One corner is enough: any point in the triangle's plane gives the same sign against its
    // normal.
    const bool faces = glm::dot(box.vertices[i].normal, toCamera) > 0;
    if (faces) {
      EXPECT_LT(signedArea, 0) << "triangle " << i / 3;
      ++front;
    } else {
      EXPECT_GT(signedArea, 0) << "triangle " << i / 3;
      ++back;
    }
  }
  // Two triangles a face: 3 faces in view make 6, the 3 hidden ones the other 6 of the box's 12.
  EXPECT_EQ(front, 6);  // three faces of a box in view from off its corner
  EXPECT_EQ(back, 6);
}

TEST_F(FrontEnd, FrustumKeepsWhatTheCameraCanSee) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  const Frustum f = Frustum::FromClipMatrix(GlViewProjection(camera, 1));
  // `half` is half the side, so a box at z = 100 with 1 spans 99 to 101.
  const auto box = [](Vec3 c, float half) {
    Bounds b;
    b.Add(c - Vec3(half));
    b.Add(c + Vec3(half));
    return b;
  };
  EXPECT_TRUE(f.Intersects(box({0, 0, 100}, 1)));
  EXPECT_TRUE(f.Intersects(box({0, 0, 0.2f}, 1)));    // straddles the near plane
  EXPECT_FALSE(f.Intersects(box({0, 0, -50}, 1)));    // behind
  EXPECT_FALSE(f.Intersects(box({0, 0, 5100}, 50)));  // beyond the far plane
  // With a 50° view and aspect 1 the half width at z = 105 is 105 × tan 25° ≈ 49, far short of the
  // box's near side at x = 195.
  EXPECT_FALSE(f.Intersects(box({200, 0, 100}, 5)));  // off to the side
  // Bounds with no points added must be culled, not taken for a point at the origin.
  EXPECT_FALSE(f.Intersects(Bounds{}));
  EXPECT_FLOAT_EQ(DistanceToBounds({0, 0, 0}, box({0, 0, 100}, 1)), 99);
  EXPECT_FLOAT_EQ(DistanceToBounds({0, 0, 100}, box({0, 0, 100}, 1)), 0);
}

TEST_F(FrontEnd, StaticBatchesMergeByMaterialLayerAndCellAndRebuildOnlyWhatChanged) {
  MeshRenderer& a = MakeProp("A", {10, 0, 10});
  MeshRenderer& b = MakeProp("B", {20, 0, 30});
  MakeProp("Walls", {30, 0, 40}, true, "windows");
  MeshRenderer& far = MakeProp("Far", {900, 0, 10});
  MeshRenderer& moving = MakeProp("Moving", {15, 0, 15}, false);
  far.GetGameObject().SetLayer(8);
  // With 500 m cells, x = 10, 20 and 30 share a cell and x = 900 falls in the next.
  StaticBatcher batcher(500);
  // Update returns how many batches it changed, which is what the rest of the test counts.
  EXPECT_EQ(batcher.Update(Renderers()), 3u);
  ASSERT_EQ(batcher.Batches().size(), 3u);  // A + B, the textured walls, the far one (other cell, other layer)
  size_t merged = 0;
  for (const StaticBatch& s : batcher.Batches())
    if (s.members == 2) {
      merged = s.mesh.vertices.size();
      // B stands at z = 30 and reaches 0.5 m further. Vertices left in local space would end at
      // 0.5.
      EXPECT_NEAR(s.mesh.bounds.max.z, 30.5f, 1e-4f);  // in world space
      EXPECT_TRUE(s.key.texture.empty());
    }
  // Two boxes of 12 triangles with 3 vertices each; corners are not shared between triangles.
  EXPECT_EQ(merged, 2 * 36u);

  EXPECT_EQ(batcher.Update(Renderers()), 0u) << "nothing changed, nothing rebuilt";
  moving.GetTransform().Translate({1, 0, 0});
  EXPECT_EQ(batcher.Update(Renderers()), 0u) << "dynamic renderers are not batched";
  uint64_t wallsRevision = 0;
  for (const StaticBatch& s : batcher.Batches())
    if (s.key.texture == "windows") wallsRevision = s.revision;

  b.GetTransform().Translate({0, 1, 0});
  EXPECT_EQ(batcher.Update(Renderers()), 1u);
  a.color = {1, 0, 0, 1};
  // The new colour rebuilds the batch A shares with B. Had it split them, two batches would have
  // changed.
  EXPECT_EQ(batcher.Update(Renderers()), 1u);
  a.textureOffset = {0.25f, 0};  // scrolling: drawn as a dynamic renderer from now on
  // A leaves and B stays behind alone, so one batch is rebuilt.
  EXPECT_EQ(batcher.Update(Renderers()), 1u);
  EXPECT_FALSE(IsBatchedStatic(a));
  world.DestroyImmediate(far.GetGameObject());
  // The far batch lost its last member; dropping it counts as a change too.
  EXPECT_EQ(batcher.Update(Renderers()), 1u);
  ASSERT_EQ(batcher.Batches().size(), 2u);
  bool wallsKept = false;
  // The walls' batch carries the same revision after four updates that changed its neighbours, so
  // its mesh was left alone.
  for (const StaticBatch& s : batcher.Batches()) wallsKept |= s.revision == wallsRevision;
  EXPECT_TRUE(wallsKept);
}

TEST_F(FrontEnd, RunwayMarkingsAreBakedIntoGeometryThatCoversTheSameSurfaceInTheTexturesColours) {
  // A 45 × 2000 m runway slab, the texture repeated 30 times along it.
  PrimitiveDesc slab;
  slab.kind = PrimitiveKind::Box;
  slab.size = {45, 1, 2000};
  MeshPaint paint;
  paint.color = {1, 1, 1, 1};
  paint.textureScale = {1, 30};
  const MeshData plain = MeshBuilder::Build(slab, paint);
  const MeshData baked = BakeTexture(plain, "runway");
  const auto area = [](const MeshData& m) {
    // Sums half the cross product of two edges per triangle. A gap would lower the total and an
    // overlap raise it.
    double a = 0;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
      a += glm::length(glm::cross(m.vertices[i + 1].position - m.vertices[i].position, m.vertices[i + 2].position - m.vertices[i].position)) / 2;
    return a;
  };
  EXPECT_NEAR(area(baked), area(plain), area(plain) * 1e-5) << "the same surface, no gaps, no overlaps";
  // For a slab of 12 triangles the bound is 60 × 12 / 6 = 120.
  EXPECT_GT(baked.TriangleCount(), 60 * plain.TriangleCount() / 6) << "cut at every dash";
  EXPECT_NEAR(baked.bounds.max.z, plain.bounds.max.z, 1e-3f);

  // On top: the colour of the texture at each piece, the vertex colour multiplied in.
  const Image texture = GenerateTexture("runway");
  int paintSeen = 0, asphaltSeen = 0;
  for (size_t i = 0; i + 2 < baked.vertices.size(); i += 3) {
    const MeshVertex& v = baked.vertices[i];
    // Skips the sides and the underside; the colours are compared on the top face.
    if (v.normal.y < 0.99f) continue;
    // The centre of the triangle lies inside its piece, away from the edges where two colours
    // meet.
    const Vec2 middle = (baked.vertices[i].uv + baked.vertices[i + 1].uv + baked.vertices[i + 2].uv) / 3.0f;
    // Undoes the repeat: v = 12.25 becomes 0.25. The result is below 1, so the pixel index stays
    // inside the image.
    const Vec2 f = middle - glm::floor(middle);
    const uint8_t* t = texture.Pixel(int(f.x * float(texture.width)), int(f.y * float(texture.height)));
    const Color c = UnpackColor(v.color);
    ASSERT_LT(std::fabs(c.r * 255 - float(t[0])), 16.0f) << "the grain aside; piece at u " << f.x << " v " << f.y;
    (t[0] > 200 ? paintSeen : asphaltSeen)++;
  }
  EXPECT_GT(paintSeen, 0);
  EXPECT_GT(asphaltSeen, paintSeen);

  // A baked runway shares a batch with untextured props; other textures keep their own.
  MeshRenderer& runway = MakeProp("Runway", {0, 0, 0}, true, "runway");
  runway.shape = slab;
  runway.textureScale = {1, 30};
  MakeProp("Hut", {20, 0, 20});
  StaticBatcher batcher;
  batcher.Update(Renderers());
  ASSERT_EQ(batcher.Batches().size(), 1u);
  EXPECT_EQ(batcher.Batches()[0].key.texture, "");
  // The hut adds its 36 vertices to the cut-up runway, which shows that the batcher bakes the same
  // mesh as BakeTexture does alone.
  EXPECT_EQ(batcher.Batches()[0].mesh.vertices.size(), baked.vertices.size() + 36);
  EXPECT_FALSE(IsBakedTexture("windows"));
  // A texture that is not baked leaves the mesh uncut.
  EXPECT_EQ(BakeTexture(plain, "windows").vertices.size(), plain.vertices.size());
  runway.texture = "";
  EXPECT_EQ(batcher.Update(Renderers()), 1u) << "a texture change rebuilds the batch";
}

TEST(FramePacer, CapsWithoutVsyncAndFindsVsyncThatDoesNotWait) {
  using Clock = FramePacer::Clock;
  // Times are made up and passed in, so the test never sleeps and gives the same result on a slow
  // machine.
  const auto ms = [](double v) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(v)); };
  Clock::time_point now{};
  FramePacer capped(50, false);  // 20 ms frames
  now += ms(100);
  Clock::time_point next = capped.AfterPresent(now);
  for (int i = 0; i < 5; ++i) {
    now += ms(3);  // a cheap frame
    next = capped.AfterPresent(now);
    const double waitMs = std::chrono::duration<double, std::milli>(next - now).count();
    // The next frame is due 20 ms after the last due time, not after this present: 20 - 3 = 17 ms
    // are left to wait.
    EXPECT_NEAR(waitMs, 17, 0.01) << i;
    // Stands in for the sleep until the due time.
    now = next;
  }
  now += ms(500);  // a stall: no burst of catch-up frames afterwards
  // The old schedule is some 480 ms behind; the next due time may lie at most one frame ahead.
  EXPECT_LE(capped.AfterPresent(now), now + ms(20));

  FramePacer uncapped(0, false);
  // A due time equal to now means no wait, which is how a cap of 0 behaves.
  EXPECT_EQ(uncapped.AfterPresent(now), now);
  EXPECT_FALSE(uncapped.Capping());

  FramePacer honest(60, true);
  for (int i = 0; i < 60; ++i) {
    now += ms(16.7);  // the swap waited for the display
    EXPECT_EQ(honest.AfterPresent(now), now);
  }
  EXPECT_FALSE(honest.Capping());
  FramePacer fake(60, true);
  for (int i = 0; i < 60; ++i) {
    now += ms(1);  // the swap returned at once: vsync is not there after all
    // The returned time is ignored, so the frames stay 1 ms apart, far quicker than the 16.7 ms of
    // a 60 Hz display.
    fake.AfterPresent(now);
  }
  EXPECT_TRUE(fake.Capping());
}

TEST(ScreenMotion, MeasuresTheFurthestMoveOfAMeshAndOfWhatACameraSees) {
  Bounds box;  // 2 m wide, 1 m high, 4 m long, centred on the object
  box.Add({-1, -0.5f, -2});
  box.Add({1, 0.5f, 2});
  const Mat4 here(1.0f);
  EXPECT_NEAR(FurthestMove(box, here, glm::translate(Mat4(1.0f), Vec3(0, 0.003f, 0))), 0.003f, 1e-6f);
  // Turned 1° about its up axis, the far corners move most: 1° of their 2.24 m radius.
  const float turned = FurthestMove(box, here, glm::mat4_cast(Euler({0, 1, 0})));
  // The corner at x = 1, z = 2 is √5 ≈ 2.236 m from the axis, and 1° is 0.01745 rad, so it moves
  // about 0.039 m. The tolerance covers the arc being used for the straight distance.
  EXPECT_NEAR(turned, std::sqrt(5.0f) * 1 * kDegToRad, 1e-4f);
  EXPECT_EQ(FurthestMove(box, here, here), 0.0f);

  EXPECT_EQ(DistanceToBounds({0, 0, 0}, box), 0.0f) << "inside";
  // The top is at y = 0.5, so 3.5 - 0.5 = 3.
  EXPECT_NEAR(DistanceToBounds({0, 3.5f, 0}, box), 3.0f, 1e-6f);
  // 4 - 1 = 3 across and 4.5 - 0.5 = 4 up make 5.
  EXPECT_NEAR(DistanceToBounds({4, 4.5f, 0}, box), 5.0f, 1e-6f) << "to the nearest edge";

  // 720 pixels over a 90° view: 360 per radian; a 0.01 rad turn or a 1 cm shift seen from
  // 1 m both come to 3.6 pixels.
  EXPECT_NEAR(PixelsPerRadian(90, 720), 360.0f, 1e-3f);
  // The last argument is the distance in metres of what is seen. It matters for the shift below:
  // 0.01 m at 1 m is 0.01 rad.
  EXPECT_NEAR(CameraMotion(here, glm::mat4_cast(AngleAxis(0.01f * kRadToDeg, axis::Up)), 1) * 360, 3.6f, 0.01f);
  EXPECT_NEAR(CameraMotion(here, glm::translate(Mat4(1.0f), Vec3(0.01f, 0, 0)), 1) * 360, 3.6f, 1e-4f);
}

TEST(ProceduralTextures, EveryNamedTextureIsDrawnAndTheRunwayHasItsMarkings) {
  for (std::string_view name : kProceduralTextures) {
    const Image image = GenerateTexture(name);
    EXPECT_FALSE(image.Empty()) << name;
    // Four bytes a pixel, with no padding between rows.
    EXPECT_EQ(image.rgba.size(), size_t(image.width * image.height * 4)) << name;
  }
  // An unknown name gives an empty image, which callers can test for.
  EXPECT_TRUE(GenerateTexture("marble").Empty());
  const Image runway = GenerateTexture("runway");
  // u runs across the runway and v along it. Both must stay below 1, or the pixel would lie
  // outside the image.
  const auto brightness = [&](float u, float v) {
    const uint8_t* p = runway.Pixel(int(u * float(runway.width)), int(v * float(runway.height)));
    return (p[0] + p[1] + p[2]) / 3;
  };
  EXPECT_GT(brightness(0.5f, 0.25f), 200) << "centre dash";
  EXPECT_LT(brightness(0.5f, 0.75f), 110) << "gap between dashes";
  EXPECT_GT(brightness(0.05f, 0.75f), 200) << "side line";
  EXPECT_LT(brightness(0.25f, 0.5f), 110) << "asphalt";

  const std::vector<Image> chain = MipChain(runway);
  // The height halves eight times from 256 to 1, which makes 9 levels with the first. The width
  // reaches 1 at level 6 and stays there, so level 7 is 1 × 2.
  ASSERT_EQ(chain.size(), 9u);  // 64 × 256 down to 1 × 1
  EXPECT_EQ(chain[1].width, 32);
  EXPECT_EQ(chain[1].height, 128);
  EXPECT_EQ(chain[7].width, 1);
  EXPECT_EQ(chain[8].height, 1);
  const std::vector<Image> checker = MipChain(GenerateTexture("checker"));
  const uint8_t* mean = checker.back().Pixel(0, 0);
  // The checker's two greys, 247 and 204, average to 225; the margin of 2 leaves room for rounding
  // at each level.
  EXPECT_NEAR(mean[0], (247 + 204) / 2, 2) << "the smallest level is the average";
}

TEST(GpuData, InstancesCarryTheMatrixAndNormalsSurviveNonUniformScale) {
  // Applied from the right: scale, then turn, then move.
  Mat4 m = glm::translate(Mat4(1), Vec3(5, 6, 7)) * glm::mat4_cast(Euler(0, 90, 0)) * glm::scale(Mat4(1), Vec3(2, 1, 4));
  const GpuInstance g = MakeInstance(m, {0.5f, 0});
  const Vec4 p{1, 2, 3, 1};
  // The instance holds the matrix's upper three rows. The fourth is 0, 0, 0, 1 for such a
  // transform, so the product can be checked without it.
  for (int r = 0; r < 3; ++r)
    EXPECT_NEAR(g.rows[r][0] * p.x + g.rows[r][1] * p.y + g.rows[r][2] * p.z + g.rows[r][3], (m * p)[r], 1e-4f);
  // One over the scale squared: 2 gives 1/4, 4 gives 1/16. The matrix multiplies the normal by the
  // scale once more, leaving the 1/scale that keeps it at right angles to a stretched surface.
  EXPECT_NEAR(g.normalScale[0], 0.25f, 1e-6f);
  EXPECT_NEAR(g.normalScale[1], 1.0f, 1e-6f);
  EXPECT_NEAR(g.normalScale[2], 1.0f / 16, 1e-6f);
  EXPECT_FLOAT_EQ(g.uvOffset[0], 0.5f);
  // 10:10:10:2 normals: each part signed, 511 for 1.
  EXPECT_EQ(PackNormal({0, 1, 0}), 511u << 10);
  // -511 in ten bits of two's complement is 1024 - 511 = 513, or 0x201.
  EXPECT_EQ(PackNormal({-1, 0, 0}) & 0x3FFu, 0x201u);
}

TEST(Screenshot, PngRowsRunFromTheTopAndBadFoldersAreReported) {
  TempContent folder;
  // Image keeps its bottom row first, as OpenGL reads pixels back, while a PNG starts at the top,
  // so the writer has to turn the rows over.
  Image image{2, 2, {255, 0, 0, 255, 255, 0, 0, 255,     // bottom row: red
                     0, 0, 255, 255, 0, 0, 255, 255}};  // top row: blue
  std::string error;
  const auto file = folder.Root() / "shot.png";
  ASSERT_TRUE(WritePng(image, file, error)) << error;
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels fixes the layout whatever the file holds: a row of 2 pixels is 8 bytes,
  // so byte 2 is the first row's blue and byte 8 the second row's red.
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(pixels[2], 255) << "the first row of the file is the top: blue";
  EXPECT_EQ(pixels[8], 255) << "then red";
  stbi_image_free(pixels);
  // Missing folders are not created; the call fails and fills in the error text.
  EXPECT_FALSE(WritePng(image, folder.Root() / "no" / "such" / "shot.png", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_NE(NextScreenshotName(folder.Root()).filename().string().find("skyhop-"), std::string::npos);
}
