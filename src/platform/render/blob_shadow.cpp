/*
 * Turns height above the ground into the patch's darkness and size, and keeps the component
 * registered with the world's RenderScene, if there is one, between OnEnable and OnDisable.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace platform {

namespace {
// 0 on the ground, 1 at maxHeight and above.
float HeightShare(float height, float maxHeight) {
  return maxHeight > 0 ? std::clamp(height / maxHeight, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float BlobShadow::AlphaAt(float height) const {
  const float fade = 1 - HeightShare(height, maxHeight);
  // Squaring makes the patch fade quickly at first: at half of maxHeight a quarter of the opacity
  // is left, 0.45 giving about 0.11.
  return std::clamp(opacity, 0.0f, 1.0f) * fade * fade;
}

float BlobShadow::SpreadAt(float height) const { return 1 + 0.5f * HeightShare(height, maxHeight); }

void BlobShadow::OnEnable() {
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Add(*this);
}

void BlobShadow::OnDisable() {
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Remove(*this);
}

void BlobShadow::describe(TypeInfo<BlobShadow>& t) {
  t.Field("size", &BlobShadow::size).Field("maxHeight", &BlobShadow::maxHeight).Field("opacity", &BlobShadow::opacity);
}

}  // namespace platform
