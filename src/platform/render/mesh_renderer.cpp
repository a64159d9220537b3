/*
 * Ties a renderer to the world's RenderScene: it joins the scene's list when enabled and leaves it
 * when disabled. Awake only logs mistakes in the content and changes nothing, so a bad texture
 * name or a missing Terrain component does not stop the object.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"
#include "platform/render/textures.h"

namespace platform {

void MeshRenderer::Awake() {
  if (!texture.empty() && !IsKnownTexture(texture)) {
    std::string known;
    for (std::string_view name : kProceduralTextures) known += (known.empty() ? "" : ", ") + std::string(name);
    Log("MeshRenderer on \"" + GetTransform().Path() + "\": unknown texture \"" + texture +
        "\", drawn without one (known: " + known + ")");
  }
  if (shape.kind == PrimitiveKind::Terrain && !GetGameObject().GetComponent<Terrain>())
    Log("MeshRenderer on \"" + GetTransform().Path() +
        "\": the Terrain shape needs a Terrain component on the same object; nothing is drawn");
}

void MeshRenderer::OnEnable() {
  // A world may have no RenderScene yet; AddRenderServices rescans for enabled renderers when it
  // creates one.
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Remove(*this);
}

void MeshRenderer::describe(TypeInfo<MeshRenderer>& t) {
  // The key "static" maps to isStatic, because static is a reserved word in C++.
  t.Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("secondaryColor", &MeshRenderer::secondaryColor)
      .Field("colorMode", &MeshRenderer::colorMode)
      .Field("texture", &MeshRenderer::texture)
      .Field("textureScale", &MeshRenderer::textureScale)
      .Field("textureOffset", &MeshRenderer::textureOffset)
      .Field("static", &MeshRenderer::isStatic);
}

}  // namespace platform
