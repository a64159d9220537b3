/*
 * Builds the draw list of the active canvases and turns mouse and touch input into pointer events
 * for components. In the input stage, OnStage passes each contact to Handle, which keeps one
 * Pointer per id and calls Down, Move and Release. Down finds a target by walking the draw list
 * from front to back, so picking agrees with drawing order. Handlers may destroy objects, so
 * components are held in Refs and fetched again before each call.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

/// The first component from `object` up to its canvas that handles `kind` now.
Component* FindHandler(const GameObject* object, PointerEventKind kind) {
  for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
    const GameObject& o = t->GetGameObject();
    for (const auto& c : o.Components()) {
      PointerHandler* h = AsHandler(c.get());
      if (h && c->IsActiveAndEnabled() && h->Handles(kind)) return c.get();
    }
    // Tested after the canvas object's own components, so a handler on the canvas is still found
    // but nothing above it is.
    if (o.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Adds an object before its children and siblings in order, so later items lie in front. An
// inactive child hides its whole subtree, while a disabled graphic leaves its children drawn.
void Collect(const GameObject& object, const UiLayout& layout, std::vector<UiDrawItem>& out) {
  for (const auto& c : object.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(c.get());
    if (!graphic || !graphic->Enabled()) continue;
    UiDrawItem item;
    item.graphic = graphic;
    item.image = dynamic_cast<const Image*>(graphic);
    item.text = dynamic_cast<const Text*>(graphic);
    item.canvas = layout.canvas;
    item.canvasQuad = layout.CanvasQuad();
    for (size_t i = 0; i < 4; ++i) item.screenQuad[i] = layout.canvas->CanvasToScreen(item.canvasQuad[i]);
    item.screenBounds = BoundsOf(item.screenQuad);
    item.color = graphic->EffectiveColor();
    // out is shared by all canvases, so the order keeps counting from one canvas to the next.
    item.order = int(out.size());
    out.push_back(item);
  }
  for (const Transform* child : object.GetTransform().Children()) {
    const GameObject& o = child->GetGameObject();
    if (!o.ActiveInHierarchy() || o.GetComponent<Canvas>()) continue;  // a nested canvas draws on its own
    Collect(o, ChildLayout(layout, o), out);
  }
}

}  // namespace

void UiSystem::Register(Canvas& canvas) {
  // A canvas listed twice would be drawn twice, so repeated registration does nothing.
  for (const auto& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  // Also clears out references whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Ref<Canvas>> UiSystem::SortedCanvases() const {
  std::vector<Ref<Canvas>> sorted;
  for (const auto& c : canvases_)
    if (c && c->IsActiveAndEnabled()) sorted.push_back(c);
  // Stable, so canvases with equal sortOrder keep the order in which they were registered.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortOrder < b->sortOrder; });
  return sorted;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
  out.clear();
  for (const auto& canvas : SortedCanvases()) Collect(canvas->GetGameObject(), CanvasLayout(*canvas), out);
}

const Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
  // Rebuilds the list on each call, so the test sees the current layout; the previous contents of
  // scratch_ are lost.
  CollectDrawList(scratch_);
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
    if (it->graphic->raycastTarget && QuadContains(it->screenQuad, screenPoint)) return it->graphic;
  return nullptr;
}

void UiSystem::OnStage(FrameStage stage, World& world) {
  if (stage != FrameStage::Input) return;
  const DeviceInput* input = world.Get<DeviceInput>();
  if (!input) return;
  // Handle sets the flag again for each pointer with input this frame; those left unset are
  // candidates for cancelling below.
  for (Pointer& p : pointers_) p.seen = false;

  const bool touching = !input->Touches().empty();
  if (touching) {
    for (const Touch& touch : input->Touches()) {
      switch (touch.phase) {
        case TouchPhase::Began: Handle(touch.id, Phase::Down, touch.position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: Handle(touch.id, Phase::Move, touch.position); break;
        case TouchPhase::Ended: Handle(touch.id, Phase::Up, touch.position); break;
        case TouchPhase::Canceled: Handle(touch.id, Phase::Cancel, touch.position); break;
      }
    }
  } else {
    const bool held = input->PointerHeld();
    if (held || mouseHeld_)
      Handle(kMousePointerId, held ? (mouseHeld_ ? Phase::Move : Phase::Down) : Phase::Up, input->PointerPosition());
    mouseHeld_ = held;
  }
  // A touch that vanished without ending (or the mouse while fingers are down) is cancelled.
  for (size_t i = 0; i < pointers_.size();) {
    if (!pointers_[i].seen && (pointers_[i].id != kMousePointerId || touching)) {
      // Copied and removed before Release runs handlers. The index stays, because the next pointer
      // has moved into this place.
      Pointer p = pointers_[i];
      pointers_.erase(pointers_.begin() + long(i));
      if (p.id == kMousePointerId) mouseHeld_ = false;
      Release(p, false);
    } else {
      ++i;
    }
  }
}

void UiSystem::Handle(int id, Phase phase, Vec2 position) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
  if (phase == Phase::Down) {
    if (it != pointers_.end()) {  // a press we did not see end
      Pointer stale = *it;
      pointers_.erase(it);
      Release(stale, false);
    }
    Pointer p;
    p.id = id;
    p.seen = true;
    p.pressPosition = p.position = position;
    // Stored even when nothing was hit, so later moves and the release find a pointer with empty
    // targets and do nothing.
    Down(p);
    pointers_.push_back(p);
    return;
  }
  if (it == pointers_.end()) return;  // went down before anything listened
  it->seen = true;
  if (phase == Phase::Move) {
    Move(*it, position);
    return;
  }
  Pointer p = *it;
  pointers_.erase(it);
  // Brings the position up to date before the end, so a drag gets its last step ahead of
  // OnEndDrag. This holds for a cancel too, which then releases without a click.
  Move(p, position);
  Release(p, phase == Phase::Up);
}

void UiSystem::Down(Pointer& p) {
  const Graphic* hit = Raycast(p.position);
  if (!hit) return;
  const GameObject& object = hit->GetGameObject();
  UiLayout layout;
  // Lets the drag threshold count in canvas units: at a scale factor of 2, 20 pixels of travel are
  // 10 units.
  if (ResolveLayout(object, layout)) p.unitsPerPixel = 1.0f / layout.canvas->ScaleFactor();
  PointerEvent e{p.id, p.position, p.pressPosition, {0, 0}};

  // All three targets are chosen before any handler runs, and they may differ: a button inside a
  // draggable panel can take the press and click while the panel takes the drag.
  p.press = FindHandler(&object, PointerEventKind::Down);
  p.click = FindHandler(&object, PointerEventKind::Click);
  p.drag = FindHandler(&object, PointerEventKind::Drag);
  if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerDown(e);
  if (PointerHandler* h = AsHandler(p.drag.Get())) {
    h->OnInitializePotentialDrag(e);
    // Such a handler starts dragging without waiting for the threshold. p.drag is tested again
    // because the call above may have destroyed its component.
    if (h->DragsAtOnce() && p.drag) {
      p.dragging = true;
      if (PointerHandler* still = AsHandler(p.drag.Get())) still->OnBeginDrag(e);
    }
  }
}

void UiSystem::Move(Pointer& p, Vec2 position) {
  const Vec2 delta = position - p.position;
  p.position = position;
  PointerEvent e{p.id, position, p.pressPosition, delta};
  if (!p.dragging && p.drag &&
      glm::length(position - p.pressPosition) * p.unitsPerPixel >= dragThreshold) {
    // A drag takes the pointer over from a different press handler: that press ends unclicked.
    p.dragging = true;
    // When one component takes both press and drag, as a slider does, the press goes on and the
    // click stays possible.
    if (p.press.Get() != p.drag.Get()) {
      const Ref<Component> press = p.press;
      // Both are cleared before OnPointerUp is called, so Release neither ends this press a second
      // time nor clicks.
      p.press.Reset();
      p.click.Reset();
      if (PointerHandler* h = AsHandler(press.Get())) h->OnPointerUp(e);
    }
    if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnBeginDrag(e);
  }
  // The move that crosses the threshold gets OnBeginDrag and then OnDrag, with only this step's
  // delta and not the whole distance from the press.
  if (p.dragging && delta != Vec2(0))
    if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnDrag(e);
}

void UiSystem::Release(Pointer& p, bool click) {
  PointerEvent e{p.id, p.position, p.pressPosition, {0, 0}};
  if (p.dragging)
    if (PointerHandler* h = AsHandler(p.drag.Get())) h->OnEndDrag(e);
  if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerUp(e);
  // The click target is tested after the calls above, which may have destroyed it.
  if (!click || !p.click) return;
  const Graphic* over = Raycast(p.position);
  Component* target = over ? FindHandler(&over->GetGameObject(), PointerEventKind::Click) : nullptr;
  // Compares the handlers and not the graphics, so pressing a button's background and releasing
  // over its label still clicks, while releasing elsewhere does not.
  if (target && target == p.click.Get()) AsHandler(target)->OnPointerClick(e);
}

}  // namespace platform
