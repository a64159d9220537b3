/*
 * Keeps lists of renderers, cameras, lights and blob shadows as plain pointers it does not own, so
 * a component must be removed before it is destroyed. A renderer stores its own index in
 * sceneSlot_, which lets it be removed without a search, and each change to that list raises
 * version_. The other lists are searched and keep their order.
 */
#include "platform/render/render_scene.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace platform {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
}  // namespace

void RenderScene::Add(MeshRenderer& r) {
  // A slot of 0 or more means already listed, so a second Add leaves version_ alone.
  if (r.sceneSlot_ >= 0) return;
  r.sceneSlot_ = int(renderers_.size());
  renderers_.push_back(&r);
  ++version_;
}

void RenderScene::Remove(MeshRenderer& r) {
  const int slot = r.sceneSlot_;
  // The slot must really hold this renderer; otherwise the swap below would drop another one.
  if (slot < 0 || size_t(slot) >= renderers_.size() || renderers_[size_t(slot)] != &r) return;
  // Swap with the last: the order of renderers carries no meaning.
  renderers_[size_t(slot)] = renderers_.back();
  // Removing A from A, B, C moves C to slot 0. When r is itself last, this rewrites its own slot,
  // so the reset to -1 has to come afterwards.
  renderers_[size_t(slot)]->sceneSlot_ = slot;
  renderers_.pop_back();
  r.sceneSlot_ = -1;
  ++version_;
}

void RenderScene::Add(Camera& c) { AddOnce(cameras_, c); }
void RenderScene::Remove(Camera& c) { RemoveKeepingOrder(cameras_, c); }
void RenderScene::Add(Light& l) { AddOnce(lights_, l); }
void RenderScene::Remove(Light& l) { RemoveKeepingOrder(lights_, l); }
void RenderScene::Add(BlobShadow& s) { AddOnce(shadows_, s); }
void RenderScene::Remove(BlobShadow& s) { RemoveKeepingOrder(shadows_, s); }

void RenderScene::Rescan(World& world) {
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
    if (r->Enabled()) Add(*r);
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->Enabled()) Add(*c);
  for (Light* l : world.FindObjectsOfType<Light>())
    if (l->Enabled()) Add(*l);
  for (BlobShadow* s : world.FindObjectsOfType<BlobShadow>())
    if (s->Enabled()) Add(*s);
}

void AddRenderServices(World& world) {
  if (!world.Get<RenderSettings>()) world.AddService<RenderSettings>();
  if (!world.Get<RenderScene>()) {
    // Picks up components enabled before the scene existed; Add ignores those already listed.
    world.AddService<RenderScene>().Rescan(world);
  }
}

}  // namespace platform
