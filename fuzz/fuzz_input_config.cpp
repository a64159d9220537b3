// Fuzzes the input configuration: what parses drives a device input for a few frames with every
// key and stick it names held.
#include <cstddef>
#include <cstdint>
#include <string>

#include "parse_input.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/input/input_config.h"

// World and device are shared by all inputs; Configure gives the device the new bindings each
// time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  static World* world = new World(WorldOptions{{}, /*echoLog=*/false});
  static DeviceInput& input = world->AddService<DeviceInput>();
  Json document;
  if (!fuzz::ParseInput(data, size, document)) return 0;
  const InputConfig config = ParseInputConfig(document, "fuzz.json", world->GetLog());
  input.Configure(config);
  // Positive keys are down in frames 0 and 1 and negative ones in frame 1 alone, so frame 1 holds
  // both directions at once and frame 2 releases them. Button keys go down, up, down, which gives
  // a second press. A key named by both an axis and a button ends with the button's state, since
  // that loop runs later.
  for (int frame = 0; frame < 3; ++frame) {
    for (const AxisConfig& axis : config.axes) {
      for (const auto& key : axis.positiveKeys) input.SetKey(key, frame < 2);
      for (const auto& key : axis.negativeKeys) input.SetKey(key, frame == 1);
      for (const auto& stick : axis.sticks) input.SetStick(stick, frame == 0 ? 1.0f : -0.5f);
    }
    for (const ButtonConfig& button : config.buttons)
      for (const auto& key : button.keys) input.SetKey(key, frame != 1);
    world->Frame(0.25);
    for (const AxisConfig& axis : config.axes) (void)input.Axis(axis.name);
    for (const ButtonConfig& button : config.buttons) (void)input.ButtonDown(button.name);
  }
  world->GetLog().Clear();
  return 0;
}
