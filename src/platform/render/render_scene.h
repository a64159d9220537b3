#pragma once
// RenderScene: the list of what there is to draw. Renderers, cameras, lights and blob shadows join while they
// are enabled on active objects and leave when disabled, deactivated or destroyed, so the front
// end never scans the whole world. Version() changes whenever the set of renderers does, which
// is when batches must be rebuilt.
#include <cstdint>
#include <vector>

#include "platform/core/service.h"

namespace platform {

class BlobShadow;
class Camera;
class Light;
class MeshRenderer;

class RenderScene : public Service {
 public:
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  /// Cameras and lights in the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<BlobShadow*>& BlobShadows() const { return shadows_; }
  uint64_t Version() const { return version_; }

  /// Registers everything already enabled in the world (for a scene built before this service).
  void Rescan(World& world);

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(BlobShadow& s);
  void Remove(BlobShadow& s);

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<BlobShadow*> shadows_;
  uint64_t version_ = 1;
};

/// Adds the render services (RenderScene, RenderSettings) to a world that lacks them.
void AddRenderServices(World& world);

}  // namespace platform
