/*
 * Loads a small showcase scene, written to a temporary folder, into a world with render services
 * and checks what became of it. ShowcaseFiles writes the content and registers the render types;
 * RenderComponents then starts the world on that folder, adds the services and loads the scene, so
 * each test begins from the same state. The tests read components and settings back, look in the
 * log for the messages left by deliberate mistakes, and change objects to see cameras, the render
 * scene and terrain follow. Two tests also build a second world to try other service setups.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Kept apart from the fixture so that it can be a base class: its constructor has written the
// files before the world is built on them.
struct ShowcaseFiles {
  ShowcaseFiles() {
    RegisterRenderTypes();
    files.Write("project.json", R"({"scenes": ["Look", "Plain"]})");
    // Good and bad data share one scene, which shows that a mistake in one object does not stop
    // the others loading. The wrong parts are fogStart, glow, the Odd renderer and the Bad ground
    // terrain; changing any of them changes the messages the log test expects.
    files.Write("scenes/Look.json", R"({
      "settings": {"render": {"ambient": "#334455", "fogMode": "Exponential", "fogDensity": 0.001,
                              "skyTop": [0, 0, 1], "fogStart": "near", "glow": 1}},
      "objects": [
        {"name": "Spare", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]},
        {"name": "Eye", "tag": "MainCamera", "position": [0, 10, -50],
         "components": [{"type": "Camera", "fieldOfView": 50, "farClip": 3000, "clearMode": "SolidColor",
                         "layerCullDistances": [0, 0, 0, 0, 0, 0, 0, 0, 200]}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.2}]},
        {"name": "Ring", "components": [{"type": "MeshRenderer", "texture": "stripes", "colorMode": "Gradient",
            "shape": {"kind": "Torus", "axis": "Z", "radius": 6, "tubeRadius": 0.8}, "textureScale": [4, 1]}]},
        {"name": "Odd", "components": [{"type": "MeshRenderer", "texture": "marble", "shape": {"kind": "Terrain"}}]},
        {"name": "Ground", "position": [100, 0, 0], "components": [
            {"type": "Terrain", "recipe": {"seed": 3, "sizeMetres": 4000, "samplesPerSide": 33, "landRadius": 5000,
                                           "flats": [{"center": [0, 0], "size": [200, 1000], "height": 30}]},
             "palette": {"snowLine": 900, "fieldCover": 0.3, "fieldColors": ["#d0c060", "#806040"]},
             "cover": {"treeSpacing": 30, "clearings": [{"center": [0, 0], "size": [200, 1000], "headingDegrees": 15}],
                       "villages": [{"center": [900, 400], "radius": 120, "houses": 7}]}},
            {"type": "MeshRenderer", "shape": {"kind": "Terrain"}, "static": true}]},
        {"name": "Bad ground", "components": [{"type": "Terrain", "recipe": {"samplesPerSide": 1, "sizeMetres": 100},
                                               "cover": {"treeSpacing": 1}}]}
      ]})");
    // Has no settings block, so loading it after Look shows whether the earlier scene's settings
    // are dropped.
    files.Write("scenes/Plain.json", R"({"objects": [{"name": "Box", "components": [{"type": "MeshRenderer"}]}]})");
  }
  TempContent files;
};

// The order of the bases matters: bases are built left to right, so files.Root() is ready when
// WorldTest receives it, and the folder outlives the world on the way down.
class RenderComponents : public ShowcaseFiles, public WorldTest {
 protected:
  RenderComponents() : WorldTest(files.Root()) {
    AddRenderServices(world);
    // Fetched once the services exist; the pointer stays null if this comes before
    // AddRenderServices.
    scene = world.Get<RenderScene>();
    world.Scenes().LoadImmediately("Look");
  }
  RenderScene* scene = nullptr;
};

}  // namespace

TEST_F(RenderComponents, ContentFieldsReachTheComponents) {
  auto* ring = world.Find("Ring")->GetComponent<MeshRenderer>();
  EXPECT_EQ(ring->shape.kind, PrimitiveKind::Torus);
  EXPECT_EQ(ring->shape.axis, PrimitiveAxis::Z);
  EXPECT_FLOAT_EQ(ring->shape.tubeRadius, 0.8f);
  // The scene gives no segments, so the field must still hold the default of a fresh description.
  EXPECT_EQ(ring->shape.segments, PrimitiveDesc{}.segments);
  EXPECT_EQ(ring->colorMode, ColorMode::Gradient);
  EXPECT_EQ(ring->Paint().textureScale, Vec2(4, 1));
  auto* eye = world.Find("Eye")->GetComponent<Camera>();
  EXPECT_EQ(eye->clearMode, CameraClear::SolidColor);
  // Layer 8 reads the ninth entry of the list, the only one that is not 0.
  EXPECT_FLOAT_EQ(eye->CullDistance(8), 200);
  EXPECT_FLOAT_EQ(eye->CullDistance(3), 3000);   // 0: the far plane
  EXPECT_FLOAT_EQ(eye->CullDistance(40), 3000);  // not a layer
  EXPECT_TRUE(eye->DrawsLayer(31));
  // The mask has one bit per layer, so 1 << 4 leaves layer 4 drawn and layer 0 not.
  eye->cullingMask = 1 << 4;
  EXPECT_TRUE(eye->DrawsLayer(4));
  EXPECT_FALSE(eye->DrawsLayer(0));
  EXPECT_TRUE(world.Find("Ground")->GetComponent<MeshRenderer>()->isStatic);
  const Terrain& ground = *world.Find("Ground")->GetComponent<Terrain>();
  EXPECT_FLOAT_EQ(ground.palette.snowLine, 900);
  ASSERT_EQ(ground.palette.fieldColors.size(), 2u);
  // The second colour is #806040, whose red part is hex 80, or 128 of 255.
  EXPECT_NEAR(ground.palette.fieldColors[1].r, 128 / 255.0f, 1e-3f);
  EXPECT_FLOAT_EQ(ground.cover.treeSpacing, 30);
  ASSERT_EQ(ground.cover.clearings.size(), 1u);
  EXPECT_FLOAT_EQ(ground.cover.clearings[0].headingDegrees, 15);
  ASSERT_EQ(ground.cover.villages.size(), 1u);
  EXPECT_EQ(ground.cover.villages[0].houses, 7);
  EXPECT_EQ(ground.cover.villages[0].center, Vec2(900, 400));
}

TEST_F(RenderComponents, BadDataIsReportedWithTheObjectAndTheFix) {
  const Log& log = world.GetLog();
  EXPECT_TRUE(log.Contains("MeshRenderer on \"Odd\": unknown texture \"marble\""));
  EXPECT_TRUE(log.Contains("MeshRenderer on \"Odd\": the Terrain shape needs a Terrain component"));
  // Only the start of the message is matched, up to the lowest allowed count.
  EXPECT_TRUE(log.Contains("Terrain on \"Bad ground\": recipe samplesPerSide must be 2"));
  EXPECT_TRUE(log.Contains("Terrain on \"Bad ground\": cover treeSpacing must be at least 4 metres (it is 1); using the nearest allowed value"));
  EXPECT_TRUE(log.Contains("scene \"Look\": settings.render.fogStart expects a number"));
  EXPECT_TRUE(log.Contains("scene \"Look\": settings.render has no key \"glow\""));
  // Ring has a known texture and a complete shape, so a message about it would be a false alarm.
  EXPECT_FALSE(log.Contains("MeshRenderer on \"Ring\""));
  // The recipe asks for 1 sample per side and the field is still built, with the nearest allowed
  // count of 2.
  EXPECT_EQ(world.Find("Bad ground")->GetComponent<Terrain>()->Field().SamplesPerSide(), 2);
}

TEST_F(RenderComponents, SettingsAreReadPerSceneAndResetByTheNext) {
  const RenderLook& look = world.Get<RenderSettings>()->look;
  EXPECT_EQ(look.ambient, (Color{0x33 / 255.0f, 0x44 / 255.0f, 0x55 / 255.0f, 1}));
  EXPECT_EQ(look.skyTop, (Color{0, 0, 1, 1}));
  EXPECT_EQ(look.fogMode, FogMode::Exponential);
  // Density 0.001 over 1000 m gives an exponent of 1, so the fog covers 1 - 1/e, about 0.63.
  EXPECT_NEAR(look.FogAmount(1000), 1 - std::exp(-1.0f), 1e-5f);
  EXPECT_FLOAT_EQ(look.fogStart, RenderLook{}.fogStart);  // the mistyped value kept its default
  world.Scenes().LoadImmediately("Plain");
  EXPECT_EQ(world.Get<RenderSettings>()->look.ambient, RenderLook{}.ambient);
  // A look built by hand, with no scene involved: fog runs from 0 at fogStart to 1 at fogEnd and
  // is held at those ends. At 200 m it is (200 - 100) / (300 - 100) = 0.5.
  RenderLook linear;
  linear.fogStart = 100;
  linear.fogEnd = 300;
  EXPECT_FLOAT_EQ(linear.FogAmount(50), 0);
  EXPECT_FLOAT_EQ(linear.FogAmount(200), 0.5f);
  EXPECT_FLOAT_EQ(linear.FogAmount(900), 1);
}

TEST_F(RenderComponents, MainCameraIsTheEnabledTaggedOne) {
  EXPECT_EQ(Camera::Main(world), world.Find("Eye")->GetComponent<Camera>());
  // The camera component itself stays enabled; switching off its object is enough to rule it out.
  world.Find("Eye")->SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);  // the spare is disabled
  world.Find("Spare")->GetComponent<Camera>()->SetEnabled(true);
  EXPECT_EQ(Camera::Main(world), world.Find("Spare")->GetComponent<Camera>());
  // The camera is still enabled and active here, so the tag alone decides the result.
  world.Find("Spare")->SetTag("Untagged");
  EXPECT_EQ(Camera::Main(world), nullptr);

  // The same answers without the render services (headless game tests).
  World bare(WorldOptions{files.Root(), false});
  bare.Scenes().LoadImmediately("Look");
  EXPECT_EQ(Camera::Main(bare), bare.Find("Eye")->GetComponent<Camera>());
  bare.Find("Eye")->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::Main(bare), nullptr);
}

TEST_F(RenderComponents, RenderSceneFollowsActivationAndDestruction) {
  EXPECT_EQ(scene->Renderers().size(), 3u);  // Ring, Odd, Ground
  // Only Eye counts, since the Spare camera is loaded disabled.
  EXPECT_EQ(scene->Cameras().size(), 1u);
  ASSERT_EQ(scene->Lights().size(), 1u);
  // Compared by order and not by an exact step, so one change may raise the version by more than
  // one.
  const uint64_t before = scene->Version();
  GameObject* ring = world.Find("Ring");
  ring->SetActive(false);
  EXPECT_EQ(scene->Renderers().size(), 2u);
  EXPECT_GT(scene->Version(), before);
  ring->SetActive(true);
  world.Find("Odd")->GetComponent<MeshRenderer>()->SetEnabled(false);
  world.Destroy(*world.Find("Ground"));
  // Ground was removed with Destroy, so a frame runs before the count; DestroyImmediate below is
  // checked without one.
  Frames(1);
  // Ring is back on, Odd is disabled and Ground is gone, which leaves one of the three.
  ASSERT_EQ(scene->Renderers().size(), 1u);
  EXPECT_EQ(scene->Renderers()[0]->GetGameObject().Name(), "Ring");

  GameObject& extra = world.CreateObject("Extra");
  extra.AddComponent<MeshRenderer>();
  EXPECT_EQ(scene->Renderers().size(), 2u);
  world.DestroyImmediate(extra);
  EXPECT_EQ(scene->Renderers().size(), 1u);

  // A registry added after the scene was built catches up.
  World late(WorldOptions{files.Root(), false});
  // The scene is loaded before the services exist, the reverse of the fixture's order, and must
  // end with the same three renderers and the same main camera.
  late.Scenes().LoadImmediately("Look");
  AddRenderServices(late);
  EXPECT_EQ(late.Get<RenderScene>()->Renderers().size(), 3u);
  EXPECT_EQ(Camera::Main(late), late.Find("Eye")->GetComponent<Camera>());
}

TEST_F(RenderComponents, CameraAndLightFramesFollowTheWorldConventions) {
  Camera& eye = *world.Find("Eye")->GetComponent<Camera>();
  // Without rotation the camera looks along +z, so the points below can be read as distances
  // ahead, up and right.
  eye.GetTransform().SetPositionAndRotation({0, 0, 0}, kIdentity);
  const float aspect = 16.0f / 9.0f;
  const Vec3 ahead = eye.WorldToViewportPoint({0, 0, 100}, aspect);
  // Viewport x and y run from 0 to 1 across the picture, so 0.5 is its middle, while z is the
  // distance ahead of the camera in world units.
  EXPECT_NEAR(ahead.x, 0.5f, 1e-6f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(ahead.z, 100);
  // The top edge of the picture lies fieldOfView / 2 above the view axis.
  const float up = 100 * std::tan(25 * 3.14159265f / 180);
  EXPECT_NEAR(eye.WorldToViewportPoint({0, up, 100}, aspect).y, 1.0f, 1e-5f);
  EXPECT_GT(eye.WorldToViewportPoint({10, 0, 100}, aspect).x, 0.5f);  // +x is to the right
  EXPECT_LT(eye.WorldToViewportPoint({0, 0, -5}, aspect).z, 0);       // behind
  // Turned right by 90°, the camera looks along +x.
  eye.GetTransform().SetPositionAndRotation({5, 0, 0}, Euler(0, 90, 0));
  // The camera stands at x = 5, so the point at x = 105 is 100 ahead.
  const Vec3 turned = eye.WorldToViewportPoint({105, 0, 0}, aspect);
  EXPECT_NEAR(turned.x, 0.5f, 1e-5f);
  EXPECT_NEAR(turned.z, 100, 1e-3f);

  // Direction is the way the light travels. A pitch of 50 degrees gives y = -sin(50°), about
  // -0.77, which is why the limit is -0.7.
  const Light& sun = *world.Find("Sun")->GetComponent<Light>();
  EXPECT_LT(sun.Direction().y, -0.7f);  // pitched 50° down: the light comes down from above
  EXPECT_NEAR(glm::length(sun.Direction()), 1, 1e-5f);
}

TEST_F(RenderComponents, TerrainIsFlatUnderItsAreasAndPlacedByItsObject) {
  Terrain& ground = *world.Find("Ground")->GetComponent<Terrain>();
  EXPECT_EQ(ground.Field().SamplesPerSide(), 33);
  // The object stands at x = 100: the levelled area's centre is at world x = 100.
  EXPECT_NEAR(ground.GroundHeight({100, 500, 300}), 30, 1e-3f);
  // Close to a corner of the area: relative to the object this is (90, -480), within the half
  // sizes of 100 and 500. The differing y values of the queries must not affect the height.
  EXPECT_NEAR(ground.GroundHeight({190, -20, -480}), 30, 1e-3f);
  const uint64_t version = ground.Version();
  ground.recipe.flats[0].height = 45;
  // The recipe is edited first and Regenerate is then called by its registered name. The raised
  // version and the new height of 45 show that the ground was rebuilt from the edited recipe.
  EXPECT_TRUE(world.Find("Ground")->GetComponent<Terrain>()->CallMethod("Regenerate"));
  EXPECT_GT(ground.Version(), version);
  EXPECT_NEAR(ground.GroundHeight({100, 0, 0}), 45, 1e-3f);
}
